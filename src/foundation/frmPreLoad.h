#pragma once
// The hidden start-up loader. Loading it arms a one-shot 300 ms timer; once the message
// loop runs (the sign-in screen is already up) the timer loads the behaviour settings,
// the zones, the products for sale (not in operating mode 4) and, on a main or support
// station, starts the remote-order monitor. Then the loader unloads itself.

#include <QTimer>
#include <QWidget>

class frmPreLoad : public QWidget {
    Q_OBJECT
public:
    // Creates and loads the loader (hidden). It deletes itself after its one run.
    static frmPreLoad* Cargar();

    explicit frmPreLoad(QWidget* parent = nullptr);

private slots:
    void trmPulso_Timer();

private:
    void Form_Load();

    QTimer trmPulso;
    bool m_hecho = false;
};
