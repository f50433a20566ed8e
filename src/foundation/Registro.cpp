#include "Registro.h"

#include "platform/ado/Connection.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cstdio>

namespace Registro {

namespace {

struct Estado {
    QMutex mutex;
    QFile archivo;
    qint64 maxBytes = 1024 * 1024;
    int copias = 3;
    bool instalado = false;
    QtMessageHandler anterior = nullptr;
};

Estado& estado()
{
    static Estado e;
    return e;
}

const QFileDevice::Permissions kSoloPropietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool abrir(Estado& e)
{
    if (!e.archivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    e.archivo.setPermissions(kSoloPropietario);
    return true;
}

// tebrin.log -> tebrin.log.1 -> ... -> tebrin.log.<copias> (dropped).
void rotar(Estado& e)
{
    const QString ruta = e.archivo.fileName();
    e.archivo.close();
    QFile::remove(ruta + QLatin1Char('.') + QString::number(e.copias));
    for (int i = e.copias - 1; i >= 1; --i)
        QFile::rename(ruta + QLatin1Char('.') + QString::number(i), ruta + QLatin1Char('.') + QString::number(i + 1));
    if (e.copias > 0)
        QFile::rename(ruta, ruta + QStringLiteral(".1"));
    else
        QFile::remove(ruta);
    abrir(e);
}

QString textoNivel(Nivel n)
{
    switch (n) {
    case Nivel::Informacion:
        return QStringLiteral("INFO");
    case Nivel::Advertencia:
        return QStringLiteral("ADVERTENCIA");
    case Nivel::Error:
        break;
    }
    return QStringLiteral("ERROR");
}

void escribirLinea(Nivel nivel, const QString& origen, const QString& texto)
{
    // A warning raised while a line is being written (by the file itself) is not written
    // again: it would wait on the lock this thread holds.
    thread_local bool escribiendo = false;
    if (escribiendo)
        return;
    escribiendo = true;
    const auto alSalir = qScopeGuard([] { escribiendo = false; });
    Estado& e = estado();
    QMutexLocker cierre(&e.mutex);
    if (!e.archivo.isOpen())
        return;
    QString linea = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                    QLatin1Char(' ') + textoNivel(nivel) + QStringLiteral(" [") + origen + QStringLiteral("] ") +
                    SinSecretos(texto);
    linea.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    e.archivo.write(linea.toUtf8() + '\n');
    e.archivo.flush();
    if (e.archivo.size() > e.maxBytes)
        rotar(e);
}

void manejador(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    Estado& e = estado();
    if (e.anterior)
        e.anterior(tipo, contexto, texto);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(tipo, contexto, texto)));
    if (tipo == QtDebugMsg || tipo == QtInfoMsg)
        return;
    QString origen = QString::fromLatin1(contexto.category ? contexto.category : "default");
    if (contexto.function)
        origen += QLatin1Char(' ') + QString::fromLatin1(contexto.function);
    escribirLinea(tipo == QtWarningMsg ? Nivel::Advertencia : Nivel::Error, origen, texto);
}

}  // namespace

bool Iniciar(const QString& carpetaDatos, qint64 maxBytes, int copias)
{
    Estado& e = estado();
    bool abierto = false;
    {
        QMutexLocker cierre(&e.mutex);
        e.archivo.close();
        e.maxBytes = maxBytes > 0 ? maxBytes : 1024 * 1024;
        e.copias = copias < 0 ? 0 : copias;
        const QString carpeta = carpetaDatos + QStringLiteral("/log");
        if (QDir().mkpath(carpeta)) {
            QFile::setPermissions(carpeta, kSoloPropietario | QFileDevice::ExeOwner);
            e.archivo.setFileName(carpeta + QStringLiteral("/tebrin.log"));
            abierto = abrir(e);
        }
        if (!e.instalado) {
            e.anterior = qInstallMessageHandler(manejador);
            e.instalado = true;
        }
    }
    return abierto;
}

void Detener()
{
    Estado& e = estado();
    QMutexLocker cierre(&e.mutex);
    e.archivo.close();
    e.archivo.setFileName(QString());
    if (e.instalado) {
        qInstallMessageHandler(e.anterior);
        e.anterior = nullptr;
        e.instalado = false;
    }
}

QString RutaArchivo()
{
    Estado& e = estado();
    QMutexLocker cierre(&e.mutex);
    return e.archivo.fileName();
}

void Escribir(Nivel nivel, const QString& origen, const QString& texto)
{
    std::fprintf(stderr, "%s [%s] %s\n", qPrintable(textoNivel(nivel)), qPrintable(origen),
                 qPrintable(SinSecretos(texto)));
    escribirLinea(nivel, origen, texto);
}

QString SinSecretos(const QString& texto)
{
    // The name of a secret, then at most a few words and a separator ("Clave Inicial
    // Usuarios: 0472", "PIN=1234"), or a blank and a quote ("contraseña 'x'"), then its value
    // (up to a blank, quote, comma or semicolon; stops, colons and brackets right before
    // that end are the sentence's). A name followed by an ordinary word is ordinary text
    // ("password authentication failed"); a value already hidden ("***", a connection
    // string's) is left as it is. And stored key hashes wherever they appear.
    static const QRegularExpression secreto(
        QStringLiteral("(clave|pin|contrase(?:ñ|n)a|password|passwd|key)"
                       "(\\w*(?:[ \\t]+\\w+){0,4}[ \\t]*[:=][ \\t]*[\"']?|\\w*[ \\t]+[\"'])"
                       "(?!\\*\\*\\*)[^\\s\"',;]+?(?=[.:)\\]]*(?:[\\s\"',;]|$))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression hash(QStringLiteral("pbkdf2-[a-z0-9]+\\$[^\\s\"',;]+"),
                                         QRegularExpression::CaseInsensitiveOption);
    // A connection URI's password first ("postgresql://usuario:clave@servidor"): it stands
    // after the user's name, with no word before it to give it away.
    QString limpio = ado::Connection::withoutPassword(texto);
    limpio.replace(secreto, QStringLiteral("\\1\\2***"));
    limpio.replace(hash, QStringLiteral("***"));
    return limpio;
}

bool Toca(const QString& texto, qint64 intervaloMs, qint64 ahoraMs)
{
    static QMutex cerrojo;
    static QElapsedTimer reloj;
    static QHash<QString, qint64> ultimas;
    QMutexLocker bloqueo(&cerrojo);
    if (!reloj.isValid())
        reloj.start();
    const qint64 ahora = ahoraMs >= 0 ? ahoraMs : reloj.elapsed();
    // Texts not seen for a while are forgotten, so that distinct failures do not pile up.
    if (ultimas.size() > 256)
        ultimas.removeIf([&](QHash<QString, qint64>::iterator e) { return ahora - e.value() >= intervaloMs; });
    const auto it = ultimas.constFind(texto);
    if (it != ultimas.cend() && ahora - it.value() < intervaloMs && ahora >= it.value())
        return false;
    ultimas.insert(texto, ahora);
    return true;
}

}  // namespace Registro
