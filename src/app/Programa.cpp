#include "Programa.h"

#include "AvisoEspera.h"
#include "PanelPago.h"
#include "TablaOpciones.h"
#include "screens/till/InventarioCierre.h"
#include "data/catalogue/DAO_Productos.h"
#include "data/inventory/DAO_Conversion.h"
#include "screens/inventory/dlgModificarFormulacion.h"
#include "data/ledger/DAO_Rvent.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Zonas.h"
#include "documents/printing/FacturaExcel.h"
#include "documents/printing/imprimir.h"
#include "data/purchasing/GrabacionCompra.h"
#include "data/purchasing/ImpresionCxPg.h"
#include "data/purchasing/ServiciosCompras.h"
#include "screens/stations/FrmPDA.h"
#include "screens/tables/frmPendientesComanda.h"
#include "data/session/Dao_Pw.h"

void RegistrarServiciosPrograma()
{
    RegistrarOpcionesMenu();
    DAO_Productos::RegistrarFuentesListas();
    Dao_Pw::RegistrarFuentesListas();
    DAO_Zonas::RegistrarServiciosCarga();
    ServiciosCompras::RegistrarServiciosCaja();
    RegistrarPanelPago();
    DAO_Acompanamientos::RegistrarServicios();
    imprimir::RegistrarServicios();
    FrmPDA::RegistrarServicios();
    AvisoEspera::Registrar();
    DAO_Conversion::RegistrarServiciosCarga();
    DAO_Rvent::RegistrarServicios();
    Dao_ConGen::RegistrarServicios();
    InventarioCierre::Registrar();
    // Operating mode 3: a pending line of the pending-lines screen opens its formulation.
    frmPendientesComanda::modificarFormulacion = [](const QString& codigoProducto, qint32 idcomanda) {
        dlgModificarFormulacion dialogo(frmPendientesComanda::instance());
        dialogo.CodigoProducto = codigoProducto;
        dialogo.idcomanda = QString::number(idcomanda);
        dialogo.exec();
    };
    // Past-day invoices for the printouts: rebuilt from the movement ledger with the
    // figures the invoice was first printed with.
    imprimir::facturaHistorica = [](qint32 idFactura, const QString& mesa, const QString& fecha) {
        QString m = mesa;
        return Dao_ConGen().getFacturaImpresion(idFactura, m, fecha);
    };
    // Purchase documents: the receipt's lines from the till ledger, the voucher of a row.
    imprimir::lineasReciboCompra = [](const QString& idFactura, qint32 idTercero, bool) {
        QList<imprimir::LineaReciboCompra> lineas;
        for (const TipoLineaCompra& l : GrabacionCompra::LineasRecibo(idFactura, idTercero))
            lineas << imprimir::LineaReciboCompra{l.CodigoAB, l.NombreProducto, l.Cantidad, l.Total, l.Especie};
        return lineas;
    };
    modExcel::lineasFacturaCompra = [](const QString& idFactura, qint32 idTercero) {
        QList<modExcel::LineaFacturaCompra> lineas;
        for (const TipoLineaCompra& l : DAO_ComanCyG().getDetalleFacturaProveedor(idFactura, idTercero))
            if (!l.NombreProducto.isEmpty())
                lineas << modExcel::LineaFacturaCompra{l.CodigoAB, l.NombreProducto, l.Cantidad, l.Total, l.Base,
                                                       l.ImpX, l.NombreImpuesto, l.IdFactura.isEmpty() ? idFactura : l.IdFactura};
        return lineas;
    };
    ImpresionCxPg::registroCompra = [](qint64 idComanda, const QString& titulo) {
        imprimir().RegistroCompra(qint32(idComanda), titulo);
    };
    ImpresionCxPg::reciboCxPgDetalles = [](const QString& nombre, double valor, const QString& concepto,
                                           const QString& especie, const QString& titulo) {
        imprimir().ReciboCxPgDetalles(nombre, valor, concepto, especie, titulo);
    };
}
