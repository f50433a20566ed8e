#pragma once
// Form dlgCaption: a short notice that closes itself 1500 ms after it is shown, or at once
// with its "Cerrar" button.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class dlgCaption : public QDialog {
    Q_OBJECT
public:
    static dlgCaption* instance();

    QLabel* lblText = nullptr;       // Arial 15.75 points
    QPushButton* cmdCerrar = nullptr;
    QTimer* trmClose = nullptr;      // 1500 ms

    dlgCaption();
    ~dlgCaption() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
};
