/*
 * Builds the inventory controls on two tabs of the settings panel, fills them from the stored
 * settings and writes them back. The panel receives load and save steps as callbacks, and Validar
 * tells it whether the digit boxes hold usable counts. List names, switches and digit counts wait
 * for the save steps, while the list chosen for a single supply is stored as soon as it is picked.
 * Cargar fills CmboInv and m_numerosLista entry by entry in the same order; the supply grid and
 * the combo handler both translate through that pair, so Cargar has to run before them.
 */
#include "ConfiguracionInventario.h"

#include "widgets/controls/TextValidador.h"
#include "data/inventory/DAO_Inventar.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Utilidades.h"
#include "foundation/RstADO.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "ControlesPanel.h"
#include "DAO_Configuracion.h"
#include "DialogConfiguracion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using namespace ControlesPanel;

namespace {

// Shown for a supply whose list number matches no list, and the text of the combo's closing entry.
const QString kNinguno = QStringLiteral("Ninguno");
// Rows 1 to 101 of the name grid, one for each list number that can be edited there.
constexpr int kFilasListas = 101;

// Ties a setting key to its box, so construction, validation, load and save all walk one table.
// The box is a pointer to member because the table exists before any group does. The label is used
// both beside the box and in the message that refuses its text.
struct Digito {
    const char* clave;
    TextValidador* ConfiguracionInventario::*caja;
    const char* defecto;
    const char* etiqueta;
};

// The four levels of the category prefix, then the running number that follows it.
const Digito kDigitos[] = {
    {"Digitos Grupo Inv", &ConfiguracionInventario::txtDigitosGrupoInv, "1", "Grupo"},
    {"Digitos SubGrupo Inv", &ConfiguracionInventario::txtDigitosSubGrupoInv, "1", "Sub Grupo"},
    {"Digitos Categoria Inv", &ConfiguracionInventario::txtDigitosCategoriaInv, "1", "Categoria"},
    {"Digitos SubCategoria Inv", &ConfiguracionInventario::txtDigitosSubCategoriaInv, "1", "Sub Categoria"},
    {"Digitos Codigo Inv", &ConfiguracionInventario::txtDigitosCodigoInv, "4", "Codigo"},
};

// The most digits a supply code can have: those of the largest code.
const qint64 kDigitosCodigoMaximo = QString::number(DAO_Inventar::kCodigoMaximo).size();

// The n of "Inventario<n>"; 0 when the rest of the name is no whole number.
int numeroLista(const QString& nombre)
{
    // The prefix has 10 letters, so "Inventario12" leaves "12" and gives 12, while a bare
    // "Inventario" leaves nothing and gives 0. The prefix itself is not compared.
    bool ok = false;
    const int n = nombre.mid(10).trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

void ConfiguracionInventario::Registrar()
{
    // Only a factory is handed over here; the group and its widgets come into being when the panel
    // calls it.
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionInventario>(panel);
    });
}

// The widgets belong to their Qt parents and the members are plain pointers to them. The handlers
// capture this group, so it has to stay alive for as long as the widgets can send signals.
ConfiguracionInventario::ConfiguracionInventario(DialogConfiguracion& panel)
{
    // ---- "Inventarios" ----
    QWidget* pagina = panel.Pagina(panel.SSTab1, QStringLiteral("Inventarios"));
    QVBoxLayout* lp = panel.Contenido(pagina);
    auto* fila = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("Nombre de cada Inventario"), pagina);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* lf = new QVBoxLayout(Frame1);
    msgTipoInv = new FlexGrid(Frame1);
    msgTipoInv->setObjectName(QStringLiteral("msgTipoInv"));
    msgTipoInv->setMinimumHeight(240);
    msgTipoInv->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // rows a finger picks
    lf->addWidget(msgTipoInv);
    TxtInventario = new ui::CajaTexto(msgTipoInv);
    TxtInventario->setObjectName(QStringLiteral("TxtInventario"));
    TxtInventario->hide();
    fila->addWidget(Frame1, 1);
    // Shares the row with Frame1 at the same stretch and starts hidden; Command2_Click swaps one
    // for the other.
    FlexInsumos = new FlexGrid(pagina);
    FlexInsumos->setObjectName(QStringLiteral("FlexInsumos"));
    FlexInsumos->setMinimumHeight(240);
    FlexInsumos->hide();
    fila->addWidget(FlexInsumos, 1);
    CmboInv = new QComboBox(FlexInsumos);
    CmboInv->setObjectName(QStringLiteral("CmboInv"));
    CmboInv->hide();
    auto* derecha = new QVBoxLayout;
    derecha->setAlignment(Qt::AlignTop);
    Command2 = new QPushButton(QStringLiteral("Edicion Individual"), pagina);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setMinimumHeight(40);
    derecha->addWidget(Command2);
    chkRegistroCompletoInventario =
        caja(pagina, derecha, "chkRegistroCompletoInventario",
             QStringLiteral("Guardar todo el inventario asi no este registrado por el usuario"));
    chkManejoInventarioPresentaciones =
        caja(pagina, derecha, "chkManejoInventarioPresentaciones", QStringLiteral("Manejo de Inventario sin presentaciones"),
             QStringLiteral("Hace que en el momento de registrar un insumo se pueda hacer sin especificar la presentacion"));
    chkNoComandaInventarioNegativo = caja(pagina, derecha, "chkNoComandaInventarioNegativo",
                                          QStringLiteral("No permitir comandar con inventario negativo"));
    chkCierreSaldoNegativo =
        caja(pagina, derecha, "chkCierreSaldoNegativo", QStringLiteral("No permitir cerrar con saldo negativo"));
    fila->addLayout(derecha);
    // Index 0 puts the row above whatever the page's layout already holds.
    lp->insertLayout(0, fila);

    // ---- "Productos": frame "Insumos digitos" ----
    QWidget* productos = panel.Pagina(panel.SSTab1, QStringLiteral("Productos"));
    auto* digitos = new QGroupBox(QStringLiteral("Insumos digitos"), productos);
    digitos->setObjectName(QStringLiteral("frmInsumos"));
    auto* gd = new QGridLayout(digitos);
    // Runs parallel to kDigitos: a level added or moved there needs the same change here and in
    // the loop's bound.
    const char* nombres[5] = {"txtDigitosGrupoInv", "txtDigitosSubGrupoInv", "txtDigitosCategoriaInv",
                              "txtDigitosSubCategoriaInv", "txtDigitosCodigoInv"};
    for (int i = 0; i < 5; ++i) {
        auto* t = new TextValidador(digitos);
        t->setObjectName(QString::fromLatin1(nombres[i]));
        t->setCaption(QStringLiteral("Digitos"));
        t->setTecladoNumerico(true);  // a count of digits
        t->setTecladoEntero(true);
        ui::CajaTactil(t);
        gd->addWidget(new QLabel(QString::fromLatin1(kDigitos[i].etiqueta), digitos), i, 0);
        gd->addWidget(t, i, 1);
        // Stores the box in the member named by the table entry; Validar, CargarDigitos and
        // GuardarDigitos reach it through the same pointer.
        this->*(kDigitos[i].caja) = t;
    }
    panel.Contenido(productos)->addWidget(digitos);

    QObject::connect(msgTipoInv, &FlexGrid::Click, msgTipoInv, [this] { msgTipoInv_Click(); });
    TxtInventario->KeyPress = [this](int& k) { TxtInventario_KeyPress(k); };
    QObject::connect(Command2, &QPushButton::clicked, Command2, [this] { Command2_Click(); });
    QObject::connect(FlexInsumos, &FlexGrid::Click, FlexInsumos, [this] { FlexInsumos_Click(); });
    // The combo floats over one cell and would stay put while the rows move beneath it.
    QObject::connect(FlexInsumos, &FlexGrid::Scroll, CmboInv, [this] { CmboInv->hide(); });
    // The activated signal comes from a choice by the user, not from filling the combo in code, so
    // a load writes nothing to the supplies.
    QObject::connect(CmboInv, qOverload<int>(&QComboBox::activated), CmboInv, [this] { CmboInv_Click(); });
}

QList<PasoConfiguracion> ConfiguracionInventario::PasosCarga()
{
    return {{12, [this] { Cargar(); }}, {19, [this] { CargarDigitos(); }}};
}

QList<PasoConfiguracion> ConfiguracionInventario::PasosGuardado()
{
    return {{3, [this] { Guardar(); }}, {15, [this] { GuardarDigitos(); }}};
}

// Returns an empty text when all boxes pass, otherwise the message for the first box that fails.
QString ConfiguracionInventario::Validar() const
{
    // A supply code is the category prefix (the four levels' digits) followed by its running
    // number, which has at least one digit: all of them together fit in the largest code.
    const int ultimo = int(std::size(kDigitos)) - 1;
    qint64 total = 0;
    for (int i = 0; i <= ultimo; ++i) {
        const QString etiqueta = QString::fromLatin1(kDigitos[i].etiqueta);
        // A negative result marks text that is not accepted as a whole number.
        const qint64 n = Utilidades::EnteroEnCifras((this->*kDigitos[i].caja)->Text());
        if (n < 0)
            return numeroNoValido(etiqueta);
        // The running number counts as at least one digit. With a limit of 10, boxes 2, 2, 2, 1
        // and 4 add up to 2, 4, 6, 7 and 11, so the last one, "Codigo", is refused; 1, 1, 1, 1 and
        // 0 count as 5 and pass.
        total += i == ultimo ? std::max<qint64>(1, n) : n;
        // Tested inside the loop so that the message names the box at which the sum passes the
        // limit.
        if (total > kDigitosCodigoMaximo)
            return numeroNoValido(etiqueta);
    }
    return {};
}

void ConfiguracionInventario::Cargar()
{
    FlexGrid* g = msgTipoInv;
    modTabla::LimpiarTabla(g);
    g->setCols(2);
    g->setRows(1);
    g->setTextMatrix(0, 0, QStringLiteral("#"));
    g->setTextMatrix(0, 1, QStringLiteral("Nombre lista inventario"));
    for (int n = 1; n <= kFilasListas; ++n)
        g->AddItem(QString::number(n));
    g->setFixedRows(1);
    // The combo and its numbers are emptied together, since a position in one is used as an index
    // into the other.
    CmboInv->clear();
    m_numerosLista.clear();
    // Each list keeps its own row: "Inventario4" stays in row 4 whatever rows are empty.
    Recordset rs = DAO_XX0100().getListaCategoriaInventarioRs();
    while (!rs.Eof()) {
        const int n = numeroLista(RstADO::Texto(rs, QStringLiteral("Nombre")));
        const QString nombre = RstADO::Texto(rs, QStringLiteral("Descripcion"));
        if (n >= 1 && n <= kFilasListas)
            g->setTextMatrix(n, 1, nombre);
        // The combo takes lists numbered beyond the last grid row too, so a supply in such a list
        // still shows its name. Names without a usable number are left out of both.
        if (n >= 1) {
            CmboInv->addItem(nombre);
            m_numerosLista << n;
        }
        rs.MoveNext();
    }
    modTabla::FormatoTabla(g, 8);
    g->setColWidth(0, 500);
    g->setColWidth(1, 2500);
    cargarUno(chkRegistroCompletoInventario, QStringLiteral("Registro Completo Inventario"));
    cargarUno(chkManejoInventarioPresentaciones, QStringLiteral("Manejo Inventario Sin Presentaciones"));
    cargarUno(chkNoComandaInventarioNegativo, QStringLiteral("No Comanda Inventario Negativo"));
    cargarUno(chkCierreSaldoNegativo, QStringLiteral("Cierre Saldo Negativo"));
    // Added after the lists, with number 0 at the same position, so choosing it takes the supply
    // out of its list.
    CmboInv->addItem(kNinguno);
    m_numerosLista << 0;
}

void ConfiguracionInventario::CargarDigitos()
{
    // A stored "2" is shown as it is, while "abc" is replaced by the entry's default, such as "4"
    // for the running number.
    for (const Digito& d : kDigitos) {
        const QString valor = leer(QString::fromLatin1(d.clave));
        (this->*d.caja)->setText(vb::IsNumeric(valor) ? valor : QString::fromLatin1(d.defecto));
    }
}

void ConfiguracionInventario::Guardar()
{
    // An empty row writes nothing in the loop below, so removing an erased name rests on this
    // call, which has to come before the writes.
    DAO_XX0100().LimpiarTipoInventarios();
    for (int r = 1; r < msgTipoInv->Rows(); ++r) {
        const QString nombre = msgTipoInv->TextMatrix(r, 1);
        // The row number is the list number: "bar" in row 4 is written as "Inventario4" with the
        // value "BAR", whether or not row 3 is empty.
        if (!nombre.isEmpty())
            escribir(QStringLiteral("Inventario") + QString::number(r), nombre.toUpper());
    }
    escribir(QStringLiteral("Registro Completo Inventario"), unoCero(chkRegistroCompletoInventario));
    escribir(QStringLiteral("Manejo Inventario Sin Presentaciones"), unoCero(chkManejoInventarioPresentaciones));
    escribir(QStringLiteral("No Comanda Inventario Negativo"), unoCero(chkNoComandaInventarioNegativo));
    escribir(QStringLiteral("Cierre Saldo Negativo"), unoCero(chkCierreSaldoNegativo));
}

void ConfiguracionInventario::GuardarDigitos()
{
    // Writes the text of each box unchanged, with no default put in, so it counts on Validar
    // having accepted it.
    for (const Digito& d : kDigitos)
        escribir(QString::fromLatin1(d.clave), (this->*d.caja)->Text());
}

void ConfiguracionInventario::msgTipoInv_Click()
{
    // Row 0 holds the headings. A click in either column of another row edits the name in column
    // 1.
    if (msgTipoInv->Row() < 1)
        return;
    modTabla::EditarCeldaTexto(msgTipoInv, TxtInventario, msgTipoInv->Row(), 1);
}

void ConfiguracionInventario::TxtInventario_KeyPress(int& KeyAscii)
{
    // Only Enter (13) moves the text into the grid. Every other key passes unchanged, and the
    // store is not touched until Guardar.
    if (KeyAscii != 13)
        return;
    msgTipoInv->setTextMatrix(msgTipoInv->Row(), 1, TxtInventario->text());
    TxtInventario->hide();
    // Zero cancels the keystroke once it has been used.
    KeyAscii = 0;
}

void ConfiguracionInventario::Command2_Click()
{
    Frame1->hide();
    CargarInsumosInventario();
}

// Rebuilds the supply grid from nothing, so it can be called again. The list names come from the
// combo as the last Cargar filled it, not from names typed into msgTipoInv since.
void ConfiguracionInventario::CargarInsumosInventario()
{
    FlexGrid* g = FlexInsumos;
    g->setCols(3);
    g->setRows(0);
    g->setColWidth(0, 3000);
    g->setColWidth(1, 2000);
    g->AddItem(QStringLiteral("Insumo\tTipo Inventario"));
    // The supply shows the list it is in; a number no list has shows "Ninguno".
    Recordset rs = DAO_Configuracion().InsumosInventario();
    while (!rs.Eof()) {
        const int n = int(RstADO::Numero(rs, QStringLiteral("Inventario")));
        // With numbers 1, 4 and 0 in m_numerosLista, a supply in list 4 finds position 1 and takes
        // that entry's text; a supply in list 7 finds -1.
        const int pos = n > 0 ? m_numerosLista.indexOf(n) : -1;
        const QString lista = pos >= 0 ? CmboInv->itemText(pos) : kNinguno;
        // The third column has no heading: it carries the supply code that CmboInv_Click needs to
        // store a choice.
        g->AddItem(RstADO::Texto(rs, QStringLiteral("Nombre")) + QLatin1Char('\t') + lista + QLatin1Char('\t') +
                   RstADO::Texto(rs, QStringLiteral("Codigo")));
        g->setRowHeight(g->Rows() - 1, 320);
        rs.MoveNext();
    }
    // The heading row is fixed only when there are supplies beneath it.
    if (g->Rows() > 1)
        g->setFixedRows(1);
    g->show();
}

void ConfiguracionInventario::FlexInsumos_Click()
{
    FlexGrid* g = FlexInsumos;
    if (g->Row() < 1)
        return;
    // Whichever column was clicked, the editor opens on the list column.
    g->setCol(1);
    modTabla::EditarCeldaCombo(g, CmboInv, g->Row(), 1);
    CmboInv->show();
}

void ConfiguracionInventario::CmboInv_Click()
{
    FlexGrid* g = FlexInsumos;
    CmboInv->hide();
    const int pos = CmboInv->currentIndex();
    g->setTextMatrix(g->Row(), 1, CmboInv->currentText());
    // The number is taken by position rather than by name, so two lists with the same name stay
    // distinct.
    const int numero = pos >= 0 && pos < m_numerosLista.size() ? m_numerosLista.at(pos) : 0;
    // Stored at once under the code in column 2. An error is reported here because an exception
    // must not travel out through Qt's signal delivery.
    try {
        DAO_Configuracion().AsignarListaInventario(g->TextMatrix(g->Row(), 2), numero);
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("No se pudo asignar el inventario.\n") + e.Description(), ui::vbCritical,
                   gNombreEstablecimiento);
    }
}
