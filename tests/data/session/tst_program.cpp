// The attendance register: the sign-in's row of the day, the welcome box, the next day
// after a closed or empty day, and the month and range listings.
#include <QtTest>
#include <memory>

#include "TestDb.h"
#include "MensajesPrueba.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/session/DAO_Program.h"
#include "data/session/Sesion.h"

namespace {

// Plain copy of one PROGRAM row, so the tests can compare its columns after the recordset is gone.
// existe tells a missing row from a row whose columns are empty.
struct FilaProgram {
    QString entrada;
    QString salida;
    // Stays at -1 for a missing row or a NULL count, so a stored 0 remains distinguishable.
    int accesos = -1;
    QString dia;
    QString lugar;
    bool existe = false;
};

// Binds the name as a parameter, so names with quotes or colons reach the query unchanged. Only
// the first matching row is read.
FilaProgram fila(const QString& nombre, const QDate& fecha)
{
    FilaProgram f;
    Recordset rs = gConexion->Query(QStringLiteral("SELECT * FROM PROGRAM WHERE Nombre = ? AND Fecha = ?"),
                                    {nombre, fecha});
    if (rs.Eof()) return f;
    f.existe = true;
    f.entrada = rs.Fields(QStringLiteral("Entrada")).toString();
    f.salida = rs.Fields(QStringLiteral("Salida")).toString();
    // NULL is tested before the conversion, so that it ends as -1 and not as whatever number
    // toLong makes of it.
    f.accesos = rs.Fields(QStringLiteral("Accesos")).Value().isNull()
                    ? -1
                    : rs.Fields(QStringLiteral("Accesos")).toLong();
    f.dia = rs.Fields(QStringLiteral("Dia")).toString();
    f.lugar = rs.Fields(QStringLiteral("Lugar")).toString();
    return f;
}

// Counts the queued rows of one table code. The sign-in tests pass 15 and expect one more row
// after each recorded sign-in.
int filasOutbox(int tabla)
{
    Recordset rs =
        gConexion->Query(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = ?"), {tabla});
    return rs.Fields(0).Value().toInt();
}

// The business date of every test in this class. The SQL literals '2024-03-15' below repeat it by
// hand, so both must change together.
const QDate kHoy(2024, 3, 15);

}  // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so each one starts with a
    // new database, the same user and no recorded boxes.
    void init()
    {
        m_db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kHoy);
        gNombreEstablecimiento = QStringLiteral("LA FONDA");
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("ANA PEREZ"));
        m_cajas.clear();
        // Records each box as "title|text", which lets a test check both with one startsWith. The
        // lambda captures this, so cleanup has to replace it while the object still exists.
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString& titulo) {
            m_cajas << titulo + QStringLiteral("|") + texto;
        });
    }
    // Runs after a failed test too, so the global handler and the global user do not leak into the
    // next test class.
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        gUsuario = clsUsuario();
        m_db.reset();
    }

    // With no row of the business date, sign-ins go to the next day; the first one of the
    // user greets, the second one only stamps the exit and counts.
    void primerYSegundoIngreso()
    {
        DAO_Program dao;
        dao.setIngreso();
        // The table starts empty, so the row is expected on 16 March, not on the 15th.
        const QDate manana = kHoy.addDays(1);
        FilaProgram f = fila(QStringLiteral("ANA PEREZ"), manana);
        QVERIFY(f.existe);
        // QTime::fromString gives an invalid time unless the text fits the format. Only the form
        // is checked, as the moment of the sign-in is not fixed by the test.
        QVERIFY(QTime::fromString(f.entrada, QStringLiteral("HH:mm:ss")).isValid());
        QCOMPARE(f.accesos, 1);
        QCOMPARE(f.dia, QStringLiteral("Abierto"));
        QCOMPARE(f.lugar, QStringLiteral("LA FONDA"));
        QCOMPARE(m_cajas.size(), 1);
        QVERIFY(m_cajas.first().startsWith(
            QStringLiteral("Bienvenida!|    Hoy sera una jornada muy productiva \r\n")));
        QVERIFY(m_cajas.first().endsWith(QStringLiteral("Calidad \r\n\r\n      ANA PEREZ")));
        // The new row is queued once. The second sign-in adds another queue row, although it shows
        // no box.
        QCOMPARE(filasOutbox(15), 1);

        dao.setIngreso();
        f = fila(QStringLiteral("ANA PEREZ"), manana);
        QCOMPARE(f.accesos, 2);
        QVERIFY(QTime::fromString(f.salida, QStringLiteral("HH:mm:ss")).isValid());
        QCOMPARE(f.dia, QStringLiteral("Abierto"));
        QCOMPARE(m_cajas.size(), 1);  // no second welcome
        QCOMPARE(filasOutbox(15), 2);
        // A third sign-in continues the count on the same row. The last check confirms that none
        // of the three left a row on the business date itself.
        dao.setIngreso();
        QCOMPARE(fila(QStringLiteral("ANA PEREZ"), manana).accesos, 3);
        QVERIFY(!fila(QStringLiteral("ANA PEREZ"), kHoy).existe);
    }

    // A name holding "::" is a name like any other: only its own row changes.
    void unNombreConDosPuntosSoloTocaSuFila()
    {
        m_db->exec(
            QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Entrada, Accesos, Dia) VALUES "
                           "('2024-03-15', 'B', '07:00:00', 1, 'Abierto'), "
                           "('2024-03-15', 'A::B', '08:00:00', 1, 'Abierto')"));
        gUsuario.setNombre(QStringLiteral("A::B"));
        DAO_Program().setIngreso();
        // Both rows already have an entry and are open, so the sign-in updates the row of the
        // 15th: its count goes from 1 to 2 and its exit is filled.
        const FilaProgram suya = fila(QStringLiteral("A::B"), kHoy);
        QCOMPARE(suya.accesos, 2);
        QVERIFY(!suya.salida.isEmpty());
        const FilaProgram otra = fila(QStringLiteral("B"), kHoy);
        QCOMPARE(otra.accesos, 1);
        QCOMPARE(otra.entrada, QStringLiteral("07:00:00"));
        QVERIFY(otra.salida.isEmpty());
        // A total of 2 over the whole table also rules out a new row on the next day.
        Recordset rs = gConexion->Query(QStringLiteral("SELECT COUNT(*) FROM PROGRAM"));
        QCOMPARE(rs.Fields(0).Value().toInt(), 2);
    }

    // Each data row gives complete value tuples in the order Fecha, Nombre, Entrada, Dia, and how
    // many days after the 15th the sign-in must land.
    void fechaDelIngreso_data()
    {
        QTest::addColumn<QString>("filasDelDia");  // rows already on the business date
        QTest::addColumn<int>("diasDespues");
        // A row that belongs to no signed-in person and has no entry is still enough to keep the
        // sign-in on the 15th.
        QTest::newRow("meta del dia") << "('2024-03-15', 'Meta Asignada', NULL, 'Abierto')" << 0;
        QTest::newRow("dia abierto") << "('2024-03-15', 'BETO', '08:00:00', 'Abierto')" << 0;
        // The user's own row is closed while BETO's is still open. The sign-in then goes to 15 + 1
        // = 16 March and leaves a new open row there.
        QTest::newRow("dia cerrado") << "('2024-03-15', 'BETO', '08:00:00', 'Abierto'), ('2024-03-15', 'ANA "
                                        "PEREZ', '09:00:00', 'Cerrado')"
                                     << 1;
    }
    void fechaDelIngreso()
    {
        QFETCH(QString, filasDelDia);
        QFETCH(int, diasDespues);
        // The tuples are joined to the statement as text because a bound parameter can stand for
        // one value only, not for a list of rows.
        m_db->exec(QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Entrada, Dia) VALUES ") + filasDelDia);
        DAO_Program().setIngreso();
        const FilaProgram f = fila(QStringLiteral("ANA PEREZ"), kHoy.addDays(diasDespues));
        QVERIFY(f.existe);
        // The count is 1 in all three cases, since the user has no usable row beforehand and the
        // sign-in is the first one on its date.
        QCOMPARE(f.accesos, 1);
        QCOMPARE(f.dia, QStringLiteral("Abierto"));
        QCOMPARE(m_cajas.size(), 1);
    }

    // A row prepared by the cash register (no entry yet) gets the entry and the welcome.
    void filaPreparadaSinEntrada()
    {
        // Entrada and Accesos are left out and so are NULL. Lugar is 'XX', different from the
        // establishment's name, so that overwriting it would show.
        m_db->exec(
            QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Dia, Lugar) VALUES "
                           "('2024-03-15', 'ANA PEREZ', 'Abierto', 'XX')"));
        DAO_Program().setIngreso();
        const FilaProgram f = fila(QStringLiteral("ANA PEREZ"), kHoy);
        QVERIFY(!f.entrada.isEmpty());
        QCOMPARE(f.accesos, 1);
        QCOMPARE(f.lugar, QStringLiteral("XX"));
        QCOMPARE(m_cajas.size(), 1);
        // Filling a prepared row is queued once, just like creating a new one.
        QCOMPARE(filasOutbox(15), 1);
    }

    // The quote is doubled in the SQL literal only; the stored name is D'ANGELO. The count going
    // from 1 to 2 shows that the sign-in found that row.
    void nombreConComilla()
    {
        gUsuario.setNombre(QStringLiteral("D'ANGELO"));
        m_db->exec(
            QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Entrada, Dia, Accesos) VALUES "
                           "('2024-03-15', 'D''ANGELO', '07:00:00', 'Abierto', 1)"));
        DAO_Program().setIngreso();
        QCOMPARE(fila(QStringLiteral("D'ANGELO"), kHoy).accesos, 2);
    }

    // A default-constructed user has no name. The count covers the whole table, so a row on any
    // date would fail the test.
    void sinUsuarioNoRegistraNada()
    {
        gUsuario = clsUsuario();
        DAO_Program().setIngreso();
        Recordset rs = gConexion->Query(QStringLiteral("SELECT COUNT(*) FROM PROGRAM"));
        QCOMPARE(rs.Fields(0).Value().toInt(), 0);
    }

    // The month of the business date, of its year only, for the trimmed name.
    void asistenciaIndividual()
    {
        // Two of the five rows qualify, 3 and 6 March 2024. The others differ in one point each:
        // the year, the month or the name.
        m_db->exec(
            QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Entrada, Salida, Accesos, Dia) VALUES "
                           "('2024-03-03', 'ANA PEREZ', '08:00:00', '16:00:00', 2, 'Cerrado'), "
                           "('2024-03-06', 'ANA PEREZ', '08:00:00', NULL, NULL, 'Cerrado'), "
                           "('2023-03-10', 'ANA PEREZ', '08:00:00', '16:00:00', 1, 'Cerrado'), "
                           "('2024-02-28', 'ANA PEREZ', '08:00:00', '16:00:00', 1, 'Cerrado'), "
                           "('2024-03-09', 'BETO', '08:00:00', '16:00:00', 1, 'Cerrado')"));
        const QList<clsAsistencia> lista =
            DAO_Program().getAsistenciaIndividual(QStringLiteral("  ANA PEREZ "));
        QCOMPARE(lista.size(), 2);
        QCOMPARE(lista.at(0).Fecha(), QDate(2024, 3, 3));
        // dia() is the weekday worked out from the date (3 March 2024 was a Sunday), not the Dia
        // column, which holds 'Cerrado' here.
        QCOMPARE(lista.at(0).dia(), QStringLiteral("Domingo"));
        QCOMPARE(lista.at(0).Accesos(), 2);
        QCOMPARE(lista.at(0).Salida(), QStringLiteral("16:00:00"));
        QCOMPARE(lista.at(1).dia(), QStringLiteral("Miercoles"));
        // In the listing a NULL exit becomes empty text and a NULL count becomes 0, unlike the -1
        // that fila() reports.
        QCOMPARE(lista.at(1).Salida(), QString());
        QCOMPARE(lista.at(1).Accesos(), 0);
        QVERIFY(DAO_Program().getAsistenciaIndividual(QStringLiteral("NADIE")).isEmpty());
    }

    // Day names come without accents, and a null date gives empty text instead of a day.
    void nombreDiaSemana()
    {
        QCOMPARE(DAO_Program::NombreDiaSemana(QDate(2024, 3, 16)), QStringLiteral("Sabado"));
        QCOMPARE(DAO_Program::NombreDiaSemana(QDate(2024, 3, 13)), QStringLiteral("Miercoles"));
        QCOMPARE(DAO_Program::NombreDiaSemana(QVariant()), QString());
    }

    // The expected form is hours without a leading zero and minutes with two digits: 17:40 less
    // 08:15 is "9:25".
    void tiempoTrabajado_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<QString>("tiempo");
        QTest::newRow("jornada") << "08:15:00"
                                 << "17:40:00"
                                 << "9:25";
        // An exit earlier than the entry is taken as the next day: 1:10 up to midnight plus 2:10
        // after it makes 3:20.
        QTest::newRow("pasada la medianoche") << "22:50:00"
                                              << "02:10:00"
                                              << "3:20";
        // The hours differ by one but the minutes go down from 45 to 10, so an hour has to be
        // borrowed: 60 - 35 = 25 minutes.
        QTest::newRow("minutos") << "14:45:00"
                                 << "15:10:00"
                                 << "0:25";
        QTest::newRow("madrugada") << "05:30:00"
                                   << "13:00:00"
                                   << "7:30";
        // If either time is missing there is nothing to subtract and the result is "---". Text
        // made only of blanks counts as missing, as the next row shows.
        QTest::newRow("sin salida") << "08:00:00"
                                    << ""
                                    << "---";
        QTest::newRow("sin entrada") << "  "
                                     << "08:00:00"
                                     << "---";
    }
    void tiempoTrabajado()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        QFETCH(QString, tiempo);
        QCOMPARE(DAO_Program::TiempoTrabajado(entrada, salida), tiempo);
    }

    // Both limits are given as day/month/year and both are included, so the rows of 1 to 3 March
    // are listed and that of the 4th is not.
    void registroEntreFechas()
    {
        m_db->exec(QStringLiteral(
            "INSERT INTO PROGRAM (Fecha, Nombre, Entrada, Salida) VALUES "
            "('2024-03-01', 'ANA', '22:50:00', '02:10:00'), ('2024-03-02', 'ANA', '08:15:00', '17:40:00'), "
            "('2024-03-03', 'ANA', '08:00:00', NULL), ('2024-03-04', 'ANA', '08:00:00', '09:00:00')"));
        Recordset rs = DAO_Program().getAllRs(QStringLiteral("01/03/2024"), QStringLiteral("03/03/2024"));
        QCOMPARE(rs.RecordCount(), 3);
        QStringList horas;
        for (; !rs.Eof(); rs.MoveNext())
            horas << rs.Fields(QStringLiteral("HORAS TRABAJADAS (HH:mm)")).toString();
        // This column pads the hours ("03:20"), unlike TiempoTrabajado ("3:20"), and a row without
        // an exit gives empty text, not "---".
        QCOMPARE(horas, (QStringList{"03:20", "09:25", ""}));
    }

    // The day's rows are matched with the user table: cargo is the person's acceso there
    // ('MESERO'), not the Funcion of the register ('Salon').
    void listasDelDia()
    {
        m_db->exec(
            QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, acceso) VALUES "
                           "(120, 30, 'ANA PEREZ', 'MESERO'), (121, 31, 'BETO', 'CAJERO')"));
        m_db->exec(QStringLiteral(
            "INSERT INTO PROGRAM (Fecha, Nombre, Funcion, Confirmacion) VALUES "
            "('2024-03-15', 'ANA PEREZ', 'Salon', 'Si'), ('2024-03-15', 'BETO', 'Caja', NULL)"));
        DAO_Program dao;
        Recordset confirmados = dao.listaConfirmados();
        // Only the row with Confirmacion 'Si' counts; BETO's NULL leaves him out.
        QCOMPARE(confirmados.RecordCount(), 1);
        QCOMPARE(confirmados.Fields(QStringLiteral("usuario")).toString(), QStringLiteral("ANA PEREZ"));
        QCOMPARE(confirmados.Fields(QStringLiteral("cargo")).toString(), QStringLiteral("MESERO"));
        QCOMPARE(confirmados.Fields(QStringLiteral("idTercero")).toLong(), 30);

        // The argument is changed in place from 15/03/2024 to 2024/03/15, so the call needs a
        // variable and not a literal.
        QString fecha = QStringLiteral("15/03/2024");
        Recordset programados = dao.ListaProgramados(fecha);
        QCOMPARE(fecha, QStringLiteral("2024/03/15"));
        // This list includes unconfirmed people, so both rows appear.
        QCOMPARE(programados.RecordCount(), 2);
        QString mala = QStringLiteral("mañana");
        QVERIFY(dao.ListaProgramados(mala).isNothing());
        // Text that is no date yields an empty recordset object and one box. The total of 1 also
        // shows that the earlier calls raised none.
        QCOMPARE(m_cajas.size(), 1);
        QVERIFY(m_cajas.first().startsWith(QStringLiteral("Error Program Lista |")));
    }

private:
    std::unique_ptr<TestDb> m_db;
    QStringList m_cajas;
};

TEBRIN_TEST(TestProgram)
#include "tst_program.moc"
