/*
 * Moves pictures and files between long binary fields and memory, and reads single fields of the
 * current row with fallbacks. The two CargarImagenCampo overloads share one path, field to
 * temporary file to pixmap, and raise on failure, while CargarImagenStream decodes in memory and
 * answers false instead. Saving runs the other way: a pixmap becomes an image, then PNG bytes,
 * then chunks appended to the field, with the row's Update left to the caller. GuardarArchivoCampo
 * is the exception, as it opens its own row set, updates it and closes it.
 */
#include "RstADO.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryFile>

#include "Variables.h"
#include "platform/vb/VB.h"

namespace RstADO {

namespace {

[[noreturn]] void imagenNoValida(const QString& detalle)
{
    throw vb::Error(ErrImagenNoValida, QStringLiteral("Imagen no válida: %1").arg(detalle),
                    QStringLiteral("RstADO"));
}

// Binary values pass through untouched; a value of another type goes through its text, encoded as
// UTF-8.
QByteArray bytesDe(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

}  // namespace

bool RstFinDatos(const ado::Recordset& rs)
{
    const bool fin = rs.Eof();
    return fin || rs.Bof();
}

void RstCerrar(ado::Recordset& rs)
{
    try {
        rs.Close();
    } catch (...) {
        // already closed, or Nothing: nothing to do
    }
    // Runs even when Close threw, so the caller's variable is reset in both cases.
    rs = ado::Recordset();
}

void CargarImagenCampo(ado::Field campo, QPixmap& imagen)
{
    // A private file of our own (unique name, owner-only), removed when done.
    QTemporaryFile archivo(QDir::tempPath() + QStringLiteral("/tebrin_imagen_XXXXXX"));
    if (!archivo.open())
        throw vb::Error(75,
                        QStringLiteral("No se pudo crear el archivo temporal de la imagen: %1")
                            .arg(archivo.errorString()),
                        QStringLiteral("RstADO"));
    const qint64 tamano = campo.ActualSize();  // also starts GetChunk from the first byte
    const qint64 bloques = tamano / TamanoBloque;
    const qint64 resto = tamano % TamanoBloque;
    auto escribir = [&](const QByteArray& trozo) {
        if (archivo.write(trozo) != trozo.size())
            throw vb::Error(75,
                            QStringLiteral("No se pudo escribir el archivo temporal de la imagen: %1")
                                .arg(archivo.errorString()),
                            QStringLiteral("RstADO"));
    };
    // The odd-sized piece goes first, then the full blocks: 40,000 bytes are read as 7,232 and
    // then twice 16,384. A size below one block takes this read alone.
    if (resto > 0) escribir(campo.GetChunk(resto));
    for (qint64 i = 0; i < bloques; ++i) escribir(campo.GetChunk(TamanoBloque));
    // Flushes the buffered bytes so that the load by name below sees the whole file; the file
    // itself lasts until `archivo` goes out of scope.
    archivo.close();
    QPixmap leida;
    if (!leida.load(archivo.fileName()))
        imagenNoValida(tamano == 0 ? QStringLiteral("el campo está vacío")
                                   : QStringLiteral("formato desconocido"));
    // Assigned only after a successful load, so a raised error leaves the caller's picture as it
    // was.
    imagen = leida;
}

void CargarImagenCampo(ado::Field campo, QLabel* imagen)
{
    QPixmap leida;
    CargarImagenCampo(campo, leida);
    // With a null label the field is still read and decoded, so a bad picture raises all the same.
    if (imagen) imagen->setPixmap(leida);
}

void GuardarImagenCampo(ado::Field campo, const QImage& imagen)
{
    if (imagen.isNull()) return;  // nothing to store: the field keeps what it held
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!imagen.save(&buffer, "PNG")) imagenNoValida(QStringLiteral("no se pudo guardar como PNG"));
    buffer.close();
    const qint64 bloques = bytes.size() / TamanoBloque;
    const qint64 resto = bytes.size() % TamanoBloque;
    qint64 desde = 0;
    // Same order as the reader: 20,000 bytes are appended as 3,616 from offset 0, then 16,384 from
    // offset 3,616.
    if (resto > 0) {
        campo.AppendChunk(bytes.mid(0, resto));
        desde = resto;
    }
    for (qint64 i = 0; i < bloques; ++i, desde += TamanoBloque)
        campo.AppendChunk(bytes.mid(desde, TamanoBloque));
}

void GuardarImagenCampo(ado::Field campo, const QPixmap& imagen)
{
    GuardarImagenCampo(campo, imagen.toImage());
}

// The query runs before the file name is looked at, so an empty name still opens and closes the
// row set and returns true.
bool GuardarArchivoCampo(const QString& sSql, const QString& campo, const QString& archivo)
{
    ado::Recordset rs = Conexion().QueryUpdate(sSql);
    if (!archivo.isEmpty()) {
        QFile f(archivo);
        if (!f.open(QIODevice::ReadOnly))
            throw vb::Error(vb::ErrFileNotFound, QStringLiteral("No se encontró el archivo %1").arg(archivo),
                            QStringLiteral("RstADO"));
        const QByteArray bytes = f.readAll();
        rs.Fields(campo).setValue(bytes);
        rs.Update();
    }
    RstCerrar(rs);
    return true;
}

bool CargarImagenStream(ado::Field campo, QPixmap& imagen)
{
    try {
        const QVariant valor = campo.Value();
        if (valor.isNull()) return false;
        QPixmap leida;
        if (!leida.loadFromData(bytesDe(valor))) return false;
        imagen = leida;
        return true;
    } catch (...) {
        return false;
    }
}

QString Texto(const ado::Recordset& rs, const QString& campo)
{
    return rs.Fields(campo).toString();
}

double Numero(const ado::Recordset& rs, const QString& campo)
{
    const QVariant v = rs.Fields(campo).Value();
    // The numeric test comes first so that CDbl is not called on text such as "abc", which gives
    // 0.
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
}

qint32 Entero(const ado::Recordset& rs, const QString& campo)
{
    const QVariant v = rs.Fields(campo).Value();
    return vb::IsNumeric(v) ? vb::CLng(v) : 0;
}

}  // namespace RstADO
