// A credit invoice of three lines with both withholdings saved again, the child killed at
// every statement and at random moments: afterwards the earlier registration (till rows,
// payable, supplier row, outbox rows) stands whole, or the new one does.

#include <QRandomGenerator>
#include <QtTest>

#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "data/purchasing/GrabacionCompra.h"
#include "data/session/Sesion.h"

namespace {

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

void Regrabar(const QString&)
{
    gUsuario = clsUsuario();
    gUsuario.setNombre(QStringLiteral("ANA"));
    DocumentoCompra d = Documento(2, QStringLiteral("SUR NUEVO"));
    GrabacionCompra::Grabar(d, true);
}
TEBRIN_TRABAJO_CHOQUE(regrabarCompra, Regrabar);

}  // namespace

class TestCompraChoque : public QObject {
    Q_OBJECT

    QString m_ruta;

    QString Firma()
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        Recordset ic = Conexion().Consultar(QStringLiteral("PRAGMA integrity_check"));
        if (ic.Fields(0).toString() != QLatin1String("ok"))
            qFatal("integrity_check: %s", qPrintable(ic.Fields(0).toString()));
        const QString firma =
            QStringList{QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = 'F-1'"))),
                        QString::number(Cuenta(QStringLiteral("SELECT SUM(Valor) FROM COMANCYG WHERE IdFactura = 'F-1'"))),
                        QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE IdFactura = 'F-1'"))),
                        QString::number(Cuenta(QStringLiteral("SELECT SUM(Valor) FROM CXPG WHERE IdFactura = 'F-1'"))),
                        Uno(QStringLiteral("SELECT Nombre FROM TERCEROS WHERE IdDocumento = '900100'")).toString(),
                        QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")))}
                .join(QLatin1Char('|'));
        gConexion->Cerrar();
        gConexion.reset();
        return firma;
    }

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
        DAO_Terceros().RegistrarTercero(t);
        DocumentoCompra primera = Documento(1, QStringLiteral("SUR"));
        GrabacionCompra::Grabar(primera, true);
        m_ruta = db.ruta();
        const QString original = Choque::GuardarOriginal(db);
        const QString antes = Firma();

        const int sentencias = Choque::ContarSentencias(QStringLiteral("regrabarCompra"), m_ruta);
        QVERIFY(sentencias > 10);
        const QString despues = Firma();
        QVERIFY(despues != antes);
        QVERIFY2(despues.startsWith(QStringLiteral("5|")), qPrintable(despues));

        QSet<QString> vistos;
        for (const int paso : Choque::Pasos(sentencias)) {
            QVERIFY(Choque::RestaurarBase(original, m_ruta));
            QVERIFY(Choque::MatarEnSentencia(QStringLiteral("regrabarCompra"), m_ruta, paso));
            const QString f = Firma();
            QVERIFY2(f == antes || f == despues, qPrintable(QStringLiteral("paso %1: %2").arg(paso).arg(f)));
            vistos << f;
        }
        QVERIFY(vistos.contains(antes));
        for (int i = 0; i < 4; ++i) {
            QVERIFY(Choque::RestaurarBase(original, m_ruta));
            Choque::MatarTras(QStringLiteral("regrabarCompra"), m_ruta,
                              int(QRandomGenerator::global()->bounded(2000, 200000)));
            const QString f = Firma();
            QVERIFY2(f == antes || f == despues, qPrintable(f));
        }
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
    }
};

TEBRIN_TEST(TestCompraChoque)
#include "tst_CompraChoque.moc"
