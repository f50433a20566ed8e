#pragma once
// The audit log (table CORRECCIONES): one row for every event the business must be able
// to account for afterwards. Rows are only ever added.
//
// registrar writes a general row: the time of writing, the business date (gFechaTrabajo;
// Null while no business date is loaded), Valor 0 and the signed-in user as the one
// responsible. Texts are stored exactly as given (bound, never spliced into the
// statement). Errors of the statement reach the caller as vb::Error. Holds no state.
//
// The log sits below the order store; the one thing it needs from there, the side
// items of an order line, comes through acompanamientosDeLinea.
//
// Dates given to the readers as text ("dd/mm/yyyy" or "yyyy/mm/dd") are bound as dates.

#include <QList>
#include <QString>
#include <functional>

#include "foundation/TiposComandas.h"
#include "platform/ado/Recordset.h"

class DAO_Correcciones {
public:
    // nombreProducto: the product or a description of the event; concepto and estado
    // classify it (for example "Nuevo Producto" / "Productos"); idFactura and idMesa are
    // "0" when no invoice or table is concerned.
    void registrar(const QString& nombreProducto, const QString& concepto, const QString& estado,
                   double cantidad, const QString& idFactura, const QString& idMesa);
    // True when the log holds a row of that invoice number.
    bool FacturaAnulada(qint32 idFactura);
    // Adds one unit-conversion row (Codigo 0); true.
    bool registrar_conversion(const QString& unidad, double cantidad, const QString& medida);
    // Whole log rows between two dates (both included, the texts come back as
    // "yyyy/mm/dd"), by IdComanda: Estado = "Factura Reversada" for that kind, else the
    // rows whose Concepto begins with `consulta` (every row for an empty one).
    Recordset ListaCorrecionesDia(QString& fechaInicial, QString& fechaFinal, const QString& consulta);
    // Removes one order line with its side items, in one transaction: queues the side
    // items and the line as deleted, queues the correction e-mail when the setting asks
    // for it, writes and queues the log row ("Comanda Borrada", the reason in Detalle).
    // Nothing happens when the line is no longer there.
    void EliminacionComanda(qint32 idcomanda, const QString& detalle);
    // The removal of a list of picked lines, in one transaction: each through
    // EliminacionComanda, in the order given; a line already gone is skipped.
    void EliminacionComandas(const QList<qint32>& ids, const QString& detalle);
    // The removal of one pending order line authorised by its waiter's key, in one
    // transaction: the audit row (the line's table, product, quantity, value, date, time
    // and waiter, the signed-in user as responsible, the time of removal; not queued),
    // the side items and the line queued as deleted, the correction e-mail when the
    // setting asks for it, the line deleted. Refused (false, nothing written) when the
    // stored line is gone, no longer pending, or dispatched by the kitchen or the waiter.
    bool ReversionComanda(qint32 idcomanda);
    // Courtesy totals per product and concept, and one row per courtesy voucher, between
    // two dates (given back as "yyyy/mm/dd").
    Recordset getCortesias(QString& fechaInicial, QString& fechaFinal);
    Recordset getListaCortesias(QString& fechaInicial, QString& fechaFinal);
    // Lines of an invoice in the log: deleted and reversed ones (tipo true) or courtesy
    // ones (false); lines from index 1, absolute quantities, total = sum of values.
    TipoFactura getCorreccionesFactura(qint32 idFactura, bool tipo);
    // Lines of one courtesy voucher, from index 1.
    TipoFactura getDetalleCortesia(qint32 idCortesia, const QString& fecha, const QString& concepto,
                                   const QString& horaCorrec);
    // One more than the largest invoice number among the business date's courtesy rows; 1
    // when there is none.
    qint32 getSiguienteIdCortesia();
    // One more than the largest return-voucher number ever issued; 1 when none.
    qint32 getSiguenteBonoDevolucion();
    // Deleted lines of a date per product (quantity and value summed), from index 0; one
    // empty element when none.
    QList<TipoComanda> getComandasBorradasDia(const QString& fecha);

    // The side-item rows of an order line (DAO_Acompanamientos::getAcompanamientosRs),
    // installed by the order store (DAO_Acompanamientos::RegistrarServicios).
    static inline std::function<Recordset(qint32 idComanda)> acompanamientosDeLinea;
};
