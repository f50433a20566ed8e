#include "dglNumberBox.h"

#include "BotonComando.h"
#include "xcKeypadMax.h"
#include "foundation/Utilidades.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

dglNumberBox* dglNumberBox::instance()
{
    return ui::InstanciaGlobal<dglNumberBox>();
}

dglNumberBox::dglNumberBox()
{
    setObjectName(QStringLiteral("dglNumberBox"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setStyleSheet(QStringLiteral(
        "dglNumberBox { background: #e9edf1; }"
        "QLineEdit { background: #ffffff; border: 2px solid #8a97a5; border-radius: 6px; padding: 2px 10px; }"
        "QLineEdit:focus { border-color: #1f6fc5; }"));

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(20, 16, 20, 20);
    principal->setSpacing(12);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setFont(QFont(QStringLiteral("Arial"), 12));
    lblCaption->setWordWrap(true);
    principal->addWidget(lblCaption);

    txtCantidad = new ui::CajaTexto(this);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(21.75);
    txtCantidad->setFont(letra);
    txtCantidad->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCantidad->setMinimumHeight(58);
    principal->addWidget(txtCantidad);

    xcKCantidad = new xcKeypadMax(this);
    xcKCantidad->setObjectName(QStringLiteral("xcKCantidad"));
    xcKCantidad->setFixedSize(xcKCantidad->sizeHint());
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(xcKCantidad);
    fila->addStretch();
    principal->addLayout(fila);

    txtCantidad->KeyPress = [this](int& KeyAscii) { AlPulsarTecla(KeyAscii); };
    connect(xcKCantidad, &xcKeypad::KeyPress, this, &dglNumberBox::AlPulsarKeypad);
}

dglNumberBox::~dglNumberBox() = default;

void dglNumberBox::Cargar()
{
    setWindowIcon(QApplication::windowIcon());
    aceptado = false;
    txtCantidad->setText(vb::CStr(cantidad));
    txtCantidad->selectAll();
    txtCantidad->setFocus();
    m_cargado = true;
}

void dglNumberBox::setTexto(const QString& texto)
{
    if (!m_cargado)
        Cargar();
    lblCaption->setText(texto);
}

void dglNumberBox::setDecimales(bool decimales)
{
    m_decimales = decimales;
    xcKCantidad->cmdDot->setVisible(decimales);
}

bool dglNumberBox::EsNumero(const QString& texto) const
{
    if (m_decimales)
        return vb::IsNumeric(texto);
    // A count is digits only: "1,5" or "12,5" is no count of people, not 15 or 125.
    return Utilidades::EnteroEnCifras(texto, 18) >= 0;
}

void dglNumberBox::done(int resultado)
{
    // Closing, however it happens, takes the number in the box (1 when there is none).
    const QString texto = txtCantidad->text();
    cantidad = EsNumero(texto) ? vb::CDbl(texto) : 1;
    m_cargado = false;
    QDialog::done(resultado);
}

void dglNumberBox::Confirmar()
{
    const QString texto = txtCantidad->text();
    if (!m_decimales && !texto.isEmpty() && !EsNumero(texto)) {
        // A count with a "," (typed as "," or ".") is refused; the box stays for the user.
        ui::MsgBox(QStringLiteral("El numero ingresado no es valido"), ui::vbCritical, QStringLiteral("Error"));
        return;
    }
    if (limite < 1) {
        aceptado = true;
        accept();
        return;
    }
    if (!vb::IsNumeric(texto))
        return;  // nothing to check: the key is refused and the dialog stays
    if (vb::CDbl(texto) > limite) {
        ui::MsgBox(QStringLiteral("El numero ingresado no es valido"), ui::vbCritical, QStringLiteral("Error"));
        return;
    }
    aceptado = true;
    accept();
}

void dglNumberBox::AlPulsarTecla(int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        Confirmar();
        return;
    }
    if (KeyAscii == 'n') {
        // "n" turns every "." into "," (the letter itself is dropped by the filter).
        txtCantidad->setText(vb::Replace(txtCantidad->text(), QStringLiteral("."), QStringLiteral(",")));
        txtCantidad->setCursorPosition(int(txtCantidad->text().size()));
    }
    // A "," gets in even for a whole number (a "." becomes one), so that Enter refuses
    // "1,5" instead of the box reading it as 15.
    Utilidades::ValidarTeclaNumero(KeyAscii, false);
}

void dglNumberBox::AlPulsarKeypad(const QVariant& key)
{
    const bool esSigno = key.typeId() == QMetaType::QString && key.toString() == QLatin1String("Sign");
    const QString texto = txtCantidad->text();
    if (!esSigno && texto.size() == txtCantidad->selectedText().size())
        txtCantidad->clear();
    if (key.typeId() == QMetaType::QString && key.toString() == QLatin1String(",") && !m_decimales)
        return;
    if (key.typeId() != QMetaType::QString || key.toString() == QLatin1String(",")) {
        txtCantidad->setText(txtCantidad->text() + key.toString());
    } else if (key.toString() == QLatin1String("Clear")) {
        txtCantidad->clear();
    } else if (vb::IsNumeric(txtCantidad->text()) || (!m_decimales && !txtCantidad->text().isEmpty())) {
        // Enter on a number; on a whole number's box, on any text, to refuse one that is no count.
        Confirmar();
    }
}
