/*
 * Wraps one BotonComando in a control of fixed size whose face follows from a numeric kind. The
 * setters, the second constructor and ReadProperties store the kind and caption in members and
 * then call AplicarTipo, which turns them into the button's icon and text. The enabled state is
 * kept in the inner button, and its clicks leave as Click.
 */
#include "BtnGeneral.h"

#include "BotonComando.h"
#include "RecursosControles.h"
#include "platform/ui/Twips.h"

#include <QIcon>
#include <QResizeEvent>

namespace {
constexpr int kAncho = 1575;  // twips
constexpr int kAlto = 855;
}  // namespace

BtnGeneral::BtnGeneral(QWidget* parent) : QWidget(parent)
{
    IniciarRecursosControles();
    cmdGeneral = new BotonComando(this);
    cmdGeneral->setObjectName(QStringLiteral("cmdGeneral"));
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    cmdGeneral->setFont(letra);
    cmdGeneral->setColorFondo(QColor(238, 241, 244));
    cmdGeneral->setColorTexto(QColor(27, 36, 48));
    cmdGeneral->setPosicionImagen(1);  // the picture left of the caption
    cmdGeneral->setIconSize(QSize(32, 32));
    cmdGeneral->setGeometry(ui::RectTw(0, 0, kAncho, kAlto));
    setFocusProxy(cmdGeneral);
    setFixedSize(ui::SizeTw(kAncho, kAlto));
    // Signal to signal: the checked flag that clicked carries is dropped.
    connect(cmdGeneral, &BotonComando::clicked, this, &BtnGeneral::Click);
}

// Delegates first, so cmdGeneral exists by the time AplicarTipo writes to it.
BtnGeneral::BtnGeneral(qint32 tipo, const QString& caption, QWidget* parent) : BtnGeneral(parent)
{
    m_tipo = tipo;
    m_caption = caption;
    AplicarTipo();
}

QSize BtnGeneral::sizeHint() const
{
    return ui::SizeTw(kAncho, kAlto);
}

// The resize made here raises a second event whose size already equals the button's, so the
// correction ends there.
void BtnGeneral::resizeEvent(QResizeEvent* evento)
{
    // Whatever size a screen gives it, the control measures what its button measures.
    if (evento->size() != cmdGeneral->size())
        resize(cmdGeneral->size());
    QWidget::resizeEvent(evento);
}

void BtnGeneral::setCaption(const QString& caption)
{
    m_caption = caption;
    AplicarTipo();
}

bool BtnGeneral::Enabled() const
{
    return cmdGeneral->isEnabled();
}

// QWidget::setEnabled is not virtual: a call through a QWidget pointer misses this one and
// disables the whole control.
void BtnGeneral::setEnabled(bool valor)
{
    cmdGeneral->setEnabled(valor);
}

void BtnGeneral::setTipo(qint32 tipo)
{
    m_tipo = tipo;
    // Raised before AplicarTipo: a listener reads the new tipo() while the button still has its
    // previous face.
    emit PropertyChanged(QStringLiteral("tipo"));
    AplicarTipo();
}

QString BtnGeneral::CaptionDeTipo(qint32 tipo)
{
    switch (tipo) {
    case 0: return QStringLiteral("Elminar");
    case 1: return QStringLiteral("Guardar");
    case 2: return QStringLiteral("Aceptar");
    case 3: return QStringLiteral("Salir");
    case 5: return QStringLiteral("Imprimir");
    case 8: return QStringLiteral("Modificar");
    case 9: return QStringLiteral("Nuevo");
    default: return {};
    }
}

QString BtnGeneral::ImagenDeTipo(qint32 tipo)
{
    static const char* const kImagenes[10] = {"eliminar", "guardar",  "aceptar", "cerrar",    "consulta",
                                              "imprimir", "refrescar", "excel",  "modificar", "nuevo"};
    // Guards the table index; its bounds go with the ten names above. Kind 5 gives
    // ":/controles/imprimir.png".
    if (tipo < 0 || tipo > 9)
        return {};
    return QStringLiteral(":/controles/%1.png").arg(QLatin1String(kImagenes[tipo]));
}

void BtnGeneral::AplicarTipo()
{
    const QString imagen = ImagenDeTipo(m_tipo);
    cmdGeneral->setIcon(imagen.isEmpty() ? QIcon() : QIcon(imagen));
    // Tested before the caption, which stays stored: a later change to kind 1 shows it again.
    if (m_tipo == 3)
        cmdGeneral->setText(QStringLiteral("Salir"));
    else if (!m_caption.isEmpty())
        cmdGeneral->setText(m_caption);
    else
        cmdGeneral->setText(CaptionDeTipo(m_tipo));
}

void BtnGeneral::ReadProperties(const ui::PropertyBag& bolsa)
{
    // The present values go in as the defaults.
    m_tipo = bolsa.ReadProperty(QStringLiteral("Tipo"), m_tipo).toInt();
    m_caption = bolsa.ReadProperty(QStringLiteral("Caption"), m_caption).toString();
    AplicarTipo();
}

void BtnGeneral::WriteProperties(ui::PropertyBag& bolsa) const
{
    bolsa.WriteProperty(QStringLiteral("Tipo"), m_tipo);
    bolsa.WriteProperty(QStringLiteral("Caption"), m_caption);
}
