#pragma once
// The reservations (table RESERVAS) and the booking of their deposits.
//
// A deposit is owed by the business to third party 1, the reservations desk: each
// amount is a CXPG row (IdEmpleado 1, IdFactura the reservation number as text,
// IdProducto the means, Concepto "Abono Reserva " + the reserved day "dd/MM/yyyy"),
// written by DAO_CxPg::RegistrarCredito, which also writes the till row of cash and card
// amounts (COMANCYG, Mesero "CENTRAL RESERVAS 1") and queues both.
//
// Every write stands or falls whole in one transaction: creation (number, row,
// deposits), modification (audit row, row, replaced and new deposits), fulfilment
// (state, settlement, till row) and its reversal. A failure rolls back and raises
// vb::Error with a Spanish description; a reservation number with no row raises too.
// Dates are the business date (gFechaTrabajo) and bind as date values; amounts are
// compared in whole minor units. Every text is bound.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/clsConnAdmin.h"
#include "foundation/TipoTercero.h"
#include "clsReserva.h"

class DAO_Reservas {
public:
    // ---- writes and one reservation ----
    // The next reservation number: the highest stored plus one (1 for an empty table).
    // Inside a write transaction it is the number the insert that follows will use.
    qint32 NuevoIdReserva();
    // Creates the reservation ("Pendiente", registered on the business date; name and
    // telephone of the customer trimmed) and books its deposit; returns its number.
    qint32 setNuevaReserva(const TipoTercero& cliente, const QDate& fechaReserva, const QString& hora,
                           qint16 personas, const QString& mesa, const QString& detalles, double efectivo,
                           double tarjeta, double consignacion);
    // Changes the reservation, leaving an audit row (CORRECCIONES, IdGenerado the number)
    // of it as it was. sumar: the amounts are added to the stored deposit; otherwise they
    // replace it, and the deposit rows booked on the business date are deleted first.
    void setModificarReserva(qint32 idReserva, const TipoTercero& cliente, const QDate& fechaReserva,
                             const QString& hora, qint16 personas, const QString& mesa, const QString& detalles,
                             bool sumar, double efectivo, double tarjeta, double consignacion);
    // The reservation with its deposit broken down by means (from every ledger row).
    clsReserva getReserva(qint32 idReserva);
    // Marks it "Cumplida"; a deposit is settled ("Cancelado") and paid out of the till
    // (a "Pago Proveedores" row of minus the deposit). A deposit without ledger rows is
    // refused and nothing changes.
    void Cumplir(qint32 idReserva, qint32 idFactura);
    // Undoes the fulfilment booked with that invoice number; nothing when there is none.
    void ReversarReserva(qint32 idFactura);

    // ---- lists (read only) ----
    // Reservations of the business date from the current time on, every state.
    qint16 getNumReservasHoy();
    // The days of that month with reservations, "yyyy/mm/dd", in order; one empty text
    // when there are none.
    QStringList ListaResevas(qint16 mes, qint16 anio);
    // The reservations reserved for that day (a date text). soloPendientes: idcodigo,
    // Nombre, Pago, Detalles, Mesa, "Fecha Registro"; otherwise idcodigo, Nombre,
    // Telefono, hora, Personas, Pago, Detalles, Mesa, Especie, Estado. Pago is the
    // deposit as currency text.
    Recordset ConsultarDia(const QString& dia, bool soloPendientes);
    // The reservations registered on that day, every state.
    QList<clsReserva> RegistroDia(const QString& dia);
    // 1 when that day has a pending reservation, else 0.
    qint16 ContadorReservasDia(const QString& dia);
    // "Las Reservas para hoy son :" and one line per reservation of the business date.
    QString getDetalleHoy();
    // Pending reservations registered before the business date, the latest registered
    // first: 15 of them and every other one of the fifteenth's registration day.
    QList<clsReserva> SinCumplir();

    // The deposit means label of three amounts ("Ninguno" when they add up to 0 or less).
    static QString Especie(double efectivo, double tarjeta, double consignacion);

private:
    void reservarAbono(qint32 idReserva, const QDate& fechaReserva, double efectivo, double tarjeta,
                       double consignacion);
    QList<clsReserva> lista(Recordset rs);
    DAO_Comunicaciones m_comunicaciones;
};
