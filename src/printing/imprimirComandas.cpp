// The kitchen-side tickets of class imprimir: the kitchen ticket with its side-item
// tickets, the cancellation ticket, and the bill-line block.

#include "printing/imprimir.h"

#include "printing/FechaTicket.h"
#include "printing/ImpresorasArea.h"

#include "foundation/NewVB.h"
#include "foundation/Variables.h"
#include "orders/DAO_Acompanamientos.h"
#include "orders/DAO_Comandas.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "session/Sesion.h"

#include <QSet>
#include <QTime>
#include <cmath>

using Printer::Num;
using Printer::Tab;

namespace {

const QString kBarras = QString(23, QLatin1Char('/'));
const QString kGuiones = QString(43, QLatin1Char('-'));
const QString kSeparador = QString(35, QLatin1Char('='));

// Plain face of the kitchen printers at a size.
void caraCocina(double tamano)
{
    // The printer settings are shared by all tickets, so each style is switched off explicitly,
    // whatever the previous text left on.
    Printer::setFontBold(false);
    Printer::setFontItalic(false);
    Printer::setFontUnderline(false);
    Printer::setFontStrikethru(false);
    Printer::setFontName(QStringLiteral("Courier 17 CPI"));
    Printer::setFontSize(tamano);
}

// The foot of a kitchen-side ticket. The side-item ticket prints the time in the
// system's own time format (the regional text of a time), the others as "HH:mm:ss".
void pieTicket(const QString& primera, const QString& segunda, bool horaSistema = false)
{
    Printer::setFontSize(12);
    Printer::Print({kBarras});
    Printer::Print({primera});
    // A null string leaves the row out; an empty but non-null one would still print a blank row.
    if (!segunda.isNull())
        Printer::Print({segunda});
    Printer::Print({QStringLiteral("Fecha\\Hora: ")});
    const QString hora = horaSistema ? vb::CStr(vb::Time()) : QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    Printer::Print({FechaTicket::Texto() + QLatin1Char(' ') + hora});
    for (int i = 0; i < 8; ++i)
        Printer::Print({QStringLiteral(" ")});
}

}  // namespace

// Prints a ticket by running copia once per copy, first on the area's printer and then, if backup
// copies are on, on its backup printer. With two copies and a backup that makes four runs. The
// result is false if even one copy failed to go out, and the callers use it to decide whether to
// confirm the lines.
bool imprimir::PasadasTicket(const TipoImpresoraArea& entrada, const std::function<void()>& copia)
{
    // Counts as sent, so with zero copies configured the callers still confirm their lines as
    // printed.
    if (gNumeroDeComandas < 1)
        return true;  // nothing reaches paper
    const TipoImpresoraArea area = ImpresorasArea::Instaladas(entrada);
    bool enviado = true;
    const int pasadas = gImprimirCopiaComandaRespaldo ? 2 : 1;
    for (int pasada = 1; pasada <= pasadas; ++pasada) {
        if (pasada == 1) {
            Printer::Seleccionar(area.IndiceImpresora);
        } else {
            // An area without a backup printer is not a failure; the result of the first pass
            // stands.
            if (area.ImpresoraRespaldo == QLatin1String("Ninguna"))
                continue;
            Printer::Seleccionar(area.IndiceRespaldo);
        }
        VerificarImpresora(area);
        for (int c = 0; c < gNumeroDeComandas; ++c) {
            copia();
            try {
                Printer::EndDoc();
            } catch (const vb::Error&) {
                // The remaining copies and the backup pass are still tried, but a later success
                // does not undo this. Only errors raised by EndDoc are handled here; one thrown
                // inside copia leaves the method.
                enviado = false;
                m_alerta = true;
            }
        }
    }
    return enviado;
}

// The tests run in order of precedence: locator, turn, delivery, table. With locator and turn off,
// "2015" prints as delivery 15 while "2000" and "A3" print as tables; with turns on, "1005" prints
// as turn 4. CDbl is called only on text that passed IsNumeric.
void imprimir::LineaMesaTicket(const QString& mesa, bool conLocalizador)
{
    const bool numerica = vb::IsNumeric(mesa);
    const double n = numerica ? vb::CDbl(mesa) : 0;
    if (conLocalizador && gFacturacionLocalizador)
        Printer::Print({QStringLiteral("LOCALIZADOR Nº: ") + mesa});
    else if (gImprimirTurno && numerica)
        Printer::Print({QStringLiteral("TURNO Nº: "), Num(n - 1001)});
    else if (numerica && n > 2000)
        Printer::Print({QStringLiteral("Domicilio Nº: "), Num(n - 2000)});
    else
        Printer::Print({QStringLiteral("MESA Nº: ") + mesa});
}

// A side item prints its detail as one text. For a product the detail is split at line breaks and
// each piece that is not blank gets its own arrow, so "Sin sal", a blank line and "Poco hielo"
// give two arrow rows.
void imprimir::BloqueLineaTicket(const TipoComanda& linea, bool acompanamiento)
{
    caraCocina(12);
    if (linea.NombreProducto.isEmpty())
        return;
    Printer::Print({kGuiones});
    imprimeLineas(vb::CStr(std::fabs(linea.cantidad)) + QStringLiteral("   ") + linea.NombreProducto, 22, 0, 0);
    if (acompanamiento) {
        imprimeLineas(linea.detalle, 22, 0, 0);
        return;
    }
    for (const QString& pieza : linea.detalle.split(QStringLiteral("\r\n"))) {
        if (!pieza.trimmed().isEmpty())
            imprimeLineas(QStringLiteral("-> ") + pieza, 22, 0, 0);
    }
}

// Returns a null QVariant without a printer, 0 when no area is set up or nothing was pending, and
// otherwise the number of the last ticket: two areas numbered 57 and 58 return 58. Only the first
// area's printer name is checked.
QVariant imprimir::ComandaFactura(const QString& mesa, const QString& mesero, qint32 idFactura, bool remoto)
{
    if (!HayImpresora())
        return QVariant();
    if (gImpresorasArea.isEmpty() || gImpresorasArea.first().Impresora.isEmpty())
        return qint16(0);

    DAO_Comandas comandas;
    DAO_Acompanamientos acompanamientos;
    // One clock reading for the whole run, so every area sees the same lines.
    const double minuto = NewVB::MinutosDia();
    // The run works on its own copy of the areas, because selecciones is later matched to it by
    // index.
    const QList<TipoImpresoraArea> areas = gImpresorasArea;

    // Every area is selected before anything prints: the side-item pass needs the ids of all
    // areas. Empty selections are kept too, so that position i still means area i.
    QList<SeleccionTicket> selecciones;
    QSet<qint32> impresasAhora;
    for (const TipoImpresoraArea& area : areas) {
        selecciones.append(comandas.getLineasComanda(area.Area, mesa, idFactura, remoto, minuto));
        for (qint32 id : selecciones.last().ids)
            impresasAhora.insert(id);
    }

    // Side items of the lines printed now that another area prepares.
    for (const TipoImpresoraArea& area : areas) {
        QList<TipoComanda> items;
        for (const TipoComanda& t : acompanamientos.getAcompanamientosComanda(mesa, area.Area, remoto, minuto)) {
            if (!t.NombreProducto.isEmpty() && impresasAhora.contains(t.id))
                items.append(t);
        }
        if (items.isEmpty())
            continue;
        PasadasTicket(area, [&] {
            caraCocina(10);
            Printer::Print({kBarras});
            for (int i = 0; i < 3; ++i)
                Printer::Print({QStringLiteral(" ")});
            Printer::setFontSize(16);
            Printer::Print({QStringLiteral("Acompañamiento")});
            LineaMesaTicket(mesa, true);
            Printer::setFontSize(10);
            Printer::Print({kBarras});
            for (const TipoComanda& t : items)
                BloqueLineaTicket(t, true);
            // The order number is a fixed 0 because this ticket takes none from consecutivo().
            pieTicket(QStringLiteral("Atiende: ") + mesero, QStringLiteral("Pedido 0"), true);
        });
    }

    qint16 numero = 0;
    for (int i = 0; i < areas.size(); ++i) {
        const SeleccionTicket& sel = selecciones.at(i);
        if (sel.vacia())
            continue;
        // Taken once per ticket and outside the lambda, so all copies, backup included, carry the
        // same number. Areas with nothing to print use up no number.
        numero = comandas.consecutivo();
        const bool enviado = PasadasTicket(areas.at(i), [&] {
            caraCocina(10);
            Printer::Print({kBarras});
            for (int k = 0; k < 3; ++k)
                Printer::Print({QStringLiteral(" ")});
            Printer::setFontSize(16);
            LineaMesaTicket(mesa, true);
            Printer::setFontSize(10);
            Printer::Print({kBarras});
            for (int k = 1; k < sel.lineas.size(); ++k)
                BloqueLineaTicket(sel.lineas.at(k), false);
            pieTicket(QStringLiteral("Atiende: ") + mesero, QStringLiteral("Pedido ") + QString::number(numero));
        });
        // One failed copy is enough to leave the whole selection unconfirmed, even if other copies
        // came out.
        if (enviado)
            comandas.ConfirmarImpresion(sel);
    }
    // The alert waits until every ticket of the run is out and its marks settled: while it
    // is open other timers run, and none may find this run half done.
    MostrarAlertaPendiente();
    return numero;
}

// Works like ComandaFactura, but selects, prints and confirms one area at a time and has no
// side-item pass. The waiter and remote arguments are not used; the foot names the current user
// instead.
QVariant imprimir::EliminaComandaFactura(const QString& mesa, const QString&, qint32 idFactura, bool)
{
    if (!HayImpresora())
        return QVariant();
    if (gImpresorasArea.isEmpty() || gImpresorasArea.first().Impresora.isEmpty())
        return qint16(0);

    DAO_Comandas comandas;
    const QList<TipoImpresoraArea> areas = gImpresorasArea;
    qint16 numero = 0;
    for (const TipoImpresoraArea& area : areas) {
        const SeleccionTicket sel = comandas.getLineasEliminadas(area.Area, mesa, idFactura);
        if (sel.vacia())
            continue;
        numero = comandas.consecutivo();
        const bool enviado = PasadasTicket(area, [&] {
            caraCocina(10);
            Printer::Print({kBarras});
            Printer::setFontSize(20);
            Printer::Print({QStringLiteral("ANULADO !!!!")});
            Printer::setFontSize(16);
            // Gives the same labels as LineaMesaTicket(mesa, false), so a change to the turn or
            // delivery rules has to be made in both places.
            const bool numerica = vb::IsNumeric(mesa);
            const double n = numerica ? vb::CDbl(mesa) : 0;
            if (numerica && gImprimirTurno)
                Printer::Print({QStringLiteral("TURNO Nº: "), Num(n - 1001)});
            else if (!numerica)
                Printer::Print({QStringLiteral("MESA Nº: ") + mesa});
            else if (n > 2000)
                Printer::Print({QStringLiteral("Domicilio Nº: "), Num(n - 2000)});
            else
                Printer::Print({QStringLiteral("MESA Nº: ") + mesa});
            Printer::setFontSize(10);
            Printer::Print({kBarras});
            for (int k = 1; k < sel.lineas.size(); ++k)
                BloqueLineaTicket(sel.lineas.at(k), false);
            pieTicket(QStringLiteral("Responsable: ") + gUsuario.Nombre(), QString());
        });
        if (enviado)
            comandas.ConfirmarImpresion(sel);
    }
    MostrarAlertaPendiente();
    return numero;
}

// Sets only the font name; size and style stay as the caller left them. Any presentation setting
// other than exactly "Compuesto" gives the short layout without unit price.
void imprimir::ImprimirDetalle(const QList<TipoComanda>& lineas)
{
    const bool compuesto = gPresentacionProductosCuenta == QLatin1String("Compuesto");
    const int decimales = gFacturacionDecimales ? 2 : 0;
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    Printer::Print({kSeparador});
    if (compuesto)
        Printer::Print({QStringLiteral("PRODUCTO"), Tab(16), QStringLiteral("CANT"), Tab(25), QStringLiteral("V.UNI"),
                        Tab(35), QStringLiteral("TOTAL")});
    else
        Printer::Print({QStringLiteral("CANT"), Tab(9), QStringLiteral("PRODUCTO"), Tab(35), QStringLiteral("TOTAL")});
    Printer::Print();
    for (int i = 1; i < lineas.size(); ++i) {
        const TipoComanda& l = lineas.at(i);
        // Lines worth zero or less do not appear on the bill.
        if (!(l.valor > 0))
            continue;
        const double q = std::fabs(l.cantidad);
        const QString t = vb::FormatNumber(l.valor, decimales);
        const QString& n = l.NombreProducto;
        if (compuesto) {
            // The name is cut at corte: the head shares the row with the figures, and the rest
            // follows on rows of its own.
            const qint16 corte = CorteLinea(n, 13);
            // The sign is flipped because sold quantities are expected to be negative here: -3
            // with a value of 27000 gives 9000. A zero quantity shows 0 instead of dividing.
            const QString u = vb::FormatNumber(l.cantidad != 0 ? l.valor / (l.cantidad * -1) : 0, decimales);
            // The start column moves left as the quantity gets longer, 19 for "3" and 18 for "12",
            // so the right ends line up.
            Printer::Print({n.left(corte), Tab(20 - vb::CStr(q).size()), Num(q), Tab(ColumnaTexto(u, 30)), u,
                            Tab(ColumnaTexto(t, 40)), t});
            if (corte < n.size())
                imprimeLineas(n.mid(corte), 40, 0, 0);
        } else {
            const qint16 corte = CorteLinea(n, 18);
            Printer::Print({Num(q), Tab(7), n.left(corte), Tab(ColumnaTexto(t, 40)), t});
            if (corte < n.size())
                imprimeLineas(n.mid(corte), 40, 0, 5);
        }
    }
    Printer::Print({kSeparador});
}
