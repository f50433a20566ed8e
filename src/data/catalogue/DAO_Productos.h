#pragma once
// The data-access class of the product catalogue (table PRODUCTOS). Every product is also
// a supply of the stock (INSUMOS) under the same code, so the writes keep that supply in
// step through DAO_Inventar.
//
// Holds no state; it reaches the database only through Conexion(). The row named "*" is
// a placeholder every list leaves out; a product whose category is "NN" is not for sale.
// Every code, barcode, name, category and filter reaches SQL as a bound value: a code or
// barcode with letters or quotes simply finds nothing.
//
// Tax: code n names the settings row "Impuesto<n>" (Descripcion = the tax's name, Vr =
// the rate in percent); it is read only while gRegimen is "Comun". Outside operating
// mode 4, stored prices include the tax, whose share of a price p at rate r is
// p x r / (100 + r).
//
// Writes (setNuevoProducto, setModificarProducto, Eliminar) run in one transaction with
// the supply row, the picture, the audit row and the outbox rows (table code 2, to the
// server): a failure leaves none of them. Errors reach the caller as vb::Error unless a
// member says otherwise; members that report on their own do it through
// Utilidades::MostrarMensajePlataforma.

#include "foundation/TipoProducto.h"
#include "foundation/TipoInsumo.h"
#include "platform/ado/Recordset.h"

#include <QList>
#include <QVariant>
#include <QString>
#include <QStringList>

class QWidget;

class DAO_Productos {
public:
    // ---- lookups ----
    // The product's row; under "Comun" followed by its tax row's columns (Null when the
    // tax code names no row).
    Recordset getProductoConImpuesto(const QString& CodigoAB);
    // The product as a record, with its base price (PrecioBase) for the business date and
    // its tax shares. A missing code gives CodigoAB "0", Descripcion "0", an empty name
    // and zeros. When the code's prefix names no category, the message "Error en la
    // codificacion del producto" is shown and the lookup goes on.
    TipoProducto getProducto(const QString& CodigoAB);
    // The product of the barcode; an empty record (CodigoAB "") when none has it.
    TipoProducto getCodigoBarras(const QString& codigo);
    // The product of the name (compared upper-cased; `nombre` is left upper-cased), with
    // name, area, category, unit price, tax code, code and category filled; under
    // "Comun" also ImpVr and Descripcion (a product whose tax row is missing is not found).
    TipoProducto getProductoNombre(QString& nombre);

    // ---- products for sale ----
    // Fills gProductosVenta (products not "NN" with a unit price above 0, by name; under
    // "Comun" only those whose tax row exists) with their accompaniment-group kinds, and
    // gCuantasListasPrecio.
    void CargarListaProductosVenta();
    QList<TipoProducto> getListaProductosVentaRs();
    // How many of Precio1..Precio3 hold any price (0 to 3). A failure is shown and gives 0.
    qint16 getCuantasListasPrecio();
    // Codes of the products with a supply (or which are a supply) whose quantity on hand
    // is 0 or less; one empty text when none.
    QStringList getProductosAgotados();
    // Codes of the category's blocked products; {"0"} when none.
    QStringList getProductosCategoriaBloqueados(const QString& Categora);
    // Categoria, NombreProducto, bloquear of one category ("TODAS" or empty: all, by
    // category), never "NN".
    Recordset ProductosBloqueados(const QString& Filtro);

    // ---- preferences ----
    // The preferences of the product and of the category, ordered by text; one empty
    // text when there is none.
    QStringList getPreferencias(const QString& producto, const QString& Categoria);
    QStringList preferencias(const QString& producto, const QString& Categoria);
    // Adds one preference (stored as typed). False on any failure, reported to nobody.
    bool setPreferencia(const QString& CategoriaoProducto, const QString& preferencia);
    // Removes every row with that owner and text. False on any failure.
    bool EliminarPreferencia(const QString& CategoriaoProducto, const QString& preferencia);

    // ---- lists and searches ----
    // codigoab, NombreProducto of every product, by name. A failure is shown ("Error
    // dao_productos lista_productos") and gives Nothing.
    Recordset getAllNombresRs();
    // The search statement of the order screen's search box: one marker "?" for the
    // typed pattern, matched against the name followed by the barcode; at most 20 rows
    // (code, name, the supply's unit, the unit price as currency).
    QString getBuscarProductosSql();
    // Every column of every product. A failure is shown and gives Nothing.
    Recordset getAllRs();
    // Name, unit price and code of the products whose name is the text between two
    // asterisks ("*" is an ordinary character); at most `cantidad` when it is 1 or more.
    QList<TipoProducto> getListaNombrePrecio(const QString& texto, qint16 cantidad);
    // The preparation areas (PRODUCTOS.Negocio), distinct, in grouped order: element 0
    // is empty and the areas follow from 1; an area without a value is "". With no
    // product, the one empty element. Errors pass to the caller.
    QStringList lista_negocio();
    // "OTROS" and the groups of the categories written "*>*"; one empty element when none.
    QStringList getGrupos();
    // The categories (every caller passes an empty group): every distinct category but
    // "" and "NN", from element 0; "OTROS" leaves out a category written "*>*"; any other
    // group gives only a category written exactly as the group, " >*". With no row, one
    // empty element. A failure is shown in a box titled "Error dao_productos lista
    // categoria" and gives one empty element.
    QStringList getCategorias(const QString& grupo);
    // The same list; a failure passes to the caller, for a reader that must not go on
    // with an empty list (the settings panel).
    QStringList Categorias(const QString& grupo);

    // ---- writes ----
    // Adds the product (and its supply when it has none). A code of exactly the prefix
    // length gets the next free code under it; the record then holds the code used,
    // which is also the result. `rutaImagen` names a picture file ("" = none). A code that
    // is no whole number, or one above DAO_Inventar::kCodigoMaximo, is refused with
    // vb::Error 13 or 6 naming it before anything is written.
    qint64 setNuevoProducto(TipoProducto& producto, const QString& rutaImagen);
    // Changes the product and its supply's name; False (nothing written) when it has no
    // supply. Lists 4 to 9, the block flag and the change mark stay as stored.
    bool setModificarProducto(const TipoProducto& producto, const QString& rutaImagen);
    // Deletes the product and its preferences; `total` also deletes the supply, otherwise
    // the supply stays with EsProducto false. False on any failure (nothing changed).
    bool Eliminar(const QString& codigo, bool total);

    // ---- recipe explosion and product queries ----
    // The stock supplies one unit of the product uses (Codigo, Nombre, medida, cantidad,
    // Costo); records with an empty code are gaps to skip. `ForzarReceta` false lets a
    // stocked product stand for itself when its stored code differs from its number form.
    // A recipe cycle below the first level, or a supply whose CANTIDAD is 0, raises a
    // vb::Error naming the product instead of going on.
    QList<TipoInsumo> getInsumosReceta(const QString& Codigo, bool ForzarReceta, double Cantidad,
                                       const QString& CodigoPadre);
    // The expense items of the product's fixed recipe (by name), in the items' units;
    // from element 1, element 0 empty.
    QList<TipoInventar> getInsumosCompuesto(const QString& producto);
    // At most 5 recipe product names written "*<producto>*" with the unit 'UNIDAD'.
    Recordset ProductosCompuestosFiltro(const QString& producto);
    // Every product with its prices formatted ("Standard").
    Recordset getDetalleProductosRs();
    // Code, name, price, category and tax fields of the real products.
    Recordset listaProductoPrecioII(const QString& sinUso = {});
    // Rows 1..n {code, name} of the category tree in code order, row 0 empty; with no
    // row, one row holding one empty text.
    QList<QStringList> ListaClasificacionAB(const QString& sinUso = {});
    // Every column of the priced products, by name.
    Recordset RecordSet();
    // Products other than the placeholder. A failure is shown (titled "Error dao_productos
    // cantidad Productos Registrados") and gives 0; `leida`, when given, then becomes false,
    // so that a caller can tell an unread count from an empty catalogue.
    qint16 cantidadProductosRegistrados(bool* leida = nullptr);
    // Paints the photo of the product of that name into the box (fitted, 32 pixels of
    // margin), or the default picture "imagenes/productos/0.jpg" of the data folder when
    // it has none. Any failure leaves the box without picture, reported to nobody.
    // `campo` is not consulted.
    void getImagenProducto(const QString& nombre, QWidget* caja, const QVariant& campo = {});

    // Installs the catalogue where the lower layers look for it: the lists of the
    // foundation's fillers, the start-up load of the products for sale, the outbox's
    // whole-table readers and the recipe explosion of the inventory data. The program
    // calls it once at start-up.
    static void RegistrarFuentesListas();

private:
    QList<TipoInsumo> explotar(const QString& Codigo, bool ForzarReceta, double Cantidad, const QString& CodigoPadre,
                               QStringList& cadena);
};
