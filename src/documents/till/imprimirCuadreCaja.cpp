// "CUADRE DE CAJA": the till reconciled, for the open day or for a range of closed days.
#include <QList>
#include <cmath>

#include "data/ledger/Dao_ConGen.h"
#include "data/orders/DAO_Comandas.h"
#include "documents/printing/Renglones.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "data/session/Sesion.h"

using namespace renglones;

namespace {

struct Recaudo {
    QString clase;  // "ventas", "propinas", "domicilio", ...
    QString medio;
    double valor = 0;
};

// All the figures of one slip, gathered by either public method before printing starts. The two
// flags decide whether Imprimir prints the tax and balance blocks; a false flag leaves its figures
// unread.
struct Cuadre {
    QList<Recaudo> recaudos;  // at least one
    TotalesEspecie descuentos, compras, proveedores;
    bool conImpuestos = false;
    QList<TipoImpuesto> impuestos;
    double traslados = 0;
    bool conSaldos = false;  // the open day only
    double saldoInicial = 0;
    double saldoActual = 0;
};

// Turns the rows into printable entries, from index 0 on, keeping their order, which Imprimir
// relies on for its class breaks.
QList<Recaudo> Recaudos(const QList<TipoComanda>& lista)
{
    QList<Recaudo> r;
    // The open day names the means in `detalle`, the ledger in `especie`.
    for (const TipoComanda& t : lista)
        r << Recaudo{t.NombreProducto, t.detalle.isEmpty() ? t.especie : t.detalle, t.valor};
    // Imprimir reads the first entry without a test, so an empty list gets one blank entry, which
    // prints as an untitled class with a zero total.
    if (r.isEmpty()) r << Recaudo{};
    return r;
}

void Monto(const QString& etiqueta, double valor)
{
    QList<Printer::Item> items{Printer::Tab(0), etiqueta};
    items << Derecha(Moneda(valor), 40);
    Linea(items);
}

void Encabezado(const QString& clase)
{
    Linea({kRaya});
    Titulo14(clase.toUpper());
    Linea({kRaya});
}

void TotalClase(const QString& clase, double total)
{
    Linea({kRaya});
    Monto(QStringLiteral("TOTAL ") + clase.toUpper(), total);
    Vacia();
}

// Prints one block per run of equal classes. Rows of one class must stand next to each other:
// ventas 100, ventas 50, propinas 20 gives TOTAL VENTAS 150 and TOTAL PROPINAS 20, while a ventas
// row after propinas would open a second VENTAS block.
void Imprimir(imprimir& im, const Cuadre& c)
{
    Printer::Seleccionar(im.BuscarImpresora(QStringLiteral("Factura")));
    FuenteCuerpo();
    im.ImprimirEncabezado(true);
    Vacia();
    Linea({gUsuario.Nombre()});
    Vacia();
    im.imprimeLineas(QStringLiteral("CUADRE DE CAJA"), 40, 2, 0);
    Vacia();

    QString clase = c.recaudos.first().clase;
    double total = 0;
    Encabezado(clase);
    for (const Recaudo& r : c.recaudos) {
        // The old class is closed before its name and sum are replaced, because TotalClase prints
        // both.
        if (r.clase != clase) {
            TotalClase(clase, total);
            total = 0;
            clase = r.clase;
            Encabezado(clase);
        }
        // The line shows the amount without its sign, but the total adds it signed: 100 and -30
        // print as 100 and 30 under a total of 70.
        Monto(r.clase + QLatin1Char(' ') + r.medio, std::abs(r.valor));
        total += r.valor;
    }
    // No change of class follows the last row, so its total is printed after the loop.
    TotalClase(clase, total);

    Monto(QStringLiteral("Traslados"), c.traslados);
    Monto(QStringLiteral("Compras Gastos Efectivo"), c.compras.Efectivo);
    Monto(QStringLiteral("Compras Gastos Tarjeta"), c.compras.Tarjeta);
    Monto(QStringLiteral("Compras Gastos Credito"), c.compras.Credito);
    Monto(QStringLiteral("Descuentos Efectivo"), c.descuentos.Efectivo);
    Monto(QStringLiteral("Descuentos Tarjeta"), c.descuentos.Tarjeta);
    Monto(QStringLiteral("Proveedores Efectivo"), c.proveedores.Efectivo);
    Monto(QStringLiteral("Proveedores Tarjeta"), c.proveedores.Tarjeta);
    Vacia();
    if (c.conImpuestos) {
        for (const TipoImpuesto& i : c.impuestos) {
            Monto(QStringLiteral("Base ") + i.Impuesto, i.Base);
            Monto(i.Impuesto, i.Iva);
        }
    }
    Vacia();
    if (c.conSaldos) {
        Linea({Printer::Tab(26), QString(14, QLatin1Char('='))});
        Monto(QStringLiteral("SALDO INICIAL"), c.saldoInicial);
        Monto(QStringLiteral("SALDO ACTUAL"), c.saldoActual);
        Vacia();
    }
    im.InfoTebrin();
    Vacias(8);
    Printer::EndDoc();
}

}  // namespace

// The open day: figures come from the live orders and purchases, and the balances are added.
// Without a printer it returns before any query.
void imprimir::ImprimirCuadreCaja()
{
    if (!HayImpresora()) return;
    DAO_Comandas comandas;
    DAO_ComanCyG cyg;
    Cuadre c;
    c.recaudos = Recaudos(comandas.getRecaudosMedioPago());
    c.descuentos = cyg.getDescuentosEspecie();
    c.compras = cyg.getComprasGastosEspecie();
    c.proveedores = cyg.getPagoProveedoresEspecie(QString());
    // The tax query runs only under this regime, and the same flag later opens the tax block.
    c.conImpuestos = gRegimen == QLatin1String("Comun");
    if (c.conImpuestos) c.impuestos = comandas.getImpuestosVentas();
    c.traslados = cyg.totalTraslados(QString());
    c.conSaldos = true;
    c.saldoInicial = comandas.saldoInicial();
    c.saldoActual = comandas.saldoActual();
    Imprimir(*this, c);
}

void imprimir::ImprimirCuadreCajaHistorico(const QString& fechaInicial, const QString& fechaFinal)
{
    if (!HayImpresora()) return;
    // Every figure of a past range comes from the movement ledger of that range.
    Dao_ConGen congen;
    // conSaldos keeps its default of false, so a past range prints without opening and current
    // balances.
    Cuadre c;
    c.recaudos = Recaudos(congen.getRecaudoMedioPago(fechaInicial, fechaFinal));
    c.descuentos = congen.getDescuentosEspecie(fechaInicial, fechaFinal);
    c.compras = congen.getComprasGastosEspecie(fechaInicial, fechaFinal);
    c.proveedores = congen.getPagoProveedoresEspecie(fechaInicial, fechaFinal, QString());
    c.conImpuestos = gRegimen == QLatin1String("Comun");
    if (c.conImpuestos) c.impuestos = congen.getImpuestosVentas(fechaInicial, fechaFinal);
    c.traslados = congen.totalTraslados(fechaInicial, fechaFinal);
    Imprimir(*this, c);
}
