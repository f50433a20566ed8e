#pragma once
// The data-access class of the product catalogue (table PRODUCTOS). Holds no state; it
// reaches the database only through gConexion. The row named "*" is a placeholder that
// every list leaves out.

#include <QString>
#include <QStringList>

class DAO_Productos {
public:
    // The preparation areas (PRODUCTOS.Negocio), distinct, in grouped order: element 0
    // is empty and the areas follow from 1; an area without a value is "". With no
    // product, the one empty element. Errors pass to the caller.
    QStringList lista_negocio();
    // The categories (every caller passes an empty group): every distinct category but
    // "" and "NN", from element 0; "OTROS" leaves out a category written "*>*"; any other
    // group gives only a category written exactly as the group, " >*". With no row, one
    // empty element. A failure is shown in a box titled "Error dao_productos lista
    // categoria" and gives one empty element.
    QStringList getCategorias(const QString& grupo);

    // Hands the foundation's list fillers (Utilidades::CargarNegocios, CargarCategorias...)
    // these lists. The program calls it once at start-up.
    static void RegistrarFuentesListas();
};
