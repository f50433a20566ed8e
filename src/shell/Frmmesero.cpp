/*
 * Drives one screen through a session: reading a sign-in code, setting the shared gUsuario,
 * showing the user's menu and carrying out the chosen option. Every change of the key box clicks
 * the hidden Cmdpw, whose handler looks the code up and leads to IngresarSistema, which opens the
 * order screen on a terminal or builds the menu elsewhere. Menu clicks reach EntrarOpcion as
 * captions; it checks them against m_menu and hands screens to DespachoOpciones. CerrarSesion
 * blanks gUsuario and brings the key box back. Form_Resize places the controls and reads gUsuario
 * too, so it has to run again after each sign-in and sign-out.
 */
#include "widgets/controls/ClaveTactil.h"
#include "Frmmesero.h"

#include "widgets/controls/CtlReloj.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/clasBackGround.h"
#include "widgets/controls/xcKeypadMax.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/ModuleEjecutables.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "foundation/UtilidadesSistema.h"
#include "data/session/DAO_Program.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"
#include "ClaveAdicional.h"
#include "DespachoOpciones.h"
#include "ProgramasEstacion.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <exception>

// Kept at global scope because Q_INIT_RESOURCE cannot be used inside a namespace. It has to run
// before a ":/sesion/..." picture is loaded, so both the constructor and the static ImgList call
// it.
static void IniciarRecursosSesion()
{
    Q_INIT_RESOURCE(sesion);
}

namespace {

using ui::Px;

// Design sizes, in twips.
constexpr int kAltoCajaClave = 900;
// Also subtracted from 5800 to get the width of the key box: 5800 - 900 = 4900, so symbol and box
// together always span 5800 twips.
constexpr int kAnchoSimboloClave = 900;
constexpr int kLadoFoto = 600;
constexpr int kArribaFoto = 25;
constexpr int kAnchoNombre = 4500;
constexpr int kAltoPie = 600;
// Smaller than kAltoPie so that labels can be centred in the footer: (600 - 450) / 2 leaves 75
// twips above and below.
constexpr int kAltoEtiquetaPie = 450;
constexpr int kAnchoFecha = 2000;
constexpr int kAnchoOcupacion = 4200;
constexpr int kAnchoReservas = 1500;
constexpr int kLadoImagenLateral = 600;

const QString kFondo = QStringLiteral("#1f2a38");
const QString kFondoPie = QStringLiteral("#141c26");

// The key box: digits only, and no way to paste into it.
class CajaClave : public ui::CajaTexto {
public:
    using ui::CajaTexto::CajaTexto;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The paste shortcut is accepted and dropped here, before the base class sees it;
        // accepting it also keeps it from travelling on to the parent widget.
        if (e->matches(QKeySequence::Paste)) {
            e->accept();
            return;
        }
        ui::CajaTexto::keyPressEvent(e);
    }
};

// Runs a handler; a failure (usually the database's) is reported and the screen stays.
// False when it failed.
template <typename F>
bool Proteger(const char* procedimiento, F&& f)
{
    // The handler's own return statements only leave f, so a handler that stops early still counts
    // as a success; just an exception gives false.
    try {
        f();
        return true;
    } catch (const vb::Error& e) {
        // The last two texts go into a single arg call, which fills both places in one pass. With
        // separate calls, a description containing "%3" would be taken for a place marker.
        ui::MsgBox(QStringLiteral("Error %1 (%2) in procedure %3 of Formulario Frmmesero")
                       .arg(e.Number())
                       .arg(e.Description(), QString::fromUtf8(procedimiento)),
                   ui::vbCritical);
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("Error (%1) in procedure %2 of Formulario Frmmesero")
                       .arg(QString::fromUtf8(e.what()), QString::fromUtf8(procedimiento)),
                   ui::vbCritical);
    }
    return false;
}

void OpcionNoDisponible()
{
    ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
}

// The label belongs to padre, which deletes it. The style sheet set here fixes colour and
// background, so a caller that wants another colour has to replace the whole sheet, as lblReservas
// does.
QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, qreal puntos, bool negrita)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(puntos);
    letra.setBold(negrita);
    l->setFont(letra);
    l->setStyleSheet(QStringLiteral("color: #f5f7fa; background: transparent;"));
    return l;
}

}  // namespace

Frmmesero* Frmmesero::instance()
{
    return ui::InstanciaGlobal<Frmmesero>();
}

// IngresarSistema hides the main window on a terminal, so the window is shown first and then this
// form. CerrarSesion comes last because it gives the focus to the key box.
void Frmmesero::VolverAlIngreso()
{
    Frmmesero* f = instance();
    f->window()->show();
    f->show();
    f->CerrarSesion();
}

Frmmesero::Frmmesero(QWidget* parent) : QWidget(parent)
{
    // Must precede the first QPixmap below; a picture requested before its resource is registered
    // comes out null.
    IniciarRecursosSesion();
    setObjectName(QStringLiteral("Frmmesero"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("Frmmesero { background: %1; }").arg(kFondo));
    resize(1024, 700);

    imgBg = new QLabel(this);
    imgBg->setObjectName(QStringLiteral("imgBg"));
    imgBg->setPixmap(QPixmap(QStringLiteral(":/sesion/fondo.png")));
    imgBg->resize(imgBg->pixmap().size());
    // Mouse events pass through the picture to whatever lies beneath it.
    imgBg->setAttribute(Qt::WA_TransparentForMouseEvents);

    pctFooter = new QWidget(this);
    pctFooter->setObjectName(QStringLiteral("pctFooter"));
    pctFooter->setAttribute(Qt::WA_StyledBackground, true);
    pctFooter->setStyleSheet(QStringLiteral("#pctFooter { background: %1; border-top: 1px solid #2c3b4d; }")
                                 .arg(kFondoPie));

    // ---- key entry ----
    imgClave = new QLabel(this);
    imgClave->setObjectName(QStringLiteral("imgClave"));
    imgClave->setPixmap(QPixmap(QStringLiteral(":/sesion/clave.png"))
                            .scaled(Px(kAnchoSimboloClave) - 2, Px(kAltoCajaClave) - 2, Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation));
    imgClave->setAlignment(Qt::AlignCenter);
    imgClave->resize(Px(kAnchoSimboloClave), Px(kAltoCajaClave));

    Txtpw = new CajaClave(this);
    Txtpw->setObjectName(QStringLiteral("Txtpw"));
    QFont letraClave(QStringLiteral("Arial"));
    letraClave.setPointSize(26);
    letraClave.setBold(true);
    letraClave.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    Txtpw->setFont(letraClave);
    Txtpw->setAlignment(Qt::AlignCenter);
    ui::EstablecerCaracterClave(Txtpw, QChar(0x25CF));
    // Appended to the sheet the box already has, so rules set earlier, including by the call just
    // above, are kept.
    Txtpw->setStyleSheet(Txtpw->styleSheet() +
                         QStringLiteral("\nQLineEdit { background: #ffffff; color: #1f2a38; border: 2px solid "
                                        "#90a4ae; border-radius: 8px; }"
                                        "\nQLineEdit:focus { border: 2px solid #ff7043; }"));
    // The validator judges typed input. QLineEdit::setText does not consult it, so the keypad
    // handler, which uses setText, must add nothing but digits itself.
    Txtpw->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Txtpw));
    Txtpw->setContextMenuPolicy(Qt::NoContextMenu);
    Txtpw->setAcceptDrops(false);
    Txtpw->setDragEnabled(false);
    // The limit also holds for setText, so keypad digits beyond the 32nd are cut off.
    Txtpw->setMaxLength(32);
    Txtpw->resize(Px(5800 - kAnchoSimboloClave), Px(kAltoCajaClave));
    // Only digits, Backspace and Enter reach the box; Ctrl+V becomes nothing.
    Txtpw->KeyPress = [](int& KeyAscii) {
        // Setting KeyAscii to 0 drops the key. 8 is Backspace and 13 is Enter; Ctrl+V arrives as
        // 22 and is dropped like a letter.
        const bool digito = KeyAscii >= '0' && KeyAscii <= '9';
        if (!digito && KeyAscii != 8 && KeyAscii != 13)
            KeyAscii = 0;
    };

    // Never shown: it exists so that a text change can trigger the sign-in handler. click() works
    // on a hidden button as long as it is enabled.
    Cmdpw = new QPushButton(this);
    Cmdpw->setObjectName(QStringLiteral("Cmdpw"));
    Cmdpw->hide();
    connect(Cmdpw, &QPushButton::clicked, this, [this] {
        // A code that could not be looked up (the database server away) is emptied once the
        // message is closed: the user types it again from the start, as the message asks,
        // and does not add it to the one that failed.
        if (!Proteger("Cmdpw_Click", [this] { Cmdpw_Click(); }) && gUsuario.Nombre().isEmpty())
            Txtpw->clear();
    });
    // Runs the lookup after each change, typed, tapped or made by code. clear() on a filled box
    // therefore re-enters Cmdpw_Click, which returns at once because the text is then too short.
    connect(Txtpw, &QLineEdit::textChanged, Cmdpw, &QPushButton::click);

    xcKeypad = new xcKeypadMax(this);
    xcKeypad->setObjectName(QStringLiteral("xcKeypad"));
    xcKeypad->resize(xcKeypad->sizeHint());
    connect(xcKeypad, &xcKeypad::KeyPress, this, &Frmmesero::xcKeypad_KeyPress);

    // ---- session ----
    pctFotoEmpleado = new QLabel(this);
    pctFotoEmpleado->setObjectName(QStringLiteral("pctFotoEmpleado"));
    pctFotoEmpleado->resize(Px(kLadoFoto), Px(kLadoFoto));
    pctFotoEmpleado->setStyleSheet(QStringLiteral("background: #ffffff; border-radius: 4px;"));
    pctFotoEmpleado->hide();
    lblNombreUsuario = Etiqueta(this, QStringLiteral("lblNombreUsuario"), QString(), 14, true);
    lblNombreUsuario->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNombreUsuario->resize(Px(kAnchoNombre), Px(kLadoFoto));

    frmBotones = new MatrizBotones(this);
    frmBotones->setObjectName(QStringLiteral("frmBotones"));
    frmBotones->hide();
    frmSubMenu = new MatrizBotones(this);
    frmSubMenu->setObjectName(QStringLiteral("frmSubMenu"));
    frmSubMenu->hide();
    // Both menus share one look. The colours hold red in the lowest byte: 0x003D8BF4 is red F4,
    // green 8B, blue 3D, which gives the orange.
    for (MatrizBotones* m : {frmBotones, frmSubMenu}) {
        m->setBgBotonNormal(0x00F7F3EFu);  // a light face
        m->setBgBotonPivote(0x003D8BF4u);  // orange for the selected button
        m->setSeparador(60);
    }
    connect(frmBotones, &MatrizBotones::Click, this, &Frmmesero::frmBotones_Click);
    connect(frmSubMenu, &MatrizBotones::Click, this, &Frmmesero::frmSubMenu_Click);

    // ---- footer: business date, occupancy, reservations, clock ----
    lblFechaSistem = Etiqueta(this, QStringLiteral("lblFechaSistem"), QString(), 14, true);
    lblFechaSistem->setCursor(Qt::PointingHandCursor);
    lblFechaSistem->resize(Px(kAnchoFecha), Px(kAltoEtiquetaPie));
    // QLabel has no clicked signal; eventFilter turns a mouse release on this label into a call of
    // lblFechaSistem_Click.
    lblFechaSistem->installEventFilter(this);

    mvwFechaSistema = new QCalendarWidget(this);
    mvwFechaSistema->setObjectName(QStringLiteral("mvwFechaSistema"));
    mvwFechaSistema->setLocale(vb::Locale());
    mvwFechaSistema->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mvwFechaSistema->setGridVisible(true);
    mvwFechaSistema->resize(Px(4500), Px(3300));
    mvwFechaSistema->setStyleSheet(QStringLiteral("QCalendarWidget { background: #ffffff; }"));
    mvwFechaSistema->hide();

    lblOcupacion = Etiqueta(this, QStringLiteral("lblOcupacion"), QStringLiteral("Ocuapación personas y mesas"), 12,
                            false);
    lblOcupacion->resize(Px(kAnchoOcupacion), Px(kAltoEtiquetaPie));

    lblReservas = Etiqueta(this, QStringLiteral("lblReservas"), QStringLiteral("Reservas"), 12, true);
    lblReservas->setStyleSheet(QStringLiteral("color: #ffcc80; background: transparent; text-decoration: underline;"));
    lblReservas->setCursor(Qt::PointingHandCursor);
    lblReservas->resize(Px(kAnchoReservas), Px(kAltoEtiquetaPie));
    lblReservas->installEventFilter(this);
    // Hidden until Form_Resize finds that the user has the entity "Reservas"; that method alone
    // decides its visibility afterwards.
    lblReservas->hide();

    TextHoraSistema = new CtlReloj(this);
    TextHoraSistema->setObjectName(QStringLiteral("TextHoraSistema"));
    // With red in the lowest byte these are #f5f7fa and, on the next line, #141c26: the text
    // colour of the labels and the footer background, so the clock blends into the footer. A
    // change to kFondoPie needs the same change here.
    TextHoraSistema->setColor(0x00FAF7F5u);
    TextHoraSistema->setBColor(0x00261C14u);

    // ---- side pictures ----
    const char* const kImagenes[4] = {":/sesion/tablet.png", ":/sesion/soporte.png", ":/sesion/remoto.png",
                                      ":/sesion/manual.png"};
    // Pictures, tips and the cases of Img_Click share the index 0 to 3; reordering one means
    // reordering the others.
    const char* const kAyudas[4] = {"Red de tabletas", "Mensaje a soporte", "Soporte remoto", "Manual de usuario"};
    for (int i = 0; i < 4; ++i) {
        Img[i] = new QLabel(this);
        Img[i]->setObjectName(QStringLiteral("Img%1").arg(i));
        Img[i]->setPixmap(QPixmap(QString::fromLatin1(kImagenes[i]))
                              .scaled(Px(kLadoImagenLateral) - 4, Px(kLadoImagenLateral) - 4, Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation));
        Img[i]->setAlignment(Qt::AlignCenter);
        Img[i]->setToolTip(QString::fromUtf8(kAyudas[i]));
        Img[i]->setCursor(Qt::PointingHandCursor);
        // The left edges fall at 200, 950, 1700 and 2450 twips; with a width of 600 that leaves a
        // gap of 150 between neighbours. Form_Resize does not move them, since they hang from the
        // top left corner.
        Img[i]->setGeometry(Px(200 + i * 750), Px(kArribaFoto), Px(kLadoImagenLateral), Px(kLadoImagenLateral));
        Img[i]->installEventFilter(this);
    }

    trmProcesos = new QTimer(this);
    trmProcesos->setObjectName(QStringLiteral("trmProcesos"));
    // In milliseconds. The timer is only configured here; Form_Load starts it, so a form that is
    // built but not shown through Mostrar runs no checks.
    trmProcesos->setInterval(5000);
    connect(trmProcesos, &QTimer::timeout, this, &Frmmesero::trmProcesos_Timer);

    // Puts the background picture behind all its siblings, since they share the same parent and
    // would otherwise depend on creation order.
    imgBg->lower();
    Form_Resize();

    // The date shown follows the business date when another station moves it on.
    FechaTrabajo::alCambiar() = [yo = QPointer<Frmmesero>(this)](const QDate& nueva) {
        // The callback is held outside this form, so it keeps a QPointer, which becomes null when
        // the form is destroyed, instead of a bare this.
        if (yo)
            yo->lblFechaSistem->setText(nueva.toString(vb::ShortDateFormat()));
    };
}

// Defined here, where the DAO classes and clasBackGround are complete types, because the
// unique_ptr members of the header need that to delete them. The body removes the date callback
// set by the constructor.
Frmmesero::~Frmmesero()
{
    FechaTrabajo::alCambiar() = nullptr;
}

// Created on first use and kept until the form is destroyed; usuarios() and asistencia() follow
// the same pattern. The returned reference must not outlive the form.
DAO_XX0100& Frmmesero::ajustes()
{
    if (!m_ajustes)
        m_ajustes = std::make_unique<DAO_XX0100>();
    return *m_ajustes;
}

Dao_Pw& Frmmesero::usuarios()
{
    if (!m_usuarios)
        m_usuarios = std::make_unique<Dao_Pw>();
    return *m_usuarios;
}

DAO_Program& Frmmesero::asistencia()
{
    if (!m_asistencia)
        m_asistencia = std::make_unique<DAO_Program>();
    return *m_asistencia;
}

QPixmap Frmmesero::ImgList(int numero)
{
    // Menu entries bring their own picture number, so one outside the range gives a null pixmap
    // and the button simply has no picture.
    if (numero < 1 || numero > 24)
        return {};
    IniciarRecursosSesion();
    // The number is padded to two digits: 3 loads "03.png" and 12 loads "12.png".
    return QPixmap(QStringLiteral(":/sesion/menu/%1.png").arg(numero, 2, 10, QLatin1Char('0')));
}

// ---------------------------------------------------------------------------------
// Loading, layout, activation
// ---------------------------------------------------------------------------------

void Frmmesero::Mostrar()
{
    if (!m_cargado) {
        // Set before loading, because Form_Load can open message boxes that process events; a
        // second call of Mostrar in the meantime then does not load again.
        m_cargado = true;
        Form_Load();
    }
    show();
}

void Frmmesero::Form_Load()
{
    Fechando();
    ajustes();
    Txtpw->clear();
    setWindowIcon(QApplication::windowIcon());
    // An invalid business date leaves the label empty until RefrescarFecha or the date callback
    // fills it.
    lblFechaSistem->setText(gFechaTrabajo.isValid() ? gFechaTrabajo.toString(vb::ShortDateFormat()) : QString());
    trmProcesos->start();
}

void Frmmesero::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Form_Resize();
}

void Frmmesero::Form_Resize()
{
    // Each placement stands alone: one that cannot be made is skipped.
    const int ancho = width();
    const int alto = height();
    const auto paso = [](auto&& f) {
        try {
            f();
        } catch (...) {
        }
    };
    // Positions are measured from the bottom edge, so the picture stays in the lower left corner
    // at any window height.
    paso([&] { imgBg->move(0, alto - imgBg->height()); });
    paso([&] { pctFooter->setGeometry(0, alto - Px(kAltoPie), ancho, Px(kAltoPie)); });
    paso([&] { mvwFechaSistema->move(lblFechaSistem->x(), alto - pctFooter->height() - mvwFechaSistema->height()); });
    paso([&] {
        Txtpw->move(ancho / 2, (alto - Txtpw->height() - xcKeypad->height()) / 2);
    });
    // The symbol sits against the left of the key box and the keypad starts at the symbol's left
    // edge, so the box must be placed first, then the symbol, then the keypad.
    paso([&] { imgClave->move(Txtpw->x() - imgClave->width(), Txtpw->y()); });
    paso([&] { xcKeypad->move(imgClave->x(), Txtpw->y() + Txtpw->height() + Px(120)); });
    paso([&] {
        pctFotoEmpleado->move(ancho - pctFotoEmpleado->width() - Px(120), Px(kArribaFoto));
        lblNombreUsuario->move(ancho - pctFotoEmpleado->width() - lblNombreUsuario->width() - Px(240),
                               Px(kArribaFoto));
    });
    const int arribaPie = alto - Px(kAltoPie) + (Px(kAltoPie) - Px(kAltoEtiquetaPie)) / 2;
    // The footer labels are chained from the left, each using the position of the one before: date
    // at 200 twips, occupancy at 200 + 2000 + 400 = 2600, reservations at 2600 + 4200 + 200 =
    // 7000. Keep this order.
    paso([&] { lblFechaSistem->move(Px(200), arribaPie); });
    paso([&] { lblOcupacion->move(lblFechaSistem->x() + lblFechaSistem->width() + Px(400), arribaPie); });
    paso([&] {
        TextHoraSistema->move(ancho - TextHoraSistema->width() - Px(200),
                              arribaPie + (Px(kAltoEtiquetaPie) - TextHoraSistema->height()) / 2);
    });
    paso([&] {
        // Read from gUsuario on every layout, which is why signing in and out both call
        // Form_Resize after changing the user.
        const bool visible = gUsuario.EntidadActiva(QStringLiteral("Reservas"));
        lblReservas->setVisible(visible);
        if (visible)
            lblReservas->move(lblOcupacion->x() + lblOcupacion->width() + Px(200), arribaPie);
    });
    paso([&] { ColocarMenus(); });
    // The footer is a sibling of the labels that lie on it, not their parent, so it has to stay
    // below them in the stacking order.
    pctFooter->stackUnder(lblFechaSistem);
}

void Frmmesero::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // ActivationChange arrives both when the window gains and when it loses activation; the second
    // test keeps the gain only.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void Frmmesero::Form_Activate()
{
    // The innermost menu on view gets the focus. With no menu visible nobody has one open, so the
    // key box takes it and typing can start at once.
    if (frmSubMenu->isVisible())
        frmSubMenu->setFocus();
    else if (frmBotones->isVisible())
        frmBotones->setFocus();
    else
        Txtpw->setFocus();
}

bool Frmmesero::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        auto* raton = static_cast<QMouseEvent*>(evento);
        auto* w = qobject_cast<QWidget*>(objeto);
        // Counts as a click only when the left button is released inside the widget, so pressing
        // on a label and dragging away before releasing cancels it. Returning true below ends the
        // event's handling.
        if (raton->button() == Qt::LeftButton && w && w->rect().contains(raton->position().toPoint())) {
            if (objeto == lblFechaSistem) {
                lblFechaSistem_Click();
                return true;
            }
            if (objeto == lblReservas) {
                Proteger("lblReservas_Click", [this] { lblReservas_Click(); });
                return true;
            }
            for (int i = 0; i < 4; ++i)
                if (objeto == Img[i]) {
                    Img_Click(i);
                    return true;
                }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------
// Key entry and sign-in
// ---------------------------------------------------------------------------------

void Frmmesero::xcKeypad_KeyPress(const QVariant& tecla)
{
    // Digits arrive as a short and are appended as text: "12" plus 3 becomes "123". One tap is one
    // setText, hence one lookup. Other keys arrive as text, and of those only "Clear" has an
    // effect.
    if (tecla.typeId() == QMetaType::Short) {
        Txtpw->setText(Txtpw->text() + QString::number(tecla.toInt()));
        Txtpw->setFocus();
    } else if (tecla.toString() == QLatin1String("Clear")) {
        Txtpw->clear();
        Txtpw->setFocus();
    }
}

void Frmmesero::Cmdpw_Click()
{
    const QString codigo = Txtpw->text();
    // The lookup starts at the seventh digit. An eight-digit code is thus looked up twice, at
    // seven and at eight digits.
    if (codigo.size() <= 6)
        return;
    // Replaces the current user even when nothing matches. If the lookup throws, the assignment
    // does not happen and gUsuario keeps its former value.
    gUsuario = usuarios().getUsuarioClave(codigo);
    // No match leaves the text in place without a message, since the user may still be typing the
    // rest of a longer code.
    if (gUsuario.Nombre().isEmpty())
        return;
    // gUsuario is already filled while the second key is asked, so every outcome other than a
    // right key must go through CerrarSesion to blank it again.
    if (gUsuario.labor() == QLatin1String("MAESTRO") && gClaveAdicional) {
        bool ok = false;
        ValidarClaveAdicional(ok);
        if (ok)
            IngresarSistema();
        else
            CerrarSesion();
        return;
    }
    IngresarSistema();
}

void Frmmesero::ValidarClaveAdicional(bool& ok)
{
    ok = false;
    // On the program's own keypad: a touch station has no keyboard.
    ClaveTactil caja(QStringLiteral(" Ingrese el Password "), this);
    caja.setObjectName(QStringLiteral("dlgClaveAdicional"));
    caja.setWindowTitle(ui::TituloAplicacion());
    // Cancelling is not a separate way out: it is passed on to Verificar as an empty text.
    const QString respuesta = caja.exec() == QDialog::Accepted ? caja.txtClave->text() : QString();
    switch (ClaveAdicional::Verificar(respuesta)) {
    case ClaveAdicional::Resultado::Correcta:
        ok = true;
        break;
    case ClaveAdicional::Resultado::Corta:
        ui::MsgBox(QStringLiteral("La clave debe ser un valor mayor a 4 digitos"), ui::vbCritical,
                   QStringLiteral("Error"));
        break;
    case ClaveAdicional::Resultado::Incorrecta:
        ui::MsgBox(QStringLiteral("La clave Incorrecta"), ui::vbCritical, QStringLiteral("Error"));
        break;
    case ClaveAdicional::Resultado::SinConfigurar:
        ui::MsgBox(QStringLiteral("La clave adicional no ha sido configurada"), ui::vbCritical,
                   QStringLiteral("Error"));
        break;
    }
}

void Frmmesero::IngresarSistema()
{
    // A terminal skips the menu, the photo and setIngreso. The typed code also stays in the hidden
    // box until VolverAlIngreso calls CerrarSesion, which clears it.
    if (gTipoTerminal.trimmed() == QLatin1String("TERMINAL")) {
        // The order screen is the whole session of a terminal; the main window steps aside.
        if (!DespachoOpciones::Abrir(DespachoOpciones::kPedidoTerminal)) {
            OpcionNoDisponible();
            CerrarSesion();
            return;
        }
        // When this form is itself the top-level window, nothing is hidden.
        if (window() != this)
            window()->hide();
        return;
    }
    // The menu must be built before OrganizarMenu, which fills the buttons from m_menu.
    CargarMenuUsuario();
    MostrarUsuario();
    OrganizarMenu();
    gRegimen = gUsuario.Nombre() == QLatin1String("CAJERO") ? QStringLiteral("Simplificado")
                                                             : ajustes().getVariable(QStringLiteral("Regimen"));
    Cmdpw->hide();
    Txtpw->hide();
    imgClave->hide();
    xcKeypad->hide();
    mvwFechaSistema->hide();
    // Needed after the sign-in to decide on the reservations label for the new user.
    Form_Resize();
    frmBotones->setFocus();
    Fechando();
    // Fires the lookup handler once more; the empty text ends it there, and the user just signed
    // in is kept.
    Txtpw->clear();
    // Asked for again because Fechando may have shown message boxes in between.
    frmBotones->setFocus();
}

void Frmmesero::MostrarUsuario()
{
    // A user without a photo shows a plain silhouette.
    const QPixmap foto = gUsuario.Imagen().isNull() ? QPixmap(QStringLiteral(":/sesion/usuario.png"))
                                                    : QPixmap::fromImage(gUsuario.Imagen());
    lblNombreUsuario->setText(gUsuario.Nombre());
    pctFotoEmpleado->setPixmap(QPixmap());
    pctFotoEmpleado->show();
    // The painter is created once and reused; each sign-in only gives it the new picture.
    if (!m_pintorFoto)
        m_pintorFoto = std::make_unique<clasBackGround>();
    m_pintorFoto->setForm(pctFotoEmpleado);
    m_pintorFoto->setImagen(foto);
    m_pintorFoto->setScaleMargin(2);
    m_pintorFoto->Refresh();
    // Reached once per sign-in that gets as far as the menu, since IngresarSistema is the sole
    // caller of this method.
    asistencia().setIngreso();
}

void Frmmesero::CerrarSesion()
{
    // Blanked before anything else: Form_Resize below reads it for the reservations label, and an
    // empty name is what makes EntrarOpcion refuse options. m_menu itself keeps the last user's
    // entries.
    gUsuario = clsUsuario();
    lblNombreUsuario->clear();
    pctFotoEmpleado->hide();
    frmBotones->hide();
    Txtpw->show();
    xcKeypad->show();
    imgClave->show();
    Txtpw->clear();
    Form_Resize();
    Txtpw->setFocus();
}

void Frmmesero::Fechando()
{
    const QDate hoy = QDate::currentDate();
    // A station with either server flag set skips this first warning but not the year check below.
    // Elsewhere both can appear: with the PC on 1 January and the business date still on 31
    // December, the user sees one after the other.
    if (hoy != gFechaTrabajo && !gServidorUnoUno && !gServidorUnoMuchos)
        ui::MsgBox(QStringLiteral("La fecha de trabajo no coincide con la del PC Ajuste! "), ui::vbOKOnly,
                   gNombreEstablecimiento);
    // An invalid QDate has year 0, so a business date that was never set ends up here too.
    if (hoy.year() != gFechaTrabajo.year())
        ui::MsgBox(QStringLiteral("Corrija la fecha y hora"), ui::vbOKOnly, gNombreEstablecimiento);
}

void Frmmesero::RefrescarFecha()
{
    lblFechaSistem->setText(ajustes().RefrescarFechaSistema());
}

// ---------------------------------------------------------------------------------
// Main menu and dispatcher
// ---------------------------------------------------------------------------------

void Frmmesero::CargarMenuUsuario()
{
    // The day's sales are passed as the hook itself, not as a figure. The two lines below drop the
    // sub-menu state of the previous user.
    m_menu = MenuUsuario::Construir(gUsuario, gModoFuncionamiento, DespachoOpciones::totalVentasDia);
    m_grupoActual.clear();
    m_opcionesSubMenu.clear();
}

void Frmmesero::ColocarMenus()
{
    // Main menu along the right edge, the sub-menu flush against its left.
    frmBotones->setGeometry(width() - Px(3000), Px(650), Px(3000), height() - Px(1500));
    // The sub-menu's left edge lies 3000 + 3500 = 6500 twips from the right side. Both columns
    // start at 650 and are 1500 shorter than the form, so they end 850 above the bottom, clear of
    // the 600 high footer.
    frmSubMenu->setGeometry(frmBotones->x() - Px(3500), Px(650), Px(3500), height() - Px(1500));
}

void Frmmesero::OrganizarMenu()
{
    ColocarMenus();
    frmBotones->setVisible(true);
    LlenarMatriz(frmBotones, m_menu.OpcionesMenu);
    frmBotones->raise();
    frmSubMenu->raise();
}

void Frmmesero::LlenarMatriz(MatrizBotones* matriz, const DiccionarioMenu& opciones)
{
    // One row per option. Button i stands for entry i of the list, and the click handlers rely on
    // this to turn an index back into a caption.
    const auto n = qint16(opciones.size());
    matriz->setFilas(n);
    matriz->setNumeroElementos(n);
    matriz->Distribuir(true, n > 7 ? 1 : 7);
    for (int i = 0; i < n; ++i) {
        matriz->setCaption(i, opciones[i].caption);
        matriz->setPicture(i, ImgList(opciones[i].imagen).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The selection overlay stands on the first button: it shows that button's picture.
    if (n > 0)
        matriz->setPicture(n, ImgList(opciones[0].imagen).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Frmmesero::MostrarSubMenu(const QString& grupo)
{
    // Pending events run before m_menu is read, so the lookup below sees whatever state they
    // leave.
    vb::DoEvents();
    if (!m_menu.SubMenus.contains(grupo))
        return;
    // Set even when the group turns out to be empty, so SubMenuActual names it although no column
    // is shown.
    m_grupoActual = grupo;
    m_opcionesSubMenu = m_menu.SubMenus.value(grupo);
    if (m_opcionesSubMenu.isEmpty()) {
        // A group without entries for this user: an empty column.
        frmSubMenu->hide();
        return;
    }
    frmSubMenu->setVisible(true);
    LlenarMatriz(frmSubMenu, m_opcionesSubMenu);
    frmSubMenu->raise();
    frmSubMenu->setFocus();
}

QStringList Frmmesero::CaptionsMenu() const
{
    QStringList l;
    if (!frmBotones->Modo())
        return l;
    for (int i = 0; i < frmBotones->NumeroElementos(); ++i)
        l << frmBotones->Caption(i);
    return l;
}

QStringList Frmmesero::CaptionsSubMenu() const
{
    QStringList l;
    // isVisible() is also false while the window itself is hidden, and the list is then empty as
    // well.
    if (!frmSubMenu->isVisible())
        return l;
    for (int i = 0; i < frmSubMenu->NumeroElementos(); ++i)
        l << frmSubMenu->Caption(i);
    return l;
}

void Frmmesero::frmBotones_Click(int Index)
{
    // Closed before the option is known: a group opens it again with its own entries, and any
    // other option leaves it closed.
    frmSubMenu->hide();
    if (Index >= 0 && Index < m_menu.OpcionesMenu.size())
        EntrarOpcion(m_menu.OpcionesMenu[Index].caption);
}

void Frmmesero::frmSubMenu_Click(int Index)
{
    // An index outside the entries is ignored. The sub-menu is not hidden here, so it stays open
    // after a choice.
    if (Index >= 0 && Index < m_opcionesSubMenu.size())
        EntrarOpcion(m_opcionesSubMenu[Index].caption);
}

bool Frmmesero::Ofrecida(const QString& opcion) const
{
    const auto contiene = [&](const DiccionarioMenu& d) {
        for (const EntradaMenu& e : d)
            if (e.caption == opcion)
                return true;
        return false;
    };
    // Looks in the main menu first, then in every group, whether or not that group is open, so an
    // option can be entered by caption without opening its group.
    if (contiene(m_menu.OpcionesMenu))
        return true;
    for (const DiccionarioMenu& d : m_menu.SubMenus)
        if (contiene(d))
            return true;
    return false;
}

void Frmmesero::EntrarOpcion(const QString& opcion)
{
    // The tests run from general to particular: offered, group, "Salir", known screen, wired
    // screen, then the conditions of single options. Each return leaves only the lambda.
    // RefrescarFecha comes first, so a failure there is reported and the option is not performed.
    Proteger("EntrarOpcion", [&] {
        RefrescarFecha();
        // Only what the signed-in user's menu offers is performed.
        if (gUsuario.Nombre().isEmpty() || !Ofrecida(opcion))
            return;
        if (MenuUsuario::Grupos().contains(opcion)) {
            MostrarSubMenu(opcion);
            return;
        }
        if (opcion == QLatin1String("Salir")) {
            CerrarSesion();
            return;
        }
        if (!MenuUsuario::Pantallas().contains(opcion))
            return;  // "Asistencia" opens nothing
        if (!DespachoOpciones::Registrada(opcion)) {
            OpcionNoDisponible();
            return;
        }
        // The hook is optional: without it the check is skipped and the order screen opens
        // directly. With it, a count of 0 gives the message and any positive count goes on.
        if (opcion == QLatin1String("Vender") && DespachoOpciones::cantidadProductosRegistrados) {
            // A count that could not be read was told as such; it says nothing about the
            // catalogue, and the order screen does not open on it.
            const int productos = DespachoOpciones::cantidadProductosRegistrados();
            if (productos < 0)
                return;
            if (productos == 0) {
                ui::MsgBox(QStringLiteral("No hay productos registrados"), ui::vbExclamation, gNombreEstablecimiento);
                return;
            }
        }
        if (opcion == QLatin1String("Registrar Saldo")) {
            // Unknown sales count as sales: the count then needs the later right.
            const double ventas = DespachoOpciones::totalVentasDia ? DespachoOpciones::totalVentasDia() : 1;
            // With sales of 0 the option opens without the extra right. With sales above 0, or
            // with no hook, which counts as 1, the user needs it.
            if (ventas > 0 && !gUsuario.FuncionActiva(QStringLiteral("Registrar Saldo despues de la primera venta"))) {
                ui::MsgBox(QStringLiteral("Funcion no Habilidata"), ui::vbExclamation, gNombreEstablecimiento);
                return;
            }
        }
        DespachoOpciones::Abrir(opcion);
    });
}

// ---------------------------------------------------------------------------------
// Timer, side pictures, labels
// ---------------------------------------------------------------------------------

void Frmmesero::trmProcesos_Timer()
{
    ProgramasEstacion::Verificar();
}

void Frmmesero::Img_Click(int Index)
{
    Proteger("Img_Click", [&] {
        switch (Index) {
        case 0:
            if (!DespachoOpciones::Abrir(DespachoOpciones::kRedTablet))
                OpcionNoDisponible();
            break;
        case 1:
            if (!DespachoOpciones::Abrir(DespachoOpciones::kSoporte))
                OpcionNoDisponible();
            break;
        case 2:
            // The configured path may use the platform's own separators, so it is trimmed and
            // converted to forward slashes before the program is started.
            if (!ModuleEjecutables::IniciarPrograma(QDir::fromNativeSeparators(gDireccionTeamViewer.trimmed())))
                ui::MsgBox(QStringLiteral("La ubicación del archivo no ha sido configurada"), ui::vbExclamation);
            break;
        case 3: {
            const QString manual = Utilidades::RutaAplicacion() + QStringLiteral("/MANUAL.pdf");
            // A missing manual is passed over without a message.
            if (Utilidades::ExisteArchivo(manual))
                Utilidades::AbrirArchivo(manual);
            break;
        }
        default:
            break;
        }
    });
}

void Frmmesero::lblReservas_Click()
{
    // The hook may be unset, and calling an empty one would fail, so it is tested first. When it
    // is set, its text is shown as it comes.
    if (!DespachoOpciones::detalleReservasHoy) {
        OpcionNoDisponible();
        return;
    }
    ui::MsgBox(DespachoOpciones::detalleReservasHoy(), ui::vbInformation, gNombreEstablecimiento);
}

void Frmmesero::lblFechaSistem_Click()
{
    // An invalid business date leaves the calendar on the day it had selected.
    if (gFechaTrabajo.isValid())
        mvwFechaSistema->setSelectedDate(gFechaTrabajo);
    mvwFechaSistema->show();
    // Raised because the calendar shares its parent with the key box and the menus and could
    // otherwise open behind them. IngresarSistema hides it again at the next sign-in.
    mvwFechaSistema->raise();
}
