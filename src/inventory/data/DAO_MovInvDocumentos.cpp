// The document counters of remissions and receipts.
#include "inventory/data/DAO_MovInv.h"

#include "foundation/clsConnAdmin.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

namespace {

// These texts are the lookup keys in XX0100. Changing one makes its row count as missing, and the
// numbering starts again at 1.
const QString kContadorRemision = QStringLiteral("Numero de Remision");
const QString kContadorRecibo = QStringLiteral("Numero de Recibo Productos y/o Insumos");

// The counter row's value; `existe` false when there is no row.
QVariant valorContador(const QString& nombre, bool& existe)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre = ?"), {nombre});
    // Keeps a missing row apart from a row whose value is NULL, since both return a null variant.
    existe = !rs.Eof();
    return existe ? rs.Fields(0).Value() : QVariant();
}

}  // namespace

qint64 DAO_MovInv::NuevoNumeroRemision()
{
    bool existe = false;
    const QVariant v = valorContador(kContadorRemision, existe);
    if (!existe)
        return 1;
    const QString texto = v.isNull() ? QString() : v.toString().trimmed();
    if (!vb::IsNumeric(texto))
        throw vb::Error(vb::ErrTypeMismatch,
                        QStringLiteral("El consecutivo de remisiones no es un número: \"%1\"").arg(texto));
    // The fraction is cut before adding: a stored 41 gives 42, and so does 41.9.
    return static_cast<qint64>(vb::CDbl(texto)) + 1;
}

qint64 DAO_MovInv::NuevoNumeroRecibo()
{
    bool existe = false;
    const QVariant v = valorContador(kContadorRecibo, existe);
    if (!existe)
        return 1;
    const QString texto = v.isNull() ? QString() : v.toString().trimmed();
    // A NULL or blank value starts at 1, like a missing row; NuevoNumeroRemision has no such step
    // and sends blanks to its numeric test. Other text that is no number still raises below.
    if (texto.isEmpty())
        return 1;
    if (!vb::IsNumeric(texto))
        throw vb::Error(vb::ErrTypeMismatch,
                        QStringLiteral("El consecutivo de recibos no es un número: \"%1\"").arg(texto));
    return static_cast<qint64>(vb::CDbl(texto)) + 1;
}
