#pragma once
// Key group of the settings panel: the permanent discount ("Descuento", "Valor
// Descuento") and the happy hour, on the tabs "Descuento Permanente" and "Hora Fefiz" of
// the discounts strip.
//
// Happy hour: "Hora Feliz Rango" holds "HH:00:00**HH:00:00", each hour of "Desde las" and
// "Hasta las" written with two digits ("5" is stored "05:00:00"); "Aplicar" refuses an hour
// that is empty, not a number or above 23, and a stored one-digit hour loads as its two
// digits ("5:00:00" shows "05"); "Hora Feliz Descuento" the
// percentage; "Hora Feliz Aplica A" the description (trimmed) and, in its Visible flag,
// whether the happy hour is on (the button's caption "Deshabilitar Hora Feliz" means on);
// "Hora Feliz Dia n" (Sunday = 1) "HH**HH" with the day's percentage in Vr, only for days
// whose percentage is above 0; "HFC <categoria>" "Aplica" for each category covered. Day
// and category rows are rewritten whole on every save.
//
// The percentage and the description load as stored whatever the window holds; only an
// empty key shows "00" or one blank. "Valor Descuento" that is no number loads as "0",
// and "Aplicar" refuses a typed one that is no number.

#include "GrupoConfiguracion.h"

#include <QString>

class DialogConfiguracion;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
namespace ui {
class CajaTexto;
}

class ConfiguracionDescuentos : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("Descuentos");
    static void Registrar();

    explicit ConfiguracionDescuentos(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;
    QString Validar() const override;

    // "Descuento Permanente"
    QCheckBox* chkDescuento = nullptr;
    ui::CajaTexto* TextValorDescuento = nullptr;
    // "Hora Fefiz"
    QPushButton* chkHoraFeliz = nullptr;
    ui::CajaTexto* TxtDesde = nullptr;
    ui::CajaTexto* TxtHasta = nullptr;
    ui::CajaTexto* TxtHFDcto = nullptr;
    ui::CajaTexto* TxtDetalleHoraFeliz = nullptr;
    QLabel* LblCon = nullptr;
    QLabel* LblAy = nullptr;
    QLabel* LblAy1 = nullptr;
    FlexGrid* msgHoraFelizDiaSemana = nullptr;
    QComboBox* cboHoraFeliz = nullptr;
    ui::CajaTexto* txtHoraFelizTabla = nullptr;
    FlexGrid* msgHoraFelizCategorias = nullptr;

    // Refills the happy-hour boxes from the stored rows (the caption is the button's).
    void CargarHoraFeliz();

    void chkHoraFeliz_Click();
    void msgHoraFelizDiaSemana_Click();
    void cboHoraFeliz_Click();
    void txtHoraFelizTabla_KeyPress(int& KeyAscii);
    void msgHoraFelizCategorias_Click();

    static inline const QString kHabilitar = QStringLiteral("Habilitar Hora Feliz");
    static inline const QString kDeshabilitar = QStringLiteral("Deshabilitar Hora Feliz");

private:
    void CargarDescuento();
    void CargarHoraFelizCompleta();
    // "Desde las" and "Hasta las" from a stored "Hora Feliz Rango" ("00" both when empty).
    void MostrarRango(const QString& rango);
    void Guardar();
    void TeclaHora(ui::CajaTexto* caja, int& KeyAscii);
    void SalidaHora();
    void ContarDetalle();
};
