#include "ClaveTactil.h"

#include "BotonComando.h"
#include "xcKeypadMax.h"
#include "platform/ui/Tactil.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <functional>

namespace {

// What the keypad's box takes from a keyboard, a character at a time (`toma`): a text that
// holds a character it refuses is refused whole, so a paste cannot bring one in either.
class SoloTeclasDelTeclado : public QValidator {
public:
    SoloTeclasDelTeclado(std::function<bool(QChar)> toma, QObject* padre)
        : QValidator(padre), m_toma(std::move(toma))
    {
    }

    State validate(QString& texto, int&) const override
    {
        for (const QChar c : std::as_const(texto))
            if (!m_toma(c))
                return Invalid;
        return Acceptable;
    }

private:
    std::function<bool(QChar)> m_toma;
};

}  // namespace

ClaveTactil::ClaveTactil(const QString& pregunta, QWidget* parent, bool oculto) : QDialog(parent), m_oculto(oculto)
{
    setObjectName(QStringLiteral("ClaveTactil"));
    setWindowTitle(QCoreApplication::applicationName());
    auto* capas = new QVBoxLayout(this);
    lblPregunta = new QLabel(pregunta, this);
    lblPregunta->setWordWrap(true);
    QFont letra = lblPregunta->font();
    letra.setPointSize(12);
    lblPregunta->setFont(letra);
    txtClave = new QLineEdit(this);
    txtClave->setEchoMode(oculto ? QLineEdit::Password : QLineEdit::Normal);
    letra.setPointSize(20);
    txtClave->setFont(letra);
    txtClave->setMinimumHeight(ui::kLadoTactil);
    txtClave->setValidator(new SoloTeclasDelTeclado([this](QChar c) { return Toma(c); }, txtClave));
    teclado = new xcKeypadMax(this);
    teclado->setFixedSize(teclado->sizeHint());
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setMinimumHeight(ui::kLadoTactil);
    cmdCancelar->setAutoDefault(false);
    capas->addWidget(lblPregunta);
    capas->addWidget(txtClave);
    capas->addWidget(teclado, 0, Qt::AlignHCenter);
    capas->addWidget(cmdCancelar);
    lblPregunta->setMinimumWidth(teclado->sizeHint().width());
    // A wrapped question counts its lines at its narrowest, or the window comes out shorter
    // than its keys and "Cancelar" lies over the last row.
    lblPregunta->setMinimumHeight(lblPregunta->heightForWidth(teclado->sizeHint().width()));
    connect(teclado, &xcKeypad::KeyPress, this, &ClaveTactil::Tecla);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtClave, &QLineEdit::returnPressed, this, &QDialog::accept);
    txtClave->setFocus();
}

void ClaveTactil::Tecla(const QVariant& tecla)
{
    if (tecla.typeId() == QMetaType::QString) {
        const QString t = tecla.toString();
        if (t == QLatin1String("Clear"))
            txtClave->clear();
        else if (t == QLatin1String("Sign"))
            accept();
        else if (t == QLatin1String(",") && ConComa())
            txtClave->insert(t);
        // The comma is no part of a key.
        return;
    }
    txtClave->insert(QString::number(tecla.toInt()));
}

bool ClaveTactil::Toma(QChar c) const
{
    // A key is the installation's or the authoriser's own text, letters too: the keys show
    // only digits, a keyboard types the rest.
    if (m_oculto)
        return c.isPrint();
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    // The "," and the "." stay as typed, a whole number's too: the number is written into
    // its box key by key, and that box's own filter reads them as typed there (a number box
    // makes a "." its ",", a free box keeps it, a whole amount drops both, a box that keeps a
    // "," has it refused where the value is taken). Dropped here, "1,5" would reach the box
    // as 15, a number nobody typed.
    return c == QLatin1Char(',') || c == QLatin1Char('.');
}

void ClaveTactil::SinDecimales()
{
    m_decimales = false;
    teclado->cmdDot->hide();
}

QString ClaveTactil::Pedir(const QString& pregunta, QWidget* parent)
{
    ClaveTactil d(pregunta, parent);
    return d.exec() == QDialog::Accepted ? d.txtClave->text() : QString();
}
