/*
 * Prints tickets line by line on the one shared printer: the daily close, void and transfer
 * vouchers, and the header, resolution and word-wrap pieces they are built from. A document here
 * first makes sure a printer can be read, then selects one by index, sets its font, prints its
 * lines and ends with EndDoc; whatever is selected or set stays in force for the calls that
 * follow, so that order matters. Printer indexes come from looking up configured names in the
 * installed list, with fallbacks for missing devices. A kitchen-side failure is kept as a flag in
 * the object and shown after the document is closed. RegistrarServicios hands several of these
 * operations to other subsystems as callbacks.
 */
#include "imprimir.h"

#include "FechaTicket.h"
#include "ImpresorasArea.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/ImpresionComandas.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <QFile>
#include <QTime>
#include <QtDebug>
#include <cmath>

using Printer::Num;
using Printer::Tab;

namespace {

const QString kSeparador = QStringLiteral("===================================");  // 35

QString horaActual()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// ---------------------------------------------------------------------------------
// Printer choice
// ---------------------------------------------------------------------------------

qint16 imprimir::BuscarImpresora(const QString& tipo)
{
    // The comparison is exact, so "Factura" and "Facturas", both used by callers here, lead to the
    // invoice printer like any other text that is not "Comanda".
    const QString buscada = tipo == QLatin1String("Comanda") ? gImprimirComandaEn : gImprimirFacturaEn;
    const int i = Printer::Impresoras().indexOf(buscada);
    if (i >= 0)
        return static_cast<qint16>(i);
    return ImpresoraPredeterminada();
}

// An answer of 0 can mean either the first printer or no match, so a caller that must tell them
// apart has to search the list itself, as BuscarImpresora and ImpresorasArea::Instaladas do.
qint16 imprimir::BuscarImpresoraNombre(const QString& nombre)
{
    const int i = Printer::Impresoras().indexOf(nombre);
    return static_cast<qint16>(i < 0 ? 0 : i);
}

qint16 imprimir::ImpresoraPredeterminada()
{
    return BuscarImpresoraNombre(ImpresionCruda::ImpresoraPredeterminada());
}

// Works by asking for the device name and taking vb::Error as "no printer". It asks about the
// current printer, not the one a document is about to select, and documents call it first so they
// can leave before opening anything.
bool imprimir::HayImpresora()
{
    try {
        Printer::DeviceName();
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// ---------------------------------------------------------------------------------
// Preparation-area printers
// ---------------------------------------------------------------------------------

// The table as its rows stand (DAO_XX0100::TablaImpresorasArea), each area on its printers
// as installed now: a printer that is not installed gives way to the backup; a backup that
// is not installed is the first printer. With no row at all, one entry of the empty area
// prints on the invoice printer.
QList<TipoImpresoraArea> imprimir::getImpresorasArea()
{
    QStringList sinImpresora;
    QList<TipoImpresoraArea> tabla = DAO_XX0100().TablaImpresorasArea(&sinImpresora);
    for (const QString& area : std::as_const(sinImpresora))
        qWarning().noquote() << QStringLiteral("El área de preparación \"%1\" no tiene impresora ni respaldo: "
                                               "no se imprimen sus comandas")
                                    .arg(area);
    // The entries are changed in place through the reference, so the table returned carries
    // indexes valid for the printers installed at this moment. They are positions in that list and
    // go stale if it changes, which is why valeAnulacion resolves its area again.
    for (TipoImpresoraArea& a : tabla) {
        if (a.Impresora.isEmpty()) {
            a.IndiceImpresora = BuscarImpresora(QStringLiteral("Facturas"));
            // Storing the index as text makes the name non-empty. With an empty backup name,
            // Instaladas then recognises this as the entry for the invoice printer instead of a
            // blank area whose positions it must leave alone.
            a.Impresora = QString::number(a.IndiceImpresora);
            a.IndiceRespaldo = 0;
        } else {
            a = ImpresorasArea::Instaladas(a);
        }
    }
    return tabla;
}

// Gives the working date in the regional short form. An empty date is returned as it is without
// being parsed, and a text that fails to parse is printed unchanged, so a bad date does not stop a
// ticket.
QString FechaTicket::Texto()
{
    if (gFechaTrabajoTexto.isEmpty())
        return gFechaTrabajoTexto;
    try {
        return Utilidades::FechaValor(gFechaTrabajoTexto).toString(vb::ShortDateFormat());
    } catch (const vb::Error&) {
        return gFechaTrabajoTexto;  // not a date: printed as it stands
    }
}

// Works on a copy and resolves names to current positions. With printers A and B installed, a
// missing main printer and backup B give 1 for both indexes; main printer B and a missing backup
// give 1 and 0; both missing give 0 and 0.
TipoImpresoraArea ImpresorasArea::Instaladas(const TipoImpresoraArea& area)
{
    TipoImpresoraArea a = area;
    if (a.Impresora.isEmpty() && a.ImpresoraRespaldo.isEmpty())
        return a;  // no area: its positions stand as given
    if (a.ImpresoraRespaldo.isEmpty()) {
        // The single entry of a table without area rows: the invoice printer.
        a.IndiceImpresora = imprimir().BuscarImpresora(QStringLiteral("Facturas"));
        a.IndiceRespaldo = 0;
        return a;
    }
    const QStringList instaladas = Printer::Impresoras();
    const int principal = instaladas.indexOf(a.Impresora);
    const int respaldo = instaladas.indexOf(a.ImpresoraRespaldo);
    a.IndiceRespaldo = static_cast<qint16>(respaldo < 0 ? 0 : respaldo);
    // Must follow the line that settles IndiceRespaldo, since a missing main printer takes over
    // that value, including its fallback to 0.
    a.IndiceImpresora = static_cast<qint16>(principal < 0 ? a.IndiceRespaldo : principal);
    return a;
}

// The caller must have selected the area's printer already, because the first question goes to the
// current one. The selection may be different on return, and the rest of the ticket then comes out
// on the printer that took over.
void imprimir::VerificarImpresora(const TipoImpresoraArea& area)
{
    if (Printer::Responde()) {
        Printer::Print();
        return;
    }
    const QStringList instaladas = Printer::Impresoras();
    // The index may come from an earlier reading of the installed list, so it is checked against
    // the present size before it is selected.
    if (area.IndiceRespaldo >= 0 && area.IndiceRespaldo < instaladas.size()) {
        Printer::Seleccionar(area.IndiceRespaldo);
        if (Printer::Responde()) {
            Printer::Print();
            Printer::Print({QStringLiteral("Error en Impresora ") + Printer::DeviceName()});
            return;
        }
    }
    // Reached when neither the area's printer nor a usable backup answered. The invoice printer is
    // taken without asking whether it answers, and the alert becomes due even if the notice prints
    // there.
    const qint16 factura = BuscarImpresora(QStringLiteral("Factura"));
    if (factura >= 0 && factura < instaladas.size()) {
        Printer::Seleccionar(factura);
        Printer::Print({QStringLiteral("Error en Impresora ") + Printer::DeviceName()});
    }
    m_alerta = true;
}

void imprimir::MostrarAlertaPendiente()
{
    if (!m_alerta)
        return;
    // Cleared before the message is shown, so a second call, even one made while the message is
    // still up, finds nothing due.
    m_alerta = false;
    qWarning().noquote() << QStringLiteral("Impresora de comandas no disponible");
    Utilidades::MostrarMensajePlataforma(QStringLiteral("Error al imprimir, La impresora no esta disponible"),
                                         ui::vbExclamation, gNombreEstablecimiento);
}

// ---------------------------------------------------------------------------------
// Ticket primitives
// ---------------------------------------------------------------------------------

void imprimir::imprimeLineas(const QString& texto, qint16 ancho, qint32 Alineacion, qint16 espacio)
{
    const QString mayusculas = texto.toUpper();
    const QStringList parrafos = mayusculas.split(QStringLiteral("\r\n"));
    for (QString parrafo : parrafos) {
        // Each pass halves a run of blanks, rounding up, so six passes bring a run of up to 64
        // down to one: 40, 20, 10, 5, 3, 2, 1. Double blanks that callers put between words
        // therefore print as one.
        for (int i = 0; i < 6; ++i)
            parrafo.replace(QStringLiteral("  "), QStringLiteral(" "));
        // An empty paragraph prints nothing (empty lines of a text disappear); a paragraph
        // of blanks prints one empty row, so a datum printed empty keeps its row.
        if (parrafo.isEmpty())
            continue;
        const QStringList palabras = parrafo.split(QLatin1Char(' '));
        int k = 0;
        const int n = palabras.size();
        bool hayPalabras = false;
        for (const QString& p : palabras)
            hayPalabras = hayPalabras || !p.isEmpty();
        if (!hayPalabras) {
            Printer::Print();
            continue;
        }
        // Each turn fills one printed line and k carries on from the word that did not fit, so no
        // word is lost or repeated.
        while (k < n) {
            QStringList linea;
            int acumulado = 0;
            while (k < n) {
                const int largo = palabras[k].size();
                if (largo >= ancho) {
                    linea << palabras[k++];
                    continue;
                }
                // acumulado already counts the blank after each word taken. With ancho 15, a
                // 6-letter word leaves it at 7 and an 8-letter word still fits, since 7 + 8 is not
                // above 15; one of 9 letters starts the next line.
                if (!linea.isEmpty() && acumulado + largo > ancho)
                    break;
                linea << palabras[k++];
                acumulado += largo + 1;
            }
            const QString texto = linea.join(QLatin1Char(' ')).trimmed();
            if (Alineacion == 2)
                Printer::Print({Tab(vb::CInt((ancho - texto.size()) / 2.0)), texto});
            else if (espacio < 1)
                Printer::Print({texto});
            else
                Printer::Print({Tab(espacio), texto});
        }
    }
}

// For "Arroz con pollo" and ancho 10, the count goes to 6 after "Arroz" and 10 after "con", and
// "pollo" stops it, so left(10) prints "Arroz con " and mid(10) gives "pollo". When all words fit,
// the result is one more than the length, which left() accepts.
qint16 imprimir::CorteLinea(const QString& texto, qint16 ancho)
{
    if (texto.isEmpty())
        return 0;
    int n = 0;
    for (const QString& palabra : texto.split(QLatin1Char(' '))) {
        if (n + palabra.size() >= ancho)
            break;
        n += palabra.size() + 1;
    }
    return static_cast<qint16>(n);
}

// "1,500" with ancho 40 gives column 35 and so fills columns 35 to 39. A text longer than ancho
// gives a negative column.
qint16 imprimir::ColumnaTexto(const QString& texto, qint16 ancho)
{
    return static_cast<qint16>(ancho - texto.trimmed().size());
}

// The steps follow the length of the grouped text, separators included: 1,500 takes 5 characters
// and starts at 32, while 25,000 takes 6 and starts at 31, both ending at column 36.
qint16 imprimir::ColumnaValor(double a)
{
    if (a > 9 && a <= 99)
        return 35;
    if (a > 99 && a <= 999)
        return 34;
    if (a > 999 && a <= 9999)
        return 32;
    if (a > 9999 && a <= 99999)
        return 31;
    if (a > 99999 && a <= 999999)
        return 30;
    if (a > 999999 && a <= 9999999)
        return 28;
    return 0;
}

void imprimir::InfoTebrin()
{
    Printer::Print({kSeparador});
    Printer::Print({QStringLiteral("Software Elaborado por Tebrin")});
    Printer::Print({QStringLiteral("www.tebrin.com.co")});
    Printer::Print({kSeparador});
}

// ---------------------------------------------------------------------------------
// Header blocks
// ---------------------------------------------------------------------------------

void imprimir::ImprimirEncabezado(bool conFecha)
{
    DAO_XX0100 ajustes;
    Printer::Print({kSeparador});
    // The key is the settings name that decides whether the datum is shown. Data joined with a
    // blank, such as the two identification texts, still print an empty row when both parts are
    // empty, while a single empty datum prints nothing.
    auto dato = [&](const char* clave, const QString& texto) {
        if (ajustes.EsVisible(QString::fromUtf8(clave)))
            imprimeLineas(texto, 40, 2, 0);
    };
    dato("Nombre Establecimiento", gNombreEstablecimiento);
    dato("Actividad Economica", gActividadEconomica);
    dato("Codigo Actividad Economica", QStringLiteral("Codigo Actividad Economica ") + gCodigoActividadEconomica);
    dato("Numero Identificacion", gNit + QLatin1Char(' ') + gNumeroIdentificacion);
    dato("Nombre Representante Legal", gNombreRepresentanteLegal + QLatin1Char(' ') + gApellido1RepresentanteLegal +
                                           QLatin1Char(' ') + gApellido2RepresentanteLegal);
    dato("Direccion", gDireccion);
    dato("Telefono 1", QStringLiteral("Tel ") + gTelefono1);
    if (conFecha)
        Printer::Print({QStringLiteral("Fecha ") + FechaTicket::Texto() + QStringLiteral(" Hora ") + horaActual()});
}

void imprimir::ImprimirResolucion()
{
    DAO_XX0100 ajustes;
    Printer::Print({kSeparador});
    if (ajustes.EsVisible(QStringLiteral("Regimen")))
        imprimeLineas(QStringLiteral("Regimen ") + gRegimen, 40, 2, 0);
    // One setting governs both the resolution number and its date. The separators around the block
    // do not depend on any setting, so they print even when every datum is hidden.
    if (ajustes.EsVisible(QStringLiteral("Resolucion Dian Facturacion"))) {
        imprimeLineas(QStringLiteral("Resolucion DIAN ") + gResolucionDianFacturacion, 40, 2, 0);
        imprimeLineas(QStringLiteral(" Del ") + gResolucionDianFecha, 40, 2, 0);
    }
    if (ajustes.EsVisible(QStringLiteral("Factura Inicial")))
        imprimeLineas(QStringLiteral("Desde ") + gFacturaInicial + QStringLiteral(" Hasta ") + gFacturaFinal, 40, 2, 0);
    Printer::Print({kSeparador});
}

// ---------------------------------------------------------------------------------
// Daily close printout
// ---------------------------------------------------------------------------------

void imprimir::cierreDiario(QString& fecha, QString& fecha1, ado::Recordset& filas)
{
    // Dates are settled before the printer is looked for, so the caller gets them back normalised
    // even when nothing prints. The parameters are written only once both are valid, which leaves
    // the caller's texts untouched when the error is raised.
    const QString desde = Utilidades::FechaSQL(fecha.isEmpty() ? gFechaTrabajoTexto : fecha);
    const QString hasta = fecha1.isEmpty() ? desde : Utilidades::FechaSQL(fecha1);
    if (desde.isEmpty() || hasta.isEmpty())
        throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Fecha no valida"));
    fecha = desde;
    fecha1 = hasta;
    if (!HayImpresora())
        return;

    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    ImprimirEncabezado(true);
    Printer::Print({horaActual(), Tab(22), QStringLiteral("Fecha "), fecha});
    Printer::Print();
    imprimeLineas(QStringLiteral("COMPROBANTE DE INFORME DIARIO CAJA ") + gCodigoSucursal.right(3), 40, 2, 0);
    Printer::Print({kSeparador});

    auto montoTexto = [](double v) { return vb::FormatNumber(v, 0); };
    QString bloque;
    double total = 0;
    // An empty set is not moved; the loop below is then skipped and the page holds just its
    // heading.
    if (filas.RecordCount() > 0)
        filas.MoveFirst();
    while (!filas.Eof()) {
        const QString etiqueta = filas.Fields(0).Value().toString();
        const double cantidad = std::fabs(filas.Fields(1).Value().toDouble());
        const QString concepto = filas.Fields(2).Value().toString();
        const double valor = filas.Fields(3).Value().toDouble();
        // A change of concept closes one block and opens the next, so rows must arrive grouped by
        // concept; a concept that comes back later would open a second block. Amounts of 5,000 and
        // 7,000 in a block print a total of 12,000 when the next concept arrives. The first row
        // finds bloque empty and prints no total.
        if (concepto != bloque) {
            if (!bloque.isEmpty()) {
                const QString t = montoTexto(total);
                Printer::Print({QStringLiteral("TOTAL ") + bloque, Tab(ColumnaTexto(t, 40)), t});
                Printer::Print({kSeparador});
            }
            bloque = concepto;
            Printer::Print({concepto.toUpper()});
            total = 0;
        }
        const QString cantidadTexto = vb::CStr(cantidad);
        qint16 n;
        // Courtesy rows show no amount, so the label gets up to 33 columns and the quantity moves
        // to the right edge. Other rows cut the label at 17 to leave room for a quantity near
        // column 28 and an amount ending at column 39.
        if (concepto == QLatin1String("Cortesias")) {
            n = CorteLinea(etiqueta, 33);
            Printer::Print({etiqueta.left(n), Tab(ColumnaTexto(cantidadTexto, 40)), Num(cantidad)});
        } else {
            n = CorteLinea(etiqueta, 17);
            const QString t = montoTexto(valor);
            Printer::Print({etiqueta.left(n), Tab(ColumnaTexto(cantidadTexto, 28)), Num(cantidad),
                            Tab(ColumnaTexto(t, 40)), t});
        }
        // Prints what the cut left over on its own line. If the first word alone was too long, n
        // is 0 and the whole label comes out here, under a row that carries only the figures.
        if (etiqueta.size() > n)
            Printer::Print({etiqueta.mid(n)});
        total += valor;
        filas.MoveNext();
    }
    for (int i = 0; i < 25; ++i)
        Printer::Print();
    Printer::EndDoc();
}

// ---------------------------------------------------------------------------------
// Vouchers
// ---------------------------------------------------------------------------------

void imprimir::valeAnulacion(double cantidad, const QString& nombreProducto, const QString& idmesa,
                             const QString& mesero, const QString& hora, const QVariant& negocio)
{
    if (!HayImpresora())
        return;
    // Stays as default-constructed when no area matches, and its default index is then the printer
    // selected. The search ignores case and the first match wins.
    TipoImpresoraArea area;
    const QString buscada = negocio.toString().toUpper();
    for (const TipoImpresoraArea& a : std::as_const(gImpresorasArea)) {
        if (a.Area.toUpper() == buscada) {
            area = ImpresorasArea::Instaladas(a);
            break;
        }
    }
    Printer::Seleccionar(area.IndiceImpresora);
    // Has to come after the selection, which it checks, and before the fonts, because it may move
    // the ticket to another printer.
    VerificarImpresora(area);
    Printer::setFontBold(false);
    Printer::setFontItalic(false);
    Printer::setFontName(QStringLiteral("Courier 17 CPI"));
    Printer::setFontSize(14);
    Printer::Print();
    Printer::setFontSize(20);
    Printer::Print({QStringLiteral("ANULADO !!!!")});
    Printer::setFontSize(14);
    Printer::Print({QStringLiteral("==========================")});
    Printer::setFontSize(16);
    // The quantity loses its sign, so -2 of a product prints as 2. The width of 15 is narrower
    // than the usual 40 because the type is larger here.
    imprimeLineas(vb::CStr(std::fabs(cantidad)) + QStringLiteral("  ") + nombreProducto, 15, 2, 0);
    Printer::setFontSize(14);
    Printer::Print({QStringLiteral("Nº MESA: ") + QStringLiteral("  ") + idmesa});
    Printer::Print({QStringLiteral("Responsable: ")});
    imprimeLineas(mesero, 22, 2, 0);
    Printer::Print({QStringLiteral("Eliminado por: ")});
    Printer::Print({gUsuario.Nombre()});
    Printer::Print({QString(57, QLatin1Char('.'))});
    Printer::setFontSize(17);
    Printer::Print({QStringLiteral("Comandado a las: ")});
    Printer::Print({FechaTicket::Texto() + QLatin1Char(' ') + hora});
    Printer::Print({QStringLiteral("Eliminado a las: ")});
    // The hour is the clock's but the date is the working date, so the two need not belong to the
    // same calendar day.
    Printer::Print({FechaTicket::Texto() + QLatin1Char(' ') + horaActual()});
    Printer::setFontSize(14);
    Printer::Print({QStringLiteral("===========================")});
    // A failure on closing becomes the pending alert instead of reaching the caller. Errors raised
    // by the earlier print calls are not caught here.
    try {
        Printer::EndDoc();
    } catch (const vb::Error&) {
        m_alerta = true;
    }
    MostrarAlertaPendiente();
}

void imprimir::traslados(const QString& concepto, const QString& detalle, double valor)
{
    if (!HayImpresora())
        return;
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    ImprimirEncabezado(true);
    Printer::Print();
    Printer::Print({concepto.toUpper()});
    Printer::Print({kSeparador});
    // Alignment 0 with espacio 0 wraps the detail at 40 characters from the current position,
    // without a Tab.
    imprimeLineas(detalle, 40, 0, 0);
    Printer::Print();
    Printer::Print({vb::FormatCurrency(valor, 0)});
    Printer::Print({kSeparador});
    for (int i = 0; i < 5; ++i)
        Printer::Print();
    Printer::Print({kSeparador});
    Printer::Print({QStringLiteral("Responsable:")});
    Printer::Print({gUsuario.Nombre().toUpper()});
    Printer::Print();
    InfoTebrin();
    Printer::EndDoc();
}

// Without the file, the call returns before registering anything, so any list set earlier stays in
// force; an existing but empty file registers an empty list. Names are trimmed, and repeats are
// dropped by exact comparison.
void imprimir::CargarImpresorasArchivo(const QString& carpetaDatos)
{
    QFile lista(carpetaDatos + QStringLiteral("/impresoras-archivo"));
    if (!lista.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QStringList nombres;
    for (const QString& linea : QString::fromUtf8(lista.readAll()).split(QLatin1Char('\n'))) {
        const QString nombre = linea.trimmed();
        if (!nombre.isEmpty() && !nombres.contains(nombre))
            nombres << nombre;
    }
    ImpresionCruda::EstablecerImpresorasArchivo(nombres, carpetaDatos + QStringLiteral("/impresiones"));
}

// The callbacks do nothing for other subsystems until this has run. Each one builds its own
// temporary imprimir, so a pending alert must be shown within that same call or it is lost with
// the object.
void imprimir::RegistrarServicios()
{
    ServiciosCarga::impresorasArea = [] { return imprimir().getImpresorasArea(); };
    ImpresionComandas::valeCortesia = [](const TipoFactura& f, const QString& mesa, const QString& titulo,
                                         qint32 numero) { imprimir().ValeCortesia(f, mesa, titulo, numero); };
    ImpresionComandas::comandaFactura = [](const QString& mesa, const QString& mesero, qint32 idFactura,
                                           bool remoto) { imprimir().ComandaFactura(mesa, mesero, idFactura, remoto); };
    ImpresionComandas::preFactura = [](const QString& mesa, const OpcionesPreFactura& opciones) {
        imprimir().PreFactura(mesa, opciones);
    };
}
