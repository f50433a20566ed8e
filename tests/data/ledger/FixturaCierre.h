#pragma once
// Rows of a business day for the close's data tests: order lines, till rows and history
// rows, and a reader that turns a table's rows into comparable texts.

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include "ColumnaNumero.h"
#include "TestDb.h"
#include "foundation/Variables.h"
#include "data/session/Sesion.h"

namespace cierre {

inline const QDate kDia(2026, 3, 15);

// The business date and the signed-in cashier, reset when the case ends.
struct Dia {
    explicit Dia(const QDate& d = kDia)
    {
        FijarFechaTrabajo(d);
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("CAJERA"));
        gIdCliente = QStringLiteral("CLI01");
        gCodigoSucursal = QStringLiteral("001");
        gCodigoServidor = QStringLiteral("007");
    }
    ~Dia()
    {
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        gUsuario = clsUsuario();
        gIdCliente.clear();
        gCodigoSucursal.clear();
        gCodigoServidor.clear();
        gTerminalCliente = false;
        gModoFuncionamiento = 0;
    }
};

// One sales line of the open day. `base` is bound as given (a text stays text; see
// EnColumnaNumero for the server).
inline void venta(TestDb& db, const QString& codigo, const QString& hora, const QString& mesa, double valor,
                  double cantidad, const QString& negocio, const QVariant& base, double impuesto,
                  qint64 factura, const QString& impx = QStringLiteral("Iva 19"),
                  const QString& concepto = QStringLiteral("Ventas"))
{
    db.exec(QStringLiteral(
                "INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Concepto, "
                "Especie, IdFactura, CodigoAB, Negocio, BImp, Impx, ImpVr, Estado) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, 'Efectivo', ?, ?, ?, ?, ?, ?, 'Pagado')"),
            {mesa, QStringLiteral("P") + codigo, cantidad, valor, kDia, hora, concepto, factura, codigo,
             negocio, EnColumnaNumero(base), impx, impuesto});
}

// One till row of the open day.
inline void caja(TestDb& db, const QString& concepto, const QString& nombre, const QString& especie,
                 double valor, const QString& factura = QStringLiteral("0"),
                 const QString& detalle = QString(), double impuesto = 0,
                 const QString& tercero = QStringLiteral("0"))
{
    db.exec(QStringLiteral(
                "INSERT INTO COMANCYG (Concepto, NombreProducto, Especie, Valor, Fecha, Hora, IdFactura, "
                "Detalle, ImpVr, Tercero, Cantidad, IdMesa) VALUES (?, ?, ?, ?, ?, '10:00:00', ?, ?, ?, ?, "
                "1, '87')"),
            {concepto, nombre, especie, valor, kDia, factura, detalle, impuesto, tercero});
}

// One history row.
inline void rvent(TestDb& db, const QString& concepto, const QString& nombre, double cantidad, double valor,
                  const QDate& fecha = kDia, const QString& codigo = QStringLiteral("101"),
                  double subtotal = 0)
{
    db.exec(
        QStringLiteral(
            "INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Fecha, Codigo, SubTotal, Hora, "
            "Tercero) VALUES (?, ?, ?, ?, ?, ?, ?, '23:00:00', '')"),
        {concepto, nombre, cantidad, valor, fecha, codigo, subtotal});
}

// A value as the cases compare it: Null empty, numbers in plain digits.
inline QString texto(const QVariant& v)
{
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 6).remove(QRegularExpression("\\.?0+$"));
    return v.toString();
}

// The rows of a query, each as its columns joined by "|".
inline QStringList filas(const QString& sql, const QVariantList& valores = {})
{
    QStringList r;
    Recordset rs = Conexion().Consultar(sql, valores);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList c;
        for (int i = 0; i < rs.FieldCount(); ++i) c << texto(rs.Fields(i).Value());
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

}  // namespace cierre
