// Moves and the floor-plan save killed at every statement and at random moments: the
// database stays sound and holds each write whole or not at all.

#include "Choque.h"
#include "FilasComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "data/orders/PlanoMesas.h"

#include <QtTest>

namespace {


// One unit of the line of table 5 to table 9, then the rest of table 5 onto table 9.
void Trasladar(const QString&)
{
    // The job sets the working date itself, since this test class has no init that would do it.
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    DAO_Comandas dao;
    // The lowest id is the first line entered, the one with 5 units for 47000. The checks on
    // amounts rely on this choice.
    const qint32 id = qint32(Cuenta(QStringLiteral("SELECT MIN(IdComanda) FROM COMANDAS WHERE IdMesa = '5'")));
    dao.TrasladarProducto(id, QStringLiteral("9"), 1);
    // Table 5 still holds two lines at this point, the remaining 4 units and the line of 6000.
    // This second write comes after the first is complete, which is why a state between the two is
    // valid.
    dao.TransladarMesa(QStringLiteral("5"), QStringLiteral("9"));
}
TEBRIN_TRABAJO_CHOQUE(traslados, Trasladar);

// The new plan: one zone with six tables in a grid.
void GrabarPlano(const QString&)
{
    TipoZona z;
    z.Id = QStringLiteral("0");
    z.Nombre = QStringLiteral("Terraza");
    QList<TipoPosicionMesa> mesas;
    for (int k = 0; k < 6; ++k) {
        TipoPosicionMesa m;
        // Ids 20 to 25 share none with the old tables 1 to 3, so the check can tell which plan it
        // finds. Position steps equal Alto and Ancho: k = 5 lands at 5000, 4500.
        m.IdMesa = QString::number(20 + k);
        m.PosicionX = (k / 2) * 2500;
        m.PosicionY = (k % 2) * 4500;
        m.Alto = 2500;
        m.Ancho = 4500;
        m.Activa = true;
        mesas << m;
    }
    PlanoMesas::Grabar({z}, mesas);
}
TEBRIN_TRABAJO_CHOQUE(plano, GrabarPlano);

}  // namespace

class TestTrasladosChoque : public QObject {
    Q_OBJECT

    QString m_original;
    QString m_ruta;

    // Call it when all starting rows are in: the copy saved here is the state handed to the runs
    // that get killed.
    void Preparar(TestDb& db)
    {
        m_ruta = db.ruta();
        m_original = Choque::GuardarOriginal(db);
    }
    // Opens a new connection to the file the job left behind, so the checks see what is really
    // stored. Failures end in qFatal because the QtTest macros return without a value and cannot
    // be used in functions that return the state.
    void Abrir()
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        Recordset ic = Conexion().Consultar(QStringLiteral("PRAGMA integrity_check"));
        if (ic.Fields(0).toString() != QLatin1String("ok"))
            qFatal("integrity_check: %s", qPrintable(ic.Fields(0).toString()));
    }
    // Each check closes what it opened, so this side holds no connection while the next job runs.
    void Cerrar()
    {
        gConexion->Cerrar();
        gConexion.reset();
    }

    // 0: nothing moved; 1: the partial move alone; 2: both moves.
    int VerificarTraslados()
    {
        Abrir();
        // Whatever happened, the quantities and amounts of the two tables add up as before.
        if (Cuenta(QStringLiteral("SELECT SUM(Cantidad) FROM COMANDAS WHERE IdMesa IN ('5', '9')")) != -8 ||
            Cuenta(QStringLiteral("SELECT SUM(Valor) FROM COMANDAS WHERE IdMesa IN ('5', '9')")) != 47000 + 6000 + 4000)
            qFatal("quantities or amounts lost in a move");
        // Three counts together identify the state. The partial move writes 1 audit row, 2 outbox
        // rows and 1 more line on table 9. The whole move adds 2 audit rows, 4 outbox rows and 2
        // lines. A mixture of these means that a write was only half kept.
        const qint64 auditoria = Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES"));
        const qint64 enviadas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6"));
        const qint64 en9 = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '9'"));
        int paso = -1;
        if (auditoria == 0 && enviadas == 0 && en9 == 1)
            paso = 0;
        else if (auditoria == 1 && enviadas == 2 && en9 == 2)
            paso = 1;
        else if (auditoria == 3 && enviadas == 2 + 4 && en9 == 4 &&
                 Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '5'")) == 0)
            paso = 2;
        if (paso < 0)
            qFatal("half a move: %lld audit rows, %lld outbox rows, %lld lines on 9", auditoria, enviadas, en9);
        // Holds after the second move too, because that one changes table and invoice but not
        // amounts. The time is needed in the first query to tell the new unit from other lines
        // with quantity -1.
        if (paso >= 1) {
            // The partial move's figures: the new line rounded, the rest on the source.
            if (Cuenta(QStringLiteral("SELECT Valor FROM COMANDAS WHERE Cantidad = -1 AND Hora = '20:10:00'")) != 9400 ||
                Cuenta(QStringLiteral("SELECT Valor FROM COMANDAS WHERE Cantidad = -4")) != 37600)
                qFatal("wrong amounts after the partial move");
        }
        if (paso == 2 && Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '9' AND IdFactura = 31")) != 4)
            qFatal("moved rows without the target's invoice number");
        Cerrar();
        return paso;
    }

    // 0: the old plan; 1: the new one.
    int VerificarPlano()
    {
        Abrir();
        const qint64 zonas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM ZONAS"));
        const qint64 mesas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM MESAS"));
        int cual = -1;
        // Zones and tables must change together. The old plan is known by its ids, the new one by
        // their sum, 135.
        if (zonas == 2 && mesas == 3 && Cuenta(QStringLiteral("SELECT COUNT(*) FROM MESAS WHERE idmesa IN ('1', '2', '3')")) == 3)
            cual = 0;
        else if (zonas == 1 && mesas == 6 && Cuenta(QStringLiteral("SELECT SUM(CAST(idmesa AS INTEGER)) FROM MESAS")) == 20 + 21 + 22 + 23 + 24 + 25)
            cual = 1;
        if (cual < 0)
            qFatal("half a plan: %lld zones, %lld tables", zonas, mesas);
        Cerrar();
        return cual;
    }

    // The states are numbered in the order they are reached, so estados - 1 is the finished job.
    // The verifier runs after each kill and stops the program if it finds none of them.
    template <class V>
    void Matar(const QString& trabajo, V verificar, int estados)
    {
        // This first run is not killed. It gives the number of statements to choose the kill
        // points from and leaves the finished state for the next check.
        const int sentencias = Choque::ContarSentencias(trabajo, m_ruta);
        QVERIFY(sentencias > 4);
        QCOMPARE(verificar(), estados - 1);
        const QSet<int> vistos = Choque::MatarEnPasos(trabajo, m_ruta, m_original, Choque::Pasos(sentencias), verificar);
        // Killed before the first write and, with two writes, between them.
        for (int e = 0; e < estados - 1; ++e)
            QVERIFY(vistos.contains(e));
        // The fixed seed gives the same sequence of random numbers in each run.
        QRandomGenerator azar(21);
        Choque::MatarAlAzar(trabajo, m_ruta, m_original, 8, 20000, 300000, verificar, &azar);
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
    }

private slots:
    void traslados()
    {
        TestDb db;
        Linea(db, QStringLiteral("5"), 47000,
              {{QStringLiteral("Cantidad"), -5.0}, {QStringLiteral("BImp"), 39496.0}, {QStringLiteral("ImpVr"), 7504.0},
               {QStringLiteral("Hora"), QStringLiteral("20:10:00")}});
        // A second line on the source, so that the whole move has more than one row to carry and
        // could be caught halfway.
        Linea(db, QStringLiteral("5"), 6000, {{QStringLiteral("Cantidad"), -2.0}});
        Linea(db, QStringLiteral("9"), 4000, {{QStringLiteral("IdFactura"), 31}});
        Preparar(db);
        // Two writes give three valid states: none done, the first done, both done.
        Matar(QStringLiteral("traslados"), [this] { return VerificarTraslados(); }, 3);
    }

    void plano()
    {
        TestDb db;
        for (const QString& z : {QStringLiteral("Salon"), QStringLiteral("Bar")})
            InsertarFila(db, QStringLiteral("ZONAS"), {{QStringLiteral("id"), z == "Bar" ? "1" : "0"}, {QStringLiteral("Nombre"), z}});
        // Tables 1 and 3 go to zone 1 and table 2 to zone 0, so both old zones are in use.
        for (int k = 1; k <= 3; ++k)
            InsertarFila(db, QStringLiteral("MESAS"), {{QStringLiteral("idmesa"), QString::number(k)}, {QStringLiteral("Zona"), k % 2}});
        Preparar(db);
        // The plan is saved as one write, so only the old and the new plan are allowed.
        Matar(QStringLiteral("plano"), [this] { return VerificarPlano(); }, 2);
    }
};

TEBRIN_TEST(TestTrasladosChoque)
#include "tst_TrasladosChoque.moc"
