#pragma once
// Key group of the settings panel: stock keeping. On the tab "Inventarios": the named
// inventory lists ("Inventario<n>", upper-cased; row n of the grid is list n, a gap never
// renumbers a list), the supply grid of "Edicion Individual" whose choices are written to
// INSUMOS.Inventario at once (the list's own number, 0 for "Ninguno"), and four stock
// switches ("1"/"0"). On the tab "Productos", frame "Insumos digitos": the characters of
// each level of a supply code (loads "1", "1", "1", "1", "4" when not a number). Each is a
// whole number written in digits, and a code made of them fits in the largest code
// (DAO_Inventar::kCodigoMaximo, 10 digits: the four levels and the running number, at least
// one digit); "Aplicar" refuses any other text, an empty box too, with "Debe digitar un
// numero valido en " and the box's label (for too many digits, the box at which they run
// past the largest code). A stored text it refuses is shown as stored.

#include "GrupoConfiguracion.h"

#include <QList>
#include <QString>

class DialogConfiguracion;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TextValidador;
namespace ui {
class CajaTexto;
}

class ConfiguracionInventario : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("Inventario");
    static void Registrar();

    explicit ConfiguracionInventario(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;
    QString Validar() const override;

    QCheckBox* chkRegistroCompletoInventario = nullptr;
    QCheckBox* chkManejoInventarioPresentaciones = nullptr;
    QCheckBox* chkNoComandaInventarioNegativo = nullptr;
    QCheckBox* chkCierreSaldoNegativo = nullptr;
    QGroupBox* Frame1 = nullptr;
    FlexGrid* msgTipoInv = nullptr;
    ui::CajaTexto* TxtInventario = nullptr;
    QPushButton* Command2 = nullptr;
    FlexGrid* FlexInsumos = nullptr;
    QComboBox* CmboInv = nullptr;
    TextValidador* txtDigitosGrupoInv = nullptr;
    TextValidador* txtDigitosSubGrupoInv = nullptr;
    TextValidador* txtDigitosCategoriaInv = nullptr;
    TextValidador* txtDigitosSubCategoriaInv = nullptr;
    TextValidador* txtDigitosCodigoInv = nullptr;

    void CargarInsumosInventario();
    void msgTipoInv_Click();
    void TxtInventario_KeyPress(int& KeyAscii);
    void Command2_Click();
    void FlexInsumos_Click();
    void CmboInv_Click();

private:
    void Cargar();
    void CargarDigitos();
    void Guardar();
    void GuardarDigitos();
    // The list number behind each entry of CmboInv (the last, "Ninguno", is 0).
    QList<int> m_numerosLista;
};
