#pragma once
// The ledger of cash hand-overs (table ENTREFECTIVO). A hand-over is zero or more count
// rows, one per denomination counted, followed by a summary block of sixteen rows that
// sets the cash counted against the cash the till should hold, with the day's sales,
// tips, purchases, transfers and supplier payments by payment kind and the cashier's
// remarks. Every row is queued for the server (table code 18) as it is written; with
// "Email Entrega de Caja" an e-mail request follows the block.
//
// Registrar writes a whole hand-over in one transaction: the count rows, the block, their
// outbox rows, the e-mail request and, for an opening count that sets the day's opening
// cash, the new opening cash. Inside it the business date is read again and must still be
// the one the cashier started on, and an opening count must still be the first of the
// day; otherwise nothing is written. One hand-over at a time: a second call while one is
// being written is refused.
//
// The block's "Saldo actual" is the cash the cash-register screen shows as "Saldo
// Actual" (cash received for sales, tips and deliveries, less cash purchases, plus
// transfers and cash supplier payments); "Diferencia" is the count less it. The e-mail's
// balance leaves the cash tips out. Day totals are taken with the bound "00:00:00",
// which the order store and the till ledger read as the whole open day.
//
// Rows are only appended, never changed. Database errors reach the caller as vb::Error.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "foundation/CifrasCierreParcial.h"
#include "foundation/clsConnAdmin.h"

class DAO_Comunicaciones;

// One line of a cash count as the hand-over screen shows it.
struct LineaConteo {
    QString denominacion;  // "50.000"
    QString cantidad;      // as typed
    QString valor;         // denomination x quantity, formatted; empty for 0
};

// A whole hand-over as the screen registers it.
struct EntregaCaja {
    QList<LineaConteo> lineas;
    double total = 0;  // the cash counted
    QString aprueba;   // the approver's name; empty on the opening count
    QString observaciones;
    QDate fecha;              // the business date the registration started on
    bool apertura = false;    // the first hand-over of the business date
    bool fijarSaldo = false;  // an opening count that becomes the day's opening cash
};

class DAO_EntrEfectivo {
public:
    DAO_EntrEfectivo();
    ~DAO_EntrEfectivo();

    // Messages of a hand-over refused inside its transaction (nothing written).
    static inline const QString kFechaCambiada =
        QStringLiteral("La fecha de trabajo cambió en otra estación: la entrega no se registró");
    static inline const QString kAperturaRegistrada = QStringLiteral(
        "Otra estación registró la entrega inicial de este día: vuelva a registrar la entrega");
    static inline const QString kEntregaEnCurso =
        QStringLiteral("Ya se está registrando una entrega de efectivo");

    // Appends one count row: `valor` becomes a whole number (halves to even; empty is 0; a
    // text that is not a number raises error 13 and writes nothing). Always empty.
    QVariant registrarEntrega(QString& Concepto, QString& cantidad, QString& valor, QString& aprueba);
    // The Valor of the last "Saldo En Caja" row; 0 when there is none.
    double saldoEntrega();
    // Appends the sixteen summary rows and, with the setting, the e-mail request; the
    // remarks row holds `observaciones` trimmed and cut to 149 characters. Always empty.
    QVariant registrarEntregaTotal(double& total, QString& aprueba, QString& observaciones);
    // Concepto, Valor, Hora, Responsable, Aprueba of the rows of that calendar day (a date
    // text "dd/mm/yyyy" or any date the regional settings read), in write order. A text
    // that is not a date raises error 13.
    Recordset historialEntregas(const QString& fecha);
    // The Hora of the business date's latest "Saldo Inicial" row; "00:00:00" when none.
    QString UltimaHora();
    // The count registered at that time ("HH:mm.ss") on the business date; the opening
    // cash when there is none.
    double saldoHora(const QString& hora);

    // Writes the whole hand-over (see the header) and answers the figures its block was
    // computed from, for the partial close printout. Refusals raise vb::Error with one of
    // the messages above.
    CifrasCierreParcial Registrar(const EntregaCaja& entrega);

private:
    struct Figuras;
    Figuras LeerFiguras();
    void EscribirBloque(const Figuras& f, double total, const QString& aprueba, const QString& observaciones);
    void Agregar(const QString& concepto, const QVariant& cantidad, const QVariant& valor,
                 const QString& aprueba);
    DAO_Comunicaciones& comunicaciones();
    std::unique_ptr<DAO_Comunicaciones> m_com;
};
