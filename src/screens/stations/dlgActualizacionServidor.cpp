/*
 * Sends one HTTP request to the configured host and port when the dialog is first shown, and logs
 * the exchange in a read-only console. Form_Load prepares the request object and EnviarPeticion
 * builds the text and starts connecting; from there the socket's signals drive everything. The
 * connected handler writes the text, arriving bytes pile up in m_respuesta, and the disconnect
 * hands them to ProcesarRespuesta. m_esperaTerminada tells the connecting phase from what follows
 * it, and m_fallo marks an exchange that an error has ended. host and port must therefore be set
 * before the first show.
 */
#include "dlgActualizacionServidor.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextCursor>
#include <QVBoxLayout>

#include "foundation/Variables.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "JSON.h"

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

// The state numbers a Winsock control reports, which the label shows while connecting.
int NumeroEstado(QAbstractSocket::SocketState estado)
{
    switch (estado) {
    case QAbstractSocket::UnconnectedState: return 0;
    case QAbstractSocket::BoundState: return 1;
    case QAbstractSocket::ListeningState: return 2;
    case QAbstractSocket::HostLookupState: return 4;
    case QAbstractSocket::ConnectingState: return 6;
    case QAbstractSocket::ConnectedState: return 7;
    case QAbstractSocket::ClosingState: return 8;
    }
    // Reached only by a state value that the cases above do not name.
    return 9;
}

// The Winsock number and a Spanish description of a socket error.
QPair<int, QString> ErrorSocket(QAbstractSocket::SocketError error, const QString& textoQt)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return {10061, QStringLiteral("Conexión rechazada")};
    case QAbstractSocket::HostNotFoundError: return {11001, QStringLiteral("No se encontró el servidor")};
    case QAbstractSocket::SocketTimeoutError: return {10060, QStringLiteral("Se agotó el tiempo de espera")};
    case QAbstractSocket::RemoteHostClosedError: return {10053, QStringLiteral("El servidor cerró la conexión")};
    case QAbstractSocket::NetworkError: return {10050, QStringLiteral("La red no está disponible")};
    case QAbstractSocket::SocketAccessError: return {10013, QStringLiteral("Permiso denegado")};
    // Other errors get 10000 plus Qt's own number and text, for example 10008 for
    // AddressInUseError (8).
    default: return {10000 + int(error), textoQt};
    }
}

}  // namespace

dlgActualizacionServidor::dlgActualizacionServidor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgActualizacionServidor"));
    setWindowTitle(QStringLiteral("Actualizacion servidor"));
    resize(ui::SizeTw(9000, 6600));

    lblEstado = new QLabel(QStringLiteral("Estado"), this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    txtConsole = new QPlainTextEdit(this);
    txtConsole->setObjectName(QStringLiteral("txtConsole"));
    txtConsole->setReadOnly(true);
    txtConsole->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(lblEstado);
    capas->addWidget(txtConsole, 1);

    wskConection = new QTcpSocket(this);
    connect(wskConection, &QTcpSocket::connected, this, &dlgActualizacionServidor::wskConection_Connect);
    connect(wskConection, &QTcpSocket::readyRead, this, &dlgActualizacionServidor::wskConection_DataArrival);
    connect(wskConection, &QTcpSocket::disconnected, this, &dlgActualizacionServidor::wskConection_Close);
    connect(wskConection, &QTcpSocket::errorOccurred, this, &dlgActualizacionServidor::wskConection_Error);
    // State numbers reach the label only while connecting. Once connected, the changes that come
    // with closing would otherwise overwrite the texts set by the handlers.
    connect(wskConection, &QTcpSocket::stateChanged, this, [this] {
        if (!m_esperaTerminada)
            MostrarEstadoSocket();
    });
}

dlgActualizacionServidor::~dlgActualizacionServidor()
{
    // Closing a connection still open signals its end: not to this half-destroyed dialog.
    wskConection->disconnect(this);
    wskConection->abort();
}

void dlgActualizacionServidor::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A show event comes each time the dialog is shown again; the flag keeps a later show from
    // starting a second exchange.
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
}

void dlgActualizacionServidor::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    // Must be false before EnviarPeticion, which returns at once when the wait is already over.
    m_esperaTerminada = false;
    m_fallo = false;
    m_respuesta.clear();
    m_peticion = std::make_unique<clsHTTP>();
    // Method, host and URI are set once here because limpiarParams leaves them in place.
    m_peticion->metodo(QStringLiteral("POST"));
    m_peticion->host(host);
    m_peticion->URI(QStringLiteral("/winsock/"));
    EnviarPeticion();
}

void dlgActualizacionServidor::EscribirConsola(const QString& texto)
{
    // The box keeps its lines as paragraphs: a CR LF becomes one line break.
    QString lineas = texto;
    // The pair is replaced before the lone CR. In the other order "a\r\nb" would become "a\n\nb"
    // and show an empty line.
    lineas.replace(kFinLinea, QStringLiteral("\n")).replace(u'\r', u'\n');
    // insertPlainText writes at the cursor, which the user can move by clicking even in a
    // read-only box, so it is taken to the end first. The second move keeps the newest line in
    // view.
    txtConsole->moveCursor(QTextCursor::End);
    txtConsole->insertPlainText(lineas + u'\n');
    txtConsole->moveCursor(QTextCursor::End);
}

void dlgActualizacionServidor::EnviarPeticion()
{
    if (m_esperaTerminada)
        return;
    EscribirConsola(QStringLiteral("Peticion HTTP: ") + kFinLinea + QStringLiteral("--"));
    // Needed before each build: generarPeticion adds its own headers to the list, and without
    // clearing they would appear twice.
    m_peticion->limpiarParams();
    m_peticion->addParam(QStringLiteral("id"), QStringLiteral("getdatos"), QStringLiteral("POST"));
    m_peticion->addParam(QStringLiteral("idSyA"), gIdCliente + gCodigoSucursal, QStringLiteral("POST"));
    // Kept in a member because it is sent later, from wskConection_Connect. The text ends in a
    // line end, so the closing "--" in the console falls on a line of its own.
    m_textoPeticion = m_peticion->generarPeticion();
    EscribirConsola(m_textoPeticion + QStringLiteral("--"));
    EscribirConsola(QStringLiteral("Conectandose al servidor..."));
    // Drops any connection still open or under way, since connectToHost needs an unconnected
    // socket.
    wskConection->abort();
    // The exchange goes on in the socket's signals: connected sends the request, an error
    // ends it, the service closing the connection hands over the reply.
    wskConection->connectToHost(host, port);
}

void dlgActualizacionServidor::MostrarEstadoSocket()
{
    lblEstado->setText(QString::number(NumeroEstado(wskConection->state())));
}

void dlgActualizacionServidor::wskConection_Connect()
{
    m_esperaTerminada = true;
    m_fallo = false;
    lblEstado->setText(QStringLiteral("Conectado"));
    EscribirConsola(QStringLiteral("Conectado, enviando datos..."));
    // UTF-8 is the encoding in which generarPeticion counted Content-Length.
    wskConection->write(m_textoPeticion.toUtf8());
}

void dlgActualizacionServidor::wskConection_DataArrival()
{
    // Nothing is interpreted yet: a piece may stop anywhere, and the end of the reply is known
    // only when the connection closes.
    m_respuesta += wskConection->readAll();
}

void dlgActualizacionServidor::wskConection_Close()
{
    // Picks up bytes still waiting in the socket, so the end of the reply is not lost.
    m_respuesta += wskConection->readAll();
    if (!m_respuesta.isEmpty()) {
        // The pieces are joined before they are read as text, so a character split
        // between two pieces stays whole.
        const QString respuesta = QString::fromUtf8(m_respuesta);
        // Emptied before processing, so that the next exchange starts without old bytes.
        m_respuesta.clear();
        if (ProcesarRespuesta(respuesta))
            lblEstado->setText(QStringLiteral("Sincronizacion satisfactoria"));
    }
    m_esperaTerminada = false;
    m_fallo = false;
    wskConection->close();
}

void dlgActualizacionServidor::wskConection_Error(QAbstractSocket::SocketError error)
{
    // The service closing the connection after its reply is the normal end (Close).
    if (error == QAbstractSocket::RemoteHostClosedError && m_esperaTerminada && !m_fallo)
        return;
    const auto [numero, descripcion] = ErrorSocket(error, wskConection->errorString());
    m_esperaTerminada = true;
    m_fallo = true;
    // Cleared before abort, which on an open connection signals the disconnect and runs
    // wskConection_Close; a broken-off reply must not be processed there.
    m_respuesta.clear();
    EscribirConsola(QStringLiteral("Error de conexion (") + QString::number(numero) + QStringLiteral("): ")
                    + descripcion);
    wskConection->abort();
    // Called directly because the state handler is silent once m_esperaTerminada is true; after
    // the abort the label shows 0.
    MostrarEstadoSocket();
}

bool dlgActualizacionServidor::ProcesarRespuesta(const QString& respuesta)
{
    int codigo = 0;
    try {
        m_peticion->convertirRespuesta(respuesta);
        // Read inside the try because a reply that splits well can still have a bad status line.
        // Once this succeeds, the same check inside getBodyData cannot raise.
        codigo = m_peticion->getResponseCode();
    } catch (const vb::Error& e) {
        EscribirConsola(QStringLiteral("Respuesta no valida: ") + e.Description());
        // False makes wskConection_Close leave the label as it was.
        return false;
    }
    EscribirConsola(QStringLiteral("Respuesta: "));
    EscribirConsola(QStringLiteral("--"));
    // Only the logged copy has its line breaks evened out; the values are taken from the reply as
    // received.
    EscribirConsola(NormalizarSaltos(respuesta) + kFinLinea + QStringLiteral("--"));
    const QString valor = m_peticion->getBodyData(QStringLiteral("dato"));
    if (codigo == 200) {
        JSON::JsonParse(valor);  // what it holds is not used yet: only its faults are logged
        const QString errores = JSON::JsonErrores();
        if (!errores.isEmpty())
            EscribirConsola(errores);
    } else {
        EscribirConsola(QStringLiteral("Ninguna accion realizada"));
    }
    return true;
}

QString dlgActualizacionServidor::NormalizarSaltos(const QString& texto)
{
    QString r;
    r.reserve(texto.size() + texto.size() / 8);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Neighbours are looked up in the source text, not in the result, so a break just written
        // is never doubled. "a\nb\r\nc\r" becomes "a\r\nb\r\nc\r\n": the lone LF and the lone CR
        // are completed, and the pair passes through one character at a time.
        if (c == u'\n' && (i == 0 || texto.at(i - 1) != u'\r')) {
            r += kFinLinea;
        } else if (c == u'\r' && (i + 1 >= texto.size() || texto.at(i + 1) != u'\n')) {
            r += kFinLinea;
        } else {
            r += c;
        }
    }
    return r;
}
