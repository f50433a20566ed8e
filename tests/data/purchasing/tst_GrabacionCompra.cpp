// Saving a supplier's purchase document: one transaction over the supplier row, the
// replacement of an earlier registration, the lines, the withholdings and the payable;
// the refusals (settled, already registered, a declined line) leave everything as it was.

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "data/purchasing/GrabacionCompra.h"
#include "data/session/Sesion.h"

#include <QtTest>

namespace {

// Numbers are turned into text because the document's lines hold text. QString::number keeps six
// significant digits, so 35700 is exact but 1234567 would become 1.23457e+06.
ReglasCompra::Linea Linea(const QString& nombre, double cantidad, double base, double total)
{
    ReglasCompra::Linea l;
    l.Nombre = nombre;
    l.Medida = QStringLiteral("Unidad");
    l.Cantidad = QString::number(cantidad);
    l.Impuesto = QStringLiteral("IVA 19");
    l.Base = QString::number(base);
    l.Total = QString::number(total);
    l.ImpX = QStringLiteral("True");
    l.Codigo = QStringLiteral("0");
    l.CodigoC = QStringLiteral("519530001");
    return l;
}

// Gives the text of the vb::Error that f throws, or an empty string if it throws nothing, so
// comparing with an expected message also fails when no refusal came. Other exception types pass
// through.
QString Rechazo(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Description();
    }
    return QString();
}

// Counts by invoice number without the supplier, so lines and withholdings come together: 3 + 2 =
// 5 after a full save.
qint64 FilasFactura()
{
    return Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = 'F-1'"));
}
qint64 Pagables()
{
    return Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE IdFactura = 'F-1'"));
}

}  // namespace

class TestGrabacionCompra : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    // Built afresh in init, so a test may change it freely before saving.
    DocumentoCompra m_doc;

private slots:
    void init()
    {
        FijarFechaTrabajo(QDate(2026, 3, 2));
        // The new database is built before the assignment releases an old one. cleanup empties the
        // pointer first, so two never exist together.
        m_db = std::make_unique<TestDb>();
        // Set again after the database is built, so the test starts on this date whatever happened
        // during construction.
        FijarFechaTrabajo(QDate(2026, 3, 2));
        gUsuario.setNombre(QStringLiteral("ANA"));
        TipoTercero t;
        t.IdDocumento = QStringLiteral("900100");
        t.Nombre = QStringLiteral("DISTRIBUIDORA SUR");
        t.regimen = QStringLiteral("Comun");
        t.PorcentajeRteFte = 0.015;
        t.proveedor = true;
        DAO_Terceros terceros;
        m_doc = DocumentoCompra{};
        // Registers the supplier and loads it back by the returned id, so the document carries a
        // stored idTercero.
        m_doc.tercero = terceros.CargarTercero(terceros.RegistrarTercero(t));
        m_doc.especie = QStringLiteral("Crédito");
        m_doc.idFactura = QStringLiteral("F-1");
        // The blank second line must be skipped when saving. It still takes an index, so ACEITE is
        // lineas[2] and PAPEL lineas[3].
        m_doc.lineas = {Linea("ARROZ", 3, 30000, 35700), ReglasCompra::Linea{}, Linea("ACEITE", 2, 20000, 23800),
                        Linea("PAPEL", 1, 10000, 11900)};
        m_doc.reteFuente = 900;
        m_doc.reteIca = 200;
    }
    void cleanup() { m_db.reset(); }

    void creditoGrabadoDosVecesQuedaUnaVez()
    {
        // Grabar returns the net amount: 35700 + 23800 + 11900 = 71400, less withholdings of 900 +
        // 200 = 1100, which gives 70300.
        QCOMPARE(GrabacionCompra::Grabar(m_doc, true), 71400.0 - 1100);
        DocumentoCompra otra = m_doc;
        // Saving again must replace the first registration: the checks below would find ten rows
        // or two payables if it only added.
        QCOMPARE(GrabacionCompra::Grabar(otra, true), 70300.0);
        QCOMPARE(FilasFactura(), 5);  // three lines and both withholdings
        QCOMPARE(Pagables(), 1);
        // The payable holds the net amount with a minus sign, not the gross 71400.
        QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM CXPG WHERE IdFactura = 'F-1'")).toDouble(), -70300.0);
        QCOMPARE(Uno(QStringLiteral("SELECT CodigoC FROM COMANCYG WHERE NombreProducto = 'RETENCION FUENTE'")).toString(),
                 QStringLiteral("236540002"));
        QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM COMANCYG WHERE NombreProducto = 'RETENCION ICA'")).toDouble(),
                 -200.0);
        QCOMPARE(Uno(QStringLiteral("SELECT proveedor FROM TERCEROS WHERE idTercero = ?"), {m_doc.tercero.idTercero})
                     .toInt(),
                 1);
    }

    void rechazosNoCambianNada_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin derecho a modificar") << 0 << "La factura ya esta registrada";
        QTest::newRow("cancelada") << 1 << "La factura ya fue cancelada, no se puede modificar";
        // The message names the line by its product, here the one at index 2, after the blank.
        QTest::newRow("linea rechazada") << 2 << "No se pudo registrar la linea \"ACEITE\"";
        QTest::newRow("cantidad no numerica") << 3 << "Valor no valido";
    }
    void rechazosNoCambianNada()
    {
        QFETCH(int, caso);
        QFETCH(QString, mensaje);
        // The earlier registration that each refusal must leave untouched.
        GrabacionCompra::Grabar(m_doc, true);
        DocumentoCompra otra = m_doc;
        // The supplier's name changes in all four cases, so a refused save that still updated the
        // supplier row would show at the end.
        otra.tercero.Nombre = QStringLiteral("OTRO NOMBRE");
        bool modificar = true;
        if (caso == 0) modificar = false;
        // Marks the payable as settled directly in the table, which blocks the change even with
        // modificar true.
        if (caso == 1) m_db->exec(QStringLiteral("UPDATE CXPG SET Estado = 'Cancelado' WHERE IdFactura = 'F-1'"));
        // Zero is the quantity that RegistrarCompraGasto turns down with code 1. ARROZ comes
        // before it in the document, so the refusal falls in the middle of the lines.
        if (caso == 2) otra.lineas[2].Cantidad = QStringLiteral("0");
        if (caso == 3) otra.lineas[0].Cantidad = QStringLiteral("tres");
        // Counted after the first save, so a difference can come only from the refused one.
        const qint64 salida = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
        QCOMPARE(Rechazo([&] { GrabacionCompra::Grabar(otra, modificar); }), mensaje);
        // The five rows of the first save are still there, so the removal that starts a
        // replacement was undone or never took place.
        QCOMPARE(FilasFactura(), 5);
        QCOMPARE(Pagables(), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), salida);
        QCOMPARE(DAO_Terceros().CargarTercero(m_doc.tercero.idTercero).Nombre, QStringLiteral("DISTRIBUIDORA SUR"));
    }

    void registradaEnDiasCerrados()
    {
        QVERIFY(!GrabacionCompra::FacturaRegistrada(QStringLiteral("F-9"), m_doc.tercero.idTercero));
        // The row goes into CONGEN and not into COMANCYG: an invoice counts as registered even
        // when the till ledger no longer has it.
        m_db->exec(QStringLiteral("INSERT INTO CONGEN (idfactura, Tercero, Concepto) VALUES ('F-9', ?, 'Compras y Gastos')"),
                   {QString::number(m_doc.tercero.idTercero)});
        QVERIFY(GrabacionCompra::FacturaRegistrada(QStringLiteral("F-9"), m_doc.tercero.idTercero));
        // The next supplier id has no such invoice, so the number alone does not make it
        // registered.
        QVERIFY(!GrabacionCompra::FacturaRegistrada(QStringLiteral("F-9"), m_doc.tercero.idTercero + 1));
    }

    void tarjetaSinCuentaPorPagar()
    {
        m_doc.especie = QStringLiteral("Tarjeta");
        // Saving with false works here because the invoice is new; the flag matters only once it
        // is registered.
        GrabacionCompra::Grabar(m_doc, false);
        QCOMPARE(FilasFactura(), 5);
        // A card purchase leaves the same five ledger rows as a credit one but no payable.
        QCOMPARE(Pagables(), 0);
    }

    void reciboListaTodasLasLineas()
    {
        // Gives one line another tax name to show that the receipt does not drop lines by tax, as
        // getDetalleFacturaProveedor does under "Comun".
        m_doc.lineas[3].Impuesto = QStringLiteral("Excento");
        GrabacionCompra::Grabar(m_doc, true);
        const QList<TipoLineaCompra> lineas = GrabacionCompra::LineasRecibo(QStringLiteral("F-1"), m_doc.tercero.idTercero);
        // The three products alone: neither the blank line nor the two withholdings appear on the
        // receipt.
        QCOMPARE(lineas.size(), 3);
        QCOMPARE(lineas[0].NombreProducto, QStringLiteral("ARROZ"));
        QCOMPARE(lineas[2].NombreProducto, QStringLiteral("PAPEL"));
        QCOMPARE(lineas[2].Total, 11900.0);
        QCOMPARE(lineas[0].Cantidad, 3.0);
    }
};

TEBRIN_TEST(TestGrabacionCompra)
#include "tst_GrabacionCompra.moc"
