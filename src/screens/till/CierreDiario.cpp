#include "CierreDiario.h"

#include <QDebug>
#include <QTime>
#include <cmath>

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/DAO_Mensaje.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/Registro.h"
#include "foundation/TipoRvent.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/ledger/DAO_CierreCaja.h"
#include "data/ledger/DAO_Rvent.h"
#include "data/ledger/Dao_Caja.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/DAO_Comisiones.h"
#include "data/session/Sesion.h"

namespace CierreDiario {

namespace {

bool sEnCurso = false;

const QString kOrigen = QStringLiteral("CierreDiario");

// A close refused inside its transaction: nothing was written; the text is for the user.
struct Rechazo {
    QString mensaje;
};

void Omitido(const QString& que)
{
    Registro::Escribir(Registro::Nivel::Informacion, kOrigen,
                       QStringLiteral("Cierre diario: %1 no está disponible; paso omitido.").arg(que));
}

// Runs a slot, or logs that there is none.
template <typename F, typename... A>
void Servicio(const F& slot, const QString& nombre, A&&... args)
{
    if (slot)
        slot(std::forward<A>(args)...);
    else
        Omitido(nombre);
}

// The statements of the close. Each INSERT ... SELECT runs over the whole day at once,
// with the business date bound to every marker.

const QString L13 = QStringLiteral(
    "INSERT INTO RVENT (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, FECHA, ITEM, COSTO, SUBTOTAL, "
    "CODIGO, TERCERO, Area, CATEGORIA) ");
const QString L11 = QStringLiteral(
    "INSERT INTO RVENT (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, FECHA, ITEM, COSTO, SUBTOTAL, "
    "CODIGO, TERCERO) ");
// The purchases and expenses carry their account code: the history's purchase and expense
// figures tell a stock purchase ("143010001") from an expense by it.
const QString L11C = QStringLiteral(
    "INSERT INTO RVENT (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, FECHA, ITEM, COSTO, SUBTOTAL, "
    "CODIGO, TERCERO, CODIGOC) ");
const QString L9 = QStringLiteral(
    "INSERT INTO RVENT (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, FECHA, ITEM, COSTO, SUBTOTAL) ");

// A taxable base that is not stored as a number counts 0.
const QString kBase =
    QStringLiteral("(CASE WHEN typeof(C.BImp) IN ('integer', 'real') THEN C.BImp ELSE 0 END)");

const QString kCopiaComandas = QStringLiteral(
    "INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, estado, "
    "idfactura, concepto, ok, idproducto, Detalle, detalle1, detalle2, CodigoAB, BImp, tdc, tdm, Impx, "
    "ImpVr, Tercero, CodigoC) SELECT IdMesa, NombreProducto, Cantidad, Valor, ?, Hora, Mesero, Especie, "
    "Estado, IdFactura, Concepto, Ok, IdProducto, Detalle, Detalle1, Detalle2, CodigoAB, BImp, Tdc, Tdm, "
    "Impx, ImpVr, Tercero, Negocio FROM COMANDAS WHERE NombreProducto <> 'Registro de Control' ORDER BY "
    "IdComanda");

const QString kCopiaComanCyG = QStringLiteral(
    "INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, estado, "
    "idfactura, concepto, ok, idproducto, Detalle, usuario, CodigoC, CodigoAB, CantidadRegistro, "
    "MedidaRegistro, \"Imp\", ImpVr, Tercero, Impx) SELECT IdMesa, NombreProducto, Cantidad, Valor, ?, Hora, "
    "Mesero, Especie, Estado, IdFactura, Concepto, ok, idproducto, Detalle, Usuario, CodigoC, CodigoAB, "
    "CantidadRegistro, MedidaRegistro, \"Imp\", ImpVr, Tercero, ImpX FROM COMANCYG WHERE NombreProducto <> "
    "'Registro de Control' ORDER BY IdComanda");

// Deleted lines of the business date, less what an earlier close of the same date has
// already recorded for each product: the audit log is never emptied, so the date's
// deletions are read whole and only the difference is added.
const QString kAnulaciones =
    L13 +
    QStringLiteral(
        "SELECT 'Anulacion', a.NombreProducto, a.cantidad - COALESCE(r.cantidad, 0), a.valor - "
        "COALESCE(r.valor, 0), a.hora, a.fecha, 100, 0, a.valor - COALESCE(r.valor, 0), a.CodigoAB, '', "
        "a.Negocio, a.Categoria FROM (SELECT C.NombreProducto AS NombreProducto, SUM(C.Cantidad) AS "
        "cantidad, SUM(C.Valor) AS valor, MAX(C.Hora) AS hora, C.Fecha AS fecha, P.CodigoAB AS CodigoAB, "
        "P.Negocio AS Negocio, P.Categoria AS Categoria FROM CORRECCIONES AS C INNER JOIN PRODUCTOS AS P ON "
        "P.NombreProducto = C.NombreProducto WHERE C.Fecha = ? AND C.Concepto = 'Comanda Borrada' GROUP BY "
        "C.Fecha, C.NombreProducto, P.CodigoAB, P.Negocio, P.Categoria) AS a LEFT JOIN (SELECT "
        "NombreProducto, Codigo, SUM(Cantidad) AS cantidad, SUM(Valor) AS valor FROM RVENT WHERE Concepto = "
        "'Anulacion' AND Fecha = ? GROUP BY NombreProducto, Codigo) AS r ON r.NombreProducto = "
        "a.NombreProducto AND r.Codigo = a.CodigoAB WHERE ROUND((a.cantidad - COALESCE(r.cantidad, 0)) * "
        "1000) <> 0 OR ROUND((a.valor - COALESCE(r.valor, 0)) * 100) <> 0");

struct Sentencia {
    QString paso;  // progress step shown before it ("" none)
    QString sql;
    int marcadores = 1;        // how many times the business date is bound
    bool comprobante = false;  // the journal number of the date is bound first
};

// Sales history of the day tables (RVENT), in order.
QList<Sentencia> SentenciasHistoria(bool comun)
{
    QList<Sentencia> s;
    s << Sentencia{QString(), kAnulaciones, 2};
    s << Sentencia{
        QString(),
        L13 + QStringLiteral(
                  "SELECT 'Cortesia - ' || C.Concepto, C.NombreProducto, SUM(C.Cantidad), 0, MAX(C.Hora), "
                  "C.Fecha, 1, 0, SUM(C.Valor), C.CodigoAB, '', C.Negocio, P.Categoria FROM COMANDAS AS C "
                  "INNER JOIN PRODUCTOS AS P ON P.CodigoAB = C.CodigoAB WHERE C.Fecha = ? AND C.Especie = "
                  "'Cortesia' GROUP BY C.Fecha, C.NombreProducto, C.CodigoAB, C.Negocio, P.Categoria, "
                  "C.Concepto")};
    s << Sentencia{
        QStringLiteral("Consolidando informacion de ventas"),
        L13 + QStringLiteral("SELECT 'Ventas', C.NombreProducto, SUM(C.Cantidad), SUM(C.Valor), MAX(C.Hora), "
                             "C.Fecha, 1, 0, SUM(C.ImpVr + %1), C.CodigoAB, '', C.Negocio, P.Categoria FROM "
                             "COMANDAS AS C INNER JOIN PRODUCTOS AS P ON P.CodigoAB = C.CodigoAB WHERE "
                             "C.Fecha = ? AND C.Concepto = 'Ventas' GROUP BY C.Fecha, C.NombreProducto, "
                             "C.CodigoAB, C.Negocio, P.Categoria")
                  .arg(kBase)};
    s << Sentencia{
        QString(),
        L9 + QStringLiteral("SELECT 'Venta Diaria', 'Total Ventas', SUM(Cantidad), SUM(Valor), MAX(Hora), "
                            "Fecha, 1, 0, SUM(Valor) FROM COMANDAS WHERE Fecha = ? AND Concepto = 'Ventas' "
                            "GROUP BY Fecha")};
    s << Sentencia{
        QStringLiteral("Consolidando informacion de compras"),
        L11C + QStringLiteral("SELECT 'Compras y Gastos', NombreProducto, SUM(Cantidad), SUM(Valor), "
                              "MAX(Hora), Fecha, 1, 0, SUM(Valor), CodigoAB, '', CodigoC FROM COMANCYG "
                              "WHERE Fecha = ? AND Concepto = 'Compras y Gastos' "
                              "GROUP BY Fecha, NombreProducto, CodigoAB, CodigoC")};
    s << Sentencia{
        QString(),
        L9 + QStringLiteral(
                 "SELECT 'Compras y Gastos Diaria', 'Total Ventas', SUM(Cantidad), SUM(Valor), MAX(Hora), "
                 "Fecha, 1, 0, SUM(Valor) FROM COMANCYG WHERE Fecha = ? AND Concepto = 'Compras y Gastos' "
                 "GROUP BY Fecha")};
    s << Sentencia{QStringLiteral("Consolidando informacion de descuentos"),
                   L11 + QStringLiteral("SELECT 'Descuentos en Ventas', Especie, SUM(Cantidad), SUM(Valor), "
                                        "MAX(Hora), Fecha, 2, 0, SUM(Valor), '', '' FROM COMANCYG WHERE "
                                        "Fecha = ? AND Concepto = 'Descuentos en Ventas' GROUP BY Fecha, "
                                        "Especie")};
    s << Sentencia{QString(), L11 + QStringLiteral("SELECT 'Descuentos en Ventas', 'Descuentos en Ventas', "
                                                   "SUM(Cantidad), SUM(Valor), MAX(Hora), Fecha, 2, 0, "
                                                   "SUM(Valor), '', '' FROM COMANCYG WHERE Fecha = ? AND "
                                                   "Concepto = 'Descuentos en Ventas' GROUP BY Fecha")};
    s << Sentencia{QString(), L11 + QStringLiteral("SELECT 'Descuentos en Ventas Diario', 'Descuentos en "
                                                   "Ventas', SUM(Cantidad), SUM(Valor), MAX(Hora), Fecha, 2, "
                                                   "0, SUM(Valor), '', '' FROM COMANCYG WHERE Fecha = ? AND "
                                                   "Concepto = 'Descuentos en Ventas' GROUP BY Fecha")};
    s << Sentencia{
        QStringLiteral("Consolidando informacion de medios de pago"),
        L11 + QStringLiteral("SELECT NombreProducto, Detalle, SUM(Cantidad), SUM(Valor), "
                             "MAX(Hora), Fecha, 2, 0, 0, '', '' FROM COMANDAS WHERE Fecha = ? AND "
                             "Concepto = 'Caja Recibido' GROUP BY Fecha, NombreProducto, Detalle")};
    if (comun)
        s << Sentencia{
            QStringLiteral("Consolidando informacion de impuestos"),
            L11 + QStringLiteral(
                      "SELECT 'Impuestos Recibidos', C.Impx, COUNT(*), SUM(C.ImpVr), MAX(C.Hora), C.Fecha, "
                      "47, 0, SUM(%1), '', '' FROM COMANDAS AS C WHERE C.Fecha = ? AND C.Concepto = 'Ventas' "
                      "AND C.Impx <> '' GROUP BY C.Fecha, C.Impx ORDER BY C.Impx")
                      .arg(kBase)};
    s << Sentencia{
        QStringLiteral("Consolidando informacion de pago a proveedores"),
        L11 +
            QStringLiteral(
                "SELECT 'Pago Proveedores', Mesero, COUNT(*), SUM(Valor), MAX(Hora), Fecha, 48, 0, 0, '', '' "
                "FROM COMANCYG WHERE Fecha = ? AND Concepto = 'Pago Proveedores' GROUP BY Mesero, Fecha, "
                "ImpX ORDER BY ImpX")};
    s << Sentencia{
        QStringLiteral("Consolidando informacion de traslados de efectivo"),
        L11 + QStringLiteral(
                  "SELECT NombreProducto, Detalle, COUNT(*), SUM(Valor), MAX(Hora), Fecha, 49, 0, 0, '', '' "
                  "FROM COMANCYG WHERE Fecha = ? AND Concepto = 'Traslado Efectivo' GROUP BY Detalle, "
                  "NombreProducto, Fecha")};
    // A guest count that is not a whole number is left out (digits only: nothing is left
    // once the digits are trimmed away).
    s << Sentencia{
        QStringLiteral("Consolidando informacion de ocupación"),
        L11 + QStringLiteral("SELECT 'Ocupacion', 'Comensales Hoy', SUM(CAST(Detalle2 AS INTEGER)), 0, "
                             "MAX(Hora), Fecha, 50, 0, 0, '', '' FROM COMANDAS WHERE Fecha = ? AND Concepto "
                             "= 'Ventas' AND TRIM(Detalle2) <> '' AND ltrim(TRIM(Detalle2), '0123456789') = '' "
                             "GROUP BY Fecha")};
    return s;
}

const QString kKonta = QStringLiteral(
    "INSERT INTO KONTA (NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, Debito, Credito, Concepto, "
    "\"Or\") ");
// The document of the line's customer: Tercero holds the customer's number as text.
const QString kDocTercero = Dao_ConGen::ColumnaTercero(QStringLiteral("IdDocumento"), QStringLiteral("c.Tercero"));

// The journal of the business date. It reads the movement ledger, which after the copy
// holds every row of the date, those of earlier partial closes included, so each row is
// booked once whatever partial closes came before.
QList<Sentencia> SentenciasDiario(bool comun)
{
    const QString d = kDocTercero;
    QList<Sentencia> s;
    s << Sentencia{
        QStringLiteral("Registrando Contabilidad ventas"),
        kKonta + QStringLiteral("SELECT ?, 'Diario', c.fecha, '414015001', c.NombreProducto, %1, 0, "
                                "ABS(c.Valor - ROUND(COALESCE(c.ImpVr, 0))), 'Venta Diaria', c.idfactura "
                                "FROM CONGEN AS c WHERE c.concepto = 'Ventas' AND c.fecha = ?")
                     .arg(d),
        1, true};
    s << Sentencia{
        QStringLiteral("Registrando Contabilidad descuentos"),
        kKonta + QStringLiteral(
                     "SELECT ?, 'Diario', c.fecha, '417501001', c.NombreProducto, %1, ABS(c.Valor), 0, "
                     "c.concepto, c.idfactura FROM CONGEN AS c WHERE c.concepto = 'Descuentos en Ventas' AND "
                     "c.fecha = ?")
                     .arg(d),
        1, true};
    s << Sentencia{QStringLiteral("Registrando propinas"),
                   kKonta + QStringLiteral("SELECT ?, 'Diario', c.fecha, '237095001', c.NombreProducto, %1, "
                                           "0, ABS(c.Valor), 'Propinas', c.idfactura FROM CONGEN AS c WHERE "
                                           "c.concepto = 'Caja Recibido' AND c.NombreProducto = 'Valor "
                                           "recibido propinas' AND c.fecha = ?")
                                .arg(d),
                   1, true};
    s << Sentencia{
        QStringLiteral("Registrando domicilios"),
        kKonta + QStringLiteral("SELECT ?, 'Diario', c.fecha, '423510001', c.NombreProducto, %1, 0, "
                                "ABS(c.Valor), 'Domicilios', c.idfactura FROM CONGEN AS c WHERE c.concepto = "
                                "'Caja Recibido' AND c.NombreProducto = 'Valor recibido domicilio' AND "
                                "c.fecha = ?")
                     .arg(d),
        1, true};
    s << Sentencia{
        QStringLiteral("Registrando medios de pago ventas"),
        kKonta +
            QStringLiteral(
                "SELECT ?, 'Diario', c.fecha, CASE WHEN upper(c.Detalle) LIKE 'CREDITO%' THEN '220501001' "
                "WHEN c.Especie = 'Efectivo' THEN '110505001' ELSE '111005001' END, c.NombreProducto, %1, "
                "ABS(c.Valor), 0, CASE WHEN upper(c.Detalle) LIKE 'CREDITO%' THEN 'Proveedores Nacionales' "
                "ELSE c.NombreProducto END, c.idfactura FROM CONGEN AS c WHERE c.concepto = 'Caja Recibido' "
                "AND c.Valor <> 0 AND c.fecha = ?")
                .arg(d),
        1, true};
    // The tax of each invoice, tax and customer. The day's lines are summed first by the
    // exact texts of those columns, which on the server compare as plain text instead of
    // folding both sides of every comparison, and only those few sums are grouped again
    // without case: groups of equal texts are parts of the groups without case, and the sums
    // of rounded amounts (whole numbers) come out the same in any order. On a file the
    // first grouping is already without case (a cast keeps the column's collation).
    if (comun)
        s << Sentencia{
            QStringLiteral("Registrando Contabilidad impuestos ventas"),
            kKonta + QStringLiteral(
                         "SELECT ?, 'Diario', c.fecha, '240801001', c.Impx, %1, 0, ABS(SUM(c.impuesto)), "
                         "'Impuesto Ventas', c.idfactura FROM (SELECT MIN(g.Impx) AS Impx, MIN(g.idfactura) AS "
                         "idfactura, MIN(g.Tercero) AS Tercero, g.fecha AS fecha, "
                         "SUM(ROUND(COALESCE(g.ImpVr, 0))) AS impuesto FROM CONGEN AS g WHERE g.concepto = "
                         "'Ventas' AND g.fecha = ? GROUP BY CAST(g.Impx AS TEXT), CAST(g.idfactura AS TEXT), "
                         "CAST(g.Tercero AS TEXT), g.fecha) AS c GROUP BY c.Impx, c.idfactura, c.Tercero, "
                         "c.fecha")
                         .arg(d),
            1, true};
    s << Sentencia{
        QStringLiteral("Registrando Contabilidad compras"),
        kKonta +
            QStringLiteral(
                "SELECT ?, 'Diario', c.fecha, c.CodigoC, c.NombreProducto, %1, ABS(c.Valor - "
                "COALESCE(c.ImpVr, 0)), 0, c.concepto, CASE WHEN c.concepto = 'Traslado Efectivo' THEN '1' "
                "ELSE c.idfactura END FROM CONGEN AS c WHERE (c.concepto = 'Traslado Efectivo' OR c.concepto "
                "= 'Compras y Gastos') AND c.fecha = ?")
                .arg(d),
        1, true};
    s << Sentencia{
        QStringLiteral("Registrando medios de pago compras"),
        kKonta +
            QStringLiteral(
                "SELECT ?, 'Diario', c.fecha, CASE WHEN upper(c.Detalle) LIKE 'CREDITO%' THEN '240801001' "
                "WHEN c.Especie = 'Efectivo' THEN '110505001' ELSE '111005001' END, c.concepto, %1, 0, "
                "ABS(SUM(c.Valor)), CASE WHEN upper(c.Detalle) LIKE 'CREDITO%' THEN 'Proveedores Nacionales' "
                "ELSE c.concepto END, CASE WHEN c.concepto = 'Traslado Efectivo' THEN '1' ELSE c.idfactura "
                "END FROM CONGEN AS c WHERE (c.concepto = 'Traslado Efectivo' OR c.concepto = 'Compras y "
                "Gastos') AND c.fecha = ? GROUP BY c.idfactura, c.concepto, c.Detalle, c.Especie, c.Tercero, "
                "c.fecha")
                .arg(d),
        1, true};
    s << Sentencia{
        QStringLiteral("Registrando Contabilidad impuestos de compras"),
        kKonta +
            QStringLiteral(
                "SELECT ?, 'Diario', c.fecha, '240811001', c.Impx, 0, ABS(SUM(COALESCE(c.ImpVr, 0))), 0, "
                "'Impuesto Compras y Gastos', c.idfactura FROM CONGEN AS c WHERE c.concepto = 'Compras y "
                "Gastos' AND c.fecha = ? GROUP BY c.Impx, c.idfactura, c.fecha"),
        1, true};
    s << Sentencia{
        QStringLiteral("Contabilidad Costos compras"),
        kKonta +
            QStringLiteral("SELECT ?, 'Diario', c.Fecha, '613575001', 'Preparación de alimentos', '', "
                           "ABS(SUM(c.Costo * c.Cantidad)), 0, 'Alimentos preparados', 0 FROM RVENT AS c "
                           "WHERE c.Concepto = 'Ventas' AND c.Fecha = ? GROUP BY c.Concepto, c.Fecha"),
        1, true};
    s << Sentencia{
        QStringLiteral("Contabilidad Costos compras"),
        kKonta + QStringLiteral("SELECT ?, 'Diario', c.Fecha, '143010001', 'Productos Alimenticios', '', 0, "
                                "ABS(SUM(c.Costo * c.Cantidad)), 'Productos Alimenticios', 0 FROM RVENT AS c "
                                "WHERE c.Concepto = 'Ventas' AND c.Fecha = ? GROUP BY c.Concepto, c.Fecha"),
        1, true};
    s << Sentencia{
        QStringLiteral("Registrando Contabilidad proveedores"),
        kKonta + QStringLiteral(
                     "SELECT ?, 'Diario', c.Fecha, '220101001', c.NombreProducto, c.Tercero, CASE WHEN "
                     "c.Valor > 0 THEN ABS(c.Valor) ELSE 0 END, CASE WHEN c.Valor < 0 THEN ABS(c.Valor) ELSE "
                     "0 END, c.Concepto, 1 FROM CXPG AS c WHERE c.Concepto = 'Pago Proveedores' AND "
                     "c.IdProducto <> 'ND' AND c.IdProducto <> 'NC' AND c.Valor > 0 AND c.Fecha = ?"),
        1, true};
    s << Sentencia{
        QString(),
        kKonta + QStringLiteral(
                     "SELECT ?, 'Diario', c.Fecha, CASE WHEN c.IdProducto = 'Efectivo' THEN '110505001' ELSE "
                     "'111005001' END, c.NombreProducto, c.Tercero, CASE WHEN c.Valor < 0 THEN ABS(c.Valor) "
                     "ELSE 0 END, CASE WHEN c.Valor > 0 THEN ABS(c.Valor) ELSE 0 END, c.Concepto, 1 FROM "
                     "CXPG AS c WHERE c.Concepto = 'Pago Proveedores' AND c.IdProducto <> 'ND' AND "
                     "c.IdProducto <> 'NC' AND c.Fecha = ?"),
        1, true};
    return s;
}

void Ejecutar(const Sentencia& s, const QDate& fecha, const std::function<void(const QString&)>& paso)
{
    if (!s.paso.isEmpty()) paso(s.paso);
    QVariantList v;
    if (s.comprobante) v << DAO_CierreCaja::NumeroComprobante(fecha);
    for (int i = 0; i < s.marcadores; ++i) v << fecha;
    Conexion().Ejecutar(s.sql, v);
}

void FilaEfectivo(DAO_Rvent& rv, const QString& nombre, double valor, double item)
{
    TipoRvent r;
    r.Concepto = QStringLiteral("Efectivo");
    r.NombreProducto = nombre;
    r.cantidad = 1;
    r.valor = valor;
    rv.RegistrarRvent(r, item);
}

// How many closes (partial or final) a date has had: each one records the day's opening
// cash once in the sales history.
qint64 CierresDeFecha(const QDate& fecha)
{
    return vb::CLng(Conexion()
                        .Consultar(QStringLiteral("SELECT COUNT(*) FROM RVENT WHERE Fecha = ? AND Concepto = "
                                                  "'Efectivo' AND NombreProducto = 'Saldo Inicial'"),
                                   {fecha})
                        .Fields(0)
                        .Value());
}

// Whether any table still has a sale line to pay (the day tables' pending lines): a close
// would file them as history and the table could no longer be paid.
bool HayMesasAbiertas()
{
    return !Conexion()
                .Consultar(QStringLiteral("SELECT 1 FROM COMANDAS WHERE Concepto = 'Ventas' AND Estado = "
                                          "'Pendiente' LIMIT 1"))
                .Eof();
}

// The written half of the close: everything between BEGIN and COMMIT. `pedida` is the
// date the user confirmed and `cierresAntes` how many closes that date had then.
void Transaccion(bool parcial, const QDate& pedida, qint64 cierresAntes,
                 const std::function<void(const QString&)>& paso)
{
    clsConnAdmin& c = Conexion();
    // Under the write lock: what another station did since the question stands now, and
    // nobody else can change it before the commit.
    const QDate fecha = FechaTrabajo::Leer();
    if (fecha != pedida) throw Rechazo{kYaCerrado};
    if (CierresDeFecha(fecha) != cierresAntes) throw Rechazo{kOtroCierre};
    if (HayMesasAbiertas()) throw Rechazo{kMesasAbiertas};

    // The figures the close records, read under the same lock as what it copies: the
    // balance becomes the next opening cash.
    const double saldo = DAO_Comandas().saldoActual();
    const double inicial = DAO_Comandas().saldoInicial();  // the day's opening cash, before anything moves
    QList<TipoRvent> clases = DAO_Comandas().getClasificacionVentas();
    const bool comun = gRegimen == QLatin1String("Comun");
    DAO_Accesos accesos;
    const bool contabilidad = accesos.getModulo(QStringLiteral("Contabilidad"));
    const bool inventario = accesos.getModulo(QStringLiteral("Inventario"));

    // Commission credits of the day.
    if (gLiquidarComisionCierre || gModoFuncionamiento == 3) {
        // The partial close records the day's commission rows first; in mode 3 the
        // settlement records them itself, and twice would pay and report them twice.
        if (parcial && gModoFuncionamiento != 3) DAO_Comisiones().setComisionesDia();
        DAO_CierreCaja().LiquidarComisiones();
    }

    // Where this close's rows begin in the movement ledger.
    const qint64 marca = vb::CLng(
        c.Consultar(QStringLiteral("SELECT COALESCE(MAX(IdComanda), 0) FROM CONGEN")).Fields(0).Value());

    paso(QStringLiteral("Trasladando datos al historial comandas"));
    c.Ejecutar(kCopiaComandas, {fecha});
    paso(QStringLiteral("Trasladando datos al historial compras y gastos"));
    c.Ejecutar(kCopiaComanCyG, {fecha});
    // The ledger has grown by the whole day, read back below in key order for the outbox and
    // summed by date and concept for the journal: planned for the rows it holds now, the read
    // walks the key instead of sorting, and the day's sums are grouped in memory.
    c.connection().refreshStatistics(QStringLiteral("CONGEN"), {QStringLiteral("IdComanda"), QStringLiteral("fecha"),
                                                                QStringLiteral("concepto")});
    DAO_Acompanamientos().ConsolidarCierre();

    for (const Sentencia& s : SentenciasHistoria(comun)) Ejecutar(s, fecha, paso);

    DAO_Rvent rv;
    paso(QStringLiteral("Consolidando informacion de ventas por area de preparación y categoria"));
    rv.setVentasAreaCategoria();
    paso(QStringLiteral("Consolidando informacion de descuentos por area de preparación y categoria"));
    rv.setDescuentosAreaCategoria();
    paso(QStringLiteral("Consolidando informacion de impuestos por area de preparación y categoria"));
    rv.setImpuestosAreaCategoria();
    paso(QStringLiteral("Consolidando informacion de ventas por hora"));
    rv.setVentasHora();
    paso(QStringLiteral("Consolidando informacion de compras por proveedor"));
    rv.setComprasProveedor();

    paso(QStringLiteral("Consolidando informacion de movimientos en efectivo"));
    Dao_Caja caja;
    FilaEfectivo(rv, QStringLiteral("Saldo Inicial"), inicial, 49);
    FilaEfectivo(rv, QStringLiteral("Ingresos Efectivo"), caja.getIngresosEfectivo(), 50);
    FilaEfectivo(rv, QStringLiteral("Egresos Efectivo"), caja.getEgresosEfectivo(), 51);
    FilaEfectivo(rv, QStringLiteral("Pagos Efectivo"), caja.getPagos(), 52);
    FilaEfectivo(rv, QStringLiteral("Nuevo Saldo"), saldo, 51);

    paso(QStringLiteral("Consolidando de ventas a por mesa, mostrador y domicilio"));
    if (!clases.isEmpty() && !clases.first().Concepto.isEmpty())
        for (TipoRvent& r : clases) rv.RegistrarRvent(r, 47.2);

    if (!parcial && contabilidad)
        for (const Sentencia& s : SentenciasDiario(comun)) Ejecutar(s, fecha, paso);

    if (!parcial && inventario) {
        paso(QStringLiteral("Calculando saldos de producción"));
        caja.FinProduccion();
        paso(QStringLiteral("Calculando saldos de inventario"));
        caja.Actuainventarios();
    }

    DAO_Comandas().InicializarTabla();
    DAO_ComanCyG().InicializarTabla();
    c.Ejecutar(QStringLiteral("INSERT INTO movinv2 SELECT * FROM movinvhoy ORDER BY ID"));
    c.Ejecutar(QStringLiteral(
        "INSERT INTO movinv (Codigo, Nombre, Concepto, Item, Hora, Fecha, Cantidad, Detalle, Usuario, "
        "Control, Costo, Unidad, Antecedente, Confirmado, IdTercero, SyA, NumeroRR) SELECT Codigo, Nombre, "
        "Concepto, Item, MAX(Hora), Fecha, SUM(Cantidad), Concepto, Usuario, Control, "
        "CASE WHEN Concepto = 'Compra' THEN COALESCE(SUM(Costo * Cantidad) / NULLIF(SUM(Cantidad), 0), MAX(Costo)) "
        "ELSE SUM(Costo) END, Unidad, "
        "Antecedente, Confirmado, IdTercero, SyA, NumeroRR FROM movinvhoy GROUP BY Codigo, Nombre, Concepto, "
        "Item, Fecha, Usuario, Control, Unidad, Antecedente, Confirmado, IdTercero, SyA, NumeroRR"));
    c.Ejecutar(QStringLiteral("DELETE FROM movinvhoy"));
    c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET Valor = ?, IdProducto = IdFactura "
                              "WHERE NombreProducto = 'Registro de Control'"),
               {saldo});
    paso(QStringLiteral("Calculando Costos ventas"));

    if (!parcial && inventario) {
        paso(QStringLiteral("Calculando Costos"));
        Servicio(servicios().actualizaCostosInventario, QStringLiteral("El cálculo de costos de inventario"));
        paso(QStringLiteral("Calculando Costos insumos"));
        DAO_MovInv().ActualizaCostos();
        paso(QStringLiteral("Calculando Costos movimientos de inventario"));
        rv.ActualizarCostoVentas();
        paso(QStringLiteral("Calculando Costos ventas"));
    }

    if (!parcial && inventario) Servicio(servicios().saldoCierre, QStringLiteral("El saldo de inventario al cierre"));

    paso(QStringLiteral("Limpiando datos de registro"));
    if (!parcial) DAO_Comandas().ReiniciarConsecutivo();

    paso(QStringLiteral("Cierre contable del mes"));
    if (fecha.day() == 1) {
        // The month that has just ended.
        const QDate anterior = fecha.addMonths(-1);
        rv.setCierreMes(qint16(anterior.month()), qint16(anterior.year()));
    }

    paso(QStringLiteral("Registrando Contabilidad Utilidad Neta"));
    DAO_CierreCaja().RegistrarUtilidadEjercicio();

    paso(QStringLiteral("Poniendo la información en el buffer del servidor"));
    DAO_Comunicaciones com;
    com.setSaldoInusmos();
    // Only the ledger rows of this close: an earlier partial close queued its own.
    Recordset congen =
        c.Consultar(QStringLiteral("SELECT * FROM CONGEN WHERE IdComanda > ? ORDER BY IdComanda"), {marca});
    com.setComunicacionDestinos(congen, DAO_Comunicaciones::TablaConGen, QStringLiteral("A"),
                                DAO_Comunicaciones::kServidor);
    com.setAllCostos();
    if (!parcial) {
        DAO_CierreCaja().EncolarRventServidor();
        // The new day begins last: every step above stamps and reads the day being closed,
        // each through the control row.
        c.Ejecutar(
            QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"),
            {fecha.addDays(1)});
        Recordset control = c.Consultar(
            QStringLiteral("SELECT * FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        if (!control.Eof())
            com.setComunicacion(control, DAO_Comunicaciones::TablaComandas, QStringLiteral("A"),
                                DAO_Comunicaciones::kServidor);
    }

    paso(QStringLiteral("Finalizando cierre"));
    com.limpiarComunicaciones();
}

// After the commit: the printouts. A failure is reported; the close stays done.
void Imprimir(const InterfazCierre& ui, const std::function<void(const QString&)>& paso)
{
    paso(QStringLiteral("Imprimiendo informes"));
    try {
        if (gImprimirConsolidadoCierre && gUsuario.FuncionActiva(QStringLiteral("Consultar Saldo Caja"))) {
            QString fecha = gFechaTrabajoTexto;
            QString fecha1;
            Recordset filas = DAO_Rvent().DatosCierre(fecha, fecha1);
            fecha = gFechaTrabajoTexto;
            fecha1.clear();
            imprimir().cierreDiario(fecha, fecha1, filas);
        }
        if (gImprimirAnulacionesCierre)
            Servicio(servicios().anulaciones, QStringLiteral("La impresión de anulaciones"),
                     gFechaTrabajoTexto);
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Cierre diario: error al imprimir: %1").arg(e.Description());
        if (ui.avisar)
            ui.avisar(QStringLiteral("El cierre se hizo, pero no se pudo imprimir: ") + e.Description());
    } catch (const std::exception& e) {
        qWarning("Cierre diario: error al imprimir: %s", e.what());
        if (ui.avisar)
            ui.avisar(QStringLiteral("El cierre se hizo, pero no se pudo imprimir: ") +
                      QString::fromUtf8(e.what()));
    }
}

}  // namespace

Servicios& servicios()
{
    // The open day's printouts print on their own; the other slots are filled by the
    // subsystems that own them.
    static Servicios s = [] {
        Servicios d;
        d.imprimirCuadreCaja = [] { imprimir().ImprimirCuadreCaja(); };
        d.relacionFacturas = [](bool agrupado) {
            QString desde, hasta;
            imprimir().RelacionFacturas(agrupado, desde, hasta);
        };
        d.ventaDiaria = [] { imprimir().VentaDiaria(); };
        d.ventaDiariaConAcompanamientos = [] { imprimir().VentaDiariaConAcompanamientos(); };
        return d;
    }();
    return s;
}

bool FaltaAsistencia(bool parcial, const QString& asistencia)
{
    return !parcial && asistencia == QLatin1String("No") &&
           gUsuario.EntidadActiva(QStringLiteral("Asistencia"));
}

bool EnCurso()
{
    return sEnCurso;
}

QString Pregunta(bool parcial, const QDate& fecha)
{
    return QStringLiteral("¿Esta seguro de Hacer Cierre %1?")
               .arg(parcial ? QStringLiteral("Parcial") : QStringLiteral("Final")) +
           QStringLiteral("\n") + fecha.toString(QStringLiteral("dd/MM/yyyy")) +
           QString(20, QLatin1Char(' '));
}

}  // namespace CierreDiario

bool EjecutarCierreDiario(bool parcial, const QString& asistencia, const InterfazCierre& ui)
{
    using namespace CierreDiario;
    if (sEnCurso) return false;
    auto avisar = [&](const QString& m) {
        if (ui.avisar) ui.avisar(m);
    };
    if (FaltaAsistencia(parcial, asistencia)) {
        avisar(kSinAsistencia);
        return false;
    }
    // The date and the closes it has had, as the database holds them now: the user
    // confirms the day that is really open, and the transaction refuses when another
    // station closed it meanwhile.
    const QDate delPuesto = gFechaTrabajo;
    QDate pedida;
    qint64 cierresAntes = 0;
    try {
        pedida = FechaTrabajo::Leer();
        // Another station closed the day this station was showing: the press ends with the
        // notice of the new date. The day that has just begun is closed only by a press made
        // while it is on screen, never by the one meant for the day before.
        if (delPuesto.isValid() && pedida != delPuesto) return false;
        cierresAntes = CierresDeFecha(pedida);
        if (HayMesasAbiertas()) {
            avisar(kMesasAbiertas);
            return false;
        }
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Cierre diario: %1").arg(e.Description());
        avisar(QStringLiteral("No se pudo leer la fecha de trabajo: el cierre no se hizo."));
        return false;
    }
    if (!ui.preguntar || !ui.preguntar(Pregunta(parcial, pedida))) return false;

    sEnCurso = true;
    struct Guardia {
        ~Guardia() { sEnCurso = false; }
    } guardia;
    const auto paso = [&](const QString& texto) {
        if (ui.progreso) ui.progreso(texto);
    };

    // Before the transaction: the server's message list and the open day's printouts.
    try {
        DAO_Mensaje().LimpiarListaServidor();
        paso(QStringLiteral("Imprimiendo informes"));
        try {
            if (gImprimirCuadreCaja)
                Servicio(servicios().imprimirCuadreCaja, QStringLiteral("La impresión del cuadre de caja"));
            if (gImprimirRelacionFacturas)
                Servicio(servicios().relacionFacturas, QStringLiteral("La relación de facturas"),
                         gAgrupacionReporteFacturasMesa);
            if (gImprimirVentasLinea) Servicio(servicios().ventaDiaria, QStringLiteral("La venta por línea"));
            if (gImprimirVentaAcompanamientos.isValid() && vb::CBool(gImprimirVentaAcompanamientos))
                Servicio(servicios().ventaDiariaConAcompanamientos,
                         QStringLiteral("La venta con acompañamientos"));
        } catch (const std::exception& e) {
            // The open day's printouts can be made again from the history; the close goes on.
            qWarning("Cierre diario: error al imprimir antes del cierre: %s", e.what());
        }
    } catch (const vb::Error& e) {
        avisar(QStringLiteral("Error %1 (%2) in procedure CierreDiario of Formulario FrmCaja")
                   .arg(e.Number())
                   .arg(e.Description()));
        return false;
    }

    try {
        EnTransaccion(Conexion(), [&] { Transaccion(parcial, pedida, cierresAntes, paso); });
    } catch (const Rechazo& r) {
        avisar(r.mensaje);
        return false;
    } catch (const vb::Error& e) {
        // Rolled back: the day is as it was and the close can run again.
        qWarning().noquote()
            << QStringLiteral("Cierre diario deshecho: %1 %2").arg(e.Number()).arg(e.Description());
        avisar(QStringLiteral("Error %1 (%2) in procedure CierreDiario of Formulario FrmCaja")
                   .arg(e.Number())
                   .arg(e.Description()));
        avisar(kRestaurado);
        return false;
    } catch (const std::exception& e) {
        qWarning("Cierre diario deshecho: %s", e.what());
        avisar(QStringLiteral("Error 0 (%1) in procedure CierreDiario of Formulario FrmCaja")
                   .arg(QString::fromUtf8(e.what())));
        avisar(kRestaurado);
        return false;
    }

    Imprimir(ui, paso);
    // The farewell is the screen's label, shown as the program ends; no box waits for OK.
    return true;
}
