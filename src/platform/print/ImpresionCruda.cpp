/*
 * Routes each print job to memory while a capture is active, to files in a folder, or to a CUPS
 * queue; Enviar tests for them in that order and turns a refusal into vb::Error 482. The capture,
 * the file printers, the CUPS reading and the counters are process-wide objects reached through
 * accessor functions, so a setting holds for later jobs. Queue lookups go through destinos(),
 * which asks the server each time unless an Instantanea is alive.
 */
#include "ImpresionCruda.h"

#include "platform/vb/VB.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>

#include <cups/cups.h>

namespace ImpresionCruda {

// Draws a document on a page of a CUPS queue or of a PDF file (RenderPagina.cpp).
bool ImprimirPaginaCups(const impresion::Documento& doc);
bool EscribirPdf(const impresion::Documento& doc, const QString& ruta);
bool PuedeDibujar();

namespace {

// The default values mean no capture, so assigning a fresh Captura ends one and drops its jobs,
// documents and failing printers.
struct Captura {
    bool activa = false;
    QStringList impresoras;
    QString predeterminada;
    QList<Trabajo> trabajos;
    QList<impresion::Documento> documentos;
    QSet<QString> fallan;
};

Captura& captura()
{
    static Captura c;
    return c;
}

struct Archivos {
    QStringList nombres;
    QString carpeta;
    // Raised for each document written, so two for one printer in the same millisecond still get
    // different file names.
    int secuencia = 0;
};

Archivos& archivos()
{
    static Archivos a;
    return a;
}

[[noreturn]] void errorImpresora()
{
    throw vb::Error(482, QStringLiteral("Printer error"));
}

// One CUPS destination as this process reads it: its name (with the instance), whether
// it is the default, and the options it carries (its state among them).
struct Destino {
    QString nombre;
    bool predeterminado = false;
    QHash<QByteArray, QString> opciones;
};

struct Lectura {
    int vivas = 0;  // Instantanea objects alive
    // Tells a reading that found no queue from one not yet made, as destinos is empty in both
    // cases.
    bool leida = false;
    QList<Destino> destinos;
};

Lectura& lectura()
{
    static Lectura l;
    return l;
}

// Copies the CUPS list into Qt types, so nothing points into it once cupsFreeDests releases it.
QList<Destino> leerDestinos()
{
    ++Contadores().solicitudesCups;
    QList<Destino> lista;
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    for (int i = 0; i < n; ++i) {
        const cups_dest_t& d = destinos[i];
        Destino destino;
        destino.nombre = QString::fromUtf8(d.name);
        // Queue "cocina" with instance "doble" becomes "cocina/doble", a form lp accepts after -d.
        if (d.instance)
            destino.nombre += QLatin1Char('/') + QString::fromUtf8(d.instance);
        destino.predeterminado = d.is_default;
        for (int k = 0; k < d.num_options; ++k)
            destino.opciones.insert(QByteArray(d.options[k].name), QString::fromUtf8(d.options[k].value));
        lista.append(destino);
    }
    cupsFreeDests(n, destinos);
    return lista;
}

// The CUPS destinations: read now, or the reading of the Instantanea alive.
QList<Destino> destinos()
{
    Lectura& l = lectura();
    if (l.vivas == 0)
        return leerDestinos();
    // The first look keeps its reading, even an empty one, so a queue that stops or appears
    // meanwhile goes unnoticed until the Instantanea is gone.
    if (!l.leida) {
        l.destinos = leerDestinos();
        l.leida = true;
    }
    return l.destinos;
}

// A CUPS queue by name; nullptr when missing.
const Destino* buscarDestino(const QList<Destino>& lista, const QString& impresora)
{
    // The result points into lista, so the caller must keep that list in a variable while it uses
    // the pointer.
    for (const Destino& d : lista)
        if (d.nombre == impresora)
            return &d;
    return nullptr;
}

QStringList colasCups()
{
    QStringList nombres;
    for (const Destino& d : destinos())
        nombres << d.nombre;
    return nombres;
}

// Keeps ASCII letters, digits and hyphens and turns other characters into underscores: "Cocina
// 1/B" gives "Cocina_1_B". A slash in the name thus adds no folder level to the path.
QString nombreArchivo(const QString& impresora)
{
    QString limpio;
    for (const QChar c : impresora)
        limpio += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return limpio;
}

void escribirArchivos(const impresion::Documento& doc)
{
    Archivos& a = archivos();
    if (!QDir().mkpath(a.carpeta))
        errorImpresora();
    const QString base = a.carpeta + QLatin1Char('/') + nombreArchivo(doc.impresora) + QLatin1Char('_') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) +
                         QLatin1Char('_') + QString::number(++a.secuencia);
    // The PDF first: the text file is what marks a finished ticket in the folder. A
    // process without a screen session (no GUI application) writes the text alone.
    if (PuedeDibujar() && !EscribirPdf(doc, base + QStringLiteral(".pdf")))
        errorImpresora();
    // Written under a .tmp name and renamed once complete, so that whoever watches for .txt files
    // does not pick up a half-written one.
    QFile texto(base + QStringLiteral(".tmp"));
    if (!texto.open(QIODevice::WriteOnly | QIODevice::Truncate))
        errorImpresora();
    const QByteArray datos = doc.textos().join(QLatin1Char('\n')).toUtf8() + '\n';
    if (texto.write(datos) != datos.size() || !texto.flush()) {
        texto.remove();
        errorImpresora();
    }
    texto.close();
    if (!QFile::rename(texto.fileName(), base + QStringLiteral(".txt"))) {
        texto.remove();
        errorImpresora();
    }
}

}  // namespace

// Printer keeps its selection as a position in this list, so changing the order would change the
// selected printer.
QStringList Impresoras()
{
    if (captura().activa)
        return captura().impresoras;
    return colasCups() + archivos().nombres;
}

QString ImpresoraPredeterminada()
{
    if (captura().activa)
        return captura().predeterminada;
    for (const Destino& d : destinos())
        if (d.predeterminado)
            return d.nombre;
    return QString();
}

Instantanea::Instantanea()
{
    ++lectura().vivas;
}

Instantanea::~Instantanea()
{
    Lectura& l = lectura();
    // With two nested objects vivas goes 2, 1, 0, and only at 0 is the reading dropped; the next
    // look asks the server again.
    if (--l.vivas == 0) {
        l.leida = false;
        l.destinos.clear();
    }
}

Cuentas& Contadores()
{
    static Cuentas c;
    return c;
}

QString Resolver(const QString& nombre)
{
    if (!nombre.isEmpty() && Impresoras().contains(nombre))
        return nombre;
    return ImpresoraPredeterminada();
}

void EstablecerImpresorasArchivo(const QStringList& nombres, const QString& carpeta)
{
    archivos().nombres = nombres;
    archivos().carpeta = carpeta;
}

QStringList ImpresorasArchivo()
{
    return archivos().nombres;
}

QString CarpetaImpresorasArchivo()
{
    return archivos().carpeta;
}

// Two clients need the setting: cupsSetServer serves the library calls of this process, and the
// environment variable is inherited by the lp processes started later.
void EstablecerServidorCups(const QString& servidor)
{
    if (servidor.isEmpty()) {
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
        return;
    }
    qputenv("CUPS_SERVER", servidor.toUtf8());
    cupsSetServer(servidor.toUtf8().constData());
}

bool Responde(const QString& impresora)
{
    ++Contadores().preguntas;
    ++Contadores().preguntasPorImpresora[impresora];
    if (captura().activa)
        return captura().impresoras.contains(impresora) && !captura().fallan.contains(impresora);
    if (archivos().nombres.contains(impresora)) {
        // Asking about a file printer creates its folder when it is missing.
        if (!QDir().mkpath(archivos().carpeta))
            return false;
        return QFileInfo(archivos().carpeta).isWritable();
    }
    const QList<Destino> lista = destinos();
    // An option CUPS did not report reads as a null string, which differs from both values tested
    // below, so a queue of unknown state counts as answering.
    const Destino* d = buscarDestino(lista, impresora);
    if (!d)
        return false;
    // 5 = stopped; a queue that rejects jobs does not answer either.
    return d->opciones.value("printer-state") != QLatin1String("5") &&
           d->opciones.value("printer-is-accepting-jobs") != QLatin1String("false");
}

bool EsColaCruda(const QString& impresora)
{
    if (captura().activa || archivos().nombres.contains(impresora))
        return false;
    const QList<Destino> lista = destinos();
    const Destino* d = buscarDestino(lista, impresora);
    return d && d->opciones.value("printer-make-and-model") == QLatin1String("Local Raw Printer");
}

// A name that is both a file printer and a CUPS queue goes to the files, as that test comes first.
// A raw queue costs three readings of the destinations (Responde, EsColaCruda, EnviarCrudo) unless
// the caller holds an Instantanea.
void Enviar(const impresion::Documento& doc)
{
    if (captura().activa) {
        if (!Responde(doc.impresora))
            errorImpresora();
        captura().documentos.append(doc);
        return;
    }
    if (archivos().nombres.contains(doc.impresora)) {
        escribirArchivos(doc);
        return;
    }
    if (!Responde(doc.impresora))
        errorImpresora();
    if (EsColaCruda(doc.impresora)) {
        EnviarCrudo(doc.impresora, EscPos(doc));
        return;
    }
    if (!ImprimirPaginaCups(doc))
        errorImpresora();
}

void EnviarCrudo(const QString& impresora, const QByteArray& datos)
{
    if (impresora.isEmpty() || !Impresoras().contains(impresora))
        errorImpresora();
    if (captura().activa) {
        if (captura().fallan.contains(impresora))
            errorImpresora();
        captura().trabajos.append({impresora, datos, {}});
        return;
    }
    // Blocks the caller for up to 5 s while lp starts and up to 15 s while it finishes. Success
    // means that lp took the job, not that it is printed.
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), impresora, QStringLiteral("-o"), QStringLiteral("raw")});
    if (!lp.waitForStarted(5000))
        errorImpresora();
    lp.write(datos);
    // End of input tells lp that the job is complete; without it lp would go on reading and the
    // wait below would time out.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(15000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        errorImpresora();
}

// Outside capture, true means that lp was started; its exit code is not awaited.
bool ImprimirArchivo(const QString& ruta)
{
    if (captura().activa) {
        captura().trabajos.append({QString(), {}, ruta});
        return true;
    }
    // "--" ends the options: a file name that begins with "-" is still a file name.
    return QProcess::startDetached(QStringLiteral("lp"), {QStringLiteral("--"), ruta});
}

// Starts from an empty capture, so FallarImpresora has to be called after this; failures set
// before it are lost.
void IniciarCaptura(const QStringList& impresoras, const QString& predeterminada)
{
    Captura& c = captura();
    c = Captura();
    c.activa = true;
    c.impresoras = impresoras;
    c.predeterminada = predeterminada;
}

void TerminarCaptura()
{
    captura() = Captura();
}

bool EnCaptura()
{
    return captura().activa;
}

QList<Trabajo> Capturados()
{
    return captura().trabajos;
}

QList<impresion::Documento> DocumentosCapturados()
{
    return captura().documentos;
}

// The printer list and the failing printers stay, so a test can go on with the same setup.
void LimpiarCapturados()
{
    captura().documentos.clear();
    captura().trabajos.clear();
}

void FallarImpresora(const QString& impresora, bool falla)
{
    if (falla)
        captura().fallan.insert(impresora);
    else
        captura().fallan.remove(impresora);
}

}  // namespace ImpresionCruda
