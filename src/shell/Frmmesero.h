#pragma once
// Frmmesero: the sign-in screen and the shell of every user session. It fills the main
// window for the whole run. With nobody signed in it shows the key box and the keypad; a
// user types the sign-in code (employee number followed by the PIN) and is signed in as
// soon as the code matches, with no button: on a "TERMINAL" station straight into the
// order screen, elsewhere to the photo, the name and the main menu built from the rights of
// the user's access profile. "Salir" ends the session.
//
// Around it: the business date (a click shows a month calendar), the clock, the
// reservations label (for users with the entity "Reservas"), four side pictures (tablet
// network, support message, remote support, user manual) and, on the main station, a timer
// that keeps the companion programs running.
//
// The key box shows a dot for every digit and takes digits only; nothing can be pasted.
// Menu options open the screens wired in DespachoOpciones; one not wired yet says
// "Opción no disponible". A database failure in a handler is reported and leaves the
// screen usable.

#include "MenuUsuario.h"

#include <QPixmap>
#include <QWidget>
#include <memory>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QTimer;
class CtlReloj;
class DAO_Program;
class DAO_XX0100;
class Dao_Pw;
class MatrizBotones;
class clasBackGround;
class xcKeypadMax;
namespace ui {
class CajaTexto;
}

class Frmmesero : public QWidget {
    Q_OBJECT
public:
    static Frmmesero* instance();
    // Shows this screen again and signs the user out (a terminal's order screen closing).
    static void VolverAlIngreso();
    explicit Frmmesero(QWidget* parent = nullptr);
    ~Frmmesero() override;

    // Loads the screen the first time (business-date check, empty key box, date label) and
    // shows it.
    void Mostrar();

    // ---- public operations ----
    // Warns when the business date differs from the PC's date.
    void Fechando();
    // Asks a "MAESTRO" user's second key; ok is true when it is right.
    void ValidarClaveAdicional(bool& ok);
    // Ends the session and shows the key box again.
    void CerrarSesion();
    // Performs the action of a menu caption offered to the signed-in user.
    void EntrarOpcion(const QString& opcion);

    // Picture `numero` (1 to 24) of the menu's image list; a null pixmap outside it.
    static QPixmap ImgList(int numero);

    // ---- state, for hosts and tests ----
    const MenuUsuario& Menu() const { return m_menu; }
    // The group the sub-menu shows ("" when none has been shown).
    QString SubMenuActual() const { return m_grupoActual; }
    // The captions the main menu and the sub-menu show now, in order.
    QStringList CaptionsMenu() const;
    QStringList CaptionsSubMenu() const;

    // ---- controls ----
    ui::CajaTexto* Txtpw = nullptr;
    QPushButton* Cmdpw = nullptr;
    xcKeypadMax* xcKeypad = nullptr;
    QLabel* imgClave = nullptr;
    MatrizBotones* frmBotones = nullptr;
    MatrizBotones* frmSubMenu = nullptr;
    QLabel* pctFotoEmpleado = nullptr;
    QLabel* lblNombreUsuario = nullptr;
    QLabel* lblFechaSistem = nullptr;
    QCalendarWidget* mvwFechaSistema = nullptr;
    CtlReloj* TextHoraSistema = nullptr;
    QLabel* lblOcupacion = nullptr;
    QLabel* lblReservas = nullptr;
    QWidget* pctFooter = nullptr;
    QLabel* imgBg = nullptr;
    QLabel* Img[4] = {};
    QTimer* trmProcesos = nullptr;

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Cmdpw_Click();
    void xcKeypad_KeyPress(const QVariant& tecla);
    void IngresarSistema();
    void MostrarUsuario();
    void RefrescarFecha();
    void CargarMenuUsuario();
    void OrganizarMenu();
    void ColocarMenus();
    void MostrarSubMenu(const QString& grupo);
    void LlenarMatriz(MatrizBotones* matriz, const DiccionarioMenu& opciones);
    void frmBotones_Click(int Index);
    void frmSubMenu_Click(int Index);
    void trmProcesos_Timer();
    void Img_Click(int Index);
    void lblReservas_Click();
    void lblFechaSistem_Click();
    // True when the caption is offered to the signed-in user (main menu or a group).
    bool Ofrecida(const QString& opcion) const;

    DAO_XX0100& ajustes();
    Dao_Pw& usuarios();
    DAO_Program& asistencia();

    std::unique_ptr<DAO_XX0100> m_ajustes;
    std::unique_ptr<Dao_Pw> m_usuarios;
    std::unique_ptr<DAO_Program> m_asistencia;
    std::unique_ptr<clasBackGround> m_pintorFoto;
    MenuUsuario m_menu;
    DiccionarioMenu m_opcionesSubMenu;
    QString m_grupoActual;
    bool m_cargado = false;
};
