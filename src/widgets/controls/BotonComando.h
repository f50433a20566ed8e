#pragma once
// The push button the touch controls are built from: a rounded face in a back colour,
// with a picture and a word-wrapped caption placed as `posicionImagen` says (the
// picture-position codes of the program's command buttons: 0-2 left of the caption, 3-5
// right of it, 6-8 above, 9-11 below, 12 centred under it; 1, 4, 7 and 10 centre it on
// that side). The picture is the button's icon, drawn at most at iconSize() and smaller
// when the face has less room; where a caption wrapped above or below it would leave it
// smaller than ui::kImagenLegible, it goes left of the caption instead. The caption reads in black or white, whichever suits the
// back colour, unless colorTexto is set.

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

class BotonComando : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor colorFondo READ colorFondo WRITE setColorFondo)
    Q_PROPERTY(QColor colorTexto READ colorTexto WRITE setColorTexto)
    Q_PROPERTY(int posicionImagen READ posicionImagen WRITE setPosicionImagen)
    Q_PROPERTY(int radio READ radio WRITE setRadio)
public:
    Q_INVOKABLE explicit BotonComando(QWidget* parent = nullptr);
    BotonComando(const QString& texto, QWidget* parent = nullptr);

    QColor colorFondo() const { return m_fondo; }
    void setColorFondo(const QColor& color);
    QColor colorTexto() const { return m_texto; }
    void setColorTexto(const QColor& color);  // an invalid colour: black or white by the face
    int posicionImagen() const { return m_posicion; }
    void setPosicionImagen(int posicion);
    int radio() const { return m_radio; }
    void setRadio(int radio);

    // The picture as a pixmap of iconSize(); a null pixmap when there is none.
    QPixmap picture() const;
    // Sets the picture at its own size (icon and iconSize).
    void setPicture(const QPixmap& imagen);

    // Where the picture is drawn on the face (empty when there is none).
    QRect rectImagen() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    // The picture's and the caption's places on the face, and how the caption aligns.
    struct Disposicion {
        QRect imagen;
        QRect texto;
        int alineacion = 0;
    };
    Disposicion Disponer() const;

    QColor m_fondo;
    QColor m_texto;
    int m_posicion = 7;
    int m_radio = 6;
};
