#pragma once
// CltAviso: a notice strip, a coloured band with a centred white text. The host sets
// Caption and shows the control; the text is taken each time the control is shown. From
// its first resize or showing on, the control raises Hide every 5000 ms (hiding it is the
// host's decision). The strip is always 720 twips high.

#include <QWidget>

class QLabel;
class QTimer;

class CltAviso : public QWidget {
    Q_OBJECT
public:
    explicit CltAviso(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    QLabel* lblAviso = nullptr;
    QTimer* trmOculta = nullptr;

    QSize sizeHint() const override;

signals:
    void Hide();
    void PropertyChanged(const QString& PropertyName);

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    QString m_caption;
};
