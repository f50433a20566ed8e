#pragma once
// TextOptionTouch: a text box with a touch-pad picture at its right and, below it, a
// numeric keypad and a keyboard area. PosicionarComponentes lays the text box and the
// picture out along the top and, when neither the keypad nor the keyboard area shows,
// shrinks the control to the text box's height. The control handles no event of its own.

#include <QVariant>
#include <QWidget>

class QLabel;
class QLineEdit;
class xcKeypad;

class TextOptionTouch : public QWidget {
    Q_OBJECT
public:
    explicit TextOptionTouch(QWidget* parent = nullptr);

    QVariant PosicionarComponentes();

    QLineEdit* Text1 = nullptr;
    QLabel* Image1 = nullptr;
    xcKeypad* xcKeypad_ = nullptr;  // named "xcKeypad"
    QWidget* xcKeyboard = nullptr;  // the keyboard area (a plain panel)

    QSize sizeHint() const override;
};
