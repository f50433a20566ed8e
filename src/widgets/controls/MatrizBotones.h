#pragma once
// MatrizBotones: a given number of large buttons in rows and columns filling the control.
// One button at a time is the selected one, the pivot; an overlay copy of it, in its own
// back colour and with type 2 points larger, lies on top of it. The arrow keys move the
// pivot through the matrix, Enter clicks it, and Click(Index) tells the host which button
// was clicked.
//
// The overlay stays hidden after Distribuir until an arrow or a touch chooses a button, so
// that no option reads as chosen on a touch screen; while it is hidden, Enter clicks
// nothing (a Return nobody meant, from a keyboard at the till, picks no option unseen).
// Once shown, the overlay covers the whole of its button, whether an arrow or a touch put
// it there; a re-layout (a resize) moves the buttons but not the overlay.
//
// A host sets NumeroElementos (and, where wanted, Filas, columnas, separador,
// escalaImagen), calls Distribuir, then sets Caption(i) and Picture(i) for each button.
// Distribuir(false, ...) builds standard buttons (BtnMenu: picture above the caption,
// scaled to escalaImagen of the button); Distribuir(true, PicturePosition) builds picture
// buttons (BtnMenu2) whose picture sits where PicturePosition says (1 left of the caption,
// 7 above it) at its own size.
//
// Layout: with neither Filas nor columnas given, rows = the whole part of the square root
// of n and columns = n / rows rounded up (7 buttons: 2 rows of 4); with columnas alone,
// rows = n / columnas rounded up; with Filas, columns = n / Filas rounded up.

#include "foundation/ArregloBotones.h"
#include "foundation/ModuleComponentes.h"
#include "platform/ui/PropertyBag.h"

#include <QPixmap>
#include <QWidget>

class BotonComando;
class QLabel;
namespace ui {
class CajaTexto;
}

class MatrizBotones : public QWidget {
    Q_OBJECT
public:
    explicit MatrizBotones(QWidget* parent = nullptr);
    ~MatrizBotones() override;

    // ---- properties ----
    double escalaImagen() const { return m_escalaImagen; }
    void setEscalaImagen(double valor) { m_escalaImagen = valor; }
    qint16 Filas() const { return m_filas; }
    void setFilas(qint16 valor);
    qint16 columnas() const { return m_columnas; }
    void setColumnas(qint16 valor);
    qint16 NumeroElementos() const { return m_numeroElementos; }
    void setNumeroElementos(qint16 valor);
    qint32 separador() const { return m_separador; }
    void setSeparador(qint32 valor);
    QString Caption(int Index) const;
    void setCaption(int Index, const QString& texto);
    quint32 BgBotonNormal() const { return m_bgNormal; }
    void setBgBotonNormal(quint32 color);
    quint32 BgBotonPivote() const { return m_bgPivote; }
    void setBgBotonPivote(quint32 color);
    // Builds the buttons anew: captions and pictures have to be set again; pivot 0.
    void Distribuir(bool componente, qint32 PicturePosition = 7);
    // Enabled state of standard button Index (whatever the mode).
    bool Enabled(int Index) const;
    void setEnabled(int Index, bool valor);
    using QWidget::setEnabled;
    // Picture of standard button Index (whatever the mode); none when it does not exist.
    QPixmap Picture(int Index) const;
    void setPicture(int Index, const QPixmap& imagen);

    // ---- state a host may read ----
    bool Modo() const { return m_modo; }
    qint16 Pivote() const { return m_pivote; }
    const ModuleComponentes::Matriz& Matriz() const { return m_matriz; }
    ArregloBotones& ArregloModo() const { return m_modo ? *BtnMenu2 : *BtnMenu; }
    QAbstractButton* Overlay() const;
    // Whether the overlay shows the pivot as chosen: an arrow or a touch moved it since
    // the last Distribuir. Only then does Enter click it.
    bool PivoteALaVista() const;

    // ---- design-time settings ----
    void ReadProperties(const ui::PropertyBag& bolsa);
    void WriteProperties(ui::PropertyBag& bolsa) const;
    // A control newly placed on a screen: escalaImagen 1, no rows or columns, 1 button,
    // separador 50.
    void InitProperties();

    ArregloBotones* BtnMenu = nullptr;   // standard buttons
    ArregloBotones* BtnMenu2 = nullptr;  // picture buttons
    ui::CajaTexto* txtDesplazamiento = nullptr;  // out of sight; takes the keys
    QLabel* pctImagenBoton = nullptr;            // where pictures are scaled

signals:
    // First thing on every key; a handler may change KeyCode (0 drops the key).
    void KeyDown(qint16& KeyCode);
    void Click(int Index);
    void ClickRight(int Index);
    void MouseUp();  // never raised
    void PropertyChanged(const QString& PropertyName);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    ModuleComponentes::Matriz DistribuirComponentes(ArregloBotones& arreglo, int n, int filas, int columnas,
                                                    int separacion, bool reutilizar, int* columnasUsadas);
    qint16 DesplazamientoMatrizTeclado(qint16 KeyCode, ArregloBotones& arreglo);
    void Pulsar(ArregloBotones& arreglo, int Index);
    void Reacomodar();
    void AlTeclear(int& KeyCode);
    static void CopiarImagen(QAbstractButton* destino, const QAbstractButton* origen);

    bool m_modo = false;
    double m_escalaImagen = 0;
    qint16 m_filas = 0;
    qint16 m_columnas = 0;
    qint16 m_numeroElementos = 0;
    qint32 m_separador = 50;
    quint32 m_bgNormal = 0x8000000Du;
    quint32 m_bgPivote = 33023u;
    qint16 m_pivote = 0;
    int m_overlay = -1;  // index of the overlay in the mode's array, -1 before Distribuir
    ModuleComponentes::Matriz m_matriz;
};
