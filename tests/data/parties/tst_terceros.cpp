// The register of third parties: the values written on adding and changing, the loader's
// rules for missing values and branches, the finders, and the outbox rows.
#include <QtTest>
#include <memory>

#include "ColumnaNumero.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"

namespace {

// Tests how DAO_Terceros writes, changes, loads, finds and deletes parties, and when it refuses to
// let one go. Tests write through the DAO or, for states the DAO would not produce, with direct
// SQL. Results are then read back through the loader or through columna, which shows the stored
// value before the loader replaces anything. filasOutbox counts the rows queued for other systems
// under a table number, 12 for parties. Both helpers use the global connection, so they work only
// while the fixture's database exists.
QVariant columna(qint32 id, const QString& campo)
{
    Recordset rs =
        gConexion->connection().query(QStringLiteral("SELECT * FROM TERCEROS WHERE idTercero = ?"), {id});
    return rs.Eof() ? QVariant() : rs.Fields(campo).Value();
}

int filasOutbox(int tabla)
{
    Recordset rs =
        gConexion->Query(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = ?"), {tabla});
    return rs.Fields(0).Value().toInt();
}

}  // namespace

class TestTerceros : public QObject {
    Q_OBJECT

private slots:
    void init() { m_db = std::make_unique<TestDb>(); }
    void cleanup() { m_db.reset(); }

    // Each row names one field, the text given and the text expected in the table. The rules
    // differ by field, so a shared clean-up for all of them would break some rows: names and
    // telephones are trimmed, documents and addresses are not.
    void alta_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("nombre") << "Nombre"
                                << "  ana maría  "
                                << "ANA MARÍA";
        QTest::newRow("telefono en blanco") << "Telefono1"
                                            << "   "
                                            << "No Definifo";
        QTest::newRow("telefono") << "Telefono1"
                                  << " 3001234 "
                                  << "3001234";
        // Persona gets its default only when it is empty; a single blank, as in the next row, is
        // stored as it is. Telephone and representative treat blanks as empty.
        QTest::newRow("persona vacia") << "Persona"
                                       << ""
                                       << "No definido";
        QTest::newRow("persona en blanco") << "Persona"
                                           << " "
                                           << " ";
        // Sixty characters go in and fifty are stored: all 10 x and the first 40 of the 50 y, in
        // capitals.
        QTest::newRow("representante largo")
            << "representante" << QString(10, 'x') + QString(50, 'y') << QString(10, 'X') + QString(40, 'Y');
        QTest::newRow("representante vacio") << "representante"
                                             << "  "
                                             << "No Definido";
        // One blank is added after the address, so an empty address is stored as " " and not as a
        // default text.
        QTest::newRow("direccion") << "Direccion"
                                   << "calle 5"
                                   << "CALLE 5 ";
        QTest::newRow("direccion vacia") << "Direccion"
                                         << ""
                                         << " ";
        // Capitals are applied but the trailing blank stays, so a search for this document has to
        // reckon with it.
        QTest::newRow("documento") << "IdDocumento"
                                   << "ab-12 "
                                   << "AB-12 ";
        QTest::newRow("correo vacio") << "Mail"
                                      << ""
                                      << "No Definido";
        // Quotes, brackets and semicolons must be stored as part of the name. TERCEROS still has
        // to exist for the check to read it.
        QTest::newRow("comillas") << "Nombre"
                                  << "O'Brien'); DROP TABLE TERCEROS; --"
                                  << "O'BRIEN'); DROP TABLE TERCEROS; --";
    }
    void alta()
    {
        QFETCH(QString, campo);
        QFETCH(QString, entrada);
        QFETCH(QString, guardado);
        TipoTercero t;
        // A name for the rows that test another field; the row for Nombre overwrites it.
        t.Nombre = QStringLiteral("X");
        if (campo == QLatin1String("Nombre"))
            t.Nombre = entrada;
        else if (campo == QLatin1String("Telefono1"))
            t.Telefono1 = entrada;
        else if (campo == QLatin1String("Persona"))
            t.Persona = entrada;
        else if (campo == QLatin1String("representante"))
            t.representante = entrada;
        else if (campo == QLatin1String("Direccion"))
            t.Direccion = entrada;
        else if (campo == QLatin1String("IdDocumento"))
            t.IdDocumento = entrada;
        else if (campo == QLatin1String("Mail"))
            t.Mail = entrada;
        const qint32 id = DAO_Terceros().RegistrarTercero(t);
        // A new database already holds parties 1 and 2, so a new key must be higher.
        QVERIFY(id > 2);
        // campo serves twice: it chose the member to fill above and is the column's name here.
        QCOMPARE(columna(id, campo).toString(), guardado);
        // Never set by this test, so it shows the default for a field the caller leaves alone.
        QCOMPARE(columna(id, QStringLiteral("Telefono2")).toString(), QStringLiteral("No Definifo"));
        QVERIFY(columna(id, QStringLiteral("FIngreso")).toDateTime().isValid());
        QCOMPARE(filasOutbox(12), 1);
    }

    // The caller's own fields never reach the table, the supplier's withholding rate does, and
    // the record comes back whole.
    void altaYCarga()
    {
        TipoTercero t;
        t.Nombre = QStringLiteral("Proveedor Uno");
        t.IdDocumento = QStringLiteral("900123");
        t.proveedor = true;
        t.GranContribuyente = true;
        t.Sangre = 0.4;
        t.Cupo = 1500.5f;
        t.FNacimiento = QDate(1990, 5, 17);
        // Set only to show that it is dropped: the loaded record must have it empty.
        t.IdSyA = QStringLiteral("0500100001");
        t.PorcentajeRteFte = 0.035;
        DAO_Terceros dao;
        const qint32 id = dao.RegistrarTercero(t);
        // The new key is handed back only as the return value. A caller that goes on using its own
        // record has to copy the key into it.
        QCOMPARE(t.idTercero, 0);  // the record is not changed
        const TipoTercero c = dao.CargarTercero(id);
        QCOMPARE(c.idTercero, id);
        QCOMPARE(c.Nombre, QStringLiteral("PROVEEDOR UNO"));
        QVERIFY(c.proveedor && c.GranContribuyente && !c.cliente);
        QCOMPARE(c.Sangre, 0.4);
        // 1500.5 has an exact binary form, so it can come back unchanged as a float.
        QCOMPARE(c.Cupo, 1500.5f);
        QCOMPARE(c.FNacimiento, QDate(1990, 5, 17));
        // A date that was never given loads as an invalid QDate, not as some default day.
        QVERIFY(!c.FRetiro.isValid());
        QVERIFY(c.IdSyA.isEmpty());
        QCOMPARE(c.PorcentajeRteFte, 0.035);
        // An existing party has at least one entry, so here too the test for "no branches" is an
        // empty IdSyA and not an empty list.
        QCOMPARE(c.Sucursales.size(), 1);  // no branches: one empty branch
        QVERIFY(c.Sucursales.first().IdSyA.isEmpty());
    }

    // An explicit key lower than the highest: that row is the one returned and queued.
    void altaConClaveExplicita()
    {
        TipoTercero a;
        a.Nombre = QStringLiteral("PRIMERO");
        DAO_Terceros dao;
        const qint32 hueco = dao.RegistrarTercero(a);
        a.Nombre = QStringLiteral("ALTO");
        // Puts a higher key in the table, so that a method which returned or queued the highest
        // key would give this one instead of the key asked for.
        QVERIFY(dao.RegistrarTercero(a) > hueco);
        // Frees the lower key, since the next record is to be added under it.
        m_db->exec(QStringLiteral("DELETE FROM TERCEROS WHERE idTercero = ?"), {hueco});
        TipoTercero b;
        b.idTercero = hueco;
        b.Nombre = QStringLiteral("BAJO");
        QCOMPARE(dao.RegistrarTercero(b), hueco);
        // Newest first, so the first row is the one queued by the last registration. Campo1 holds
        // the key as text and Campo3 the name.
        Recordset rs = gConexion->Query(
            QStringLiteral("SELECT Campo1, Campo3 FROM COMUNICACIONES WHERE Tabla = 12 ORDER BY id DESC"));
        QCOMPARE(rs.Fields(QStringLiteral("Campo1")).toString(), QString::number(b.idTercero));
        QCOMPARE(rs.Fields(QStringLiteral("Campo3")).toString(), QStringLiteral("BAJO"));
    }

    void cambio()
    {
        DAO_Terceros dao;
        TipoTercero t;
        t.Nombre = QStringLiteral("ana");
        t.Mail = QStringLiteral("ana@correo.co");
        t.idCliente = QStringLiteral("CLI1");
        t.GranContribuyente = false;
        t.cliente = true;
        const qint32 id = dao.RegistrarTercero(t);
        TipoTercero c = dao.CargarTercero(id);
        // Changing trims the name but keeps its case, whereas registering turns it into capitals.
        // The check below expects "Ana María Ruiz".
        c.Nombre = QStringLiteral("  Ana María Ruiz ");
        // Two fields are emptied with different results: an empty Mail leaves the stored address,
        // an empty idCliente erases the stored value.
        c.Mail.clear();
        c.idCliente.clear();
        c.GranContribuyente = true;
        c.cliente = false;
        c.SOCIO = true;
        QVERIFY(dao.ActualizarTercero(c));
        QCOMPARE(columna(id, QStringLiteral("Nombre")).toString(), QStringLiteral("Ana María Ruiz"));
        QCOMPARE(columna(id, QStringLiteral("Mail")).toString(), QStringLiteral("ana@correo.co"));
        QCOMPARE(columna(id, QStringLiteral("idCliente")).toString(), QString());
        const TipoTercero d = dao.CargarTercero(id);
        // The record asked for true, but ActualizarTercero leaves this column as it was
        // registered. A caller gets no sign of that from the return value.
        QVERIFY(!d.GranContribuyente);  // never changed here
        QVERIFY(!d.cliente && d.SOCIO);
        // One row for the registration and one for the change.
        QCOMPARE(filasOutbox(12), 2);

        TipoTercero nadie;
        nadie.idTercero = 9999;
        nadie.Nombre = QStringLiteral("NADIE");
        // Here a missing row gives false, unlike ActualizarSucursal, which returns true when no
        // branch matches.
        QVERIFY(!dao.ActualizarTercero(nadie));  // no such row: nothing written
        QCOMPARE(filasOutbox(12), 2);
    }

    void rolesYBorradoSinOutbox()
    {
        DAO_Terceros dao;
        // Party 1 is there in every new database; the name check makes sure that the test works on
        // the row it expects.
        TipoTercero t = dao.CargarTercero(1);
        QCOMPARE(t.Nombre, QStringLiteral("CENTRAL RESERVAS"));
        t.proveedor = true;
        t.OTRO = true;
        // The roles go through their own method, which queues nothing; ActualizarTercero would add
        // an outbox row.
        dao.ActualizarRolesTercero(t);
        const TipoTercero r = dao.CargarTercero(1);
        QVERIFY(r.proveedor && r.OTRO && !r.cliente);
        dao.Eliminar(2);
        // Loading a deleted key gives a blank record, so key 0 is the sign of "not found".
        QCOMPARE(dao.CargarTercero(2).idTercero, 0);
        // Neither the change of roles nor the deletion may leave a row in the outbox.
        QCOMPARE(filasOutbox(12), 0);
    }

    void cargaDeValoresFaltantes()
    {
        // Direct SQL, because registering would put default texts in place of the NULLs.
        // EnColumnaNumero supplies the text values for the two number columns, Sangre and Cupo.
        m_db->exec(
            QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, Direccion, Telefono1, "
                           "Telefono2, Comentarios, idCliente, Sangre, Cupo) VALUES "
                           "(40, '40', 'SIN DATOS', NULL, NULL, NULL, NULL, NULL, ?, ?)"),
            {EnColumnaNumero(QStringLiteral("O+")), EnColumnaNumero(QStringLiteral("mucho"))});
        const TipoTercero t = DAO_Terceros().CargarTercero(40);
        // NULL in address and telephones becomes a visible default, while comments and idCliente
        // become empty strings.
        QCOMPARE(t.Direccion, QStringLiteral("No Definido"));
        QCOMPARE(t.Telefono1, QStringLiteral("No Definido"));
        QCOMPARE(t.Telefono2, QStringLiteral("No Definido"));
        QCOMPARE(t.Comentarios, QString());
        QCOMPARE(t.idCliente, QString());
        // Text that is no number, such as "O+" or "mucho", loads as 0 and does not stop the load.
        QCOMPARE(t.Sangre, 0.0);
        QCOMPARE(t.Cupo, 0.0f);
        QVERIFY(!t.FNacimiento.isValid());

        const TipoTercero fresco = DAO_Terceros().CargarTercero(12345);
        QCOMPARE(fresco.idTercero, 0);
        QVERIFY(fresco.Nombre.isEmpty());
        // This sets a missing party apart from one without branches, which has a single blank
        // entry.
        QVERIFY(fresco.Sucursales.isEmpty());  // no branch list at all
    }

    void sucursales()
    {
        // Four rows, of which two should load: the code 99999 has no municipality, and the last
        // row belongs to document 1. Dropping a branch with an unknown municipality raises no
        // error.
        m_db->exec(QStringLiteral(
            "INSERT INTO SUCYAGEN (IdSyA, idTercero, Tercero, Nombre, Direccion, Telefono) VALUES "
            "('0500100001', 2, '101', 'SEDE CENTRO', 'CL 1', NULL), "
            "('7600100002', 2, '101', 'SEDE SUR', 'CL 2', '555'), "
            "('9999900003', 2, '101', 'SIN MUNICIPIO', 'CL 3', '556'), "
            "('1100100004', 1, '1', 'OTRO DUENO', 'CL 4', '557')"));
        // The administrator's person (document 101) owns them.
        const TipoTercero t = DAO_Terceros().CargarTercero(qint32(Cuenta("SELECT idTercero FROM PW WHERE IdEmpleado = 101")));
        QCOMPARE(t.Sucursales.size(), 2);
        QCOMPARE(t.Sucursales.at(0).Nombre, QStringLiteral("SEDE CENTRO"));
        // The names are not in the branch row; they follow from the first five digits of the code,
        // 05001 here and 76001 for the second branch.
        QCOMPARE(t.Sucursales.at(0).NombreMunicipio, QStringLiteral("MEDELLIN"));
        // A branch's NULL telephone loads as an empty string, not as the default used for a
        // party's own telephones.
        QCOMPARE(t.Sucursales.at(0).Telefono, QString());
        QCOMPARE(t.Sucursales.at(1).NombreDpto, QStringLiteral("VALLE DEL CAUCA"));
        QCOMPARE(t.Sucursales.at(1).Codigo, QStringLiteral("76001"));
        QCOMPARE(t.Sucursales.at(1).tercero, QStringLiteral("101"));
    }

    // A third party that the till ledger or a stock document still names is kept, with
    // the reason; references to someone else keep nothing.
    void motivoConservar_data()
    {
        // An empty referencia means that no statement is run. A question mark in one stands for
        // the party's key, known only once the party has been inserted.
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<bool>("conservado");
        QTest::newRow("sin referencias") << "" << false;
        QTest::newRow("compra de caja")
            << "INSERT INTO COMANCYG (NombreProducto, Valor, Tercero) VALUES ('Papa', 9000, ?)" << true;
        // The key '0' belongs to someone else, so a purchase in the same table must not keep this
        // party.
        QTest::newRow("compra de otro")
            << "INSERT INTO COMANCYG (NombreProducto, Valor, Tercero) VALUES ('Papa', 9000, '0')" << false;
        // Stock movements name the party by document, not by key as the till does, so both have to
        // be looked up.
        QTest::newRow("remision del dia") << "INSERT INTO movinvhoy (Codigo, Concepto, Cantidad, IdTercero) "
                                             "VALUES ('7', 'Remision', -2, '900123')"
                                          << true;
        // The blank after the document is deliberate: the match has to ignore it. This row also
        // covers the table of closed days.
        QTest::newRow("recibo de un dia cerrado") << "INSERT INTO movinv (Codigo, Concepto, Cantidad, "
                                                     "IdTercero) VALUES ('7', 'Recibo', 2, '900123 ')"
                                                  << true;
        // One digit differs, so the match must be on the whole document.
        QTest::newRow("movimiento de otro documento") << "INSERT INTO movinv (Codigo, Concepto, Cantidad, "
                                                         "IdTercero) VALUES ('7', 'Recibo', 2, '900124')"
                                                      << false;
    }
    void motivoConservar()
    {
        QFETCH(QString, referencia);
        QFETCH(bool, conservado);
        // Inserted without a key, so the database picks one and the next step reads it back by
        // document.
        m_db->exec(QStringLiteral(
            "INSERT INTO TERCEROS (IdDocumento, Nombre, proveedor) VALUES ('900123', 'PAPAS SAS', 1)"));
        const qint32 id =
            qint32(Cuenta(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE IdDocumento = '900123'")));
        // A party without a document is never taken for one of the movements' blank counterparts.
        m_db->exec(QStringLiteral(
            "INSERT INTO movinvhoy (Codigo, Concepto, Cantidad, IdTercero) VALUES ('8', 'Venta', -1, '')"));
        // The blank document equals the blank counterpart of the sale above. A plain comparison of
        // the two would keep this party for a movement that is not its own.
        m_db->exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES ('', 'SIN DOCUMENTO')"));
        const qint32 sinDocumento =
            qint32(Cuenta(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE Nombre = 'SIN DOCUMENTO'")));
        // The till keeps the key as text.
        if (!referencia.isEmpty())
            m_db->exec(referencia, referencia.contains(QLatin1Char('?')) ? QVariantList{QString::number(id)}
                                                                         : QVariantList{});
        // An empty text means that nothing speaks against deleting; any other text is the reason
        // to show. The method only answers, it deletes nothing.
        const QString motivo = DAO_Terceros().MotivoConservar(id);
        QCOMPARE(!motivo.isEmpty(), conservado);
        // Only the fixed beginning is checked, so the reason after it may be worded freely.
        if (conservado) QVERIFY(motivo.startsWith(QStringLiteral("El tercero no se puede eliminar: ")));
        // Checked again for every data row, so no reference to the first party may affect this
        // one.
        QCOMPARE(DAO_Terceros().MotivoConservar(sinDocumento), QString());
    }

    void busquedas()
    {
        DAO_Terceros dao;
        TipoTercero t;
        t.Nombre = QStringLiteral("D'Angelo");
        t.IdDocumento = QStringLiteral("CC'55");
        t.Telefono1 = QStringLiteral("3105550000");
        const qint32 id = dao.RegistrarTercero(t);
        // The name was stored as D'ANGELO, so finding it by small letters shows that the search
        // ignores case.
        QCOMPARE(dao.getTerceroPorNombre(QStringLiteral("d'angelo")).idTercero, id);
        // The document has a quote of its own and must match as it stands, without doubling.
        QCOMPARE(dao.getTerceroPorDocumento(QStringLiteral("CC'55")).idTercero, id);
        QCOMPARE(dao.getTerceroPorTelefono(QStringLiteral("3105550000")).idTercero, id);
        // Joined into the statement as text, this would be a condition true for every row and
        // return some party. As a bound value it is just a name nobody has, hence key 0.
        QCOMPARE(dao.getTerceroPorNombre(QStringLiteral("x' OR '1'='1")).idTercero, 0);
        QCOMPARE(dao.getTerceroPorDocumento(QStringLiteral("nada")).idTercero, 0);
    }

private:
    std::unique_ptr<TestDb> m_db;
};

TEBRIN_TEST(TestTerceros)
#include "tst_terceros.moc"
