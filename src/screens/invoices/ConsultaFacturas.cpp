/*
 * Reads the invoice numbers present in COMANDAS into a set, then walks that set in memory.
 */
#include "ConsultaFacturas.h"

#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/vb/VB.h"

QSet<qint32> ConsultaFacturas::NumerosConFilas()
{
    QSet<qint32> numeros;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT DISTINCT IdFactura FROM COMANDAS"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields(0).Value();
        if (vb::IsNumeric(v))
            numeros.insert(vb::CLng(v));
    }
    return numeros;
}

qint32 ConsultaFacturas::PrimeraDelTramo(qint32 primera, const QSet<qint32>& numeros)
{
    qint32 f = primera;
    while (numeros.contains(f))
        --f;
    // With rows for 7, 8 and 9, starting at 9 stops at 6 and gives 7.
    return f == primera ? primera + 1 : f + 1;
}
