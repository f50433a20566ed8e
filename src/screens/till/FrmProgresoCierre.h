#pragma once
// The progress frame of the daily close (frmCierre): laid over the whole amount panel of
// the cash-register screen so that, while a close runs, no button of the panel can be reached. It
// holds the progress bar pgbProceso (0 to 45, one step per call), the step caption
// lblCaptionProgres and the farewell label Label13 (hidden until the close has ended).
//
// AvanzarProgreso paints at once (QWidget::repaint) and processes no event: the close
// calls it inside its transaction, where no input or timer of another screen may run.
//
// CentrarFormulario places a window with its centre on the centre of its display; a
// window larger than the display gets a negative top or left.

#include <QFrame>
#include <QString>

class QLabel;
class QProgressBar;
class QWidget;

class FrmProgresoCierre : public QFrame {
    Q_OBJECT
public:
    static constexpr int kPasos = 45;

    explicit FrmProgresoCierre(QWidget* parent = nullptr);

    // One step: the bar one further (never past its end) and the caption "texto...".
    void AvanzarProgreso(const QString& texto);
    // The bar back to its start, the caption empty, the farewell hidden.
    void Reiniciar();
    // Shows "Hasta Mañana y Muchas Gracias!" at 1320 twips from the top.
    void MostrarDespedida();

    QProgressBar* pgbProceso() const { return m_barra; }
    QLabel* lblCaptionProgres() const { return m_paso; }
    QLabel* Label13() const { return m_despedida; }

    static void CentrarFormulario(QWidget& formulario);

private:
    QProgressBar* m_barra;
    QLabel* m_paso;
    QLabel* m_despedida;
};
