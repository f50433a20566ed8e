// The pre-bill printed at list prices, killed at any moment: the stored lines keep their
// base prices and the table's print count rose once or not at all.

#include "Choque.h"
#include "FilasComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"

#include <QtTest>

namespace {

const QString kMesa = QStringLiteral("4");

void PreCuentaLista(const QString&)
{
    gNumeracionCuentasAbiertas = false;
    PedidoMesa pedido;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT IdComanda FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas'"),
                                        {kMesa});
    while (!rs.Eof()) {
        clsComandas l;
        l.id = rs.Fields(0).Value().toInt();
        l.valor = 8000;
        l.BImp = 8000;
        pedido.append(l);
        rs.MoveNext();
    }
    // What the pre-bill does inside: it marks the table printed.
    DAO_Comandas().ImprimirConPrecios(kMesa, pedido, [] { DAO_Comandas().MarcarImpresion(kMesa); });
}
TEBRIN_TRABAJO_CHOQUE(precuentaLista, PreCuentaLista);


}  // namespace

class TestPreCuentaChoque : public QObject {
    Q_OBJECT

    QString m_original;
    QString m_ruta;

    // Base prices always; the print counted 0 or 1 times, with its one audit row.
    int Verificar()
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        if (Cuenta(QStringLiteral("SELECT SUM(Valor) FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas'"), {kMesa}) != 10000)
            qFatal("the list prices stayed in the store");
        const qint64 minimo = Cuenta(QStringLiteral("SELECT MIN(CAST(Ok AS INTEGER)) FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas'"), {kMesa});
        const qint64 maximo = Cuenta(QStringLiteral("SELECT MAX(CAST(Ok AS INTEGER)) FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas'"), {kMesa});
        const qint64 marcas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = ? AND NombreProducto = 'Impresion Cuenta'"), {kMesa});
        if (minimo != maximo || maximo > 1 || marcas != maximo)
            qFatal("print count %lld..%lld with %lld marks", minimo, maximo, marcas);
        gConexion->Cerrar();
        gConexion.reset();
        return int(maximo);
    }

private slots:
    void muereEnCualquierMomento()
    {
        TestDb db;
        Linea(db, kMesa, 5000);
        Linea(db, kMesa, 5000);
        m_ruta = db.ruta();
        m_original = Choque::GuardarOriginal(db);

        const int sentencias = Choque::ContarSentencias(QStringLiteral("precuentaLista"), m_ruta);
        QVERIFY(sentencias > 5);
        QCOMPARE(Verificar(), 1);
        const QSet<int> vistas = Choque::MatarEnPasos(QStringLiteral("precuentaLista"), m_ruta, m_original,
                                                      Choque::Pasos(sentencias), [this] { return Verificar(); });
        QVERIFY(vistas.contains(0));
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
    }
};

TEBRIN_TEST(TestPreCuentaChoque)
#include "tst_PreCuentaChoque.moc"
