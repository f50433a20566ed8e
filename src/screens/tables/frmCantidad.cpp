/*
 * Collects a quantity as text from one of two boxes, one fed by scale readings and one typed by
 * hand. Two radio buttons choose the source, and their toggled signals call the Elegir methods,
 * which move the focus and lock or unlock the manual box. An event filter on both boxes handles
 * Enter and screens the characters typed by hand. Every accepting path writes CantidadIngresada
 * before accept(), so the text is ready when the modal call returns.
 */
#include "frmCantidad.h"

#include "widgets/controls/xcKeypad.h"
#include "foundation/Utilidades.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmCantidad* frmCantidad::instance()
{
    return ui::InstanciaGlobal<frmCantidad>();
}

frmCantidad::frmCantidad(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ingrese la cantidad"));
    setModal(true);
    const QFont letra(QStringLiteral("Arial"), 12);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Seleccione una de las opciones a continuacion "), this), 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("para ingresar la cantidad:"), this), 1, 0, 1, 2);
    optBascula = new QRadioButton(QStringLiteral(" Aqui si desea ingresar el peso automaticamente"), this);
    txtBascula = new QLineEdit(this);
    optManual = new QRadioButton(QStringLiteral("Aqui si desea ingresar el peso manualmente"), this);
    txtManual = new QLineEdit(this);
    lblMedida = new QLabel(this);
    xcKeypad1 = new xcKeypad(this);
    cmdEnviar = new QPushButton(QStringLiteral("ACEPTAR"), this);
    cmdEnviar->setMinimumSize(ui::SizeTw(1800, 700));
    g->addWidget(optBascula, 2, 0, 1, 2);
    g->addWidget(txtBascula, 3, 0);
    g->addWidget(lblMedida, 3, 1);
    g->addWidget(optManual, 4, 0, 1, 2);
    g->addWidget(txtManual, 5, 0);
    g->addWidget(xcKeypad1, 6, 0);
    g->addWidget(cmdEnviar, 6, 1, Qt::AlignBottom);
    // Has to come after all the widgets are created. findChildren is recursive, so the parts
    // inside the keypad get the font too.
    for (QWidget* w : findChildren<QWidget*>())
        w->setFont(letra);
    txtBascula->installEventFilter(this);
    txtManual->installEventFilter(this);

    // toggled also fires for the button being switched off, so only the one switched on acts.
    connect(optBascula, &QRadioButton::toggled, this, [this](bool si) { if (si) ElegirBascula(); });
    connect(optManual, &QRadioButton::toggled, this, [this](bool si) { if (si) ElegirManual(); });
    connect(cmdEnviar, &QPushButton::clicked, this, &frmCantidad::cmdEnviar_Click);
    // The keypad edits the manual box. "Clear" empties it, "Sign" accepts the dialog with its
    // text, and other keys are appended: "1", "2", "," and "5" build "12,5".
    connect(xcKeypad1, &xcKeypad::KeyPress, this, [this](const QVariant& tecla) {
        const QString t = tecla.toString();
        if (t == QLatin1String("Clear"))
            txtManual->clear();
        else if (t == QLatin1String("Sign")) {
            CantidadIngresada = txtManual->text();
            accept();
        } else if (t == QLatin1String(","))
            txtManual->setText(txtManual->text() + QStringLiteral(","));
        else
            txtManual->setText(txtManual->text() + t);
    });
    txtBascula->clear();
}

QString frmCantidad::PesoBascula(const QString& lectura, bool& hay)
{
    hay = false;
    const QStringList piezas = lectura.split(QLatin1Char(' '));
    for (const QString& pieza : piezas) {
        // Consecutive blanks produce empty pieces when split, and these are skipped along with
        // words.
        if (!pieza.isEmpty() && vb::IsNumeric(pieza)) {
            hay = true;
            // The cast to double comes before the division to keep the decimals: "ST 1500 kg"
            // skips "ST", takes 1500 and gives 1.5, where a whole-number division would give 1.
            return vb::CStr(double(vb::CLng(pieza)) / 1000);
        }
    }
    return {};
}

void frmCantidad::RecibirBascula(const QByteArray& datos)
{
    bool hay = false;
    // Latin-1 maps each byte to one character, so any bytes from the device can be decoded.
    const QString peso = PesoBascula(QString::fromLatin1(datos), hay);
    if (hay)
        txtBascula->setText(peso);
}

void frmCantidad::FallaBascula()
{
    txtBascula->setText(QStringLiteral("0"));
}

void frmCantidad::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A weight received before the dialog is shown selects the scale; otherwise typing by hand is
    // offered. Checking a button runs its Elegir method through toggled, which fires only when the
    // state changes.
    if (!txtBascula->text().isEmpty())
        optBascula->setChecked(true);
    else
        optManual->setChecked(true);
}

void frmCantidad::ElegirBascula()
{
    txtBascula->setFocus();
    // Empties and locks the manual box so that a half-typed quantity does not stand beside the
    // weight. ElegirManual unlocks it.
    txtManual->clear();
    txtManual->setReadOnly(true);
}

void frmCantidad::ElegirManual()
{
    txtManual->show();
    txtManual->setReadOnly(false);
    txtManual->setFocus();
}

void frmCantidad::cmdEnviar_Click()
{
    // With the scale chosen but no weight received, the dialog stays open and switches to manual
    // entry, which also moves the focus there.
    if (optBascula->isChecked() && txtBascula->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Verifique la conexion de la bascula o ingrese el peso en la siguiente opcion:"));
        CantidadIngresada.clear();
        optManual->setChecked(true);
        return;
    }
    CantidadIngresada = optBascula->isChecked() ? txtBascula->text() : txtManual->text();
    accept();
}

bool frmCantidad::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Returning true stops Enter here; passed on, it would reach QDialog, which presses its
    // default button.
    if (objeto == txtBascula && enter) {
        cmdEnviar_Click();
        return true;
    }
    if (objeto == txtManual) {
        if (enter) {
            CantidadIngresada = txtManual->text();
            accept();
            return true;
        }
        // Keys such as the arrows carry no text and go straight to the box, since there is no
        // character to check.
        if (k->text().isEmpty())
            return false;  // movement and editing keys other than characters
        int tecla = k->text().at(0).unicode();
        if (!Utilidades::ValidarTeclaNumero(tecla, false))
            return true;
        // The check may replace the key with another character. The replacement is then inserted
        // by hand and the original swallowed; an unchanged key falls through to the box's normal
        // handling.
        if (tecla != k->text().at(0).unicode()) {
            txtManual->insert(QString(QChar(tecla)));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
