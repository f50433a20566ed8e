// The HTTP request text, byte for byte, and replies taken apart.

#include <QtTest>

#include "ErrorOf.h"
#include "TestRegistry.h"
#include "screens/stations/clsHTTP.h"

// No connection is opened here: one half of the tests fills an object through its setters and
// addParam and compares the text from generarPeticion, the other half hands a reply to
// convertirRespuesta and reads it through the getters. Parameters and headers stay in the object
// between requests, so the order of calls matters.
class TestClsHTTP : public QObject {
    Q_OBJECT

private slots:
    void peticionPost()
    {
        clsHTTP h;
        h.metodo(QStringLiteral("post"));
        h.host(QStringLiteral("192.168.1.20"));
        h.URI(QStringLiteral("/api/pedidos"));
        h.addParam(QStringLiteral("mesa"), QStringLiteral("12"), QStringLiteral("POST"));
        h.addParam(QStringLiteral("nota"), QStringLiteral("sin hielo & sal"), QStringLiteral("POST"));
        QCOMPARE(h.metodo(), QStringLiteral("POST"));
        // Content-Length covers the encoded body alone: "mesa=12" is 7, "&" 1 and
        // "nota=sin%20hielo%20%26%20sal" 28, together 36. The line end written after the body is
        // not counted.
        QCOMPARE(h.generarPeticion(),
                 QStringLiteral("POST /api/pedidos HTTP/1.0\r\n"
                                "Host: 192.168.1.20\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\n"
                                "Content-Length: 36\r\n"
                                "\r\n"
                                "mesa=12&nota=sin%20hielo%20%26%20sal\r\n"));
    }

    // GET parameters go into the request line behind a "?", and no Content-Type or Content-Length
    // is written. Two line ends still follow the empty line's place: one closes the headers, the
    // other stands after the empty body.
    void peticionGet()
    {
        clsHTTP h;
        h.metodo(QStringLiteral("GET"));
        h.host(QStringLiteral("localhost"));
        h.URI(QStringLiteral("/clima"));
        // The kind is matched without case. The "á" becomes its two UTF-8 bytes, C3 and A1, and
        // even the full stop is encoded, as %2E.
        h.addParam(QStringLiteral("ciudad"), QStringLiteral("Bogotá D.C."), QStringLiteral("get"));
        h.addParam(QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("PUT"));  // no such kind: nothing
        const QString texto = h.generarPeticion();
        QCOMPARE(texto.section(QStringLiteral("\r\n"), 0, 0),
                 QStringLiteral("GET /clima?ciudad=Bogot%C3%A1%20D%2EC%2E HTTP/1.0"));
        QCOMPARE(texto, QStringLiteral("GET /clima?ciudad=Bogot%C3%A1%20D%2EC%2E HTTP/1.0\r\nHost: localhost\r\n\r\n\r\n"));
    }

    // Values are encoded per UTF-8 byte with two hex digits; the route of comando keeps
    // its "%2F" once.
    void codificacion()
    {
        // Small codes keep their leading zero (%0A, %09), since the decoder takes two digits after
        // each percent sign. The last character needs four bytes and so gives four groups.
        QCOMPARE(clsHTTP::CodificarParametro(QStringLiteral("a\nb\tc=é€😀")),
                 QStringLiteral("a%0Ab%09c%3D%C3%A9%E2%82%AC%F0%9F%98%80"));
        // %C3 and %A9 are two bytes of one character and have to be joined before being read as
        // UTF-8. A group that is not hexadecimal, %zz, gives one blank, and reading goes on behind
        // it.
        QCOMPARE(clsHTTP::DecodificarParametro(QStringLiteral("a%0Ab%C3%A9%zz!")), QStringLiteral("a\nbé !"));
        // The percent sign is part of the sample because it must itself be encoded, or the round
        // trip would take it for the start of a group.
        const QString todo = QStringLiteral("ñ & = /x\r\n%");
        QCOMPARE(clsHTTP::DecodificarParametro(clsHTTP::CodificarParametro(todo)), todo);

        clsHTTP h;
        h.metodo(QStringLiteral("POST"));
        // The route is kept and returned in plain form and travels as the parameter r, ahead of
        // those added later. Encoding it a second time would turn %2F into %252F.
        h.comando(QStringLiteral("ventas/dia"));
        QCOMPARE(h.comando(), QStringLiteral("ventas/dia"));
        h.addParam(QStringLiteral("n"), QStringLiteral("é"), QStringLiteral("POST"));
        // Content-Length counts bytes: "r=ventas%2Fdia&n=%C3%A9" is 23 of them.
        const QString texto = h.generarPeticion();
        QVERIFY(texto.contains(QStringLiteral("Content-Length: 23\r\n")));
        QVERIFY(texto.endsWith(QStringLiteral("\r\n\r\nr=ventas%2Fdia&n=%C3%A9\r\n")));
    }

    void cabeceras()
    {
        clsHTTP h;
        h.metodo(QStringLiteral("POST"));
        h.host(QStringLiteral("h"));
        h.URI(QStringLiteral("/"));
        // Added headers come before the ones the object writes itself, so X-Uno stands ahead of
        // Host.
        h.addParam(QStringLiteral("X-Uno"), QStringLiteral("1"), QStringLiteral("Header"));
        const QString primera = h.generarPeticion();
        QCOMPARE(primera, QStringLiteral("POST / HTTP/1.0\r\nX-Uno: 1\r\nHost: h\r\nContent-Type: "
                                         "application/x-www-form-urlencoded\r\nContent-Length: 0\r\n\r\n\r\n"));
        // A second call without limpiarParams repeats the added headers.
        const QString segunda = h.generarPeticion();
        // generarPeticion adds its own headers to the stored list, so they pile up with each call.
        // An object used for several requests needs limpiarParams between them.
        QCOMPARE(segunda.count(QStringLiteral("Host: h\r\n")), 2);
        QCOMPARE(segunda.count(QStringLiteral("Content-Length: 0\r\n")), 2);
        h.limpiarParams();
        QCOMPARE(h.generarPeticion().count(QStringLiteral("Host: h\r\n")), 1);

        // A line break in a header would let the value write headers of its own.
        QCOMPARE(errorOf([&] { h.addParam(QStringLiteral("X"), QStringLiteral("a\r\nSet-Cookie: b"), QStringLiteral("HEADER")); }), 5);
        // The name is checked as well as the value, and a lone line feed is enough to be refused.
        QCOMPARE(errorOf([&] { h.addParam(QStringLiteral("X\nY"), QStringLiteral("a"), QStringLiteral("HEADER")); }), 5);
        QVERIFY(!h.generarPeticion().contains(QStringLiteral("Set-Cookie")));
    }

    // The request line ends at its first line break: a URI (or a method) holding one is
    // refused as a header is, and the refused call adds nothing to the next request.
    void lineaDePeticion_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("uri");
        // Written as it stands, this URI would finish the request line early and begin a header of
        // its own; the closing "X: /c" would take in the " HTTP/1.0" that follows the URI.
        QTest::newRow("uri crlf") << "GET" << "/a HTTP/1.0\r\nSet-Cookie: b\r\nX: /c";
        QTest::newRow("uri lf") << "POST" << "/a\nSet-Cookie: b";
        QTest::newRow("uri cr") << "GET" << "/a\rSet-Cookie: b";
        QTest::newRow("metodo") << "GET /a HTTP/1.0\r\nSet-Cookie: b\r\nX:" << "/c";
    }
    void lineaDePeticion()
    {
        QFETCH(QString, metodo);
        QFETCH(QString, uri);
        clsHTTP h;
        h.metodo(metodo);
        h.host(QStringLiteral("h"));
        h.URI(uri);
        QCOMPARE(h.URI(), uri);  // stored unchanged
        // The setters accept anything, so the refusal comes only when the request is put together.
        QCOMPARE(errorOf([&] { h.generarPeticion(); }), 5);
        h.URI(QStringLiteral("/c"));
        h.metodo(QStringLiteral("GET"));
        // A single Host line shows that the refused call stored no header; otherwise it would
        // appear twice here, as it does in cabeceras.
        QCOMPARE(h.generarPeticion(), QStringLiteral("GET /c HTTP/1.0\r\nHost: h\r\n\r\n\r\n"));
    }

    // The first line end closes the status line and the first empty line closes the headers.
    // Neither line end is kept in mResHead, and a name that is not found gives an empty text and
    // no error.
    void respuesta()
    {
        clsHTTP h;
        h.convertirRespuesta(QStringLiteral("HTTP/1.0 200 OK\r\nServer: prueba\r\nA: 1\r\n\r\ntotal=15\r\nresto=2"));
        QCOMPARE(h.mResCod, QStringLiteral("HTTP/1.0 200 OK"));
        QCOMPARE(h.mResHead, QStringLiteral("Server: prueba\r\nA: 1"));
        QCOMPARE(h.getResponseCode(), 200);
        QCOMPARE(h.getBodyData(QStringLiteral("total")), QStringLiteral("15"));
        QCOMPARE(h.getBodyData(QStringLiteral("resto")), QStringLiteral("2"));
        QCOMPARE(h.getBodyData(QStringLiteral("falta")), QString());
        QCOMPARE(h.getHeaderData(QStringLiteral("Server")), QStringLiteral("prueba"));
        QCOMPARE(h.getHeaderData(QStringLiteral("A")), QStringLiteral("1"));
        QCOMPARE(h.getHeaderData(QStringLiteral("X-No")), QString());

        h.convertirRespuesta(QStringLiteral("HTTP/1.0 404 Not Found\r\nA: 1\r\n\r\ndato=x"));
        // With this status the body is not consulted: the caller gets the error text in place of
        // the "x" that dato holds.
        QCOMPARE(h.getBodyData(QStringLiteral("dato")), QStringLiteral("Error HTTP: 404"));

        // No headers at all: the empty line follows the status line.
        h.convertirRespuesta(QStringLiteral("HTTP/1.0 200 OK\r\n\r\ndato=y"));
        QCOMPARE(h.mResHead, QString());
        QCOMPARE(h.getBodyData(QStringLiteral("dato")), QStringLiteral("y"));
    }

    // Positions are not 16-bit: long header blocks and bodies are taken apart.
    void respuestaLarga()
    {
        const QString relleno(40000, u'x');
        clsHTTP h;
        // The padding puts Final, and later clave, beyond position 32767, the largest a signed
        // 16-bit number can hold.
        h.convertirRespuesta(QStringLiteral("HTTP/1.0 200 OK\r\nX-Largo: ") + relleno
                             + QStringLiteral("\r\nFinal: si\r\n\r\n") + relleno + QStringLiteral("\r\nclave=valor"));
        QCOMPARE(h.getHeaderData(QStringLiteral("Final")), QStringLiteral("si"));
        QCOMPARE(h.getHeaderData(QStringLiteral("X-Largo")), relleno);
        QCOMPARE(h.getBodyData(QStringLiteral("clave")), QStringLiteral("valor"));
        h.metodo(QStringLiteral("GET"));
        h.addParam(QStringLiteral("v"), QString(40000, u' '), QStringLiteral("GET"));
        // The 40000 blanks grow to 120000 characters when encoded, all of them in the request
        // line.
        QCOMPARE(h.generarPeticion().count(QStringLiteral("%20")), 40000);
    }

    void respuestaInvalida_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("alConvertir");  // fails taking it apart, else reading the code
        QTest::addColumn<int>("error");
        QTest::newRow("no line end") << "HTTP/1.0 200 OK" << true << 5;
        QTest::newRow("no empty line") << "HTTP/1.0 200 OK\r\nA: 1\r\ndato=x" << true << 5;
        // The code is taken from between two blanks, so a status line that ends right after 200
        // fails although the number is there.
        QTest::newRow("no second blank") << "HTTP/1.0 200\r\n\r\n" << false << 5;
        QTest::newRow("code not a number") << "HTTP/1.0 dos OK\r\n\r\n" << false << 13;
    }
    void respuestaInvalida()
    {
        QFETCH(QString, respuesta);
        QFETCH(bool, alConvertir);
        QFETCH(int, error);
        clsHTTP h;
        // A good reply is loaded first, so that a failed conversion can be seen to leave it in
        // place.
        h.convertirRespuesta(QStringLiteral("HTTP/1.0 200 OK\r\nA: 1\r\n\r\nprevio=1"));
        const int alPartir = errorOf([&] { h.convertirRespuesta(respuesta); });
        if (alConvertir) {
            QCOMPARE(alPartir, error);
            QCOMPARE(h.mResBody, QStringLiteral("previo=1"));  // the last reply stays
        } else {
            // A faulty status line passes the conversion unnoticed. The error appears when the
            // code is read, and getBodyData meets the same one because it looks at the code before
            // the body.
            QCOMPARE(alPartir, 0);
            QCOMPARE(errorOf([&] { h.getResponseCode(); }), error);
            QCOMPARE(errorOf([&] { h.getBodyData(QStringLiteral("x")); }), error);
        }
    }
};

TEBRIN_TEST(TestClsHTTP)
#include "tst_clsHTTP.moc"
