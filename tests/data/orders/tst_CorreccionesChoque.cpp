// An invoice voided as a staff expense and three picked lines removed, killed at every
// statement and at random moments: the invoice stays whole or is voided whole, and the
// three lines are all there or all gone with their audit and outbox rows.

#include "Choque.h"
#include "FilasComandas.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/audit/DAO_Correcciones.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "data/session/Sesion.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

void Anular(const QString&)
{
    DAO_Acompanamientos::RegistrarServicios();
    gUsuario.setNombre(QStringLiteral("ADMINISTRADOR"));
    DAO_Comandas().ConvertirGastoPersonal(31, QStringLiteral("Gasto Personal"), true);
    QList<qint32> ids;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT IdComanda FROM COMANDAS WHERE IdMesa = '12' ORDER BY IdComanda"));
    for (; !rs.Eof(); rs.MoveNext())
        ids << qint32(rs.Fields(0).Value().toLongLong());
    DAO_Correcciones().EliminacionComandas(ids, QStringLiteral("pedido duplicado"));
}
TEBRIN_TRABAJO_CHOQUE(correcciones, Anular);

}  // namespace

class TestCorreccionesChoque : public QObject {
    Q_OBJECT

    QString m_original;
    QString m_ruta;

    void Abrir()
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        Recordset ic = Conexion().Consultar(QStringLiteral("PRAGMA integrity_check"));
        if (ic.Fields(0).toString() != QLatin1String("ok"))
            qFatal("integrity_check: %s", qPrintable(ic.Fields(0).toString()));
    }
    void Cerrar()
    {
        gConexion->Cerrar();
        gConexion.reset();
    }

    // 0: nothing; 1: the invoice voided; 2: the lines removed as well.
    int Verificar()
    {
        Abrir();
        const qint64 factura = Cuenta(
            QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 31 AND NombreProducto <> 'Registro de Control'"));
        const qint64 ventas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM RVENT"));
        const qint64 cortesias = Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Estado = 'Enviado Cortesia'"));
        const qint64 movimientos = Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy"));
        const qint64 control =
            Cuenta(QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        const qint64 lineas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '12'"));
        const qint64 borradas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Concepto = 'Comanda Borrada'"));
        const qint64 fuera6 = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'E'"));
        const qint64 fuera28 = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 28"));
        const qint64 fuera7 = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 7"));
        int estado = -1;
        const bool entera = factura == 3 && ventas == 0 && cortesias == 0 && movimientos == 0 && control == 32 && fuera7 == 0;
        const bool anulada = factura == 0 && ventas == 2 && cortesias == 2 && movimientos == 5 && control == 31 && fuera7 == 2;
        if (entera && lineas == 3 && borradas == 0 && fuera6 == 0 && fuera28 == 0)
            estado = 0;
        else if (anulada && lineas == 3 && borradas == 0 && fuera6 == 3 && fuera28 == 0)
            estado = 1;
        else if (anulada && lineas == 0 && borradas == 3 && fuera6 == 6 && fuera28 == 3)
            estado = 2;
        if (estado < 0)
            qFatal("half a correction: invoice rows %lld, history %lld, courtesy rows %lld, movements %lld, control %lld, "
                   "lines %lld, removed %lld, outbox 6/E %lld, 28 %lld, 7 %lld",
                   factura, ventas, cortesias, movimientos, control, lineas, borradas, fuera6, fuera28, fuera7);
        Cerrar();
        return estado;
    }

    // The fixture, once: the original file every kill starts from.
    void Preparar()
    {
        m_db = std::make_unique<TestDb>();
        TestDb& db = *m_db;
        FijarFechaTrabajo(QDate(2026, 12, 12));
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("POLLO A LA PLANCHA"), 25000);
        fixtura::producto(db, QStringLiteral("305"), QStringLiteral("TINTO"), 3000);
        for (const char* insumo : {"9001", "9002", "9003"})
            fixtura::linea(db, QStringLiteral("101"), QString::fromLatin1(insumo), 1);
        const QVariantMap cerrada{{QStringLiteral("IdFactura"), 31}, {QStringLiteral("Estado"), QStringLiteral("Cancelado")}};
        QVariantMap pollo = cerrada;
        pollo.insert({{QStringLiteral("CodigoAB"), QStringLiteral("101")}});
        Linea(db, QStringLiteral("4"), 25000, pollo);
        QVariantMap tinto = cerrada;
        tinto.insert({{QStringLiteral("CodigoAB"), QStringLiteral("305")}});
        Linea(db, QStringLiteral("4"), 3000, tinto);
        QVariantMap pago = cerrada;
        pago.insert({{QStringLiteral("NombreProducto"), QStringLiteral("Valor recibido ventas")},
                     {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")}});
        Linea(db, QStringLiteral("4"), -28000, pago);
        for (int i = 0; i < 3; ++i)
            Linea(db, QStringLiteral("12"), 9000);
        db.exec(QStringLiteral("UPDATE COMANDAS SET IdFactura = 32 WHERE NombreProducto = 'Registro de Control'"));
        db.exec(QStringLiteral("DELETE FROM COMUNICACIONES"));

        m_ruta = db.ruta();
        m_original = Choque::GuardarOriginal(db);
        m_sentencias = Choque::ContarSentencias(QStringLiteral("correcciones"), m_ruta);
        QVERIFY(m_sentencias > 10);
        QCOMPARE(Verificar(), 2);
    }

    // Kills before each statement from `desde` to `hasta` (on the server, those of the
    // spread subset); the states seen.
    QSet<int> MatarEntre(int desde, int hasta)
    {
        QList<int> pasos;
        for (const int paso : Choque::Pasos(m_sentencias))
            if (paso >= desde && paso <= hasta) pasos << paso;
        return Choque::MatarEnPasos(QStringLiteral("correcciones"), m_ruta, m_original, pasos,
                                    [this] { return Verificar(); });
    }

    std::unique_ptr<TestDb> m_db;
    int m_sentencias = 0;
    QSet<int> m_vistos;

private slots:
    void initTestCase() { Preparar(); }

    // The statements are split over three functions so that each stays within the test
    // function time limit on a busy machine.
    void matarPrimerTercio() { m_vistos += MatarEntre(1, m_sentencias / 3); }
    void matarSegundoTercio() { m_vistos += MatarEntre(m_sentencias / 3 + 1, 2 * m_sentencias / 3); }
    void matarUltimoTercio()
    {
        m_vistos += MatarEntre(2 * m_sentencias / 3 + 1, m_sentencias);
        // A kill before the last statement (on a file, the commit) leaves the removal undone; the
        // whole of it is checked after the uncut run.
        QCOMPARE(m_vistos, (QSet<int>{0, 1}));
    }

    void matarAlAzar()
    {
        Choque::MatarAlAzar(QStringLiteral("correcciones"), m_ruta, m_original, 6, 20000, 400000,
                            [this] { return Verificar(); });
    }

    void cleanupTestCase()
    {
        Abrir();  // the fixture's connection closes with it
        m_db.reset();
    }
};

TEBRIN_TEST(TestCorreccionesChoque)
#include "tst_CorreccionesChoque.moc"
