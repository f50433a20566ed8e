// Orders queued by terminals and tablets (outbox rows of table code 23), taken in by the
// main station's monitor.

#include <QDebug>
#include <cmath>
#include <limits>

#include "data/catalogue/DAO_Productos.h"
#include "foundation/NewVB.h"
#include "foundation/Registro.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "DAO_Comandas.h"
#include "ImpresionComandas.h"
#include "platform/vb/VB.h"
#include "data/session/Dao_Pw.h"

namespace {

constexpr int kPrimerCampoAcompanamiento = 8;
constexpr int kUltimoCampo = 60;
constexpr int kLargoNota = 250;

// One queued row as read, before it is claimed.
struct FilaCola {
    qint64 id = 0;
    QString funcion;
    QString mesa;
    QString producto;
    QVariant cantidad;
    QVariant usuario;
    QVariant nota;
    QVariant personas;
    QStringList acompanamientos;
};

FilaCola LeerFila(const Recordset& rs)
{
    FilaCola f;
    f.id = rs.Fields(QStringLiteral("id")).Value().toLongLong();
    f.funcion = rs.Fields(QStringLiteral("Funcion")).toString();
    f.mesa = rs.Fields(QStringLiteral("Campo1")).toString();
    f.producto = rs.Fields(QStringLiteral("Campo2")).toString();
    f.cantidad = rs.Fields(QStringLiteral("Campo3")).Value();
    f.usuario = rs.Fields(QStringLiteral("Campo4")).Value();
    f.nota = rs.Fields(QStringLiteral("Campo6")).Value();
    f.personas = rs.Fields(QStringLiteral("Campo7")).Value();
    for (int k = kPrimerCampoAcompanamiento; k <= kUltimoCampo; ++k) {
        const QString nombre = QStringLiteral("Campo%1").arg(k);
        if (!rs.HasField(nombre)) break;
        const QString codigo = rs.Fields(nombre).toString();
        if (codigo.isEmpty()) break;
        f.acompanamientos.append(codigo);
    }
    return f;
}

// A side-item code: a whole number the code column holds.
bool EsCodigo(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
}

// What makes a row impossible to post: a quantity that is no non-zero number. Empty
// when the row is sound.
QString DefectoFila(const FilaCola& f)
{
    if (!vb::IsNumeric(f.cantidad) || vb::CDbl(f.cantidad) == 0)
        return QStringLiteral("cantidad '%1' no es un número distinto de cero").arg(f.cantidad.toString());
    return QString();
}

// A warning that a failing poll repeats every few milliseconds reaches the log once
// per minute.
void Advertir(const QString& texto)
{
    if (Registro::Toca(texto)) qWarning().noquote() << texto;
}

// The note as the terminal sent it: its first 250 characters, trimmed, percent escapes
// and UTF-8 decoded (a broken escape ends it).
QString Nota(const QVariant& campo)
{
    const QString texto = campo.isNull() ? QStringLiteral(" ") : campo.toString();
    return Utilidades::DecodificarURL(vb::Trim(Utilidades::Recortar(texto, kLargoNota)));
}

}  // namespace

QStringList DAO_Comandas::getComandasRemotas()
{
    clsConnAdmin& c = Conexion();
    QStringList mesas;
    QList<std::pair<qint64, QString>> preFacturas;  // request row, table
    QStringList sinMesero;

    Recordset cola = c.Consultar(
        QStringLiteral("SELECT * FROM COMUNICACIONES WHERE Funcion <> 'X' AND Tabla = 23 ORDER BY id"));
    for (; !cola.Eof(); cola.MoveNext()) {
        const FilaCola fila = LeerFila(cola);
        auto quitar = [&] {
            return c.Ejecutar(QStringLiteral(
                                  "DELETE FROM COMUNICACIONES WHERE id = ? AND Tabla = 23 AND Funcion = ?"),
                              {fila.id, fila.funcion}) > 0;
        };

        if (fila.funcion != QStringLiteral("A")) {
            quitar();
            continue;
        }
        if (fila.producto == QStringLiteral("Impresion Cuenta")) {
            // The request stays queued until its pre-bill has printed.
            preFacturas.append({fila.id, fila.mesa});
            continue;
        }
        const QString defecto = DefectoFila(fila);
        if (!defecto.isEmpty()) {
            if (quitar())
                qWarning().noquote() << QStringLiteral("Pedido remoto %1 de la mesa %2 descartado: %3")
                                            .arg(fila.id)
                                            .arg(fila.mesa, defecto);
            continue;
        }

        // Claiming the row (deleting it) and posting it stand or fall together: a row
        // another station claimed first is left to that station.
        EnTransaccion(c, [&] {
            if (!quitar()) return;
            if (!mesas.contains(fila.mesa)) mesas.append(fila.mesa);
            const TipoProducto producto = DAO_Productos().getProducto(fila.producto);
            if (producto.CodigoAB == QStringLiteral("0"))
                return;  // a product no longer in the catalogue posts nothing
            const qint32 idUsuario = vb::IsNumeric(fila.usuario) ? vb::CLng(fila.usuario) : 0;
            const TipoUsuario mesero = idUsuario != 0 ? Dao_Pw().getPw(idUsuario) : TipoUsuario();

            clsComandas linea;
            linea.idmesa = fila.mesa;
            linea.NombreProducto = producto.NombreProducto;
            // Order lines keep the quantity negative and the amount positive.
            const double unidades = std::fabs(vb::CDbl(fila.cantidad));
            linea.cantidad = -unidades;
            linea.valor = std::fabs(producto.PrecioUnidad) * unidades;
            linea.ImpX = producto.Descripcion;
            linea.ImpVr = std::fabs(producto.ImpVr) * unidades;
            linea.BImp = linea.valor - linea.ImpVr;
            linea.Hora = Utilidades::Ahora();
            linea.estado = QStringLiteral("Pendiente");
            linea.detalle = Nota(fila.nota);
            linea.CodigoAB = producto.CodigoAB;
            // A customer's order is never dropped: without a known user it is the
            // house's ("NN"), and this station says so.
            if (mesero.Nombre.isEmpty()) {
                linea.Mesero = QStringLiteral("NN");
                linea.nick = QStringLiteral("NN");
                sinMesero.append(fila.mesa);
            } else {
                linea.Mesero = mesero.Nombre;
                linea.nick = mesero.nick;
            }
            linea.Concepto = QStringLiteral("Ventas");
            linea.IdProducto = qint16(NewVB::MinutosDia());
            linea.Negocio = producto.Negocio;
            linea.ok = QStringLiteral("0");
            linea.desp = QStringLiteral("X");
            linea.despCoc = QStringLiteral("Y");

            AcompanamientosPedido items;
            for (const QString& codigo : fila.acompanamientos) {
                if (!EsCodigo(codigo)) {
                    // The line is the customer's order: it is kept, without this item.
                    qWarning().noquote()
                        << QStringLiteral("Pedido remoto %1 de la mesa %2: acompañamiento '%3' omitido, no es un código")
                               .arg(fila.id)
                               .arg(fila.mesa, codigo);
                    continue;
                }
                clsAcompanamientos item;
                item.cantidad = linea.cantidad;
                item.CodigoProducto = vb::CLng(producto.CodigoAB);
                item.CodigoAcompanamiento = vb::CLng(codigo);
                items.append(item);  // fila 0: the line's own idComandServer
            }
            const qint16 personas = vb::IsNumeric(fila.personas) ? vb::CInt(fila.personas) : 0;
            setCuentaMesa(PedidoMesa{linea}, fila.mesa, items, 0, personas, 0, true);
        });
    }

    // Printing waits for the commits: a failed print loses no order. Each pre-bill stands
    // alone: one that fails leaves its request queued for a later pass and stops nothing.
    OpcionesPreFactura opciones;
    opciones.conPropina = true;
    for (const auto& [id, mesa] : preFacturas) {
        try {
            if (ImpresionComandas::preFactura) ImpresionComandas::preFactura(mesa, opciones);
        } catch (const vb::Error& e) {
            Advertir(QStringLiteral("Precuenta de la mesa %1 sin imprimir: %2").arg(mesa, e.Description()));
            continue;
        }
        c.Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES WHERE id = ? AND Tabla = 23"), {id});
    }
    if (!sinMesero.isEmpty()) {
        sinMesero.removeDuplicates();
        Utilidades::MostrarMensajePlataforma(
            QStringLiteral(
                "Llegaron pedidos remotos sin un mesero registrado; quedaron a nombre de NN. Mesas: ") +
                sinMesero.join(QStringLiteral(", ")),
            48, QStringLiteral("Pedidos remotos"));
    }
    return mesas;
}
