#pragma once
// The settings store (table XX0100): every setting is a row whose Nombre is the key and
// whose Descripcion is the value; Vr, Vr2, Visible, Usuario, Acceso and Imagen carry
// the extra values of some key families. Keys compare without case. Long texts are kept
// as pieces of 50 characters under "<key> 1", "<key> 2", ...
//
// Yes/no settings hold "1" (older ones "Aplica"); any other text, an empty text or a
// missing row means no. Numbers are stored as text.
//
// The class holds no state and works through gConexion; any number of instances may
// exist. Keys and values always reach SQL as bound parameters, so any text (quotes
// included) can be stored. Database errors pass to the caller as vb::Error.

#include "TipoImpresoraArea.h"
#include "TipoMedioPago.h"
#include "platform/ado/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One category block: the category's products cannot be sold between the two hours.
// Hours 0 to 4 belong to the previous business day and are given as 24 to 28.
struct TipoBloqueoCategoria {
    QString Categoria;
    QString HoraInicial;
    QString HoraFinal;
};

class DAO_XX0100 {
public:
    // ---- single keys ----
    // The installation's client code (row "Clave"); "" when missing.
    QString obtener_clave();
    // Value of the key (compared without case); "" when missing or empty. With several
    // rows of one name, the first stored.
    // The happy-hour globals of the business date's weekday (gHoraFeliz*).
    void CargarHoraFeliz();
    QString getVariable(const QString& Nombre);
    // Same result as getVariable, the form the settings panel uses.
    QString ObtenerVariable(const QString& Nombre);
    // Vr of the key's row (and of that value, when descripcion is not empty); "" when none.
    QString getValor(const QString& Nombre, const QString& descripcion = QString());
    // Vr2 of the same row; 0 when missing, empty or not numeric.
    double getVr2(const QString& Nombre, const QString& descripcion = QString());
    // The Visible flag of the key; false when missing.
    bool EsVisible(const QString& Nombre);
    // Writes a key. Vr2 == 0 and Valor2 empty: every row of that name gets the value
    // (Vr a blank, Vr2 0), or a row (Nombre, Descripcion) is added. Vr2 == 0 and Valor2
    // given: the row of that name and value gets Vr = Valor2, or a row is added.
    // Vr2 != 0: the row of that name, value and Vr gets Vr2, or a row is added.
    void setVariable(const QString& Nombre, const QString& valor,
                     const QVariant& Valor2 = QString(), qint16 Vr2 = 0);
    // Sets the Visible flag of every row of that name (adds none). Always false.
    bool SetVisible(const QString& Nombre, bool valor);
    // Sets Vr of the first row of that name; false when there is none.
    bool GuardarVariableII(const QString& Nombre, const QString& valor);
    // Every row, every column.
    Recordset getAllRs();
    void idenf() {}

    // ---- long values ----
    // The pieces of the key joined in the numeric order of their number; "" when none.
    QString getLongVariable(const QString& Nombre);
    // Replaces the long value whole, in one transaction: a failure leaves the old value.
    // The first form empties the caller's variable once the value is stored.
    void setLongVariable(const QString& Nombre, QString& valor);
    void setLongVariable(const QString& Nombre, const QString& valor);

    // ---- the global settings (module Variables) ----
    // Identity, taxes, numbering, mode, sync roles, business date and price lists.
    void VariablesEntorno();
    // Behaviour settings, payment means and area printers. "Numero De Comandas" loads as 1
    // ticket, with a log line, when its text gives none (empty, not a number, out of range,
    // 0 or below).
    void VariablesEntorno2();
    // Reloads the business date from the control row of the order store; returns it in
    // the regional short form ("dd/mm/yyyy"), which also becomes gFechaTrabajoTexto.
    // A date that moved on since this station last read it (another station's close) is
    // followed as FechaTrabajo::Seguir follows it: the user is told once.
    // While the database server cannot be reached the date stays as it was and the log
    // says the server could not be read.
    QString RefrescarFechaSistema();
    // Applies a tax regime to every product: tax slot 1 under "Comun", none otherwise.
    void CambiarRegimen(const QString& regimen);

    // ---- lists and key families ----
    // Payment means ("Medios de Pago..." rows) in the numeric order of Vr; one empty
    // record when there is none. The second argument is not used.
    QList<TipoMedioPago> getMediosPago(bool soloVisibles, const QString& sinUso = QString());
    // Updates the means named m.Nombre (the card means when empty) whose Vr is m.Vr (adds
    // none); stores the picture file m.RutaImagen when given.
    void setMedioPagoTarjeta(const TipoMedioPago& m);
    // Area, printer and backup printer of every "IMPRIME <area>" row.
    Recordset RsListaImpresoras();
    // The kitchen tickets' area table as the "IMPRIME <area>" rows stand now, in the order
    // of their printer names, before any printer is looked up (one statement, no print
    // server asked): each area with its printer and backup, an empty one as "Ninguna". A
    // row with neither printer takes no entry: its area prints no ticket (its name goes to
    // `sinImpresora` when given). With no row at all, one entry of the empty area that
    // names no printer: those tickets go to the invoice printer.
    QList<TipoImpresoraArea> TablaImpresorasArea(QStringList* sinImpresora = nullptr);
    bool listaImpresorasVacia();
    // Rewrites the area printers: one row per preparation area of the products longer
    // than two characters, all on the first installed printer ("Ninguna" when no printer
    // is installed).
    void ReiniciarImpresorasArea();
    // Tax slots ("Impuesto<n>": name, rate), in name order; errors pass to the caller.
    Recordset TiposImpuesto();
    // The same rows; shows the error and gives Nothing on failure.
    Recordset lista_Tipos_Impuesto();
    QStringList lista_unidades();
    bool registrar_unidad(const QString& Nombre, double cantidad, const QString& unidad);
    QStringList ListaMedidaInsumosReceta(const QString& filtroMedida);
    Recordset TablaMedidas(const QString& tipo, const QString& unidad);
    Recordset getListaCategoriaInventarioRs();
    QStringList getListaCategoriaInventario();
    QStringList lista_categoria_inv();
    // Courtesy concepts; "Cortesia", "Consumo Administrativo", "Consumo Empleados" when
    // none is set.
    QStringList getConceptosCortesias();
    QStringList getCategoriasHoraFeliz();
    // Nombre and Descripcion of every row whose name starts "Hora Feliz" (range, percent,
    // "Aplica A", the day rows), in name order; errors pass to the caller.
    Recordset FilasHoraFeliz();
    QStringList getCategoriasDtoConvenio(const QString& DtoConvenio);
    QList<TipoBloqueoCategoria> getBloqueosCategoria();
    // Deletes the day and category rows of one agreement (one transaction). The first
    // form upper-cases the caller's variable.
    void EliminarDtoConvenio(QString& DtoConvenio);
    void EliminarDtoConvenio(const QString& DtoConvenio);
    // Agreement names, ascending; with SoloHoy only those with a discount on the
    // weekday of the business date.
    QStringList getDtoConvenioNombres(bool SoloHoy);
    // Six price-list names, indexes 0 to 5.
    QStringList getListaPrecios();
    void LimpiarTipoInventarios();
    void LimpiarConceptosCortesias();
    void LimpiarHoraFelizDia();
    void LimpiarHoraFelizCategoria();
    void LimpiarBloqueoCategoria();

private:
    QStringList listaColumna(Recordset rs, const QString& columna);
    void leerFechaControl(bool textoRegional);
};
