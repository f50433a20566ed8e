#pragma once
// dlgAcceso ("Datos de usuario"): the modal dialog in which an administrator creates,
// changes and deletes one user, resets the user's PIN and gives the user a photo. The
// opener sets idTercero (the person id; 0 or less: a new user) and shows it modally; it
// hands nothing back. A user is tied to a person of the register of third parties, found
// by identity number or by name in the two search boxes; the user store creates or
// rewrites that person when the user is saved. A successful save closes the dialog; any
// other outcome keeps what was typed (the identity search box is emptied after every
// save attempt). Single instance.

#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

#include "data/session/TipoUsuario.h"

class BtnGeneral;
class DAO_Accesos;
class DAO_Terceros;
class Dao_Pw;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TextSearch;

class dlgAcceso : public QDialog {
    Q_OBJECT
public:
    static dlgAcceso* instance();
    explicit dlgAcceso(QWidget* parent = nullptr);
    ~dlgAcceso() override;

    qint32 idTercero = 0;

    void LimpiarBusquedas() {}

    QGroupBox* FrameDatos = nullptr;
    QGroupBox* FrameConfiguracion = nullptr;
    TextSearch* TextNombre = nullptr;
    TextSearch* TextCedula = nullptr;
    QLineEdit* TextTelefono = nullptr;
    QLineEdit* TextDireccion = nullptr;
    QComboBox* cmbAcceso = nullptr;
    QLineEdit* TextBase = nullptr;
    QLineEdit* TextNick = nullptr;
    QLineEdit* TextCodigo = nullptr;
    QComboBox* ComboLabor = nullptr;
    QLabel* LabelRegistro = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* CommandImagen1 = nullptr;
    QPushButton* Command10 = nullptr;
    BtnGeneral* btnModificar = nullptr;
    BtnGeneral* btnEliminar = nullptr;
    BtnGeneral* cmdSalir = nullptr;

    // The photo that is stored with the user.
    QImage Foto() const { return m_foto; }
    // Asks for the photo file ("" when cancelled); tests replace it.
    static inline std::function<QString()> ElegirArchivo;

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    void Form_Activate();
    void CargarDatos();
    void MostrarDatos(const TipoUsuario& u);
    void PrepararNuevo();
    void SeleccionarTercero(const QStringList& fila);
    void btnModificar_Click();
    void GuardarNuevo();
    void GuardarCambios();
    void btnEliminar_Click();
    void Command10_Click();
    void CommandImagen1_Click();
    void PonerFoto(const QImage& foto);
    bool LeerCodigo(qint32 idPersona, qint32& numero);
    Dao_Pw& usuarios();
    DAO_Accesos& accesos();
    DAO_Terceros& terceros();

    std::unique_ptr<Dao_Pw> m_usuarios;
    std::unique_ptr<DAO_Accesos> m_accesos;
    std::unique_ptr<DAO_Terceros> m_terceros;
    QImage m_foto;
    qint32 m_idEmpleadoCargado = 0;  // the employee number of the user shown
    bool m_inicializado = false;
};
