// The second close layout over the sales history's close rows.
#include "foundation/Utilidades.h"
#include "data/ledger/DAO_Rvent.h"
#include "documents/printing/Renglones.h"

void imprimir::CierreDiario3(QString& fecha, QString& fecha1)
{
    // An empty start date falls back to the working date, and an empty end date to the start, so
    // two empty arguments close the working date alone.
    QString desde = Utilidades::FechaSQL(fecha.isEmpty() ? gFechaTrabajoTexto : fecha);
    QString hasta = fecha1.isEmpty() ? desde : Utilidades::FechaSQL(fecha1);
    if (desde.isEmpty() || hasta.isEmpty()) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Fecha no valida"));
    ado::Recordset filas = DAO_Rvent().DatosCierre(desde, hasta);
    CierreDiario3(fecha, fecha1, filas);
}
