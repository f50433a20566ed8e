#pragma once
// Module Utilidades: small stateless helpers shared by every screen and data class.
// Organised by topic; each topic is one block below and one block in the .cpp.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace Utilidades {

// ---------------------------------------------------------------------------------
// The message box of the data classes and helpers that report on their own (errors,
// the welcome of the day's first sign-in): text, buttons and icon as in ui::MsgBox,
// title. The one seam: data classes never open a box themselves. Shows ui::MsgBox in a
// widget application, whatever its platform, and writes to the error output in a program
// without windows. While the program's connection holds a transaction open the box does
// not wait (as in a MensajesSinEspera scope, without its minute between repeats): the
// caller goes on, and the transaction ends, with the box on screen, answered at once
// whatever modal window is open; a title and text already on screen in a box make no
// second one. Tests install a handler to see what would have been shown (a test that
// reaches the seam without one would wait on the box).
// ---------------------------------------------------------------------------------
using ManejadorMensaje = std::function<void(const QString& texto, int botones, const QString& titulo)>;
void MostrarMensajePlataforma(const QString& texto, int botones = 0, const QString& titulo = {});
// Installs a handler (an empty one restores the default); returns the previous one.
ManejadorMensaje EstablecerManejadorMensaje(ManejadorMensaje manejador);

// ---------------------------------------------------------------------------------
// Values and formats
// ---------------------------------------------------------------------------------
// A date handed over as text ("dd/mm/yyyy" as the business date, "yyyy/mm/dd",
// "yyyy-MM-dd", optionally with a time, or another form the regional settings read as a
// date, "6/2/2017") as a date value for binding; a QDate or QDateTime passes through.
// Raises vb::Error 13 (type mismatch) for anything else (a time alone included).
QDate FechaValor(const QVariant& valor);
// The business date as a date value (gFechaTrabajo, else its text); raises vb::Error 13
// when there is none.
QDate FechaTrabajoValor();
// "yyyy/mm/dd" of a date or of a text read as a date; "" for anything else.
QString FechaSQL(const QVariant& valor);
// "Enero" .. "Diciembre" at 0..11, "" at 12.
QStringList ListaMeses();
// Current time "HH:mm:ss".
QString Ahora();
// Amount with grouping, 2 decimals when gFacturacionDecimales, else none.
QString FormatoMoneda(double valor, bool sinUso = false);
// Quantity: 4 decimals within (-1, 1), 2 with a fraction, else none.
QString FormatoCantidad(double valor);
// Rounds an amount as the "Redondear Valores" setting asks; flag lowers the
// threshold of the upper fifty from 50 to 20.
double RedondearValor(double valor, bool flag);
// Label shown and printed for a table id (" Mesa 15", "Mostrador 3", " Domicilio 7").
QString EtiquetaNombreMesa(const QString& id);
// Kind of a table id: 0 counter sale, 1 dining table, 2 delivery, 3 waiting list.
qint32 TipoMesa(const QString& id);
// Key filter of numeric boxes: sets KeyAscii to 0 and returns false for a refused key.
bool ValidarTeclaNumero(int& KeyAscii, bool soloEnteros);
// A whole number written in digits only, blanks around it allowed, at most `maxCifras`
// digits (at most 18); -1 for any other text, an empty one included. A count typed with a
// "," or a "." ("1,5", "12.5", "1.000") is no whole number: it has no safe reading.
qint64 EnteroEnCifras(const QString& texto, int maxCifras = 15);
// Numeric, or two numeric parts joined by "-".
bool EsNumeroCompuesto(const QVariant& valor);
// Percent-decoding of texts sent by tablets ("+" is kept), read as UTF-8.
QString DecodificarURL(const QString& texto);
// Spreadsheet column letters for an index from 0 ("A".."CZ"; 104 gives "").
QString LetraColumna(int indice);
// The text cut to at most `largo` UTF-16 units for a column of that length, one unit
// fewer when the cut would split a character made of two units (an emoji): half of one
// would be stored as U+FFFD. A negative length is taken as 0.
QString Recortar(const QString& texto, int largo);

// ---------------------------------------------------------------------------------
// Files and folders
// ---------------------------------------------------------------------------------
// The program's data folder (set once by start-up from --home, $TEBRIN_HOME or the
// standard application data folder). Paths use "/".
void EstablecerRutaAplicacion(const QString& ruta);
// The data folder without a trailing separator; callers append "/acceso" etc.
QString RutaAplicacion();
// True when a file or folder exists (a trailing separator is ignored).
bool ExisteArchivo(QString ruta);
// The system's temporary folder, without a trailing separator.
QString CarpetaTemporal();
// A folder of the temporary folder that only this program's account can enter (0700),
// for the files the program hands to other programs (exported workbooks): its own
// "TebrinPOS-<user id>", or, when that name is taken by something else (another owner,
// a link, a folder others may enter), a new one made for this run. "" when none can be
// made.
QString CarpetaPrivada();
// Creates a new, private, empty file in the temporary folder and returns its path.
// plantilla is the file name; "XXXXXX" in it (added before the extension when
// absent) becomes a unique part. The file stays after the call; "" on failure.
QString ArchivoTemporalUnico(const QString& plantilla);
// The lines of a text file, followed by one empty element; three empty elements when
// the file cannot be read.
QStringList LeerArchivoTexto(const QString& ruta);

}  // namespace Utilidades
