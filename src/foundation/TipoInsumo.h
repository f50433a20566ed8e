#pragma once
// The records the inventory data passes around: one supply (TipoInsumo) with its
// presentations (TipoSubInsumo), one recipe line (TipoLineaReceta), one category of the
// category tree (TipoPuab) and one product with its accompaniment-group kinds
// (TipoProductoVariable). All are plain values: copying copies every field and list.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One child supply (presentation) inside TipoInsumo. cantidad is the quantity as text
// (the editor's grid cell); writers read it as a number.
struct TipoSubInsumo {
    QString Codigo;
    QString Nombre;
    qint16 Inventario = 0;
    QString tipo;
    QString Categoria;
    QString Empaque;
    QString Padre;
    QString medida;
    QString cantidad;
};

// One recipe line. Codes are whole numbers here and digit text in the table.
// Costo and CostoEstimado are filled by the readers only.
struct TipoLineaReceta {
    qint32 IdProducto = 0;
    qint32 IdInsumo = 0;
    QString producto;
    QString insumo;
    double cantidad = 0;
    QString medida;
    QString tipo;
    double Costo = 0;
    double CostoEstimado = 0;
    QString Actualiza;
    QString Empaque;
    QString NombreGrupo;
};

// One supply. Codigo is the decimal text of the code's whole-number value.
// A load of a missing code gives the empty record: Codigo and Nombre empty, no lists.
struct TipoInsumo {
    QString Codigo;
    QString Nombre;
    qint16 Inventario = 0;  // count group; 0 = not counted
    QString tipo;           // costing kind ("PEPS")
    QString Categoria;      // "Materia Prima", "Producto en Proceso", "Producto Terminado"
    QString Empaque;
    QString Padre;          // parent code; a base supply's own code
    QString medida;         // unit
    double cantidad = 0;    // base units in one item
    double Stock = 0;       // minimum stock
    double StockMx = 0;     // maximum stock
    QString Standar;
    QDate FechaCosto;
    QString TipoCosto;      // column "Tipo costo"
    QString proveedor;
    QDate UInvF;            // date of the last count
    double UInvC = 0;       // quantity found at the last count
    double CantKal = 0;     // balance at the last close
    bool EsProducto = false;
    double CostoEstimado = 0;
    double Costo = 0;       // current unit cost
    double CostoP = 0;
    double CostoPEPS = 0;
    QString CodigoPuab;     // category code (first 4 characters, or the category row's)
    QString NombrePuab;
    QList<TipoSubInsumo> SubInsumos;       // presentations
    QList<TipoLineaReceta> Relaciones;     // "RELACION" rows that name this supply
    TipoSubInsumo PrimeraLinea;            // the first recipe row of the supply as a product
};

// One row of the category tree (table PUAB).
struct TipoPuab {
    QString Codigo;
    QString Nombre;
};

// A product and the kinds ("VARIABLE n") of its accompaniment groups, in the order read.
struct TipoProductoVariable {
    QString IdProducto;
    QStringList Tipos;
};

// An expense or count item (table INVENTAR). The recipe readers fill only nombre and
// cantidad.
struct TipoInventar {
    qint32 idrg = 0;  // 0: no such row
    qint32 Codigo = 0;  // the item's account in PUC
    QString nombre;
    QString porcion;
    QString tipo;  // "ACTIVOS", "GASTOS" or "PATRIMONIO"
    qint16 valor = 0;
    QString Fecha;  // date of the last count, as text
    double cantidad = 0;
    qint16 Numero = 0;
    qint16 entradas = 0;
    double Costo = 0;
    double saldo = 0;
    qint16 Control = 0;
    qint16 Filtro = 0;  // count group; 0 for expense items
    QString medida;
    double cantidadmedida = 0;
    double StockMin = 0;
    double StockMax = 0;
    QString NombreCuenta;  // the account's name under the names of its parents, one a line
};

// The open production of one code.
struct TipoProduccion {
    QString IdProducto;
    QString Nombre;
    double Numero = 0;
};

// One recipe product's share of an item's theoretical consumption.
struct TipoConsumoProducto {
    QString Nombre;
    double Cantidad = 0;
};

// The stock status of an item over a window of dates.
struct TipoEstadoInventar {
    QString Nombre;
    QString Porcion;
    double Movimientos = 0;
    double Consumo = 0;
    double Compras = 0;
    double Conteo = 0;
    QString Fecha;
    double Saldo = 0;
    QString Unidad;
    double Diferencia = 0;  // counted less theoretical
    QString Medida;
    double CantidadMedida = 0;
    QList<TipoConsumoProducto> Consumos;
};

// The code of the last supply a load by code or by name found, exactly as stored.
inline QString gCodigoInsumo;
