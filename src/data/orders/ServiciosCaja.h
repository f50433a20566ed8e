#pragma once
// What the order store reads of the till ledger (COMANCYG) and of the account ledger of
// third parties (CXPG), both kept by the purchasing subsystem: filled by
// ServiciosCompras::RegistrarServiciosCaja at start-up, so the order store never
// includes that subsystem. An empty slot raises a clear error (the figures would be
// wrong without it).

#include "foundation/TotalesEspecie.h"

#include <QString>
#include <functional>

namespace ServiciosCaja {

// Discount and source withholding booked for an invoice (positive; 0 when none).
inline std::function<double(qint32 idFactura)> descuentoFactura;
inline std::function<double(qint32 idFactura)> rteFteFactura;
// Purchases and expenses of the day per payment kind.
inline std::function<TotalesEspecie()> comprasGastosEspecie;
// Supplier payments and cash transfers of the day (signed), after a time ("" all day).
inline std::function<TotalesEspecie(const QString& hora)> pagoProveedoresEspecie;
inline std::function<double(const QString& hora)> totalTraslados;
// Due date of an invoice charged to an account, "" when none.
inline std::function<QString(qint32 idFactura, const QString& fecha)> fechaLimitePago;
// A receivable of a third party's account (DAO_CxPg.RegistrarDebito); written inside the
// caller's transaction when it holds one.
inline std::function<bool(qint32 idTercero, const QString& supervisor, double valor, const QString& concepto,
                          const QString& especie, const QString& idFactura, const QString& fechaPago)>
    registrarDebito;

}  // namespace ServiciosCaja
