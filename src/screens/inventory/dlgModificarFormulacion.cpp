/*
 * Collects the quantities used for one order line and hands them over in a single call. The opener
 * fills the two public codes, then exec() runs Cargar and shows the dialog only if there is
 * something to list. While it is open, the grid itself holds the typed quantities; no copy is kept
 * in the class. Grabar reads them back from the grid's full list, asks for confirmation and closes
 * the dialog only once the data class has returned without an error.
 */
#include "dlgModificarFormulacion.h"

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Rzs.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QLabel>
#include <utility>

namespace {

// Heading and lookup name in one: the edit box and Grabar both find the column by this text.
const QString kCantidad = QStringLiteral("Cantidad");

}  // namespace

dlgModificarFormulacion::dlgModificarFormulacion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgModificarFormulacion"));
    setWindowTitle(QStringLiteral("Formulacion"));
    setWindowIcon(QApplication::windowIcon());
    resize(ui::SizeTw(8800, 7600));

    ldlCaption = new QLabel(QStringLiteral("Selecciona el insumo y escriba la cantidad que se uso seguida de la tacla "
                                           "Enter. Cuando termine haga clic en grabar."),
                            this);
    ldlCaption->setObjectName(QStringLiteral("ldlCaption"));
    ldlCaption->setWordWrap(true);
    ldlCaption->setGeometry(ui::RectTw(120, 120, 8500, 600));
    msgFormulacion = new FlexGridReport(this);
    msgFormulacion->setObjectName(QStringLiteral("msgFormulacion"));
    // With the filter on, the visible rows may be fewer than the loaded ones, which is why Grabar
    // goes through RowsAux and ValorAuxiliar.
    msgFormulacion->setFiltro(true);
    msgFormulacion->setGeometry(ui::RectTw(120, 780, 8500, 5600));
    cmdGrabar = new BtnGeneral(1, QStringLiteral("Grabar"), this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdGrabar->move(ui::PointTw(5300, 6550));
    cmdCerrar = new BtnGeneral(3, QString(), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->move(ui::PointTw(7000, 6550));

    connect(msgFormulacion, &FlexGridReport::Click, this, [this] { msgFormulacion->UbicarTextBox(kCantidad); });
    connect(msgFormulacion, &FlexGridReport::TextPivoteKeyPress, this, &dlgModificarFormulacion::TeclaCantidad);
    connect(cmdGrabar, &BtnGeneral::Click, this, &dlgModificarFormulacion::Grabar);
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::reject);
}

// A failed load returns Rejected, the same result as closing the dialog, so the caller cannot tell
// the two apart by the result alone.
int dlgModificarFormulacion::exec()
{
    if (!Cargar())
        return QDialog::Rejected;
    return QDialog::exec();
}

bool dlgModificarFormulacion::Cargar()
{
    const QList<TipoLineaReceta> lineas = DAO_Rzs().getDetalleReceta(CodigoProducto, QString());
    // An empty supply name in the first line is taken as a recipe without supplies. Later lines
    // with an empty name are just skipped below.
    if (lineas.isEmpty() || lineas.first().insumo.isEmpty()) {
        ui::MsgBox(QStringLiteral("El producto no registra modificaciones para la formulacion"), ui::vbExclamation);
        return false;
    }
    msgFormulacion->Limpiar();
    msgFormulacion->setCols(5);
    msgFormulacion->setRows(1);
    const QStringList titulos{QStringLiteral("Codigo"), QStringLiteral("Referencia"), QStringLiteral("Nombre"), kCantidad,
                              QStringLiteral("Costo")};
    for (int c = 0; c < titulos.size(); ++c)
        msgFormulacion->setTextMatrix(0, c, titulos[c]);
    QStringList filas;
    for (const TipoLineaReceta& l : lineas) {
        if (l.insumo.isEmpty())
            continue;
        // The quantity starts as "0", which Grabar accepts as a number but leaves out, so
        // untouched rows need no typing and are not recorded.
        filas << QStringList{QString::number(l.IdInsumo), l.Empaque, l.insumo, QStringLiteral("0"),
                             vb::CStr(l.CostoEstimado)}
                     .join(QLatin1Char('\t'));
    }
    msgFormulacion->AddItems(filas);
    msgFormulacion->FormatoTabla();
    // Width 0 keeps the code column out of sight, yet it must stay in the grid: Grabar takes each
    // supply's number from it.
    const int anchos[] = {0, 1200, 3500, 1500, 1500};
    for (int c = 0; c < 5; ++c)
        msgFormulacion->setColWidth(c, anchos[c]);
    return true;
}

void dlgModificarFormulacion::TeclaCantidad(qint16& KeyAscii)
{
    // Enter reaches here after the grid has put the text into the cell.
    if (KeyAscii == 13)
        return;
    int tecla = KeyAscii;
    Utilidades::ValidarTeclaNumero(tecla, false);
    KeyAscii = qint16(tecla);
}

void dlgModificarFormulacion::Grabar()
{
    // Every row of the full list, those the filter hides included, is read before
    // anything is written.
    QList<std::pair<qint32, double>> consumos;
    // Row 0 holds the headings. One bad cell ends the whole save, even when earlier rows were
    // already gathered, since consumos is only a local list.
    for (int r = 1; r < msgFormulacion->RowsAux(); ++r) {
        const QString texto = msgFormulacion->ValorAuxiliar(r, kCantidad).toString().trimmed();
        if (texto.isEmpty() || !vb::IsNumeric(texto)) {
            ui::MsgBox(QStringLiteral("Escriba Solamente Numeros"), ui::vbCritical, gNombreEstablecimiento);
            return;
        }
        const double cantidad = vb::CDbl(texto);
        // If the rows read 0, 2.5 and 0, only the second one enters the list. When all are 0 the
        // list is empty, and the question and the call below still follow.
        if (cantidad != 0)
            consumos << std::pair{qint32(vb::CLng(msgFormulacion->ValorAuxiliar(r, QStringLiteral("Codigo")))), cantidad};
    }
    if (ui::MsgBox(QStringLiteral("Esta seguro que desea hacer el registro"), ui::vbYesNo, gNombreEstablecimiento) !=
        ui::vbYes)
        return;
    try {
        // The code conversions sit inside the try as well, so a vb::Error raised by them ends in
        // the same message as one from the save.
        DAO_Acompanamientos().RegistrarFormulacion(qint32(vb::CLng(idcomanda)), qint32(vb::CLng(CodigoProducto)),
                                                   consumos);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    ui::MsgBox(QStringLiteral("Datos almacenados correctamente"), ui::vbInformation, gNombreEstablecimiento);
    // Reached only after the save, so Accepted tells the opener that the data was stored.
    accept();
}
