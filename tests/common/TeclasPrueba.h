#pragma once
// A finger on the program's on-screen keys, for tests: the keys are pressed with the mouse,
// as a touch presses them.

#include <QLabel>
#include <QString>
#include <QTest>

#include "widgets/controls/BotonComando.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/xcKeypadMax.h"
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

// Types `texto` on the keyboard as a finger does, key by key ("Mayús" pressed where the
// letters' case changes), then leaves it by its "ENTER" (or by Escape, or by "Borrar").
// A character no key types fails the test.
enum class SalidaTeclado { Enter, Escape, Borrar };
inline void TeclearEnTeclado(DialogTeclado* teclado, const QString& texto, SalidaTeclado salida = SalidaTeclado::Enter)
{
    for (const QChar c : texto) {
        if (c.isLetter() && c.isLower() != teclado->Minusculas())
            QTest::mouseClick(teclado->Label1.value(DialogTeclado::kMayus), Qt::LeftButton);
        QLabel* tecla = c == QLatin1Char(' ') ? teclado->Label1.value(26) : nullptr;
        for (QLabel* l : std::as_const(teclado->Label1))
            if (!tecla && !l->isHidden() && l->text() == QString(c))
                tecla = l;
        QVERIFY2(tecla, qPrintable(QStringLiteral("ninguna tecla escribe \"%1\"").arg(c)));
        QTest::mouseClick(tecla, Qt::LeftButton);
    }
    if (salida == SalidaTeclado::Escape)
        QTest::keyClick(teclado, Qt::Key_Escape);
    else
        QTest::mouseClick(teclado->Label1.value(salida == SalidaTeclado::Borrar ? 44 : 27), Qt::LeftButton);
}
