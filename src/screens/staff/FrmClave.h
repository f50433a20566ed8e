#pragma once
// FrmClave ("Nueva Contraseña"): the signed-in user changes the own key. The new key is
// typed, checked, typed again and stored (as its salted hash) through clsUsuario::Modificar;
// after a change that stored a row the program ends, so the next use starts with a new
// sign-in. The key is never shown, logged or kept once stored.
//
// A key is refused as weak when it is the default PIN of the settings, has fewer than 3
// characters, holds anything but digits (the sign-in box takes digits only), makes a
// sign-in code (employee number + key) shorter than 7 characters, or when the code, or a
// prefix of it from its 7th character on, signs another user in. Single instance.

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmClave : public QWidget {
    Q_OBJECT
public:
    static FrmClave* instance();
    explicit FrmClave(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Lbl1 = nullptr;
    QLineEdit* Txt1 = nullptr;
    QLabel* Lbl2 = nullptr;
    QLineEdit* Txt2 = nullptr;
    QPushButton* Cmdcl = nullptr;
    QPushButton* cmdSalir = nullptr;  // closes the window, the key unchanged

    qint16 Paso() const { return m_paso; }
    // Ends the program after a stored key (closing every window ends the session and
    // closes the database). Tests replace it.
    static inline std::function<void()> TerminarPrograma;

    // Whether a key would be refused for the user of that person id and employee number.
    static bool ClaveDebil(const QString& clave, qint32 idTercero, qint32 idEmpleado);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    void Cmdcl_Click();
    void ReiniciarPantalla();

    QString m_primera;
    QString m_segunda;
    qint16 m_paso = 0;
    bool m_cargado = false;
};
