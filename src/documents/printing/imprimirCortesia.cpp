// The courtesy voucher and the courtesy bill: the lines the house gives away, with room
// for the guest's data.
#include "imprimir.h"

#include "data/audit/DAO_Correcciones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"

namespace {
// Thirty-five characters, the same width the headers are given in imprimeLineas, so rules and
// header text line up on the ticket.
const QString kSeparador = QStringLiteral("===================================");  // 35
}

// Voucher for an account that is still open: it loads the account and passes it to the overload
// below. Number 0 means none has been assigned, so the voucher leaves the place after "No" blank.
void imprimir::ValeCortesia(const QString& idmesa, const QString& titulo)
{
    // getDatosFactura gets local copies, so whatever it does to its arguments cannot reach the
    // caller's idmesa.
    qint32 n = 0;
    QString t = idmesa;
    const TipoFactura factura = DAO_Comandas().getDatosFactura(n, t, 0);
    ValeCortesia(factura, idmesa, titulo, 0);
}

// Prints the voucher from data already loaded, so a caller that holds a TipoFactura and a number
// can use it directly. Without a printer it returns silently.
void imprimir::ValeCortesia(const TipoFactura& factura, const QString& idmesa, const QString& titulo, qint32 numero)
{
    if (!HayImpresora())
        return;
    // Entry 0 of lineas is not a product (Factura starts its product loop at 1), so a size of 1
    // means there is nothing to give away. The test precedes the first Print, so no empty page is
    // started.
    if (factura.lineas.size() <= 1)
        return;
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    ImprimirEncabezado(false);
    Printer::Print();
    imprimeLineas(titulo, 40, 2, 0);
    if (!gEncabezadoDeFactura.isEmpty()) {
        Printer::Print();
        imprimeLineas(gEncabezadoDeFactura, 35, 2, 0);
    }
    Printer::Print({QStringLiteral(" ")});
    Printer::Print({QStringLiteral("Cortesia Especial No ") + (numero > 0 ? QString::number(numero) : QString())});
    Printer::Print({QStringLiteral("Mesa ") + idmesa});
    Printer::Print({QStringLiteral("Fecha ") + factura.fecha +
                    (gHoraFactura ? QStringLiteral(" Hora ") + factura.hora : QString())});
    ImprimirDetalle(factura.lineas);
    const TipoTercero& c = factura.cliente;
    // A named customer gets the account total; without a name a plain caption takes its place, and
    // the blank fields further down are printed for filling in by hand.
    if (!c.Nombre.isEmpty()) {
        // Trimmed before it is measured, because padding would count as width and shift the
        // amount. "12,500" has 6 characters, so it starts at column 34 and ends at 39.
        const QString monto = vb::FormatNumber(factura.valorCuenta, gFacturacionDecimales ? 2 : 0).trimmed();
        Printer::Print({QStringLiteral("TOTAL CUENTA"), Printer::Tab(ColumnaTexto(monto, 40)), monto});
    } else {
        imprimeLineas(QStringLiteral("Cortesia Especial"), 40, 2, 0);
    }
    // This test looks at the id and the later one at the name, so they are independent: a customer
    // with an id but no name gets both blocks.
    if (c.idTercero > 0) {
        Printer::Print({kSeparador});
        // Ids above 2000 are deliveries: "2015" is one, "2000" and a named table are not.
        // IsNumeric comes first so that CDbl is not given a name.
        const bool domicilio = vb::IsNumeric(idmesa) && vb::CDbl(idmesa) > 2000;
        if (domicilio) {
            Printer::setFontBold(true);
            Printer::Print({QStringLiteral("DATOS DOMICILIO")});
            Printer::setFontBold(false);
            Printer::Print({QStringLiteral("Nombre: ") + c.Nombre});
            imprimeLineas(QStringLiteral("Direccion: ") + c.Direccion, 40, 0, 1);
            Printer::Print({QStringLiteral("Telefono: ") + c.Telefono1});
        } else {
            Printer::Print({QStringLiteral("NOMBRE: ") + c.Nombre.toUpper()});
            Printer::Print({QStringLiteral("NIT/CC: ") + c.IdDocumento});
            if (!c.Direccion.isEmpty())
                Printer::Print({QStringLiteral("DIRECCION: ") + c.Direccion.toUpper()});
            if (!c.Telefono1.isEmpty())
                Printer::Print({QStringLiteral("TELEFONO: ") + c.Telefono1});
            // Four blank lines leave room to sign above the FIRMA line.
            for (int i = 0; i < 4; ++i)
                Printer::Print({QStringLiteral(" ")});
            Printer::Print({QStringLiteral("FIRMA: _____________________________")});
            Printer::Print({QStringLiteral("C.C.: ______________________________")});
        }
    }
    if (c.Nombre.isEmpty()) {
        Printer::Print({QStringLiteral(" ")});
        Printer::Print({QStringLiteral("NOMBRE: _____________________________")});
        Printer::Print({QStringLiteral("CEDULA: _____________________________")});
        Printer::Print({QStringLiteral("DIRECCION: __________________________")});
    }
    Printer::Print({QStringLiteral(" ")});
    Printer::Print({kSeparador});
    InfoTebrin();
    for (int i = 0; i < 9; ++i)
        Printer::Print({QStringLiteral(" ")});
    Printer::EndDoc();
}

// Reprints a courtesy that was already recorded, reading it through DAO_Correcciones with the four
// arguments unchanged. Unlike the voucher, it takes its title from the record's detalleDescuento
// and prints the total and the blank customer fields in every case.
void imprimir::CuentaCortesia(qint32 id, const QString& fecha, const QString& d3tall3, const QString& hora)
{
    const TipoFactura cortesia = DAO_Correcciones().getDetalleCortesia(id, fecha, d3tall3, hora);
    if (!HayImpresora())
        return;
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    // Checked before the first Print, so a courtesy without product lines leaves no started
    // document.
    if (cortesia.lineas.size() <= 1)
        return;
    ImprimirEncabezado(false);
    Printer::Print();
    imprimeLineas(cortesia.detalleDescuento, 40, 2, 0);
    if (!gEncabezadoDeFactura.isEmpty()) {
        Printer::Print();
        imprimeLineas(gEncabezadoDeFactura, 35, 2, 0);
    }
    Printer::Print({QStringLiteral(" ")});
    // The invoice number is shown only when the record found carries the id that was asked for;
    // otherwise the line is left out and the rest still prints.
    if (cortesia.idFactura == id)
        Printer::Print({QStringLiteral("Cortesia de Factura No "), Printer::Num(cortesia.idFactura)});
    Printer::Print({QStringLiteral("Mesa ") + cortesia.idmesa});
    Printer::Print({QStringLiteral("Fecha ") + cortesia.fecha +
                    (gHoraFactura ? QStringLiteral(" Hora ") + cortesia.hora : QString())});
    Printer::Print({QStringLiteral(" ")});
    // The value printed under "Cajero" is the record's mesero field.
    Printer::Print({QStringLiteral("Cajero: ") + cortesia.mesero});
    ImprimirDetalle(cortesia.lineas);
    const QString monto = vb::FormatNumber(cortesia.valorCuenta, gFacturacionDecimales ? 2 : 0).trimmed();
    Printer::Print({QStringLiteral("TOTAL CUENTA"), Printer::Tab(ColumnaTexto(monto, 40)), monto});
    Printer::Print({QStringLiteral(" ")});
    Printer::Print({QStringLiteral("NOMBRE: _____________________________")});
    Printer::Print({QStringLiteral("CEDULA: _____________________________")});
    Printer::Print({QStringLiteral("DIRECCION: __________________________")});
    Printer::Print({QStringLiteral(" ")});
    Printer::Print({kSeparador});
    InfoTebrin();
    // Ten blank lines leave a margin at the foot before EndDoc closes the ticket.
    for (int i = 0; i < 10; ++i)
        Printer::Print({QStringLiteral(" ")});
    Printer::EndDoc();
}
