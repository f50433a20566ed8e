#pragma once
// Printer queues of the station (CUPS): the installed printers, and jobs handed to a
// queue through `lp`, started directly with an argument list (never through a shell, so
// no printer or file name is ever read as a command). Two kinds of job:
//  - raw bytes for a printer's own language (the cash drawer's ESC/POS pulse), sent with
//    "lp -d <printer> -o raw" so that the driver passes them on unchanged;
//  - a document file printed on the default printer.
// A capture mode keeps the jobs in memory instead, with a printer list of its own, so
// that tests read exactly what would have been sent.
//
// The printer list is the one every part of the program reads: the CUPS destinations
// in CUPS's order, then the station's file printers when the station asks for them
// (EstablecerImpresorasArchivo); in capture mode, the capture's own list.
// Documents of the character-cell printer (Printer.h) go out through Enviar:
//  - capture: kept as lines with fonts (DocumentosCapturados); a printer set to fail
//    (FallarImpresora) does not answer and refuses its jobs;
//  - a file printer: a text file and a PDF page in its folder;
//  - a raw CUPS queue (a network or USB thermal printer): ESC/POS bytes through lp -o raw;
//  - any other CUPS queue: a page drawn with a fixed-pitch face sized to the roll.

#include "Documento.h"

#include <QByteArray>
#include <QHash>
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

// The station's file printers (shown after the CUPS ones) and their folder; an empty
// list removes them.
void EstablecerImpresorasArchivo(const QStringList& nombres, const QString& carpeta);
QStringList ImpresorasArchivo();
QString CarpetaImpresorasArchivo();

// The CUPS server this process talks to (a socket path or host; "" = the system's, as
// the CUPS_SERVER environment variable or the client configuration say). Child `lp`
// processes are told the same through CUPS_SERVER.
void EstablecerServidorCups(const QString& servidor);

// Whether the named printer answers: a CUPS queue that is not stopped and takes jobs,
// a file printer whose folder can be written, a capture printer not set to fail.
bool Responde(const QString& impresora);
// A CUPS queue without a driver: it takes the printer's own bytes (ESC/POS).
bool EsColaCruda(const QString& impresora);

// While one is alive, the CUPS queues and their states are read from the print server
// once (at the first look) and every later look is answered from that reading: a retry of
// the kitchen tickets asks the server once, whatever the number of tickets and printers
// it checks. Nested ones share the outermost reading.
class Instantanea {
public:
    Instantanea();
    ~Instantanea();
    Instantanea(const Instantanea&) = delete;
    Instantanea& operator=(const Instantanea&) = delete;
};

// What this process has asked the print server for its queues (each a request for the
// list of destinations with their states) and how many times a printer was asked whether
// it answers (Responde): the benchmarks read them.
struct Cuentas {
    qint64 solicitudesCups = 0;
    qint64 preguntas = 0;
    QHash<QString, qint64> preguntasPorImpresora;
};
Cuentas& Contadores();

// Sends a composed document to its printer (doc.impresora). Raises vb::Error 482 when
// the printer is unknown, does not answer or refuses the job.
void Enviar(const impresion::Documento& doc);

// The ESC/POS bytes of a document: initialise, code page 850 (Ñ, º and the accented
// letters), bold where the font is bold, double width and height from 16 points up,
// feed and cut at the end.
QByteArray EscPos(const impresion::Documento& doc);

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
// Documents sent while capturing, in order.
QList<impresion::Documento> DocumentosCapturados();
void LimpiarCapturados();
// A capture printer that stops answering (or answers again).
void FallarImpresora(const QString& impresora, bool falla = true);

}  // namespace ImpresionCruda
