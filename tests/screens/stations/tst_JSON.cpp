// The lenient JSON reader: the tree it builds and its error lines, innermost first.

#include <QtTest>

#include "ErrorOf.h"
#include "TestRegistry.h"
#include "screens/stations/JSON.h"

using JSON::Nodo;

namespace {

// A tree written back in a compact form, to compare whole results in one line:
// {k:v,...} [v,...] 'text' numbers as read, true false null, ~ for Empty.
QString Forma(const Nodo& n)
{
    switch (n.tipo()) {
    case Nodo::Tipo::Vacio: return QStringLiteral("~");
    case Nodo::Tipo::Nulo: return QStringLiteral("null");
    case Nodo::Tipo::Logico: return n.logico() ? QStringLiteral("true") : QStringLiteral("false");
    case Nodo::Tipo::Numero: return n.texto();
    case Nodo::Tipo::Texto: return u'\'' + n.texto() + u'\'';
    case Nodo::Tipo::Objeto: {
        QStringList m;
        for (const QString& k : n.Keys())
            m << k + u':' + Forma(n.Item(k));
        return u'{' + m.join(u',') + u'}';
    }
    case Nodo::Tipo::Lista: {
        QStringList m;
        for (qsizetype i = 1; i <= n.Count(); ++i)
            m << Forma(n.Item(i));
        return u'[' + m.join(u',') + u']';
    }
    }
    return {};
}

const QString kTipos = QStringLiteral("No coinciden los tipos");

}  // namespace

class TestJSON : public QObject {
    Q_OBJECT

private slots:
    void lectura_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("arbol");
        QTest::addColumn<QString>("errores");
        QTest::newRow("empty containers") << "[]" << "[]" << "";
        QTest::newRow("empty object") << " {} tail ignored" << "{}" << "";
        QTest::newRow("standard") << "{\"a\": [1, -0.5e2, true, false, null, \"x\\\"y\"], \"b\": {}}"
                                  << "{a:[1,-0.5e2,true,false,null,'x\"y'],b:{}}" << "";
        QTest::newRow("order and exact keys") << "{z:1, A:2, a:3}" << "{z:1,A:2,a:3}" << "";
        QTest::newRow("unquoted key") << "{a:'x'}" << "{a:'x'}" << "";
        QTest::newRow("key blanks dropped") << "{'first name':1}" << "{firstname:1}" << "";
        QTest::newRow("quoted colon in key") << "{'a:b':1}" << "{a:b:1}" << "";
        QTest::newRow("missing and leading commas") << "[1 2]" << "[1,2]" << "";
        QTest::newRow("leading comma") << "[,1]" << "[1]" << "";
        QTest::newRow("comments and parentheses") << "/* c */ ( {'a': // note\n1} )" << "{a:1}" << "";
        QTest::newRow("stars inside a block comment") << "/* a ** / still */ [1]" << "[1]" << "";
        QTest::newRow("escapes") << "['a\\u0041', 'a\\qb', '\\t\\n\\/']" << "['aA','aqb','\t\n/']" << "";
        QTest::newRow("other quote inside") << "[\"it's\", 'say \"hi\"']" << "['it's','say \"hi\"']" << "";
        QTest::newRow("short unicode escape") << "[\"\\u20\"]"
                                              << "[' ']" << "Missing ']': [\"\\u20\"]\r\n";
        QTest::newRow("unterminated string") << "['abc" << "['abc']" << "Missing ']': ['abc\r\n";
        QTest::newRow("unterminated object, last 20") << "{'clave_larga_de_prueba': 'valor'"
                                                      << "{clave_larga_de_prueba:'valor'}"
                                                      << "Missing '}': _de_prueba': 'valor'\r\n";
        QTest::newRow("trailing comma") << "[1,]" << "[1]" << kTipos + ": ]\r\n";
        QTest::newRow("number then letters") << "[12abc]" << "[12]" << kTipos + ": abc]\r\n";
        QTest::newRow("number cut by the end") << "[12" << "[~]" << "Missing ']': [12\r\n";
        QTest::newRow("True is no literal") << "[True]" << "[]" << kTipos + ": True]\r\n";
        QTest::newRow("duplicate key keeps the first") << "{'a':1,'a':2}" << "{a:1}"
                                                       << "Esta clave ya está asociada a un elemento de esta colección: a\r\n";
        QTest::newRow("key without colon") << "{'a' 1}" << "{a:1}" << "Invalid Key at position 6 : a\r\n";
        QTest::newRow("misspelt boolean in array") << "[tru, 2]" << "[false,2]"
                                                   << "Invalid Boolean at position 2 : tru, 2]\r\n";
        QTest::newRow("misspelt null in array") << "[nul 3]" << "[~,3]" << "Invalid null value at position 2 : nul 3]\r\n";
        // In an object the faulty word is then read as the next key.
        QTest::newRow("misspelt boolean in object") << "{'a':fals}" << "{a:false,fals}:~}"
                                                    << "Invalid Boolean at position 6 : fals}\r\n"
                                                       "Missing '}': {'a':fals}\r\n";
        QTest::newRow("nested failure, innermost first") << "{'p':{'q':zz}}" << "{p:{}}"
                                                         << kTipos + ": q\r\n" + kTipos + ": p\r\n";
        QTest::newRow("failure inside array inside object") << "{'a':[1, x]}" << "{a:[1]}"
                                                            << kTipos + ": x]}\r\n" + kTipos + ": a\r\n";
    }
    void lectura()
    {
        QFETCH(QString, texto);
        QFETCH(QString, arbol);
        QFETCH(QString, errores);
        const std::optional<Nodo> r = JSON::JsonParse(texto);
        QVERIFY(r);
        QCOMPARE(Forma(*r), arbol);
        QCOMPARE(JSON::JsonErrores(), errores);
    }

    void sinObjeto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks and comments only") << "  // nada\n /* x */ ";
        QTest::newRow("a number") << "5";
        QTest::newRow("a string") << "'hola'";
    }
    void sinObjeto()
    {
        QFETCH(QString, texto);
        JSON::JsonParse(QStringLiteral("[x]"));  // errors of an earlier read do not stay
        QVERIFY(!JSON::JsonParse(texto));
        QCOMPARE(JSON::JsonErrores(), QStringLiteral("Invalid JSON"));
    }

    // Deep nesting is a raised error with a line per container, never a crash.
    void anidamiento()
    {
        const QString profundo = QString(2000, u'[');
        const std::optional<Nodo> r = JSON::JsonParse(profundo);
        QVERIFY(r);
        const QStringList lineas = JSON::JsonErrores().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lineas.size(), JSON::kMaxAnidamiento);
        QVERIFY(lineas.first().startsWith(QStringLiteral("Demasiados niveles de anidamiento: [[[[")));
        // Exactly the limit reads cleanly.
        const QString justo = QString(JSON::kMaxAnidamiento, u'[') + QString(JSON::kMaxAnidamiento, u']');
        QVERIFY(JSON::JsonParse(justo));
        QCOMPARE(JSON::JsonErrores(), QString());
    }

    // "." is the decimal mark whatever the regional settings.
    void numerosSinRegion()
    {
        const QLocale antes;
        QLocale::setDefault(QLocale(QStringLiteral("es_CO")));
        const std::optional<Nodo> r = JSON::JsonParse(QStringLiteral("[1.5, 1e3, 2,5]"));
        QLocale::setDefault(antes);
        QVERIFY(r);
        QCOMPARE(r->Item(1).numero(), 1.5);
        QCOMPARE(r->Item(2).numero(), 1000.0);
        QCOMPARE(Forma(*r), QStringLiteral("[1.5,1e3,2,5]"));
        QCOMPARE(JSON::JsonErrores(), QString());
    }

    void nodos()
    {
        const std::optional<Nodo> r = JSON::JsonParse(QStringLiteral("{'a':[10,20]}"));
        QVERIFY(r && r->esObjeto());
        QVERIFY(r->Exists(QStringLiteral("a")));
        QVERIFY(!r->Exists(QStringLiteral("A")));
        QCOMPARE(r->Item(QStringLiteral("falta")).tipo(), Nodo::Tipo::Vacio);
        const Nodo lista = r->Item(QStringLiteral("a"));
        QCOMPARE(lista.Item(2).numero(), 20.0);
        QCOMPARE(errorOf([&] { lista.Item(0); }), 9);
        QCOMPARE(errorOf([&] { lista.Item(3); }), 9);
    }
};

TEBRIN_TEST(TestJSON)
#include "tst_JSON.moc"
