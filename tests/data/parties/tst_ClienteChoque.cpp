// A new customer saved from the table's customer dialog, killed at any moment: the party
// exists whole, with its customer role and its outbox row, or not at all.

#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"

#include <QtTest>

namespace {

void GuardarCliente(const QString&)
{
    TipoTercero t;
    t.IdDocumento = QStringLiteral("  80123");
    t.Nombre = QStringLiteral("  ANA DIAZ");
    t.Telefono1 = QStringLiteral("3001234567");
    t.cliente = true;
    DAO_Terceros().GuardarCliente(t);
}
TEBRIN_TRABAJO_CHOQUE(guardarCliente, GuardarCliente);


}  // namespace

class TestClienteChoque : public QObject {
    Q_OBJECT

    QString m_original;
    QString m_ruta;

    // 1 when the customer stands whole, 0 when nothing of it is there.
    int Verificar()
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        const qint64 filas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE IdDocumento = '80123'"));
        const qint64 clientes =
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE IdDocumento = '80123' AND CLIENTE = 1"));
        const qint64 salida = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = ?"),
                                     {int(DAO_Comunicaciones::TablaTerceros)});
        if (filas > 1 || clientes != filas || (filas == 1) != (salida >= 1))
            qFatal("half-saved customer: %lld rows, %lld customers, %lld outbox rows", filas, clientes, salida);
        gConexion->Cerrar();
        gConexion.reset();
        return int(filas);
    }

private slots:
    void muereEnCualquierMomento()
    {
        TestDb db;
        m_ruta = db.ruta();
        m_original = Choque::GuardarOriginal(db);

        const int sentencias = Choque::ContarSentencias(QStringLiteral("guardarCliente"), m_ruta);
        // The server's engine does not count the BEGIN and COMMIT it sends itself.
        QVERIFY(sentencias > (TestDb::EnServidor() ? 1 : 3));
        QCOMPARE(Verificar(), 1);
        const QSet<int> vistas = Choque::MatarEnPasos(QStringLiteral("guardarCliente"), m_ruta, m_original,
                                                      Choque::Pasos(sentencias), [this] { return Verificar(); });
        QVERIFY(vistas.contains(0));
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
    }
};

TEBRIN_TEST(TestClienteChoque)
#include "tst_ClienteChoque.moc"
