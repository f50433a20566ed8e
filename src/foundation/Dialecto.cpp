#include "foundation/Dialecto.h"

namespace Dialecto {

QString SaldoInsumosUltimoCierre()
{
    return QStringLiteral(
        "SELECT Codigo, Nombre, Medida, Cantidad_Inicial, Cantidad_Movimientos, "
        "Saldo, UINVF "
        "FROM SALDOINSUMOS WHERE ?1 = '' OR Codigo = ?1 ORDER BY Codigo");
}

}  // namespace Dialecto
