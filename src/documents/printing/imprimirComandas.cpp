// The kitchen-side tickets of class imprimir: the kitchen ticket with its side-item
// tickets, the cancellation ticket, and the bill-line block.

#include "imprimir.h"

#include "FechaTicket.h"
#include "ImpresorasArea.h"

#include "foundation/NewVB.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "foundation/Registro.h"
#include "platform/ado/EsperaEscritura.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <QHash>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <QTime>
#include <QtDebug>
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

// The kitchen and side-item tickets of this station that did not go out (every copy
// refused, or the run stopped by a failure before them), kept while the program runs:
// their rows stay owed in the database (DAO_Comandas) and are printed by the account's
// next ticket here, or by the retry, as this station's own tickets, falling over to the
// backup and the invoice printer; a restart forgets them, and the retry then takes them
// up as it takes up another station's. The ids belong to one database: another one (a
// new database opened) starts with nothing owed.
struct TicketsSinEnviar {
    QString base;
    QHash<qint32, QString> lineas;           // line -> its account
    QHash<qint32, QString> acompanamientos;  // side item -> its account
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

QSet<qint32> DeMesa(const QHash<qint32, QString>& filas, const QString& mesa)
{
    QSet<qint32> ids;
    for (auto it = filas.cbegin(); it != filas.cend(); ++it)
        if (it.value().compare(mesa, Qt::CaseInsensitive) == 0)
            ids.insert(it.key());
    return ids;
}

bool Todas(const QList<qint32>& ids, const QSet<qint32>& en)
{
    return std::all_of(ids.cbegin(), ids.cend(), [&](qint32 id) { return en.contains(id); });
}

// The answers of the printers within one run or one retry: each printer is asked once.
class Preguntas {
public:
    bool Responde(int indice)
    {
        const QStringList instaladas = Printer::Impresoras();
        if (indice < 0 || indice >= instaladas.size())
            return false;
        const QString& nombre = instaladas.at(indice);
        const auto it = m_respuestas.constFind(nombre);
        if (it != m_respuestas.cend())
            return it.value();
        const bool responde = ImpresionCruda::Responde(nombre);
        m_respuestas.insert(nombre, responde);
        return responde;
    }

private:
    QHash<QString, bool> m_respuestas;
};

// The printers of an area found by name among this station's printers: never the invoice
// printer or the first printer that stand in for a missing one. The single entry of a
// table without area rows names the invoice printer of the settings.
struct PorNombre {
    int principal = -1;
    int respaldo = -1;
};

PorNombre ImpresorasPorNombre(const TipoImpresoraArea& area)
{
    const QStringList instaladas = Printer::Impresoras();
    const auto indice = [&](const QString& nombre) {
        return nombre.isEmpty() || nombre == QLatin1String("Ninguna") ? -1 : int(instaladas.indexOf(nombre));
    };
    PorNombre p;
    if (area.ImpresoraRespaldo.isEmpty()) {
        p.principal = indice(gImprimirFacturaEn);
        return p;
    }
    p.principal = indice(area.Impresora);
    p.respaldo = indice(area.ImpresoraRespaldo);
    return p;
}

// Whether one of the area's printers found by name answers (always with 0 copies:
// nothing would reach paper).
bool RespondePorNombre(const TipoImpresoraArea& area, Preguntas& preguntas)
{
    if (gNumeroDeComandas < 1)
        return true;
    const PorNombre p = ImpresorasPorNombre(area);
    return preguntas.Responde(p.principal) || preguntas.Responde(p.respaldo);
}

// Whether a printer this station's own ticket of the area would go to answers: its own,
// its backup or the invoice printer, as the ticket's check falls over (always with 0
// copies).
bool AreaResponde(const TipoImpresoraArea& entrada, int factura, Preguntas& preguntas)
{
    if (gNumeroDeComandas < 1)
        return true;
    const TipoImpresoraArea area = ImpresorasArea::Instaladas(entrada);
    return preguntas.Responde(area.IndiceImpresora) || preguntas.Responde(area.IndiceRespaldo) ||
           preguntas.Responde(factura);
}

// The entry of the area table that prints an area; -1 when none (its lines never print).
int EntradaDeArea(const QList<TipoImpresoraArea>& areas, const QString& area)
{
    for (int i = 0; i < areas.size(); ++i)
        if (areas.at(i).Area.compare(area, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A failure of the retry: it may repeat every second, so the log takes each distinct text
// once a minute.
void Advertir(const QString& texto)
{
    if (Registro::Toca(texto))
        qWarning().noquote() << texto;
}

}  // namespace

qint16 imprimir::Corrida(const QString& mesa, const QString& mesero, QList<TicketCorrida> acompanamientos,
                         QList<TicketCorrida> platos, bool propios)
{
    DAO_Comandas comandas;
    TicketsSinEnviar& pendientes = sinEnviar();

    // Only what this run claims is printed here: another station (or another run of this
    // one) printing it now keeps it. What is not out by the end of the run goes back to
    // owed, also when the run stops half-way.
    QList<TicketCorrida*> tickets;
    for (TicketCorrida& t : acompanamientos)
        tickets.append(&t);
    for (TicketCorrida& t : platos)
        tickets.append(&t);
    QList<SeleccionTicket> selecciones;
    for (const TicketCorrida* t : std::as_const(tickets))
        selecciones.append(t->seleccion);
    QString reclamo = DAO_Comandas::NuevoReclamo();
    comandas.Reclamar(selecciones, reclamo);
    bool alguno = false;
    for (int i = 0; i < tickets.size(); ++i) {
        tickets[i]->seleccion = selecciones.at(i);
        alguno = alguno || !selecciones.at(i).vacia();
    }
    if (!alguno)
        return 0;
    // Claimed here, owed here until out: the account's next ticket on this station and the
    // retry print them as this station's own.
    if (propios) {
        for (const TicketCorrida* t : std::as_const(tickets))
            for (qint32 id : t->seleccion.ids)
                (t->seleccion.acompanamientos ? pendientes.acompanamientos : pendientes.lineas).insert(id, mesa);
    }
    struct Liberar {
        DAO_Comandas& comandas;
        const QString& reclamo;
        bool pendiente = true;
        ~Liberar()
        {
            if (!pendiente) return;
            try {
                comandas.LiberarReclamo(reclamo);
            } catch (const vb::Error&) {
                // Remembered: the next retry gives it back (and it lapses by itself).
            }
        }
    } liberar{comandas, reclamo};

    // A run of many tickets on slow printers keeps its claim fresh, so that the stations
    // watching it never take it for the claim of a stopped station; and when this station
    // was stalled long enough for another to take rows over (a frozen process, a hand-over
    // to the print server that blocked), what it no longer holds is not printed here again.
    QElapsedTimer renovado;
    renovado.start();
    const auto mantenerReclamo = [&] {
        if (!renovado.hasExpired(qint64(DAO_Comandas::RenovacionReclamo) * 1000))
            return;
        try {
            const DAO_Comandas::Retenidas r = comandas.RenovarReclamo(reclamo);
            renovado.restart();
            for (TicketCorrida* t : std::as_const(tickets)) {
                t->seleccion.Conservar(t->seleccion.acompanamientos ? r.acompanamientos : r.lineas);
                t->seleccion.reclamo = reclamo;
            }
        } catch (const vb::Error&) {
            // Not known whether the claim still holds: printing goes on while no watcher can
            // have taken it over yet, and stops once one could have.
            if (renovado.hasExpired(qint64(DAO_Comandas::VigenciaReclamo) * 500))
                for (TicketCorrida* t : std::as_const(tickets))
                    t->seleccion.Conservar({});
        }
    };
    // Marks what went out and forgets it: the database no longer owes it.
    const auto confirmar = [&](TicketCorrida& t) {
        t.seleccion.reclamo = reclamo;
        comandas.ConfirmarImpresion(t.seleccion);
        for (qint32 id : std::as_const(t.seleccion.ids))
            (t.seleccion.acompanamientos ? pendientes.acompanamientos : pendientes.lineas).remove(id);
        t.seleccion = SeleccionTicket();
    };
    const auto pasadas = [&](TicketCorrida& t, const std::function<bool()>& copia) {
        return t.porNombre ? PasadasPorNombre(t.area, copia) : PasadasTicket(t.area, copia);
    };

    // One ticket of the run, a side item's or a dish's: each copy printed while the claim
    // still holds its rows, and marked once a copy went out.
    const auto ticket = [&](TicketCorrida& t, bool acompanamiento, const QString& pedido) {
        const bool enviado = pasadas(t, [&] {
            mantenerReclamo();
            if (t.seleccion.vacia())
                return false;
            caraCocina(10);
            Printer::Print({kBarras});
            for (int k = 0; k < 3; ++k)
                Printer::Print({QStringLiteral(" ")});
            Printer::setFontSize(16);
            if (acompanamiento)
                Printer::Print({QStringLiteral("Acompañamiento")});
            LineaMesaTicket(mesa, true);
            Printer::setFontSize(10);
            Printer::Print({kBarras});
            for (int k = 1; k < t.seleccion.lineas.size(); ++k)
                BloqueLineaTicket(t.seleccion.lineas.at(k), acompanamiento);
            pieTicket(QStringLiteral("Atiende: ") + mesero, pedido, acompanamiento);
            return true;
        });
        if (enviado && !t.seleccion.vacia())
            confirmar(t);
    };
    for (TicketCorrida& t : acompanamientos)
        if (!t.seleccion.vacia())
            ticket(t, true, QStringLiteral("Pedido 0"));
    qint16 numero = 0;
    for (TicketCorrida& t : platos) {
        if (t.seleccion.vacia())
            continue;
        numero = comandas.consecutivo();
        ticket(t, false, QStringLiteral("Pedido ") + QString::number(numero));
    }
    // What did not go out is owed again, before anything else may run.
    liberar.pendiente = false;
    comandas.LiberarReclamo(reclamo);
    return numero;
}

bool imprimir::PasadasTicket(const TipoImpresoraArea& entrada, const std::function<bool()>& copia)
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
            if (!copia()) {
                Printer::KillDoc();
                return enviado;
            }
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

bool imprimir::PasadasPorNombre(const TipoImpresoraArea& area, const std::function<bool()>& copia)
{
    if (gNumeroDeComandas < 1)
        return true;  // nothing reaches paper
    const PorNombre p = ImpresorasPorNombre(area);
    const auto responde = [](int indice) {
        if (indice < 0)
            return false;
        Printer::Seleccionar(indice);
        return Printer::Responde();
    };
    bool enviado = false;
    const int pasadas = gImprimirCopiaComandaRespaldo ? 2 : 1;
    for (int pasada = 1; pasada <= pasadas; ++pasada) {
        bool aviso = false;
        if (pasada == 1) {
            if (!responde(p.principal)) {
                if (!responde(p.respaldo))
                    continue;
                aviso = true;  // on the backup: the ticket says so, as the area's check does
            }
        } else if (area.ImpresoraRespaldo == QLatin1String("Ninguna") || !responde(p.respaldo)) {
            continue;
        }
        Printer::Print();
        if (aviso)
            Printer::Print({QStringLiteral("Error en Impresora ") + Printer::DeviceName()});
        for (int c = 0; c < gNumeroDeComandas; ++c) {
            if (!copia()) {
                Printer::KillDoc();
                return enviado;
            }
            try {
                Printer::EndDoc();
                enviado = true;
            } catch (const vb::Error&) {
                // Not out: taken up again while its printers refuse, quietly.
            }
        }
    }
    return enviado;
}

namespace {

// How a retry prints what an area owes: nothing (no printer of it answers), everything on
// its printers found by name, or only this station's own tickets (on the printers its own
// tickets fall over to).
enum class Via { Nada, PorNombre, SoloPropias };

// How an area's owed rows print now: on its printers found by name when one answers; else
// only this station's own (`propias`: it owes some), when one of the printers its own
// tickets fall over to answers.
Via ViaDeArea(const TipoImpresoraArea& area, bool propias, int factura, Preguntas& preguntas)
{
    if (RespondePorNombre(area, preguntas))
        return Via::PorNombre;
    if (propias && AreaResponde(area, factura, preguntas))
        return Via::SoloPropias;
    return Via::Nada;
}

}  // namespace

// The look of a retry under way: the accounts still to hand over, with how each area
// prints, as the look found them. It belongs to one database: another one opened starts
// with none.
struct imprimir::Retoma {
    QString base;
    QList<TipoImpresoraArea> areas;
    QList<Via> vias;                 // per entry of `areas`
    QList<CuentaDebida> cuentas;     // still to hand over, in order
    QSet<QString> postergadas;       // accounts whose hand-over failed: last in the next look
};

imprimir::Retoma& imprimir::retoma()
{
    static Retoma r;
    if (r.base != gRutaBaseDatos) {
        r = Retoma();
        r.base = gRutaBaseDatos;
    }
    return r;
}

bool imprimir::QuedanDebidas()
{
    return !retoma().cuentas.isEmpty();
}

bool imprimir::RetomarDebidas(bool alArrancar)
{
    // A chore of the window's thread: no long wait for another station's write lock.
    ado::espera::Limite limite;
    Retoma& r = retoma();
    r.cuentas.clear();
    DAO_Comandas comandas;
    // What went out and could not be marked is marked first, and the claims this station
    // could not give back are given back, so their rows are owed again now rather than
    // when the claim lapses. What still cannot be written leaves the watch's counts to start
    // over, as a failed read does: the lease counts while the database answers.
    if (!comandas.LiberarReclamosPendientes())
        DAO_Comandas::RecontarReclamos();
    const QList<TipoImpresoraArea> areas = gImpresorasArea;
    if (areas.isEmpty() || areas.first().Impresora.isEmpty())
        return false;  // no area ticket prints at all
    // After a failure the watch counts claims again only once the database takes a write:
    // until then nothing here could be claimed or marked either.
    if (DAO_Comandas::VigilanciaEnPausa())
        comandas.ReanudarVigilancia();
    const DAO_Comandas::Debidas debidas = comandas.getDebidas(alArrancar);
    // What this station owed and the database no longer does went out elsewhere, was
    // marked for deletion or was deleted.
    TicketsSinEnviar& pendientes = sinEnviar();
    const auto olvidar = [](QHash<qint32, QString>& propias, const QList<DAO_Comandas::FilaDebida>& filas) {
        QSet<qint32> siguen;
        for (const DAO_Comandas::FilaDebida& f : filas)
            siguen.insert(f.id);
        for (auto it = propias.begin(); it != propias.end();)
            it = siguen.contains(it.key()) ? std::next(it) : propias.erase(it);
    };
    olvidar(pendientes.lineas, debidas.lineas);
    olvidar(pendientes.acompanamientos, debidas.acompanamientos);
    if (debidas.lineas.isEmpty() && debidas.acompanamientos.isEmpty()) {
        r.postergadas.clear();
        return false;
    }

    {
        // The questions of the look and the first account's hand-over on one reading of
        // the print server.
        ImpresionCruda::Instantanea lectura;
        if (!HayImpresora())
            return false;
        PlanearCuentas(debidas, areas);
        if (!r.cuentas.isEmpty())
            EntregarCuenta();
    }
    // The alert of this station's own tickets, once the print server's reading is let go.
    MostrarAlertaPendiente();
    return !r.cuentas.isEmpty();
}

bool imprimir::RetomarSiguiente()
{
    Retoma& r = retoma();
    if (r.cuentas.isEmpty())
        return false;
    ado::espera::Limite limite;
    {
        ImpresionCruda::Instantanea lectura;
        // The account's areas must still answer as the look found them: an area whose
        // printers stopped answering would cost a claim and its release for every account
        // left, and one that came back may take more than the look planned. Either way the
        // next look decides.
        bool vigentes = HayImpresora();
        if (vigentes) {
            Preguntas preguntas;
            const int factura = BuscarImpresora(QStringLiteral("Factura"));
            const CuentaDebida& c = r.cuentas.first();
            for (int i = 0; vigentes && i < r.areas.size(); ++i) {
                if (c.platos.at(i).seleccion.ids.isEmpty() && c.acompanamientos.at(i).seleccion.ids.isEmpty())
                    continue;
                vigentes = ViaDeArea(r.areas.at(i), r.vias.at(i) == Via::SoloPropias, factura, preguntas) ==
                           r.vias.at(i);
            }
        }
        if (!vigentes) {
            r.cuentas.clear();
            return false;
        }
        EntregarCuenta();
    }
    MostrarAlertaPendiente();
    return !r.cuentas.isEmpty();
}

void imprimir::EntregarCuenta()
{
    Retoma& r = retoma();
    CuentaDebida c = r.cuentas.takeFirst();
    const QString clave = c.mesa.toUpper();
    try {
        Corrida(c.mesa, c.mesero, c.acompanamientos, c.platos, false);
        r.postergadas.remove(clave);
    } catch (const vb::Error& e) {
        // Logged as a failed look is: a cause that lasts (the database away, or held by a
        // station that stopped inside a transaction) reaches the log once a minute, whatever
        // the table it met.
        Advertir(QStringLiteral("Comandas debidas sin imprimir: %1").arg(e.Description()));
        // What failed here may fail the next account too: the rest waits for the next look,
        // this account last in it. The time the watch saw meanwhile does not count.
        r.postergadas.insert(clave);
        r.cuentas.clear();
        DAO_Comandas::RecontarReclamos();
    }
}

void imprimir::PlanearCuentas(const DAO_Comandas::Debidas& debidas, const QList<TipoImpresoraArea>& areas)
{
    Retoma& r = retoma();
    const TicketsSinEnviar& pendientes = sinEnviar();
    Preguntas preguntas;
    const int factura = BuscarImpresora(QStringLiteral("Factura"));

    // Per row, whether it may go now: this station's own rows at once, another's once free;
    // and per area, which of those it owes.
    struct Fila {
        const DAO_Comandas::FilaDebida* fila;
        bool acompanamiento;
        int area;
        bool propia;
    };
    QList<Fila> filas;
    QList<bool> conPropias(areas.size(), false), conTomadas(areas.size(), false);
    const auto repartir = [&](const QList<DAO_Comandas::FilaDebida>& debidasDeUnTipo, bool acompanamiento) {
        const QHash<qint32, QString>& mias = acompanamiento ? pendientes.acompanamientos : pendientes.lineas;
        for (const DAO_Comandas::FilaDebida& f : debidasDeUnTipo) {
            const int i = EntradaDeArea(areas, f.area);
            if (i < 0)
                continue;  // an area without an entry prints nothing: nothing to try
            const bool propia = mias.contains(f.id) && (f.reclamo.isEmpty() || f.libre);
            if (!propia && !f.libre)
                continue;
            filas.append({&f, acompanamiento, i, propia});
            (propia ? conPropias : conTomadas)[i] = true;
        }
    };
    repartir(debidas.lineas, false);
    repartir(debidas.acompanamientos, true);

    // Which rows print now, and how: each printer of an area that owes something is asked
    // once; an area whose printers refuse costs nothing more. On the area's printers found
    // by name everything goes; on the invoice printer or a stand-in, only this station's own.
    r.areas = areas;
    r.vias = QList<Via>(areas.size(), Via::Nada);
    for (int i = 0; i < areas.size(); ++i)
        if (conPropias.at(i) || conTomadas.at(i))
            r.vias[i] = ViaDeArea(areas.at(i), conPropias.at(i), factura, preguntas);

    // The accounts in order of their first owed row, each with its tickets.
    QList<CuentaDebida> cuentas;
    QHash<QString, qsizetype> indice;
    for (const Fila& f : std::as_const(filas)) {
        const int i = f.area;
        const Via via = r.vias.at(i);
        if (via == Via::Nada || (via == Via::SoloPropias && !f.propia))
            continue;
        const QString clave = f.fila->mesa.toUpper();
        auto it = indice.constFind(clave);
        if (it == indice.cend()) {
            it = indice.insert(clave, cuentas.size());
            CuentaDebida c;
            c.mesa = f.fila->mesa;
            c.mesero = f.fila->mesero;
            for (const TipoImpresoraArea& a : areas) {
                TicketCorrida t;
                t.area = a;
                t.seleccion.lineas.append(TipoComanda());
                t.seleccion.marca = QStringLiteral("X");
                c.platos.append(t);
                t.seleccion.acompanamientos = true;
                c.acompanamientos.append(t);
            }
            cuentas.append(c);
        }
        TicketCorrida& t = (f.acompanamiento ? cuentas[it.value()].acompanamientos : cuentas[it.value()].platos)[i];
        t.porNombre = via == Via::PorNombre;
        t.seleccion.lineas.append(f.fila->comanda);
        t.seleccion.ids.append(f.fila->id);
    }
    // An account whose hand-over failed in an earlier look comes after the others; those
    // no longer owed are forgotten.
    QSet<QString> siguen;
    for (const CuentaDebida& c : std::as_const(cuentas))
        siguen.insert(c.mesa.toUpper());
    r.postergadas.intersect(siguen);
    std::stable_partition(cuentas.begin(), cuentas.end(),
                          [&](const CuentaDebida& c) { return !r.postergadas.contains(c.mesa.toUpper()); });
    r.cuentas = cuentas;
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
    const QVariant numero = TicketsCuenta(mesa, mesero, idFactura, remoto);
    // The alert waits until every ticket of the run is out and its marks settled: while it
    // is open other timers run, and none may find this run half done (nor the printers'
    // states as the run read them).
    MostrarAlertaPendiente();
    return numero;
}

QVariant imprimir::TicketsCuenta(const QString& mesa, const QString& mesero, qint32 idFactura, bool remoto)
{
    // One reading of the print server for the whole run.
    ImpresionCruda::Instantanea lectura;
    if (!HayImpresora())
        return QVariant();
    if (gImpresorasArea.isEmpty() || gImpresorasArea.first().Impresora.isEmpty())
        return qint16(0);

    DAO_Comandas comandas;
    DAO_Acompanamientos acompanamientos;
    // One clock reading for the whole run, so every area sees the same lines.
    const double minuto = NewVB::MinutosDia();
    const QList<TipoImpresoraArea> areas = gImpresorasArea;
    const TicketsSinEnviar& pendientes = sinEnviar();
    const QSet<qint32> propias = DeMesa(pendientes.lineas, mesa);
    const QSet<qint32> propios = DeMesa(pendientes.acompanamientos, mesa);
    Preguntas preguntas;
    const int factura = BuscarImpresora(QStringLiteral("Factura"));

    // The new lines and side items of each area, and those whose earlier ticket did not go
    // out. A ticket of owed rows alone waits quietly while no printer of its area answers:
    // no alert, no number, no claim.
    QList<TicketCorrida> platos;
    QList<TicketCorrida> extras;
    for (const TipoImpresoraArea& area : areas) {
        TicketCorrida t;
        t.area = area;
        t.seleccion = comandas.getLineasComanda(area.Area, mesa, idFactura, remoto, minuto, propias);
        if (!t.seleccion.vacia() && Todas(t.seleccion.ids, propias) && !AreaResponde(area, factura, preguntas))
            t.seleccion = SeleccionTicket();
        platos.append(t);
        TicketCorrida a;
        a.area = area;
        a.seleccion = acompanamientos.getAcompanamientosComanda(mesa, area.Area, remoto, minuto, propios);
        if (!a.seleccion.vacia() && Todas(a.seleccion.ids, propios) && !AreaResponde(area, factura, preguntas))
            a.seleccion = SeleccionTicket();
        extras.append(a);
    }
    return Corrida(mesa, mesero, extras, platos, true);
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
            return true;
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
