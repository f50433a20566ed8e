#pragma once
// A finger on the program's on-screen keys, for tests: the keys are pressed with the mouse,
// as a touch presses them.

#include <QString>
#include <QTest>

#include "controls/BotonComando.h"
#include "controls/ClaveTactil.h"
#include "controls/xcKeypadMax.h"
#include "foundation/DialogTeclado.h"

// Types `texto` on the numeric keypad ("," is its decimal key), then leaves it by its
// "Enter", or by Escape.
inline void TeclearEnClave(ClaveTactil* clave, const QString& texto, bool escape)
{
    for (const QChar c : texto) {
        if (c == QLatin1Char(','))
            QTest::mouseClick(clave->teclado->cmdDot, Qt::LeftButton);
        else
            QTest::mouseClick(clave->teclado->cmdNum[c.digitValue()], Qt::LeftButton);
    }
    if (escape)
        QTest::keyClick(clave, Qt::Key_Escape);
    else
        QTest::mouseClick(clave->teclado->cmdSign, Qt::LeftButton);
}

// Types "AB" on the keyboard, then leaves it by its "ENTER", or by Escape.
inline void TeclearABEnTeclado(DialogTeclado* teclado, bool escape)
{
    QTest::mouseClick(teclado->Label1.value(42), Qt::LeftButton);  // A
    QTest::mouseClick(teclado->Label1.value(1), Qt::LeftButton);   // B
    if (escape)
        QTest::keyClick(teclado, Qt::Key_Escape);
    else
        QTest::mouseClick(teclado->Label1.value(27), Qt::LeftButton);  // ENTER
}
