#pragma once
// Key group of the settings panel: the payment means ("Medios de Pago ..." rows of
// XX0100) on the tab "Medios de Pago Facturacion". The grid FlexMediosDP shows one row
// per means in the order of its number Vr (hidden column 0): its name (editable only
// while it reads "Ninguno"), whose account it charges ("Usuarios": "CLIENTE" or access
// levels, each followed by ", "), its discount percentage (below 100), its button picture,
// cashier access ("X") and state ("Activo", "Inactivo", "Permanente" for the means of
// number 0), and the path of a newly chosen picture (hidden column 7).
//
// The save writes every row back to its own row of the store (its name and number);
// a permanent means stays offered. The editor adds and deletes no means.

#include "foundation/TipoMedioPago.h"
#include "GrupoConfiguracion.h"

#include <QList>
#include <QString>
#include <functional>

class DialogConfiguracion;
class FlexGrid;
class QLabel;
class QListWidget;
namespace ui {
class CajaTexto;
}
class clasBackGround;

class ConfiguracionMediosPago : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("MediosPago");
    static void Registrar();

    explicit ConfiguracionMediosPago(DialogConfiguracion& panel);
    ~ConfiguracionMediosPago() override;

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;

    void Cargar();
    void Guardar();

    FlexGrid* FlexMediosDP = nullptr;
    QListWidget* ListAccesos = nullptr;
    ui::CajaTexto* TxtMp = nullptr;
    QLabel* PictureMedioPago = nullptr;

    // Asks the user for a picture file ("" when cancelled); tests replace it.
    std::function<QString()> ElegirImagen;
    // The picture shown in a row's "Imagen" cell (null when none).
    QPixmap ImagenFila(int fila) const;

    static const QString kMensajeDescuento;

private:
    int Columna(const QString& titulo) const;
    void PonerImagen(int fila, const QPixmap& imagen);
    void TablaClick();
    void ListaEnter();
    void TeclaTexto(int& KeyAscii);

    QList<TipoMedioPago> m_medios;
    QList<QPixmap> m_imagenes;  // by grid row
    std::unique_ptr<clasBackGround> m_fondo;
    int m_columnaEdicion = -1;
};
