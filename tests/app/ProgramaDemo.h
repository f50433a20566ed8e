#pragma once
// The whole program started on the demo restaurant, as the app tests drive it: the three
// printers captured (CAJA the default), the program's services, its main form loaded on a
// new database with the demo, and the start-up loader's timer run once. A caller that
// keeps its own data folder (CarpetaDatos) sets it as the application's path first.

#include <QAbstractButton>
#include <QTest>

#include "app/Programa.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "shell/MDIForm1.h"
#include "widgets/controls/MatrizBotones.h"

inline bool ArrancarProgramaDemo()
{
    ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA"), QStringLiteral("COCINA"), QStringLiteral("BAR")},
                                   QStringLiteral("CAJA"));
    Printer::Reiniciar();
    RegistrarServiciosPrograma();
    MDIForm1::Opciones opciones;
    opciones.demo = true;
    if (!MDIForm1::instance()->Form_Load(opciones))
        return false;
    QTest::qWait(450);  // the start-up loader's timer runs once
    return true;
}

// The button of a matrix that shows `caption`, or null.
inline QAbstractButton* BotonMatriz(MatrizBotones* m, const QString& caption)
{
    for (int i = 0; i < m->NumeroElementos(); ++i)
        if (m->Caption(i) == caption)
            return m->ArregloModo().Item(i);
    return nullptr;
}
