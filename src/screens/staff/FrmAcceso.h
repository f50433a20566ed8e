#pragma once
// FrmAcceso ("Administrador de Terceros"): the list of the program's users. A double click
// opens the user dialog (dlgAcceso) on that user; "Agregar nuevo", shown only to holders of
// "Registrar Accesos", opens it for a new user. The list is read again every time the
// screen becomes the active window, so a change made in the dialog shows on return; coming
// back from the on-screen keys or a message box over the list is no new activation, and
// the rows a search left stay.
// Single instance, modeless.

#include <QWidget>
#include <memory>

#include "widgets/controls/ActivacionPantalla.h"

class BtnGeneral;
class Dao_Pw;
class FlexGridReport;
class QFrame;
class QLabel;

class FrmAcceso : public QWidget {
    Q_OBJECT
public:
    static FrmAcceso* instance();
    explicit FrmAcceso(QWidget* parent = nullptr);
    ~FrmAcceso() override;

    QFrame* frmCaption = nullptr;
    QLabel* lblCaption[2] = {};
    FlexGridReport* TablaUsuarios = nullptr;
    BtnGeneral* btnAdicionar = nullptr;
    BtnGeneral* ButtonCerrar = nullptr;

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    void CargarUsuarios();
    void TablaUsuarios_DblClick();
    void btnAdicionar_Click();
    Dao_Pw& datos();

    std::unique_ptr<Dao_Pw> m_datos;
    bool m_cargado = false;
    ActivacionPantalla m_activacion{this};
};
