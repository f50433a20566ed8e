// Order store: happy-hour and agreement discounts of a table's open bill.

#include "DAO_Comandas.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/HorasVentana.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

#include <QDebug>

namespace {

// A discount rounded down to a multiple of 50: 1249 gives 1200, 1250 and 1299.99 1250.
double RedondearDescuento(double d)
{
    const double r = vb::Fix(d / 100) * 100;
    return d - r >= 50 ? r + 50 : r;
}

}  // namespace

// Amount of the table's open lines entered inside [desde, hasta] whose product category
// passes condicionCategoria (SQL over P.Categoria), times the percentage, rounded. desde and
// hasta are stored halves of the window, each read as its whole hour ("5:00:00" and
// "05:00:00" are five in the morning, as are "5" and "05"); a window whose start is after its
// end crosses midnight. A half with no hour of 0 to 23 (empty, not a number, above 23)
// leaves the window without hours: no discount, and a log line.
double DAO_Comandas::descuentoEnVentana(const QString& idmesa, const QString& desde, const QString& hasta,
                                        const QString& condicionCategoria, const QVariantList& valoresCategoria,
                                        double porcentaje)
{
    const int horaDesde = HorasVentana::HoraGuardada(desde);
    const int horaHasta = HorasVentana::HoraGuardada(hasta);
    if (horaDesde < 0 || horaHasta < 0) {
        qWarning().noquote() << QStringLiteral("Configuración: la ventana de descuento \"%1\" a \"%2\" no tiene horas "
                                               "de 00 a 23; no se descuenta")
                                    .arg(desde, hasta);
        return 0;
    }
    // Both bounds in the lines' own form ("HH:mm:ss"), so that the text comparison is the
    // clock's on either engine.
    const QString inicio = HorasVentana::Tiempo(horaDesde);
    const QString fin = HorasVentana::Tiempo(horaHasta);
    const QString ventana = horaDesde <= horaHasta ? QStringLiteral("(C.Hora >= ? AND C.Hora <= ?)")
                                                   : QStringLiteral("(C.Hora >= ? OR C.Hora <= ?)");
    QVariantList valores{idmesa};
    valores << valoresCategoria << inicio << fin;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT SUM(C.Valor) FROM COMANDAS AS C INNER JOIN PRODUCTOS AS P ON P.CodigoAB = C.CodigoAB "
                       "WHERE C.IdMesa = ? AND C.Estado = 'Pendiente' AND C.Valor <> 0 AND ") +
            condicionCategoria + QStringLiteral(" AND ") + ventana,
        valores);
    if (rs.Eof())
        return 0;
    const QVariant total = rs.Fields(0).Value();
    const double t = vb::IsNumeric(total) ? vb::CDbl(total) : 0;
    return RedondearDescuento(t * porcentaje / 100);
}

double DAO_Comandas::getDescuentoHoraFeliz(const QString& idmesa)
{
    return descuentoEnVentana(
        idmesa, gHoraFelizDesde, gHoraFelizHasta,
        QStringLiteral("EXISTS (SELECT 1 FROM XX0100 AS X WHERE X.Nombre = 'HFC ' || P.Categoria)"), {},
        gHoraFelizDescuento);
}

double DAO_Comandas::getDescuentoConvenio(const QString& idmesa, const QString& DtoConvenio)
{
    const QString dia = QString::number(vb::Weekday(gFechaTrabajo.isValid() ? gFechaTrabajo : QDate::currentDate()));
    DAO_XX0100 ajustes;
    const QStringList horas = ajustes.getValor(QStringLiteral("DtoCD ") + DtoConvenio, dia).split(QStringLiteral("**"));
    // An agreement without a row for the day, or with hours not written "HH**HH", gives
    // no discount.
    if (horas.size() < 2)
        return 0;
    const double porcentaje = ajustes.getVr2(QStringLiteral("DtoCD ") + DtoConvenio, dia);
    return descuentoEnVentana(
        idmesa, horas[0], horas[1],
        QStringLiteral("EXISTS (SELECT 1 FROM XX0100 AS X WHERE X.Nombre = ? AND X.Descripcion = P.Categoria)"),
        {QStringLiteral("DtoCC ") + DtoConvenio}, porcentaje);
}

void DAO_Comandas::setCambioPreciosComanda(const QString&, const PedidoMesa& pedido, bool)
{
    // The amount binds as a double: a single-precision value would round amounts above
    // 16777216 and fractions beyond seven digits.
    for (const clsComandas& linea : pedido)
        Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Valor = ?, ImpVr = ?, BImp = ? WHERE IdComanda = ?"),
                            {linea.valor, linea.ImpVr, linea.BImp, linea.id});
}

void DAO_Comandas::ImprimirConPrecios(const QString& idmesa, const PedidoMesa& pedido,
                                      const std::function<void()>& imprimirCuenta)
{
    clsConnAdmin& c = Conexion();
    c.BeginTrans();
    try {
        setCambioPreciosComanda(idmesa, pedido, false);
        imprimirCuenta();
    } catch (...) {
        c.RollbackTrans();
        throw;
    }
    c.RollbackTrans();
    MarcarImpresion(idmesa);
}
