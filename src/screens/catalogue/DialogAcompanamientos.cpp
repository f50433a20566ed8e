/*
 * Ties one product to the group rows edited in the shared panel and writes them back in one call.
 * Picking a product in the search clears the panel, remembers the product's code and name and
 * loads its stored rows; saving reads the rows back, marks them with that product and hands the
 * whole list to DAO_Rzs. The remembered code decides whether saving is possible, so a product has
 * to be picked first, and a save that goes through empties it again.
 */
#include "DialogAcompanamientos.h"

#include "data/catalogue/DAO_Productos.h"
#include "PanelAcompanamientos.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "platform/ui/CajaTexto.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Rzs.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

DialogAcompanamientos* DialogAcompanamientos::instance()
{
    return ui::InstanciaGlobal<DialogAcompanamientos>();
}

DialogAcompanamientos::DialogAcompanamientos(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogAcompanamientos"));
    setWindowTitle(QStringLiteral("ACOMPANAMIENTOS"));
    setWindowIcon(QApplication::windowIcon());
    resize(900, 620);
    auto* caja = new QVBoxLayout(this);
    TextNombreProducto = new TextSearch(this);
    TextNombreProducto->setObjectName(QStringLiteral("TextNombreProducto"));
    caja->addWidget(TextNombreProducto);
    Panel = new PanelAcompanamientos(false, this);
    caja->addWidget(Panel, 1);
    auto* botones = new QHBoxLayout;
    CommandNuevo = new BtnGeneral(2, QStringLiteral("Agregar Nuevo"), this);
    CommandNuevo->setObjectName(QStringLiteral("CommandNuevo"));
    ButtonGrabar = new BtnGeneral(1, QString(), this);
    ButtonGrabar->setObjectName(QStringLiteral("ButtonGrabar"));
    ButtonSalir = new BtnGeneral(3, QString(), this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    botones->addWidget(CommandNuevo);
    botones->addStretch();
    botones->addWidget(ButtonGrabar);
    botones->addWidget(ButtonSalir);
    caja->addLayout(botones);

    TextNombreProducto->CargarRecordSet(DAO_Productos().getAllNombresRs());
    TextNombreProducto->setNumeroResultados(8);
    TextNombreProducto->setColumnaFiltro(1);

    connect(TextNombreProducto, &TextSearch::SelectOption, this, &DialogAcompanamientos::ElegirProducto);
    connect(CommandNuevo, &BtnGeneral::Click, Panel, &PanelAcompanamientos::AgregarNuevo);
    connect(ButtonGrabar, &BtnGeneral::Click, this, &DialogAcompanamientos::Grabar);
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
}

// Clears first because CargarLineas adds to the rows the grid already has. A product without
// stored rows gets one blank row with the entry box open.
void DialogAcompanamientos::ElegirProducto(const QStringList& fila)
{
    Panel->LimpiarPantalla();
    CodigoProducto = fila.value(0);
    NombreProducto = fila.value(1);
    TextNombreProducto->setText(NombreProducto);
    const QList<TipoLineaReceta> lineas = DAO_Rzs().getGruposProducto(CodigoProducto);
    if (lineas.isEmpty()) {
        Panel->AgregarNuevo();
        return;
    }
    Panel->CargarLineas(lineas);
}

void DialogAcompanamientos::Grabar()
{
    // Without a product there is nothing the groups could belong to.
    if (CodigoProducto.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe seleccionar un producto"), ui::vbInformation,
                   QStringLiteral("Datos de Registro"));
        TextNombreProducto->TextBuscar->setFocus();
        return;
    }
    try {
        QList<TipoLineaReceta> lineas = Panel->Lineas();
        const qint32 id = CodigoProducto.toInt();
        // The panel knows no product, so its lines come without one and get the id and name here.
        for (TipoLineaReceta& l : lineas) {
            l.IdProducto = id;
            l.producto = NombreProducto;
        }
        // An empty list could not tell which product it is for. One line with the product's id as
        // both product and supply goes instead, with the code in place of the name: for product
        // 15, IdProducto 15, IdInsumo 15 and producto "15".
        if (lineas.isEmpty()) {
            TipoLineaReceta vacia;
            vacia.IdProducto = id;
            vacia.IdInsumo = id;
            vacia.producto = CodigoProducto;
            lineas << vacia;
        }
        DAO_Rzs().GrabarRecetaVariable(lineas);
    } catch (const vb::Error& e) {
        // Leaving here skips the clearing below, so the edited rows stay on screen for another
        // try.
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    Panel->LimpiarPantalla();
    CodigoProducto.clear();
    NombreProducto.clear();
    TextNombreProducto->setText(QString());
    TextNombreProducto->TextBuscar->setFocus();
}
