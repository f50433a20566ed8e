#pragma once
// Printer queues of the station (CUPS): the installed printers, and jobs handed to a
// queue through `lp`, started directly with an argument list (never through a shell, so
// no printer or file name is ever read as a command). Two kinds of job:
//  - raw bytes for a printer's own language (the cash drawer's ESC/POS pulse), sent with
//    "lp -d <printer> -o raw" so that the driver passes them on unchanged;
//  - a document file printed on the default printer.
// A capture mode keeps the jobs in memory instead, with a printer list of its own, so
// that tests read exactly what would have been sent.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ImpresionCruda {

// The installed printers and the default one ("" when none).
QStringList Impresoras();
QString ImpresoraPredeterminada();
// The printer a setting names when it is installed, else the default printer.
QString Resolver(const QString& nombre);

// Sends the bytes unchanged to the printer's queue. Raises vb::Error 482 ("Printer
// error") when there is no such printer or the queue does not take the job.
void EnviarCrudo(const QString& impresora, const QByteArray& datos);
// Prints a document file on the default printer; false when the job could not be handed
// to the queue. Does not wait for the printer.
bool ImprimirArchivo(const QString& ruta);

// ---- capture mode ----
struct Trabajo {
    QString impresora;  // the printer of a raw job; "" for a document on the default
    QByteArray datos;   // raw bytes
    QString archivo;    // the document file of a printed document
};
// From now on jobs are kept, not sent; the printers are the given ones.
void IniciarCaptura(const QStringList& impresoras, const QString& predeterminada = {});
void TerminarCaptura();
bool EnCaptura();
QList<Trabajo> Capturados();

}  // namespace ImpresionCruda
