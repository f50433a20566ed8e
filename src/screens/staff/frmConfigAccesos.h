#pragma once
// frmConfigAccesos ("Configuracion de Accesos"): the access profile editor. Lists every
// active function grouped by entity, shows which of them the chosen profile grants (green
// "Si" / red "No"), flips them by clicking (an entity row flips each function of the
// entity), stores the grid as a profile's rights and creates new profiles. Changes reach a
// user at the next sign-in. Single instance, modeless.

#include <QString>
#include <QWidget>
#include <memory>

#include "data/session/clsAccesoUsuario.h"

class BtnGeneral;
class DAO_Accesos;
class FlexGrid;
class QComboBox;
class QFrame;
class QLabel;

class frmConfigAccesos : public QWidget {
    Q_OBJECT
public:
    static frmConfigAccesos* instance();
    explicit frmConfigAccesos(QWidget* parent = nullptr);
    ~frmConfigAccesos() override;

    static constexpr quint32 kVerde = 8454016;  // RGB(128,255,128)
    static constexpr quint32 kRojo = 8421631;   // RGB(255,128,128)

    QLabel* lblGeneral[3] = {};
    QComboBox* cmbAccesos = nullptr;
    FlexGrid* msgFunciones = nullptr;
    BtnGeneral* cmdCargar = nullptr;
    BtnGeneral* cmdModificar = nullptr;
    BtnGeneral* cmdGuardar = nullptr;
    BtnGeneral* cmdEliminar = nullptr;
    BtnGeneral* cmdCerrar = nullptr;
    QFrame* shpHabilitado[2] = {};

    // The profile that a store writes to (empty: none chosen).
    QString AccesoActual() const { return m_acceso; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    void CargarFunciones(const QString& acceso);
    void CargarAccesos();
    void CambiarHabilitado(int fila);
    void GuardarAcceso();
    void msgFunciones_Click();
    void cmdCargar_Click();
    void cmdGuardar_Click();
    int columna(const QString& titulo);
    DAO_Accesos& datos();

    std::unique_ptr<DAO_Accesos> m_datos;
    std::shared_ptr<ColeccionFunciones> m_funciones;
    QString m_acceso;
    bool m_cargado = false;
};
