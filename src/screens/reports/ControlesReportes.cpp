#include "ControlesReportes.h"

#include <QDateEdit>

#include "foundation/Utilidades.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

namespace ControlesReportes {

QDateEdit* Fecha(QWidget* padre, const char* nombre)
{
    auto* d = new QDateEdit(padre);
    d->setObjectName(QLatin1String(nombre));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

void Cargar(FlexGridReport* grid, ado::Recordset& rs)
{
    // A reader that told its own failure hands back no row set: the grid is left empty.
    if (rs.isNothing()) {
        grid->Limpiar();
        return;
    }
    grid->CargarTabla(rs);
    if (grid->rows() > 1 || !rs.Eof())
        return;
    // The headers alone, each column as wide as its header, as a load with rows makes it.
    const int n = rs.FieldCount();
    grid->setCols(n);
    for (int c = 0; c < n; ++c) {
        const QString nombre = rs.Fields(c).Name();
        grid->TablaConsulta->setTextMatrix(0, c + 1, nombre);
        grid->TablaAuxiliar->setTextMatrix(0, c + 1, nombre);
        grid->setColWidth(c, FlexGridReport::AnchoColumna(nombre));
    }
}

void Avisar(const std::exception& e)
{
    const auto* error = dynamic_cast<const vb::Error*>(&e);
    Utilidades::MostrarMensajePlataforma(error ? error->Description() : QString::fromUtf8(e.what()), ui::vbExclamation,
                                         gNombreEstablecimiento);
}

}  // namespace ControlesReportes
