#pragma once
// ClassBotones: turns a plain widget (a picture box) into a push button drawn over its
// window's background picture. The box shows the part of the window's picture that lies
// beneath it, a frame in the "up" colour and its caption centred; while a mouse button is
// held on it, the frame and the caption take the "down" colours and the box moves a
// little right and down (24 x 12 twips); on release everything returns. The window keeps
// handling the box's own events (its click among them); the class raises none.
//
// The window's background picture is the texture of its window brush (palette); a
// window without one gives its plain background colour.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QPainter;
class QWidget;

class ClassBotones : public QObject {
    Q_OBJECT
public:
    explicit ClassBotones(QObject* parent = nullptr);
    ~ClassBotones() override;

    // Takes over the box and draws it; only the first call has an effect. Colours are
    // stored colours (0x00BBGGRR or a system colour); FontSize in points.
    void Init(QWidget* El_Picturebox, const QString& Caption, quint32 FontColor, qint16 FontSize,
              quint32 FontColorDown, quint32 BorderColorUp, quint32 BorderColorDown);

    QWidget* PictureBox() const { return m_PictureBox; }
    bool Abajo() const { return m_abajo; }
    // Where the caption is printed (its top-left corner, in the box).
    QPoint PosicionTexto() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PaintButton(QPainter& p);
    void PrintCaption(QPainter& p);

    QPointer<QWidget> m_PictureBox;
    QString m_caption;
    quint32 m_fontColor = 0;
    quint32 m_fontColorDown = 0;
    quint32 m_borderColorUp = 0;
    quint32 m_borderColorDown = 0;
    quint32 m_colorTexto = 0;  // the box's fore colour now
    QPoint m_guardada;         // position taken at mouse-down
    QPoint m_origenFondo;      // where the box stood when its background was taken
    bool m_abajo = false;
};
