// The kitchen-side tickets of class imprimir: the kitchen ticket with its side-item
// tickets, the cancellation ticket, and the bill-line block.

#include "imprimir.h"

#include "FechaTicket.h"
#include "ImpresorasArea.h"

#include "foundation/NewVB.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <QHash>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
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
    if (!segunda.isNull())
        Printer::Print({segunda});
    Printer::Print({QStringLiteral("Fecha\\Hora: ")});
    const QString hora = horaSistema ? vb::CStr(vb::Time()) : QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    Printer::Print({FechaTicket::Texto() + QLatin1Char(' ') + hora});
    for (int i = 0; i < 8; ++i)
        Printer::Print({QStringLiteral(" ")});
}

// The kitchen tickets of this station that did not go out (every copy refused, or the
// run stopped by a failure before them), kept while the program runs: the lines stay
// marked and are taken by the next ticket of their account, or by the main station's
// retry, whatever their age, until a ticket carrying them is sent. The ids belong to one
// database: another one (a new database opened) starts with nothing owed.
struct TicketsSinEnviar {
    QString base;
    QSet<qint32> lineas;                           // lines selected for an area ticket not yet out
    QHash<QString, QSet<qint32>> acompanamientos;  // per area, lines whose side-item ticket is not out
};

TicketsSinEnviar& sinEnviar()
{
    static TicketsSinEnviar s;
    if (s.base != gRutaBaseDatos) {
        s = TicketsSinEnviar();
        s.base = gRutaBaseDatos;
    }
    return s;
}

}  // namespace

QStringList imprimir::MesasSinEnviar()
{
    TicketsSinEnviar& s = sinEnviar();
    QSet<qint32> todas = s.lineas;
    for (const QSet<qint32>& lineas : std::as_const(s.acompanamientos))
        todas.unite(lineas);
    if (todas.isEmpty())
        return {};
    QHash<qint32, DAO_Comandas::MarcaLinea> vivas;
    for (const DAO_Comandas::MarcaLinea& m : DAO_Comandas().getMarcasLineas(todas))
        vivas.insert(m.id, m);
    // A line printed by another station, marked for deletion or deleted owes nothing more
    // here; a line taken back owes no side-item ticket either.
    QStringList mesas;
    QList<qint32> orden = todas.values();
    std::sort(orden.begin(), orden.end());
    for (qint32 id : orden) {
        const auto m = vivas.constFind(id);
        const bool marcada = m != vivas.cend() && (m->marca == QLatin1String("X") || m->marca == QLatin1String("C"));
        if (s.lineas.contains(id) && !marcada)
            s.lineas.remove(id);
        if (m == vivas.cend()) {
            for (QSet<qint32>& lineas : s.acompanamientos)
                lineas.remove(id);
            continue;
        }
        // Lines asked for remotely ("C") come back through the remote requests.
        const bool debeTicket = s.lineas.contains(id) && m->marca == QLatin1String("X");
        bool debeAcompanamiento = false;
        for (const QSet<qint32>& lineas : std::as_const(s.acompanamientos))
            debeAcompanamiento = debeAcompanamiento || lineas.contains(id);
        if ((debeTicket || debeAcompanamiento) && !mesas.contains(m->mesa))
            mesas.append(m->mesa);
    }
    return mesas;
}

void imprimir::RetomarSinEnviar(const QString& mesa, const QSet<qint32>& lineas)
{
    if (lineas.isEmpty())
        return;
    TicketsSinEnviar& s = sinEnviar();
    s.lineas.unite(lineas);
    // Whether a side-item ticket went out is not stored: one that may have printed prints
    // again rather than one that did not being lost.
    DAO_Acompanamientos acompanamientos;
    for (const TipoImpresoraArea& area : std::as_const(gImpresorasArea))
        for (const TipoComanda& item : acompanamientos.getAcompanamientosLineas(mesa, area.Area, lineas))
            if (!item.NombreProducto.isEmpty())
                s.acompanamientos[area.Area].insert(item.id);
}

bool imprimir::AreaResponde(const TipoImpresoraArea& entrada)
{
    if (gNumeroDeComandas < 1)
        return true;  // nothing would reach paper
    const TipoImpresoraArea area = ImpresorasArea::Instaladas(entrada);
    const int instaladas = int(Printer::Impresoras().size());
    // The printers the ticket's check falls over to, in its order.
    for (int indice : {int(area.IndiceImpresora), int(area.IndiceRespaldo), int(BuscarImpresora(QStringLiteral("Factura")))}) {
        if (indice < 0 || indice >= instaladas)
            continue;
        Printer::Seleccionar(indice);
        if (Printer::Responde())
            return true;
    }
    return false;
}

bool imprimir::PasadasTicket(const TipoImpresoraArea& entrada, const std::function<void()>& copia)
{
    if (gNumeroDeComandas < 1)
        return true;  // nothing reaches paper
    const TipoImpresoraArea area = ImpresorasArea::Instaladas(entrada);
    // Out once one copy reached a printer: the area has the ticket, and sending it again
    // would announce its lines twice. A refused copy still brings the alert.
    bool enviado = false;
    const int pasadas = gImprimirCopiaComandaRespaldo ? 2 : 1;
    for (int pasada = 1; pasada <= pasadas; ++pasada) {
        if (pasada == 1) {
            Printer::Seleccionar(area.IndiceImpresora);
        } else {
            if (area.ImpresoraRespaldo == QLatin1String("Ninguna"))
                continue;
            Printer::Seleccionar(area.IndiceRespaldo);
        }
        VerificarImpresora(area);
        for (int c = 0; c < gNumeroDeComandas; ++c) {
            copia();
            try {
                Printer::EndDoc();
                enviado = true;
            } catch (const vb::Error&) {
                m_alerta = true;
            }
        }
    }
    return enviado;
}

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
    const QList<TipoImpresoraArea> areas = gImpresorasArea;
    TicketsSinEnviar& pendientes = sinEnviar();

    // The new lines of each area, and the lines whose earlier ticket did not go out. A
    // ticket of owed lines alone waits quietly while no printer of its area answers: no
    // alert, no number, no claim.
    QList<SeleccionTicket> selecciones;
    for (const TipoImpresoraArea& area : areas) {
        SeleccionTicket sel = comandas.getLineasComanda(area.Area, mesa, idFactura, remoto, minuto, pendientes.lineas);
        const bool soloDebidas = std::all_of(sel.ids.cbegin(), sel.ids.cend(),
                                             [&](qint32 id) { return pendientes.lineas.contains(id); });
        if (!sel.vacia() && soloDebidas && !AreaResponde(area))
            sel = SeleccionTicket();
        selecciones.append(sel);
    }
    // Only the lines this run claims are printed here: another station (or another run
    // of this one) printing them now keeps them. What is not out by the end of the run
    // goes back to owed, also when the run stops half-way.
    QString reclamo = DAO_Comandas::NuevoReclamo();
    comandas.Reclamar(selecciones, reclamo);
    QSet<qint32> reclamadas;
    for (const SeleccionTicket& sel : std::as_const(selecciones))
        for (qint32 id : sel.ids)
            reclamadas.insert(id);
    struct Liberar {
        DAO_Comandas& comandas;
        const QString& reclamo;
        bool pendiente;
        ~Liberar()
        {
            if (!pendiente) return;
            try {
                comandas.LiberarReclamo(reclamo);
            } catch (const vb::Error&) {
                // The claim lapses by itself (DAO_Comandas::kVigenciaReclamo).
            }
        }
    } liberar{comandas, reclamo, !reclamadas.isEmpty()};
    // A run of many tickets on slow printers keeps its claim fresh, so that the stations
    // watching it never take it for the claim of a stopped station.
    QElapsedTimer renovado;
    renovado.start();
    const auto mantenerReclamo = [&] {
        if (!liberar.pendiente || !renovado.hasExpired(qint64(DAO_Comandas::kRenovacionReclamo) * 1000))
            return;
        try {
            comandas.RenovarReclamo(reclamo);
            renovado.restart();
        } catch (const vb::Error&) {
            // Printing goes on; the next copy tries again.
        }
    };
    QSet<qint32> nuevas;  // lines on their first ticket from this station
    for (qint32 id : std::as_const(reclamadas))
        if (!pendientes.lineas.contains(id))
            nuevas.insert(id);

    // Side items that another area prepares: those of the new lines (the side items of a
    // line seen before were handled with it), and those whose ticket did not go out.
    struct TicketAcompanamientos {
        QList<TipoComanda> items;
        QSet<qint32> lineas;
        bool soloDebidos = true;  // printed before and not sent
    };
    QList<TicketAcompanamientos> tickets;
    for (const TipoImpresoraArea& area : areas) {
        TicketAcompanamientos t;
        for (const TipoComanda& item : acompanamientos.getAcompanamientosComanda(mesa, area.Area, remoto, minuto)) {
            if (!item.NombreProducto.isEmpty() && nuevas.contains(item.id)) {
                t.items.append(item);
                t.lineas.insert(item.id);
                t.soloDebidos = false;
            }
        }
        const QSet<qint32> debidas = pendientes.acompanamientos.value(area.Area);
        for (const TipoComanda& item : acompanamientos.getAcompanamientosLineas(mesa, area.Area, debidas)) {
            if (!item.NombreProducto.isEmpty() && !nuevas.contains(item.id)) {
                t.items.append(item);
                t.lineas.insert(item.id);
            }
        }
        tickets.append(t);
    }
    // Every ticket of the run is owed until it is out, also when the run stops half-way.
    pendientes.lineas.unite(nuevas);
    for (int i = 0; i < areas.size(); ++i)
        if (!tickets.at(i).lineas.isEmpty())
            pendientes.acompanamientos[areas.at(i).Area].unite(tickets.at(i).lineas);

    for (int i = 0; i < areas.size(); ++i) {
        const TipoImpresoraArea& area = areas.at(i);
        const QList<TipoComanda>& items = tickets.at(i).items;
        if (items.isEmpty())
            continue;
        // A ticket that did not go out before waits quietly while no printer of its area
        // answers: no alert, no number.
        if (tickets.at(i).soloDebidos && !AreaResponde(area))
            continue;
        const bool enviado = PasadasTicket(area, [&] {
            mantenerReclamo();
            caraCocina(10);
            Printer::Print({kBarras});
            for (int k = 0; k < 3; ++k)
                Printer::Print({QStringLiteral(" ")});
            Printer::setFontSize(16);
            Printer::Print({QStringLiteral("Acompañamiento")});
            LineaMesaTicket(mesa, true);
            Printer::setFontSize(10);
            Printer::Print({kBarras});
            for (const TipoComanda& t : items)
                BloqueLineaTicket(t, true);
            pieTicket(QStringLiteral("Atiende: ") + mesero, QStringLiteral("Pedido 0"), true);
        });
        if (enviado)
            pendientes.acompanamientos[area.Area].subtract(tickets.at(i).lineas);
    }

    qint16 numero = 0;
    for (int i = 0; i < areas.size(); ++i) {
        const SeleccionTicket& sel = selecciones.at(i);
        if (sel.vacia())
            continue;
        numero = comandas.consecutivo();
        const bool enviado = PasadasTicket(areas.at(i), [&] {
            mantenerReclamo();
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
        if (enviado) {
            comandas.ConfirmarImpresion(sel);
            for (qint32 id : sel.ids) {
                pendientes.lineas.remove(id);
                reclamadas.remove(id);
            }
        }
    }
    // The lines whose ticket did not go out are owed again, before anything else may run.
    liberar.pendiente = false;
    if (!reclamadas.isEmpty())
        comandas.LiberarReclamo(reclamo);
    // The alert waits until every ticket of the run is out and its marks settled: while it
    // is open other timers run, and none may find this run half done.
    MostrarAlertaPendiente();
    return numero;
}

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
        if (!(l.valor > 0))
            continue;
        const double q = std::fabs(l.cantidad);
        const QString t = vb::FormatNumber(l.valor, decimales);
        const QString& n = l.NombreProducto;
        if (compuesto) {
            const qint16 corte = CorteLinea(n, 13);
            const QString u = vb::FormatNumber(l.cantidad != 0 ? l.valor / (l.cantidad * -1) : 0, decimales);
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
