// The audit-log documents: the voids listing of a day, the corrections listing and the
// reprint of a recorded courtesy.

#include <QtTest>

#include "ErrorOf.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/audit/DAO_Correcciones.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"
#include "data/session/Sesion.h"

namespace {

// Inserts one CORRECCIONES row from a map of column name to value. Columns left out of the map
// take the table's own defaults, so a test names just what its document depends on.
void Correccion(TestDb& db, const QVariantMap& columnas)
{
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    // keys() and values() of a QVariantMap come in the same ascending key order, so the nth
    // placeholder receives the value of the nth column. A map of Cantidad and Valor gives
    // "(Cantidad,Valor) VALUES (?,?)". The names become part of the SQL text, while the values are
    // bound.
    db.exec(QStringLiteral("INSERT INTO CORRECCIONES (%1) VALUES (%2)")
                .arg(columnas.keys().join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
            columnas.values());
}

// Adds a voided order line: Concepto and Estado are fixed here, and the callers pass a negative
// quantity with a positive value. The date is ISO text, unlike the dd/MM/yyyy text that the
// printing calls take.
void Borrada(TestDb& db, const QString& nombre, double cantidad, double valor, const QString& fecha)
{
    Correccion(db, {{QStringLiteral("NombreProducto"), nombre},
                    {QStringLiteral("Cantidad"), cantidad},
                    {QStringLiteral("Valor"), valor},
                    {QStringLiteral("Fecha"), fecha},
                    {QStringLiteral("Concepto"), QStringLiteral("Comanda Borrada")},
                    {QStringLiteral("Estado"), QStringLiteral("Comandas")}});
}

// value() yields a default document when fewer were captured, so a ticket that did not print makes
// a comparison fail instead of reading out of range.
QStringList Documento(int i)
{
    return ImpresionCruda::DocumentosCapturados().value(i).textos();
}

// "label" then `monto` ending at column 39.
QString Fila(const QString& etiqueta, const QString& monto)
{
    // The label is padded to 39 minus the length of the amount: "TOTAL" with "66.000" is padded to
    // 33 characters, and the amount fills columns 34 to 39. A label longer than that is not cut
    // and would push the amount to the right.
    return etiqueta.leftJustified(39 - monto.size(), QLatin1Char(' ')) + monto;
}

// The lines from the first that starts with `desde` up to (not including) the first that
// starts with `hasta` after it.
QStringList Tramo(const QStringList& t, const QString& desde, const QString& hasta)
{
    int i = 0;
    while (i < t.size() && !t[i].startsWith(desde))
        ++i;
    QStringList r;
    for (; i < t.size(); ++i) {
        // The end mark counts only once something has been collected, so the first line is kept
        // even if it also starts with `hasta`. Without an end mark the rest of the document is
        // returned; without a start mark the result is empty.
        if (!r.isEmpty() && t[i].startsWith(hasta))
            break;
        r << t[i];
    }
    return r;
}

}  // namespace

// Each test writes its own rows into a new database, prints through the capture backend and
// compares the text lines that arrived there. Printer and billing settings are globals shared by
// the whole program, so init sets them and cleanup puts them back.
class TestListadosCorrecciones : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        FijarFechaTrabajo(QDate(2026, 12, 12));
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        // With decimals off amounts print as "42.000"; the test of the empty day turns them on and
        // expects "0,00".
        gFacturacionDecimales = false;
        gHoraFactura = false;
        gEncabezadoDeFactura.clear();
    }
    void cleanup()
    {
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gFacturacionDecimales = false;
        gHoraFactura = false;
        // The working date lives in two globals, a date and its text, and both are emptied so that
        // the next test class does not inherit the 12th of December.
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        db.reset();
    }

    void anulacionesDelDia()
    {
        // Rows of the same product are merged: -1 and -2 print as -3, and 8000 + 16000 as 24.000.
        // The long name is inserted after SOPA yet expected before it, so the listing does not
        // follow the order of insertion.
        Borrada(*db, QStringLiteral("SOPA"), -1, 8000, QStringLiteral("2026-12-12"));
        Borrada(*db, QStringLiteral("SOPA"), -2, 16000, QStringLiteral("2026-12-12"));
        Borrada(*db, QStringLiteral("CHURRASCO A LA PARRILLA CON PAPAS"), -1, 42000, QStringLiteral("2026-12-12"));
        Borrada(*db, QStringLiteral("JUGO"), -1, 5000, QStringLiteral("2026-12-11"));  // another day
        imprimir().Anulaciones(QStringLiteral("12/12/2026"));

        const QStringList t = Documento(0);
        // The stretch runs from the date line up to the total, which is checked apart. In the
        // expected rows the name is padded to 27, so the quantity fills columns 28 and 29 and the
        // amount ends at 39.
        const QStringList cuerpo = Tramo(t, QStringLiteral("Fecha Consulta"), QStringLiteral("TOTAL"));
        // The long name is cut before column 20, its rest upper-cased below.
        QCOMPARE(cuerpo, (QStringList{QStringLiteral("Fecha Consulta 12/12/2026"), QStringLiteral(" "),
                                      Fila(QStringLiteral("CHURRASCO A LA").leftJustified(27, QLatin1Char(' ')) + QStringLiteral("-1"),
                                           QStringLiteral("42.000")),
                                      QStringLiteral("PARRILLA CON PAPAS"),
                                      Fila(QStringLiteral("SOPA").leftJustified(27, QLatin1Char(' ')) + QStringLiteral("-3"),
                                           QStringLiteral("24.000")),
                                      QStringLiteral(" ")}));
        // 24.000 for SOPA plus 42.000 for CHURRASCO; the 5000 of the previous day would make it
        // 71.000.
        QVERIFY(t.contains(Fila(QStringLiteral("TOTAL"), QStringLiteral("66.000"))));
        QVERIFY(t.indexOf(QStringLiteral("LISTA DE ANULACIONES")) < t.indexOf(QStringLiteral("Fecha Consulta 12/12/2026")));
    }

    void diaSinAnulacionesYFechaInvalida()
    {
        gFacturacionDecimales = true;
        imprimir().Anulaciones(QStringLiteral("12/12/2026"));
        const QStringList t = Documento(0);
        const int fecha = t.indexOf(QStringLiteral("Fecha Consulta 12/12/2026"));
        QVERIFY(fecha > 0);
        // With no product rows the two blank lines, the one below the date and the one above the
        // total, stand next to each other, and the total is still printed as zero.
        QCOMPARE(t.mid(fecha + 1, 3), (QStringList{" ", " ", Fila(QStringLiteral("TOTAL"), QStringLiteral("0,00"))}));

        // Not a date: nothing printed, the caller told why.
        ImpresionCruda::LimpiarCapturados();
        // 13 is the type mismatch number of Visual Basic, raised here because "ayer" cannot be
        // read as a date.
        QCOMPARE(errorOf([] { imprimir().Anulaciones(QStringLiteral("ayer")); }), 13);
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        // A document left open by the error would receive the lines of whatever is printed next.
        QVERIFY(!Printer::DocumentoAbierto());
    }

    // One row dated the 10th, inside the range from the 1st to the 12th, shows where its columns
    // land: Responsable after "Res.:", Mesero after "Caj.:", Hora after "H.:" and HoraCorrec after
    // "H. RV:". The date heading is not the row's; the range's end and the working date are both
    // the 12th here, so the expected text fits either.
    void listaDeCorrecciones()
    {
        Correccion(*db, {{QStringLiteral("NombreProducto"), QStringLiteral("Cerveza")},
                         {QStringLiteral("IdMesa"), QStringLiteral("4")},
                         {QStringLiteral("Cantidad"), -1},
                         {QStringLiteral("Responsable"), QStringLiteral("ANA")},
                         {QStringLiteral("Mesero"), QStringLiteral("LUIS")},
                         {QStringLiteral("Concepto"), QStringLiteral("Comanda Borrada")},
                         {QStringLiteral("Hora"), QStringLiteral("20:01:00")},
                         {QStringLiteral("HoraCorrec"), QStringLiteral("20:30:00")},
                         {QStringLiteral("Fecha"), QStringLiteral("2026-12-10")}});
        imprimir().Correciones(QStringLiteral("01/12/2026"), QStringLiteral("12/12/2026"), QStringLiteral("Comanda Borrada"));
        const QString rayas(34, QLatin1Char('_'));
        QCOMPARE(Documento(0), (QStringList{"Fecha: 12/12/2026", rayas, "Nombre: Cerveza", "Mesa: 4 / Cant.: -1",
                                            "Res.: ANA", " Caj.: LUIS  [Comanda Borrada]", "H.: 20:01:00 / H. RV: 20:30:00",
                                            rayas, QString(48, QLatin1Char('*'))}));
        QCOMPARE(ImpresionCruda::DocumentosCapturados().value(0).lineas.value(0).fuente.nombre, QStringLiteral("Courier 17 CPI"));
    }

    void cuentaDeCortesia()
    {
        gUsuario.setNombre(QStringLiteral("ANA"));
        // In these rows IdProducto holds the number of the courtesy and IdFactura the invoice it
        // stands under; number, date, concept and correction time are together what the reprint is
        // asked for.
        auto cortesia = [&](qint32 numero, qint32 factura, const QString& nombre, double valor) {
            Correccion(*db, {{QStringLiteral("NombreProducto"), nombre},
                             {QStringLiteral("IdMesa"), QStringLiteral("6")},
                             {QStringLiteral("Cantidad"), -1},
                             {QStringLiteral("Valor"), valor},
                             {QStringLiteral("Responsable"), QStringLiteral("MARTA")},
                             {QStringLiteral("Concepto"), QStringLiteral("Cumpleaños")},
                             {QStringLiteral("Estado"), QStringLiteral("Enviado Cortesia")},
                             {QStringLiteral("IdProducto"), numero},
                             {QStringLiteral("IdFactura"), factura},
                             {QStringLiteral("HoraCorrec"), QStringLiteral("21:00:00")},
                             {QStringLiteral("Fecha"), QStringLiteral("2026-12-12")}});
        };
        // Courtesy 3 has two items, 12000 + 30000 = 42.000. The third row differs from the first
        // in its numbers alone, so its 12000 must stay out of that total.
        cortesia(3, 3, QStringLiteral("Torta"), 12000);
        cortesia(3, 3, QStringLiteral("Vino"), 30000);
        cortesia(4, 9, QStringLiteral("Torta"), 12000);
        imprimir().CuentaCortesia(3, QStringLiteral("12/12/2026"), QStringLiteral("Cumpleaños"), QStringLiteral("21:00:00"));
        const QStringList t = Documento(0);
        const int mesa = t.indexOf(QStringLiteral("Mesa 6"));
        // The next check reads the line above the table, so the index has to be at least 1.
        QVERIFY(mesa > 0);
        // The invoice line appears when the courtesy and invoice numbers agree, as 3 and 3 do
        // here.
        QCOMPARE(t[mesa - 1].trimmed(), QStringLiteral("Cortesia de Factura No  3"));
        // The cashier comes from the Responsable of the row, MARTA, and not from the signed-in
        // user, ANA.
        QCOMPARE(t.mid(mesa + 1, 3), (QStringList{"Fecha 12/12/2026", " ", "Cajero: MARTA"}));
        QVERIFY(t.contains(Fila(QStringLiteral("TOTAL CUENTA"), QStringLiteral("42.000"))));
        const int total = t.indexOf(Fila(QStringLiteral("TOTAL CUENTA"), QStringLiteral("42.000")));
        QCOMPARE(t.mid(total + 1, 4), (QStringList{" ", "NOMBRE: _____________________________",
                                                   "CEDULA: _____________________________",
                                                   "DIRECCION: __________________________"}));
        QCOMPARE(t.mid(t.size() - 10), QStringList(10, QStringLiteral(" ")));
        // The concept is stored as "Cumpleaños" and printed once in capitals, including the Ñ.
        QVERIFY(t.filter(QStringLiteral("CUMPLEAÑOS")).size() == 1);

        // Courtesy 4 stands under invoice 9: no invoice line.
        imprimir().CuentaCortesia(4, QStringLiteral("12/12/2026"), QStringLiteral("Cumpleaños"), QStringLiteral("21:00:00"));
        QVERIFY(Documento(1).filter(QStringLiteral("Cortesia de Factura")).isEmpty());
        QVERIFY(Documento(1).contains(Fila(QStringLiteral("TOTAL CUENTA"), QStringLiteral("12.000"))));
        // Keys that find nothing print nothing.
        imprimir().CuentaCortesia(5, QStringLiteral("12/12/2026"), QStringLiteral("Cumpleaños"), QStringLiteral("21:00:00"));
        // Captured documents accumulate across calls, so a count still at 2 shows that the third
        // call added none.
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 2);
        // cleanup does not touch the signed-in user, so the test that set it puts an empty one
        // back.
        gUsuario = clsUsuario();
    }
};

TEBRIN_TEST(TestListadosCorrecciones)
#include "tst_ListadosCorrecciones.moc"
