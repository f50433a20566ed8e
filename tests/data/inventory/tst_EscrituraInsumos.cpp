// Supply creation, change and deletion, count groups, the category tables, and the
// stock figures read by name.

#include "ErrorOf.h"
#include "MensajesPrueba.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Dialecto.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_PUCAB.h"

#include <QtTest>

using fixtura::cuenta;

// Exercises the writing side of the supply catalogue and then the queries that report on it. Qt
// Test calls init before and cleanup after each test function and data row, which fixes the code
// lengths and the working date that new codes and records depend on. Each test opens its own
// TestDb, drives DAO_Inventar or DAO_PUCAB, and checks the catalogue together with what a write
// leaves beside it: the correction log, the outbox and the preparations.
class TestEscrituraInsumos : public QObject {
    Q_OBJECT
private slots:
    // A code is the category prefix followed by a padded sequence: with 4 and 4 digits, the first
    // code under 2103 is 21030001. Tests that need another length change the global themselves and
    // rely on this to restore it.
    void init()
    {
        gLongitudPrefijoInv = 4;
        gDigitosCodigoInv = 4;
        gFechaTrabajo = QDate(2026, 3, 14);
    }
    void cleanup()
    {
        gLongitudPrefijoInv = 0;
        gDigitosCodigoInv = 0;
        gFechaTrabajo = QDate();
        // gruposDeConteo installs a handler that writes to a local variable of its own. Left in
        // place, it would write to a variable that no longer exists at the next message.
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
    }

    // The next code is one more than the highest under the prefix, and gaps are not filled: after
    // 21030011 comes 21030012, although 21030001 is free. The supply whose code is the category
    // itself and the one under 2104 must not influence the result.
    void nuevoCodigo()
    {
        TestDb db;
        DAO_Inventar dao;
        QCOMPARE(dao.NuevoCodigo(QStringLiteral("2103")), 21030001);
        fixtura::insumo(db, QStringLiteral("2103"), QStringLiteral("LA CATEGORIA MISMA"));
        fixtura::insumo(db, QStringLiteral("21030011"), QStringLiteral("SOPA"));
        fixtura::insumo(db, QStringLiteral("21040099"), QStringLiteral("OTRA"));
        QCOMPARE(dao.NuevoCodigo(QStringLiteral("2103")), 21030012);
        gDigitosCodigoInv = 0;  // counts as one digit
        // With a single digit, 2105 is followed by just 1, which gives 21051.
        QCOMPARE(dao.NuevoCodigo(QStringLiteral("2105")), 21051);
    }

    // Most fields are filled with values a new supply must not keep: quantity -3 is stored as 1,
    // cost 999 and last count 7 as 0, and the type UEPS as PEPS. A supply starts without cost or
    // count history whatever the caller sends.
    void nuevoInsumo()
    {
        TestDb db;
        db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Concepto, Cantidad) VALUES ('11010001', 'Compra', 5)"));
        TipoInsumo i;
        // "0" asks for a code to be generated under CodigoPuab; with no supplies yet under 1101 it
        // becomes 11010001, the code of the movement inserted above.
        i.Codigo = QStringLiteral("0");
        i.CodigoPuab = QStringLiteral("1101");
        // 255 characters in all, so the stored name has to be cut to 200. The ñ checks that
        // upper-casing reaches beyond ASCII.
        i.Nombre = QStringLiteral("piña ") + QString(250, u'a');
        i.cantidad = -3;
        i.Costo = 999;
        i.UInvC = 7;
        i.tipo = QStringLiteral("UEPS");
        i.Categoria = QStringLiteral("Materia Prima");
        i.medida = QStringLiteral("GRAMOS");
        DAO_Inventar dao;
        QCOMPARE(dao.setNuevoInsumo(i), 11010001);
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM INSUMOS WHERE Codigo = '11010001'"));
        QCOMPARE(rs.Fields(QStringLiteral("Nombre")).toString().size(), 200);
        QVERIFY(rs.Fields(QStringLiteral("Nombre")).toString().startsWith(QStringLiteral("PIÑA AAA")));
        QCOMPARE(rs.Fields(QStringLiteral("tipo")).toString(), QStringLiteral("PEPS"));
        QCOMPARE(rs.Fields(QStringLiteral("cantidad")).toDouble(), 1.0);
        QCOMPARE(rs.Fields(QStringLiteral("Costo")).toDouble(), 0.0);
        QCOMPARE(rs.Fields(QStringLiteral("UInvC")).toDouble(), 0.0);
        // No date was set, so the record gets this fixed one instead of a NULL.
        QCOMPARE(rs.Fields(QStringLiteral("UInvF")).Value().toDate(), QDate(2001, 1, 1));
        QCOMPARE(rs.Fields(QStringLiteral("Empaque")).toString(), QStringLiteral("Ninguno"));
        QCOMPARE(rs.Fields(QStringLiteral("lProduccion")).toString(), QStringLiteral("Ninguno"));
        QCOMPARE(rs.Fields(QStringLiteral("Standar")).toString(), QStringLiteral("Standar de Calidad"));
        // A supply without a parent points to its own code. Searches by Padre therefore find the
        // supply along with its presentations, which matters when deleting.
        QCOMPARE(rs.Fields(QStringLiteral("Padre")).toString(), QStringLiteral("11010001"));
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM movinv")), 0);  // stale movements of a reused code
        // 'Nuevo Inusmo' is the text stored in the log, spelled this way. Code that searches the
        // log has to use the same spelling.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM CORRECCIONES WHERE Concepto = 'Nuevo Inusmo' AND "
                                       "Estado = 'Insumos' AND NombreProducto = ?"),
                        {QStringLiteral("11010001 - ") + i.Nombre.toUpper()}),
                 1);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM COMUNICACIONES WHERE Tabla = 1 AND Funcion = 'A' "
                                       "AND Campo1 = '11010001'")),
                 1);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM PREPARACIONES WHERE Codigo = '11010001'")), 1);

        // A given code wins over the category; an empty prefix cannot make a code.
        i.Codigo = QStringLiteral("44440001");
        QCOMPARE(dao.setNuevoInsumo(i), 44440001);
        // With neither a code nor a category there is no number to build on, so the call fails
        // with a type mismatch and does not start a sequence from nothing.
        i.Codigo.clear();
        i.CodigoPuab.clear();
        QCOMPARE(errorOf([&] { dao.setNuevoInsumo(i); }), int(vb::ErrTypeMismatch));
    }

    // A code is a whole number the code columns hold (up to 2,147,483,647), computed in 64
    // bits: anything else is refused with a message naming it, and nothing is written.
    void codigosRechazados_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<int>("digitos");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("nombrado");
        QTest::newRow("letters") << "11A0" << "1101" << 4 << int(vb::ErrTypeMismatch) << "\"11A0\"";
        QTest::newRow("decimals") << "1101,5" << "1101" << 4 << int(vb::ErrTypeMismatch) << "\"1101,5\"";
        // A code of "0" moves on to the category, so here the message has to name the category's
        // text and not the code.
        QTest::newRow("category with letters") << "0" << "AB01" << 4 << int(vb::ErrTypeMismatch) << "\"AB01\"";
        // 2203 followed by 00001 would wrap to a negative number in 32 bits.
        QTest::newRow("numbering past the largest code") << "0" << "2203" << 6 << int(vb::ErrOverflow)
                                                         << "2203000001";
        // One above the largest code a column holds.
        QTest::newRow("given code past it") << "2147483648" << "1101" << 4 << int(vb::ErrOverflow) << "2147483648";
        // Too long even for 64 bits, yet still reported as an overflow and not as a type mismatch:
        // the text is a whole number, only too large. The message shows it in full.
        QTest::newRow("past 64 bits") << "99999999999999999999" << "1101" << 4 << int(vb::ErrOverflow)
                                      << "99999999999999999999";
    }
    void codigosRechazados()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, categoria);
        QFETCH(int, digitos);
        QFETCH(int, error);
        QFETCH(QString, nombrado);
        TestDb db;
        // Replaces the 4 set by init. With 6 digits the first code under 2203 is 2203000001,
        // already above the limit of 2147483647, so a generated code can fail just as a given one
        // can.
        gDigitosCodigoInv = digitos;
        TipoInsumo i;
        i.Codigo = codigo;
        i.CodigoPuab = categoria;
        i.Nombre = QStringLiteral("SAL");
        QString mensaje;
        int numero = 0;
        // errorOf yields only the error number; the exception is caught here by hand because the
        // text matters too.
        try {
            DAO_Inventar().setNuevoInsumo(i);
        } catch (const vb::Error& e) {
            numero = e.Number();
            mensaje = e.Description();
        }
        QCOMPARE(numero, error);
        QVERIFY2(mensaje.contains(QStringLiteral("código ") + nombrado), qPrintable(mensaje));
        // These are the tables a successful creation writes to. The database starts without
        // supplies, so any row would be a trace of the refused one.
        for (const char* tabla : {"INSUMOS", "CORRECCIONES", "COMUNICACIONES", "PREPARACIONES"})
            QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))), 0);
    }

    // The largest code is taken, and the next code under a long numbering is exact.
    void codigoMayor()
    {
        TestDb db;
        TipoInsumo i;
        i.Codigo = QStringLiteral("2147483647");
        i.Nombre = QStringLiteral("SAL");
        // The limit itself is valid; the refusal starts one above it.
        QCOMPARE(DAO_Inventar().setNuevoInsumo(i), qint64(2147483647));
        gDigitosCodigoInv = 14;
        // 2203 plus 14 digits makes an 18-digit number, beyond what a double holds exactly, so a
        // calculation through floating point would lose the final 1. NuevoCodigo does not apply
        // the column limit; the refusal happens in setNuevoInsumo.
        QCOMPARE(DAO_Inventar().NuevoCodigo(QStringLiteral("2203")), qint64(220300000000000001));
        fixtura::insumo(db, QStringLiteral("220300000000000099"), QStringLiteral("GRANDE"));
        QCOMPARE(DAO_Inventar().NuevoCodigo(QStringLiteral("2203")), qint64(220300000000000100));
    }

    // A name is cut to its column without splitting a character of two UTF-16 units:
    // the supply and its outbox row keep the name whole up to the cut.
    void nombreConEmojiAlLimite()
    {
        TestDb db;
        TipoInsumo i;
        i.Codigo = QStringLiteral("11010001");
        // The emoji takes units 200 and 201, so a plain cut at 200 would keep half of it and leave
        // invalid text. The whole character is dropped, and the name ends up with 199 units.
        i.Nombre = QString(199, u'A') + QString::fromUtf8("\xF0\x9F\x8C\xBD") + QStringLiteral("B");
        DAO_Inventar().setNuevoInsumo(i);
        const QString esperado = QString(199, u'A');
        QCOMPARE(Conexion().Consultar(QStringLiteral("SELECT Nombre FROM INSUMOS")).Fields(0).toString(), esperado);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM COMUNICACIONES WHERE Tabla = 1 AND Campo2 = ?"),
                        {esperado}),
                 1);
    }

    // Follows one parent through a full change: an existing presentation is updated, a new one is
    // created, and then a bad one undoes everything. Presentations travel inside the parent as
    // SubInsumos and are saved only when the second argument of setModificarInsumo is true.
    void modificarInsumo()
    {
        TestDb db;
        DAO_Inventar dao;
        TipoInsumo fantasma;
        fantasma.Codigo = QStringLiteral("5555");
        fantasma.Nombre = QStringLiteral("NADIE");
        // Changing a code that does not exist returns true but writes neither a supply nor a log
        // entry, so the result does not tell whether a row was changed.
        QVERIFY(dao.setModificarInsumo(fantasma, true));
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM CORRECCIONES")), 0);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM INSUMOS")), 0);

        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("LECHE"), 1000, 3);
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("LECHE BOLSA"), 1100, 0, 1, QStringLiteral("GRAMOS"),
                        QStringLiteral("Materia Prima"), QStringLiteral("11010001"));
        // Stock, cost and standard are not part of what a presentation carries inside its parent.
        // They get recognisable values here, so that an update overwriting them with defaults
        // would show.
        db.exec(QStringLiteral("UPDATE INSUMOS SET Stock = 8, Costo = 40, Standar = 'Fria' WHERE Codigo = '11010002'"));
        // The true asks for the presentations as well; the lines below index SubInsumos and need
        // them loaded.
        TipoInsumo leche = dao.getInsumo(QStringLiteral("11010001"), true);
        leche.Nombre = QStringLiteral("leche entera");
        leche.UInvF = QDate(2024, 3, 30);
        leche.SubInsumos[0].Nombre = QStringLiteral("leche bolsa grande");
        leche.SubInsumos[0].cantidad = QStringLiteral("1200");
        // No code is given, and that marks it as new: it gets 11010003, the next one after
        // 11010002.
        TipoSubInsumo caja;
        caja.Nombre = QStringLiteral("leche caja");
        caja.cantidad = QStringLiteral("6000");
        caja.Padre = QStringLiteral("11010001");
        leche.SubInsumos << caja;
        QVERIFY(dao.setModificarInsumo(leche, true));
        Recordset padre = Conexion().Consultar(QStringLiteral("SELECT * FROM INSUMOS WHERE Codigo = '11010001'"));
        QCOMPARE(padre.Fields(QStringLiteral("Nombre")).toString(), QStringLiteral("LECHE ENTERA"));
        QCOMPARE(padre.Fields(QStringLiteral("UInvF")).Value().toDate(), QDate(2024, 3, 30));
        // The presentation takes only what a presentation carries.
        Recordset bolsa = Conexion().Consultar(QStringLiteral("SELECT * FROM INSUMOS WHERE Codigo = '11010002'"));
        QCOMPARE(bolsa.Fields(QStringLiteral("Nombre")).toString(), QStringLiteral("LECHE BOLSA GRANDE"));
        QCOMPARE(bolsa.Fields(QStringLiteral("cantidad")).toDouble(), 1200.0);
        QCOMPARE(bolsa.Fields(QStringLiteral("Stock")).toDouble(), 8.0);
        QCOMPARE(bolsa.Fields(QStringLiteral("Costo")).toDouble(), 40.0);
        QCOMPARE(bolsa.Fields(QStringLiteral("Standar")).toString(), QStringLiteral("Fria"));
        // The new one gets the next code under the parent's category.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM INSUMOS WHERE Codigo = '11010003' AND Padre = '11010001' "
                                       "AND Nombre = 'LECHE CAJA'")),
                 1);
        // One entry for the parent and one for the existing presentation; the new one is logged as
        // a creation instead.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM CORRECCIONES WHERE Concepto = 'Modificacion Inusmo'")), 2);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM CORRECCIONES WHERE Concepto = 'Nuevo Inusmo'")), 1);

        // A presentation whose quantity is no number stops the carried change: nothing of it stays.
        TipoInsumo otra = dao.getInsumo(QStringLiteral("11010001"), true);
        otra.Nombre = QStringLiteral("LECHE DESLACTOSADA");
        // last() is the box created above, so by the time its quantity fails the other changes may
        // already have been made. The parent's old name afterwards shows that the whole call is
        // one transaction.
        otra.SubInsumos.last().cantidad = QStringLiteral("mucha");
        QCOMPARE(errorOf([&] { dao.setModificarInsumo(otra, true); }), int(vb::ErrTypeMismatch));
        QCOMPARE(dao.getInsumo(QStringLiteral("11010001"), false).Nombre, QStringLiteral("LECHE ENTERA"));

        // Unlike setModificarInsumo, this call reports an unknown code with false.
        QVERIFY(!dao.setUltimoInventario(fantasma));
        leche.UInvC = 12;
        // A null date does not keep the 2024-03-30 saved before; it is stored as 2012-01-01, a
        // different default from the 2001-01-01 of a new supply.
        leche.UInvF = QDate();
        QVERIFY(dao.setUltimoInventario(leche));
        QCOMPARE(dao.getInsumo(QStringLiteral("11010001"), false).UInvF, QDate(2012, 1, 1));
    }

    void eliminarInsumo()
    {
        TestDb db;
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("LECHE"));
        for (const char* hijo : {"11010002", "11010003"})
            fixtura::insumo(db, QLatin1String(hijo), QStringLiteral("BOLSA"), 1, 0, 1, QStringLiteral("GRAMOS"),
                            QStringLiteral("Materia Prima"), QStringLiteral("11010001"));
        fixtura::insumo(db, QStringLiteral("11010004"), QStringLiteral("OTRA"));
        // Deleting a parent takes along every supply whose Padre is its code. 11010004 shares the
        // category but is its own parent, so it stays.
        DAO_Inventar().EliminarInsumo(QStringLiteral("11010001"));
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM INSUMOS")), 1);
        // Each presentation and the parent itself (whose Padre is its own code) once.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM COMUNICACIONES WHERE Tabla = 1 AND Funcion = 'E'")), 3);
        // Deletion leaves its trace in the outbox only, not in the correction log.
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM CORRECCIONES")), 0);
    }

    void gruposDeConteo()
    {
        TestDb db;
        DAO_Inventar dao;
        QCOMPARE(dao.ListaTipos(), QStringList{QString()});
        // Asking for an unknown group creates it: the name comes back in capitals in ListaTipos
        // further down. Calling this method is therefore not a plain read.
        QCOMPARE(dao.getCodigoInvetario(QStringLiteral("licores")), qint16(1));  // the first group
        // The rows are out of order, one has an empty name, and 'Inventario Minimo' shares the
        // prefix but has no number, so it must not be taken for a group.
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Inventario5', 'BAR'), "
                               "('Inventario3', 'COCINA'), ('Inventario4', ''), ('Inventario Minimo', 'FRUTAS')"));
        QCOMPARE(dao.getCodigoInvetario(QStringLiteral("bar")), qint16(5));
        // FRUTAS exists only under 'Inventario Minimo', so a new group is made. It gets 6, one
        // past the highest number, although 2 is free; the next call finds it again and adds
        // nothing.
        QCOMPARE(dao.getCodigoInvetario(QStringLiteral("Frutas")), qint16(6));
        QCOMPARE(dao.getCodigoInvetario(QStringLiteral("FRUTAS")), qint16(6));
        // The list opens with an empty entry and follows the group number, not the order of
        // insertion; group 4, without a name, is left out.
        QCOMPARE(dao.ListaTipos(),
                 (QStringList{QString(), QStringLiteral("LICORES"), QStringLiteral("COCINA"), QStringLiteral("BAR"),
                              QStringLiteral("FRUTAS")}));

        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("RON"), 1, 0, 5);
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("SAL"), 1, 0, 0);
        fixtura::insumo(db, QStringLiteral("11010003"), QStringLiteral("HIELO"), 1, 0, 7);  // a group with no row
        Recordset t = dao.getTablaCategorias();
        QStringList columnas;
        for (int i = 0; i < t.FieldCount(); ++i)
            columnas << t.Fields(i).Name();
        // The columns join the numbered rows with the groups supplies refer to: 4 is there despite
        // its empty name, and 7 only because HIELO uses it. There is no column 2, since neither
        // source has it.
        QCOMPARE(columnas, (QStringList{"CODIGO", "NOMBRE", "NINGUNO", "1", "3", "4", "5", "6", "7"}));
        QCOMPARE(t.RecordCount(), 3);
        // Each supply has its mark in the column of its group, and the others stay NULL; group 0
        // goes under NINGUNO, as the second row shows.
        QCOMPARE(t.Fields(QStringLiteral("5")).toString(), QStringLiteral("XXX"));
        QVERIFY(t.Fields(QStringLiteral("NINGUNO")).IsNull());
        t.MoveNext();
        QCOMPARE(t.Fields(QStringLiteral("NINGUNO")).toString(), QStringLiteral("XXX"));

        // A failure is shown, not raised.
        QString mensaje;
        Utilidades::EstablecerManejadorMensaje([&](const QString& texto, int, const QString&) { mensaje = texto; });
        // Renaming the table makes the query fail. The caller then gets an empty recordset and has
        // to test isNothing(), because no exception arrives.
        db.exec(QStringLiteral("ALTER TABLE INSUMOS RENAME TO INSUMOS_FUERA"));
        QVERIFY(dao.getTablaCategorias().isNothing());
        QVERIFY(mensaje.endsWith(QStringLiteral("in procedure getTablaCategorias of Módulo de clase DAO_Inventar")));
    }

    void arbolDeCategorias()
    {
        TestDb db;
        for (const char* c : {"1", "11", "110", "111", "112", "1101", "2", "21"})
            fixtura::categoria(db, QLatin1String(c), QStringLiteral("C") + QLatin1String(c));
        db.exec(QStringLiteral("UPDATE PUAB SET Nombre = '' WHERE Codigo = '112'"));
        DAO_Inventar dao;
        // Only direct children count, codes one digit longer than the parent, so 1101 is not
        // listed under 11.
        QCOMPARE(dao.listaCategorias(QStringLiteral("11")).RecordCount(), 2);  // 110 and 111; 112 has no name
        // An empty parent gives the two-digit codes, not 1 and 2.
        QCOMPARE(dao.listaCategorias(QString()).RecordCount(), 2);             // 11 and 21
        DAO_PUCAB pucab;
        // The argument is a supply's code, not a category's; the category is found from its
        // leading digits and returned as "code | name". An unknown one gives an empty text.
        QCOMPARE(pucab.getCodigoPadre(QStringLiteral("11010005")), QStringLiteral("1101 | C1101"));
        QCOMPARE(pucab.getCodigoPadre(QStringLiteral("99990005")), QString());
        // The quote must reach the query as data: the answer is "not found", not a syntax error.
        QCOMPARE(pucab.getCodigoPadre(QStringLiteral("AB'1")), QString());
        // The level is the number of digits: 110, 111 and 112. The nameless 112 counts here,
        // unlike in listaCategorias.
        QCOMPARE(pucab.getNivelPuab(3).size(), 3);
        // A level without categories gives one blank element, so callers have to check Codigo and
        // not the size.
        const QList<TipoPuab> ninguno = pucab.getNivelPuab(6);
        QCOMPARE(ninguno.size(), 1);
        QVERIFY(ninguno[0].Codigo.isEmpty());
    }

    // One balance rule: the opening stock (the last close's balance) plus the open day's
    // movements; counts and their differences never count as movements. Every stock
    // figure answers.
    void saldosYConsultas()
    {
        TestDb db;
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("ARROZ"), 1, 2);
        // This is the opening stock that the figures below start from.
        db.exec(QStringLiteral("UPDATE INSUMOS SET CantKal = 100"));
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = '2026-03-14' WHERE NombreProducto = 'Registro de Control'"));
        // The day's movements are 50 - 30 = 20. The 999 is a count and must not be added, or the
        // balance would jump.
        db.exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Concepto, Cantidad, Costo) VALUES "
                               "('11010001', 'Compra', 50, 3), ('11010001', 'Producto Vendido', -30, 0), "
                               "('11010001', 'Registro Inventario', 999, 0)"));
        // Both rows are count differences, one on the day of the last close and one before it;
        // neither may change the balance.
        db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Concepto, Cantidad, Fecha) VALUES "
                               "('11010001', 'Faltante', 5, '2026-03-14'), ('11010001', 'Faltante', 40, '2026-03-01')"));
        db.exec(QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Cantidad, Valor, Concepto, CodigoAB) VALUES "
                               "('ARROZ', 50, 150, 'Compras y Gastos', '11010001')"));
        // An empty parameter asks for all supplies; a code that matches none gives no rows.
        Recordset saldo = Conexion().Consultar(Dialecto::SaldoInsumosUltimoCierre(), {QString()});
        QCOMPARE(saldo.RecordCount(), 1);
        QCOMPARE(saldo.Fields(QStringLiteral("Cantidad_Inicial")).toDouble(), 100.0);
        QCOMPARE(saldo.Fields(QStringLiteral("Cantidad_Movimientos")).toDouble(), 20.0);
        // Saldo is the balance at the close, so it stays at 100 and the 20 of the open day is
        // reported beside it. INSUMOSAGOTADOS adds the two and gives 120.
        QCOMPARE(saldo.Fields(QStringLiteral("Saldo")).toDouble(), 100.0);
        QCOMPARE(Conexion().Consultar(Dialecto::SaldoInsumosUltimoCierre(), {QStringLiteral("999")}).RecordCount(), 0);
        QCOMPARE(cuenta(QStringLiteral("SELECT TOTAL FROM INSUMOSAGOTADOS WHERE CODIGO = '11010001'")), 120);
        QCOMPARE(cuenta(QStringLiteral("SELECT Compra FROM COMPRASHOY WHERE Codigo = '11010001'")), 50);
        // The purchase of 50 for 150 gives 3 a unit; the 2 stored on the supply itself is not what
        // these two cost queries return.
        QCOMPARE(cuenta(QStringLiteral("SELECT cVAlor FROM COSTOFINALINSUMOS WHERE Codigo = '11010001'")), 3);
        QCOMPARE(cuenta(QStringLiteral("SELECT ipromedio FROM CONSULTACOSTOS WHERE Codigo = '11010001'")), 3);
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM Porciones WHERE nombre = 'ARROZ'")), 1);
    }
};

TEBRIN_TEST(TestEscrituraInsumos)
#include "tst_EscrituraInsumos.moc"
