// A recount, the rebuild of one supply's differences and the full cost snapshot, each
// killed at every statement and at random moments: afterwards the database holds the
// write whole (outbox rows included) or nothing of it.

#include <QRandomGenerator>
#include <QtTest>

#include "Choque.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "inventory/data/DAO_Costos.h"
#include "inventory/data/DAO_MovInv.h"
#include "session/Sesion.h"

namespace {

// Entorno puts this day in the date globals and Probar writes it to the control row, so memory and
// database agree on the working date. The seeded rows all carry earlier dates.
const QDate kDia(2026, 3, 14);

// Each job calls this before it writes, so the date and user globals are set wherever the job
// happens to run, and not just in the test itself.
void Entorno()
{
    gFechaTrabajo = kDia;
    gFechaTrabajoTexto = kDia.toString(QStringLiteral("dd/MM/yyyy"));
    gUsuario.setNombre(QStringLiteral("BODEGUERO"));
}

TEBRIN_TRABAJO_CHOQUE(reconteo, [](const QString&) {
    Entorno();
    DAO_MovInv().RegistrarConteo(QStringLiteral("11010001"), 12);
});
TEBRIN_TRABAJO_CHOQUE(recalcular, [](const QString&) {
    Entorno();
    TipoInsumo i;
    i.Codigo = QStringLiteral("11010002");
    i.Nombre = QStringLiteral("SAL");
    i.Inventario = 1;
    DAO_MovInv().RecalcularDiferencias(i);
});
TEBRIN_TRABAJO_CHOQUE(instantanea, [](const QString&) {
    Entorno();
    DAO_Costos().setAllCosto();
});

// Everything the three writes touch, as one text.
QString Foto()
{
    // The ORDER BY of each query makes equal data give equal text. The "--" after each table keeps
    // a row of one from being taken for a row of the next. A row with a NULL in a listed column
    // shows as an empty line, because || with NULL gives NULL.
    QStringList partes;
    for (const char* sql :
         {"SELECT ID || '|' || Concepto || '|' || Cantidad || '|' || Fecha FROM movinv ORDER BY ID",
          "SELECT Codigo || '|' || UInvC || '|' || UInvF || '|' || Nombre FROM INSUMOS ORDER BY Codigo",
          "SELECT Tabla || '|' || Funcion || '|' || Campo1 FROM COMUNICACIONES ORDER BY id",
          "SELECT Fecha || '|' || Codigo || '|' || CostoUEPS FROM COSTOS ORDER BY IDRegistro"}) {
        Recordset rs = Conexion().Consultar(QString::fromLatin1(sql));
        for (; !rs.Eof(); rs.MoveNext()) partes << rs.Fields(0).toString();
        partes << QStringLiteral("--");
    }
    return partes.join(QLatin1Char('\n'));
}

}  // namespace

class TestConteosChoque : public QObject {
    Q_OBJECT

    QString m_ruta, m_original, m_antes, m_despues;

    // Opens the database afresh after a kill and tells which whole state it holds: 0 for before
    // the job, 1 for after it. Any other content ends the run through qFatal, so the last return
    // is not reached. The connection is closed again so that the next round can put the original
    // back.
    int Verificar()
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        Recordset ic = Conexion().Consultar(QStringLiteral("PRAGMA integrity_check"));
        if (ic.Fields(0).toString() != QLatin1String("ok"))
            qFatal("integrity_check: %s", qPrintable(ic.Fields(0).toString()));
        const QString f = Foto();
        gConexion->Cerrar();
        gConexion.reset();
        if (f == m_antes) return 0;
        if (f == m_despues) return 1;
        qFatal("half a write:\n%s\n--- before:\n%s\n--- after:\n%s", qPrintable(f), qPrintable(m_antes),
               qPrintable(m_despues));
        return -1;
    }

    void Probar(const QString& trabajo)
    {
        TestDb db;
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"), {kDia});
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("ARROZ"), 1, 5);
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("SAL"), 1, 2);
        db.exec(QStringLiteral("UPDATE INSUMOS SET CantKal = 10"));
        db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Cantidad, Fecha, Detalle) VALUES "
                               "('11010001', 'ARROZ', 'Registro Inventario', 7, '2026-03-13', 'primero'), "
                               "('11010001', 'ARROZ', 'Faltante', 3, '2026-03-13', 'primero'), "
                               "('11010002', 'SAL', 'Registro Inventario', 20, '2026-02-10', ''), "
                               "('11010002', 'SAL', 'Faltante', 1, '2026-02-11', ''), "
                               "('11010002', 'SAL', 'Producto Vendido', -8, '2026-02-12', ''), "
                               "('11010002', 'SAL', 'Registro Inventario', 10, '2026-03-01', ''), "
                               "('11010002', 'SAL', 'Registro Inventario', 11, '2026-03-05', '')"));
        db.exec(QStringLiteral("INSERT INTO COSTOS (Fecha, Codigo, Nombre) VALUES ('2025-12-01', '1', 'A'), "
                               "('2026-03-01', '1', 'A')"));
        m_ruta = db.ruta();
        // The photo and the stored original must both be taken before the job first runs, because
        // counting its statements changes this same database.
        m_antes = Foto();
        m_original = Choque::GuardarOriginal(db);

        // Counting runs the job to its end, so the photo taken next is the "after" state.
        const int sentencias = Choque::ContarSentencias(trabajo, m_ruta);
        // The server's engine does not count the BEGIN and COMMIT it sends itself.
        QVERIFY(sentencias > (TestDb::EnServidor() ? 1 : 2));
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        m_despues = Foto();
        gConexion->Cerrar();
        gConexion.reset();
        // If the job changed nothing, both photos would be equal and Verificar would answer 0
        // whatever happened.
        QVERIFY(m_despues != m_antes);

        QSet<int> vistos;
        for (const int paso : Choque::Pasos(sentencias)) {
            // A kill may leave the write complete, so each round starts again from the original.
            QVERIFY(Choque::RestaurarBase(m_original, m_ruta));
            QVERIFY(Choque::MatarEnSentencia(trabajo, m_ruta, paso));
            vistos << Verificar();
        }
        // At least one kill has to land before the write is complete; a 1 is allowed but not
        // required.
        QVERIFY(vistos.contains(0));
        for (int k = 0; k < 6; ++k) {
            QVERIFY(Choque::RestaurarBase(m_original, m_ruta));
            // The moment is random, so the job may be killed early or late. Either whole state is
            // accepted and the result of Verificar is ignored; half a write still stops the run
            // there.
            Choque::MatarTras(trabajo, m_ruta, int(QRandomGenerator::global()->bounded(1000, 200000)));
            Verificar();
        }
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
    }

private slots:
    void reconteo() { Probar(QStringLiteral("reconteo")); }
    void recalcular() { Probar(QStringLiteral("recalcular")); }
    void instantanea() { Probar(QStringLiteral("instantanea")); }
};

TEBRIN_TEST(TestConteosChoque)
#include "tst_ConteosChoque.moc"
