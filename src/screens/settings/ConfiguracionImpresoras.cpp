/*
 * Puts the printer choices on two tabs of the panel and moves them between the controls and the
 * variables store. Loading runs in two steps: the single keys fill the combos first, and a later
 * step fills the grid, rebuilding the area rows beforehand when the store has none. A click on a
 * printer cell opens one shared combo over it, and the choice goes back into the cell remembered
 * at that click. Cell choices stay in the grid until the panel's save step, which writes the keys
 * and then the grid rows. The reset button is the exception: it changes the store at once and
 * reloads the grid.
 */
#include "ConfiguracionImpresoras.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "DialogConfiguracion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The trailing blank is part of the stored name: area "COCINA" is saved under "IMPRIME COCINA".
// Changing it would make the save write under other names than the existing rows.
const QString kPrefijo = QStringLiteral("IMPRIME ");
constexpr int kAnchoImpresora = 2000;  // twips

// The combos are editable so that setEditText can show a stored printer name that is not in the
// list. NoInsert keeps a typed name from becoming a list entry.
QComboBox* combo(QWidget* padre, const char* nombre, const QStringList& lista = {})
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(lista);
    c->setMinimumWidth(260);
    return c;
}

}  // namespace

void ConfiguracionImpresoras::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionImpresoras>(panel);
    });
}

ConfiguracionImpresoras::ConfiguracionImpresoras(DialogConfiguracion& panel)
{
    // ---- "Impresora de facturación": the three printers, above the billing options ----
    QWidget* factura = panel.Pagina(panel.SSTab2, QStringLiteral("Impresora de facturación"));
    auto* formulario = new QFormLayout;
    ComboImprFact = combo(factura, "ComboImprFact");
    cboMarcaImpresora = combo(factura, "cboMarcaImpresora", {QStringLiteral("Bixolon"), QStringLiteral("Epson")});
    CmbImprRemision = combo(factura, "CmbImprRemision",
                            {QStringLiteral("Facturacion"), QStringLiteral("Predeterminada Carta")});
    formulario->addRow(QStringLiteral("Enviar Impresion de Facturas a"), ComboImprFact);
    formulario->addRow(QStringLiteral("Marca"), cboMarcaImpresora);
    formulario->addRow(QStringLiteral("Enviar Impresion de Remision a"), CmbImprRemision);
    // Index 0 puts the form above whatever the tab's layout already holds, so it does not depend
    // on which group built its controls first.
    panel.Contenido(factura)->insertLayout(0, formulario);

    // ---- "Impresoras de Comandas" ----
    QWidget* comandas = panel.Pagina(panel.SSTab2, QStringLiteral("Impresoras de Comandas"));
    QVBoxLayout* lc = panel.Contenido(comandas);
    TablaAsignacionImpresoras = new FlexGrid(comandas);
    TablaAsignacionImpresoras->setObjectName(QStringLiteral("TablaAsignacionImpresoras"));
    TablaAsignacionImpresoras->setMinimumHeight(300);
    TablaAsignacionImpresoras->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // rows a finger picks
    lc->addWidget(TablaAsignacionImpresoras, 1);
    auto* fila = new QHBoxLayout;
    btnReiniciarImpresoras = new QPushButton(QStringLiteral("Reiniciar Lista Impresoras"), comandas);
    btnReiniciarImpresoras->setObjectName(QStringLiteral("btnReiniciarImpresoras"));
    btnReiniciarImpresoras->setMinimumHeight(48);
    chkImprimirCopiaRespaldo = new QCheckBox(QStringLiteral("Imprimir copia en impresora de respaldo"), comandas);
    chkImprimirCopiaRespaldo->setObjectName(QStringLiteral("chkImprimirCopiaRespaldo"));
    fila->addWidget(btnReiniciarImpresoras);
    fila->addWidget(chkImprimirCopiaRespaldo);
    fila->addStretch(1);
    lc->addLayout(fila);
    // The cell editor floats over the grid, hidden until a printer cell is clicked.
    cboImpres = combo(comandas, "cboImpres");
    cboImpres->setVisible(false);

    // cboImpres is the context object of these connections, so Qt drops them when the combo is
    // destroyed. The lambdas hold this, so the group has to live as long as the combo does.
    QObject::connect(TablaAsignacionImpresoras, &FlexGrid::Click, cboImpres, [this] { TablaClick(); });
    // The combo does not move with the cells; left open after a scroll it would stand over a
    // different row from the one it edits.
    QObject::connect(TablaAsignacionImpresoras, &FlexGrid::Scroll, cboImpres, [this] { cboImpres->setVisible(false); });
    // activated fires on the user's choice and not when code sets the text, so loading the combo
    // never writes into a cell.
    QObject::connect(cboImpres, &QComboBox::activated, cboImpres, [this] { ImpresoraElegida(); });
    QObject::connect(btnReiniciarImpresoras, &QPushButton::clicked, cboImpres, [this] {
        // The reset writes to the store and can fail; the error is shown here because an exception
        // must not escape into Qt's event loop.
        try {
            ReiniciarImpresoras();
        } catch (const vb::Error& e) {
            ui::MsgBox(QStringLiteral("No se pudo reiniciar la lista de impresoras.\n") + e.Description(), ui::vbCritical,
                       gNombreEstablecimiento);
        }
    });
}

QList<PasoConfiguracion> ConfiguracionImpresoras::PasosCarga()
{
    return {{7, [this] { CargarClaves(); }}, {16, [this] { CargarAreas(); }}};
}

QList<PasoConfiguracion> ConfiguracionImpresoras::PasosGuardado()
{
    return {{10, [this] { GuardarClaves(); }}};
}

void ConfiguracionImpresoras::CargarClaves()
{
    DAO_XX0100 dao;
    // Both lists are filled before any text is set, so the stored text is what the boxes show in
    // the end.
    Utilidades::CargarImpresoras(ComboImprFact);
    Utilidades::CargarImpresoras(cboImpres);
    chkImprimirCopiaRespaldo->setChecked(dao.ObtenerVariable(QStringLiteral("Imprimir Copia Comanda Respaldo")) ==
                                         QLatin1String("1"));
    const QString factura = dao.ObtenerVariable(QStringLiteral("Imprimir Factura En"));
    ComboImprFact->setEditText(factura);
    const QString marca = dao.ObtenerVariable(QStringLiteral("Marca Impresora"));
    // With no make stored the box shows "Bixolon", and the next save stores that text.
    cboMarcaImpresora->setEditText(marca.isEmpty() ? QStringLiteral("Bixolon") : marca);
    CmbImprRemision->setEditText(dao.ObtenerVariable(QStringLiteral("Imprimir Remision En")));
    // Just a starting text for the hidden cell editor; it reaches a cell only through
    // ImpresoraElegida.
    cboImpres->setEditText(factura);
}

void ConfiguracionImpresoras::CargarAreas()
{
    DAO_XX0100 dao;
    // The rebuild has to come before the grid is filled, or the first load would show no areas to
    // assign.
    if (dao.listaImpresorasVacia())
        dao.ReiniciarImpresorasArea();
    CargarImpresorasCategoria();
}

void ConfiguracionImpresoras::CargarImpresorasCategoria()
{
    // The editor is closed first because the cell beneath it is about to be replaced.
    cboImpres->setVisible(false);
    Recordset rs = DAO_XX0100().RsListaImpresoras();
    modTabla::CargarTablaRecordset(rs, TablaAsignacionImpresoras);
    MSFlexGrid* t = TablaAsignacionImpresoras;
    // The headings below and the save both use columns 1 and 2, so the grid needs three columns
    // whatever the recordset brought.
    if (t->Cols() < 3)
        t->setCols(3);
    t->setColWidth(1, kAnchoImpresora);
    t->setColWidth(2, kAnchoImpresora);
    t->setTextMatrix(0, 0, QStringLiteral("Sus categorias"));
    t->setTextMatrix(0, 1, QStringLiteral("Impresora primaria"));
    t->setTextMatrix(0, 2, QStringLiteral("Impresora secundaria"));
}

// Reloading the grid from the rebuilt rows also discards printer choices made in the cells but not
// yet saved.
void ConfiguracionImpresoras::ReiniciarImpresoras()
{
    DAO_XX0100().ReiniciarImpresorasArea();
    CargarImpresorasCategoria();
}

void ConfiguracionImpresoras::GuardarClaves()
{
    DAO_XX0100 dao;
    // currentText also returns a name typed by hand, so the stored printer need not be one of the
    // list.
    dao.setVariable(QStringLiteral("Imprimir Factura En"), ComboImprFact->currentText());
    dao.setVariable(QStringLiteral("Marca Impresora"), cboMarcaImpresora->currentText());
    dao.setVariable(QStringLiteral("Imprimir Remision En"), CmbImprRemision->currentText());
    dao.setVariable(QStringLiteral("Imprimir Copia Comanda Respaldo"),
                    chkImprimirCopiaRespaldo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    GuardarImpresorasCategoria();
}

void ConfiguracionImpresoras::GuardarImpresorasCategoria()
{
    DAO_XX0100 dao;
    const MSFlexGrid* t = TablaAsignacionImpresoras;
    // Row 0 holds the headings, so the areas start at 1.
    for (int i = 1; i < t->Rows(); ++i) {
        const QString area = t->TextMatrix(i, 0);
        const QString primaria = t->TextMatrix(i, 1);
        const QString secundaria = t->TextMatrix(i, 2);
        // The whole area row first (backup a blank), then the backup of that primary.
        const QString clave = kPrefijo + area;
        dao.setVariable(clave, primaria, QString(), 0);
        // An empty backup cell needs no second write: the row keeps the blank from the call above,
        // so a backup emptied in the grid is cleared in the store too.
        if (!secundaria.isEmpty())
            dao.setVariable(clave, primaria, secundaria, 0);
    }
}

void ConfiguracionImpresoras::TablaClick()
{
    MSFlexGrid* t = TablaAsignacionImpresoras;
    const int columna = t->MouseCol();
    const int fila = t->Row();
    // Column 0 is the area name, which forms the stored key, and row 0 the headings; a click on
    // either just closes the editor.
    if ((columna == 1 || columna == 2) && fila > 0) {
        // The cell is remembered because the choice arrives later, in another event, through
        // ImpresoraElegida.
        m_filaEditada = fila;
        m_columnaEditada = columna;
        modTabla::EditarCeldaCombo(t, cboImpres, fila, columna);
    } else {
        cboImpres->setVisible(false);
    }
}

void ConfiguracionImpresoras::ImpresoraElegida()
{
    MSFlexGrid* t = TablaAsignacionImpresoras;
    // The fields start at -1, and a reload may leave fewer rows than when the cell was clicked; in
    // both cases nothing is written.
    if (m_filaEditada > 0 && m_filaEditada < t->Rows() && m_columnaEditada > 0)
        t->setTextMatrix(m_filaEditada, m_columnaEditada, cboImpres->currentText());
    cboImpres->setVisible(false);
}
