// The remission and reception document, printed and as a workbook: title and party
// heading by kind, the party block (branch found, branch missing, no branch, no party),
// the lines with their columns, an unknown number, and the history choice; the workbook's
// heading, third-party rows and table row, its lines and signatures, and a number that
// cannot name a file.

#include <QtTest>

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "foundation/TipoTercero.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/workbook/WorkbookReader.h"
#include "documents/printing/RemisionExcel.h"
#include "documents/printing/imprimir.h"

namespace {

// The working date is fixed so that printed dates can be compared as text, such as "Fecha
// 15/03/2026". Rows put into movinv are dated seven days earlier, on 8 March.
const QDate kHoy(2026, 3, 15);
// The same key stands in the party's branch list and in the SyA column of the receipt's rows. The
// tests for a missing branch use 1100199999, which no branch of the fixture has.
const QString kSede = QStringLiteral("1100100001");

// Gives the texts of the last captured document, so a test that prints twice reads its latest
// print. With nothing captured the list is empty and a search in it gives -1.
QStringList Lineas()
{
    const auto docs = ImpresionCruda::DocumentosCapturados();
    return docs.isEmpty() ? QStringList() : docs.last().textos();
}

// The party as the screens hand it: its branch list, and the branch chosen in IdSyA.
TipoTercero Proveedor(const QString& idSyA)
{
    TipoTercero t;
    t.idTercero = 42;
    t.IdDocumento = QStringLiteral("900123");
    t.Nombre = QStringLiteral("Distribuidora Sur");
    t.Direccion = QStringLiteral("Calle 9 # 4-20");
    t.Telefono1 = QStringLiteral("6041234");
    TipoSucursal s;
    s.IdSyA = kSede;
    s.Nombre = QStringLiteral("Sede Centro");
    s.Direccion = QStringLiteral("Cra 1 # 2-3");
    s.Telefono = QStringLiteral("6045550");
    // The list holds one branch, so an IdSyA other than kSede finds none. The branch's address and
    // telephone differ from the party's own, which lets the tests tell which of the two was
    // printed.
    t.Sucursales = {s};
    t.IdSyA = idSyA;
    return t;
}

// The name, the quantity ending at column 29 and the unit ending at column 39.
QString Fila(const QString& nombre, const QString& cantidad, const QString& unidad)
{
    // "ARROZ" with "2,50" is padded to 25 characters, so the quantity fills columns 26 to 29, and
    // "Kilo" follows six blanks to end at 39. leftJustified does not cut, so a name too long for
    // its room would push the columns to the right.
    return nombre.leftJustified(29 - cantidad.size(), u' ') + cantidad + QString(10 - unidad.size(), u' ') + unidad;
}

}  // namespace

// QtTest runs init() before and cleanup() after every test function and every data row, so each
// one starts with a new database, a new capture and the same three inventory lines.
class TestDocumentoRemision : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

    // Inserts one inventory line. The document number fills both NumeroRR and Control, and the
    // third party is stored as '900123', the IdDocumento of Proveedor() and not its idTercero 42.
    void linea(const QString& tabla, const QString& concepto, const QString& numero, int codigo, const QString& nombre,
               double cantidad, const QString& unidad, const QString& sya)
    {
        // The nine bound values follow the order of the question marks, while the hour, the party
        // and the cost are literals. The table name goes in through arg() because SQL cannot bind
        // an identifier.
        db->exec(QStringLiteral("INSERT INTO %1 (Codigo, Nombre, Concepto, Fecha, Hora, Cantidad, Unidad, IdTercero, "
                                "SyA, NumeroRR, Control, Costo) VALUES (?, ?, ?, ?, '08:00:00', ?, ?, '900123', ?, ?, ?, 0)")
                     .arg(tabla),
                 {QString::number(codigo), nombre, concepto, tabla == QLatin1String("movinv") ? kHoy.addDays(-7) : kHoy,
                  cantidad, unidad, sya, numero, numero});
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        // Printing is captured instead of sent out, with CAJA as the one printer on offer.
        // gImprimirFacturaEn below must name a printer of this list.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        // The establishment's data is in mixed case on purpose: the printout and the workbook are
        // expected to show it in capitals, as "AV. POBLADO 10" and "LA TERRAZA".
        gNombreEstablecimiento = QStringLiteral("La Terraza");
        gNumeroIdentificacion = QStringLiteral("811222333");
        gDireccion = QStringLiteral("Av. Poblado 10");
        gTelefono1 = QStringLiteral("3001112233");
        // Receipt 55 of the open day from the branch, and a remission of last week.
        const QString largo = QStringLiteral("QUESO DOBLE CREMA TAJADO EXTRA");
        // The two lines of receipt 55 cover both layouts. "ARROZ" leaves room for its quantity;
        // the other name has 30 characters, and "1.200,00" would have to start at column 22.
        linea(QStringLiteral("movinvhoy"), QStringLiteral("Recibo"), QStringLiteral("55"), 1001, QStringLiteral("ARROZ"),
              2.5, QStringLiteral("Kilo"), kSede);
        linea(QStringLiteral("movinvhoy"), QStringLiteral("Recibo"), QStringLiteral("55"), 1002, largo, 1200,
              QStringLiteral("Gramo"), kSede);
        // The remission is stored with a negative quantity, -3, and is expected on paper and in
        // the workbook as "3,00". Its number exists in movinv but not in movinvhoy, which is what
        // the history tests depend on.
        linea(QStringLiteral("movinv"), QStringLiteral("Remision"), QStringLiteral("12"), 1003, QStringLiteral("SAL"), -3,
              QStringLiteral("Unidad"), QStringLiteral("0"));
    }
    // The globals outlive the test object, so they are emptied here to keep them from reaching the
    // next test class in the same run.
    void cleanup()
    {
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImprimirFacturaEn.clear();
        gNombreEstablecimiento.clear();
        gNumeroIdentificacion.clear();
        gDireccion.clear();
        gTelefono1.clear();
        db.reset();
    }

    void reciboDeLaSucursal()
    {
        // The last argument chooses the kind: true gives the reception title and "Datos Origen:",
        // false the remission title and "Datos Destino:". Without a fourth argument the lines come
        // from the open day.
        imprimir().ImprimirRemision(55, Proveedor(kSede), true);
        const QStringList l = Lineas();
        const QString todo = l.join(u'\n');
        QCOMPARE(ImpresionCruda::DocumentosCapturados().last().impresora, QStringLiteral("CAJA"));
        // The address is centred under the header (which did not show it here), then the title.
        const int direccion = int(l.indexOf(QString(12, u' ') + QStringLiteral("AV. POBLADO 10")));
        // The checks below count lines from this index. A missing address gives -1, so the test
        // stops here and shows the whole printout.
        QVERIFY2(direccion > 0, qPrintable(todo));
        QCOMPARE(l.at(direccion + 2), QStringLiteral("  RECEPCION DE INSUMOS Y/O PRODUCTOS"));
        QCOMPARE(l.at(direccion + 4), QStringLiteral("Documento #:  55 "));
        // Just the start of the line is compared; the hour that follows is left open.
        QVERIFY(l.at(direccion + 5).startsWith(QStringLiteral("Fecha 15/03/2026 Hora ")));
        const int origen = int(l.indexOf(QStringLiteral("Datos Origen:")));
        QVERIFY2(origen > 0, qPrintable(todo));
        // With a branch found, its name gets a line of its own and its address and telephone
        // replace the party's. No "CLIENTE:" line appears, and the empty string at the end proves
        // that the block stops there.
        QCOMPARE(l.mid(origen + 1, 7),
                 QStringList({QString(35, u'='), QStringLiteral("DISTRIBUIDORA SUR"), QStringLiteral("SUCURSAL: SEDE CENTRO"),
                              QStringLiteral("NIT/CEDULA: 900123"), QStringLiteral("DIRECCIÓN: CRA 1 # 2-3"),
                              QStringLiteral("TELEFONO: 6045550"), QString()}));
        QCOMPARE(l.at(origen + 8), QStringLiteral("NOMBRE                    CNT    MEDIDA"));
        // An item takes at least two lines: the code between blanks, then the name with quantity
        // and unit. Index origen + 9, between the column heading and the code, is not checked.
        QCOMPARE(l.at(origen + 10), QStringLiteral(" 1001 "));
        QCOMPARE(l.at(origen + 11), Fila(QStringLiteral("ARROZ"), QStringLiteral("2,50"), QStringLiteral("Kilo")));
        // A name that passes the quantity's column pushes quantity and unit to the next line.
        const int largo = int(l.indexOf(QStringLiteral("QUESO DOBLE CREMA TAJADO EXTRA")));
        QVERIFY2(largo > 0, qPrintable(todo));
        // With an empty name Fila() gives 21 blanks before the eight characters of "1.200,00", so
        // quantity and unit keep the columns they have on a short line.
        QCOMPARE(l.at(largo + 1), Fila(QString(), QStringLiteral("1.200,00"), QStringLiteral("Gramo")));
        const int firma = int(l.indexOf(QString(36, u'_')));
        QVERIFY(firma > 0);
        QCOMPARE(l.at(firma + 1), QStringLiteral("ACEPTADA POR"));
        // "SAL" belongs to remission 12, so finding it here would mean that lines were not
        // filtered by document.
        QVERIFY(!todo.contains(QStringLiteral("SAL ")));
    }

    // The column bloque holds the lines expected between the rule and the empty line that closes
    // the block. An empty list means that nothing of the party is printed, not even its name.
    void bloqueDelTercero_data()
    {
        QTest::addColumn<int>("idTercero");
        QTest::addColumn<QString>("idSyA");
        QTest::addColumn<QStringList>("bloque");
        // Here the address and telephone are the party's own, and a "CLIENTE: 42" line, absent
        // from the branch block, stands between them.
        QTest::newRow("no branch: the party's own data")
            << 42 << QString()
            << QStringList{"DISTRIBUIDORA SUR", "NIT/CEDULA: 900123", "DIRECCIÓN: CALLE 9 # 4-20", "CLIENTE: 42",
                           "TELEFONO: 6041234"};
        QTest::newRow("a branch the party does not have") << 42 << QStringLiteral("1100199999") << QStringList{};
        QTest::newRow("no party") << 0 << QString() << QStringList{};
    }
    void bloqueDelTercero()
    {
        QFETCH(int, idTercero);
        QFETCH(QString, idSyA);
        QFETCH(QStringList, bloque);
        TipoTercero t = Proveedor(idSyA);
        // Just the id changes; name, address and branches stay filled in. The "no party" row
        // therefore proves that an id of 0 is enough to leave the block out.
        t.idTercero = idTercero;
        // A remission of the open day that has no lines: one empty line.
        imprimir().ImprimirRemision(99, t, false);
        const QStringList l = Lineas();
        const int destino = int(l.indexOf(QStringLiteral("Datos Destino:")));
        QVERIFY2(destino > 0, qPrintable(l.join(u'\n')));
        QVERIFY(l.join(u'\n').contains(QStringLiteral("REMISION DE INSUMOS Y/O PRODUCTOS")));
        QCOMPARE(l.at(destino + 1), QString(35, u'='));
        // The block's length varies, so the later positions are computed from it. With five lines
        // the column heading is at destino + 8, with none at destino + 3.
        QCOMPARE(l.mid(destino + 2, bloque.size()), bloque);
        QCOMPARE(l.at(destino + 2 + bloque.size()), QString());
        const int cabeza = destino + 3 + int(bloque.size());
        QCOMPARE(l.at(cabeza + 1), QString(35, u'='));
        // A document without lines still prints one item, with code 0 and quantity 0,00. The
        // quantity line is trimmed, so its column is not part of this check.
        QCOMPARE(l.at(cabeza + 2), QStringLiteral(" 0 "));
        QCOMPARE(l.at(cabeza + 3).trimmed(), QStringLiteral("0,00"));
        QCOMPARE(l.at(cabeza + 4), QString(35, u'='));
    }

    // A document of an earlier day prints its lines from the history when asked to.
    void documentoDelHistorico()
    {
        // The fourth argument chooses the source: true reads the open day, where number 12 does
        // not exist, and false reads the history, where it does. Lineas() looks at the last
        // document, so each check sees the print just before it.
        imprimir().ImprimirRemision(12, Proveedor(QString()), false, true);
        QVERIFY(!Lineas().join(u'\n').contains(QStringLiteral("SAL")));
        imprimir().ImprimirRemision(12, Proveedor(QString()), false, false);
        QVERIFY2(Lineas().contains(Fila(QStringLiteral("SAL"), QStringLiteral("3,00"), QStringLiteral("Unidad"))),
                 qPrintable(Lineas().join(u'\n')));
    }

    // filaTabla counts sheet rows from 1 and grows with the party block: 8 without a party, 12
    // with the party's own data. libro() also uses it to tell the cases apart, so the four values
    // must stay different.
    void libro_data()
    {
        QTest::addColumn<bool>("recibo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("idTercero");
        QTest::addColumn<QString>("idSyA");
        QTest::addColumn<int>("filaTabla");  // sheet row of the table head
        QTest::newRow("receipt from the branch") << true << "55" << 42 << kSede << 11;
        QTest::newRow("remission without branch") << false << "12" << 42 << QString() << 12;
        QTest::newRow("branch not found") << false << "12" << 42 << QStringLiteral("1100199999") << 10;
        QTest::newRow("no party") << false << "12" << 0 << QString() << 8;
    }
    void libro()
    {
        QFETCH(bool, recibo);
        QFETCH(QString, numero);
        QFETCH(int, idTercero);
        QFETCH(QString, idSyA);
        QFETCH(int, filaTabla);
        TipoTercero t = Proveedor(idSyA);
        t.idTercero = idTercero;
        const QString ruta = modExcel::RemisionExcel(numero, t, recibo, true);
        // The returned path is the database folder plus the document number, which is why a number
        // has to be usable as a file name.
        QCOMPARE(ruta, db->carpeta() + QLatin1Char('/') + numero + QStringLiteral(".xlsx"));
        xl::HojaLeida h;
        QVERIFY(xl::LeerPrimeraHoja(ruta, h));
        // Texto() takes row and column counted from 0, so this is cell B1. For the same reason the
        // table head is at filaTabla - 1 and the first item at filaTabla.
        QCOMPARE(h.Texto(0, 1), recibo ? QStringLiteral("RECEPCION DE INSUMOS Y/O PRODUCTOS")
                                       : QStringLiteral("REMISION DE INSUMOS Y/O PRODUCTOS"));
        QCOMPARE(h.Texto(2, 0), QStringLiteral("LA TERRAZA"));
        QCOMPARE(h.Texto(3, 0), QStringLiteral("NIT: 811222333"));
        QCOMPARE(h.Texto(3, 2), QStringLiteral("REMISION #: ") + numero);
        QCOMPARE(h.Texto(5, 0), QStringLiteral("TELEFONO: 3001112233"));
        QCOMPARE(h.Texto(filaTabla - 1, 0), QStringLiteral("COD. REF"));
        QCOMPARE(h.Texto(filaTabla - 1, 4), QStringLiteral("STANDAR"));
        QCOMPARE(h.Estilo(filaTabla - 1, 1).cursiva, true);
        if (filaTabla == 11) {
            QCOMPARE(h.Texto(4, 2), QStringLiteral("RECIBO DE MERCANCIA #: 55"));
            QCOMPARE(h.Texto(7, 0), QStringLiteral("DISTRIBUIDORA SUR - SEDE CENTRO"));
            QCOMPARE(h.Texto(8, 3 - 1), QStringLiteral("TELEFONO: 6045550"));
            QCOMPARE(h.Texto(filaTabla, 0), QStringLiteral("1001"));
            QCOMPARE(h.Texto(filaTabla, 2), QStringLiteral("2,50"));
            QCOMPARE(h.Texto(filaTabla + 1, 1), QStringLiteral("QUESO DOBLE CREMA TAJADO EXTRA"));
            // The signatures five rows under the double line after the last line.
            const int ultima = filaTabla + 1;
            // The last item is at index 12, the double border at 13, the signature rules at 18 and
            // the captions under them at 19.
            QCOMPARE(h.Estilo(ultima + 1, 0).bordeInferior, QStringLiteral("double"));
            QCOMPARE(h.Texto(ultima + 6, 0), QString(36, u'_'));
            QCOMPARE(h.Texto(ultima + 7, 0), QStringLiteral("FIRMA Y SELLO ALMACEN"));
            QCOMPARE(h.Texto(ultima + 7, 2), QStringLiteral("ACEPTADA POR"));
        } else {
            QVERIFY(h.Texto(4, 2).isEmpty());
            // The open day has no remission 12: one empty line, and "Fecha: " alone.
            QCOMPARE(h.Texto(2, 2), QStringLiteral("FECHA: "));
            QCOMPARE(h.Texto(filaTabla, 0), QStringLiteral("0"));
            QCOMPARE(h.Texto(filaTabla, 2), QStringLiteral("0,00"));
        }
        if (filaTabla == 12) {
            QCOMPARE(h.Texto(8, 2), QStringLiteral("CLIENTE: 42"));
            QCOMPARE(h.Texto(9, 2), QStringLiteral("TELEFONO: 6041234"));
        }
        // An unknown branch leaves the party rows empty but keeps their space: the table starts at
        // row 10, against row 8 without a party.
        if (filaTabla == 10) QVERIFY(h.Texto(7, 0).isEmpty());
        // The rows from the first down to the table head are set to repeat on printed pages.
        // section() drops the sheet name before the "!", leaving "$1:$11" for the receipt.
        QCOMPARE(h.titulosImpresion.section(u'!', 1), QStringLiteral("$1:$%1").arg(filaTabla));
    }

    // The history's document, and numbers that cannot name a file.
    void libroDelHistoricoYNumerosInvalidos()
    {
        // The fifth argument, false, takes the lines from the history. Without a branch the table
        // head is sheet row 12, so the first item is at index 12.
        const QString ruta = modExcel::RemisionExcel(QStringLiteral("12"), Proveedor(QString()), false, true, false);
        xl::HojaLeida h;
        QVERIFY(xl::LeerPrimeraHoja(ruta, h));
        QCOMPARE(h.Texto(12, 1), QStringLiteral("SAL"));
        QCOMPARE(h.Texto(12, 2), QStringLiteral("3,00"));
        // An empty number, one with a path in it and one with a blank are refused with an empty
        // path as the result.
        for (const QString& n : {QString(), QStringLiteral("../55"), QStringLiteral("5 5")})
            QCOMPARE(modExcel::RemisionExcel(n, Proveedor(QString()), true, true), QString());
        // The valid call above left 12.xlsx, and the refused calls added no workbook to this
        // folder.
        QCOMPARE(QDir(db->carpeta()).entryList({QStringLiteral("*.xlsx")}), QStringList{QStringLiteral("12.xlsx")});
    }
};

// The .moc file included after this line holds the meta-object code. It is needed here because a
// class with Q_OBJECT is declared in a .cpp file.
TEBRIN_TEST(TestDocumentoRemision)
#include "tst_DocumentoRemision.moc"
