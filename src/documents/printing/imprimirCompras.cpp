// Documents of the till's purchases and expenses: the receipt of a supplier invoice and
// the voucher of one till-ledger row.

#include "imprimir.h"

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <cmath>

namespace {

const QString kSeparador = QStringLiteral("===================================");  // 35
const QString kFirma = QStringLiteral("___________________________________");      // 35

// Drops the decimals from the printed text only; ReciboCompra adds up the unrounded values and
// formats the sum afterwards.
QString Entero(double valor)
{
    return vb::FormatNumber(valor, 0);
}

}  // namespace

// Loads the third party and the invoice lines first and prints afterwards, so an invoice without
// lines leaves by the early return with no page begun. From the heading onwards control must reach
// EndDoc, which closes the job.
void imprimir::ReciboCompra(const QString& idFactura, qint32 idTercero, bool historica)
{
    using Printer::Tab;
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    const TipoTercero tercero = DAO_Terceros().CargarTercero(idTercero);
    // The line source is a callable that may be unset. In that case the list is empty and the
    // method ends just as it does for an invoice with no lines.
    const QList<LineaReciboCompra> lineas =
        lineasReciboCompra ? lineasReciboCompra(idFactura, idTercero, historica) : QList<LineaReciboCompra>();
    if (lineas.isEmpty()) return;
    ImprimirEncabezado(true);
    Printer::Print();
    imprimeLineas(QStringLiteral("RECIBO DE COMPRA"), 40, 2, 0);
    // The heading takes its kind from the first line alone, which relies on the empty-list return
    // above.
    imprimeLineas(lineas.first().Especie.toUpper(), 40, 2, 0);
    Printer::Print();
    Printer::Print({QStringLiteral("Fecha ") + gFechaTrabajoTexto});
    Printer::Print({kSeparador});
    Printer::Print({Tab(1), QStringLiteral("PRODUCTO"), Tab(25), QStringLiteral("CANT"), Tab(35), QStringLiteral("VALOR")});
    double total = 0;
    for (const LineaReciboCompra& l : lineas) {
        // An empty code and the text "0" both count as no code; any other code gets a row of its
        // own above the product.
        if (!l.CodigoAB.isEmpty() && l.CodigoAB != QLatin1String("0")) Printer::Print({l.CodigoAB});
        QString nombre = l.NombreProducto;
        // A long name is split once: 30 characters print as 18 on their own row and 12 beside the
        // figures. The remainder stays short of column 23 for names of up to 40 characters.
        if (nombre.size() > 18) {
            Printer::Print({nombre.left(18)});
            nombre = nombre.mid(18);
        }
        const QString valor = Entero(l.Total);
        Printer::Print({nombre, Tab(23), Entero(l.Cantidad), Tab(ColumnaTexto(valor, 40)), valor});
        // Since the sum is unrounded, it can differ from the printed rows: two lines of 10.4 print
        // as 10 each, while the total of 20.8 prints as 21.
        total += l.Total;
    }
    Printer::Print({kSeparador});
    const QString textoTotal = Entero(total);
    Printer::Print({QStringLiteral("Total Compra "), Tab(ColumnaTexto(textoTotal, 40)), textoTotal});
    Printer::Print({kSeparador});
    Printer::Print({QStringLiteral("Fact No ") + idFactura});
    Printer::Print({QStringLiteral("Cliente: ") + tercero.Nombre});
    Printer::Print({QStringLiteral("CC/NIT:") + tercero.IdDocumento});
    InfoTebrin();
    Printer::EndDoc();
}

// Both guards, no printer and no matching row, return silently before the printer is selected, so
// neither leaves a started document behind.
void imprimir::RegistroCompra(qint32 idRegistro, const QString& titulo)
{
    if (!HayImpresora()) return;
    ado::Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM COMANCYG WHERE IdComanda = ?"), {idRegistro});
    if (RstADO::RstFinDatos(rs)) return;
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    ImprimirEncabezado(false);
    Printer::Print();
    // A title from the caller wins; an empty one falls back to the product name stored in the row.
    imprimeLineas(titulo.isEmpty() ? RstADO::Texto(rs, QStringLiteral("NombreProducto")) : titulo, 40, 2, 0);
    Printer::Print();
    const QVariant fecha = rs.Value(QStringLiteral("Fecha"));
    Printer::Print({QStringLiteral("Fecha Registro: ") + (fecha.isNull() ? QString() : vb::CStr(Utilidades::FechaValor(fecha)))});
    Printer::Print({kSeparador});
    imprimeLineas(QStringLiteral("TECERO: ") + RstADO::Texto(rs, QStringLiteral("Mesero")), 40, 0, 0);
    // The sign is dropped, so rows holding -15000 and 15000 print the same figure.
    Printer::Print({QStringLiteral("VALOR: ") +
                    vb::FormatNumber(std::abs(RstADO::Numero(rs, QStringLiteral("Valor"))), gFacturacionDecimales ? 2 : 0)});
    imprimeLineas(QStringLiteral("CONCEPTO: ") + RstADO::Texto(rs, QStringLiteral("Concepto")), 40, 0, 0);
    Printer::Print({QStringLiteral("ESPECIE: ") + RstADO::Texto(rs, QStringLiteral("Especie"))});
    Printer::Print({kSeparador});
    for (int i = 0; i < 3; ++i) Printer::Print();
    Printer::Print({kFirma});
    Printer::Print({QStringLiteral("CC:")});
    Printer::Print({kSeparador});
    Printer::Print({QStringLiteral("RESPONSABLE:")});
    const QVariant usuario = rs.Value(QStringLiteral("Usuario"));
    // Only a null user falls back to the session's user; an empty string stored in the row is
    // printed as it is.
    Printer::Print({(usuario.isNull() ? gUsuario.Nombre() : usuario.toString()).toUpper()});
    Printer::Print();
    InfoTebrin();
    Printer::EndDoc();
}
