#include "Utilidades.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <QWindow>

#include "FechaTrabajo.h"
#include "MensajesSinEspera.h"
#include "clsConnAdmin.h"
#include "Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace Utilidades {

// =================================================================================
// Platform message box
// =================================================================================
namespace {

void mensajePorDefecto(const QString& texto, int botones, const QString& titulo)
{
    // A box wherever there are windows; a program without them (a tool) writes the
    // message to its error output. Tests install their own handler.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ui::MsgBox(texto, botones, titulo);
        return;
    }
    qWarning().noquote() << (titulo.isEmpty() ? texto : titulo + QStringLiteral(": ") + texto);
}

ManejadorMensaje& manejadorActual()
{
    static ManejadorMensaje manejador;
    return manejador;
}

// "Error 6 (Desbordamiento) in procedure Ahora of Módulo ModuleUtilidades"
QString textoError(int numero, const QString& descripcion, const QString& procedimiento)
{
    return QStringLiteral("Error ") + QString::number(numero) + QStringLiteral(" (") + descripcion
        + QStringLiteral(") in procedure ") + procedimiento
        + QStringLiteral(" of Módulo ModuleUtilidades");
}

// The boxes shown without waiting: how many guards live, the boxes on screen and when
// each text's last box (one that waited included) was closed, by title and text.
struct EstadoSinEspera {
    int guardas = 0;
    QElapsedTimer reloj;
    QHash<QString, QPointer<QMessageBox>> abiertas;
    QHash<QString, qint64> cerradas;
};

EstadoSinEspera& sinEspera()
{
    static EstadoSinEspera e;
    if (!e.reloj.isValid())
        e.reloj.start();
    return e;
}

constexpr qint64 kPausaMismoMensaje = 60 * 1000;

// Whether the program's connection holds a transaction open now.
bool transaccionAbierta()
{
    if (!gConexion)
        return false;
    try {
        return gConexion->connection().transactionDepth() > 0;
    } catch (const vb::Error&) {
        return false;  // closed
    }
}

// The seam's box that does not wait. Not modal, it would be blocked like any other window by
// a modal window open at the same time (a dialog run by exec(), a box that waits): its button
// would take no click and no key until that window closed. So it is made, for the window
// system only, a transient of the topmost modal window whenever one blocks it: that window
// no longer blocks it, and it stays a window of its own (a child widget would close unread
// with that window). A modal window opened over it later does the same again.
class CajaSinEspera : public ui::CajaMensaje {
public:
    using ui::CajaMensaje::CajaMensaje;

protected:
    bool event(QEvent* e) override
    {
        const bool hecho = ui::CajaMensaje::event(e);
        if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::Show)
            sobreLaModal();
        return hecho;
    }

private:
    void sobreLaModal()
    {
        QWindow* propia = windowHandle();
        QWindow* modal = QGuiApplication::modalWindow();
        // A modal window of its own (a box opened over it) blocks it as a child's does.
        if (!propia || !modal || modal == propia || propia->isAncestorOf(modal, QWindow::IncludeTransients))
            return;
        propia->setTransientParent(modal);
    }
};

// A message box on screen now, waiting or not, with this title and text.
QMessageBox* cajaEnPantalla(const QString& titulo, const QString& texto)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* caja = qobject_cast<QMessageBox*>(w);
        if (caja && caja->isVisible() && caja->windowTitle() == titulo && caja->text() == texto)
            return caja;
    }
    return nullptr;
}

// `pausa`: a text whose box was closed less than a minute ago makes no new one (the
// chores that repeat a failure every tick); otherwise only an open box of the same text
// holds the next one back. A box that waits counts as well: its text on screen makes no
// box here, and its closing starts the minute.
void mensajeSinEspera(const QString& texto, int botones, const QString& titulo, bool pausa)
{
    EstadoSinEspera& e = sinEspera();
    const QString clave = titulo + QChar(0x1f) + texto;
    const QString tituloCaja = titulo.isEmpty() ? ui::TituloAplicacion() : titulo;
    const auto alCerrar = [clave] {
        EstadoSinEspera& s = sinEspera();
        s.abiertas.remove(clave);
        s.cerradas.insert(clave, s.reloj.elapsed());
    };
    if (e.abiertas.value(clave))
        return;
    if (QMessageBox* otra = cajaEnPantalla(tituloCaja, texto)) {
        static constexpr char kVigilada[] = "tebrin_cierreVigilado";
        if (!otra->property(kVigilada).toBool()) {
            otra->setProperty(kVigilada, true);
            QObject::connect(otra, &QDialog::finished, otra, alCerrar);
        }
        return;
    }
    const auto cierre = e.cerradas.constFind(clave);
    if (pausa && cierre != e.cerradas.cend() && e.reloj.elapsed() - *cierre < kPausaMismoMensaje)
        return;
    // The seam's box (its answer is never read), closed by its one button or Escape.
    auto* caja = new CajaSinEspera(ui::IconoMsgBox(botones), tituloCaja, texto);
    caja->setAttribute(Qt::WA_DeleteOnClose);
    caja->setWindowModality(Qt::NonModal);
    caja->setWindowFlag(Qt::WindowStaysOnTopHint);
    caja->setWindowIcon(QApplication::windowIcon());
    QPushButton* aceptar = ui::BotonMsgBox(*caja, QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    caja->setDefaultButton(aceptar);
    caja->setEscapeButton(aceptar);
    e.abiertas.insert(clave, caja);
    QObject::connect(caja, &QDialog::finished, alCerrar);
    caja->show();
}

}  // namespace

void MostrarMensajePlataforma(const QString& texto, int botones, const QString& titulo)
{
    const ManejadorMensaje& m = manejadorActual();
    const bool conVentanas = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (m)
        m(texto, botones, titulo);
    else if (conVentanas && sinEspera().guardas > 0)
        mensajeSinEspera(texto, botones, titulo, true);
    else if (conVentanas && transaccionAbierta())
        // A box that waited here would keep the transaction open (and, on a server, the
        // other stations' writes waiting) for as long as the user takes to answer it, and
        // its event loop would run the timers' work inside that transaction. The box shows
        // without waiting; what the caller does next is what it did after the answer.
        mensajeSinEspera(texto, botones, titulo, false);
    else
        mensajePorDefecto(texto, botones, titulo);
}

MensajesSinEspera::MensajesSinEspera()
{
    ++sinEspera().guardas;
}

MensajesSinEspera::~MensajesSinEspera()
{
    --sinEspera().guardas;
}

int MensajesSinEspera::Abiertos()
{
    const EstadoSinEspera& e = sinEspera();
    return int(std::count_if(e.abiertas.cbegin(), e.abiertas.cend(), [](const QPointer<QMessageBox>& c) { return !c.isNull(); }));
}

ManejadorMensaje EstablecerManejadorMensaje(ManejadorMensaje manejador)
{
    ManejadorMensaje anterior = std::move(manejadorActual());
    manejadorActual() = std::move(manejador);
    return anterior;
}

// =================================================================================
// Values and formats
// =================================================================================
namespace {

QString dosDigitos(int n)
{
    return vb::Right(QString::number(100 + n), 2);
}

}  // namespace

QDate FechaValor(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDate && valor.toDate().isValid())
        return valor.toDate();
    if (valor.typeId() == QMetaType::QDateTime && valor.toDateTime().isValid())
        return valor.toDateTime().date();
    if (valor.typeId() == QMetaType::QString) {
        const QString texto = valor.toString().trimmed();
        const QString dia = texto.left(10);
        for (const char* formato : {"dd/MM/yyyy", "yyyy/MM/dd", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(dia, QLatin1String(formato));
            if (d.isValid()) return d;
        }
        if (vb::IsDate(QVariant(texto))) {
            const QDate d = vb::CDate(QVariant(texto)).date();
            if (d.isValid() && d != QDate(1899, 12, 30)) return d;  // VB's day zero: a time alone
        }
    }
    throw vb::Error(vb::ErrTypeMismatch,
                    QStringLiteral("No es una fecha válida: \"%1\"").arg(valor.toString()),
                    QStringLiteral("Utilidades.FechaValor"));
}

QDate FechaTrabajoValor()
{
    // With the database open, the day is the one its control row holds: another station
    // may have closed the day this station started with.
    if (gConexion) return FechaTrabajo::Leer();
    if (gFechaTrabajo.isValid()) return gFechaTrabajo;
    if (!gFechaTrabajoTexto.isEmpty()) return FechaValor(gFechaTrabajoTexto);
    throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("No hay fecha de trabajo"),
                    QStringLiteral("Utilidades.FechaTrabajoValor"));
}

QString FechaSQL(const QVariant& valor)
{
    if (!vb::IsDate(valor))
        return QString();
    QDate d;
    try {
        d = vb::CDate(valor).date();
    } catch (const vb::Error&) {
        return QString();
    }
    if (!d.isValid())
        return QString();
    return QString::number(d.year()) + QLatin1Char('/') + dosDigitos(d.month()) + QLatin1Char('/')
        + dosDigitos(d.day());
}

QStringList ListaMeses()
{
    return {QStringLiteral("Enero"),   QStringLiteral("Febrero"),   QStringLiteral("Marzo"),
            QStringLiteral("Abril"),   QStringLiteral("Mayo"),      QStringLiteral("Junio"),
            QStringLiteral("Julio"),   QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),
            QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre"),
            QString()};
}

QString Ahora()
{
    try {
        QString t = vb::Format(vb::Now(), QStringLiteral("HH:mm:ss"));
        if (t.size() == 7)
            t.prepend(QLatin1Char('0'));
        return t;
    } catch (const vb::Error& e) {
        MostrarMensajePlataforma(textoError(e.Number(), e.Description(), QStringLiteral("Ahora")));
    } catch (const std::exception& e) {
        MostrarMensajePlataforma(
            textoError(vb::ErrInvalidCall, QString::fromLocal8Bit(e.what()), QStringLiteral("Ahora")));
    }
    return QString();
}

QString FormatoMoneda(double valor, bool /*sinUso*/)
{
    return vb::FormatNumber(valor, gFacturacionDecimales ? 2 : 0);
}

QString FormatoCantidad(double valor)
{
    int decimales = 0;
    if (valor > -1 && valor < 1)
        decimales = 4;
    else if (valor - vb::Fix(valor) != 0)
        decimales = 2;
    return vb::FormatNumber(valor, decimales);
}

double RedondearValor(double valor, bool flag)
{
    if (!gRedondearValores)
        return vb::Round(valor);
    const double base = vb::Fix(valor / 100) * 100;
    const double resto = valor - base;
    const double umbral = flag ? 20 : 50;
    return resto >= umbral ? base + 50 : base;
}

QString EtiquetaNombreMesa(const QString& id)
{
    try {
        if (!vb::IsNumeric(id))
            return QStringLiteral(" Mesa ") + id;
        const qint16 entero = vb::CInt(id);
        if (entero > 2000)
            return QStringLiteral(" Domicilio ") + QString::number(entero - 2000);
        const double numero = vb::CDbl(id);
        if (numero >= 1000)
            return QStringLiteral("Mostrador ") + vb::CStr(numero - 1000);
        return QStringLiteral(" Mesa ") + id;
    } catch (const vb::Error& e) {
        MostrarMensajePlataforma(
            textoError(e.Number(), e.Description(), QStringLiteral("EtiquetaNombreMesa")));
    }
    return QString();
}

qint32 TipoMesa(const QString& id)
{
    if (!vb::IsNumeric(id))
        return vb::Like(id, QStringLiteral("ESPERA*")) ? 3 : 1;
    const qint16 n = vb::CInt(id);
    if (n < 1000)
        return 1;
    if (n < 2000)
        return 0;
    return 2;
}

bool ValidarTeclaNumero(int& KeyAscii, bool soloEnteros)
{
    constexpr int kRetroceso = 8;
    const bool digito = KeyAscii >= '0' && KeyAscii <= '9';
    bool pasa;
    if (soloEnteros) {
        pasa = digito || KeyAscii == kRetroceso || KeyAscii == '-';
    } else {
        if (KeyAscii == '.')
            KeyAscii = ',';
        pasa = digito || KeyAscii == kRetroceso || KeyAscii == ',';
    }
    if (!pasa)
        KeyAscii = 0;
    return pasa;
}

qint64 EnteroEnCifras(const QString& texto, int maxCifras)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > std::min(maxCifras, 18))
        return -1;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return -1;
    return t.toLongLong();
}

bool EsNumeroCompuesto(const QVariant& valor)
{
    if (vb::IsNumeric(valor))
        return true;
    // Null or nothing has no parts: not a compound number.
    if (vb::IsNull(valor) || vb::IsEmpty(valor))
        return false;
    const QStringList partes = vb::Split(vb::CStr(valor), QStringLiteral("-"));
    return partes.size() == 2 && vb::IsNumeric(partes.at(0)) && vb::IsNumeric(partes.at(1));
}

QString DecodificarURL(const QString& texto)
{
    // Each character becomes bytes: an escape its byte, plain ASCII itself, any other
    // character its UTF-8 form (so text that arrives unescaped is not mangled). The byte
    // string is then read as UTF-8 up to the first byte 0.
    constexpr char16_t kQuitado = 0x00FF;  // marks the two characters after an escape
    auto valorHex = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    };

    const int largo = int(texto.size());
    QByteArray bytes;
    bytes.reserve(largo);
    int i = 0;
    while (i < largo) {
        const QChar c = texto.at(i);
        // A "%" with nothing after it is kept as it is.
        if (c == QLatin1Char('%') && i + 1 < largo) {
            int codigo = 0;
            const int fin = qMin(i + 3, largo);
            for (int j = i + 1; j < fin; ++j) {
                const int v = valorHex(texto.at(j));
                if (v < 0)
                    break;
                codigo = codigo * 16 + v;
            }
            if (codigo != kQuitado)
                bytes.append(char(codigo));
            i = fin;  // the characters read after "%" are consumed
            continue;
        }
        if (c.unicode() == kQuitado) {
            ++i;
            continue;
        }
        if (c.unicode() < 0x80)
            bytes.append(char(c.unicode()));
        else if (c.isHighSurrogate() && i + 1 < largo) {
            bytes.append(texto.mid(i, 2).toUtf8());
            ++i;
        } else
            bytes.append(QString(c).toUtf8());
        ++i;
    }
    const qsizetype cero = bytes.indexOf('\0');
    if (cero >= 0)
        bytes.truncate(cero);
    return QString::fromUtf8(bytes);
}

QString Recortar(const QString& texto, int largo)
{
    if (largo <= 0) return QString();
    if (texto.size() <= largo) return texto;
    // The last unit kept is the first half of a pair: it goes with its second half.
    return texto.left(texto.at(largo - 1).isHighSurrogate() ? largo - 1 : largo);
}

QString LetraColumna(int indice)
{
    // "A B ... Z AA ... AZ BA ... BZ CA ... CZ " split at the blanks: 104 names and one
    // empty element at the end.
    static const QStringList nombres = [] {
        QString texto;
        for (const QString& prefijo : {QString(), QStringLiteral("A"), QStringLiteral("B"),
                                       QStringLiteral("C")}) {
            for (char16_t letra = 'A'; letra <= 'Z'; ++letra)
                texto += prefijo + QChar(letra) + QLatin1Char(' ');
        }
        return vb::Split(texto, QStringLiteral(" "));
    }();
    if (indice < 0 || indice >= nombres.size())
        throw vb::Error(vb::ErrSubscript, QStringLiteral("Subíndice fuera del intervalo"),
                        QStringLiteral("LetraColumna"));
    return nombres.at(indice);
}

// =================================================================================
// Files and folders
// =================================================================================
namespace {

QString& rutaAplicacion()
{
    static QString ruta;
    return ruta;
}

bool esSeparador(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

}  // namespace

void EstablecerRutaAplicacion(const QString& ruta)
{
    QString limpia = QDir::cleanPath(QDir::fromNativeSeparators(ruta));
    while (limpia.size() > 1 && limpia.endsWith(QLatin1Char('/')))
        limpia.chop(1);
    rutaAplicacion() = limpia;
}

QString RutaAplicacion()
{
    if (rutaAplicacion().isEmpty())
        EstablecerRutaAplicacion(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return rutaAplicacion();
}

bool ExisteArchivo(QString ruta)
{
    if (ruta.size() > 3 && esSeparador(ruta.back()))
        ruta.chop(1);
    // A path that still ends in a separator (a root such as "/" or "C:\") names no
    // entry of a folder, so nothing is found for it.
    if (ruta.isEmpty() || esSeparador(ruta.back()))
        return false;
    return QFileInfo::exists(QDir::fromNativeSeparators(ruta));
}

QString CarpetaTemporal()
{
    QString ruta = QDir::tempPath();
    while (ruta.size() > 1 && ruta.endsWith(QLatin1Char('/')))
        ruta.chop(1);
    return ruta;
}

QString CarpetaPrivada()
{
    static QString deEstaEjecucion;
    const QByteArray propia =
        QFile::encodeName(CarpetaTemporal() + QStringLiteral("/TebrinPOS-") + QString::number(::geteuid()));
    ::mkdir(propia.constData(), 0700);
    struct stat info {};
    if (::lstat(propia.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 077) == 0)
        return QFile::decodeName(propia);
    if (deEstaEjecucion.isEmpty()) {
        QTemporaryDir nueva(CarpetaTemporal() + QStringLiteral("/TebrinPOS-XXXXXX"));
        if (!nueva.isValid())
            return {};
        nueva.setAutoRemove(false);
        deEstaEjecucion = nueva.path();
    }
    return deEstaEjecucion;
}

QString ArchivoTemporalUnico(const QString& plantilla)
{
    QString nombre = QFileInfo(plantilla).fileName();
    if (nombre.isEmpty())
        nombre = QStringLiteral("tebrin");
    if (!nombre.contains(QLatin1String("XXXXXX"))) {
        const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
        if (punto > 0)
            nombre.insert(punto, QLatin1String("_XXXXXX"));
        else
            nombre += QLatin1String("_XXXXXX");
    }
    QTemporaryFile archivo(CarpetaTemporal() + QLatin1Char('/') + nombre);
    archivo.setAutoRemove(false);
    if (!archivo.open())
        return QString();
    const QString ruta = archivo.fileName();
    archivo.close();
    return ruta;
}

QStringList LeerArchivoTexto(const QString& ruta)
{
    const QStringList fallo{QString(), QString(), QString()};
    QFile archivo(QDir::fromNativeSeparators(ruta));
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return fallo;
    QTextStream entrada(&archivo);
    QStringList lineas;
    while (!entrada.atEnd()) {
        lineas.append(entrada.readLine());
        if (entrada.status() != QTextStream::Ok || archivo.error() != QFileDevice::NoError)
            return fallo;
    }
    lineas.append(QString());
    return lineas;
}

}  // namespace Utilidades
