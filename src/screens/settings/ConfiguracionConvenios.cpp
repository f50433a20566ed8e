/*
 * Builds the page where agreement discounts are edited and moves them between two grids and the
 * settings store. Picking a name in the list fills the weekday grid (two hours and a percent) and
 * the category grid ("X" marks). Clicks on cells then change only the grids. The buttons act on
 * the store directly: add and modify both go through one save routine that writes whatever the
 * grids show, and delete removes the agreement's rows. The load step must have built the grids
 * before a name is picked, because reading and saving walk the rows already there.
 */
#include "ConfiguracionConvenios.h"

#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/EstadoEntradas.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "ControlesPanel.h"
#include "DialogConfiguracion.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Compared with the heading of the clicked column to pick the percent editor, so it has to equal
// that heading's text exactly. It also names the field in the message about a percent that is too
// large.
const QString kTituloDescuento = QStringLiteral("Descuento %");

}  // namespace

// Hands the panel a factory under the group's name. The group itself is created only when the
// panel calls it, since the constructor needs a panel whose tab strips exist.
void ConfiguracionConvenios::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionConvenios>(panel);
    });
}

// Builds the page's widgets inside the panel's tabs and wires them to the handlers. The
// connections use the widgets as context and capture this object, so they end with the widget and
// not with the group: the group must live as long as its widgets can emit.
ConfiguracionConvenios::ConfiguracionConvenios(DialogConfiguracion& panel)
{
    QWidget* pagina = panel.Pagina(panel.sstabDescuentos, QStringLiteral("Convenios"));
    // The agreements are saved by this page's own buttons, never by "Aplicar": choosing,
    // editing or saving one leaves nothing for the panel to apply.
    ui::FueraDelEstado(pagina);
    auto* izquierda = new QVBoxLayout;
    msgDtoConvenioNombres = new QListWidget(pagina);
    msgDtoConvenioNombres->setObjectName(QStringLiteral("msgDtoConvenioNombres"));
    // The list keeps its designed height and the buttons stand right below it: the page is
    // as tall as the panel's tallest page, and a list that took that height put the buttons
    // below the visible part of the panel.
    msgDtoConvenioNombres->setMinimumHeight(ui::Px(3570));
    izquierda->addWidget(msgDtoConvenioNombres);
    auto* botones = new QHBoxLayout;
    // The parent page owns the button; the layout places the buttons in the order of the calls
    // below.
    auto boton = [pagina, botones](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, pagina);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setMinimumHeight(40);
        botones->addWidget(b);
        return b;
    };
    cmdDtoConvenioSumar = boton("cmdDtoConvenioSumar", QStringLiteral("Agregar Nuevo"));
    cmdDtoConvenioEliminar = boton("cmdDtoConvenioEliminar", QStringLiteral("Eliminar"));
    cmdDtoConvenioModificar = boton("cmdDtoConvenioModificar", QStringLiteral("Modificar"));
    izquierda->addLayout(botones);
    izquierda->addStretch(1);
    // The inner strip was laid out by the panel: the list and buttons go to its left.
    auto* fila = new QHBoxLayout;
    fila->addLayout(izquierda, 1);
    QVBoxLayout* lp = panel.Contenido(pagina);
    // Taking the strip out of the page's layout does not delete it. It only frees it to be placed
    // again in the row, with twice the stretch of the list column.
    lp->removeWidget(panel.sstDescuentoConvenio);
    fila->addWidget(panel.sstDescuentoConvenio, 2);
    lp->addLayout(fila);

    QWidget* dias = panel.Pagina(panel.sstDescuentoConvenio, QStringLiteral("Día de la Semana"));
    msgDtoConvenioDia = ControlesPanel::rejilla(dias, panel.Contenido(dias), "msgDtoConvenioDia", 240);
    // A child of the grid, so that it can be laid over a cell in the grid's own coordinates. The
    // grid therefore has to be created first.
    txtDtoConvenio = new TextValidador(msgDtoConvenioDia);
    txtDtoConvenio->setObjectName(QStringLiteral("txtDtoConvenio"));
    txtDtoConvenio->setTipo(3);
    txtDtoConvenio->setCaption(QStringLiteral("Dto %"));
    txtDtoConvenio->setTecladoEntero(true);  // the percent is stored whole
    ui::CajaTactil(txtDtoConvenio);  // over a cell of a finger-high row, as high as it
    txtDtoConvenio->hide();
    cboDtoConvenio = ControlesPanel::comboHoras(msgDtoConvenioDia, "cboDtoConvenio");
    QWidget* categorias = panel.Pagina(panel.sstDescuentoConvenio, QStringLiteral("Categorias de Productos"));
    msgDtoConvenioCategorias =
        ControlesPanel::rejilla(categorias, panel.Contenido(categorias), "msgDtoConvenioCategorias", 240);

    // itemClicked fires for the user's clicks only, so clearing the selection from code after a
    // reload does not load an agreement.
    QObject::connect(msgDtoConvenioNombres, &QListWidget::itemClicked, msgDtoConvenioNombres,
                     [this](QListWidgetItem* i) { CargarDescuentoConvenio(i->text()); });
    QObject::connect(cmdDtoConvenioSumar, &QPushButton::clicked, cmdDtoConvenioSumar, [this] { cmdDtoConvenioSumar_Click(); });
    QObject::connect(cmdDtoConvenioModificar, &QPushButton::clicked, cmdDtoConvenioModificar,
                     [this] { cmdDtoConvenioModificar_Click(); });
    QObject::connect(cmdDtoConvenioEliminar, &QPushButton::clicked, cmdDtoConvenioEliminar,
                     [this] { cmdDtoConvenioEliminar_Click(); });
    QObject::connect(msgDtoConvenioDia, &FlexGrid::Click, msgDtoConvenioDia, [this] { msgDtoConvenioDia_Click(); });
    QObject::connect(msgDtoConvenioCategorias, &FlexGrid::Click, msgDtoConvenioCategorias,
                     [this] { msgDtoConvenioCategorias_Click(); });
    // Each change goes straight into the grid's current cell, so closing the box needs no separate
    // commit, and a save made while it is still open already sees the typed percent.
    QObject::connect(txtDtoConvenio, &TextValidador::Change, txtDtoConvenio, [this] {
        msgDtoConvenioDia->setTextMatrix(msgDtoConvenioDia->Row(), msgDtoConvenioDia->Col(), txtDtoConvenio->Text());
    });
    // Enter, after the box's own key filter (digits, Backspace, ","): the box closes.
    QObject::connect(txtDtoConvenio, &TextValidador::KeyPress, txtDtoConvenio, [this](qint16& k) {
        // Setting the key to 0 tells the sender that Enter has been dealt with; the value is
        // already in the cell by then.
        if (k == 13) {
            txtDtoConvenio->hide();
            k = 0;
        }
    });
    // activated fires only when the user chooses an entry, even the one already shown. Preparing
    // the combo from code therefore does not write into a cell.
    QObject::connect(cboDtoConvenio, qOverload<int>(&QComboBox::activated), cboDtoConvenio, [this] {
        msgDtoConvenioDia->setTextMatrix(msgDtoConvenioDia->Row(), msgDtoConvenioDia->Col(), cboDtoConvenio->currentText());
        cboDtoConvenio->hide();
    });
}

QList<PasoConfiguracion> ConfiguracionConvenios::PasosCarga()
{
    return {{14, [this] {
                 CargarNombresConvenio();
                 ArmarTablas();
             }}};
}

// Gives both grids their headings and rows, without the data of an agreement. The loading and
// saving methods take the weekday from the row number and the category from column 0, so this
// layout is what they depend on.
void ConfiguracionConvenios::ArmarTablas()
{
    ControlesPanel::armarTablaDias(msgDtoConvenioDia);
    msgDtoConvenioDia->setFixedCols(1);

    FlexGrid* c = msgDtoConvenioCategorias;
    modTabla::LimpiarTabla(c);
    // Back to the heading row alone, so that a second load does not append the categories below
    // the earlier ones.
    c->setRows(1);
    c->setCols(2);
    c->setTextMatrix(0, 0, QStringLiteral("Categoria"));
    c->setTextMatrix(0, 1, QStringLiteral("Aplica"));
    // A failed read stops the load rather than showing an agreement without categories.
    for (const QString& cat : DAO_Productos().Categorias(QString()))
        if (!cat.isEmpty())
            c->AddItem(cat);
    // The heading can be fixed only when there is a row below it; with no categories the grid
    // keeps just its heading, unfixed.
    if (c->Rows() > 1)
        c->setFixedRows(1);
    modTabla::FormatoTabla(c, 8);
    c->setColWidth(0, 2500);
    c->setColWidth(1, 800);
    c->setFixedCols(1);
}

// Rebuilds the list from the store. A result whose first entry is empty counts as no agreements.
// The grids are left as they are.
void ConfiguracionConvenios::CargarNombresConvenio()
{
    const QStringList nombres = DAO_XX0100().getDtoConvenioNombres(false);
    msgDtoConvenioNombres->clear();
    if (!nombres.isEmpty() && !nombres.first().isEmpty())
        for (const QString& n : nombres)
            msgDtoConvenioNombres->addItem(n.trimmed());
    // With no current row, the modify and delete buttons do nothing until the user picks a name.
    msgDtoConvenioNombres->setCurrentRow(-1);
}

// Shows a stored agreement in the grids and overwrites what they held. A day stored as "08**17"
// with percent 10 fills its row with 08, 17 and 10.
void ConfiguracionConvenios::CargarDescuentoConvenio(const QString& nombreDado)
{
    DAO_XX0100 dao;
    const QString nombre = nombreDado.trimmed();
    const QStringList categorias = dao.getCategoriasDtoConvenio(nombre);
    FlexGrid* d = msgDtoConvenioDia;
    for (int i = 1; i <= 7 && i < d->Rows(); ++i) {
        const QString clave = QStringLiteral("DtoCD ") + nombre;
        const double dto = dao.getVr2(clave, QString::number(i));
        if (dto > 0) {
            // value() gives an empty text when the separator or the second hour is missing, so an
            // incomplete row still loads.
            const QStringList horas = dao.getValor(clave, QString::number(i)).split(QStringLiteral("**"));
            d->setTextMatrix(i, 1, horas.value(0));
            d->setTextMatrix(i, 2, horas.value(1));
            d->setTextMatrix(i, 3, vb::CStr(dto));
        } else {
            // Days without a discount are reset explicitly; otherwise the hours of the agreement
            // shown before would stay and be saved with this one.
            for (int c = 1; c <= 3; ++c)
                d->setTextMatrix(i, c, QStringLiteral("0"));
        }
    }
    FlexGrid* c = msgDtoConvenioCategorias;
    // Each row is written, marked or blank, for the same reason. The comparison is case-sensitive,
    // so the stored category has to match the catalogue's spelling.
    for (int r = 1; r < c->Rows(); ++r)
        c->setTextMatrix(r, 1, categorias.contains(c->TextMatrix(r, 0), Qt::CaseSensitive) ? QStringLiteral("X") : QString());
}

// Replaces the whole agreement with what the grids show: days without a positive percent and
// categories without an "X" get no row.
bool ConfiguracionConvenios::GuardarDescuentoConvenio(const QString& nombreDado)
{
    const QString nombre = nombreDado.trimmed().toUpper();
    if (nombre.isEmpty())
        return false;
    FlexGrid* d = msgDtoConvenioDia;
    // Every day's percent is checked before anything is deleted.
    for (int i = 1; i < d->Rows(); ++i) {
        const QString dto = d->TextMatrix(i, 3);
        // The percent is stored as a 16-bit integer, so the rounded value is what counts: 32767.4
        // rounds to 32767 and passes, 32767.5 rounds to 32768 and is refused.
        if (vb::IsNumeric(dto) && std::round(vb::CDbl(dto)) > 32767) {
            ui::MsgBox(ControlesPanel::numeroNoValido(kTituloDescuento), ui::vbExclamation,
                       gNombreEstablecimiento);
            return false;
        }
    }
    try {
        EnTransaccion(Conexion(), [&] {
            DAO_XX0100 dao;
            dao.EliminarDtoConvenio(nombre);
            // The row number is the weekday key. Row 3 with 08, 17 and 10 becomes the entry "3"
            // with "08**17" and 10, the form that the loading method splits again.
            for (int i = 1; i < d->Rows(); ++i) {
                const QString dto = d->TextMatrix(i, 3);
                if (vb::IsNumeric(dto) && vb::CDbl(dto) > 0)
                    dao.setVariable(QStringLiteral("DtoCD ") + nombre, QString::number(i),
                                    d->TextMatrix(i, 1) + QStringLiteral("**") + d->TextMatrix(i, 2),
                                    qint16(vb::CInt(vb::CDbl(dto))));
            }
            FlexGrid* c = msgDtoConvenioCategorias;
            for (int r = 1; r < c->Rows(); ++r)
                if (c->TextMatrix(r, 1) == QLatin1String("X"))
                    dao.setVariable(QStringLiteral("DtoCC ") + nombre, c->TextMatrix(r, 0), QStringLiteral("Aplica"), 0);
        });
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Convenio %1 no guardado: %2").arg(nombre, e.Description());
        ui::MsgBox(QStringLiteral("No se pudo guardar el convenio; se conserva el anterior.\n") + e.Description(),
                   ui::vbCritical, gNombreEstablecimiento);
        // Only the list is reloaded here, so the grids still hold the user's edits for another
        // try.
        CargarNombresConvenio();
        return false;
    }
    CargarNombresConvenio();
    return true;
}

// Saves the grids' present content under the new name, so an agreement that is on screen serves as
// the starting point. A blank answer saves nothing.
void ConfiguracionConvenios::cmdDtoConvenioSumar_Click()
{
    const QString nombre = ui::InputBox(QStringLiteral("Nombre del Convenio"), gNombreEstablecimiento);
    if (!nombre.trimmed().isEmpty())
        GuardarDescuentoConvenio(nombre);
}

// Saves the grids under the selected name. The name is taken as a separate string because the save
// rebuilds the list, which destroys the item it came from.
void ConfiguracionConvenios::cmdDtoConvenioModificar_Click()
{
    QListWidgetItem* i = msgDtoConvenioNombres->currentItem();
    // A list can have a current item that is not selected, so both are checked.
    if (!i || !i->isSelected())
        return;
    if (GuardarDescuentoConvenio(i->text().trimmed()))
        ui::MsgBox(QStringLiteral("Convenio Modificado correctamente"), ui::vbInformation, gNombreEstablecimiento);
}

void ConfiguracionConvenios::cmdDtoConvenioEliminar_Click()
{
    QListWidgetItem* i = msgDtoConvenioNombres->currentItem();
    if (!i || !i->isSelected())
        return;
    try {
        DAO_XX0100().EliminarDtoConvenio(i->text());
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("No se pudo eliminar el convenio.\n") + e.Description(), ui::vbCritical,
                   gNombreEstablecimiento);
    }
    // Reloaded after a failure too, so that the list shows what the store really holds. The item
    // pointer is no longer valid after this.
    CargarNombresConvenio();
}

// Closes both editors before anything else, so that one left open cannot write into the newly
// clicked cell. Then it opens the one that suits the column: the percent box or the hour combo.
void ConfiguracionConvenios::msgDtoConvenioDia_Click()
{
    FlexGrid* d = msgDtoConvenioDia;
    txtDtoConvenio->hide();
    cboDtoConvenio->hide();
    if (!ControlesPanel::celdaEditableDia(d))
        return;
    if (d->TextMatrix(0, d->Col()) == kTituloDescuento) {
        modTabla::UbicarControlEnCelda(d, txtDtoConvenio, d->Row(), d->Col());
        txtDtoConvenio->setText(d->TextMatrix(d->Row(), d->Col()));
        // The whole text is selected so that the first digit typed replaces the old percent.
        txtDtoConvenio->TextPrincipal->selectAll();
        txtDtoConvenio->TextPrincipal->setFocus();
    } else {
        ControlesPanel::editarCeldaHora(d, cboDtoConvenio);
    }
}

// Toggles the category's mark in the grid. Nothing is stored until one of the save buttons is
// pressed, and the heading row is ignored.
void ConfiguracionConvenios::msgDtoConvenioCategorias_Click()
{
    FlexGrid* c = msgDtoConvenioCategorias;
    if (c->Row() < 1)
        return;
    c->setTextMatrix(c->Row(), 1, c->TextMatrix(c->Row(), 1) == QLatin1String("X") ? QString() : QStringLiteral("X"));
}
