#pragma once
// Row-set helpers every reader of the database uses (RstFinDatos, RstCerrar) and the
// moves of pictures and files between long binary fields and the screen. Pictures are
// stored as the bytes of their file (PNG when the program saves a picture itself) and
// come back byte for byte.

#include <QImage>
#include <QPixmap>
#include <QString>

#include "platform/ado/Recordset.h"

class QLabel;

namespace RstADO {

// True when the row set stands at EOF or BOF (an empty row set has both). Nothing raises
// vb::ErrObjectNotSet, a closed row set vb::ErrClosedObject.
bool RstFinDatos(const ado::Recordset& rs);
// Closes the row set, ignoring every error (already closed, Nothing), and leaves the
// variable as Nothing.
void RstCerrar(ado::Recordset& rs);

// The field's picture into the label. The bytes go through a private temporary file in
// pieces of 16,384 bytes. A Null field or bytes that are no picture raise vb::Error 481.
void CargarImagenCampo(ado::Field campo, QLabel* imagen);
void CargarImagenCampo(ado::Field campo, QPixmap& imagen);
// The picture saved as PNG into the field of a row being added or edited (the caller
// then calls Update). An empty picture writes nothing.
void GuardarImagenCampo(ado::Field campo, const QImage& imagen);
void GuardarImagenCampo(ado::Field campo, const QPixmap& imagen);
// The file's bytes into the field `campo` of the first row of the updatable query
// `sSql` (an empty file name writes nothing). Errors (missing file, no row) reach the
// caller; True otherwise.
bool GuardarArchivoCampo(const QString& sSql, const QString& campo, const QString& archivo);
// The field's picture into `imagen`: False (and `imagen` unchanged) when the field is
// Null or its bytes are no picture. Never raises.
bool CargarImagenStream(ado::Field campo, QPixmap& imagen);

// Null-safe reads of a field of the current row, by name: Null gives "" or 0, and a
// value that is no number gives 0.
QString Texto(const ado::Recordset& rs, const QString& campo);
double Numero(const ado::Recordset& rs, const QString& campo);
qint32 Entero(const ado::Recordset& rs, const QString& campo);

inline constexpr int TamanoBloque = 16384;
inline constexpr int ErrImagenNoValida = 481;  // invalid picture

}  // namespace RstADO
