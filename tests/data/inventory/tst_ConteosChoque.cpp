// A recount, the rebuild of one supply's differences and the full cost snapshot, each
// killed at every statement and at random moments: afterwards the database holds the
// write whole (outbox rows included) or nothing of it.

#include <QtTest>

#include "Choque.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Costos.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/session/Sesion.h"

namespace {

const QDate kDia(2026, 3, 14);

// Sets the working date and user that the writes read from globals. Each job calls it first, so a
// run does not depend on what another one left behind.
void Entorno()
{
    gFechaTrabajo = kDia;
    gFechaTrabajoTexto = kDia.toString(QStringLiteral("dd/MM/yyyy"));
    gUsuario.setNombre(QStringLiteral("BODEGUERO"));
}

// Probar() has already stored a count of 7 and its difference for 13 March, the date a count made
// on the 14th is booked under. This write therefore replaces rows as well as adding them.
TEBRIN_TRABAJO_CHOQUE(reconteo, [](const QString&) {
    Entorno();
    DAO_MovInv().RegistrarConteo(QStringLiteral("11010001"), 12);
});
// SAL has three counts, giving two intervals to rebuild: 20 - 8 = 12 against 10 is a shortage of
// 2, and 10 against 11 a surplus of 1. The old shortage of 1 has to go in the same write.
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
    QStringList partes;
    for (const char* sql :
         {"SELECT ID || '|' || Concepto || '|' || Cantidad || '|' || Fecha FROM movinv ORDER BY ID",
          "SELECT Codigo || '|' || UInvC || '|' || UInvF || '|' || Nombre FROM INSUMOS ORDER BY Codigo",
          "SELECT Tabla || '|' || Funcion || '|' || Campo1 FROM COMUNICACIONES ORDER BY id",
          "SELECT Fecha || '|' || Codigo || '|' || CostoUEPS FROM COSTOS ORDER BY IDRegistro"}) {
        Recordset rs = Conexion().Consultar(QString::fromLatin1(sql));
        for (; !rs.Eof(); rs.MoveNext()) partes << rs.Fields(0).toString();
        // The separator keeps the tables apart, so a row missing from one cannot be made up for by
        // a row in the next.
        partes << QStringLiteral("--");
    }
    return partes.join(QLatin1Char('\n'));
}

}  // namespace

// Each slot runs one job by name through Probar(), which builds a fresh database, records the
// state before and after an undisturbed write, and then repeats the write with interruptions.
class TestConteosChoque : public QObject {
    Q_OBJECT

    void Probar(const QString& trabajo)
    {
        TestDb db;
        // The control row carries the same date that Entorno() sets, so the database and the
        // globals agree on the working day.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"), {kDia});
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("ARROZ"), 1, 5);
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("SAL"), 1, 2);
        db.exec(QStringLiteral("UPDATE INSUMOS SET CantKal = 10"));
        // ARROZ gets a count and difference for the recount to replace, SAL a chain of counts for
        // the rebuild. Both live in one table, so each job also shows whether it disturbs the
        // other supply.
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
        // Foto is passed as a function because the state has to be read again after each
        // interruption.
        Choque::Fotos fotos(trabajo, Foto);
        fotos.Preparar(db);
        // The server's engine does not count the BEGIN and COMMIT it sends itself.
        QVERIFY(fotos.Sentencias() > (TestDb::EnServidor() ? 1 : 2));
        // If the job changed nothing, before and after would be the same text and the interrupted
        // runs would prove nothing.
        QVERIFY(fotos.Despues() != fotos.Antes());

        fotos.MatarEn(Choque::Pasos(fotos.Sentencias()));
        QVERIFY(fotos.Vistos().contains(0));
        fotos.MatarAlAzar(6, 1000, 200000);
        fotos.Reabrir();  // the fixture closes it
    }

private slots:
    // The text has to match the name the job was registered under above.
    void reconteo() { Probar(QStringLiteral("reconteo")); }
    void recalcular() { Probar(QStringLiteral("recalcular")); }
    void instantanea() { Probar(QStringLiteral("instantanea")); }
};

TEBRIN_TEST(TestConteosChoque)
#include "tst_ConteosChoque.moc"
