// Posting an order: order lines with their outbox rows and side items on a main
// station, queue rows for the main station on a terminal; the single-product postings.

#include <QDebug>
#include <algorithm>
#include <cmath>

#include "data/catalogue/DAO_Productos.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/VariablesFunciones.h"
#include "DAO_Acompanamientos.h"
#include "DAO_Comandas.h"
#include "ImpresionComandas.h"
#include "ServiciosComandas.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

// Last Campo of the outbox table: a terminal row carries 7 fields and its side items.
constexpr int kCamposCola = 60;
// The intake reads the first 250 characters of a queued note.
constexpr int kLargoNotaCola = 250;
// Order lines written by one statement: 19 values each, well inside both engines' limits.
constexpr qsizetype kLineasPorSentencia = 400;

// Why the ticket of this station's last posting did not print.
QString& FalloComanda()
{
    static QString fallo;
    return fallo;
}

// The note as the main station's intake gives it back exactly (it cuts the queued text
// at 250 characters, trims its blanks and percent-decodes it as UTF-8): "%", U+00FF and
// the blanks at either end travel escaped, everything else as it is; a NUL, which ends the
// text there, is left out. A note whose escaped form is too long loses its last whole
// characters, never half an escape or half a character.
QString NotaParaCola(const QString& texto)
{
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    qsizetype fin = texto.size();
    while (fin > inicio && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    QString salida;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        QString pieza;
        if (c == QLatin1Char('%'))
            pieza = QStringLiteral("%25");
        else if (c.unicode() == 0)
            continue;
        else if (c.unicode() == 0x00FF)
            pieza = QStringLiteral("%C3%BF");
        else if (c == QLatin1Char(' ') && (i < inicio || i >= fin))
            pieza = QStringLiteral("%20");
        else if (c.isHighSurrogate() && i + 1 < texto.size())
            pieza = texto.mid(i++, 2);
        else
            pieza = QString(c);
        if (salida.size() + pieza.size() > kLargoNotaCola)
            break;
        salida += pieza;
    }
    return salida;
}

}  // namespace

bool ServiciosComandas::PideComanda(const QString& mesa)
{
    switch (Utilidades::TipoMesa(mesa)) {
        case 1:  // dining table
            return gImprimirComanda == QStringLiteral("Impresora");
        case 0:  // counter sale
            return gImprimirComandaMostrador && !gComandaSoloMostrador;
        case 2:  // delivery
            return true;
        default:  // waiting list
            return false;
    }
}

QString ServiciosComandas::FalloUltimaComanda()
{
    return FalloComanda();
}

void DAO_Comandas::setCuentaMesa(const PedidoMesa& pedido, const QString& Mesa,
                                 AcompanamientosPedido& Acompanamientos, qint32 idTercero, qint16 nPersonas,
                                 qint32 /*idRecomendado*/, bool remoto)
{
    if (!remoto) FalloComanda().clear();  // the intake's postings print no ticket here
    if (pedido.isEmpty()) return;
    clsConnAdmin& c = Conexion();
    // Side items are consumed on a copy that replaces the caller's after the commit, so
    // a failed posting leaves them as they were.
    AcompanamientosPedido items = Acompanamientos;

    if (gTipoTerminal == QStringLiteral("TERMINAL")) {
        EnTransaccion(c, [&] { PostearEnTerminal(pedido, Mesa, items, nPersonas); });
        Acompanamientos = items;
        return;
    }

    // The kind of account is settled before anything is written: an id that is no
    // account raises here and leaves the store as it was.
    const bool imprimir = !remoto && ServiciosComandas::PideComanda(Mesa);
    // The lines of a posting whose ticket is asked for are stored as owed, so that a stop
    // before the ticket went out leaves it to the next start; the intake's lines get
    // theirs from the monitor right after.
    EnTransaccion(c, [&] { PostearEnPrincipal(pedido, Mesa, items, idTercero, nPersonas, imprimir || remoto); });
    Acompanamientos = items;

    if (imprimir && ImpresionComandas::comandaFactura) {
        QString mesero = pedido.last().nick;
        if (mesero.isEmpty()) mesero = gUsuario.Nombre();
        // Posted inside a caller's transaction (a counter sale held by its payment), the
        // ticket waits for that transaction's commit and is dropped with its rollback.
        // Its failure never undoes the posting: the lines keep their mark for the next
        // ticket, and the failure is logged and kept for the screen.
        c.connection().afterCommit([Mesa, mesero] {
            try {
                if (ImpresionComandas::comandaFactura) ImpresionComandas::comandaFactura(Mesa, mesero, 0, false);
            } catch (const vb::Error& e) {
                FalloComanda() = e.Description().isEmpty() ? QStringLiteral("error %1").arg(e.Number()) : e.Description();
                qWarning().noquote()
                    << QStringLiteral("Comanda de la mesa %1 sin imprimir: %2").arg(Mesa, FalloComanda());
            }
        });
    }
}

bool DAO_Comandas::AreaImprimeComandas(const QList<TipoImpresoraArea>& tabla, const QString& area)
{
    // Areas compare as the tickets' selections compare them: without case.
    return std::any_of(tabla.cbegin(), tabla.cend(), [&](const TipoImpresoraArea& a) {
        return a.Area.compare(area, Qt::CaseInsensitive) == 0;
    });
}

void DAO_Comandas::PostearEnPrincipal(const PedidoMesa& pedido, const QString& Mesa,
                                      AcompanamientosPedido& acompanamientos, qint32 idTercero,
                                      qint16 nPersonas, bool debeComanda)
{
    clsConnAdmin& c = Conexion();
    const qint32 factura = IdFacturaCuenta(Mesa, false);
    const QDate fecha = FechaNegocio();
    const QString hora = Utilidades::Ahora();
    DAO_Comunicaciones outbox;
    // Which areas owe a ticket, read once, from the area rows as they stand: another station
    // may have added an area since this one loaded its printers.
    const QList<TipoImpresoraArea> areas =
        debeComanda ? DAO_XX0100().TablaImpresorasArea() : QList<TipoImpresoraArea>();

    // The lines go in sets, one statement each that gives the rows back as stored; each
    // set is queued as stored, in order of entry, in one statement more. The keys of a
    // set's rows ascend in the order of its values, whatever other stations write, so the
    // rows in order of their keys are the lines in order of entry.
    QList<qint64> ids;
    for (qsizetype desde = 0; desde < pedido.size(); desde += kLineasPorSentencia) {
        const qsizetype hasta = std::min(pedido.size(), desde + kLineasPorSentencia);
        QString sql = QStringLiteral(
            "INSERT INTO COMANDAS (CodigoAB, IdMesa, NombreProducto, Cantidad, Fecha, Mesero, Nick, Estado, "
            "Concepto, Ok, DespCoc, Desp, Tdc, Tdm, Negocio, Tin, IdProducto, Hora, Valor, Detalle, ImprCoc, "
            "ImprM, BImp, Impx, ImpVr, IdFactura, Tercero, Detalle2, Detalle1) VALUES ");
        QVariantList valores;
        for (qsizetype i = desde; i < hasta; ++i) {
            const clsComandas& linea = pedido.at(i);
            if (i > desde) sql += QStringLiteral(", ");
            sql += QStringLiteral("(?, ?, ?, ?, ?, ?, ?, 'Pendiente', 'Ventas', '0', 'Y', 'X', 0, 0, ?, 'O', ?, ?, ?, "
                                  "?, ?, 'X', ?, ?, ?, ?, ?, ?, ?)");
            valores << linea.CodigoAB << Mesa << linea.NombreProducto << linea.cantidad << fecha << linea.Mesero
                    << linea.nick << linea.Negocio << linea.IdProducto << hora << linea.valor << linea.detalle
                    << (AreaImprimeComandas(areas, linea.Negocio) ? DAO_Comandas::kComandaDebida
                                                                   : QStringLiteral(" "))
                    << linea.BImp
                    << (linea.ImpX.isEmpty() ? QStringLiteral(" ") : linea.ImpX) << linea.ImpVr
                    << factura << QString::number(idTercero)
                    << ((nPersonas > 0 && i == 0) ? QString::number(nPersonas) : QString())
                    << vb::CStr(linea.descuento);
        }
        Recordset nuevas = c.Consultar(sql + QStringLiteral(" RETURNING *"), valores);
        nuevas.setSort(QStringLiteral("IdComanda"));
        if (nuevas.RecordCount() != hasta - desde)
            throw vb::Error(vb::ErrDatabase, QStringLiteral("No se guardaron todas las líneas del pedido."),
                            QStringLiteral("setCuentaMesa"));
        for (; !nuevas.Eof(); nuevas.MoveNext()) ids << nuevas.Fields(QStringLiteral("IdComanda")).Value().toLongLong();
        nuevas.MoveFirst();
        outbox.EncolarTodas(nuevas, DAO_Comunicaciones::TablaComandas, QStringLiteral("A"),
                            DAO_Comunicaciones::kServidor);
    }

    // Side items go with the line whose grid row they name.
    QList<DAO_Acompanamientos::Consumo> consumos;
    QVariantList sinFormular;
    for (int i = 0; i < pedido.size(); ++i) {
        const clsComandas& linea = pedido.at(i);
        const qint64 id = ids.at(i);
        for (clsAcompanamientos& item : acompanamientos) {
            if (item.fila != linea.idComandServer) continue;
            if (gModoFuncionamiento == 3)
                sinFormular << id;
            else
                consumos.append({qint32(id), item.CodigoProducto, item.CodigoAcompanamiento, std::fabs(linea.cantidad),
                                 debeComanda});
            item.fila = -1;
        }
    }
    if (!sinFormular.isEmpty()) {
        QString marcas;
        for (qsizetype k = 0; k < sinFormular.size(); ++k) marcas += k ? QStringLiteral(", ?") : QStringLiteral("?");
        c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET EstadoServer = 'X' WHERE IdComanda IN (%1)").arg(marcas),
                   sinFormular);
    }
    if (!consumos.isEmpty()) DAO_Acompanamientos().registrarVarios(consumos);
}

void DAO_Comandas::PostearEnTerminal(const PedidoMesa& pedido, const QString& Mesa,
                                     AcompanamientosPedido& acompanamientos, qint16 nPersonas)
{
    clsConnAdmin& c = Conexion();
    for (int i = 0; i < pedido.size(); ++i) {
        const clsComandas& linea = pedido.at(i);
        QStringList campos{Mesa,
                           linea.CodigoAB,
                           vb::CStr(-linea.cantidad),
                           QString::number(gUsuario.id()),
                           QStringLiteral("0"),
                           // The main station's intake percent-decodes the note.
                           NotaParaCola(linea.detalle),
                           (nPersonas > 0 && i == 0) ? QString::number(nPersonas) : QString()};
        for (clsAcompanamientos& item : acompanamientos) {
            if (item.fila != linea.idComandServer) continue;
            campos.append(QString::number(item.CodigoAcompanamiento));
            item.fila = -1;
        }
        // The intake reads side-item codes up to the first empty field.
        if (campos.size() >= kCamposCola)
            throw vb::Error(
                vb::ErrInvalidCall,
                QStringLiteral("La línea %1 tiene demasiados acompañamientos para enviarla a la caja.")
                    .arg(linea.NombreProducto),
                QStringLiteral("setCuentaMesa"));
        QString columnas = QStringLiteral("Servicio, Tabla, Origen, Destino, Funcion, Enviado");
        QString marcas = QStringLiteral("2, 23, '0', '0', 'A', 0");
        QVariantList valores;
        for (int k = 0; k < campos.size(); ++k) {
            columnas += QStringLiteral(", Campo%1").arg(k + 1);
            marcas += QStringLiteral(", ?");
            valores << campos.at(k);
        }
        c.Ejecutar(QStringLiteral("INSERT INTO COMUNICACIONES (%1) VALUES (%2)").arg(columnas, marcas),
                   valores);
    }
}

bool DAO_Comandas::RegistrarComanda(const QString& Mesa, const QString& nombreProducto,
                                    const QString& observaciones, qint16 cantidad, const QString& Personas,
                                    const QString& Mesero)
{
    return RegistrarProducto(Mesa, nombreProducto, observaciones, cantidad, Personas, Mesero);
}

bool DAO_Comandas::RegistrarProducto(const QString& Mesa, const QString& nombreProducto,
                                     const QString& observaciones, qint16 cantidad, const QString& Personas,
                                     const QString& Mesero)
{
    return RegistrarUnProducto(Mesa, nombreProducto, observaciones, cantidad, Personas, Mesero, false);
}

bool DAO_Comandas::RegistrarProductoCompuesto(const QString& Mesa, const QString& nombreProducto,
                                              const QString& observaciones, qint16 cantidad,
                                              const QString& Personas, const QString& Mesero)
{
    try {
        return RegistrarUnProducto(Mesa, nombreProducto, observaciones, cantidad, Personas, Mesero, true);
    } catch (const vb::Error&) {
        return false;
    }
}

bool DAO_Comandas::RegistrarUnProducto(const QString& Mesa, const QString& codigo,
                                       const QString& observaciones, qint16 cantidad, const QString& Personas,
                                       const QString& Mesero, bool compuesto)
{
    const TipoProducto producto = DAO_Productos().getProducto(codigo);
    // The note over three columns of 35, 35 and the rest; no cut splits a character.
    const QString detalle = Utilidades::Recortar(observaciones, 35);
    const QString detalle1 = Utilidades::Recortar(observaciones.mid(detalle.size()), 35);
    QString detalle2 = Personas;
    if (compuesto && observaciones.size() > 70) detalle2 = observaciones.mid(detalle.size() + detalle1.size());
    // The waiter: the signed-in user when no name is given; a given name is not stored.
    const QString mesero = Mesero.isEmpty() ? gUsuario.Nombre() : QString();

    Conexion().Ejecutar(
        QStringLiteral(
            "INSERT INTO COMANDAS (Valor, IdMesa, NombreProducto, Cantidad, Fecha, Hora, IdProducto, "
            "Estado, Concepto, Ok, Desp, DespCoc, Tdc, Tdm, Negocio, Tin, ImprCoc, Detalle, Detalle1, "
            "Detalle2, Mesero, Nick) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, 'Pendiente', 'Ventas', '0', ?, ?, 0, 0, ?, 'O', ?, ?, ?, ?, ?, "
            "'')"),
        {double(cantidad) * producto.PrecioUnidad, Mesa, producto.NombreProducto, -double(cantidad),
         FechaNegocio(), Utilidades::Ahora(), Variables::MinutosJornada(),
         compuesto ? QStringLiteral("S") : QStringLiteral("X"),
         compuesto ? QStringLiteral("S") : QStringLiteral("Y"), compuesto ? QString() : producto.Negocio,
         compuesto ? QStringLiteral(" ") : QStringLiteral("S"), detalle, detalle1, detalle2, mesero});
    return true;
}
