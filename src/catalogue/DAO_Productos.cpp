#include "catalogue/DAO_Productos.h"

#include "foundation/FuentesListas.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

QStringList DAO_Productos::lista_negocio()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Negocio FROM PRODUCTOS WHERE NOT NombreProducto = '*' GROUP BY Negocio"));
    QStringList lista{QString()};
    while (!rs.Eof()) {
        lista.append(rs.Fields(0).toString());
        rs.MoveNext();
    }
    RstADO::RstCerrar(rs);
    return lista;
}

QStringList DAO_Productos::getCategorias(const QString& grupo)
{
    try {
        QString sql = QStringLiteral("SELECT Categoria FROM PRODUCTOS "
                                     "WHERE NOT NombreProducto = '*' AND NOT Categoria = '' AND NOT Categoria = 'NN' ");
        QVariantList parametros;
        if (grupo == QLatin1String("OTROS")) {
            sql += QStringLiteral("AND NOT CATEGORIA LIKE '*>*' ");
        } else if (!grupo.isEmpty()) {
            sql += QStringLiteral("AND CATEGORIA LIKE ? ");
            parametros.append(grupo + QStringLiteral(" >*"));
        }
        sql += QStringLiteral("GROUP BY Categoria");
        Recordset rs = Conexion().Consultar(sql, parametros);
        QStringList lista;
        while (!rs.Eof()) {
            lista.append(rs.Fields(0).toString());
            rs.MoveNext();
        }
        RstADO::RstCerrar(rs);
        if (lista.isEmpty())
            lista.append(QString());
        return lista;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error dao_productos lista categoria"));
        return {QString()};
    }
}

void DAO_Productos::RegistrarFuentesListas()
{
    FuentesListas::listaNegocio = [] { return DAO_Productos().lista_negocio(); };
    FuentesListas::categorias = [](const QString& grupo) { return DAO_Productos().getCategorias(grupo); };
}
