#pragma once
// FrmHistorialEntregas ("Historial de Entregas"): the cash hand-over rows of one date, in
// the order they were written: the count rows and the summary blocks, with who
// registered and who approved them. A "Diferencia" row is painted by its sign (red short,
// green over, magenta even) so that a till that did not add up stands out. Opened modally
// from the hand-over screen; writes nothing. Single instance.

#include <QDialog>

class BtnGeneral;
class DAO_EntrEfectivo;
class FlexGridReport;
class QDateEdit;
class QLabel;

class FrmHistorialEntregas : public QDialog {
    Q_OBJECT
public:
    static FrmHistorialEntregas* instance();
    explicit FrmHistorialEntregas(QWidget* parent = nullptr);
    ~FrmHistorialEntregas() override;

    // Row colours, as stored colour values (red in the lowest byte).
    static constexpr quint32 kRojo = 255;
    static constexpr quint32 kVerde = 65280;
    static constexpr quint32 kMagenta = 16711935;
    static constexpr quint32 kBlanco = 16777215;

    QLabel* LabelCFecha = nullptr;
    QDateEdit* dtpFecha = nullptr;
    BtnGeneral* CommandConsulta = nullptr;
    BtnGeneral* ButtonSalir = nullptr;
    FlexGridReport* listaEntregas = nullptr;

    // The picked date as text, in the short date form.
    QString fechaTexto() const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CargarEntregas(const QString& fecha);
    DAO_EntrEfectivo& entregas();
    DAO_EntrEfectivo* m_entregas = nullptr;
};
