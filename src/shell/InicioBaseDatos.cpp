/*
 * Decides whether the station file, the database and its folder can be used, and words the
 * refusals that start-up shows. MDIForm1 calls the path and folder checks before the engine opens
 * the file, then passes the open connection to Revisar, which sorts the outcome into a state or
 * lets the error through. The Motivo functions answer with an empty string for "no objection", and
 * the caller wraps any other answer in one of the Mensaje texts. The functions share no state; the
 * link between them is the engine's error text, which is matched by substring.
 */
#include "InicioBaseDatos.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/VB.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace InicioBaseDatos {

namespace {

bool TextoSoloLectura(const QString& texto)
{
    return texto.contains(QLatin1String("readonly database"), Qt::CaseInsensitive) ||
           texto.contains(QLatin1String("read-only"), Qt::CaseInsensitive);
}

QString conDetalle(const QString& texto, const QString& detalle)
{
    // The detail is joined after the path has been substituted, so a percent sign in the engine's
    // text stays literal. An empty detail leaves out the label too.
    return detalle.isEmpty() ? texto : texto + QStringLiteral("\n\nDetalle: ") + detalle;
}

// The database as a message names it: a server's URI without its password.
QString Visible(const QString& ruta)
{
    return ado::Connection::addressWithoutPassword(ruta);
}

}  // namespace

QString MotivoIlegible(const QString& ruta)
{
    const QFileInfo info(ruta);
    if (info.isDir())
        return QStringLiteral("es una carpeta, no un archivo");
    // A link whose target is gone also ends here, since exists() follows links. LeerAcceso relies
    // on this to stop on a dangling "acceso" instead of taking the default database.
    if (!info.exists())
        return QStringLiteral("no existe");
    // A pipe, a device or a socket is never a station's file; opening one may wait for a
    // writer that never comes, so it is not opened at all.
    struct stat estado {};
    // stat follows links, so a link to a pipe is caught as well. If stat itself fails, the open
    // below supplies the reason.
    if (::stat(QFile::encodeName(ruta).constData(), &estado) == 0 && !S_ISREG(estado.st_mode))
        return QStringLiteral("no es un archivo común (es una tubería, un dispositivo o un conector)");
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return archivo.error() == QFileDevice::PermissionsError
                   ? QStringLiteral("no hay permiso para leerlo")
                   : QStringLiteral("el sistema no permite abrirlo (%1)").arg(archivo.errorString());
    char byte;
    // Opening can succeed where reading fails, so one byte is tried. An empty file has no byte to
    // give and passes; SQLite takes it as a new database.
    if (info.size() > 0 && archivo.peek(&byte, 1) != 1)
        return QStringLiteral("no se pudo leer su contenido (%1)").arg(archivo.errorString());
    return {};
}

bool TextoDeDano(const QString& textoMotor)
{
    return textoMotor.contains(QLatin1String("not a database"), Qt::CaseInsensitive) ||
           textoMotor.contains(QLatin1String("malformed"), Qt::CaseInsensitive) ||
           textoMotor.contains(QLatin1String("corrupt"), Qt::CaseInsensitive);
}

Revision Revisar(ado::Connection& conn)
{
    Revision r;
    try {
        QStringList problemas;
        Recordset rs = conn.query(QStringLiteral("PRAGMA quick_check"));
        for (; !rs.Eof(); rs.MoveNext())
            problemas << rs.Fields(0).Value().toString();
        // A sound file gives exactly one row, "ok". Anything else counts as damage, even no rows
        // at all, and only the first three problems go into the detail: five rows a, b, c, d, e
        // give "a; b; c".
        if (problemas != QStringList{QStringLiteral("ok")})
            return {Estado::Danada, problemas.mid(0, 3).join(QStringLiteral("; "))};
    } catch (const vb::Error& e) {
        if (TextoDeDano(e.Description()))
            return {Estado::Danada, e.Description()};
        // AbrirYRevisar catches what is rethrown here and reports it as a database that does not
        // open.
        throw;
    }
    try {
        Recordset rs = conn.query(QStringLiteral("PRAGMA user_version"));
        const qint64 version = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
        conn.beginTransaction();
        try {
            // Writing back the value just read makes the engine attempt a real write without
            // changing the file's meaning.
            conn.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        } catch (...) {
            // The transaction must be closed before the outer handler sorts the error, because the
            // lock case returns normally and the caller goes on using this connection.
            conn.rollback();
            throw;
        }
        conn.rollback();
    } catch (const vb::Error& e) {
        if (TextoSoloLectura(e.Description()))
            return {Estado::SoloLectura, e.Description()};
        if (TextoDeDano(e.Description()))
            return {Estado::Danada, e.Description()};
        // Another station writing at this moment: the file takes writes, only not now.
        if (e.Description().contains(QLatin1String("locked"), Qt::CaseInsensitive) ||
            e.Description().contains(QLatin1String("busy"), Qt::CaseInsensitive))
            return r;
        throw;
    }
    return r;
}

QString DetalleMotor(const vb::Error& error, const QString& ruta)
{
    QString texto = error.Description();
    // The layers below name a server's URI without its password.
    const QStringList prefijos{QStringLiteral("No se pudo abrir la base de datos ") + ruta + QStringLiteral(": "),
                               QStringLiteral("No se pudo abrir la base de datos ") + Visible(ruta) +
                                   QStringLiteral(": ")};
    // Repeats until a whole pass removes nothing, as the layers may nest the sentence in either
    // form. With S as the opening sentence, "S: S: disk I/O error" becomes "disk I/O error". Each
    // removal shortens the text, so the loop ends.
    for (bool quitado = true; quitado;) {
        quitado = false;
        for (const QString& prefijo : prefijos)
            if (texto.startsWith(prefijo)) {
                texto = texto.mid(prefijo.size());
                quitado = true;
            }
    }
    return texto.trimmed();
}

QString MensajeNoAbre(const QString& ruta, const QString& detalle)
{
    return conDetalle(QStringLiteral("No se pudo abrir la base de datos %1.").arg(Visible(ruta)), detalle);
}

QString MensajeDanada(const QString& ruta, const QString& detalle)
{
    return conDetalle(QStringLiteral("La base de datos %1 está dañada y no se pudo reparar. Restaure la última "
                                     "copia de seguridad o comuníquese con soporte técnico.")
                          .arg(Visible(ruta)),
                      detalle);
}

QString MensajeSoloLectura(const QString& ruta, const QString& detalle)
{
    return conDetalle(QStringLiteral("La base de datos %1 es de solo lectura: el programa no podría guardar "
                                     "pedidos ni pagos. Revise los permisos del archivo y de su carpeta.")
                          .arg(Visible(ruta)),
                      detalle);
}

QString MotivoCarpetaNoEscribible(const QString& carpeta)
{
    // Creating a file in a folder takes search permission as well as write permission, hence both
    // flags.
    if (::access(QFile::encodeName(carpeta).constData(), W_OK | X_OK) == 0)
        return {};
    switch (errno) {
    case EACCES:
    case EPERM:
        return QStringLiteral("no hay permiso de escritura");
    case EROFS:
        return QStringLiteral("está en un disco de solo lectura");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("no existe");
    default:
        return QString::fromLocal8Bit(std::strerror(errno));
    }
}

QString MensajeCarpetaNoEscribible(const QString& ruta, const QString& motivo)
{
    // The three values go in through a single arg call, so a path that contains "%2" is not itself
    // substituted.
    return QStringLiteral("No se puede escribir en la carpeta de la base de datos %1 (%2): %3. La base de datos "
                          "guarda allí sus archivos de diario; revise los permisos de la carpeta.")
        .arg(QFileInfo(ruta).absolutePath(), Visible(ruta), motivo);
}

QString MensajeDireccionMalEscrita(const QString& ruta, const QString& acceso, const QString& falta)
{
    return QStringLiteral("La dirección de la base de datos %1 que indica el archivo de estación %2 está mal "
                          "escrita: %3. Corríjala en ese archivo y vuelva a abrir el programa.")
        .arg(Visible(ruta), acceso, falta);
}

QString MensajeEstacionIlegible(const QString& ruta, const QString& motivo)
{
    return QStringLiteral("No se pudo leer el archivo de estación %1: %2. El programa no continúa para no "
                          "trabajar sobre otra base de datos.")
        .arg(ruta, motivo);
}

}  // namespace InicioBaseDatos
