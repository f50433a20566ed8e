// The reservation list control: a day's pending reservations only, the caption with the
// day, the number and deposit of the row clicked, and an empty list that ignores clicks.
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/ControlPanelXP.h"
#include "foundation/Variables.h"
#include "screens/parties/ControlListaReservas.h"
#include "platform/grid/FlexGrid.h"

namespace {

void clicFila(FlexGrid* g, int fila)
{
    const QRect r = g->RectanguloCelda(fila, 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, r.center()));
}

}  // namespace

class TestControlListaReservas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        gFechaTrabajo = QDate(2026, 3, 5);
        gFechaTrabajoTexto = QStringLiteral("05/03/2026");
        FijarFechaTrabajo(gFechaTrabajo);
        for (const auto& [id, estado, abono] : {std::tuple{4, "Pendiente", 50000.0}, std::tuple{5, "Cumplida", 0.0},
                                                std::tuple{6, "Pendiente", 0.0}})
            db->exec(QStringLiteral("INSERT INTO RESERVAS (IdCodigo, Fecha, Nombre, \"Fecha Reserva\", Hora, Abono, "
                                    "Estado) VALUES (?, '2026-03-04', 'Cliente', '2026-03-05', '20:00', ?, ?)"),
                     {id, abono, QString::fromLatin1(estado)});
    }
    void cleanup() { db.reset(); }

    void listaYClic()
    {
        ControlListaReservas c;
        c.resize(900, 500);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QSignalSpy clics(&c, &ControlListaReservas::Click);
        c.CargarTabla(QStringLiteral("05/03/2026"));
        QCOMPARE(c.Panel->Caption(), QStringLiteral("Reservas Fecha 05/03/2026"));
        QCOMPARE(c.Tabla->Rows(), 3);  // the fulfilled one is left out
        QCOMPARE(c.IdReserva(), 0);
        QCOMPARE(c.valor(), 0);
        int conAbono = 1;
        while (c.Tabla->TextMatrix(conAbono, 0) != QLatin1String("4")) ++conAbono;
        clicFila(c.Tabla, conAbono);
        QCOMPARE(clics.count(), 1);
        QCOMPARE(c.IdReserva(), 4);
        QCOMPARE(c.valor(), 50000);

        c.CargarTabla(QStringLiteral("06/03/2026"));  // nothing pending that day
        QCOMPARE(c.Tabla->Rows(), 1);
        QCOMPARE(c.Panel->Caption(), QStringLiteral("Reservas Fecha 06/03/2026"));
        QTest::mouseClick(c.Tabla->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clics.count(), 1);
        QCOMPARE(c.IdReserva(), 4);
    }
};

TEBRIN_TEST(TestControlListaReservas)
#include "tst_ControlListaReservas.moc"
