#pragma once
// DialogConfigMesas ("Configuracion de mapa de mesas"): the floor-plan editor. One zone
// at a time is shown on a drawing area that is the plan's design area (9000 x 7500
// units, one unit per twip); tables are added, removed, dragged, resized with four
// corner handles, typed into place, renamed, or laid out as a numbered grid; zones are
// added, renamed and removed. Everything stays in the editor until "Grabar Mapa", which
// replaces the stored plan in one transaction (a plan with an empty or repeated table id
// is refused, naming it) and closes; closing any other way ("Salir", or the window's
// close) writes nothing, and asks first when the plan was changed. Each opening
// loads the stored plan afresh. Zone and table pictures are shown, never stored.
//
// Place and size of each table live in design units beside its button while editing (the
// button shows them in pixels); removing a zone renumbers the later zones' ids and their
// tables' zones so that position, id and zone number always agree. Single instance,
// modeless, opened from the menu entry "Mapa de Mesas".

#include "foundation/TipoZona.h"
#include "data/orders/TipoPosicionMesa.h"
#include "widgets/controls/ActivacionPantalla.h"

#include <QList>
#include <functional>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class ArregloBotones;
class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
namespace ui { class CajaTexto; }

class DialogConfigMesas : public QWidget {
    Q_OBJECT
public:
    static DialogConfigMesas* instance();
    explicit DialogConfigMesas(QWidget* parent = nullptr);

    static constexpr double kAgarradera = 100;  // handle size, design units

    QLineEdit* TextNombrePiso = nullptr;
    QPushButton* cmdAgregarZona = nullptr;
    QPushButton* cmdEliminarZona = nullptr;
    QPushButton* cmdCargarImagen = nullptr;
    QLineEdit* TextMesaInicial = nullptr;
    QLineEdit* TextColumnas = nullptr;
    QLineEdit* TextFilas = nullptr;
    QPushButton* BtnCuadricula = nullptr;
    ui::CajaTexto* TxtX = nullptr;
    ui::CajaTexto* TxtY = nullptr;
    ui::CajaTexto* TxtAncho = nullptr;
    ui::CajaTexto* TxtAlto = nullptr;
    QScrollBar* VScrollX = nullptr;
    QScrollBar* VScrollY = nullptr;
    QScrollBar* VScrollW = nullptr;
    QScrollBar* VScrollH = nullptr;
    QLineEdit* TextNombreMesa = nullptr;
    QPushButton* BtnAdMesa = nullptr;
    QPushButton* BtnDelMesa = nullptr;
    QPushButton* ButtonImagenMesa = nullptr;
    QGroupBox* FrameZonas = nullptr;
    ArregloBotones* ButtonZona = nullptr;
    QLabel* PictureZona = nullptr;
    ArregloBotones* ButtonMesa = nullptr;
    QLabel* ComTamIzq = nullptr;
    QLabel* ComTamArriba = nullptr;
    QLabel* ComTamDer = nullptr;
    QLabel* ComTamAbajo = nullptr;
    QPushButton* CommandGrabar = nullptr;
    QPushButton* cmdSalir = nullptr;  // leaves as closing the window does

    // Working state, read by the tests and the save.
    const QList<TipoZona>& Zonas() const { return m_zonas; }
    const QList<TipoPosicionMesa>& Mesas() const { return m_mesas; }
    int MesaSeleccionada() const { return m_seleccion; }
    int ZonaActual() const { return m_zonaActual; }
    // Place and size of table button i, in design units.
    QRectF RectMesa(int i) const { return m_rects.value(i); }
    QRectF RectAgarradera(const QLabel* agarradera) const;

    // Picture choosers; tests replace them. Return the chosen file, "" for none.
    std::function<QString(const QString& carpeta)> ElegirImagen;

    // A handle dropped on the drawing area at (x, y), design units: resizes the selected
    // table by that handle's corner.
    void SoltarAgarradera(QLabel* agarradera, QPointF punto);

protected:
    void showEvent(QShowEvent* evento) override;
    bool event(QEvent* evento) override;
    // Closing with changes not saved asks first; "No" keeps the editor open with them.
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CargarPlano();
    void MostrarZona(int i);
    void CargarBotonesZonas();
    void MostrarPosicionMesa();
    void UbicarAgarraderas();
    void MostrarAgarraderas();
    void OcultarAgarraderas();
    void AgregarZona();
    void EliminarZona();
    void ImagenZona();
    void AgregarMesa();
    void EliminarMesa();
    void Cuadricula();
    void ImagenMesa();
    void Grabar();
    void PonerRect(int i, const QRectF& r);
    void CambiarMedida(int cual, double valor);  // 0 left, 1 top, 2 width, 3 height
    QAbstractButton* NuevaMesa(int i);
    // What "Grabar Mapa" would store (zones, tables, places), to tell whether anything changed.
    QString FirmaPlano() const;

    QList<TipoZona> m_zonas;
    QList<TipoPosicionMesa> m_mesas;
    QList<QRectF> m_rects;          // per table button: left, top, width, height in units
    QList<QRectF> m_agarraderas;    // ComTamIzq, ComTamArriba, ComTamDer, ComTamAbajo
    int m_seleccion = 0;
    int m_zonaActual = 0;
    bool m_arrastrando = false;
    QPointF m_inicio;               // pointer inside the pressed button, units
    QLabel* m_agarraderaArrastrada = nullptr;
    bool m_mostrando = false;       // MostrarPosicionMesa is writing into the boxes
    QString m_firmaCargada;         // FirmaPlano() of the plan as loaded or last saved
    ActivacionPantalla m_activacion{this};
};
