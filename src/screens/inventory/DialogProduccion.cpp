/*
 * Lets the user build a list of produced goods line by line in a grid and hands it to the database
 * layer in a single call. Abrir resets the grid and reloads the product search and the second tab.
 * A click, a pick and Enter then take a line through ClickGrilla, ElegirProducto and
 * TeclaCantidad, and the grid's current row tells each step which line it edits. Grabar reads
 * everything back from the cells, so columns 0 to 4 (code, name, quantity, unit, cost) must keep
 * that order in all of these methods.
 */
#include "DialogProduccion.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_Produccion.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <utility>

DialogProduccion* DialogProduccion::instance()
{
    return ui::InstanciaGlobal<DialogProduccion>();
}

DialogProduccion::DialogProduccion(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogProduccion"));
    setWindowTitle(QStringLiteral("Registro de producción"));
    resize(ui::SizeTw(11000, 8400));

    lblCaption[0] = new QLabel(QStringLiteral("Registro de producción"), this);
    lblCaption[0]->setGeometry(ui::RectTw(240, 120, 8000, 400));
    QFont grande = lblCaption[0]->font();
    grande.setPointSize(14);
    grande.setBold(true);
    lblCaption[0]->setFont(grande);

    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    SSTab->setGeometry(ui::RectTw(240, 600, 10500, 6600));
    // Both pages start without a parent because addTab hands them to the tab widget, which then
    // owns them together with the controls created on them.
    auto* registro = new QWidget;
    auto* consulta = new QWidget;
    SSTab->addTab(registro, QStringLiteral("Registro"));
    SSTab->addTab(consulta, QStringLiteral("Consulta"));

    lblCaption[1] = new QLabel(
        QStringLiteral("En  la lista registre todo lo producido durante el dia dando clic en la celda vacia"), registro);
    lblCaption[1]->setGeometry(ui::RectTw(120, 120, 10000, 300));
    MSFlexGrid = new FlexGrid(registro);
    MSFlexGrid->setObjectName(QStringLiteral("MSFlexGrid"));
    MSFlexGrid->setGeometry(ui::RectTw(120, 480, 10100, 5500));
    ui::HastaElBorde::Aplicar(MSFlexGrid);
    TextNombreInsumo = new TextSearch(registro);
    TextNombreInsumo->setObjectName(QStringLiteral("TextNombreInsumo"));
    TextNombreInsumo->hide();
    TextCantidad = new ui::CajaTexto(registro);
    TextCantidad->setObjectName(QStringLiteral("TextCantidad"));
    TextCantidad->hide();
    TecladoEnPantalla::AdjuntarNumerico(TextCantidad);
    ui::CajasTactiles({TextNombreInsumo, TextCantidad});  // editors over rows a finger high

    fgrConsulta = new FlexGridReport(consulta);
    fgrConsulta->setObjectName(QStringLiteral("fgrConsulta"));
    fgrConsulta->setGeometry(ui::RectTw(120, 120, 10100, 5900));
    ui::HastaElBorde::Aplicar(fgrConsulta);

    ButtonGrabar = new BtnGeneral(1, QString(), this);
    ButtonGrabar->setObjectName(QStringLiteral("ButtonGrabar"));
    ButtonGrabar->move(ui::PointTw(7400, 7350));
    ButtonSalir = new BtnGeneral(3, QString(), this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->move(ui::PointTw(9100, 7350));

    connect(MSFlexGrid, &FlexGrid::Click, this, &DialogProduccion::ClickGrilla);
    connect(TextNombreInsumo, &TextSearch::SelectOption, this, &DialogProduccion::ElegirProducto);
    // The key comes by reference, so TeclaCantidad can swallow it by setting it to 0.
    TextCantidad->KeyPress = [this](int& k) { TeclaCantidad(k); };
    connect(ButtonGrabar, &BtnGeneral::Click, this, &DialogProduccion::Grabar);
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
}

void DialogProduccion::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Abrir();
}

// Every showing starts with one empty line and the open production of this moment.
void DialogProduccion::Abrir()
{
    setWindowIcon(QApplication::windowIcon());
    MSFlexGrid->Clear();
    MSFlexGrid->setRows(2);
    MSFlexGrid->setCols(5);
    const QStringList titulos{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"),
                              QStringLiteral("Medida"), QStringLiteral("Costo")};
    // Width 0 hides the cost: it comes with the picked product and Grabar reads it back from the
    // cell, but the user does not see it.
    const int anchos[5] = {1500, 4500, 1000, 1500, 0};
    for (int c = 0; c < 5; ++c)
        MSFlexGrid->setTextMatrix(0, c, titulos[c]);
    modTabla::FormatoTabla(MSFlexGrid, 8);
    // Set after FormatoTabla, so that these widths are the ones that stand.
    for (int c = 0; c < 5; ++c)
        MSFlexGrid->setColWidth(c, anchos[c]);
    // Rows a finger picks, as high as the search box that edits them.
    MSFlexGrid->setRowHeightMin(ui::Tw(std::max(TextNombreInsumo->sizeHint().height(), ui::kLadoTactil)));

    TextNombreInsumo->CargarRecordSet(DAO_Inventar().listaInsumosProceso());
    TextNombreInsumo->hide();
    // The search filters on column 1, the name. Column 3, the cost, is hidden next but must stay
    // in the recordset, because ElegirProducto ignores a pick with fewer than four fields.
    TextNombreInsumo->setColumnaFiltro(1);
    TextNombreInsumo->setColWidth(3, 0);
    TextCantidad->hide();
    CargarConsulta();
}

// Rebuilds the second tab from the open batches. A batch holds the product's code, so the name and
// the unit come from a supply lookup made for each batch.
void DialogProduccion::CargarConsulta()
{
    fgrConsulta->Limpiar();
    fgrConsulta->setRows(1);
    fgrConsulta->setCols(4);
    const QStringList titulos{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"),
                              QStringLiteral("Medida")};
    const int anchos[4] = {1500, 4500, 1000, 1500};
    for (int c = 0; c < 4; ++c) {
        fgrConsulta->setTextMatrix(0, c, titulos[c]);
        fgrConsulta->setColWidth(c, anchos[c]);
    }
    DAO_Inventar inv;
    QStringList filas;
    for (const TipoProduccion& p : DAO_Produccion().getProduccionAbierta()) {
        if (p.IdProducto.isEmpty())
            continue;
        const TipoInsumo i = inv.getInsumo(p.IdProducto, false);
        // One string per row with its cells parted by tabs, in the order of the titles above; the
        // rows are gathered first and added to the grid in one call.
        filas << QStringList{i.Codigo, i.Nombre, vb::CStr(p.Numero), i.medida}.join(QLatin1Char('\t'));
    }
    fgrConsulta->AddItems(filas);
    fgrConsulta->FormatoTabla();
}

void DialogProduccion::ClickGrilla()
{
    // Row 0 holds the titles and takes no product.
    if (MSFlexGrid->Row() < 1)
        return;
    // The quantity box may still be open over another line; it is put away before the search box
    // appears.
    TextCantidad->hide();
    modTabla::UbicarControlEnCelda(MSFlexGrid, TextNombreInsumo, MSFlexGrid->Row(), 1);
}

void DialogProduccion::ElegirProducto(const QStringList& fila)
{
    const int r = MSFlexGrid->Row();
    if (r < 1 || fila.size() < 4)
        return;
    MSFlexGrid->setTextMatrix(r, 0, fila[0]);
    MSFlexGrid->setTextMatrix(r, 1, fila[1]);
    // The pick and the grid order their fields differently: the grid keeps the quantity in column
    // 2, so the unit (field 2) goes to column 3 and the cost (field 3) to column 4.
    MSFlexGrid->setTextMatrix(r, 3, fila[2]);
    // A product without a stored cost costs 0.
    MSFlexGrid->setTextMatrix(r, 4, fila[3].isEmpty() ? QStringLiteral("0") : fila[3]);
    TextNombreInsumo->hide();
    // Goes straight on to the quantity of the same row, so a line is filled without another click.
    modTabla::EditarCeldaTexto(MSFlexGrid, TextCantidad, r, 2);
}

void DialogProduccion::TeclaCantidad(int& KeyAscii)
{
    // Enter is dealt with before the number filter and set to 0, so it ends the edit and does not
    // reach the text box as a character.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        MSFlexGrid->setTextMatrix(MSFlexGrid->Row(), 2, TextCantidad->text());
        TextCantidad->hide();
        // Each Enter adds a row, also when an earlier line is corrected, so empty rows can remain
        // in the grid; Grabar passes over them.
        MSFlexGrid->AddItem(QString());
        return;
    }
    Utilidades::ValidarTeclaNumero(KeyAscii, false);
}

void DialogProduccion::Grabar()
{
    // Works in two steps: the loop checks and collects the lines in memory, then one call stores
    // them all. A return inside the loop therefore leaves the database untouched.
    QList<std::pair<TipoInsumo, double>> lineas;
    for (int r = 1; r < MSFlexGrid->Rows(); ++r) {
        if (MSFlexGrid->TextMatrix(r, 0).isEmpty())
            continue;
        const QString cantidad = MSFlexGrid->TextMatrix(r, 2);
        const QString costo = MSFlexGrid->TextMatrix(r, 4);
        // Every line is checked before any is written.
        if (!vb::IsNumeric(cantidad) || !vb::IsNumeric(costo)) {
            // Makes the refused line the current one, so the user finds it after the message.
            MSFlexGrid->setRow(r);
            ui::MsgBox(QStringLiteral("Escriba Solamente Numeros"), ui::vbCritical, gNombreEstablecimiento);
            return;
        }
        TipoInsumo i;
        i.Codigo = MSFlexGrid->TextMatrix(r, 0);
        i.Nombre = MSFlexGrid->TextMatrix(r, 1);
        i.medida = MSFlexGrid->TextMatrix(r, 3);
        i.Costo = vb::CDbl(costo);
        lineas << std::pair{i, vb::CDbl(cantidad)};
    }
    if (!lineas.isEmpty()) {
        try {
            DAO_Inventar().setProduccion(lineas);
        } catch (const vb::Error& e) {
            QString nombres;
            // The message lists the names of all the lines sent, each on its own line, because
            // they were passed as one group. The screen stays open with its grid intact for
            // another try.
            for (const auto& l : lineas)
                nombres += QStringLiteral("\r\n") + l.first.Nombre;
            ui::MsgBox(e.Description() + nombres, ui::vbCritical, gNombreEstablecimiento);
            return;
        }
    }
    ui::MsgBox(QStringLiteral("Registro completo"), ui::vbInformation, gNombreEstablecimiento);
    close();
}
