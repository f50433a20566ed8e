/*
 * Builds the till balance of one business day as a list of rows whose text holds tab-separated
 * columns: concept, money in, money out and total. Hoy reads the open day from the day tables and
 * Historico a closed day from the ledger; both hand a Fuente to a one-use Constructor, which turns
 * that choice into table names and date conditions. The rows come out in call order: a cash block,
 * a card block, the debit and credit notes and a closing line. Within a block each section appends
 * its own rows and returns a signed whole sum, which bloque adds to a running balance, except for
 * the discounts. The global gRegimen decides how sales are read and whether taxes are listed
 * apart.
 */
#include "CuadreCaja.h"

#include <cmath>

#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/vb/VB.h"

namespace {

// Fills the columns of a subtotal row that carry no figure, so that the amount keeps its place
// after the tabs.
const QString kRelleno = QStringLiteral("========================");
const QString kTab = QStringLiteral("\t");

// A whole amount, halves to the even neighbour.
qint64 Entero(double valor)
{
    return std::llrint(valor);
}

// A field that vb::IsNumeric rejects counts as 0, so one bad amount does not stop the balance.
double Numero(const ado::Recordset& rs, const char* campo)
{
    const QVariant v = rs.Value(QLatin1String(campo));
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
}

QString Texto(const ado::Recordset& rs, const char* campo)
{
    const QVariant v = rs.Value(QLatin1String(campo));
    return v.isNull() ? QString() : v.toString();
}

// Where the day's movements come from: the day tables, or the ledger of a closed day.
struct Fuente {
    bool historico = false;
    QDate fecha;

    // The day's condition of a ledger statement ("" for the day tables).
    QString condicionFecha() const { return historico ? QStringLiteral(" AND fecha = ?") : QString(); }
    // Appends the date after the given values, so condicionFecha() must hold the last placeholder
    // of any statement that uses this list. With {"Efectivo"} a closed day binds kind and date,
    // the open day the kind alone.
    QVariantList valores(QVariantList v) const
    {
        if (historico) v << fecha;
        return v;
    }
    // Sale lines and receipts come from here, till movements from caja(). For a closed day both
    // are CONGEN, so a query there must tell the two sorts of row apart by itself.
    QString ordenes() const { return historico ? QStringLiteral("CONGEN") : QStringLiteral("COMANDAS"); }
    QString caja() const { return historico ? QStringLiteral("CONGEN") : QStringLiteral("COMANCYG"); }
};

// How a till section places a record's signed amount.
enum class Columna { PositivoIngresa, PositivoEgresa };

// Holds the state of a single run: m_efectivo and m_saldo belong to the block being built, and the
// rows pile up in m_filas. Use a new object for each balance, because construir() does not clear
// the list.
class Constructor {
public:
    explicit Constructor(const Fuente& f) : m_f(f) {}

    QList<FilaCuadre> construir();

private:
    // Stamps the row with the current m_efectivo, so the flag must be set before a block adds its
    // first row.
    void fila(const QString& texto, FilaCuadre::Tipo tipo) { m_filas.append({texto, tipo, m_efectivo}); }
    // The amount lands in the fourth column, Total, with filler under money in and money out.
    void subtotal(const QString& etiqueta, qint64 suma, FilaCuadre::Tipo tipo = FilaCuadre::Seccion)
    {
        fila(etiqueta + kTab + kRelleno + kTab + kRelleno + kTab + CuadreCaja::TextoMonto(suma), tipo);
    }
    void bloque(const QString& especie);
    qint64 ventas(const QString& especie);
    qint64 impuestos(const QString& especie);
    qint64 propinas(const QString& especie);
    qint64 seccionCaja(const QString& especie, const QString& encabezado, const QString& concepto,
                       const QString& orden, Columna columna, const QString& subtotalEtiqueta,
                       int tipoEtiqueta);
    void notas();

    // Sale lines of a payment kind that carry a tax (the "Comun" regime's source).
    ado::Recordset ventasGravadas(const QString& especie) const
    {
        // The date is tested on the day tables too, not only on the ledger. A line whose Impx is
        // null or has at most two characters after trimming is left out.
        return Conexion().Consultar(
            QStringLiteral("SELECT * FROM %1 WHERE Concepto = 'Ventas' AND Especie = ? "
                           "AND length(trim(Impx)) > 2 AND fecha = ? ORDER BY IdFactura, IdComanda")
                .arg(m_f.ordenes()),
            {especie, m_f.fecha});
    }

    Fuente m_f;
    QList<FilaCuadre> m_filas;
    bool m_efectivo = false;
    qint64 m_saldo = 0;
    // Null means that no such row was found, which is kept apart from a recorded balance of 0.
    QVariant m_saldoRegistrado;  // the closing balance the close recorded (closed days)
};

// The heading, the notes and the closing row carry a false cash flag; only the first block runs
// with it set, and bloque and its sections read it to choose labels and the opening balance.
QList<FilaCuadre> Constructor::construir()
{
    m_filas.append({QStringLiteral("Concepto\tIngresos\tEgresos\tTotal"), FilaCuadre::Encabezado, false});
    m_efectivo = true;
    bloque(QStringLiteral("Efectivo"));
    m_efectivo = false;
    bloque(QStringLiteral("Tarjeta"));
    notas();
    fila(QStringLiteral("Fin del Movimiento ") + m_f.fecha.toString(vb::ShortDateFormat()),
         FilaCuadre::Cierre);
    return m_filas;
}

void Constructor::bloque(const QString& especie)
{
    fila(m_efectivo ? QStringLiteral("Efectivo") : QStringLiteral("Tarjetas y Bancos"), FilaCuadre::Titulo);
    // Each kind has a balance of its own; without the reset the card block would start from the
    // cash total.
    m_saldo = 0;
    const bool hayControl =
        !Conexion()
             .Consultar(QStringLiteral(
                 "SELECT 1 FROM COMANDAS WHERE NombreProducto = 'Registro de Control' LIMIT 1"))
             .Eof();
    if (m_efectivo && m_f.historico) {
        ado::Recordset rs =
            Conexion().Consultar(QStringLiteral("SELECT Valor FROM RVENT WHERE NombreProducto = 'Nuevo "
                                                "Saldo' AND Fecha = ? ORDER BY Id LIMIT 1"),
                                 {m_f.fecha});
        m_saldoRegistrado = rs.Eof() ? QVariant() : QVariant(Numero(rs, "Valor"));
        rs = Conexion().Consultar(QStringLiteral("SELECT Valor FROM RVENT WHERE NombreProducto = 'Saldo "
                                                 "Inicial' AND Fecha = ? ORDER BY Id LIMIT 1"),
                                  {m_f.fecha});
        // With no opening row the closed day starts from 0 and shows no opening line.
        if (!rs.Eof()) {
            m_saldo = Entero(Numero(rs, "Valor"));
            fila(QStringLiteral("Saldo Inicial \t\t\t") + CuadreCaja::TextoMonto(m_saldo),
                 FilaCuadre::Seccion);
        }
    } else if (m_efectivo) {
        if (hayControl) {
            // hayControl has already shown that the row exists, so the value is read without an
            // Eof test.
            ado::Recordset rs = Conexion().Consultar(
                QStringLiteral("SELECT Valor FROM COMANDAS WHERE NombreProducto = 'Registro de Control' "
                               "ORDER BY IdComanda LIMIT 1"));
            m_saldo = Entero(Numero(rs, "Valor"));
            fila(QStringLiteral("Saldo Inicial \t\t\t") + CuadreCaja::TextoMonto(m_saldo),
                 FilaCuadre::Seccion);
        }
    } else if (hayControl) {
        // Shown for its place only: the card balance starts from 0.
        fila(QStringLiteral("Saldo Inicial \t\t\t0"), FilaCuadre::Seccion);
    }

    m_saldo += ventas(especie);
    // Under "Comun" ventas() takes BImp and leaves ImpVr out, so the tax is added here. A line
    // with BImp 10000 and ImpVr 800 brings 10800 into the balance. Under "Simplificado" the sales
    // are the money received, and adding taxes would count more than that.
    if (gRegimen == QLatin1String("Comun")) m_saldo += impuestos(especie);
    m_saldo += propinas(especie);
    const bool efectivoHistorico = m_efectivo && m_f.historico;
    m_saldo += seccionCaja(especie, QStringLiteral("Movimiento de Terceros"),
                           QStringLiteral("Pago Proveedores"), QStringLiteral("Concepto"),
                           Columna::PositivoIngresa, QStringLiteral("Valor Neto Terceros"), 0);
    // Purchases are labelled with the detail for open-day cash, with the payment kind for cards,
    // and with the name alone for closed-day cash.
    m_saldo +=
        seccionCaja(especie, QStringLiteral("Compras y Gastos"), QStringLiteral("Compras y Gastos"),
                    QStringLiteral("CodigoC, NombreProducto"), Columna::PositivoEgresa,
                    QStringLiteral("Valor Pagado Compras"), efectivoHistorico ? 3 : (m_efectivo ? 1 : 2));
    m_saldo += seccionCaja(especie, QStringLiteral("Traslados Efectivo"), QStringLiteral("Traslado Efectivo"),
                           QStringLiteral("NombreProducto"), Columna::PositivoIngresa,
                           QStringLiteral("Valor Neto Traslado Efectivo"), 3);
    // Discounts are shown and not taken into the balance.
    seccionCaja(especie, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"),
                QStringLiteral("NombreProducto"), Columna::PositivoEgresa,
                QStringLiteral("Valor Descuentos en Ventas"), m_efectivo ? 4 : 5);
    m_saldo += seccionCaja(especie, QStringLiteral("Otros Conceptos"), QString(), QString(),
                           Columna::PositivoIngresa, QStringLiteral("Valor Otros Conceptos"), 3);

    // A closed day's cash shows two figures side by side: the recorded balance under money in and
    // the one computed here under the total. The recorded one takes no part in the sum, so a
    // difference between them stays visible.
    if (efectivoHistorico) {
        const QString registrado = m_saldoRegistrado.isNull()
                                       ? QString()
                                       : CuadreCaja::TextoMonto(Entero(m_saldoRegistrado.toDouble()));
        fila(QStringLiteral("Nuevo Saldo") + kTab + registrado + kTab + kRelleno + kTab +
                 CuadreCaja::TextoMonto(m_saldo),
             FilaCuadre::Seccion);
    } else {
        subtotal(QStringLiteral("Nuevo Saldo"), m_saldo);
    }
}

// Sums the sales of one payment kind. The source depends on the regime: taxed lines by their BImp
// under "Comun", receipt rows under "Simplificado".
qint64 Constructor::ventas(const QString& especie)
{
    fila(QStringLiteral("Ventas"), FilaCuadre::Seccion);
    qint64 suma = 0;
    ado::Recordset rs;
    const bool comun = gRegimen == QLatin1String("Comun");
    if (comun) {
        rs = ventasGravadas(especie);
    } else if (gRegimen == QLatin1String("Simplificado")) {
        rs = Conexion().Consultar(
            QStringLiteral("SELECT * FROM %1 WHERE NombreProducto = 'Valor recibido ventas' "
                           "AND Especie = ?%2 ORDER BY IdFactura, IdComanda")
                .arg(m_f.ordenes(), m_f.condicionFecha()),
            m_f.valores({especie}));
    }
    // Any other regime has no source: the section stays empty.
    for (; rs && !rs.Eof(); rs.MoveNext()) {
        // Receipt rows hold money received as a negative Valor, so the sign is turned: -25000 is
        // listed and added as 25000. BImp is taken as stored.
        const qint64 linea = comun ? Entero(Numero(rs, "BImp")) : Entero(-Numero(rs, "Valor"));
        QString etiqueta = QStringLiteral("Ventas Factura Numero ") + Texto(rs, "IdFactura");
        if (!m_efectivo) etiqueta += QStringLiteral("Tarjeta ") + Texto(rs, "Detalle");
        fila(etiqueta + kTab + CuadreCaja::TextoMonto(linea), FilaCuadre::Detalle);
        suma += linea;
    }
    // Only "Comun" needs this second pass, since the receipts read under "Simplificado" already
    // include those of mixed bills. The receipt counts whole here and brings no double tax: lines
    // of kind "Mixto" are not found by impuestos() for cash or card.
    if (comun) {
        // A bill paid in several means ("Mixto") has no lines of this kind: its part in
        // this kind is the money received in it.
        ado::Recordset mixtos = Conexion().Consultar(
            QStringLiteral("SELECT * FROM %1 WHERE NombreProducto = 'Valor recibido ventas' AND Especie = ? "
                           "AND IdFactura IN (SELECT IdFactura FROM %1 WHERE Concepto = 'Ventas' "
                           "AND Especie = 'Mixto' AND fecha = ?)%2 ORDER BY IdFactura, IdComanda")
                .arg(m_f.ordenes(), m_f.condicionFecha()),
            m_f.valores({especie, m_f.fecha}));
        for (; !mixtos.Eof(); mixtos.MoveNext()) {
            const qint64 linea = Entero(-Numero(mixtos, "Valor"));
            QString etiqueta = QStringLiteral("Ventas Factura Numero ") + Texto(mixtos, "IdFactura");
            if (!m_efectivo) etiqueta += QStringLiteral("Tarjeta ") + Texto(mixtos, "Detalle");
            fila(etiqueta + kTab + CuadreCaja::TextoMonto(linea), FilaCuadre::Detalle);
            suma += linea;
        }
    }
    subtotal(QStringLiteral("Valor recibido ventas"), suma);
    return suma;
}

// Runs the same query as ventas(), so the BImp and the ImpVr of a line enter the same block. The
// two must keep sharing ventasGravadas(), or base and tax could cover different lines.
qint64 Constructor::impuestos(const QString& especie)
{
    fila(QStringLiteral("Impuestos"), FilaCuadre::Impuestos);
    qint64 suma = 0;
    for (ado::Recordset rs = ventasGravadas(especie); !rs.Eof(); rs.MoveNext()) {
        const qint64 linea = Entero(Numero(rs, "ImpVr"));
        fila(QStringLiteral("Factura Numero ") + Texto(rs, "IdFactura") + QStringLiteral(" ") +
                 Texto(rs, "Impx") + kTab + CuadreCaja::TextoMonto(linea),
             FilaCuadre::Detalle);
        suma += linea;
    }
    subtotal(QStringLiteral("Valor recibido Impuestos"), suma, FilaCuadre::Impuestos);
    return suma;
}

qint64 Constructor::propinas(const QString& especie)
{
    fila(QStringLiteral("Propinas"), FilaCuadre::Seccion);
    qint64 suma = 0;
    // A delivery's charge is received as its tip is: it is money in the till too.
    ado::Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT * FROM %1 WHERE NombreProducto IN ('Valor recibido Propinas', "
                       "'Valor recibido domicilio') AND Especie = ?%2 ORDER BY IdFactura, IdComanda")
            .arg(m_f.ordenes(), m_f.condicionFecha()),
        m_f.valores({especie}));
    for (; !rs.Eof(); rs.MoveNext()) {
        const double valor = Numero(rs, "Valor");
        // Decides the label only; tips and delivery charges go into the same sum.
        const bool domicilio =
            Texto(rs, "NombreProducto").compare(QLatin1String("Valor recibido domicilio"), Qt::CaseInsensitive) == 0;
        QString etiqueta = (domicilio ? QStringLiteral("Domicilio Factura Numero ")
                                      : QStringLiteral("Propinas Factura Numero ")) +
                           Texto(rs, "IdFactura");
        if (!m_efectivo) etiqueta += QStringLiteral("Tarjeta ") + Texto(rs, "Detalle");
        fila(etiqueta + kTab + CuadreCaja::TextoMonto(Entero(-valor)), FilaCuadre::Detalle);
        // Receipts are negative, so subtracting adds them: -3000 and then -2000 give 5000. The sum
        // is made whole again after each row.
        suma = Entero(double(suma) - valor);
    }
    subtotal(QStringLiteral("Valor recibido Propinas"), suma);
    return suma;
}

// tipoEtiqueta: 0 Mesero + " " + Detalle; 1 NombreProducto + "  " + Detalle; 2 NombreProducto
// + "  " + Especie; 3 NombreProducto; 4 NombreProducto + " Factura Nº " + IdFactura;
// 5 NombreProducto + "  " + IdFactura. An empty concept is "Otros Conceptos".
qint64 Constructor::seccionCaja(const QString& especie, const QString& encabezado, const QString& concepto,
                                const QString& orden, Columna columna, const QString& subtotalEtiqueta,
                                int tipoEtiqueta)
{
    // The heading is added before the query, so a section without movements still shows its title,
    // but no subtotal.
    fila(encabezado, FilaCuadre::Seccion);
    ado::Recordset rs;
    if (concepto.isEmpty()) {
        // The ledger also holds the sale lines and payment rows of the order store.
        const QString excluidos =
            m_f.historico ? QStringLiteral(" AND Concepto <> 'Ventas' AND Concepto <> 'Caja Recibido'")
                          : QString();
        // This catches the concepts that have no section of their own; a new section needs its
        // concept excluded here too, or its rows would count twice. A null Concepto fails the <>
        // tests, so such a row is not listed.
        rs = Conexion().Consultar(
            QStringLiteral("SELECT * FROM %1 WHERE Especie = ? AND Concepto <> 'Descuentos en Ventas' "
                           "AND Concepto <> 'Traslado Efectivo' AND Concepto <> 'Compras y Gastos' "
                           "AND Concepto <> 'Pago Proveedores'%2%3 ORDER BY IdComanda")
                .arg(m_f.caja(), excluidos, m_f.condicionFecha()),
            m_f.valores({especie}));
    } else {
        // `orden` goes into the statement as text, because column names cannot be bound. It must
        // stay a fixed list written in the code, not a value from outside.
        rs = Conexion().Consultar(
            QStringLiteral("SELECT * FROM %1 WHERE Especie = ? AND Concepto = ?%2 ORDER BY %3, IdComanda")
                .arg(m_f.caja(), m_f.condicionFecha(), orden),
            m_f.valores({especie, concepto}));
    }
    if (rs.Eof()) return 0;
    qint64 suma = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 valor = Entero(Numero(rs, "Valor"));
        qint64 ingreso = 0;
        qint64 egreso = 0;
        // The sign picks the column and the amount shown is not negative. With PositivoEgresa,
        // 5000 is money out and lowers the sum by 5000, while -5000 is money in and raises it.
        // With PositivoIngresa it is the reverse. Zero takes the second branch and leaves both
        // columns at 0.
        if (valor > 0)
            (columna == Columna::PositivoIngresa ? ingreso : egreso) = valor;
        else
            (columna == Columna::PositivoIngresa ? egreso : ingreso) = -valor;
        QString etiqueta;
        switch (tipoEtiqueta) {
            case 0:
                etiqueta = Texto(rs, "Mesero") + QStringLiteral(" ") + Texto(rs, "Detalle");
                break;
            case 1:
                etiqueta = Texto(rs, "NombreProducto") + QStringLiteral("  ") + Texto(rs, "Detalle");
                break;
            case 2:
                etiqueta = Texto(rs, "NombreProducto") + QStringLiteral("  ") + Texto(rs, "Especie");
                break;
            case 4:
                etiqueta =
                    Texto(rs, "NombreProducto") + QStringLiteral(" Factura Nº ") + Texto(rs, "IdFactura");
                break;
            case 5:
                etiqueta = Texto(rs, "NombreProducto") + QStringLiteral("  ") + Texto(rs, "IdFactura");
                break;
            default:
                etiqueta = Texto(rs, "NombreProducto");
                break;
        }
        fila(etiqueta + kTab + CuadreCaja::TextoMonto(ingreso) + kTab + CuadreCaja::TextoMonto(egreso),
             FilaCuadre::Detalle);
        suma += ingreso - egreso;
    }
    // The discount total goes under money out, with filler under the total, since it does not
    // enter the balance. It keeps its sign and has no thousands separators: discounts of 1500 and
    // 500 read -2000 on a closed day and "===  -2000 ====" on the open one.
    if (concepto == QLatin1String("Descuentos en Ventas")) {
        const QString cifra = QString::number(suma);
        const QString egresos =
            m_f.historico ? cifra : QStringLiteral("===  ") + cifra + QStringLiteral(" ====");
        fila(subtotalEtiqueta + kTab + kRelleno + kTab + egresos + kTab + kRelleno, FilaCuadre::Seccion);
    } else {
        subtotal(subtotalEtiqueta, suma);
    }
    return suma;
}

// Lists the notes of the date from CXPG, whichever source the day uses, and adds them to no
// balance. A value of 700 goes under money in, and -700 under money out as 700.
void Constructor::notas()
{
    fila(QStringLiteral("Notas Debito y Credito"), FilaCuadre::Titulo);
    ado::Recordset rs = Conexion().Consultar(
        QStringLiteral(
            "SELECT Nombre, IdProducto, Valor FROM CXPG WHERE Fecha = ? ORDER BY Nombre, IdComanda"),
        {m_f.fecha});
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 valor = Entero(Numero(rs, "Valor"));
        const QString ingreso = CuadreCaja::TextoMonto(valor > 0 ? valor : 0);
        const QString egreso = CuadreCaja::TextoMonto(valor > 0 ? 0 : -valor);
        fila(Texto(rs, "Nombre") + QStringLiteral("  ") + Texto(rs, "IdProducto") + kTab + ingreso + kTab +
                 egreso,
             m_f.historico ? FilaCuadre::Detalle : FilaCuadre::Nota);
    }
}

}  // namespace

namespace CuadreCaja {

QString TextoMonto(qint64 valor)
{
    return vb::Format(QVariant(valor), QStringLiteral("###,###,###,###"));
}

// The date does not select the whole balance here: it filters the taxed lines, the search for
// mixed bills and the notes, and dates the closing row. The other sections take what the day
// tables hold.
QList<FilaCuadre> Hoy(const QDate& fechaCuadre)
{
    return Constructor(Fuente{false, fechaCuadre}).construir();
}

// Here the date also limits the receipts and till movements, because the ledger keeps many days
// together.
QList<FilaCuadre> Historico(const QDate& fechaCuadre)
{
    return Constructor(Fuente{true, fechaCuadre}).construir();
}

}  // namespace CuadreCaja
