// Kitchen-ticket lines and print requests: the selections of one kitchen or
// cancellation ticket, the single marks, the record of a pre-bill print and the remote
// requests the main station's monitor polls.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QSysInfo>
#include <algorithm>
#include <atomic>
#include <cmath>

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

}  // namespace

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

QList<DAO_Comandas::MarcaLinea> DAO_Comandas::getMarcasLineas(const QSet<qint32>& ids)
{
    QList<MarcaLinea> marcas;
    if (ids.isEmpty()) return marcas;
    QVariantList valores;
    const QString sql = QStringLiteral("SELECT IdComanda, IdMesa, ImprM FROM COMANDAS WHERE IdComanda IN (%1) "
                                       "ORDER BY IdComanda")
                            .arg(MarcadoresIds(ids, valores));
    Recordset rs = Conexion().Consultar(sql, valores);
    for (; !rs.Eof(); rs.MoveNext())
        marcas.append({qint32(rs.Fields(0).toLong()), rs.Fields(1).toString(), rs.Fields(2).toString()});
    return marcas;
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

void DAO_Comandas::ConfirmarImpresion(const SeleccionTicket& seleccion)
{
    if (seleccion.ids.isEmpty()) return;
    clsConnAdmin& c = Conexion();
    const QString sql = seleccion.reclamo.isEmpty()
                            ? QStringLiteral("UPDATE COMANDAS SET ImprM = ' ' WHERE IdComanda = ? AND ImprM = ?")
                            : QStringLiteral("UPDATE COMANDAS SET ImprM = ' ', ImprCoc = ' ' "
                                             "WHERE IdComanda = ? AND ImprM = ?");
    // A line marked again in the meantime (say for deletion) keeps its new mark.
    EnTransaccion(c, [&] {
        for (qint32 id : seleccion.ids)
            c.Ejecutar(sql, {id, seleccion.marca});
    });
}

QString DAO_Comandas::EstacionReclamo()
{
    const QByteArray estacion = (QSysInfo::machineHostName() + QLatin1Char('|') + Utilidades::RutaAplicacion()).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(estacion, QCryptographicHash::Sha1).toHex().left(12));
}

QString DAO_Comandas::NuevoReclamo()
{
    static std::atomic<qint64> corrida{0};
    return QStringLiteral("R%1 %2 %3.%4")
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), EstacionReclamo())
        .arg(QCoreApplication::applicationPid())
        .arg(++corrida);
}

namespace {

// What this process has seen of the owed lines and the claims of its database, each on
// the steady clock from the first look that found it so. Forgotten when it is no longer
// there, and all of it when another database is opened.
struct Vigilancia {
    QString base;
    QHash<qint32, QElapsedTimer> debidas;    // line -> seen owed since
    QHash<QString, QElapsedTimer> reclamos;  // claim -> seen unchanged since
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

// Claims this process could not give back: given back on the next retry.
QSet<QString>& ReclamosSinLiberar()
{
    static QSet<QString> reclamos;
    return reclamos;
}

}  // namespace

void DAO_Comandas::Reclamar(QList<SeleccionTicket>& selecciones, const QString& reclamo)
{
    if (std::all_of(selecciones.cbegin(), selecciones.cend(), [](const SeleccionTicket& s) { return s.vacia(); }))
        return;  // nothing to claim: no write
    // A line held by a claim is taken only when this station has seen that claim lapse.
    const QStringList vencidos = ReclamosVencidos();
    QString sql = QStringLiteral(
        "UPDATE COMANDAS SET ImprCoc = ? WHERE IdComanda = ? AND ImprM = ? "
        "AND (substr(COALESCE(ImprCoc, ''), 1, 1) <> 'R'");
    if (!vencidos.isEmpty()) {
        QStringList marcas;
        for (qsizetype i = 0; i < vencidos.size(); ++i)
            marcas << QStringLiteral("?");
        sql += QStringLiteral(" OR ImprCoc IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    }
    sql += QLatin1Char(')');
    clsConnAdmin& c = Conexion();
    // The conditional update is the claim: of two stations that try one line, the
    // second finds it taken (writers are serialised on both engines).
    QSet<qint32> ganadas;
    EnTransaccion(c, [&] {
        ganadas.clear();
        for (const SeleccionTicket& sel : std::as_const(selecciones))
            for (qint32 id : sel.ids) {
                QVariantList valores{reclamo, id, sel.marca};
                for (const QString& v : vencidos)
                    valores << v;
                if (c.Ejecutar(sql, valores) > 0)
                    ganadas.insert(id);
            }
    });
    for (SeleccionTicket& sel : selecciones) {
        if (sel.vacia()) continue;
        SeleccionTicket propia;
        propia.marca = sel.marca;
        propia.reclamo = reclamo;
        propia.lineas.append(sel.lineas.first());
        for (int k = 1; k < sel.lineas.size(); ++k) {
            if (!ganadas.contains(sel.lineas.at(k).id)) continue;
            propia.lineas.append(sel.lineas.at(k));
            propia.ids.append(sel.lineas.at(k).id);
        }
        sel = propia;
    }
}

int DAO_Comandas::RenovarReclamo(QString& reclamo)
{
    const QString nuevo = NuevoReclamo();
    const int lineas = int(Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET ImprCoc = ? WHERE ImprCoc = ?"),
                                               {nuevo, reclamo}));
    reclamo = nuevo;
    return lineas;
}

void DAO_Comandas::LiberarReclamo(const QString& reclamo)
{
    try {
        Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET ImprCoc = ? WHERE ImprCoc = ?"),
                            {kComandaDebida, reclamo});
    } catch (const vb::Error&) {
        ReclamosSinLiberar().insert(reclamo);
        throw;
    }
    ReclamosSinLiberar().remove(reclamo);
}

void DAO_Comandas::LiberarReclamosPendientes()
{
    const QSet<QString> pendientes = ReclamosSinLiberar();
    for (const QString& reclamo : pendientes) {
        try {
            LiberarReclamo(reclamo);
        } catch (const vb::Error&) {
            // Still remembered: the next retry tries again.
        }
    }
}

void DAO_Comandas::LiberarReclamosEstacion()
{
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET ImprCoc = ? WHERE substr(COALESCE(ImprCoc, ''), 1, 1) = "
                                       "'R' AND substr(ImprCoc, 22, 12) = ?"),
                        {kComandaDebida, EstacionReclamo()});
}

QList<DAO_Comandas::ComandaDebida> DAO_Comandas::getComandasDebidas(bool alArrancar)
{
    // Sales lines waiting for their ticket whose ticket was asked for and is not out, or
    // is being printed; open or paid, whatever their age.
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT IdComanda, IdMesa, Mesero, ImprCoc FROM COMANDAS WHERE ImprM = 'X' AND Concepto = 'Ventas' "
        "AND Valor <> 0 AND (ImprCoc = 'P' OR substr(COALESCE(ImprCoc, ''), 1, 1) = 'R') ORDER BY IdComanda"));
    Vigilancia& v = vigilancia();
    QHash<qint32, QElapsedTimer> debidas;
    QHash<QString, QElapsedTimer> reclamos;
    QList<ComandaDebida> cuentas;
    QHash<QString, qsizetype> indice;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 id = qint32(rs.Fields(0).toLong());
        const QString imprCoc = rs.Fields(3).toString();
        bool tomar = false;
        if (EsReclamo(imprCoc)) {
            QElapsedTimer desde = v.reclamos.value(imprCoc);
            if (!desde.isValid())
                desde.start();
            reclamos.insert(imprCoc, desde);
            tomar = desde.hasExpired(qint64(VigenciaReclamo) * 1000);
        } else {
            QElapsedTimer desde = v.debidas.value(id);
            if (!desde.isValid())
                desde.start();
            debidas.insert(id, desde);
            tomar = alArrancar || desde.hasExpired(qint64(EsperaDebida) * 1000);
        }
        if (!tomar)
            continue;
        const QString mesa = rs.Fields(1).toString();
        auto it = indice.constFind(mesa);
        if (it == indice.cend()) {
            it = indice.insert(mesa, cuentas.size());
            const QString mesero = rs.Fields(2).toString();
            cuentas.append({mesa, mesero.trimmed().isEmpty() ? QStringLiteral("NN") : mesero, {}});
        }
        cuentas[it.value()].lineas.insert(id);
    }
    v.debidas = debidas;
    v.reclamos = reclamos;
    return cuentas;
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
