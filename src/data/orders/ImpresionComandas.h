#pragma once
// The printouts the order store starts: the kitchen tickets of an account and the
// pre-bill. The printing subsystem fills these slots at start-up; while a slot is empty
// nothing prints (the order is stored all the same).
//
// Kitchen tickets select their lines with DAO_Comandas::getLineasComanda (and the
// cancellation ticket with getLineasEliminadas). A selection does not clear the marks:
// once the ticket's document has ended without error the printer calls
// DAO_Comandas::ConfirmarImpresion with that selection, which clears exactly those
// marks. A ticket that fails leaves them, so the next ticket takes the lines again.

#include "foundation/TiposComandas.h"

#include <QString>
#include <functional>

struct OpcionesPreFactura {
    double descuento = 0;
    qint32 idCliente = 0;
    double domicilio = 0;
    bool conPropina = false;
    QString medioPago;
    bool cortesia = false;
    qint16 cupones = 0;
    qint16 listaPrecio = 0;
};

namespace ImpresionComandas {

// imprimir.ComandaFactura: the kitchen tickets of the account, one per preparation area.
inline std::function<void(const QString& idMesa, const QString& mesero, qint32 idFactura, bool remoto)>
    comandaFactura;

// imprimir.PreFactura: the pre-bill of the open account with the given options.
inline std::function<void(const QString& idMesa, const OpcionesPreFactura& opciones)> preFactura;

// imprimir.ValeCortesia: the courtesy voucher of the bill `factura` (read before the
// lines were converted), headed by the courtesy's concept and numbered.
inline std::function<void(const TipoFactura& factura, const QString& idmesa, const QString& titulo, qint32 numero)>
    valeCortesia;

}  // namespace ImpresionComandas
