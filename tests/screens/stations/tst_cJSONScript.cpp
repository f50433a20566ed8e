// The JSON command interpreter: commands, placeholders, named values, nesting and the
// boxes it shows through the message seam.

#include <QtTest>

#include "ErrorOf.h"
#include "MensajesPrueba.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "screens/stations/cJSONScript.h"

namespace {

// One box as the message seam received it, kept as separate fields so that a test can compare the
// text, the title and the button number on their own.
struct Caja {
    QString texto;
    int botones;
    QString titulo;
};

}  // namespace

// Every test works through Eval and looks at two results: the returned text and the boxes
// collected in cajas. The collecting handler is installed by init and taken out by cleanup, so
// each test function and each data row starts with an empty list.
class TestCJSONScript : public QObject {
    Q_OBJECT

    QList<Caja> cajas;

private slots:
    void init()
    {
        cajas.clear();
        // The handler captures this, so it must not outlive the test object; cleanup replaces it
        // after each test, even when a comparison has failed and ended the test early.
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int botones, const QString& titulo) {
            cajas << Caja{texto, botones, titulo};
        });
    }
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        // EntradaTexto is static and cajasDelGuion gives it a lambda that refers to a local
        // variable. Left in place, it would hold a dangling reference for the next script that
        // asks for input.
        cJSONScript::EntradaTexto = nullptr;
    }

    void evaluar_data()
    {
        QTest::addColumn<QString>("guion");
        QTest::addColumn<QString>("salida");
        // A switch template whose %1 is filled in by arg. The return of 'dos' is itself a command,
        // so getting "segundo" shows that the chosen value is run and not copied as it stands.
        const QString sw = QStringLiteral(
            "[{'switch':{'case':'%1','default':'ninguno',"
            "'items':[{'case':'uno','return':'primero'},{'case':'dos','return':{'return':'segundo'}}]}}]");
        QTest::newRow("empty script") << "[]" << "";
        QTest::newRow("strings are copied") << "['a', 'b']" << "ab";
        QTest::newRow("null item") << "[null, 'x']" << "nullx";
        // The name goes to upper case and the values are joined with commas, without their keys:
        // a=1 and b=x give (1,x).
        QTest::newRow("placeholder of an object") << "[{'price':{'a':1,'b':'x'}}]" << "<%PRICE(1,x)%>";
        QTest::newRow("placeholder of a string") << "[{'q':'y'}]" << "<%Q(y)%>";
        QTest::newRow("placeholder mesa") << "[{'mesa':'5'}]" << "<%MESA(5)%>";
        QTest::newRow("switch matches without case") << sw.arg(QStringLiteral("Dos")) << "segundo";
        QTest::newRow("switch default") << sw.arg(QStringLiteral("Tres")) << "ninguno";
        // The case is a command here: it is run first and gives "UNO", which then matches 'uno'
        // regardless of case.
        QTest::newRow("switch case executed") << "[{'switch':{'case':{'return':'UNO'},'items':[{'case':'uno','return':'1'}]}}]"
                                              << "1";
        QTest::newRow("if eq without case") << "[{'if':{'value1':'Hola','value2':'hOLA','type':'eq','true':'si','false':'no'}}]"
                                            << "si";
        QTest::newRow("if type without case") << "[{'IF':{'value1':'Abc','value2':'aBC','type':'EQ','true':'si','false':'no'}}]"
                                              << "si";
        // Both values are compared as text. "10" sorts before "9" because '1' comes before '9', so
        // gt does not hold although 10 is the larger number.
        QTest::newRow("if gt is text order") << "[{'if':{'value1':10,'value2':9,'type':'gt','true':'si','false':'no'}}]"
                                             << "no";
        QTest::newRow("if lte") << "[{'if':{'value1':'a','value2':'a','type':'lte','true':'si','false':'no'}}]" << "si";
        QTest::newRow("if unknown type never holds")
            << "[{'if':{'value1':'a','value2':'a','type':'ne','true':'si','false':'no'}}]" << "no";
        QTest::newRow("boolean executed") << "[{'if':{'value1':true,'value2':'true','type':'eq','true':'si'}}]" << "si";
        QTest::newRow("set then get") << "[{'set':{'name':'n','value':5}}, {'get':{'name':'n'}}]" << "5";
        QTest::newRow("get default") << "[{'get':{'name':'nunca','default':'z'}}]" << "z";
        // Numbers are written back from their value and not from their spelling: 2e1 comes out as
        // 20.
        QTest::newRow("number with a point") << "[[1.5, ' ', 2e1]]" << "1.5 20";
        // The keys run in the order they were written. Sorted by name, "otro" would come first and
        // the output would be reversed.
        QTest::newRow("several commands in one object") << "[{'return':'a','otro':'b'}]" << "a<%OTRO(b)%>";
        QTest::newRow("arrays run their items") << "[['a', {'return':'b'}, ['c']]]" << "abc";
    }
    void evaluar()
    {
        QFETCH(QString, guion);
        QFETCH(QString, salida);
        // A fresh instance for each row keeps a value stored by one script from reaching another,
        // which "get default" relies on. The empty box list also shows that the script was parsed
        // without a complaint.
        QCOMPARE(cJSONScript().Eval(guion), salida);
        QVERIFY(cajas.isEmpty());
    }

    // Named values stay from one Eval to the next, in one instance only.
    void valoresConNombre()
    {
        cJSONScript s;
        // The value is a command, so it is run before it is stored: the name holds "7". The set
        // itself adds nothing to the output.
        QCOMPARE(s.Eval(QStringLiteral("[{'set':{'name':'mesa','value':{'return':'7'}}}]")), QString());
        QCOMPARE(s.Eval(QStringLiteral("[{'get':{'name':'mesa','default':'?'}}]")), QStringLiteral("7"));
        QCOMPARE(s.Eval(QStringLiteral("[{'set':{'name':'mesa','value':'8'}}, {'get':{'name':'mesa'}}]")),
                 QStringLiteral("8"));
        // The temporary instance has never seen the name, so get falls back to its default
        // although s still holds "8".
        QCOMPARE(cJSONScript().Eval(QStringLiteral("[{'get':{'name':'mesa','default':'?'}}]")), QStringLiteral("?"));
    }

    // The text returned by the input box joins the output at the place of the command, while alert
    // shows its box and adds nothing: "Hola " plus "Rosa".
    void cajasDelGuion()
    {
        QString pregunta;
        cJSONScript::EntradaTexto = [&](const QString& prompt, const QString& titulo, const QString& defecto) {
            pregunta = prompt + u'|' + titulo + u'|' + defecto;
            return QStringLiteral("Rosa");
        };
        const QString salida = cJSONScript().Eval(QStringLiteral(
            "['Hola ', {'input':{'prompt':'Nombre','title':'Cliente','default':{'return':'?'}}},"
            " {'alert':{'message':'Listo','title':'Aviso'}}]"));
        QCOMPARE(salida, QStringLiteral("Hola Rosa"));
        // The default was given as a command, so the "?" shows that it was run before the box was
        // asked for.
        QCOMPARE(pregunta, QStringLiteral("Nombre|Cliente|?"));
        QCOMPARE(cajas.size(), 1);
        QCOMPARE(cajas[0].texto, QStringLiteral("Listo"));
        QCOMPARE(cajas[0].titulo, QStringLiteral("Aviso"));
        QCOMPARE(cajas[0].botones, 64);
    }

    // A script that cannot be parsed raises no error to the caller: Eval returns an empty text and
    // the reason arrives as a box.
    void errorDeLectura()
    {
        QCOMPARE(cJSONScript().Eval(QStringLiteral("[{'x':1}")), QString());
        QCOMPARE(cajas.size(), 1);
        QCOMPARE(cajas[0].titulo, QStringLiteral("Parser Error"));
        QCOMPARE(cajas[0].texto, QStringLiteral("Missing ']': [{'x':1}\r\n"));
        QCOMPARE(cajas[0].botones, 48);
        // Emptied so that the next count of 1 refers to the second script alone.
        cajas.clear();
        QCOMPARE(cJSONScript().Eval(QStringLiteral("hola")), QString());
        QCOMPARE(cajas.size(), 1);
        QCOMPARE(cajas[0].texto, QStringLiteral("Invalid JSON"));
    }

    void anidamiento()
    {
        // Wraps 'x' in n arrays: anidado(2) is [['x']].
        const auto anidado = [](int n) { return QString(n, u'[') + QStringLiteral("'x'") + QString(n, u']'); };
        cJSONScript s;
        // The outer array is the script itself; below it, 41 nodes may run one inside the
        // other: 40 arrays and the string.
        QCOMPARE(s.Eval(anidado(41)), QStringLiteral("x"));
        // One array more makes 42 nodes below the script: 41 arrays and the string. At 50 the
        // message still appears once, not once per level in excess.
        QCOMPARE(s.Eval(anidado(42)), QStringLiteral("ERROR: Nesting level exceeded."));
        QCOMPARE(s.Eval(anidado(50)), QStringLiteral("ERROR: Nesting level exceeded."));
        // The message becomes part of the output around it.
        const QString mixto = QStringLiteral("[['a',") + QString(42, u'[') + QStringLiteral("'x'") + QString(42, u']')
                              + QStringLiteral(",'b']]");
        // The same instance has already hit the limit twice. The "b" after the message shows that
        // the run goes on with the next item once the deep one is given up.
        QCOMPARE(s.Eval(mixto), QStringLiteral("aERROR: Nesting level exceeded.b"));
    }

    void erroresAlEjecutar_data()
    {
        QTest::addColumn<QString>("guion");
        QTest::addColumn<int>("error");
        QTest::newRow("top-level object") << "{'return':'a'}" << 13;
        // A number is refused only as a direct item of the script; one array further down it is
        // written out, as "[[1.5, ' ', 2e1]]" in evaluar_data shows.
        QTest::newRow("number among the top items") << "[5]" << 13;
        QTest::newRow("command given a string") << "[{'switch':'a'}]" << 13;
        // A placeholder takes a string, as in [{'q':'y'}], or an object, but not a bare number.
        QTest::newRow("command given a number") << "[{'otro':5}]" << 13;
        QTest::newRow("return given an object") << "[{'return':{'a':'b'}}]" << 13;
        QTest::newRow("placeholder given an object") << "[{'otro':{'a':{'b':1}}}]" << 13;
        // Null has its own error number inside a placeholder, whereas among the top items it is
        // written as "null".
        QTest::newRow("placeholder given null") << "[{'otro':{'a':null}}]" << 94;
    }
    void erroresAlEjecutar()
    {
        QFETCH(QString, guion);
        QFETCH(int, error);
        // The same instance must serve both calls: 41 arrays is the deepest script that still
        // runs, so a single level left over from the failed Eval would turn the "x" into the
        // nesting message.
        cJSONScript s;
        QCOMPARE(errorOf([&] { s.Eval(guion); }), error);
        // An error does not leave the instance deeper than it was.
        QCOMPARE(s.Eval(QString(41, u'[') + QStringLiteral("'x'") + QString(41, u']')), QStringLiteral("x"));
    }
};

TEBRIN_TEST(TestCJSONScript)
#include "tst_cJSONScript.moc"
