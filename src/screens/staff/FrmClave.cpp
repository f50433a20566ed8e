/*
 * Changes the signed-in user's key in two steps driven by one button. The textChanged slots copy
 * each box into m_primera or m_segunda and set m_paso to 1 or 2, and Cmdcl_Click reads m_paso to
 * decide what to do. Step 1 runs ClaveDebil on the first box and, if it passes, swaps in the
 * second; otherwise the two copies are compared and the key is stored through gUsuario. clear() on
 * a box that holds text also fires textChanged, so m_paso has to be reset after the boxes are
 * cleared, not before.
 */
#include "widgets/controls/TecladoEnPantalla.h"
#include "FrmClave.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/controls/ModuleMsg.h"
#include "foundation/Variables.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"

namespace {

constexpr int kLargoMinimoCodigo = 7;  // the sign-in box looks a code up from 7 characters on

// Accepts only the ASCII digits 0 to 9, which is narrower than QChar::isDigit. An empty text
// passes, so callers must check the length themselves.
bool soloDigitos(const QString& texto)
{
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

FrmClave* FrmClave::instance()
{
    return ui::InstanciaGlobal<FrmClave>();
}

FrmClave::FrmClave(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmClave"));
    setWindowTitle(QStringLiteral("Nueva Contraseña"));
    resize(ui::SizeTw(8400, 6000));

    Label1 = new QLabel(
        QStringLiteral("La Contraseña corresponde a cuatro caracteres alfa numericos y ellos son su acceso a el sistema.\n"
                       "Esta contraseña es personal e intrasferible, esta bajo su responsabilidad.\n"
                       "La utilizacion indebida de esta contraseña es su responsabilidad.\n"
                       "Para el ingreso al sistema necesitara de su codigo personal y su contraseña.\n"
                       "Vigile su contraseña y no permita que otras personas la conzcan por que puede tener "
                       "problemas.\n"
                       "Cambie su contraseña regularmente."),
        this);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(11.25);
    Label1->setFont(arial);
    Label1->setWordWrap(true);
    Label1->setGeometry(ui::RectTw(240, 120, 7900, 3000));

    Lbl1 = new QLabel(QStringLiteral("Nueva Contraseña"), this);
    Lbl1->setGeometry(ui::RectTw(240, 3300, 4000, 300));
    Lbl2 = new QLabel(QStringLiteral("Repita  La Nueva Contraseña"), this);
    Lbl2->setGeometry(ui::RectTw(240, 3300, 4000, 300));
    Lbl2->hide();
    Txt1 = new QLineEdit(this);
    Txt1->setObjectName(QStringLiteral("Txt1"));
    Txt2 = new QLineEdit(this);
    Txt2->setObjectName(QStringLiteral("Txt2"));
    // Both boxes share one rectangle, as do their labels, so only one pair may be visible at a
    // time; Cmdcl_Click and ReiniciarPantalla do the swapping.
    for (QLineEdit* t : {Txt1, Txt2}) {
        t->setEchoMode(QLineEdit::Password);
        t->setGeometry(ui::RectTw(240, 3700, 4000, 600));
        ui::CajaTactil(t);
    }
    Txt2->hide();
    TecladoEnPantalla::Adjuntar(Txt1);
    TecladoEnPantalla::Adjuntar(Txt2);
    Cmdcl = new QPushButton(QStringLiteral("Aceptar"), this);
    Cmdcl->setObjectName(QStringLiteral("Cmdcl"));
    Cmdcl->setGeometry(ui::RectTw(4500, 3600, 1800, 700));
    // The way out a finger takes, right of "Aceptar": as closing the window.
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setGeometry(ui::RectTw(6450, 3600, 1800, 700));
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);

    connect(Txt1, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_primera = t;
        m_paso = 1;
    });
    connect(Txt2, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_segunda = t;
        m_paso = 2;
    });
    connect(Cmdcl, &QPushButton::clicked, this, &FrmClave::Cmdcl_Click);
}

void FrmClave::showEvent(QShowEvent* evento)
{
    if (!m_cargado) Form_Load();
    QWidget::showEvent(evento);
}

void FrmClave::closeEvent(QCloseEvent* evento)
{
    m_cargado = false;
    evento->accept();
}

void FrmClave::Form_Load()
{
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    Txt1->clear();
    Txt2->clear();
    Txt1->show();
    Lbl1->show();
    Txt2->hide();
    Lbl2->hide();
    m_primera.clear();
    m_segunda.clear();
    // Comes after the clear() calls above, whose signals may have set the step to 1 or 2.
    m_paso = 0;
}

// Runs the cheap checks first and the user lookups last. It returns true for a key to refuse,
// including when the person has no positive employee number, since no sign-in code can then be
// formed.
bool FrmClave::ClaveDebil(const QString& clave, qint32 idTercero, qint32 idEmpleado)
{
    if (clave.size() < 3 || !soloDigitos(clave)) return true;
    try {
        if (clave == ClavesUsuario::ClaveInicial()) return true;
    } catch (const vb::Error&) {
        // Without a default PIN in the settings there is none to compare with.
    }
    // Employee 12 with key 3456 gives "123456", six characters, and is refused. Employee 12345
    // with key 6789 gives "123456789", and the loop below looks up "1234567", "12345678" and
    // "123456789".
    const QString codigo = QString::number(idEmpleado) + clave;
    if (idEmpleado <= 0 || codigo.size() < kLargoMinimoCodigo) return true;
    // The sign-in box tries the code as it grows: no prefix of it may sign someone else in.
    Dao_Pw usuarios;
    for (int largo = kLargoMinimoCodigo; largo <= codigo.size(); ++largo) {
        const clsUsuario otro = usuarios.getUsuarioClave(codigo.left(largo));
        // An empty name means nobody signs in with that prefix. A match on the same person is
        // allowed, so users do not collide with their own present key.
        if (!otro.Nombre().isEmpty() && otro.id() != idTercero) return true;
    }
    return false;
}

void FrmClave::Cmdcl_Click()
{
    // The step stays 1 until something is typed in the second box, so pressing the button with
    // that box still blank repeats the check and shows it again.
    if (m_paso == 1) {
        const qint32 idEmpleado = Dao_Pw().getPw(gUsuario.id()).IdEmpleado;
        if (ClaveDebil(Txt1->text(), gUsuario.id(), idEmpleado)) {
            ModuleMsg::MsgAlerta(QStringLiteral("No es una Clave segura cambiela! "), gNombreEstablecimiento);
            ReiniciarPantalla();
            return;
        }
        Txt2->show();
        Lbl2->show();
        Txt1->hide();
        Lbl1->hide();
        Txt2->setFocus();
        return;
    }
    // Also reached at step 0, before anything is typed: both copies are then empty and equal, and
    // the isEmpty test keeps an empty key from being stored.
    if (m_segunda == m_primera && !m_primera.isEmpty()) {
        gUsuario.setPw(m_primera);
        bool guardada = false;
        try {
            // A false result and a vb::Error are treated alike: the key counts as not changed and
            // the user is asked to retry.
            guardada = gUsuario.Modificar();
        } catch (const vb::Error&) {
            guardada = false;
        }
        // Runs after success and failure alike, so the typed key does not stay in the session's
        // user object.
        gUsuario.setPw(QString());
        if (guardada) {
            m_primera.clear();
            m_segunda.clear();
            ModuleMsg::MsgInformacion(gUsuario.nick() + QStringLiteral("  su Clave se ha cambiado con exito!  "),
                                      gNombreEstablecimiento);
            if (TerminarPrograma)
                TerminarPrograma();
            else
                QApplication::closeAllWindows();
            return;
        }
    }
    ModuleMsg::MsgAlerta(gUsuario.nick() + QStringLiteral("  su Clave No se ha Cambiado reintente!  "),
                         gNombreEstablecimiento);
    ReiniciarPantalla();
    // Has to follow ReiniciarPantalla, whose clear() calls move the step through the textChanged
    // slots.
    m_paso = 0;
}

void FrmClave::ReiniciarPantalla()
{
    Txt1->show();
    Txt1->clear();
    Txt2->clear();
    Txt2->hide();
    Lbl1->show();
    Lbl2->hide();
    Txt1->setFocus();
}
