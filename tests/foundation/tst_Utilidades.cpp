// Values, formats, files and folders: the exact texts and numbers the rest of the
// program stores, compares and prints.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "ErrorOf.h"
#include "TestRegistry.h"
#include "foundation/NewVB.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/VariablesFunciones.h"
#include "platform/vb/VB.h"

namespace {

// Restores a global when the test ends.
template <typename T>
struct Restaurar {
    // Holds a reference, so the global named must outlive this object.
    T& ref;
    T antes;
    // Takes its copy of the value here, so the object has to be built before the test assigns the
    // global; built after, it would put the test's own value back.
    explicit Restaurar(T& r) : ref(r), antes(r) {}
    // Runs on every way out of the test function, also when a failed QCOMPARE returns from it
    // early, so one failing row does not change the setting for the next rows.
    ~Restaurar() { ref = antes; }
};

// Captures what the helpers would show in the platform message box.
struct CapturaMensajes {
    // Texts in the order they were shown; the icon or button number and the title handed to the
    // handler are not kept.
    QStringList textos;
    Utilidades::ManejadorMensaje anterior;
    CapturaMensajes()
    {
        // Setting a handler gives back the one it replaces, which is kept for the destructor. The
        // lambda holds this object's address, so a CapturaMensajes must stay where it was built: a
        // copy would leave the handler writing into the first one.
        anterior = Utilidades::EstablecerManejadorMensaje(
            [this](const QString& t, int, const QString&) { textos << t; });
    }
    ~CapturaMensajes() { Utilidades::EstablecerManejadorMensaje(anterior); }
};

// Counts deliveries of an event that re-posts itself, so each pass of the message loop
// delivers exactly one.
class Eco : public QObject {
public:
    // Equals the number of passes the loop made, since each delivery queues just one successor.
    int recibidos = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++recibidos;
            // Queued and not sent directly, so it waits for the next pass instead of recursing
            // into this one. The event is made with new because postEvent takes ownership of it.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
            return true;
        }
        // Other event types keep QObject's own handling, so only the User events are counted.
        return QObject::event(e);
    }
};

// Replaces whatever the file held. The QFile closes when it goes out of scope, so the bytes are
// written out before the caller reads the path. A failed QVERIFY marks the test as failed but
// returns only from this helper, not from the test that called it.
void escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

}  // namespace

// Most checks come in pairs: a slot ending in _data fills a table and Qt Test runs the slot of the
// same name once for each row. The names and types given to QFETCH must match those of addColumn,
// so a column is renamed in both places. Tests that change a global of the program put it back,
// because all slots run in one process.
class TestUtilidades : public QObject {
    Q_OBJECT

private slots:
    // ---- dates and times ----
    void fechaValor_data()
    {
        // A QVariant column lets one table feed texts, a date-time and Null to the same call.
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QDate>("esperada");  // invalid: raises type mismatch
        QTest::newRow("business date") << QVariant(QStringLiteral("15/03/2024")) << QDate(2024, 3, 15);
        QTest::newRow("yyyy/mm/dd") << QVariant(QStringLiteral("2024/03/15")) << QDate(2024, 3, 15);
        QTest::newRow("iso with time")
            << QVariant(QStringLiteral("2024-03-15 10:30:00")) << QDate(2024, 3, 15);
        // The day comes first in regional texts: 6/2/2017 is 6 February, not 2 June.
        QTest::newRow("short regional") << QVariant(QStringLiteral("6/2/2017")) << QDate(2017, 2, 6);
        QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2024, 3, 15), QTime(23, 0)))
                                   << QDate(2024, 3, 15);
        // A day the month lacks is refused and not carried over into March.
        QTest::newRow("no such day") << QVariant(QStringLiteral("31/02/2024")) << QDate();
        // A valid time still fails here, because it names no day.
        QTest::newRow("a time alone") << QVariant(QStringLiteral("8:05")) << QDate();
        QTest::newRow("text") << QVariant(QStringLiteral("mañana")) << QDate();
        QTest::newRow("Null") << vb::Null() << QDate();
    }
    void fechaValor()
    {
        QFETCH(QVariant, valor);
        QFETCH(QDate, esperada);
        // An invalid expected date stands for "must raise", so one table holds both the good and
        // the refused values.
        if (esperada.isValid()) {
            QCOMPARE(Utilidades::FechaValor(valor), esperada);
        } else {
            QCOMPARE(errorOf([&] { Utilidades::FechaValor(valor); }), int(vb::ErrTypeMismatch));
        }
    }

    // The date global wins while it is valid, the text global is read only when it is not, and
    // with neither the call raises a type mismatch.
    void fechaTrabajoValor()
    {
        // Local to this function, where it hides the template of the same name: two globals have
        // to be saved and put back together. The member initialisers read them before the first
        // assignment below.
        struct Restaurar {
            QDate fecha = gFechaTrabajo;
            QString texto = gFechaTrabajoTexto;
            ~Restaurar() { gFechaTrabajo = fecha, gFechaTrabajoTexto = texto; }
        } restaurar;
        // The two globals get different days on purpose, so the result shows which one was read.
        gFechaTrabajo = QDate(2024, 3, 15);
        gFechaTrabajoTexto = QStringLiteral("01/01/2000");
        QCOMPARE(Utilidades::FechaTrabajoValor(), QDate(2024, 3, 15));
        gFechaTrabajo = QDate();
        QCOMPARE(Utilidades::FechaTrabajoValor(), QDate(2000, 1, 1));
        gFechaTrabajoTexto.clear();
        QCOMPARE(errorOf([] { Utilidades::FechaTrabajoValor(); }), int(vb::ErrTypeMismatch));
    }

    // Where FechaValor raises an error, FechaSQL answers with an empty text: a value that is no
    // date is not an exception here. Good dates come out as year/month/day with two-digit month
    // and day, a form whose text order is also date order.
    void fechaSQL_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("date-time, time ignored")
            << QVariant(QDateTime(QDate(2016, 12, 31), QTime(23, 59))) << "2016/12/31";
        QTest::newRow("date, two-digit month and day") << QVariant(QDate(2017, 2, 6)) << "2017/02/06";
        QTest::newRow("regional text") << QVariant(QStringLiteral("05/03/2017")) << "2017/03/05";
        QTest::newRow("its own form") << QVariant(QStringLiteral("2017/03/05")) << "2017/03/05";
        QTest::newRow("not a date") << QVariant(QStringLiteral("mañana")) << "";
        QTest::newRow("empty text") << QVariant(QString()) << "";
        // A number is not taken as a count of days, so 42 yields no date.
        QTest::newRow("number") << QVariant(42) << "";
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QDate)) << "";
    }
    void fechaSQL()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        QCOMPARE(Utilidades::FechaSQL(valor), esperado);
    }

    // The list is indexed from 0, so month m is at m - 1 (September, month 9, at 8). A thirteenth,
    // empty entry closes it, and a loop over the whole list meets that one too.
    void listaMeses()
    {
        const QStringList meses = Utilidades::ListaMeses();
        QCOMPARE(meses.size(), 13);
        QCOMPARE(meses.at(0), QStringLiteral("Enero"));
        QCOMPARE(meses.at(8), QStringLiteral("Septiembre"));
        QCOMPARE(meses.at(11), QStringLiteral("Diciembre"));
        QCOMPARE(meses.at(12), QString());
    }

    void ahoraTieneOchoCaracteres()
    {
        const QTime antes = QTime::currentTime();
        const QString t = Utilidades::Ahora();
        const QTime despues = QTime::currentTime();
        QCOMPARE(t.size(), 8);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(t).hasMatch());
        const QTime leida = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        QVERIFY(leida.isValid());
        // The text has no milliseconds, so the lower bound is cut to the whole second: at
        // 10:00:00.700 the text reads 10:00:00, which would otherwise count as earlier than the
        // start. The upper bound needs no cut, as dropping milliseconds only makes the time read
        // smaller.
        QVERIFY(leida >= antes.addMSecs(-antes.msec()) && leida <= despues);
    }

    // The day being counted starts at 05:00, and hours before it belong to the day before with 24
    // added. So 05:00 is 5 * 60 = 300, 00:00 is 24 * 60 = 1440 and 04:59 is 28 * 60 + 59 = 1739,
    // which makes 300 to 1739 the full range. Within one such day a later time has the larger
    // number, also past midnight.
    void minutosDia_data()
    {
        QTest::addColumn<QVariant>("hora");
        QTest::addColumn<double>("esperado");
        QTest::newRow("start of the day") << QVariant(QStringLiteral("05:00:00")) << 300.0;
        QTest::newRow("last minute before midnight") << QVariant(QStringLiteral("23:59:00")) << 1439.0;
        QTest::newRow("midnight") << QVariant(QStringLiteral("00:00:00")) << 1440.0;
        QTest::newRow("end of the day, seconds ignored") << QVariant(QStringLiteral("04:59:59")) << 1739.0;
        QTest::newRow("afternoon") << QVariant(QStringLiteral("12:30:45")) << 750.0;
        QTest::newRow("a time value") << QVariant(QTime(0, 30)) << 1470.0;
        QTest::newRow("a date-time value") << QVariant(QDateTime(QDate(2020, 1, 1), QTime(9, 5))) << 545.0;
    }
    void minutosDia()
    {
        QFETCH(QVariant, hora);
        QFETCH(double, esperado);
        QCOMPARE(NewVB::MinutosDia(hora), esperado);
    }

    void minutosDiaSinHoraUsaElReloj()
    {
        // Works out the expected minute separately, with the same rule of hours under 5 counting
        // as 24 more: 00:30 gives 24 * 60 + 30 = 1470.
        auto minutoDe = [](const QTime& t) {
            const int h = t.hour() < 5 ? t.hour() + 24 : t.hour();
            return double(h * 60 + t.minute());
        };
        // The clock may pass to the next minute between two calls and make right answers differ,
        // so a disturbed attempt is thrown away and repeated, three times at most.
        for (int intento = 0; intento < 3; ++intento) {
            const double antes = minutoDe(QTime::currentTime());
            const double vacio = NewVB::MinutosDia(QString(QLatin1String("")));
            const double sinValor = NewVB::MinutosDia();
            const qint16 jornada = Variables::MinutosJornada();
            // Reading the minute again after the three calls proves that all of them ran within
            // the same one; only then are they comparable with the first reading.
            if (minutoDe(QTime::currentTime()) != antes)
                continue;  // the minute turned during the calls
            QCOMPARE(vacio, antes);
            QCOMPARE(sinValor, antes);
            QCOMPARE(double(jornada), antes);
            QVERIFY(jornada >= 300 && jornada <= 1739);
            // One undisturbed attempt is enough; the failure below is reached only when all three
            // were disturbed.
            return;
        }
        QFAIL("the clock kept turning the minute");
    }

    void minutosDiaDeTextoQueNoEsHoraFalla()
    {
        // Only the type of the exception is checked, not its error number. An empty text is
        // different: it takes the current time, as the test above shows.
        QVERIFY_THROWS_EXCEPTION(vb::Error, NewVB::MinutosDia(QStringLiteral("mediodía")));
    }

    // ---- amounts and quantities ----
    void formatoMoneda_data()
    {
        QTest::addColumn<bool>("decimales");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("no decimals") << false << 1234567.4 << "1.234.567";
        // Halves go away from zero here, so 2.5 prints as 3, while RedondearValor with its setting
        // off turns 2.5 into 2. The two are not interchangeable.
        QTest::newRow("no decimals, halves away from zero") << false << 2.5 << "3";
        QTest::newRow("negative") << false << -1500.0 << "-1.500";
        QTest::newRow("two decimals") << true << 1234567.4 << "1.234.567,40";
        QTest::newRow("leading zero") << true << 0.5 << "0,50";
    }
    void formatoMoneda()
    {
        QFETCH(bool, decimales);
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        // Made anew for each row, before the setting is assigned, so every row leaves the global
        // as it found it.
        Restaurar r(gFacturacionDecimales);
        gFacturacionDecimales = decimales;
        QCOMPARE(Utilidades::FormatoMoneda(valor), esperado);
        // The second argument callers pass changes nothing.
        QCOMPARE(Utilidades::FormatoMoneda(valor, true), esperado);
    }

    // The number of decimals follows the size of the value: below one in absolute value, zero
    // included, it gets four; from one on with a fraction, two; a whole number gets none. The sign
    // plays no part, so -0.25 has four decimals and -1 has none.
    void formatoCantidad_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("half: four decimals") << 0.5 << "0,5000";
        QTest::newRow("zero: four decimals") << 0.0 << "0,0000";
        QTest::newRow("negative fraction") << -0.25 << "-0,2500";
        QTest::newRow("with a fraction: two") << 1.5 << "1,50";
        QTest::newRow("minus one: none") << -1.0 << "-1";
        QTest::newRow("whole, grouped") << 1234.0 << "1.234";
    }
    void formatoCantidad()
    {
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        QCOMPARE(Utilidades::FormatoCantidad(valor), esperado);
    }

    void redondearValor_data()
    {
        QTest::addColumn<bool>("redondear");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("esperado");
        // With the setting off the value is rounded to a whole number, halves going to the even
        // neighbour: 2.5 to 2, 3.5 to 4.
        QTest::newRow("off: halves to even, down") << false << false << 2.5 << 2.0;
        QTest::newRow("off: halves to even, up") << false << false << 3.5 << 4.0;
        QTest::newRow("off: 3249.99") << false << false << 3249.99 << 3250.0;
        // With the setting on, the last two digits become 00 or 50. Without the flag the step to
        // 50 is at fifty, so 3234 falls to 3200 and 3290 to 3250.
        QTest::newRow("on, no flag: below fifty") << true << false << 3234.0 << 3200.0;
        QTest::newRow("on, no flag: never next hundred") << true << false << 3290.0 << 3250.0;
        // The fraction is not rounded away first: 3249.99 made into 3250 would pass the step and
        // stay at 3250 instead of falling to 3200.
        QTest::newRow("on, no flag: 3249.99") << true << false << 3249.99 << 3200.0;
        QTest::newRow("on, no flag: exactly fifty") << true << false << 3250.0 << 3250.0;
        // The flag moves the step down from fifty to twenty: 3220 and 3234 rise to 3250, while
        // 3219.99 still falls to 3200.
        QTest::newRow("on, flag: above twenty") << true << true << 3234.0 << 3250.0;
        QTest::newRow("on, flag: just below twenty") << true << true << 3219.99 << 3200.0;
        QTest::newRow("on, flag: exactly twenty") << true << true << 3220.0 << 3250.0;
        // Negatives are cut towards zero, so -3234 gives -3200; rounding downwards would give
        // -3300.
        QTest::newRow("on: negative truncates") << true << false << -3234.0 << -3200.0;
        QTest::newRow("on: whole hundreds stay") << true << true << 3200.0 << 3200.0;
    }
    void redondearValor()
    {
        QFETCH(bool, redondear);
        QFETCH(bool, flag);
        QFETCH(double, valor);
        QFETCH(double, esperado);
        Restaurar r(gRedondearValores);
        gRedondearValores = redondear;
        QCOMPARE(Utilidades::RedondearValor(valor, flag), esperado);
    }

    // ---- table ids ----
    void etiquetaNombreMesa_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("esperado");
        // The leading space belongs to the result for tables and deliveries and is absent for
        // counters, so code that compares these labels has to allow for it.
        QTest::newRow("table") << "15" << " Mesa 15";
        QTest::newRow("highest table") << "999" << " Mesa 999";
        QTest::newRow("text id") << "ESPERA 2" << " Mesa ESPERA 2";
        // Counters are labelled with the id less 1000 and deliveries with the id less 2000: 1003
        // is counter 3, 2007 is delivery 7.
        QTest::newRow("counter zero") << "1000" << "Mostrador 0";
        QTest::newRow("counter") << "1003" << "Mostrador 3";
        // The label and the type part ways at this id: it reads as a counter here, while TipoMesa
        // classes 2000 as a delivery. Changing either limit alters one of the two tables.
        QTest::newRow("2000 is a counter label") << "2000" << "Mostrador 1000";
        QTest::newRow("first delivery") << "2001" << " Domicilio 1";
        QTest::newRow("delivery") << "2007" << " Domicilio 7";
    }
    void etiquetaNombreMesa()
    {
        QFETCH(QString, id);
        QFETCH(QString, esperado);
        // Installed before the call, so that an unexpected message is recorded and fails the check
        // below instead of opening a box.
        CapturaMensajes mensajes;
        QCOMPARE(Utilidades::EtiquetaNombreMesa(id), esperado);
        QVERIFY(mensajes.textos.isEmpty());
    }

    // The error does not reach the caller: it is shown as a message and the label comes back
    // empty. The id 40000 is above 32767, the top of a 16-bit VB Integer, and 6 is VB's overflow
    // error. The description in brackets is left out of the checks.
    void etiquetaNombreMesaFueraDeRangoAvisaYDevuelveVacio()
    {
        CapturaMensajes mensajes;
        QCOMPARE(Utilidades::EtiquetaNombreMesa(QStringLiteral("40000")), QString());
        QCOMPARE(mensajes.textos.size(), 1);
        const QString t = mensajes.textos.first();
        QVERIFY2(t.startsWith(QStringLiteral("Error 6 (")), qPrintable(t));
        QVERIFY2(t.endsWith(QStringLiteral(") in procedure EtiquetaNombreMesa of Módulo ModuleUtilidades")),
                 qPrintable(t));
    }

    // The codes are 0 for a counter (1000 to 1999), 1 for a table, 2 for a delivery (2000 on) and
    // 3 for the waiting list. Text that does not match the upper-case waiting list form falls back
    // to 1.
    void tipoMesa_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("esperado");
        QTest::newRow("waiting list") << "ESPERA 3" << 3;
        QTest::newRow("waiting list is case-sensitive") << "espera 3" << 1;
        QTest::newRow("other text") << "TERRAZA" << 1;
        QTest::newRow("table") << "999" << 1;
        QTest::newRow("counter first") << "1000" << 0;
        QTest::newRow("counter last") << "1999" << 0;
        QTest::newRow("2000 is a delivery") << "2000" << 2;
        QTest::newRow("delivery") << "2999" << 2;
    }
    void tipoMesa()
    {
        QFETCH(QString, id);
        QFETCH(int, esperado);
        QCOMPARE(Utilidades::TipoMesa(id), esperado);
    }

    // The same id that EtiquetaNombreMesa reports in a message raises an exception here, so
    // callers of TipoMesa must be ready to catch it.
    void tipoMesaFueraDeRangoFalla()
    {
        QVERIFY_THROWS_EXCEPTION(vb::Error, Utilidades::TipoMesa(QStringLiteral("40000")));
    }

    // ---- input filters and parsing ----
    void validarTeclaNumero_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("soloEnteros");
        QTest::addColumn<int>("teclaFinal");
        QTest::addColumn<bool>("pasa");
        QTest::newRow("decimal: digit") << int('7') << false << int('7') << true;
        // The key is rewritten in place, so a period typed on the numeric pad arrives as the
        // decimal comma.
        QTest::newRow("decimal: period becomes comma") << int('.') << false << int(',') << true;
        QTest::newRow("decimal: comma") << int(',') << false << int(',') << true;
        // The minus sign passes only in whole-number mode, and the comma only in decimal mode.
        QTest::newRow("decimal: minus dropped") << int('-') << false << 0 << false;
        QTest::newRow("decimal: backspace") << 8 << false << 8 << true;
        QTest::newRow("decimal: enter dropped") << 13 << false << 0 << false;
        QTest::newRow("decimal: letter dropped") << int('a') << false << 0 << false;
        QTest::newRow("whole: digit") << int('0') << true << int('0') << true;
        QTest::newRow("whole: minus") << int('-') << true << int('-') << true;
        QTest::newRow("whole: period dropped") << int('.') << true << 0 << false;
        QTest::newRow("whole: comma dropped") << int(',') << true << 0 << false;
        QTest::newRow("whole: backspace") << 8 << true << 8 << true;
        QTest::newRow("whole: enter dropped") << 13 << true << 0 << false;
    }
    void validarTeclaNumero()
    {
        QFETCH(int, tecla);
        QFETCH(bool, soloEnteros);
        QFETCH(int, teclaFinal);
        QFETCH(bool, pasa);
        // The key goes in by reference and may be changed, so the result is checked first and the
        // key after the call. A refused key is set to 0 as well as answered with false.
        QCOMPARE(Utilidades::ValidarTeclaNumero(tecla, soloEnteros), pasa);
        QCOMPARE(tecla, teclaFinal);
    }

    void esNumeroCompuesto_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("number") << QVariant(QStringLiteral("12")) << true;
        // The text is accepted as a whole, because VB reads a trailing minus as a sign; it is not
        // a pair with an empty second half.
        QTest::newRow("trailing minus is numeric") << QVariant(QStringLiteral("12-")) << true;
        QTest::newRow("two parts") << QVariant(QStringLiteral("12-34")) << true;
        // One hyphen between two numbers is the limit; a second hyphen makes the value fail.
        QTest::newRow("three parts") << QVariant(QStringLiteral("12-34-5")) << false;
        QTest::newRow("text part") << QVariant(QStringLiteral("A-1")) << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << false;
    }
    void esNumeroCompuesto()
    {
        QFETCH(QVariant, valor);
        QFETCH(bool, esperado);
        QCOMPARE(Utilidades::EsNumeroCompuesto(valor), esperado);
    }

    void decodificarURL_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("utf-8 escapes, plus kept")
            << "Caf%C3%A9+con%20leche" << QStringLiteral("Café+con leche");
        QTest::newRow("lower-case hex") << "caf%c3%a9" << QStringLiteral("café");
        QTest::newRow("plain text") << "Mesa 4" << "Mesa 4";
        QTest::newRow("escaped percent") << "100%25" << "100%";
        // Two characters that are no hex digits count as the value 0, and a 0 ends the text there,
        // so "cd" is lost as well.
        QTest::newRow("byte 0 ends the text") << "ab%zzcd" << "ab";
        // The escape always takes two characters: "4z" counts as 4 and the z goes with it. The
        // expected text is written in two pieces because in "\x04b" the b would be read as one
        // more hex digit.
        QTest::newRow("one hex digit, next char consumed") << "a%4zb" << QStringLiteral("a\x04") + "b";
        QTest::newRow("trailing percent kept") << "100%" << "100%";
        // Character 255 is dropped from the result whether it was typed as such or came from an
        // escape, as the next row shows.
        QTest::newRow("y-diaeresis removed") << QStringLiteral("aÿb") << "ab";
        QTest::newRow("escape of 255 removed") << "a%FFb" << "ab";
        QTest::newRow("unescaped accent kept") << QStringLiteral("señal%20") << QStringLiteral("señal ");
    }
    void decodificarURL()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(Utilidades::DecodificarURL(texto), esperado);
    }

    // Indices start at 0 and names run to two letters: 78 is 3 * 26 + 0, which gives C and A. The
    // last name is CZ at 103. Index 104 gives an empty text, while 105 and -1 raise an error.
    void letraColumna_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("first") << 0 << "A";
        QTest::newRow("K") << 10 << "K";
        QTest::newRow("Z") << 25 << "Z";
        QTest::newRow("AA") << 26 << "AA";
        QTest::newRow("AK") << 36 << "AK";
        QTest::newRow("AZ") << 51 << "AZ";
        QTest::newRow("BA") << 52 << "BA";
        QTest::newRow("CA") << 78 << "CA";
        QTest::newRow("CZ") << 103 << "CZ";
        QTest::newRow("beyond the names") << 104 << "";
    }
    void letraColumna()
    {
        QFETCH(int, indice);
        QFETCH(QString, esperado);
        QCOMPARE(Utilidades::LetraColumna(indice), esperado);
    }

    // A cut never keeps half of a character of two UTF-16 units.
    void recortar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("esperado");
        const QString cara = QString::fromUtf8("\xF0\x9F\x98\x80");  // two units
        QTest::newRow("shorter") << "piña" << 200 << "piña";
        QTest::newRow("plain cut") << "ñandú" << 3 << "ñan";
        // Lengths count UTF-16 units, so this text has four. A cut at three would split the pair,
        // and the whole character is left out: the result has two units, fewer than asked for.
        QTest::newRow("cut through a pair") << (QStringLiteral("ab") + cara) << 3 << "ab";
        QTest::newRow("cut after a pair") << (QStringLiteral("ab") + cara + QStringLiteral("c")) << 4
                                          << (QStringLiteral("ab") + cara);
        QTest::newRow("pair alone") << cara << 1 << "";
        QTest::newRow("zero") << "abc" << 0 << "";
        QTest::newRow("negative") << "abc" << -2 << "";
    }
    void recortar()
    {
        QFETCH(QString, texto);
        QFETCH(int, largo);
        QFETCH(QString, esperado);
        QCOMPARE(Utilidades::Recortar(texto, largo), esperado);
    }

    void letraColumnaFueraDeRangoFalla()
    {
        QVERIFY_THROWS_EXCEPTION(vb::Error, Utilidades::LetraColumna(105));
        QVERIFY_THROWS_EXCEPTION(vb::Error, Utilidades::LetraColumna(-1));
    }

    void subCadena_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fin");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("finDespues");
        // Positions start at 1 and the end itself is left out: from 2 to 5 takes the characters 2,
        // 3 and 4.
        QTest::newRow("middle") << "abcdef" << 2 << 5 << "bcd" << 5;
        QTest::newRow("start equals end") << "abc" << 3 << 3 << "" << 3;
        // An end of 0 stands for the length of the text and is written back to the caller as 6. As
        // the end is left out, the last character is missing from the result.
        QTest::newRow("end 0 leaves out the last") << "abcdef" << 2 << 0 << "bcde" << 6;
        // A start of 0, or one after the end, gives an empty text without an error and leaves the
        // end as it was.
        QTest::newRow("start 0") << "abc" << 0 << 2 << "" << 2;
        QTest::newRow("start after end") << "abcdef" << 4 << 2 << "" << 2;
        QTest::newRow("empty text") << "" << 1 << 0 << "" << 0;
    }
    void subCadena()
    {
        QFETCH(QString, texto);
        QFETCH(int, inicio);
        QFETCH(int, fin);
        QFETCH(QString, esperado);
        QFETCH(int, finDespues);
        QCOMPARE(NewVB::SubCadena(texto, inicio, fin), esperado);
        // Checked after the call, since the end may have been replaced in the caller's variable.
        QCOMPARE(fin, finDespues);
    }

    void subCadenaConFinLiteral()
    {
        // Leaving out the end works like passing 0: the last character is dropped.
        QCOMPARE(NewVB::SubCadena(QStringLiteral("abcdef"), 2), QStringLiteral("bcde"));
        QCOMPARE(NewVB::SubCadena(QStringLiteral("abcdef"), 1, 3), QStringLiteral("ab"));
    }

    // ---- message loop ----
    void esperar_data()
    {
        QTest::addColumn<double>("n");
        QTest::addColumn<int>("pasadas");
        QTest::newRow("zero: once") << 0.0 << 1;
        // The counter runs from 0 and a pass is made while it is not above n: 0, 1 and 2 give
        // three passes, 1.5 allows 0 and 1, and -1 allows none.
        QTest::newRow("two: three times") << 2.0 << 3;
        QTest::newRow("fraction: counter not above it") << 1.5 << 2;
        QTest::newRow("negative: never") << -1.0 << 0;
    }
    void esperar()
    {
        QFETCH(double, n);
        QFETCH(int, pasadas);
        Eco eco;
        // Starts the chain: without a first event Eco would have nothing to answer and would count
        // no pass.
        QCoreApplication::postEvent(&eco, new QEvent(QEvent::User));
        Variables::Esperar(n);
        QCOMPARE(eco.recibidos, pasadas);
        // One event is still queued whatever n was, either the last re-post or, for a negative n,
        // the first one.
        QCoreApplication::removePostedEvents(&eco);
    }

    // ---- files and folders ----
    void rutaAplicacionSinSeparadorFinal()
    {
        const QString antes = Utilidades::RutaAplicacion();
        QTemporaryDir dir;
        Utilidades::EstablecerRutaAplicacion(dir.path() + QStringLiteral("/"));
        QCOMPARE(Utilidades::RutaAplicacion(), dir.path());
        // No folder "sub" exists, so the path has to be tidied as text, without looking at the
        // disk.
        Utilidades::EstablecerRutaAplicacion(dir.path() + QStringLiteral("/sub/../"));
        QCOMPARE(Utilidades::RutaAplicacion(), dir.path());
        Utilidades::EstablecerRutaAplicacion(antes);
    }

    void existeArchivo()
    {
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("acceso"));
        escribir(archivo, "x\n");
        QVERIFY(Utilidades::ExisteArchivo(archivo));
        // Folders count as existing too, with or without a separator at the end.
        QVERIFY(Utilidades::ExisteArchivo(dir.path()));
        QVERIFY(Utilidades::ExisteArchivo(dir.path() + QStringLiteral("/")));
        // On Unix a backslash is an ordinary character of a name, so this form is found only
        // because a final one is taken as a separator.
        QVERIFY(Utilidades::ExisteArchivo(dir.path() + QStringLiteral("\\")));
        QVERIFY(!Utilidades::ExisteArchivo(dir.filePath(QStringLiteral("no-existe"))));
        QVERIFY(!Utilidades::ExisteArchivo(QString()));
        // A root names no entry of a folder.
        QVERIFY(!Utilidades::ExisteArchivo(QStringLiteral("/")));
    }

    void carpetaTemporalEsLaDelSistema()
    {
        QString esperado = QDir::tempPath();
        // The size check keeps a temporary folder that is the root itself from becoming an empty
        // path.
        if (esperado.size() > 1 && esperado.endsWith(QLatin1Char('/')))
            esperado.chop(1);
        QCOMPARE(Utilidades::CarpetaTemporal(), esperado);
        QVERIFY(QFileInfo(Utilidades::CarpetaTemporal()).isDir());
    }

    // The folder for files handed to other programs: the account's own, private; when its
    // name is taken by a folder others may enter or by a link, another one for this run.
    void carpetaPrivada()
    {
        QTemporaryDir tmp;
        const QByteArray antes = qgetenv("TMPDIR");
        // Set up before the variable is changed, so a check that fails halfway still puts it back.
        // A variable that was empty is removed, as an empty reading does not tell it from one not
        // set.
        const auto restaurar = qScopeGuard([&] {
            if (antes.isEmpty())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", antes);
        });
        // Qt takes the temporary folder from this variable on Unix, so the test works inside its
        // own folder and leaves the account's real one alone.
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        auto modo = [](const QString& ruta) {
            struct stat info {};
            // lstat looks at the link itself where stat would look at its target. The mask keeps
            // only the permission bits, and -1 marks a path that cannot be read.
            return ::lstat(QFile::encodeName(ruta).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
        };
        const QString propia = tmp.path() + QStringLiteral("/TebrinPOS-") + QString::number(::geteuid());
        QCOMPARE(Utilidades::CarpetaPrivada(), propia);
        QCOMPARE(modo(propia), 0700);
        // Sets every permission flag Qt has, for owner, user, group and others, so the folder now
        // stands open to other accounts.
        QVERIFY(QFile::setPermissions(propia, QFileDevice::Permissions(0x7777)));
        const QString otra = Utilidades::CarpetaPrivada();
        QVERIFY(otra != propia && otra.startsWith(tmp.path() + QStringLiteral("/TebrinPOS-")));
        QCOMPARE(modo(otra), 0700);
        // The name has to be free before a link can be created under it.
        QVERIFY(QDir(propia).removeRecursively());
        QVERIFY(QFile::link(tmp.path(), propia));
        // The replacement folder is kept for the run: a second refusal, now because of a link,
        // gives the same path and not a third folder.
        QCOMPARE(Utilidades::CarpetaPrivada(), otra);
    }

    void archivoTemporalUnico()
    {
        const QString a = Utilidades::ArchivoTemporalUnico(QStringLiteral("Reporte.html"));
        const QString b = Utilidades::ArchivoTemporalUnico(QStringLiteral("Reporte.html"));
        // Both files exist as soon as the calls return, so they are removed even if a check below
        // ends the test early.
        const auto limpiar = qScopeGuard([&] {
            QFile::remove(a);
            QFile::remove(b);
        });
        QVERIFY(!a.isEmpty());
        QVERIFY(!b.isEmpty());
        QVERIFY(a != b);
        for (const QString& ruta : {a, b}) {
            const QFileInfo info(ruta);
            QVERIFY(info.exists());
            // Both sides pass through QFileInfo, so the same folder written in two ways still
            // compares equal.
            QCOMPARE(info.absolutePath(), QFileInfo(Utilidades::CarpetaTemporal()).absoluteFilePath());
            QVERIFY(info.fileName().startsWith(QStringLiteral("Reporte")));
            // The extension has to survive the added unique part, because programs that open the
            // file commonly go by it.
            QCOMPARE(info.suffix(), QStringLiteral("html"));
            // Only the owner may read or write it.
            QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                     QFile::Permissions());
        }
    }

    // The list holds the lines and then one empty text, whether or not the file ends with a line
    // end. This is not a plain split: "a" without a line end still gives two entries, and "a" with
    // one gives two and not three.
    void leerArchivoTexto_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("one line") << QByteArray("/datos/Tebrin.db") << QStringList{"/datos/Tebrin.db", ""};
        QTest::newRow("station file") << QByteArray("/datos/Tebrin.db\nTipo Terminal MAESTRO\n")
                                      << QStringList{"/datos/Tebrin.db", "Tipo Terminal MAESTRO", ""};
        QTest::newRow("windows line ends") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b", ""};
        QTest::newRow("empty file") << QByteArray() << QStringList{""};
        QTest::newRow("utf-8") << QByteArray("Peña\n") << QStringList{QStringLiteral("Peña"), ""};
    }
    void leerArchivoTexto()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QStringList, esperado);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("acceso"));
        escribir(ruta, contenido);
        QCOMPARE(Utilidades::LeerArchivoTexto(ruta), esperado);
    }

    // A file that cannot be read gives three empty texts, so entries 0 to 2 can be indexed without
    // a check. An empty file gives only one, which is how the two cases differ.
    void leerArchivoTextoAusenteDaTresVacias()
    {
        QTemporaryDir dir;
        QCOMPARE(Utilidades::LeerArchivoTexto(dir.filePath(QStringLiteral("acceso"))),
                 (QStringList{QString(), QString(), QString()}));
        // A folder cannot be read as a text file either.
        QCOMPARE(Utilidades::LeerArchivoTexto(dir.path()), (QStringList{QString(), QString(), QString()}));
    }
};

TEBRIN_TEST(TestUtilidades)
#include "tst_Utilidades.moc"
