// The database on the server has the shape of the database in a file: the same tables,
// columns, column types (as the server spells them), keys, indexes and views, whether
// built new or upgraded from any earlier version; and the program's SQL gives the same
// answers on both engines. Runs where the tests run on the server (TEBRIN_MOTOR=pg).

#include <QRegularExpression>
#include <QtTest>

#include "ErrorOf.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/EsquemaBD.h"
#include "foundation/clsConnAdmin.h"
#include "platform/ado/Connection.h"
#include "platform/vb/VB.h"

namespace {

// The type the server gives a column the schema files declare (`sinCaso`: COLLATE NOCASE).
QString tipoEnServidor(const QString& declarado, bool sinCaso)
{
    const QString t = declarado.trimmed().toUpper();
    if (t == QLatin1String("TEXT")) return sinCaso ? QStringLiteral("citext") : QStringLiteral("text");
    if (t == QLatin1String("REAL")) return QStringLiteral("double precision");
    if (t == QLatin1String("DATETIME")) return QStringLiteral("timestamp(0) without time zone");
    if (t == QLatin1String("BLOB")) return QStringLiteral("bytea");
    if (t == QLatin1String("BOOLEAN")) return QStringLiteral("smallint");
    return t.toLower();
}

// Every table with its columns (name, type, key position), every index and view.
QStringList catalogo(ado::Connection& c, bool esArchivo)
{
    QStringList out;
    for (Recordset rs = c.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT "
                                               "LIKE 'sqlite_%' ORDER BY type, name"));
         !rs.Eof(); rs.MoveNext()) {
        const QString tipo = rs.Fields(0).toString(), nombre = rs.Fields(1).toString().toLower();
        if (tipo == QLatin1String("index")) {
            // Indexes the engine makes for a UNIQUE column are named by the engine.
            if (esArchivo ? rs.Fields(3).Value().isNull() : nombre.endsWith(QLatin1String("_key"))) continue;
            out << QStringLiteral("index %1 on %2").arg(nombre, rs.Fields(2).toString().toLower());
            continue;
        }
        out << tipo + QLatin1Char(' ') + nombre;
        if (tipo != QLatin1String("table")) continue;
        const QString sql = rs.Fields(3).toString();
        for (Recordset col = c.query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"),
                                     {nombre});
             !col.Eof(); col.MoveNext()) {
            const QString columna = col.Fields(0).toString();
            QString tipoCol = col.Fields(1).toString();
            if (esArchivo) {
                const QRegularExpression sinCaso(QStringLiteral("(?:\\b|[\"\\[])%1[\"\\]]?\\s+TEXT\\s+COLLATE\\s+NOCASE")
                                                     .arg(QRegularExpression::escape(columna)),
                                                 QRegularExpression::CaseInsensitiveOption);
                tipoCol = tipoEnServidor(tipoCol, sinCaso.match(sql).hasMatch());
            }
            out << QStringLiteral("  %1.%2 %3 pk%4")
                       .arg(nombre, columna.toLower(), tipoCol, col.Fields(2).toString());
        }
    }
    return out;
}

QStringList soloEn(const QStringList& a, const QStringList& b)
{
    QStringList out;
    for (const QString& x : a)
        if (!b.contains(x)) out << x;
    return out;
}

void mismoCatalogo(const QStringList& servidor, const QStringList& archivo)
{
    QVERIFY2(servidor.size() > 100, qPrintable(servidor.join(QLatin1Char('\n'))));
    const QStringList faltan = soloEn(archivo, servidor), sobran = soloEn(servidor, archivo);
    QVERIFY2(faltan.isEmpty() && sobran.isEmpty(),
             qPrintable(QStringLiteral("solo en el archivo:\n%1\nsolo en el servidor:\n%2")
                            .arg(faltan.join(QLatin1Char('\n')), sobran.join(QLatin1Char('\n')))));
}

}  // namespace

class TestEsquemaServidor : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
    }

    void nuevaIgualQueArchivo()
    {
        TestDb db;
        auto archivo = ado::Connection::open(QStringLiteral(":memory:"));
        EsquemaBD::Preparar(*archivo);
        mismoCatalogo(catalogo(db.conn().connection(), false), catalogo(*archivo, true));
        QCOMPARE(db.conn().connection().query(QStringLiteral("PRAGMA user_version")).Fields(0).Value().toInt(),
                 EsquemaBD::VersionActual());
    }

    // A database built at each earlier version and brought up to date has the shape of a
    // new one, on the server as in a file.
    void actualizaDesdeCadaVersion()
    {
        TestDb db;
        const QStringList nueva = catalogo(db.conn().connection(), false);
        const QList<int> versiones = EsquemaBD::Versiones();
        for (int v : versiones) {
            if (v == versiones.last()) break;
            auto c = ado::Connection::open(db.BaseVacia());
            EsquemaBD::Preparar(*c, v);
            QCOMPARE(c->query(QStringLiteral("PRAGMA user_version")).Fields(0).Value().toInt(), v);
            QVERIFY(EsquemaBD::Preparar(*c) > 0);
            const QStringList actualizada = catalogo(*c, false);
            QVERIFY2(actualizada == nueva, qPrintable(QStringLiteral("desde %1:\n%2").arg(v).arg(
                                               soloEn(actualizada, nueva).join(QLatin1Char('\n')))));
            c->close();
        }
    }

    // The same expression, the same answer on both engines: the program's SQL functions,
    // LIKE and comparison without case, date modifiers.
    void mismasRespuestas_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ucase") << "ucase('peña')" << QVariantList{} << "PEÑA";
        QTest::newRow("lcase") << "lcase(?)" << QVariantList{QStringLiteral("ÁRBOL")} << "árbol";
        QTest::newRow("like sin caso") << "CASE WHEN 'Peña Brava' LIKE 'peñA%' THEN 1 ELSE 0 END" << QVariantList{}
                                       << "1";
        QTest::newRow("isnumeric") << "isnumeric('12.5') + 10 * isnumeric('doce')" << QVariantList{} << "1";
        QTest::newRow("cdbl") << "cdbl('12') + 0.5" << QVariantList{} << "12.5";
        QTest::newRow("clng redondea al par") << "clng(2.5) + clng(3.5)" << QVariantList{} << "6";
        QTest::newRow("val") << "val('12abc')" << QVariantList{} << "12";
        QTest::newRow("mid") << "mid('abcdef', 2, 3) || mid('abcdef', 5)" << QVariantList{} << "bcdef";
        QTest::newRow("len") << "len('peña')" << QVariantList{} << "4";
        QTest::newRow("nz") << "nz(NULL, 5) + nz(2, 7)" << QVariantList{} << "7";
        QTest::newRow("ifnull") << "ifnull(?, 'x')" << QVariantList{QVariant()} << "x";
        QTest::newRow("iif") << "iif(isnumeric('7'), 'si', 'no')" << QVariantList{} << "si";
        QTest::newRow("instr") << "instr('abc', 'c')" << QVariantList{} << "3";
        QTest::newRow("date menos un día") << "date('2024-03-01', '-1 day')" << QVariantList{} << "2024-02-29";
        QTest::newRow("strftime") << "strftime('%d/%m/%Y', '2024-03-05')" << QVariantList{} << "05/03/2024";
        QTest::newRow("format")
            << "format(-1234.5, 'Currency') || '|' || format(0, '$###,###,###') || '|' || format(1234567, '###,###,###') "
               "|| '|' || format(0.125, 'Percent') || '|' || format(2.675, 'Standard') || '|' || format(-0.004, 'CURRENCY')"
            << QVariantList{} << "-$ 1.234,50|$|1.234.567|12,50%|2,68|$ 0,00";
        QTest::newRow("format de una suma y de un texto")
            << "format(SUM(CAST(? AS INTEGER)), 'Currency') || '|' || format(?, 'Standard')"
            << QVariantList{3, QStringLiteral("abc")} << "$ 3,00|abc";
        QTest::newRow("round lejos del cero") << "CAST(round(2.5) + round(-2.5) * 10 + round(1.2346, 3) * 1000 AS INTEGER)"
                                              << QVariantList{} << "1208";
        QTest::newRow("bytes literales") << "length(X'00ff10')" << QVariantList{} << "3";
        QTest::newRow("marcadores con nombre") << "CAST(:a AS INTEGER) + CAST(@b AS INTEGER) * CAST(:a AS INTEGER)"
                                               << QVariantList{2, 3} << "8";
    }
    void mismasRespuestas()
    {
        QFETCH(QString, expr);
        QFETCH(QVariantList, valores);
        QFETCH(QString, esperado);
        TestDb db;
        auto archivo = ado::Connection::open(QStringLiteral(":memory:"));
        const QString sql = QStringLiteral("SELECT ") + expr + QStringLiteral(" AS r");
        const QVariant enArchivo = archivo->query(sql, valores).Fields(0).Value();
        const QVariant enServidor = db.conn().connection().query(sql, valores).Fields(0).Value();
        QCOMPARE(enArchivo.toString(), esperado);
        QCOMPARE(enServidor.toString(), esperado);
    }

    // Text columns the schema marks as without case compare without case on the server
    // too, Unicode letters included, and a table's rows come back with their types.
    void textoSinCasoYTipos()
    {
        TestDb db;
        ado::Connection& c = db.conn().connection();
        c.execute(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES (?, ?, ?)"),
                  {QStringLiteral("Peña"), QStringLiteral("x"), 2.5});
        QCOMPARE(c.query(QStringLiteral("SELECT count(*) FROM XX0100 WHERE Nombre = ?"), {QStringLiteral("PEÑA")})
                     .Fields(0)
                     .Value()
                     .toInt(),
                 1);
        const QDate dia(2024, 5, 6);
        c.execute(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'registro de control'"), {dia});
        Recordset rs = c.query(QStringLiteral("SELECT Fecha, IdComanda, Valor FROM COMANDAS WHERE NombreProducto = ?"),
                               {QStringLiteral("Registro de Control")});
        QCOMPARE(rs.Fields(QStringLiteral("Fecha")).Value(), QVariant(dia));
        QCOMPARE(rs.Fields(QStringLiteral("IdComanda")).Value().typeId(), QMetaType::Int);
        QCOMPARE(rs.Fields(QStringLiteral("Valor")).Value().typeId(), QMetaType::Double);
    }

    // An autonumber given explicitly moves the sequence on: the next automatic key never
    // collides, and the last insert id is the new row's key.
    void autonumeroTrasClaveExplicita()
    {
        TestDb db;
        ado::Connection& c = db.conn().connection();
        const qint64 alto = 1000 + Cuenta(QStringLiteral("SELECT max(IdComanda) FROM COMANDAS"));
        c.execute(QStringLiteral("INSERT INTO COMANDAS (IdComanda, IdMesa) VALUES (?, 'A')"), {alto});
        QCOMPARE(c.lastInsertId(), alto);
        c.execute(QStringLiteral("INSERT INTO COMANDAS (IdMesa) VALUES ('B')"));
        QCOMPARE(c.lastInsertId(), alto + 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT IdComanda FROM COMANDAS WHERE IdMesa = 'b'")), alto + 1);
    }
};

TEBRIN_TEST(TestEsquemaServidor)
#include "tst_EsquemaServidor.moc"
