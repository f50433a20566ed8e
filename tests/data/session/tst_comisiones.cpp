// Commission records of the close, their history with the ledger movements, the day's
// earnings rows, and the search statements of the user dialog.
#include <QtTest>
#include <memory>

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "data/session/DAO_Comisiones.h"
#include "data/session/Dao_Pw.h"

namespace {

// A paid sales line of the open day.
void venta(TestDb& db, const QString& mesero, const QString& producto, double valor, const QString& especie)
{
    db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, Mesero, NombreProducto, Cantidad, Especie, Valor, "
                           "Detalle1, Concepto, Estado) VALUES ('1', ?, ?, -1, ?, ?, '0', 'Ventas', 'Cancelado')"),
            {mesero, producto, especie, valor});
}

void movimiento(TestDb& db, qint32 id, const QString& nombre, const QString& concepto, double valor, const QDate& f)
{
    db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, Nombre, Concepto, Valor, Fecha, Estado) "
                           "VALUES (?, ?, ?, ?, ?, 'Pendiente')"),
            {id, nombre, concepto, valor, f});
}

QStringList filas(Recordset rs, const QStringList& campos)
{
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (const QString& c : campos) f << rs.Fields(c).toString();
        r << f.join(QLatin1Char('|'));
    }
    return r;
}

}  // namespace

class TestComisiones : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        FijarFechaTrabajo(QDate(2024, 3, 15));
        m_db->exec(QStringLiteral("UPDATE XX0100 SET Descripcion = '10' WHERE Nombre = 'Porcentaje Comision Empleados'"));
        m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre) VALUES (101, 41, 'ANA'), "
                                  "(102, 42, 'LUIS')"));
    }
    void cleanup()
    {
        m_db.reset();
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
    }

    // A partial close records the day so far; the day table is emptied; the final close of
    // the same date records only what came after. Nothing is lost, nothing counted twice.
    void cierreParcialYFinalDelMismoDia()
    {
        DAO_Comisiones comisiones;
        venta(*m_db, QStringLiteral("ANA"), QStringLiteral("Corte"), 20000, QStringLiteral("Efectivo"));
        venta(*m_db, QStringLiteral("NADIE"), QStringLiteral("Tinte"), 9000, QStringLiteral("Efectivo"));
        comisiones.setComisionesDia();
        m_db->exec(QStringLiteral("DELETE FROM COMANDAS WHERE Concepto = 'Ventas'"));
        venta(*m_db, QStringLiteral("LUIS"), QStringLiteral("Barba"), 8000, QStringLiteral("Tarjeta"));
        comisiones.setComisionesDia();

        QCOMPARE(filas(m_db->conn().Consultar(QStringLiteral("SELECT * FROM Comisiones ORDER BY EMPLEADO")),
                       {"IDEMPLEADO", "EMPLEADO", "NOMBREPRODUCTO", "VENTA", "TURNO", "FECHA"}),
                 (QStringList{"41|ANA|Corte|20000|2000|15/03/2024", "42|LUIS|Barba|8000|800|15/03/2024"}));
    }

    void insertaDentroDeLaTransaccionDelLlamador()
    {
        venta(*m_db, QStringLiteral("ANA"), QStringLiteral("Corte"), 20000, QStringLiteral("Efectivo"));
        m_db->conn().BeginTrans();
        DAO_Comisiones().setComisionesDia();
        m_db->conn().RollbackTrans();
        QCOMPARE(filas(m_db->conn().Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM Comisiones")), {"n"}),
                 QStringList{"0"});
    }

    void honorariosDelDiaPorUsuario()
    {
        venta(*m_db, QStringLiteral("ANA"), QStringLiteral("Corte"), 20000, QStringLiteral("Efectivo"));
        venta(*m_db, QStringLiteral("ANA"), QStringLiteral("Tinte"), 10000, QStringLiteral("Tarjeta"));
        venta(*m_db, QStringLiteral("NADIE"), QStringLiteral("Tinte"), 9000, QStringLiteral("Efectivo"));
        QCOMPARE(filas(DAO_Comisiones().getComisionesDiaRs(), {"IDTERCERO", "VALOR", "NOMBRE"}),
                 QStringList{"41|3000|ANA"});
    }

    // The history: commissions summed per product; ledger movements of employees with
    // commissions, other than "COMISION", labelled with their date and sign turned.
    void historicoConMovimientos()
    {
        m_db->exec(QStringLiteral(
            "INSERT INTO Comisiones (IDEMPLEADO, EMPLEADO, NOMBREPRODUCTO, VENTA, DESCUENTOS, COMISION, TURNO, FECHA) "
            "VALUES (41, 'ANA', 'Corte', 20000, 0, 0.1, 2000, '2024-03-10'), "
            "(41, 'ANA', 'Corte', 20000, 0, 0.1, 2000, '2024-03-11'), "
            "(41, 'ANA', 'Corte', 20000, 0, 0.1, 2000, '2024-03-20')"));
        movimiento(*m_db, 41, QStringLiteral("ANA"), QStringLiteral("Vale"), 5000, QDate(2024, 3, 12));
        movimiento(*m_db, 41, QStringLiteral("ANA"), QStringLiteral("Vale"), 5000, QDate(2024, 3, 12));
        movimiento(*m_db, 41, QStringLiteral("ANA"), QStringLiteral("COMISION"), -4000, QDate(2024, 3, 12));
        movimiento(*m_db, 42, QStringLiteral("LUIS"), QStringLiteral("Vale"), 7000, QDate(2024, 3, 12));
        QString desde = QStringLiteral("10/03/2024");
        QString hasta = QStringLiteral("15/03/2024");
        const QStringList r = filas(DAO_Comisiones().getComisionesHistoricasRs(desde, hasta),
                                    {"EMPLEADO", "CONCEPTO", "VENDIDO", "COMISION", "HONORARIOS"});
        QCOMPARE(r, (QStringList{"ANA|Corte|40000|0,1|4000", "ANA|Vale 12/03/2024|0|0|-10000"}));
        QCOMPARE(desde, QStringLiteral("2024/03/10"));
        QCOMPARE(hasta, QStringLiteral("2024/03/15"));
    }

    // The day's earnings: sales rows plus the business date's ledger rows as deductions;
    // two equal deductions both count.
    void turnosDelDiaConDeduccionesIguales()
    {
        venta(*m_db, QStringLiteral("ANA"), QStringLiteral("Corte"), 20000, QStringLiteral("Efectivo"));
        movimiento(*m_db, 41, QStringLiteral("ANA"), QStringLiteral("Vale"), 5000, gFechaTrabajo);
        movimiento(*m_db, 41, QStringLiteral("ANA"), QStringLiteral("Vale"), 5000, gFechaTrabajo);
        movimiento(*m_db, 41, QStringLiteral("ANA"), QStringLiteral("Ayer"), 5000, gFechaTrabajo.addDays(-1));
        const QStringList r = filas(Dao_Pw().getValorTurnosRs(), {"MESERO", "NOMBREPRODUCTO", "TURNO"});
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.count(QStringLiteral("ANA|Vale|-5000")), 2);
    }

    // The user dialog's search by document: users matched by name first (at most the
    // number asked), then the others matched by document (at most 5).
    void busquedaPorDocumento()
    {
        DAO_Terceros terceros;
        for (int i = 0; i < 7; ++i) {
            m_db->exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre) VALUES (?, ?, ?)"),
                       {100 + i, QStringLiteral("9%1").arg(i), QStringLiteral("USUARIO 9%1").arg(i)});
            m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre) VALUES (?, ?, ?)"),
                       {200 + i, 100 + i, QStringLiteral("USUARIO 9%1").arg(i)});
            m_db->exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre) VALUES (?, ?, ?)"),
                       {300 + i, QStringLiteral("9%1").arg(i), QStringLiteral("CLIENTE %1").arg(i)});
        }
        Recordset rs = m_db->conn().Query(terceros.ListaDomunentoSql(true, 5), {QStringLiteral("Item::%9%")});
        QStringList tipos;
        for (; !rs.Eof(); rs.MoveNext()) tipos << rs.Fields(QStringLiteral("TIPO")).toString();
        QCOMPARE(tipos.size(), 10);
        QCOMPARE(tipos.mid(0, 5), QStringList(5, QStringLiteral("INTERNO")));
        QCOMPARE(tipos.mid(5), QStringList(5, QStringLiteral("EXTERNO")));
        // Without a limit: every match of both halves.
        rs = m_db->conn().Query(terceros.ListaDomunentoSql(false, 0), {QStringLiteral("Item::%9%")});
        QCOMPARE(rs.RecordCount(), 14);
        // By name, with the document: the words may be in either; 8 per half when no
        // number is given.
        rs = m_db->conn().Query(terceros.ListaNombreSql(true, 0), {QStringLiteral("Item::%9%")});
        QCOMPARE(rs.RecordCount(), 14);
        rs = m_db->conn().Query(terceros.ListaNombreSql(true, 0), {QStringLiteral("Item::%")});
        QCOMPARE(rs.RecordCount(), 16);
        rs = m_db->conn().Query(terceros.ListaNombreSql(false, 3), {QStringLiteral("Item::%CLIENTE%")});
        QCOMPARE(rs.RecordCount(), 3);
    }

private:
    std::unique_ptr<TestDb> m_db;
};

TEBRIN_TEST(TestComisiones)
#include "tst_comisiones.moc"
