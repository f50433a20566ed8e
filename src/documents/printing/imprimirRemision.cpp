// The remission and reception document: what accompanies goods sent to or received from
// another party or one of its branches.

#include "imprimir.h"

#include "foundation/Variables.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"

#include <QTime>
#include <cmath>

namespace {

const QString kSeparador(35, QLatin1Char('='));
const QString kFirma(36, QLatin1Char('_'));

// The party lines: the chosen branch's data under the party's name and identity, or the
// party's own data when no branch is chosen. Nothing for no party, or for a branch that
// the party does not have.
void BloqueTercero(const TipoTercero& t)
{
    if (t.idTercero == 0) return;
    QStringList lineas;
    if (!t.IdSyA.isEmpty()) {
        for (const TipoSucursal& s : t.Sucursales) {
            if (s.IdSyA != t.IdSyA) continue;
            lineas << t.Nombre << QStringLiteral("Sucursal: ") + s.Nombre
                   << QStringLiteral("Nit/Cedula: ") + t.IdDocumento << QStringLiteral("Dirección: ") + s.Direccion
                   << QStringLiteral("Telefono: ") + s.Telefono;
            break;
        }
    } else {
        lineas << t.Nombre << QStringLiteral("Nit/Cedula: ") + t.IdDocumento
               << QStringLiteral("Dirección: ") + t.Direccion << QStringLiteral("Cliente: ") + QString::number(t.idTercero)
               << QStringLiteral("Telefono: ") + t.Telefono1;
    }
    for (const QString& l : lineas) Printer::Print({l.toUpper()});
}

}  // namespace

void imprimir::ImprimirRemision(qint32 numero, const TipoTercero& tercero, bool recepcion, bool hoy)
{
    using Printer::Tab;
    const QList<TipoLineaDocumento> lineas = DAO_MovInv().getDocumentoRs(numero, recepcion, tercero, hoy);

    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));

    ImprimirEncabezado(true);
    // The address goes under the header whether or not the header showed it.
    imprimeLineas(gDireccion, 40, 2, 0);
    Printer::Print();
    imprimeLineas(recepcion ? QStringLiteral("RECEPCION DE INSUMOS Y/O PRODUCTOS")
                            : QStringLiteral("REMISION DE INSUMOS Y/O PRODUCTOS"),
                  40, 2, 0);
    Printer::Print();
    Printer::Print({QStringLiteral("Documento #: "), Printer::Num(numero)});
    Printer::Print({QStringLiteral("Fecha "), Printer::Item::Fecha(gFechaTrabajo), QStringLiteral(" Hora "),
                    QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))});
    Printer::Print();
    Printer::setFontBold(true);
    Printer::Print({recepcion ? QStringLiteral("Datos Origen:") : QStringLiteral("Datos Destino:")});
    Printer::setFontBold(false);
    Printer::Print({kSeparador});
    BloqueTercero(tercero);
    Printer::Print();
    Printer::Print({QStringLiteral("NOMBRE"), Tab(27), QStringLiteral("CNT"), Tab(34), QStringLiteral("MEDIDA")});
    Printer::Print({kSeparador});
    for (const TipoLineaDocumento& l : lineas) {
        Printer::Print({Printer::Num(l.Codigo)});
        const QString cantidad = vb::FormatNumber(std::abs(l.Cantidad), -1);
        Printer::Print({l.Nombre, Tab(ColumnaTexto(cantidad, 30)), cantidad, Tab(ColumnaTexto(l.Unidad, 40)), l.Unidad});
    }
    Printer::Print({kSeparador});
    for (int i = 0; i < 5; ++i) Printer::Print();
    Printer::Print({kFirma});
    Printer::Print({QStringLiteral("ACEPTADA POR")});
    Printer::Print();
    InfoTebrin();
    Printer::EndDoc();
}
