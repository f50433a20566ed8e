/*
 * Fills and saves several small settings tabs: delivery charge, courtesy concepts, document
 * numbers, price-list names and two credit switches. The constructor only builds the controls;
 * numbered steps later load them and write them back through the ControlesPanel helpers. The
 * document numbers take the longest path: the load remembers what it showed, Validar compares the
 * typed text with that, and the save compares it again with freshly read counters before writing.
 * The courtesy grid is edited through one floating text box, and the save reads the grid, not that
 * box.
 */
#include "ConfiguracionVarios.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "ControlesPanel.h"
#include "DialogConfiguracion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace ControlesPanel;

namespace {

// The labels are what the user sees and what the refusal message names; the kContador constants
// are store keys. The two remission texts are equal but serve different ends, so rewording the
// label must leave the key alone.
const QString kEtiquetaRemision = QStringLiteral("Numero de Remision");
const QString kEtiquetaRecibo = QStringLiteral("Numero de Recibo ");
const QString kContadorRemision = QStringLiteral("Numero de Remision");
const QString kContadorRecibo = QStringLiteral("Numero de Recibo Productos y/o Insumos");

}  // namespace

void ConfiguracionVarios::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionVarios>(panel);
    });
}

// Controls belong to their Qt parents; the members are plain pointers to them. The boxes stay
// empty until the load steps run.
ConfiguracionVarios::ConfiguracionVarios(DialogConfiguracion& panel)
{
    // ---- "Domicilios" ----
    QWidget* domicilios = panel.Pagina(panel.SSTab1, QStringLiteral("Domicilios"));
    auto* gd = new QGridLayout;
    TextDomicilio = cajaTexto(domicilios, gd, 0, "TextDomicilio", QStringLiteral("Valor Domicilio $"));
    TextConceptoDomicio = cajaTexto(domicilios, gd, 1, "TextConceptoDomicio", QStringLiteral("Concepto para la Factura"));
    tecladoNumero(TextDomicilio, QStringLiteral("Valor Domicilio $"), true);
    panel.Contenido(domicilios)->addLayout(gd);

    // ---- "Cortesias" ----
    QWidget* cortesias = panel.Pagina(panel.SSTab1, QStringLiteral("Cortesias"));
    auto* marco = new QGroupBox(QStringLiteral("Conceptos de cortesias"), cortesias);
    marco->setObjectName(QStringLiteral("frmCortesias"));
    auto* lm = new QVBoxLayout(marco);
    msgCortesias = new FlexGrid(marco);
    msgCortesias->setObjectName(QStringLiteral("msgCortesias"));
    msgCortesias->setMinimumHeight(260);
    msgCortesias->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // rows a finger picks
    lm->addWidget(msgCortesias);
    // One editor serves the whole grid. It is a child of the grid, so it can be laid over a cell,
    // and stays hidden until a click opens it.
    txtConceptoCortesia = new ui::CajaTexto(msgCortesias);
    txtConceptoCortesia->setObjectName(QStringLiteral("txtConceptoCortesia"));
    txtConceptoCortesia->hide();
    txtConceptoCortesia->KeyPress = [this](int& k) { txtConceptoCortesia_KeyPress(k); };
    // With the grid as context object the connection ends when the grid is destroyed. The lambda
    // also uses this, so the group must live as long as the grid can be clicked.
    QObject::connect(msgCortesias, &FlexGrid::Click, msgCortesias, [this] { msgCortesias_Click(); });
    panel.Contenido(cortesias)->addWidget(marco);

    // ---- "Inventarios": the document numbers ----
    QWidget* inventarios = panel.Pagina(panel.SSTab1, QStringLiteral("Inventarios"));
    auto* numeros = new QGroupBox(
        QStringLiteral("Consecutivos de Control Para Movimientos de Remision o Recibo de Insumos o Productos"), inventarios);
    auto* gn = new QGridLayout(numeros);
    txtNumeroRemision = cajaTexto(numeros, gn, 0, "txtNumeroRemision", kEtiquetaRemision);
    txtNumeroRemision->KeyPress = &DialogConfiguracion::FiltroTeclaDecimal;
    txtNumeroRecibo = cajaTexto(numeros, gn, 1, "txtNumeroRecibo", kEtiquetaRecibo);
    tecladoNumero(txtNumeroRemision, kEtiquetaRemision, false);
    tecladoNumero(txtNumeroRecibo, kEtiquetaRecibo, false);
    panel.Contenido(inventarios)->addWidget(numeros);

    // ---- "Productos": price-list names ----
    QWidget* productos = panel.Pagina(panel.SSTab1, QStringLiteral("Productos"));
    auto* gp = new QGridLayout;
    const char* nombres[5] = {"txtPrecio0", "txtPrecio1", "txtPrecio2", "txtPrecio3", "txtPrecio4"};
    // Index 0 is the base price and has its own label; the others carry their index, so k = 3
    // gives "Nombre Precio 3".
    for (int k = 0; k < 5; ++k)
        txtPrecio[k] = cajaTexto(productos, gp, k, nombres[k],
                                 k == 0 ? QStringLiteral("Nombre Precio Base") : QStringLiteral("Nombre Precio %1").arg(k));
    panel.Contenido(productos)->addLayout(gp);

    // ---- "Creditos" ----
    QWidget* creditos = panel.Pagina(panel.SSTab1, QStringLiteral("Creditos"));
    QVBoxLayout* lc = panel.Contenido(creditos);
    chkFechaPagoCreditoVentas =
        caja(creditos, lc, "chkFechaPagoCreditoVentas", QStringLiteral("Fecha de pago para ventas credito"));
    chkCupoCrediticioClientes = caja(creditos, lc, "chkCupoCrediticioClientes", QStringLiteral("Habilitar Cupo Crediticio"));
}

QList<PasoConfiguracion> ConfiguracionVarios::PasosCarga()
{
    // Load and save steps are numbered separately: 18 loads the delivery charge here but saves the
    // lists and credit switches in PasosGuardado.
    return {{15, [this] { CargarNumeros(); }},
            {18, [this] { CargarDomicilio(); }},
            {20, [this] { CargarCortesias(); }},
            {22, [this] { CargarListasYCredito(); }}};
}

QList<PasoConfiguracion> ConfiguracionVarios::PasosGuardado()
{
    return {{9, [this] { GuardarNumeros(); }},
            {14, [this] { GuardarDomicilio(); }},
            {16, [this] { GuardarCortesias(); }},
            {18, [this] { GuardarListasYCredito(); }}};
}

// Against the numbers shown at the load, so that the common mistake gets its message before
// anything is written; the save checks again against the stored counters.
QString ConfiguracionVarios::Validar() const
{
    // EnteroEnCifras gives a negative result for text that is not a whole number, hence the test
    // below zero beside the comparison. With 120 loaded, "119" is refused while "120" and "150"
    // pass. The first box that fails gives the message, so a wrong receipt number is named only
    // once the remission number is right.
    const qint64 remision = Utilidades::EnteroEnCifras(txtNumeroRemision->text());
    if (remision < 0 || remision < m_remisionLeida)
        return numeroNoValido(kEtiquetaRemision);
    const qint64 recibo = Utilidades::EnteroEnCifras(txtNumeroRecibo->text());
    if (recibo < 0 || recibo < m_reciboLeido)
        return numeroNoValido(kEtiquetaRecibo);
    return {};
}

void ConfiguracionVarios::CargarDomicilio()
{
    const QString valor = leer(QStringLiteral("Valor Domicilio"));
    // The fallback is only shown here, but the next save stores whatever the box holds, so an
    // untouched "3000" becomes the saved value.
    TextDomicilio->setText(vb::IsNumeric(valor) ? valor : QStringLiteral("3000"));
    const QString concepto = leer(QStringLiteral("Concepto Domicilio"));
    TextConceptoDomicio->setText(concepto.isEmpty() ? QStringLiteral("Domicilio") : concepto);
}

void ConfiguracionVarios::CargarCortesias()
{
    const QStringList conceptos = DAO_XX0100().getConceptosCortesias();
    modTabla::LimpiarTabla(msgCortesias);
    // One title row plus the concepts, and never fewer than eight rows: 3 concepts give 8 rows, 10
    // give 11.
    msgCortesias->setRows(std::max<int>(8, conceptos.size() + 1));
    msgCortesias->setCols(2);
    msgCortesias->setFixedRows(1);
    msgCortesias->setFixedCols(0);
    msgCortesias->setTextMatrix(0, 0, QStringLiteral("N°"));
    msgCortesias->setTextMatrix(0, 1, QStringLiteral("Concepto"));
    int fila = 1;
    // Empty concepts are skipped without using up a row: "A", "", "C" fill rows 1 and 2. The row
    // number shown is therefore the grid position, not the number in the stored key.
    for (const QString& c : conceptos) {
        if (c.isEmpty())
            continue;
        msgCortesias->setTextMatrix(fila, 0, QString::number(fila));
        msgCortesias->setTextMatrix(fila, 1, c);
        ++fila;
    }
    modTabla::FormatoTabla(msgCortesias, 8);
    // The widths come after FormatoTabla so that the general formatting cannot override them.
    msgCortesias->setColWidth(0, 500);
    msgCortesias->setColWidth(1, 2500);
}

void ConfiguracionVarios::CargarNumeros()
{
    DAO_MovInv mov;
    // The DAO gives the next number to issue and the box shows the last one used: a next number of
    // 121 shows 120. The value is kept for Validar.
    m_remisionLeida = mov.NuevoNumeroRemision() - 1;
    m_reciboLeido = mov.NuevoNumeroRecibo() - 1;
    txtNumeroRemision->setText(QString::number(m_remisionLeida));
    txtNumeroRecibo->setText(QString::number(m_reciboLeido));
}

void ConfiguracionVarios::CargarListasYCredito()
{
    static const char* defectos[5] = {"Precio Base", "Precio 1", "Precio 2", "Precio 3", "Precio 4"};
    for (int k = 0; k < 5; ++k) {
        // gListasPrecio may hold fewer than five names; a missing or empty entry shows the default
        // for its position.
        const QString nombre = k < gListasPrecio.size() ? gListasPrecio.at(k) : QString();
        txtPrecio[k]->setText(nombre.isEmpty() ? QString::fromLatin1(defectos[k]) : nombre);
    }
    DAO_XX0100 dao;
    chkFechaPagoCreditoVentas->setChecked(dao.getVariable(QStringLiteral("Fecha Pago Credito Ventas")) == kUno);
    chkCupoCrediticioClientes->setChecked(dao.getVariable(QStringLiteral("Cupo Crediticio Clientes")) == kUno);
}

void ConfiguracionVarios::GuardarNumeros()
{
    // The counters move on only forwards: a smaller number would hand out numbers again.
    // They are read again here, inside the save's transaction, since another station may
    // have issued documents since the panel was opened; a number below the stored one
    // then stops the whole save.
    DAO_MovInv mov;
    // Same step back from next to last number as in CargarNumeros, so typed and stored values
    // compare directly.
    const qint64 remisionGuardada = mov.NuevoNumeroRemision() - 1;
    const qint64 reciboGuardado = mov.NuevoNumeroRecibo() - 1;
    const qint64 remision = Utilidades::EnteroEnCifras(txtNumeroRemision->text());
    // Both numbers are checked before the first write below. The exception carries the same
    // message Validar would give.
    if (remision < remisionGuardada)
        throw vb::Error(vb::ErrInvalidCall, numeroNoValido(kEtiquetaRemision));
    const qint64 recibo = Utilidades::EnteroEnCifras(txtNumeroRecibo->text());
    if (recibo < reciboGuardado)
        throw vb::Error(vb::ErrInvalidCall, numeroNoValido(kEtiquetaRecibo));
    // These two keys receive the text as typed on every save; the counters below receive the
    // parsed number.
    escribir(QStringLiteral("Numerador 5"), txtNumeroRemision->text());
    escribir(QStringLiteral("Numerador 6"), txtNumeroRecibo->text());
    // An unchanged number leaves its counter alone. With 120 stored, typing 150 writes 150 to the
    // counter, while 120 writes only "Numerador 5".
    if (remision > remisionGuardada)
        escribir(kContadorRemision, QString::number(remision));
    if (recibo > reciboGuardado)
        escribir(kContadorRecibo, QString::number(recibo));
}

void ConfiguracionVarios::GuardarDomicilio()
{
    escribir(QStringLiteral("Valor Domicilio"), TextDomicilio->text());
    escribir(QStringLiteral("Concepto Domicilio"), TextConceptoDomicio->text());
}

void ConfiguracionVarios::GuardarCortesias()
{
    // Cleared first, since the loop writes only filled rows and a concept the user blanked would
    // otherwise stay stored.
    DAO_XX0100().LimpiarConceptosCortesias();
    for (int r = 1; r < msgCortesias->Rows(); ++r) {
        // The key takes the grid row, so gaps are kept in the store: rows 1 and 3 filled give
        // "Cortesia1" and "Cortesia3".
        const QString concepto = msgCortesias->TextMatrix(r, 1);
        if (!concepto.isEmpty())
            escribir(QStringLiteral("Cortesia") + QString::number(r), concepto.toUpper());
    }
}

void ConfiguracionVarios::GuardarListasYCredito()
{
    // The key number is the box index, so "Precio0" is the base price. An emptied name is written
    // as empty.
    for (int k = 0; k < 5; ++k)
        escribir(QStringLiteral("Precio") + QString::number(k), txtPrecio[k]->text());
    escribir(QStringLiteral("Fecha Pago Credito Ventas"), unoCero(chkFechaPagoCreditoVentas));
    escribir(QStringLiteral("Cupo Crediticio Clientes"), unoCero(chkCupoCrediticioClientes));
}

void ConfiguracionVarios::msgCortesias_Click()
{
    // Row 0 holds the titles and takes no editor. A click in either column edits column 1, as
    // column 0 only shows the row number.
    if (msgCortesias->Row() < 1)
        return;
    modTabla::EditarCeldaTexto(msgCortesias, txtConceptoCortesia, msgCortesias->Row(), 1);
}

void ConfiguracionVarios::txtConceptoCortesia_KeyPress(int& KeyAscii)
{
    // Only Enter (13) commits; other keys go on to the box unchanged.
    if (KeyAscii != 13)
        return;
    // The text goes to the grid's current row in the case typed; GuardarCortesias turns it to
    // upper case.
    msgCortesias->setTextMatrix(msgCortesias->Row(), 1, txtConceptoCortesia->text());
    txtConceptoCortesia->hide();
    // Zeroing the code through the reference marks the key as handled.
    KeyAscii = 0;
}
