// A credit invoice of three lines with both withholdings saved again, the child killed at
// every statement and at random moments: afterwards the earlier registration (till rows,
// payable, supplier row, outbox rows) stands whole, or the new one does.

#include <QtTest>

#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "data/purchasing/GrabacionCompra.h"
#include "data/session/Sesion.h"

namespace {

// Builds the same invoice at a chosen scale. Factor and name are what separate the old
// registration from the new one. The supplier 900100 must already be stored, since it is looked up
// here by its document.
DocumentoCompra Documento(double factor, const QString& nombre)
{
    DocumentoCompra d;
    d.tercero = DAO_Terceros().getTerceroPorDocumento(QStringLiteral("900100"));
    d.tercero.Nombre = nombre;
    d.especie = QStringLiteral("Crédito");
    d.idFactura = QStringLiteral("F-1");
    for (const char* n : {"ARROZ", "ACEITE", "PAPEL"}) {
        ReglasCompra::Linea l;
        l.Nombre = QString::fromLatin1(n);
        l.Cantidad = QStringLiteral("2");
        l.Base = QString::number(10000 * factor);
        l.Total = QString::number(11900 * factor);
        l.Impuesto = QStringLiteral("IVA");
        l.Codigo = QStringLiteral("0");
        d.lineas << l;
    }
    d.reteFuente = 300 * factor;
    d.reteIca = 100 * factor;
    return d;
}

// Everything the new registration rewrites, as one text.
QString Firma()
{
    // Both registrations leave five ledger rows and one payable, so the counts catch missing or
    // doubled rows, while the sums, the supplier's name and the outbox count tell old from new.
    return QStringList{QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = 'F-1'"))),
                       QString::number(Cuenta(QStringLiteral("SELECT SUM(Valor) FROM COMANCYG WHERE IdFactura = 'F-1'"))),
                       QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE IdFactura = 'F-1'"))),
                       QString::number(Cuenta(QStringLiteral("SELECT SUM(Valor) FROM CXPG WHERE IdFactura = 'F-1'"))),
                       Uno(QStringLiteral("SELECT Nombre FROM TERCEROS WHERE IdDocumento = '900100'")).toString(),
                       QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")))}
        .join(QLatin1Char('|'));
}

// The work done in the child process. It sets its own user instead of relying on what the test
// body did.
void Regrabar(const QString&)
{
    gUsuario = clsUsuario();
    gUsuario.setNombre(QStringLiteral("ANA"));
    DocumentoCompra d = Documento(2, QStringLiteral("SUR NUEVO"));
    // The true allows an invoice that is already registered to be replaced; with false the save
    // would be refused and nothing would be rewritten.
    GrabacionCompra::Grabar(d, true);
}
TEBRIN_TRABAJO_CHOQUE(regrabarCompra, Regrabar);

}  // namespace

class TestCompraChoque : public QObject {
    Q_OBJECT

private slots:
    void regrabarCompra()
    {
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 3, 14));
        gUsuario.setNombre(QStringLiteral("ANA"));
        TipoTercero t;
        t.IdDocumento = QStringLiteral("900100");
        t.Nombre = QStringLiteral("SUR");
        t.proveedor = true;
        // Has to come before Documento, which looks the supplier up by document number.
        DAO_Terceros().RegistrarTercero(t);
        DocumentoCompra primera = Documento(1, QStringLiteral("SUR"));
        // The earlier registration that a killed save must leave whole. It has to be in place
        // before Preparar runs.
        GrabacionCompra::Grabar(primera, true);
        Choque::Fotos fotos(QStringLiteral("regrabarCompra"), Firma);
        fotos.Preparar(db);
        // Guards the test itself: with only a few statements there would be hardly a point to stop
        // between.
        QVERIFY(fotos.Sentencias() > 10);
        // If both states looked alike, a half-finished save could not be told from a good one.
        QVERIFY(fotos.Despues() != fotos.Antes());
        // Three lines and two withholdings. Ten would mean that the earlier rows were not removed.
        QVERIFY2(fotos.Despues().startsWith(QStringLiteral("5|")), qPrintable(fotos.Despues()));

        fotos.MatarEn(Choque::Pasos(fotos.Sentencias()));
        QVERIFY(fotos.Vistos().contains(0));
        fotos.MatarAlAzar(4, 2000, 200000);
        fotos.Reabrir();  // the fixture closes it
    }
};

TEBRIN_TEST(TestCompraChoque)
#include "tst_CompraChoque.moc"
