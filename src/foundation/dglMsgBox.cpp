#include "dglMsgBox.h"

#include "platform/ui/FormularioUnico.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

static void IniciarRecursosDialogos()
{
    Q_INIT_RESOURCE(dialogos);
}

namespace {
// The pictures of the four types, drawn at 64 x 64.
const char* const kIconos[4] = {":/dialogos/pregunta@2x.png", ":/dialogos/alerta@2x.png",
                                ":/dialogos/informacion@2x.png", ":/dialogos/error@2x.png"};

QPushButton* BotonDialogo(const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setFont(QFont(QStringLiteral("Arial"), 12));
    b->setMinimumSize(150, 56);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

dglMsgBox* dglMsgBox::instance()
{
    return ui::InstanciaGlobal<dglMsgBox>();
}

dglMsgBox::dglMsgBox()
{
    IniciarRecursosDialogos();
    setObjectName(QStringLiteral("dglMsgBox"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setStyleSheet(QStringLiteral(
        "dglMsgBox { background: #ffffff; }"
        "QPushButton { background: #f3f5f7; border: 1px solid #8a97a5; border-radius: 6px; padding: 6px 18px; }"
        "QPushButton:pressed { background: #cfd8e2; }"
        "QPushButton:focus { border: 2px solid #1f6fc5; }"));

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(24, 24, 24, 18);
    principal->setSpacing(20);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(20);
    auto* columnaIconos = new QVBoxLayout;
    columnaIconos->addStretch();
    for (int i = 0; i < 4; ++i) {
        imgIcono[i] = new QLabel(this);
        imgIcono[i]->setObjectName(QStringLiteral("imgIcono%1").arg(i));
        QPixmap icono(QString::fromLatin1(kIconos[i]));
        icono.setDevicePixelRatio(1.0);  // shown at 64 x 64
        imgIcono[i]->setPixmap(icono);
        imgIcono[i]->setFixedSize(64, 64);
        columnaIconos->addWidget(imgIcono[i]);
    }
    columnaIconos->addStretch();
    cuerpo->addLayout(columnaIconos);

    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblText->setMinimumWidth(420);
    lblText->setMinimumHeight(90);
    lblText->setTextInteractionFlags(Qt::NoTextInteraction);
    cuerpo->addWidget(lblText, 1);
    principal->addLayout(cuerpo, 1);

    frmBtn[0] = new QWidget(this);
    frmBtn[0]->setObjectName(QStringLiteral("frmBtn0"));
    auto* fila0 = new QHBoxLayout(frmBtn[0]);
    fila0->setContentsMargins(0, 0, 0, 0);
    fila0->addStretch();
    OKButton = BotonDialogo(QStringLiteral("Aceptar"), frmBtn[0]);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = BotonDialogo(QStringLiteral("Cerrar"), frmBtn[0]);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    fila0->addWidget(OKButton);
    fila0->addWidget(CancelButton);

    frmBtn[1] = new QWidget(this);
    frmBtn[1]->setObjectName(QStringLiteral("frmBtn1"));
    auto* fila1 = new QHBoxLayout(frmBtn[1]);
    fila1->setContentsMargins(0, 0, 0, 0);
    fila1->addStretch();
    cmdAceptar = BotonDialogo(QStringLiteral("Aceptar"), frmBtn[1]);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    fila1->addWidget(cmdAceptar);

    principal->addWidget(frmBtn[0]);
    principal->addWidget(frmBtn[1]);

    trmClose = new QTimer(this);
    trmClose->setObjectName(QStringLiteral("trmClose"));
    trmClose->setInterval(800);
    trmClose->setSingleShot(true);

    connect(OKButton, &QPushButton::clicked, this, [this] {
        seleccion = true;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        seleccion = false;
        reject();
    });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { accept(); });
    connect(trmClose, &QTimer::timeout, this, [this] { accept(); });
}

dglMsgBox::~dglMsgBox() = default;

void dglMsgBox::Cargar()
{
    // Design values.
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(15.75);
    lblText->setFont(letra);
    lblText->clear();
    trmClose->stop();

    // Load.
    setWindowIcon(QApplication::windowIcon());
    seleccion = false;
    for (int i = 0; i < 4; ++i)
        imgIcono[i]->setVisible(i == TipoMsgbox);
    const bool pregunta = TipoMsgbox == 0;
    frmBtn[0]->setVisible(pregunta);
    frmBtn[1]->setVisible(!pregunta);
    if (TipoMsgbox == 2)
        trmClose->start();
    QPushButton* porDefecto = !pregunta ? cmdAceptar : CerrarPorDefecto ? CancelButton : OKButton;
    porDefecto->setDefault(true);
    porDefecto->setFocus();
    m_cargado = true;
}

void dglMsgBox::setTexto(const QString& texto)
{
    if (!m_cargado)
        Cargar();
    lblText->setText(texto);
}

void dglMsgBox::AjustarATexto()
{
    adjustSize();
    // adjustSize gives the box the height its wrapped text needs at the width the box asks
    // for, and then narrows a box wider than two thirds of the screen (or the label keeps
    // its minimum width) without the lines the text needs at the width it gets: the label,
    // centred, would cut its first and last line. The height is taken again for the width.
    QLayout* l = layout();
    if (!l || !l->hasHeightForWidth())
        return;
    int ancho = width();
    int alto = l->totalHeightForWidth(ancho);
    if (const QScreen* pantalla = screen()) {
        // Taller than the screen: as wide as the screen allows, so that it takes fewer lines.
        const QRect area = pantalla->availableGeometry();
        const int margen = frameGeometry().width() - width();
        if (alto > area.height() && ancho < area.width() - margen) {
            ancho = area.width() - margen;
            alto = l->totalHeightForWidth(ancho);
        }
    }
    resize(ancho, std::max(alto, height()));
}

void dglMsgBox::keyPressEvent(QKeyEvent* evento)
{
    // The answers are not auto-default, so a focused one passes its Return on to the box;
    // the box gives it to that answer, not to the default the user moved away from. The
    // answer is the box's own focus widget: the key reached the box, whether or not the
    // window system has made it the active window yet.
    const int tecla = evento->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !(evento->modifiers() & ~Qt::KeypadModifier)) {
        for (QPushButton* b : {OKButton, CancelButton, cmdAceptar})
            if (b == focusWidget() && b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
    }
    QDialog::keyPressEvent(evento);
}

void dglMsgBox::done(int resultado)
{
    // Closing unloads the form: the next use loads it again.
    trmClose->stop();
    m_cargado = false;
    QDialog::done(resultado);
}
