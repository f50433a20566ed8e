// The price list printout.
#include "imprimir.h"

#include "data/catalogue/DAO_Productos.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"

void imprimir::listaPrecios()
{
    Recordset rs = DAO_Productos().getDetalleProductosRs();
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    if (rs.isNothing() || rs.RecordCount() == 0)
        return;
    ImprimirEncabezado(true);
    rs.MoveFirst();
    while (!rs.Eof()) {
        const QString nombre = rs.Fields(QStringLiteral("Nombre Producto")).toString();
        const QVariant precio = rs.Fields(QStringLiteral("Precio")).Value();
        const QString moneda = vb::FormatCurrency(vb::IsNumeric(precio) ? vb::CDbl(precio) : 0);
        // The column comes from the text printed, so that every price ends on one column.
        Printer::Print({Printer::Tab(1), nombre, Printer::Tab(ColumnaTexto(moneda, 40)), moneda});
        rs.MoveNext();
    }
    Printer::EndDoc();
}
