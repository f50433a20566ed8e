// The server update dialog against a small web service on a free port of 127.0.0.1: the
// request it sends, its log and its label, a reply in pieces, no service, bad replies.

#include <QtTest>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "screens/stations/dlgActualizacionServidor.h"

namespace {

// Answers one request: reads it whole (up to its final line end), then writes the reply's
// pieces a moment apart and closes the connection.
class ServicioPrueba : public QObject {
public:
    // Sent one by one, about 60 ms apart. An empty list makes the service close the connection
    // without writing anything.
    QStringList piezas;
    QByteArray recibido;

    // No port is given, so the system picks a free one; puerto is therefore meaningful only after
    // this call.
    bool iniciar() { return m_servidor.listen(QHostAddress::LocalHost); }
    quint16 puerto() const { return m_servidor.serverPort(); }

    ServicioPrueba()
    {
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = m_servidor.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                recibido += s->readAll();
                // The request may arrive in several reads, so it is tested as a whole after each.
                // The flag keeps a later read from starting a second reply, and as it is not
                // reset, an instance answers one request only.
                if (PeticionCompleta() && !m_respondiendo) {
                    m_respondiendo = true;
                    Escribir(s, 0);
                }
            });
        });
    }

private:
    bool PeticionCompleta() const
    {
        const qsizetype fin = recibido.indexOf("\r\n\r\n");
        if (fin < 0)
            return false;
        qsizetype largo = 0;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed removes
        // before the conversion. 16 is the length of "Content-Length: "; without that header the
        // length stays 0.
        for (const QByteArray& l : recibido.left(fin).split('\n'))
            if (l.startsWith("Content-Length: "))
                largo = l.mid(16).trimmed().toLongLong();
        // Beyond the headers there are 4 bytes for the empty line, the body, and the 2 of the line
        // end that Content-Length leaves out. For kPeticion that is 4 + 25 + 2 = 31 after fin.
        return recibido.size() >= fin + 4 + largo + 2;
    }
    // Each call writes one piece and leaves the next to a timer, so the event loop keeps running
    // between them. The socket may be deleted during such a pause; the QPointer then turns null
    // and the chain ends.
    void Escribir(QPointer<QTcpSocket> s, int i)
    {
        if (!s)
            return;
        if (i >= piezas.size()) {
            s->disconnectFromHost();
            return;
        }
        s->write(piezas[i].toUtf8());
        // Pushes the piece out at once, so that it is not held back and joined with the next.
        s->flush();
        // With this as the context, a pending timer is dropped when the service is destroyed.
        QTimer::singleShot(60, this, [this, s, i] { Escribir(s, i + 1); });
    }

    QTcpServer m_servidor;
    bool m_respondiendo = false;
};

QStringList Lineas(const dlgActualizacionServidor& d)
{
    // A log ending in a line break splits into one empty text too many. Only that one is removed,
    // so a blank line that belongs to the log remains: "a\n\n" gives "a" and "".
    QStringList l = d.txtConsole->toPlainText().split(u'\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// The last parameter is the customer and the branch set in init, CLI01 and 03, joined together.
// The body "id=getdatos&idSyA=CLI0103" has 25 characters.
const QString kPeticion = QStringLiteral(
    "POST /winsock/ HTTP/1.0\r\nHost: localhost\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    "Content-Length: 25\r\n\r\nid=getdatos&idSyA=CLI0103\r\n");

// What the log shows of the request: its lines (the last line end closes the body), then "--".
QStringList LineasPeticion()
{
    return QStringList{QStringLiteral("Peticion HTTP: "), QStringLiteral("--")}
           + kPeticion.chopped(2).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')
           + QStringList{QStringLiteral("--"), QStringLiteral("Conectandose al servidor...")};
}

}  // namespace

// The dialog and its service run in the same thread, so nothing moves unless the event loop does.
// That is why the tests wait with QTRY_ macros and qWait before they read the log and the label.
class TestDlgActualizacionServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<dlgActualizacionServidor> dialogo;
    std::unique_ptr<ServicioPrueba> servicio;

    // Opens the dialog against the test service answering with the given pieces.
    void abrir(const QStringList& piezas)
    {
        servicio = std::make_unique<ServicioPrueba>();
        servicio->piezas = piezas;
        // The service has to be listening before its port can be read, and the dialog gets that
        // port before it is shown, in time for its connection.
        QVERIFY(servicio->iniciar());
        dialogo = std::make_unique<dlgActualizacionServidor>();
        dialogo->port = servicio->puerto();
        dialogo->show();
    }

private slots:
    void init()
    {
        gIdCliente = QStringLiteral("CLI01");
        gCodigoSucursal = QStringLiteral("03");
    }
    void cleanup()
    {
        // The dialog goes first, so its connection ends while the service still exists.
        dialogo.reset();
        servicio.reset();
        gIdCliente.clear();
        gCodigoSucursal.clear();
    }

    void respuestaEnPiezas()
    {
        // The cuts fall inside a header name ("Ser" and "ver") and inside a JSON key ("me" and
        // "sa"), so no piece makes sense alone and the dialog has to join them before taking the
        // reply apart.
        abrir({QStringLiteral("HTTP/1.0 200 OK\r\nSer"), QStringLiteral("ver: prueba\r\n\r\ndato={\"me"),
               QStringLiteral("sa\":\"5\", \"total\": 12.5}\r\n")});
        QCOMPARE(dialogo->windowTitle(), QStringLiteral("Actualizacion servidor"));
        QTRY_COMPARE(dialogo->lblEstado->text(), QStringLiteral("Sincronizacion satisfactoria"));
        QCOMPARE(QString::fromUtf8(servicio->recibido), kPeticion);
        // The line end that closes the body shows up as the empty line before the final "--".
        const QStringList respuesta = {"Conectado, enviando datos...", "Respuesta: ", "--", "HTTP/1.0 200 OK",
                                       "Server: prueba", "", "dato={\"mesa\":\"5\", \"total\": 12.5}", "", "--"};
        QCOMPARE(Lineas(*dialogo), LineasPeticion() + respuesta);
    }

    void sinServicio()
    {
        quint16 libre = 0;
        {
            // The system hands out a free port, and the end of this block closes it again. That
            // leaves a number nobody listens on, so the connection is refused.
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost));
            libre = s.serverPort();
        }
        dialogo = std::make_unique<dlgActualizacionServidor>();
        dialogo->host = QStringLiteral("127.0.0.1");
        dialogo->port = libre;
        dialogo->show();
        QTRY_VERIFY(Lineas(*dialogo).size() > LineasPeticion().size());
        QTest::qWait(100);  // nothing more comes
        QStringList lineas = Lineas(*dialogo);
        // Exactly one line may follow those of the request: the failure is logged once and nothing
        // of a reply appears.
        QCOMPARE(lineas.size(), LineasPeticion().size() + 1);
        QCOMPARE(lineas.last(), QStringLiteral("Error de conexion (10061): Conexión rechazada"));
        QCOMPARE(dialogo->lblEstado->text(), QStringLiteral("0"));
    }

    // All rows expect the same final label. It tells that a reply was taken apart, while the last
    // log lines tell what came of its contents.
    void respuestas_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("despues");  // the log lines after the reply's own
        QTest::addColumn<QString>("estado");
        QTest::newRow("status not 200") << "HTTP/1.0 404 Not Found\r\n\r\ndato={}"
                                        << QStringList{"Ninguna accion realizada"} << "Sincronizacion satisfactoria";
        QTest::newRow("dato is not JSON") << "HTTP/1.0 200 OK\r\n\r\ndato=hola"
                                          << QStringList{"Invalid JSON"} << "Sincronizacion satisfactoria";
        // The body has dato as a JSON key and not as "dato=", so the row expects the same line as
        // for a text that is not JSON.
        QTest::newRow("dato as a quoted member") << "HTTP/1.0 200 OK\r\n\r\n{\"dato\":{\"a\":1}}"
                                                 << QStringList{"Invalid JSON"} << "Sincronizacion satisfactoria";
        // The position counts from 1: in "[tru]" the faulty word starts at 2, and the message
        // quotes the text from there on. It ends in a line break, hence the extra empty line.
        QTest::newRow("JSON with faults") << "HTTP/1.0 200 OK\r\n\r\ndato=[tru]"
                                          << QStringList{"Invalid Boolean at position 2 : tru]", ""}
                                          << "Sincronizacion satisfactoria";
    }
    void respuestas()
    {
        QFETCH(QString, respuesta);
        QFETCH(QStringList, despues);
        QFETCH(QString, estado);
        abrir({respuesta});
        QTRY_COMPARE(dialogo->lblEstado->text(), estado);
        // The log is compared as soon as the label has changed, so the dialog must have written
        // all its lines by then. The reply's own lines are derived from the row, with each line
        // end reduced to a line feed as the text box returns it.
        QStringList esperado = LineasPeticion() + QStringList{"Conectado, enviando datos...", "Respuesta: ", "--"}
                               + QString(respuesta).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')
                               + QStringList{"--"} + despues;
        QCOMPARE(Lineas(*dialogo), esperado);
    }

    void respuestaNoValida()
    {
        abrir({QStringLiteral("HTTP/1.0 200 OK\r\ndato={}")});
        // The lines of the request plus "Conectado, enviando datos...". The reply lacks the empty
        // line behind its headers, so just one more line is expected and no "Respuesta: " block.
        const int antes = int(LineasPeticion().size()) + 1;
        QTRY_VERIFY(Lineas(*dialogo).size() > antes);
        QTest::qWait(100);
        const QStringList lineas = Lineas(*dialogo);
        QCOMPARE(lineas.size(), antes + 1);
        QVERIFY2(lineas.last().startsWith(QStringLiteral("Respuesta no valida: ")), qPrintable(lineas.last()));
        QVERIFY(dialogo->lblEstado->text() != QStringLiteral("Sincronizacion satisfactoria"));
    }

    // A service that closes without a word: nothing is logged for the reply.
    void cierreSinRespuesta()
    {
        abrir({});
        QTRY_VERIFY(Lineas(*dialogo).contains(QStringLiteral("Conectado, enviando datos...")));
        // The log is read only after the connection has ended, when anything the dialog has to say
        // about the closing could already be there.
        QTRY_VERIFY(dialogo->wskConection->state() == QAbstractSocket::UnconnectedState);
        QCOMPARE(Lineas(*dialogo).last(), QStringLiteral("Conectado, enviando datos..."));
        QCOMPARE(dialogo->lblEstado->text(), QStringLiteral("Conectado"));
    }

    void saltosDeLinea_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("normalizado");
        QTest::newRow("lone LF") << "a\nb" << "a\r\nb";
        QTest::newRow("lone CR") << "a\rb\r" << "a\r\nb\r\n";
        // An existing pair has to be seen as one break; replacing every line feed on its own would
        // give "a\r\r\nb".
        QTest::newRow("CR LF stays") << "a\r\nb" << "a\r\nb";
        // In this order the two characters are no pair, so each counts as a break of its own and
        // becomes a full one.
        QTest::newRow("LF CR") << "\n\r" << "\r\n\r\n";
        QTest::newRow("mixed") << "h\r\n\r\nx\ny" << "h\r\n\r\nx\r\ny";
    }
    void saltosDeLinea()
    {
        QFETCH(QString, texto);
        QFETCH(QString, normalizado);
        QCOMPARE(dlgActualizacionServidor::NormalizarSaltos(texto), normalizado);
    }
};

TEBRIN_TEST(TestDlgActualizacionServidor)
#include "tst_dlgActualizacionServidor.moc"
