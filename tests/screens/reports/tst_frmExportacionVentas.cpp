// The sales export list: one row per sold line of the closed days of the range with its
// payment means, customer and seller, the export title, an empty range, and a failed read
// told by the ledger with the grid left empty.

#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "screens/reports/frmExportacionVentas.h"

#include <QDateEdit>

using namespace fixtura_reportes;

namespace {

// Each test seeds CONGEN through Fila, runs the form through Consultar and compares the grid's
// text, read cell by cell or a row at a time through Celdas. Rows must be inserted before
// Consultar, because the click is what loads them. The form is one shared instance used by both
// tests, while the database is made anew for each, so cleanup hides the form before it drops the
// database.
void Fila(TestDb& db, const QString& concepto, const QString& producto, double valor, const QString& detalle,
          const QDate& fecha, const QVariant& tercero = {})
{
    // Invoice '7', quantity -1 and seller 'ANA' are fixed, so sales and payments added here belong
    // to the same invoice. The values are bound in the order of the SQL columns, where the date
    // comes before the detail, unlike the parameters.
    db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, "
                           "mesero, Detalle, Tercero) VALUES (?, '7', ?, -1, ?, ?, '12:00:00', 'ANA', ?, ?)"),
            {concepto, producto, valor, fecha, detalle, tercero});
}

QStringList Celdas(FlexGridReport* g, int r)
{
    QStringList celdas;
    // Reading up to Cols() makes a comparison of the whole row check the number of columns too.
    for (int c = 0; c < g->Cols(); ++c)
        celdas << g->TextMatrix(r, c);
    return celdas;
}

// Sets both dates before the click and returns the shared instance, so a grid pointer taken after
// one query still shows the result of the next.
frmExportacionVentas* Consultar(const QDate& desde, const QDate& hasta)
{
    frmExportacionVentas* f = frmExportacionVentas::instance();
    f->show();
    f->dtpFechaInicial->setDate(desde);
    f->dtpFechaFinal->setDate(hasta);
    // click() runs its directly connected slots before it returns, which is why callers read the
    // grid straight away.
    f->btnConsultaVentaEmpleados->cmdGeneral->click();
    return f;
}

}  // namespace

class TestfrmExportacionVentas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
    }
    void cleanup()
    {
        frmExportacionVentas::instance()->hide();
        m_db.reset();
    }

    // Invoice 7 paid "Efectivo" and "Tarjeta" shows "Tarjeta" on each line; the customer
    // and the seller's document come from their registers; a line after the range is out.
    void lineasDelRango()
    {
        m_db->exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, Direccion, Telefono1) "
                                  "VALUES (55, '900111', 'EVENTOS SAS', 'Calle 1', '601555')"));
        m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, Nombre, nick, Documento, pw, acceso) "
                                  "VALUES (7, 'ANA', 'ANA', '52111', 'x', 'MESERO')"));
        const QDate d(2025, 2, 10);
        // SOPA goes in before ARROZ but is expected after it, so the grid's order is not that of
        // insertion.
        Fila(*m_db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 12000, QString(), d, QStringLiteral("55"));
        Fila(*m_db, QStringLiteral("Ventas"), QStringLiteral("ARROZ"), 8000, QString(), d, QStringLiteral("55"));
        Fila(*m_db, QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), -10000,
             QStringLiteral("Efectivo"), d);
        Fila(*m_db, QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), -10000,
             QStringLiteral("Tarjeta"), d);
        // One day past the last date asked for, the 20th.
        Fila(*m_db, QStringLiteral("Ventas"), QStringLiteral("TE"), 3000, QString(), QDate(2025, 2, 21));
        // The customer's number written with a leading zero names nobody.
        Fila(*m_db, QStringLiteral("Ventas"), QStringLiteral("VINO"), 5000, QString(), d, QStringLiteral("055"));

        frmExportacionVentas* f = Consultar(QDate(2025, 2, 5), QDate(2025, 2, 20));
        FlexGridReport* g = f->fgrVentas;
        QCOMPARE(Celdas(g, 0), (QStringList{"IdFactura", "NombreProducto", "Cantidad", "Valor", "Medio Pago", "Nombre",
                                            "Documento", "Direccion", "Telefono", "Vendedor", "Documento Vendedor",
                                            "Fecha"}));
        // The header plus ARROZ, SOPA and VINO; TE falls outside the range.
        QCOMPARE(g->rows(), 4);
        // The first 11 of 12 columns; the date, the last one, is not compared.
        QCOMPARE(Celdas(g, 1).mid(0, 11), (QStringList{"7", "ARROZ", "-1", "8000", "Tarjeta", "EVENTOS SAS", "900111",
                                                      "Calle 1", "601555", "ANA", "52111"}));
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("SOPA"));
        // As numbers 055 and 55 would be equal, so the four blank customer cells show that the
        // match is made on the text. The payment is still found, since it goes by the invoice.
        QCOMPARE(Celdas(g, 3).mid(0, 9),
                 (QStringList{"7", "VINO", "-1", "5000", "Tarjeta", "", "", "", ""}));
        QCOMPARE(f->fgrVentas->NombreArchivo, QStringLiteral("Relacion Ventas del 05-02-2025 a 20-02-2025"));

        // A range without sales: the headers alone; the title follows the range.
        Consultar(QDate(2025, 3, 1), QDate(2025, 3, 2));
        // g was taken before this query and is still valid, because the form keeps the same grid.
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->TextMatrix(0, 0), QStringLiteral("IdFactura"));
        QCOMPARE(f->fgrVentas->NombreArchivo, QStringLiteral("Relacion Ventas del 01-03-2025 a 02-03-2025"));
    }

    void lecturaFallida()
    {
        Fila(*m_db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 12000, QString(), QDate(2025, 2, 10));
        Consultar(QDate(2025, 2, 5), QDate(2025, 2, 20));
        // The header and one sale. Without this first good read, the single row expected after the
        // failure could not show that old data was cleared.
        QCOMPARE(frmExportacionVentas::instance()->fgrVentas->rows(), 2);
        // The seller's document comes from PW, so the next read fails. The loss ends with this
        // test, as init builds a new database.
        m_db->exec(QStringLiteral("DROP TABLE PW"));
        // Must exist before the query, so that it collects the message the failure raises.
        Mensajes m;
        frmExportacionVentas* f = Consultar(QDate(2025, 2, 5), QDate(2025, 2, 20));
        QVERIFY2(m.lista.size() == 1, qPrintable(m.lista.join(QLatin1String(" // "))));
        // Drops what stands before the first bar and keeps the rest, including any later bars.
        const QString texto = m.lista.first().section(QLatin1Char('|'), 1);
        QVERIFY2(texto.startsWith(QStringLiteral("Error ")), qPrintable(texto));
        QVERIFY(texto.endsWith(
            QStringLiteral(") in procedure getVentasParaExportacionRs of Módulo de clase Dao_ConGen")));
        QCOMPARE(f->fgrVentas->rows(), 1);
        // Even the header text is gone, unlike an empty range, which keeps its titles.
        QCOMPARE(f->fgrVentas->TextMatrix(0, 0), QString());
    }
};

TEBRIN_TEST(TestfrmExportacionVentas)
#include "tst_frmExportacionVentas.moc"
