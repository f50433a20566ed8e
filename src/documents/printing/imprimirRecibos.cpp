// Receipts of money that settles an account of a third party: the paid-off credit sale
// and the vouchers of the account ledger's rows.

#include "imprimir.h"

#include <limits>

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

const QString kSeparadorRecibo = QStringLiteral("===================================");  // 35
const QString kFirma = QStringLiteral("___________________________________");           // 35

QString Monto(double valor, int decimales)
{
    return vb::FormatNumber(valor, decimales);
}

// The end of every receipt: the separator, room and line for the signature, the identity
// number, who is responsible, the program's line; the document is ended.
void CerrarRecibo(imprimir& impresion, const QString& responsable)
{
    // The document is ended in here, so a receipt must have printed all its own lines before this
    // call. The imprimir object is passed in only because InfoTebrin is one of its members.
    Printer::Print({kSeparadorRecibo});
    for (int i = 0; i < 3; ++i) Printer::Print();
    Printer::Print({kFirma});
    Printer::Print({QStringLiteral("CC:")});
    Printer::Print({kSeparadorRecibo});
    Printer::Print({QStringLiteral("RESPONSABLE:")});
    Printer::Print({responsable});
    Printer::Print();
    impresion.InfoTebrin();
    Printer::EndDoc();
}

}  // namespace

// Reads the bill from the history when its date is not the working date, and from the current
// orders otherwise, then prints the receipt that settles it. The bill supplies the amount and the
// customer, while the number and the date print as they were received.
void imprimir::ReciboVentaCredito(const QString& idFactura, const QString& fecha, const QString& nombre)
{
    (void)nombre;  // the printed name is the bill's customer
    bool ok = false;
    // The number is parsed in 64 bits and then checked against the 32-bit range, so 3000000000 is
    // refused instead of being wrapped by the cast below. Empty or non-numeric text leaves ok
    // false and ends in the same error.
    const qint64 numero = idFactura.trimmed().toLongLong(&ok);
    if (!ok || numero < std::numeric_limits<qint32>::min() || numero > std::numeric_limits<qint32>::max())
        throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Numero de factura no valido: %1").arg(idFactura));
    qint32 n = qint32(numero);
    QString mesa;
    TipoFactura f;
    // The dates are compared as text, so fecha must be written exactly like gFechaTrabajoTexto to
    // count as the current day: 1/3/2024 and 01/03/2024 are different here and would lead to the
    // history.
    if (fecha != gFechaTrabajoTexto) {
        if (!facturaHistorica)
            throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Falta el historico de facturas."));
        f = facturaHistorica(n, mesa, fecha);
    } else {
        f = DAO_Comandas().getDatosFactura(n, mesa, 0);
    }
    // Tested after the bill is read, so an invalid number or a missing history is reported even
    // where there is no printer.
    if (!HayImpresora()) return;
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    ImprimirEncabezado(true);
    Printer::Print();
    imprimeLineas(QStringLiteral("CANCELACION DE CUENTA"), 40, 2, 0);
    Printer::Print();
    Printer::Print({kSeparadorRecibo});
    Printer::Print({QStringLiteral("FACTURA No. ") + idFactura});
    Printer::Print({QStringLiteral("FECHA FACTURA ") + fecha});
    // Printed without decimals whatever gFacturacionDecimales says; the vouchers below do follow
    // it.
    Printer::Print({QStringLiteral("Valor: ") + Monto(f.valorCuenta, 0)});
    Printer::Print({QStringLiteral("A NOMBRE DE:")});
    imprimeLineas(f.cliente.Nombre, 40, 0, 0);
    CerrarRecibo(*this, gUsuario.Nombre().toUpper());
}

// Prints the voucher of one ledger row, found by its IdComanda. Only the first row returned is
// used, and when there is none the method returns before a printer is selected.
void imprimir::ReciboCxPg(qint32 idRegistro, const QString& titulo)
{
    if (!HayImpresora()) return;
    ado::Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM CXPG WHERE IdComanda = ?"), {idRegistro});
    if (RstADO::RstFinDatos(rs)) return;
    const QString especie = RstADO::Texto(rs, QStringLiteral("IdProducto"));
    // Only the codes NC and ND are spelled out; any other value prints as it is stored.
    QString nombreEspecie = especie;
    if (especie == QLatin1String("NC"))
        nombreEspecie = QStringLiteral("Nota Credito");
    else if (especie == QLatin1String("ND"))
        nombreEspecie = QStringLiteral("Nota Debito");
    const QVariant fecha = rs.Value(QStringLiteral("Fecha"));
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    ImprimirEncabezado(false);
    Printer::Print();
    // A title given by the caller wins; an empty one falls back to the row's NombreProducto.
    imprimeLineas(titulo.isEmpty() ? RstADO::Texto(rs, QStringLiteral("NombreProducto")) : titulo, 40, 2, 0);
    Printer::Print();
    // A null date leaves the label with nothing after it, without reaching the conversion.
    Printer::Print({QStringLiteral("Fecha Registro: ") + (fecha.isNull() ? QString() : vb::CStr(Utilidades::FechaValor(fecha)))});
    Printer::Print({kSeparadorRecibo});
    imprimeLineas(QStringLiteral("TECERO: ") + RstADO::Texto(rs, QStringLiteral("Nombre")), 40, 0, 0);
    Printer::Print({QStringLiteral("VALOR: ") + Monto(RstADO::Numero(rs, QStringLiteral("Valor")), gFacturacionDecimales ? 2 : 0)});
    imprimeLineas(QStringLiteral("CONCEPTO: ") + RstADO::Texto(rs, QStringLiteral("Concepto")), 40, 0, 0);
    Printer::Print({QStringLiteral("ESPECIE: ") + nombreEspecie});
    // The person responsible is the supervisor stored in the row, not the user of the session, so
    // a voucher printed again later by someone else keeps the same name.
    CerrarRecibo(*this, RstADO::Texto(rs, QStringLiteral("Supervisor")).toUpper());
}

// Prints the same kind of voucher from the caller's values, without reading the ledger, so there
// is no registration date line. The especie is not translated: a caller that passes NC gets NC on
// paper, where ReciboCxPg would print Nota Credito.
void imprimir::ReciboCxPgDetalles(const QString& nombre, double valor, const QString& concepto, const QString& especie,
                                  const QString& titulo)
{
    if (!HayImpresora()) return;
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    ImprimirEncabezado(false);
    Printer::Print();
    imprimeLineas(titulo, 40, 2, 0);
    Printer::Print();
    Printer::Print({kSeparadorRecibo});
    imprimeLineas(QStringLiteral("TECERO: ") + nombre, 40, 0, 0);
    Printer::Print({QStringLiteral("VALOR: ") + Monto(valor, gFacturacionDecimales ? 2 : 0)});
    imprimeLineas(QStringLiteral("CONCEPTO: ") + concepto, 40, 0, 0);
    Printer::Print({QStringLiteral("ESPECIE: ") + especie});
    // With no ledger row to name a supervisor, the session's user signs as responsible.
    CerrarRecibo(*this, gUsuario.Nombre().toUpper());
}
