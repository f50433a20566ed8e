#pragma once
// CtlReloj: a clock. A text box filling the control shows the time as "HH:mm:ss",
// refreshed every second ("Hora actual" until the first tick). CambiarEstado stops and
// restarts it; `estado` records whether it runs. A click on it raises ClickPersonal.

#include "platform/ui/PropertyBag.h"

#include <QWidget>

class QLineEdit;
class QTimer;

class CtlReloj : public QWidget {
    Q_OBJECT
public:
    explicit CtlReloj(QWidget* parent = nullptr);

    bool estado() const { return m_estado; }
    // Text and back colour of the time, as stored colours (0x00BBGGRR or a system colour).
    quint32 Color() const { return m_color; }
    void setColor(quint32 color);
    quint32 BColor() const { return m_bColor; }
    void setBColor(quint32 color);
    // The time shown.
    QString Caption() const;
    // Stops a running clock or starts a stopped one.
    void CambiarEstado();

    // Design-time settings: saving writes "fColor", "bColor", "Font" and "Estado";
    // loading reads only "estado".
    void ReadProperties(const ui::PropertyBag& bolsa);
    void WriteProperties(ui::PropertyBag& bolsa) const;
    bool PropiedadesCambiadas() const { return m_cambiadas; }

    QLineEdit* TxtHora = nullptr;
    QTimer* Timer1 = nullptr;

    QSize sizeHint() const override;

signals:
    void ClickPersonal();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Tick();
    void AplicarColores();

    bool m_estado = true;
    quint32 m_color = 0x80000008u;   // window text
    quint32 m_bColor = 0x80000005u;  // window
    bool m_cambiadas = false;
};
