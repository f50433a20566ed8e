#pragma once
// What the report screens' tests share: a fresh database on a fixed business date, the
// messages told through the seam, the user's rights, and clicks on a report grid's cells.

#include "TestDb.h"
#include "MensajesPrueba.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"
#include "data/session/clsAccesoUsuario.h"
#include "data/session/clsFuncion.h"

#include <QDate>
#include <QStringList>
#include <QtTest>
#include <memory>

namespace fixtura_reportes {

inline const QDate kHoy(2026, 12, 13);

// The signed-in user with exactly these functions enabled.
inline void Derechos(const QStringList& funciones)
{
    auto perfil = std::make_shared<clsAccesoUsuario>();
    for (const QString& nombre : funciones) {
        clsFuncion f;
        f.setFuncion(nombre);
        f.setHabilitado(true);
        perfil->addFuncion(f);
    }
    gUsuario = clsUsuario();
    gUsuario.setNombre(QStringLiteral("CAJERO"));
    gUsuario.setAcceso(perfil);
}

// Collects the messages of the seam as "title|text" while it lives.
struct Mensajes {
    QStringList lista;
    Mensajes()
    {
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString& titulo) { lista << titulo + QLatin1Char('|') + texto; });
    }
    ~Mensajes() { Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba()); }
};

// A click (or double click) on a data cell of a report grid, as the user makes it.
inline void ClicCelda(FlexGridReport* g, int fila, int columna, bool doble = false)
{
    FlexGrid* t = g->TablaConsulta;
    t->scrollTo(t->model()->index(fila, columna + 1));
    const QRect celda = t->visualRect(t->model()->index(fila, columna + 1));
    QVERIFY2(celda.isValid() && celda.height() > 0, "the cell is not shown");
    if (doble) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, celda.center());
    } else {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, celda.center());
    }
}

}  // namespace fixtura_reportes
