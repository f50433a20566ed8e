/*
 * Gives order tests rows already stored in COMANDAS, order lines still in memory, and the global
 * state a posting runs under. An EntornoPedidos is created before the call under test and kept
 * alive until after it, because the print hooks write into its lists. Stored rows and the
 * environment share the business day 2026-12-12, so changing one date means changing the other.
 */
#pragma once
// Rows the order-store tests start from.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "FixturaCatalogo.h"
#include "foundation/Variables.h"
#include "data/orders/ImpresionComandas.h"
#include "data/orders/clsAcompanamientos.h"
#include "data/orders/clsComandas.h"
#include "data/session/Sesion.h"

struct LineaFixture {
    QString mesa = QStringLiteral("7");
    QString codigo = QStringLiteral("101");
    QString nombre = QStringLiteral("Sopa");
    double cantidad = -1;
    double valor = 1000;
    QString imprM = QStringLiteral("X");
    int minuto = 900;  // entry minute of the business day (15:00)
    QString estado = QStringLiteral("Pendiente");
    QString concepto = QStringLiteral("Ventas");
    qint32 idFactura = 0;
    QString ok = QStringLiteral("0");
    QString negocio = QStringLiteral("COCINA");
    QString imprCoc;  // the kitchen ticket's owed mark or claim; Null when not set
};

// Values are bound by position, so their list must keep the order of the columns. `minuto` is
// stored in IdProducto, while Hora stays 15:00:00 whatever its value. A null imprCoc goes in as
// NULL; an empty but non-null one is passed on as text.
inline qint32 InsertarLinea(const LineaFixture& l)
{
    return qint32(Conexion().Insertar(
        QStringLiteral(
            "INSERT INTO COMANDAS (IdMesa, CodigoAB, NombreProducto, Cantidad, Valor, ImprM, IdProducto, "
            "Estado, Concepto, IdFactura, Ok, Negocio, ImprCoc, Fecha, Hora, Mesero) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-12-12', '15:00:00', 'LUIS')"),
        {l.mesa, l.codigo, l.nombre, l.cantidad, l.valor, l.imprM, l.minuto, l.estado, l.concepto,
         l.idFactura, l.ok, l.negocio, l.imprCoc.isNull() ? QVariant() : QVariant(l.imprCoc)}));
}

// Reads the first column of the first row. No row gives an invalid QVariant, whose toInt() is 0,
// so a missing row and a stored 0 look the same once converted.
inline QVariant Valor(const QString& sql, const QVariantList& valores = {})
{
    Recordset rs = Conexion().Consultar(sql, valores);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

// The station and settings a posting reads, set for one test and put back afterwards;
// the kitchen-ticket and pre-bill printouts are recorded instead of printed.
struct EntornoPedidos {
    struct Ticket {
        QString mesa;
        QString mesero;
        qint32 factura;
        bool remoto;
    };
    QList<Ticket> tickets;
    QStringList preFacturas;

    EntornoPedidos()
    {
        gTipoTerminal.clear();
        gModoFuncionamiento = 0;
        FijarFechaTrabajo(QDate(2026, 12, 12));
        gImprimirComanda = QStringLiteral("Impresora");
        gImprimirComandaMostrador = false;
        gComandaSoloMostrador = false;
        gNumeracionCuentasAbiertas = false;
        gEmailCorreccionComandas = false;
        gTerminalCliente = false;
        gLongitudPrefijoInv = 1;  // product codes are classified by their first digit
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("CAJERO"));
        gUsuario.setId(31);
        // The hooks capture this object's address: a copy of it would keep separate lists while
        // new tickets went on arriving here.
        ImpresionComandas::comandaFactura = [this](const QString& m, const QString& w, qint32 f, bool r) {
            tickets.append({m, w, f, r});
        };
        ImpresionComandas::preFactura = [this](const QString& m, const OpcionesPreFactura&) {
            preFacturas.append(m);
        };
    }
    // Sets fixed idle values, not those found on entry, so two of these must not overlap: the end
    // of one would unhook the other.
    ~EntornoPedidos()
    {
        ImpresionComandas::comandaFactura = nullptr;
        ImpresionComandas::preFactura = nullptr;
        gTipoTerminal.clear();
        gModoFuncionamiento = 0;
        gFechaTrabajoTexto.clear();
        gFechaTrabajo = QDate();
        gImprimirComanda.clear();
        gImprimirComandaMostrador = false;
        gComandaSoloMostrador = false;
        gNumeracionCuentasAbiertas = false;
        gEmailCorreccionComandas = false;
        gLongitudPrefijoInv = 0;
        gUsuario = clsUsuario();
    }
};

// One order line as the order screen builds it.
inline clsComandas Linea(const QString& codigo, const QString& nombre, double unidades, double precio,
                         qint32 fila, const QString& nick = QStringLiteral("LUIS"))
{
    clsComandas l;
    l.CodigoAB = codigo;
    l.NombreProducto = nombre;
    l.cantidad = -unidades;
    l.valor = unidades * precio;
    l.ImpX = QStringLiteral("1");
    // Takes out the 8 parts in 108 that the price already includes: 2 units at 5400 give valor
    // 10800, ImpVr 800 and BImp 10000. The quantity is held as -2 while the amounts stay positive.
    l.ImpVr = l.valor * 8 / 108;
    l.BImp = l.valor - l.ImpVr;
    l.Mesero = QStringLiteral("LUIS PEREZ");
    l.nick = nick;
    l.Negocio = QStringLiteral("COCINA");
    l.IdProducto = 900;
    l.idComandServer = fila;
    return l;
}

// Sets just the two codes and the row; whatever else the class holds stays as its constructor left
// it.
inline clsAcompanamientos Acompanamiento(qint32 producto, qint32 insumo, qint16 fila)
{
    clsAcompanamientos a;
    a.CodigoProducto = producto;
    a.CodigoAcompanamiento = insumo;
    a.fila = fila;
    return a;
}
