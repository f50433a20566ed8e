#pragma once
// FrmPuc ("Puc"): the steps of the inventory cycle as eight buttons over a picture, laid
// out two columns wide each time the window is activated. A display only: no menu option
// opens it and its buttons start nothing.

#include <QWidget>

class ArregloBotones;
class QFrame;

class FrmPuc : public QWidget {
    Q_OBJECT
public:
    static FrmPuc* instance();
    explicit FrmPuc(QWidget* parent = nullptr);

    QFrame* Frame1 = nullptr;
    ArregloBotones* Boton = nullptr;

    // Lays the eight buttons out and captions them.
    void Organizar();

protected:
    bool event(QEvent* e) override;
};
