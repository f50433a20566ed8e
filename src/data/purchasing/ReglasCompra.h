#pragma once
// The rules of a purchase document's lines and totals, kept apart from the entry screen
// so that they hold for any caller: what Enter does in each cell of a line, what picking
// a tax type writes, the tax summary of the document and the Ret. Fuente it proposes.
//
// A line is the texts of its grid row. Money cells are written with D decimals (2 when
// the invoice decimals are on, else 0); a typed base is written in the currency form and
// a computed total too; they are read back with the regional number rules (a "$" and
// blanks are ignored, a trailing "%" of the tax cell too).

#include <QList>
#include <QString>
#include <optional>

namespace ReglasCompra {

// The titles of the invoice grid's columns: the rules and the screen find the columns by them.
inline const QString kNombre = QStringLiteral("Nombre Insumo");
inline const QString kMedida = QStringLiteral("Medida");
inline const QString kCantidad = QStringLiteral("Cantidad");
inline const QString kImpuesto = QStringLiteral("Impuesto");
inline const QString kVrImp = QStringLiteral("Vr Imp");
inline const QString kBase = QStringLiteral("Base Impuesto");
inline const QString kTotal = QStringLiteral("Total");

// The cells of one line, by column title.
struct Linea {
    QString Nombre;      // "Nombre Insumo"
    QString Medida;      // "Medida"
    QString Cantidad;    // "Cantidad"
    QString Impuesto;    // "Impuesto": the tax type's description, or "Excento"
    QString VrImp;       // "Vr Imp": the rate as a percentage, or the tax amount
    QString Base;        // "Base Impuesto"
    QString Total;       // "Total"
    QString ImpX;        // "ImpX": "True" when the tax is a rate
    QString VrUnitario;  // "Vr Unitario"
    QString Codigo;      // "Codigo": the supply code, "0" for an expense item
    QString CodigoC;     // "CodigoC": the account
};

// The column titles, in grid order.
const QStringList& Titulos();
// The cell of a line by its title (nullptr for an unknown title).
QString* Celda(Linea& linea, const QString& titulo);

// A money or quantity text as a number: empty counts 0; nullopt when it is no number.
std::optional<double> Numero(const QString& texto);
// "Vr Imp" as a number (its trailing "%" dropped): empty counts 0, nullopt for a text
// that is no number.
std::optional<double> ValorImpuesto(const QString& texto);
// "ImpX" as a truth: "True" or a number other than 0.
bool EsTasa(const QString& impX);

// What Enter in the text editor did.
struct Edicion {
    QString siguiente;       // the title of the column to edit next ("" stays open)
    bool confirmada = false; // the line's amounts were computed: a new line follows
    QString mensaje;         // a message for the user ("Valor no valido")
};

// Enter with `texto` in the cell `titulo` of the line. `regimen` is the establishment's
// regime as set ("Simplificado" sends the quantity straight to the total).
Edicion ConfirmarCelda(Linea& linea, const QString& titulo, const QString& texto, const QString& regimen,
                       bool decimales);

// A tax type picked for the line (`tasa`: its rate in percent, 0 for a tax of fixed
// amount); returns the title of the column to edit next.
QString ElegirImpuesto(Linea& linea, const QString& descripcion, double tasa);
// A supply or expense item picked for the line; returns the next column to edit.
QString ElegirInsumo(Linea& linea, const QString& codigo, const QString& nombre, const QString& cuenta,
                     const QString& medida, const QString& regimen);

// One row of the tax summary.
struct EntradaImpuesto {
    QString nombre;
    double impuesto = 0;
    double base = 0;
};
struct Resumen {
    QList<EntradaImpuesto> entradas;  // by first appearance; one empty entry when none
    double total = 0;                 // the lines' totals
    double baseGravable = 0;          // the bases summed
};
// The summary of the lines that have a name (a nameless line is skipped, as the save
// skips it). Tax names are compared exactly.
Resumen ResumenImpuestos(const QList<Linea>& lineas);

// The smallest taxable base on which Ret. Fuente is proposed.
inline constexpr double kBaseReteFuente = 803331;
// The Ret. Fuente proposed for the document: under the common regime (the
// establishment's and the supplier's, without case) and a taxable base of at least
// kBaseReteFuente, base x rate rounded to a whole number (halves to even); nullopt when
// nothing is proposed.
std::optional<double> ReteFuentePropuesta(const QString& regimenEstablecimiento, const QString& regimenProveedor,
                                          double baseGravable, double porcentaje);
// The account of the withholding rows by the supplier's Ret. Fuente rate.
QString CuentaRetencion(double porcentajeRteFte);

// One row of an item's purchase history moved to another unit: the quantity times
// `factor` (how many of the new unit make one of the old), the unit price the row's price
// over the new quantity with D decimals (empty when that quantity is 0). False, and the
// row left as it was, when its quantity or price is no number.
bool ConvertirFilaHistorico(QString& cantidad, const QString& precio, QString& valorUnitario, double factor,
                            bool decimales);

}  // namespace ReglasCompra
