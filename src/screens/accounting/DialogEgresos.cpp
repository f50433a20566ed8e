/*
 * Files an expense item under an accounting sub-account. AceptarNombre looks the typed name up and
 * sets modo to new or existing, the chosen type loads a branch of the account tree, and a click on
 * a row sets cuenta and m_subcuenta. ButtonGrabar_Click needs both a valid modo and m_subcuenta
 * before it stores the item, then clears the form for the next one. Errors in the name, type and
 * save steps end in a message box.
 */
#include "DialogEgresos.h"

#include "data/accounting/DAO_Konta.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Inventar.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DialogEgresos* DialogEgresos::instance()
{
    return ui::InstanciaGlobal<DialogEgresos>();
}

// Creates the widgets, lays them out and then connects them. The lists of names and types are not
// filled here but by Reiniciar, on the first show.
DialogEgresos::DialogEgresos(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogEgresos"));
    setWindowTitle(QStringLiteral("Registro de Egresos"));
    resize(ui::SizeTw(10000, 8500));
    txtNombre = new TextSearch(this);
    ui::CajaTactil(txtNombre);
    ButtonAceptar = new BtnGeneral(2, QStringLiteral("Aceptar"), this);
    ButtonGrabar = new BtnGeneral(1, QStringLiteral("Grabar"), this);
    ButtonSalir = new BtnGeneral(3, QStringLiteral("Salir"), this);
    LabelCinsumoSelec = new QLabel(this);
    LabelCinsumoSelec->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    Frame = new QFrame(this);
    ComboTipoGasto = new QComboBox(Frame);
    ComboTipoGasto->setEditable(true);
    ComboTipoGasto->setToolTip(
        QStringLiteral("El tipo de inventario clasifica los insumos en grupos para facilitar la recoleccion de datos"));
    LabelCTipo = new QLabel(QStringLiteral("Impuacion Contable"), Frame);
    LabelTip2 = new QLabel(QStringLiteral("Concepto"), Frame);
    LabelTip2->setWordWrap(true);
    listaCodigoContable = new FlexGrid(Frame);
    listaCodigoContable->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // the account is picked with a finger
    auto* capaFrame = new QGridLayout(Frame);
    capaFrame->addWidget(ComboTipoGasto, 0, 0);
    capaFrame->addWidget(LabelCTipo, 0, 1);
    capaFrame->addWidget(LabelTip2, 1, 0, 1, 2);
    capaFrame->addWidget(listaCodigoContable, 2, 0, 1, 2);
    capaFrame->setRowStretch(2, 1);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(txtNombre, 1);
    arriba->addWidget(ButtonAceptar);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(ButtonGrabar);
    botones->addWidget(ButtonSalir);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(QStringLiteral("Nombre del Egreso a Ingresar o Modificar"), this));
    capa->addLayout(arriba);
    capa->addWidget(LabelCinsumoSelec);
    capa->addWidget(Frame, 1);
    capa->addLayout(botones);

    // Turns a member function into a slot that catches vb::Error, since an exception must not
    // leave a Qt slot. The inner lambda keeps its own copy of accion and so outlives the
    // constructor.
    const auto proteger = [this](auto accion) {
        return [this, accion] {
            try {
                (this->*accion)();
            } catch (const vb::Error& e) {
                ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
            }
        };
    };
    // The picked name goes into the box first because AceptarNombre reads it from there.
    connect(txtNombre, &TextSearch::SelectOption, this, [this, proteger](const QStringList& fila) {
        txtNombre->setText(fila.value(0));
        proteger(&DialogEgresos::AceptarNombre)();
    });
    connect(ButtonAceptar, &BtnGeneral::Click, this, [this, proteger] {
        txtNombre->hide();
        proteger(&DialogEgresos::AceptarNombre)();
    });
    // The activated signal comes only from a choice by the user, so Reiniciar and AceptarNombre
    // can change the combo without loading the tree. AceptarNombre calls the handler itself when
    // it needs the accounts.
    connect(ComboTipoGasto, qOverload<int>(&QComboBox::activated), this,
            [this, proteger](int) { proteger(&DialogEgresos::ComboTipoGasto_Click)(); });
    connect(listaCodigoContable, &FlexGrid::Click, this, &DialogEgresos::listaCodigoContable_Click);
    connect(ButtonGrabar, &BtnGeneral::Click, this, proteger(&DialogEgresos::ButtonGrabar_Click));
    connect(ButtonSalir, &BtnGeneral::Click, this, &QDialog::close);
}

void DialogEgresos::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Only the first show resets the form; closing and reopening the dialog keeps what was
    // entered.
    if (m_cargado) return;
    m_cargado = true;
    try {
        Reiniciar();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
    }
}

void DialogEgresos::Reiniciar()
{
    Frame->hide();
    ButtonGrabar->hide();
    ComboTipoGasto->clear();
    txtNombre->CargarArray(DAO_Inventar().ListaNombresGastos(QString()));
    ComboTipoGasto->addItems({QStringLiteral("ACTIVOS"), QStringLiteral("GASTOS"), QStringLiteral("PATRIMONIO")});
    // Filling an empty combo selects its first entry, so the selection is removed afterwards and
    // the prompt put in its place.
    ComboTipoGasto->setCurrentIndex(-1);
    ComboTipoGasto->setEditText(QStringLiteral("Seleccione Uno"));
    modTabla::LimpiarTabla(listaCodigoContable);
    listaCodigoContable->hide();
    txtNombre->setText(QString());
    LabelCinsumoSelec->clear();
    m_subcuenta = false;
}

void DialogEgresos::AceptarNombre()
{
    const QString nombre = txtNombre->Text().trimmed();
    if (nombre.isEmpty()) return;
    // The account picked for the item before must not carry over to this one.
    m_subcuenta = false;
    const TipoInventar item = DAO_Inventar().getInventar(nombre.toUpper());
    // An idrg of 0 means no item has this name, so it is taken as a new one.
    if (item.idrg != 0) {
        modo = QStringLiteral("Modificando");
        LabelCinsumoSelec->setText(item.nombre);
        ComboTipoGasto->setEditText(item.tipo);
        // Runs after setEditText because it reads the type from the combo's text. It loads the
        // accounts for the stored type, and saving stays hidden until one of them is clicked.
        ComboTipoGasto_Click();
        LabelTip2->setText(item.NombreCuenta);
        ButtonGrabar->hide();
    } else {
        ButtonGrabar->show();
        modo = QStringLiteral("Inventario");
        LabelCinsumoSelec->setText(nombre);
    }
    Frame->show();
}

// Loads the accounts that start with the class digit of the chosen type and drops any sub-account
// picked earlier.
void DialogEgresos::ComboTipoGasto_Click()
{
    const QString tipo = ComboTipoGasto->currentText();
    QString digito;
    if (tipo == QLatin1String("ACTIVOS"))
        digito = QStringLiteral("1");
    else if (tipo == QLatin1String("GASTOS"))
        digito = QStringLiteral("5");
    else if (tipo == QLatin1String("PATRIMONIO"))
        digito = QStringLiteral("3");
    else {
        // A type outside the three listed falls back on the item's own code: 519595 gives "5", and
        // an item without a code gives "9".
        const TipoInventar item = DAO_Inventar().getInventar(txtNombre->Text().trimmed().toUpper());
        digito = item.Codigo > 0 ? QString::number(item.Codigo).left(1) : QStringLiteral("9");
    }
    if (digito == QLatin1String("0")) digito = QStringLiteral("9");
    // Only a class digit for now; m_subcuenta stays false so that it cannot be saved as an
    // account.
    cuenta = digito;
    m_subcuenta = false;
    listaCodigoContable->show();
    ado::Recordset rs = DAO_Konta().CuentasArbolPuc(digito);
    modTabla::CargarTablaRecordset(rs, listaCodigoContable);
    // Row 0 holds the headers. Codes of six characters or more are white and can be picked;
    // shorter ones, the groupings above them, are coloured. The limit must match the one in
    // listaCodigoContable_Click.
    for (int r = 1; r < listaCodigoContable->Rows(); ++r)
        modTabla::ColorearFila(listaCodigoContable,
                               listaCodigoContable->TextMatrix(r, 0).trimmed().size() >= 6 ? 0xFFFFFF : 0xFF00FF, r);
}

void DialogEgresos::listaCodigoContable_Click()
{
    const int r = listaCodigoContable->Row();
    if (r < 1) return;
    const QString codigo = listaCodigoContable->TextMatrix(r, 0).trimmed();
    // Takes "519595" but refuses "5195", leaving an earlier valid choice as it was.
    if (codigo.size() < 6) {
        ui::MsgBox(QStringLiteral("Debe seleccionar una sub-cuenta"), ui::vbInformation,
                   QStringLiteral("Error en los datos"));
        return;
    }
    cuenta = codigo;
    m_subcuenta = true;
    LabelTip2->setText(QStringLiteral("Codigo ") + codigo);
    ButtonGrabar->show();
}

// Gives the code to store: a six-digit sub-account gets the suffix 001, so "519595" becomes
// "519595001", while a longer code is already complete and is kept.
QString DialogEgresos::CodigoAuxiliar(const QString& cuenta)
{
    return cuenta.size() <= 6 ? cuenta + QStringLiteral("001") : cuenta;
}

// Stores the item as new or changed according to modo. Without an accepted name it only warns and
// then resets the form; without a sub-account it returns early, so the entry stays on screen for
// the user to finish.
void DialogEgresos::ButtonGrabar_Click()
{
    const bool conItem = modo == QLatin1String("Inventario") || modo == QLatin1String("Modificando");
    if (!conItem) {
        ui::MsgBox(QStringLiteral("faltan  datos no hay registro"), ui::vbExclamation, gNombreEstablecimiento);
    } else if (!m_subcuenta) {
        // An item is filed only under a sub-account chosen for it (never a class code or a
        // code left over from the item before).
        ui::MsgBox(QStringLiteral("Debe seleccionar una sub-cuenta"), ui::vbInformation,
                   QStringLiteral("Error en los datos"));
        return;
    } else {
        TipoInventar item;
        item.Codigo = vb::CLng(CodigoAuxiliar(cuenta));
        item.tipo = ComboTipoGasto->currentText();
        item.Filtro = 0;
        if (modo == QLatin1String("Inventario")) {
            // New names are stored in capitals because AceptarNombre searches for them in
            // capitals.
            item.nombre = LabelCinsumoSelec->text().toUpper();
            // Returning before the reset keeps the entry, so the user can try again.
            if (!DAO_Inventar().RegistrarEgreso(item)) return;  // the failure was shown
            ui::MsgBox(QStringLiteral("Regsitro de Inventario Correcto"), ui::vbInformation,
                       QStringLiteral("Confirmacion de Registro"));
        } else {
            // The label holds the name as read from the inventory, so it is passed on unchanged to
            // setInventar.
            item.nombre = LabelCinsumoSelec->text();
            item.porcion = QStringLiteral("UNIDAD");
            item.medida = QStringLiteral("UNIDAD");
            item.cantidadmedida = 1;
            DAO_Inventar().setInventar(item);
        }
    }
    // Any value other than the two working modes will do: another save is refused until a name is
    // accepted again.
    modo = QStringLiteral("o");
    Reiniciar();
    // Undoes the hiding done by the accept button, so that the next name can be typed at once.
    txtNombre->show();
    txtNombre->setFocus();
}
