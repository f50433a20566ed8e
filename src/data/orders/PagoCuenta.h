#pragma once
// The payment of one bill, as the payment panel takes it: the amounts received per
// payment means, the confirmation with change, and the settlement roads.
//
// Amounts are kept in whole minor units (pesos, or cents when "Facturacion Decimales" is
// on) and turned into money only at the edges: text for display, doubles for the order
// store. The means at position 0 of the means list is the only one that may give change.
//
// Registrar is one transaction: the held order of a counter sale, waiting-list entry or
// locator stored under its table id, the settlement (a savepoint of it), and the
// receivable of an account charge with the invoice's number. Nothing stays when any of
// them fails. Printing and the cash drawer come after the commit (Imprimir): a printer
// that refuses then leaves the bill paid and is reported to the caller, never raised.

#include "foundation/TiposComandas.h"
#include "clsAcompanamientos.h"
#include "clsComandas.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct FilaMultipago {
    QString medio;       // the means' caption
    qint64 monto = 0;    // minor units
    qint32 indice = 0;   // position in the means list
};

class PagoCuenta {
public:
    // ---- money ----
    static qint64 Unidades(double valor);
    static double Valor(qint64 unidades);
    static QString Texto(qint64 unidades);  // money(x): regional format, 2 or 0 decimals
    // The amount a typed text means: digits, grouping dots ("5.000") and one decimal
    // comma ("5.000,50"); a "$" in front is allowed. Whole pesos when "Facturacion
    // Decimales" is off: decimals other than zeros are refused ("5.000,00" is 5.000,
    // "0,5" is refused); two at most when it is on. Anything else is not an amount.
    enum class Lectura { Valor, NoEsValor, Decimales };
    static Lectura LeerMonto(const QString& texto, qint64& unidades);
    // The message of a refused reading.
    static QString MensajeLectura(Lectura lectura);
    // An amount box's text while it is typed: the digits as typed, grouped by thousands
    // with dots; "," starts the decimals (two at most with decimals on); typed dots and
    // any other character dropped. "20000" shows "20.000", "20000,5" "20.000,5".
    static QString Tecleado(const QString& texto);

    // ---- the bill ----
    void Cargar(const TipoFactura& factura, double valorCuenta, double propina);
    const TipoFactura& factura() const { return m_factura; }
    qint64 valorCuenta() const { return m_valorCuenta; }
    qint64 propina() const { return m_propina; }
    qint64 totalAPagar() const { return m_valorCuenta + m_propina; }
    qint64 pagado() const;
    qint64 cambio() const { return m_cambio; }
    const QList<FilaMultipago>& filas() const { return m_filas; }

    // A new tip (0 or more); false and nothing changed for a negative one.
    bool CambiarPropina(qint64 propina);
    // A typed total: refused (false) below the bill value; else the tip is the difference.
    bool CambiarTotal(qint64 total);

    // An amount received in a means: added to the first row of that means, or a new row.
    void AgregarPago(const QString& medio, qint32 indice, qint64 monto);
    // "Pago Total": the balance in the means, as a row of its own.
    void PagoTotal(const QString& medio, qint32 indice);
    // "Sin propina": the balance without the tip as a row of its own; the tip drops to 0.
    void PagoSinPropina(const QString& medio, qint32 indice);

    enum class Confirmacion { Registrar, PreguntarCambio, NoPermiteCambio, Falta };
    // What the amounts received allow: exact total, change to confirm (a row paid in the
    // first means), change not allowed, or still short.
    Confirmacion Confirmar();

    // ---- settlement roads ----
    struct Cuenta {
        QString idMesa;  // table id, "MOSTRADOR", "ESPERA n" or a locator number
        bool localizador = false;
        PedidoMesa pedido;
        AcompanamientosPedido acompanamientos;
        qint32 idTercero = 0;
        qint32 idRecomendado = 0;
        double valorDescuento = 0;
        double porcentajeDescuento = 0;
        QString autorizaPropina;
        // Account charge: the third party, the concept's courtesy form, the due date.
        qint32 cuentaTercero = 0;
        bool cortesia = false;
        // Paid from the customer's account balance: the receivable reads "Pago por abono
        // Factura " + the number.
        bool prepago = false;
        QString fechaPago;
    };
    // A document of a stored payment that did not print: the payment stands all the same.
    enum class Documento { Factura, Recibo, ValeCortesia };
    struct ImpresionFallida {
        Documento documento = Documento::Factura;
        int error = 0;         // the printer's error number
        QString descripcion;   // and its text
    };

    // Settles the bill; the invoice number, 0 when the settlement refused (it has shown
    // its own message) and nothing was stored. cuenta.idMesa becomes the table used.
    qint32 Registrar(Cuenta& cuenta);
    // The courtesy road: a counter sale stored under the next counter number and turned
    // into a courtesy with its concept, in one transaction; the voucher after the commit
    // (a voucher the printer refused is told through `fallo`, the courtesy stands).
    // An empty concept (picker closed) converts nothing and gives 0.
    qint32 Cortesia(Cuenta& cuenta, const QString& concepto, std::optional<ImpresionFallida>* fallo = nullptr);
    // After a registration: drawer, then the documents (ImprimirDocumentos).
    std::optional<ImpresionFallida> Imprimir(qint32 idFactura, const QString& idMesa, const QString& medioElegido,
                                             const QString& fechaPago,
                                             const std::function<bool(const QString&)>& preguntar);
    // The documents of a stored payment: invoice copies, copy question (asked through
    // `preguntar`), receipt, in that order. The first document a printer refuses ends the
    // printing (what follows would go to the same refusing printer) and is given back.
    static std::optional<ImpresionFallida> ImprimirDocumentos(qint32 idFactura, const QString& idMesa,
                                                              const QString& medioElegido, const QString& fechaPago,
                                                              const std::function<bool(const QString&)>& preguntar);

private:
    // Runs one document of a stored payment (number: its invoice or voucher, for the
    // log); a refusal is logged and given back, not raised.
    static std::optional<ImpresionFallida> Intentar(Documento documento, qint32 numero,
                                                    const std::function<void()>& imprimir);
    void GuardarPedido(Cuenta& cuenta, qint16 personas);
    TipoFactura m_factura;
    qint64 m_valorCuenta = 0;
    qint64 m_propina = 0;
    qint64 m_cambio = 0;
    QList<FilaMultipago> m_filas;
};
