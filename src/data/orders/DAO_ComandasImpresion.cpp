// Kitchen-ticket lines and print requests: the selections of one kitchen or
// cancellation ticket, the owed tickets and the claims that keep a ticket on one station,
// the single marks, the record of a pre-bill print and the remote requests the main
// station's monitor polls.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSysInfo>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cerrno>
#include <csignal>

#include "data/audit/DAO_Correcciones.h"
#include "foundation/NewVB.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "DAO_Comandas.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

const QString kLineasTicket = QStringLiteral(
    "SELECT C.IdComanda, P.NombreProducto, C.Cantidad, C.Detalle "
    "FROM COMANDAS C INNER JOIN PRODUCTOS P ON P.CodigoAB = C.CodigoAB ");

// The distinct table ids of a query's first column, from index 0; one empty text when none.
QStringList ListaMesas(const QString& sql, const QVariantList& valores = {})
{
    QStringList mesas;
    Recordset rs = Conexion().Consultar(sql, valores);
    while (!rs.Eof()) {
        mesas.append(rs.Fields(0).toString());
        rs.MoveNext();
    }
    if (mesas.isEmpty()) mesas.append(QString());
    return mesas;
}

// "?, ?, ..." for the texts, which are appended to `valores`.
QString MarcadoresTextos(const QStringList& textos, QVariantList& valores)
{
    QStringList marcas;
    for (const QString& t : textos) {
        marcas << QStringLiteral("?");
        valores << t;
    }
    return marcas.join(QStringLiteral(", "));
}

// The ids of a statement's first column.
QSet<qint32> Ids(Recordset& rs)
{
    QSet<qint32> ids;
    for (; !rs.Eof(); rs.MoveNext())
        ids.insert(qint32(rs.Fields(0).toLong()));
    return ids;
}

}  // namespace

void SeleccionTicket::Conservar(const QSet<qint32>& quedan)
{
    QList<TipoComanda> l{lineas.isEmpty() ? TipoComanda() : lineas.first()};
    QList<qint32> i;
    for (int k = 1; k < lineas.size(); ++k) {
        if (!quedan.contains(lineas.at(k).id)) continue;
        l.append(lineas.at(k));
        i.append(lineas.at(k).id);
    }
    lineas = l;
    ids = i;
}

QString DAO_Comandas::MarcadoresIds(const QSet<qint32>& ids, QVariantList& valores)
{
    QList<qint32> orden = ids.values();
    std::sort(orden.begin(), orden.end());
    QStringList marcas;
    for (qint32 id : orden) {
        marcas << QStringLiteral("?");
        valores << id;
    }
    return marcas.join(QStringLiteral(", "));
}

SeleccionTicket DAO_Comandas::Seleccionar(const QString& sql, const QVariantList& valores,
                                          const QString& marca)
{
    SeleccionTicket seleccion;
    seleccion.marca = marca;
    seleccion.lineas.append(TipoComanda());
    Recordset rs = Conexion().Consultar(sql, valores);
    while (!rs.Eof()) {
        TipoComanda linea;
        linea.id = rs.Fields(0).toLong();
        linea.NombreProducto = rs.Fields(1).toString();
        const QVariant cantidad = rs.Fields(2).Value();
        linea.cantidad = vb::IsNumeric(cantidad) ? vb::CDbl(cantidad) : 0.0;
        linea.detalle = rs.Fields(3).toString();
        seleccion.lineas.append(linea);
        seleccion.ids.append(linea.id);
        rs.MoveNext();
    }
    return seleccion;
}

SeleccionTicket DAO_Comandas::getLineasComanda(const QString& area, const QString& idMesa, qint32 idFactura,
                                               bool remoto, double minuto, const QSet<qint32>& sinEnviar)
{
    const QString marca = remoto ? QStringLiteral("C") : QStringLiteral("X");
    QString sql = kLineasTicket;
    QVariantList valores;
    if (idFactura == 0) {
        sql += QStringLiteral("WHERE C.IdMesa = ? AND C.Valor <> 0 ");
        valores << idMesa;
    } else {
        sql += QStringLiteral("WHERE C.IdFactura = ? AND C.Estado = 'Pendiente' AND C.Concepto = 'Ventas' ");
        valores << idFactura;
    }
    sql += QStringLiteral("AND C.ImprM = ? AND P.Negocio = ? ");
    valores << marca << area;
    // New lines are announced within two minutes of their entry: older ones were meant
    // for no ticket or belong to an earlier guest of the table. A remote request is
    // printed whatever its age, or the monitor would poll it for ever.
    // Lines whose ticket this station could not send are taken whatever their age, until
    // one carrying them goes out.
    if (!remoto) {
        valores << (minuto < 0 ? NewVB::MinutosDia() : minuto);
        if (sinEnviar.isEmpty()) {
            sql += QStringLiteral("AND abs(C.IdProducto - ?) < 3 ");
        } else {
            sql += QStringLiteral("AND (abs(C.IdProducto - ?) < 3 OR C.IdComanda IN (%1)) ")
                       .arg(MarcadoresIds(sinEnviar, valores));
        }
    }
    sql += QStringLiteral("ORDER BY C.IdComanda");
    return Seleccionar(sql, valores, marca);
}

SeleccionTicket DAO_Comandas::getLineasEliminadas(const QString& area, const QString& idMesa,
                                                  qint32 idFactura)
{
    QString sql = kLineasTicket;
    QVariantList valores;
    if (idFactura == 0) {
        sql += QStringLiteral("WHERE C.IdMesa = ? AND C.Estado = 'Pendiente' AND C.Valor <> 0 ");
        valores << idMesa;
    } else {
        sql += QStringLiteral("WHERE C.IdFactura = ? AND C.Concepto = 'Ventas' ");
        valores << idFactura;
    }
    sql += QStringLiteral("AND C.ImprM = 'E' AND P.Negocio = ? ORDER BY C.IdComanda");
    valores << area;
    return Seleccionar(sql, valores, QStringLiteral("E"));
}

namespace {

// What this process has seen of the owed rows and the claims of its database, each on the
// steady clock from the first look that found it so. Forgotten when it is no longer
// there, and all of it when another database is opened.
struct Vista {
    QElapsedTimer desde;  // seen owed since
    bool alArrancar = false;  // seen at this station's start: a stop left it, free at once
};

struct Vigilancia {
    QString base;
    QHash<qint32, Vista> debidas;            // line
    QHash<qint32, Vista> acompanamientos;    // side item
    QHash<QString, QElapsedTimer> reclamos;  // claim -> seen unchanged since
    bool enPausa = false;                    // no claim counted until a write goes through
};

Vigilancia& vigilancia()
{
    static Vigilancia v;
    if (v.base != gRutaBaseDatos) {
        v = Vigilancia();
        v.base = gRutaBaseDatos;
    }
    return v;
}

bool EsReclamo(const QString& imprCoc)
{
    return imprCoc.startsWith(QLatin1Char('R'), Qt::CaseInsensitive);
}

// The claims this process has seen lapse: unchanged for the lease, their station gone.
QStringList ReclamosVencidos()
{
    QStringList vencidos;
    const Vigilancia& v = vigilancia();
    for (auto it = v.reclamos.cbegin(); it != v.reclamos.cend(); ++it)
        if (it.value().hasExpired(qint64(DAO_Comandas::VigenciaReclamo) * 1000))
            vencidos.append(it.key());
    vencidos.sort();
    return vencidos;
}

// What this process could not write: tickets that went out and are not marked yet, and
// claims not given back. Both are done at the next retry, the marks first.
struct SinEscribir {
    QString base;
    QList<SeleccionTicket> confirmaciones;
    QSet<QString> reclamos;
};

SinEscribir& sinEscribir()
{
    static SinEscribir s;
    if (s.base != gRutaBaseDatos) {
        s = SinEscribir();
        s.base = gRutaBaseDatos;
    }
    return s;
}

// The statement that marks one kind of row printed: a line's mark cleared (with its claim,
// when it had one), a side item marked out. A claimed row is marked only while its claim
// holds it.
QString SentenciaConfirmar(const SeleccionTicket& s, QVariantList& valores, const QString& marcadores)
{
    QString sql;
    if (s.acompanamientos) {
        sql = QStringLiteral("UPDATE ACOMPANAMIENTOS SET ImprCoc = ? WHERE ID IN (%1)").arg(marcadores);
        valores.prepend(DAO_Comandas::kAcompanamientoImpreso);
    } else if (s.reclamo.isEmpty()) {
        sql = QStringLiteral("UPDATE COMANDAS SET ImprM = ' ' WHERE IdComanda IN (%1) AND ImprM = ?").arg(marcadores);
        valores << s.marca;
    } else {
        sql = QStringLiteral("UPDATE COMANDAS SET ImprM = ' ', ImprCoc = ' ' WHERE IdComanda IN (%1) AND ImprM = ?")
                  .arg(marcadores);
        valores << s.marca;
    }
    if (!s.reclamo.isEmpty()) {
        sql += QStringLiteral(" AND ImprCoc = ?");
        valores << s.reclamo;
    }
    return sql;
}

// Marks one selection in the caller's transaction; how many rows were marked.
qint64 Confirmar(clsConnAdmin& c, const SeleccionTicket& s)
{
    QVariantList valores;
    const QString marcadores = DAO_Comandas::MarcadoresIds(QSet<qint32>(s.ids.cbegin(), s.ids.cend()), valores);
    return c.Ejecutar(SentenciaConfirmar(s, valores, marcadores), valores);
}

// The marks remembered for `reclamo` (every claim when empty), written now; those written
// are forgotten. Raises when the database fails, remembering what is left.
void ConfirmarPendientes(const QString& reclamo)
{
    SinEscribir& s = sinEscribir();
    QList<SeleccionTicket> quedan;
    QList<SeleccionTicket> ahora;
    for (const SeleccionTicket& sel : std::as_const(s.confirmaciones))
        (reclamo.isEmpty() || sel.reclamo == reclamo ? ahora : quedan).append(sel);
    if (ahora.isEmpty())
        return;
    clsConnAdmin& c = Conexion();
    EnTransaccion(c, [&] {
        for (const SeleccionTicket& sel : std::as_const(ahora))
            Confirmar(c, sel);
    });
    s.confirmaciones = quedan;
}

// The process that took a claim, as the claim names it ("R<stamp> <station> <pid>.<run>").
qint64 ProcesoDelReclamo(const QString& reclamo)
{
    const QString resto = reclamo.mid(34);
    bool ok = false;
    const qint64 pid = resto.section(QLatin1Char('.'), 0, 0).toLongLong(&ok);
    return ok ? pid : 0;
}

// Whether a process of this machine still runs (another program's process counts: a
// claim is given back only when no process can still be printing under it).
bool ProcesoVivo(qint64 pid)
{
    if (pid <= 0) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// This boot of the machine; empty where the system does not tell it.
QString ArranqueMaquina()
{
    QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

}  // namespace

int DAO_Comandas::ConfirmarImpresion(const SeleccionTicket& seleccion)
{
    if (seleccion.ids.isEmpty()) return 0;
    clsConnAdmin& c = Conexion();
    try {
        // A line marked again in the meantime (say for deletion) keeps its new mark.
        return int(EnTransaccion(c, [&] { return Confirmar(c, seleccion); }));
    } catch (const vb::Error&) {
        // Out on paper: marked as soon as the database takes it, before its claim goes
        // back to owed.
        if (!seleccion.reclamo.isEmpty())
            sinEscribir().confirmaciones.append(seleccion);
        throw;
    }
}

QString DAO_Comandas::EstacionReclamo()
{
    static const QString arranque = ArranqueMaquina();
    const QByteArray datos =
        (QSysInfo::machineHostName() + QLatin1Char('|') + Utilidades::RutaAplicacion() + QLatin1Char('|') + arranque)
            .toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(datos, QCryptographicHash::Sha1).toHex().left(12));
}

QString DAO_Comandas::NuevoReclamo()
{
    static std::atomic<qint64> corrida{0};
    return QStringLiteral("R%1 %2 %3.%4")
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), EstacionReclamo())
        .arg(QCoreApplication::applicationPid())
        .arg(++corrida);
}

void DAO_Comandas::Reclamar(QList<SeleccionTicket>& selecciones, const QString& reclamo)
{
    if (std::all_of(selecciones.cbegin(), selecciones.cend(), [](const SeleccionTicket& s) { return s.vacia(); }))
        return;  // nothing to claim: no write
    // A row held by a claim is taken only when this station has seen that claim lapse.
    const QStringList vencidos = ReclamosVencidos();
    QVariantList valoresVencidos;
    const QString libre =
        vencidos.isEmpty()
            ? QStringLiteral("substr(COALESCE(ImprCoc, ''), 1, 1) <> 'R'")
            : QStringLiteral("(substr(COALESCE(ImprCoc, ''), 1, 1) <> 'R' OR ImprCoc IN (%1))")
                  .arg(MarcadoresTextos(vencidos, valoresVencidos));
    // The rows to claim, by kind: lines by the mark they were selected with, side items.
    QHash<QString, QSet<qint32>> lineas;
    QSet<qint32> acompanamientos;
    for (const SeleccionTicket& sel : std::as_const(selecciones))
        for (qint32 id : sel.ids)
            (sel.acompanamientos ? acompanamientos : lineas[sel.marca]).insert(id);
    clsConnAdmin& c = Conexion();
    // The conditional update is the claim: of two stations that try one row, the second
    // finds it taken (writers are serialised on both engines).
    QSet<qint32> ganadas;
    QSet<qint32> ganados;
    EnTransaccion(c, [&] {
        ganadas.clear();
        ganados.clear();
        for (auto it = lineas.cbegin(); it != lineas.cend(); ++it) {
            QVariantList valores{reclamo};
            const QString ids = MarcadoresIds(it.value(), valores);
            valores << it.key();
            valores += valoresVencidos;
            Recordset rs = c.Consultar(QStringLiteral("UPDATE COMANDAS SET ImprCoc = ? WHERE IdComanda IN (%1) "
                                                      "AND ImprM = ? AND %2 RETURNING IdComanda")
                                           .arg(ids, libre),
                                       valores);
            ganadas.unite(Ids(rs));
        }
        if (!acompanamientos.isEmpty()) {
            QVariantList valores{reclamo};
            const QString ids = MarcadoresIds(acompanamientos, valores);
            valores << kAcompanamientoImpreso;
            valores += valoresVencidos;
            Recordset rs = c.Consultar(QStringLiteral("UPDATE ACOMPANAMIENTOS SET ImprCoc = ? WHERE ID IN (%1) "
                                                      "AND COALESCE(ImprCoc, ' ') <> ? AND %2 RETURNING ID")
                                           .arg(ids, libre),
                                       valores);
            ganados = Ids(rs);
        }
    });
    for (SeleccionTicket& sel : selecciones) {
        if (sel.vacia()) continue;
        sel.Conservar(sel.acompanamientos ? ganados : ganadas);
        sel.reclamo = reclamo;
    }
}

DAO_Comandas::Retenidas DAO_Comandas::RenovarReclamo(QString& reclamo)
{
    const QString nuevo = NuevoReclamo();
    clsConnAdmin& c = Conexion();
    Retenidas r;
    EnTransaccion(c, [&] {
        Recordset lineas = c.Consultar(
            QStringLiteral("UPDATE COMANDAS SET ImprCoc = ? WHERE ImprCoc = ? RETURNING IdComanda"), {nuevo, reclamo});
        r.lineas = Ids(lineas);
        Recordset acompanamientos = c.Consultar(
            QStringLiteral("UPDATE ACOMPANAMIENTOS SET ImprCoc = ? WHERE ImprCoc = ? RETURNING ID"), {nuevo, reclamo});
        r.acompanamientos = Ids(acompanamientos);
    });
    // Marks not written yet follow their claim.
    for (SeleccionTicket& s : sinEscribir().confirmaciones)
        if (s.reclamo == reclamo) s.reclamo = nuevo;
    reclamo = nuevo;
    return r;
}

void DAO_Comandas::LiberarReclamo(const QString& reclamo)
{
    try {
        // What went out under the claim is marked first: given back, it would print again.
        ConfirmarPendientes(reclamo);
        clsConnAdmin& c = Conexion();
        EnTransaccion(c, [&] {
            c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET ImprCoc = ? WHERE ImprCoc = ?"), {kComandaDebida, reclamo});
            c.Ejecutar(QStringLiteral("UPDATE ACOMPANAMIENTOS SET ImprCoc = ? WHERE ImprCoc = ?"),
                       {kComandaDebida, reclamo});
        });
    } catch (const vb::Error&) {
        sinEscribir().reclamos.insert(reclamo);
        throw;
    }
    sinEscribir().reclamos.remove(reclamo);
}

bool DAO_Comandas::LiberarReclamosPendientes()
{
    try {
        ConfirmarPendientes(QString());
    } catch (const vb::Error&) {
        return false;  // still remembered; a claim is not given back before its marks are written
    }
    bool todo = true;
    const QSet<QString> pendientes = sinEscribir().reclamos;
    for (const QString& reclamo : pendientes) {
        try {
            LiberarReclamo(reclamo);
        } catch (const vb::Error&) {
            // Still remembered: the next retry tries again.
            todo = false;
        }
    }
    return todo;
}

void DAO_Comandas::RecontarReclamos()
{
    Vigilancia& v = vigilancia();
    v.reclamos.clear();
    v.enPausa = true;
}

bool DAO_Comandas::VigilanciaEnPausa()
{
    return vigilancia().enPausa;
}

void DAO_Comandas::ReanudarVigilancia()
{
    clsConnAdmin& c = Conexion();
    EnTransaccion(c, [] {});
    vigilancia().enPausa = false;
}

void DAO_Comandas::LiberarReclamosEstacion()
{
    clsConnAdmin& c = Conexion();
    // The claims of this station, of any process; the station sits at characters 22 to 33.
    const QString sql = QStringLiteral(
        "SELECT DISTINCT ImprCoc FROM %1 WHERE substr(COALESCE(ImprCoc, ''), 1, 1) = 'R' AND substr(ImprCoc, 22, 12) = ?");
    QStringList muertos;
    for (const QString& tabla : {QStringLiteral("COMANDAS"), QStringLiteral("ACOMPANAMIENTOS")}) {
        Recordset rs = c.Consultar(sql.arg(tabla), {EstacionReclamo()});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString reclamo = rs.Fields(0).toString();
            const qint64 pid = ProcesoDelReclamo(reclamo);
            // This process's own claims, and those of a process of this machine that still
            // runs, stay with their process.
            if (pid != QCoreApplication::applicationPid() && !ProcesoVivo(pid) && !muertos.contains(reclamo))
                muertos.append(reclamo);
        }
    }
    if (muertos.isEmpty()) return;
    muertos.sort();
    EnTransaccion(c, [&] {
        for (const QString& tabla : {QStringLiteral("COMANDAS"), QStringLiteral("ACOMPANAMIENTOS")}) {
            QVariantList valores{kComandaDebida};
            const QString marcas = MarcadoresTextos(muertos, valores);
            c.Ejecutar(QStringLiteral("UPDATE %1 SET ImprCoc = ? WHERE ImprCoc IN (%2)").arg(tabla, marcas), valores);
        }
    });
}

DAO_Comandas::Debidas DAO_Comandas::getDebidas(bool alArrancar)
{
    clsConnAdmin& c = Conexion();
    Recordset lineas;
    Recordset acompanamientos;
    try {
        // Sales lines waiting for their ticket whose ticket was asked for and is not out, or
        // is being printed; open or paid, whatever their age; with what their ticket prints.
        // Owed and claimed are the range "P" to "R…" of the mark (kAcompanamientoImpreso "I"
        // and the blank fall outside it), which an index on the side items' mark serves.
        lineas = c.Consultar(QStringLiteral(
            "SELECT C.IdComanda, C.IdMesa, C.Mesero, C.ImprCoc, P.Negocio, P.NombreProducto, C.Cantidad, C.Detalle "
            "FROM COMANDAS C INNER JOIN PRODUCTOS P ON P.CodigoAB = C.CodigoAB "
            "WHERE C.ImprM = 'X' AND C.Concepto = 'Ventas' AND C.Valor <> 0 "
            "AND (C.ImprCoc = 'P' OR substr(COALESCE(C.ImprCoc, ''), 1, 1) = 'R') ORDER BY C.IdComanda"));
        // Side items whose own ticket is owed: of another area than their dish, whose dish is
        // not marked for deletion (printed or not: a side item goes out once its area prints).
        acompanamientos = c.Consultar(QStringLiteral(
            "SELECT A.ID, C.IdMesa, C.Mesero, A.ImprCoc, P.Negocio, A.ACOMPANAMIENTO, A.CANTIDAD, A.NOMBREPRODUCTO "
            "FROM ACOMPANAMIENTOS A INNER JOIN COMANDAS C ON C.IdComanda = A.IDCOMANDA "
            "INNER JOIN PRODUCTOS P ON P.NombreProducto = A.ACOMPANAMIENTO "
            "WHERE A.ImprCoc >= 'P' AND A.ImprCoc < 'S' AND P.Negocio <> COALESCE(C.Negocio, '') "
            "AND COALESCE(C.ImprM, '') <> 'E' ORDER BY A.ID"));
    } catch (const vb::Error&) {
        // Time seen while the database was away does not count towards a lease.
        RecontarReclamos();
        throw;
    }
    Vigilancia& v = vigilancia();
    QHash<QString, QElapsedTimer> reclamos;
    const auto leer = [&](Recordset& rs, QHash<qint32, Vista>& vistas, bool acompanamiento) {
        QHash<qint32, Vista> debidas;
        QList<FilaDebida> filas;
        QSet<qint32> leidas;
        for (; !rs.Eof(); rs.MoveNext()) {
            FilaDebida f;
            f.id = qint32(rs.Fields(0).toLong());
            if (leidas.contains(f.id)) continue;  // a side item's name shared by two products
            leidas.insert(f.id);
            f.mesa = rs.Fields(1).toString();
            const QString mesero = rs.Fields(2).toString();
            f.mesero = mesero.trimmed().isEmpty() ? QStringLiteral("NN") : mesero;
            const QString imprCoc = rs.Fields(3).toString();
            f.area = rs.Fields(4).toString();
            f.comanda.id = f.id;
            f.comanda.NombreProducto = rs.Fields(5).toString();
            const QVariant cantidad = rs.Fields(6).Value();
            f.comanda.cantidad = vb::IsNumeric(cantidad) ? vb::CDbl(cantidad) : 0.0;
            if (acompanamiento) {
                f.comanda.productoPrincipal = rs.Fields(7).toString();
                f.comanda.detalle = QStringLiteral("Acompañante de \r\n") + f.comanda.productoPrincipal;
            } else {
                f.comanda.detalle = rs.Fields(7).toString();
            }
            if (EsReclamo(imprCoc)) {
                f.reclamo = imprCoc;
                if (!v.enPausa) {
                    QElapsedTimer desde =
                        reclamos.contains(imprCoc) ? reclamos.value(imprCoc) : v.reclamos.value(imprCoc);
                    if (!desde.isValid())
                        desde.start();
                    reclamos.insert(imprCoc, desde);
                    f.libre = desde.hasExpired(qint64(VigenciaReclamo) * 1000);
                }
            } else {
                Vista vista = vistas.value(f.id);
                if (!vista.desde.isValid())
                    vista.desde.start();
                vista.alArrancar = vista.alArrancar || alArrancar;
                debidas.insert(f.id, vista);
                f.libre = vista.alArrancar || vista.desde.hasExpired(qint64(EsperaDebida) * 1000);
            }
            filas.append(f);
        }
        vistas = debidas;
        return filas;
    };
    Debidas d;
    d.lineas = leer(lineas, v.debidas, false);
    d.acompanamientos = leer(acompanamientos, v.acompanamientos, true);
    v.reclamos = reclamos;
    return d;
}

void DAO_Comandas::DesmarcarImpresionComanda(qint32 idComanda)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET ImprM = ' ' WHERE IdComanda = ?"), {idComanda});
}

void DAO_Comandas::setMarcaParaEliminar(qint32 idComanda)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET ImprM = 'E' WHERE IdComanda = ?"), {idComanda});
}

QList<qint32> DAO_Comandas::getPendienteEliminar()
{
    QList<qint32> ids;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdComanda FROM COMANDAS WHERE ImprM = 'E' ORDER BY IdComanda"));
    while (!rs.Eof()) {
        ids.append(rs.Fields(0).toLong());
        rs.MoveNext();
    }
    if (ids.isEmpty()) ids.append(0);
    return ids;
}

qint32 DAO_Comandas::MarcarImpresion(const QString& idMesa)
{
    clsConnAdmin& c = Conexion();
    bool numerando = false;
    try {
        return EnTransaccion(c, [&]() -> qint32 {
            // The number is taken inside the transaction, so the print and its number
            // stand or fall together.
            qint32 n = 0;
            if (gNumeracionCuentasAbiertas) {
                numerando = true;
                n = IdFacturaCuenta(idMesa, true);
                numerando = false;
            }
            if (n >= 1)
                c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET Ok = CAST(CAST(val(Ok) AS INTEGER) + 1 AS TEXT), IdFactura = ? "
                                          "WHERE IdMesa = ? AND Estado = 'Pendiente'"),
                           {n, idMesa});
            else
                c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET Ok = CAST(CAST(val(Ok) AS INTEGER) + 1 AS TEXT) "
                                          "WHERE IdMesa = ? AND Estado = 'Pendiente'"),
                           {idMesa});
            c.Ejecutar(
                QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Concepto, Fecha, "
                               "Hora, Mesero, Ok) VALUES (?, 'Impresion Cuenta', 'Impresion', ?, ?, ?, '')"),
                {idMesa, FechaNegocio(), Utilidades::Ahora(), gUsuario.Nombre()});
            DAO_Correcciones().registrar(QStringLiteral("Impresion Cuenta Mesa ") + idMesa,
                                         QStringLiteral("Impresion Cuenta"), QStringLiteral("Comandas"), 1,
                                         QString::number(n), idMesa);
            return n;
        });
    } catch (const vb::Error&) {
        if (numerando) throw;
        return 0;
    }
}

QStringList DAO_Comandas::getSolicitudesImpresionCuenta()
{
    clsConnAdmin& c = Conexion();
    QStringList mesas;
    EnTransaccion(c, [&] {
        Recordset rs = c.Consultar(QStringLiteral(
            "SELECT DISTINCT IdMesa FROM COMANDAS WHERE ImprM = 'X' AND NombreProducto = 'Impresion Cuenta' "
            "ORDER BY IdMesa"));
        while (!rs.Eof()) {
            const QString id = rs.Fields(0).toString();
            rs.MoveNext();
            const QVariant numero = id;
            const double n = vb::IsNumeric(numero) ? vb::CDbl(numero) : 0;
            if (n < 2000 || n >= 3000 || n != std::floor(n))
                continue;  // requests of other kinds of account are not handed out here
            // Claiming the request clears it; a request another station claimed first
            // changes nothing and is not handed out twice.
            const qint64 cambiadas = c.Ejecutar(
                QStringLiteral("UPDATE COMANDAS SET ImprM = ' ' WHERE NombreProducto = 'Impresion Cuenta' "
                               "AND IdMesa = ? AND ImprM = 'X'"),
                {id});
            if (cambiadas > 0) mesas.append(id);
        }
    });
    if (mesas.isEmpty()) mesas.append(QString());
    return mesas;
}

QStringList DAO_Comandas::getMesasComandaPorImprimir()
{
    return ListaMesas(
        QStringLiteral("SELECT DISTINCT IdMesa FROM COMANDAS WHERE ImprM = 'C' ORDER BY IdMesa"));
}

QStringList DAO_Comandas::getMesasPendienteImprimirCuenta()
{
    clsConnAdmin& c = Conexion();
    return EnTransaccion(c, [&] {
        const QStringList mesas = ListaMesas(
            QStringLiteral("SELECT IdMesa FROM COMANDAS WHERE ImprM = 'X' AND Estado = 'Pendiente' "
                           "GROUP BY IdMesa, ImprM ORDER BY IdMesa"));
        if (!mesas.first().isEmpty())
            c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET ImprM = ' ' WHERE ImprM = 'X'"));
        return mesas;
    });
}
