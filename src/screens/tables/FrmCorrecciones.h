#pragma once
// FrmCorrecciones ("Lista de correciones"): the audit-log rows of a date range for one
// kind of correction, coloured by their state, in the report grid (which exports them to
// a workbook), and printed on the receipt printer. Only reads. The kind decides the
// column layout: the first seven kinds show amounts, the others the audit columns.
// Opened modeless from the main menu's "Auditoria". Single instance.

#include <QWidget>
#include <QStringList>

class BtnGeneral;
class FlexGridReport;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;

class FrmCorrecciones : public QWidget {
    Q_OBJECT
public:
    static FrmCorrecciones* instance();
    explicit FrmCorrecciones(QWidget* parent = nullptr);

    // The kinds of the list, in order (the trailing blanks belong to the texts).
    static const QStringList& Consultas();
    // Row colours by state.
    static constexpr quint32 kCortesia = 0xE0E0E0;          // RGB(224,224,224)
    static constexpr quint32 kFacturaReversada = 0x80FFFF;  // RGB(255,255,128)
    static constexpr quint32 kJustificacion = 0x00C0C0;     // RGB(192,192,0)
    static constexpr quint32 kOtros = 0x80000004;           // the system menu colour

    QDateEdit* dtpFechaInicial = nullptr;
    QDateEdit* dtpFechaFinal = nullptr;
    QComboBox* cboConsultas = nullptr;
    BtnGeneral* cmdSearch = nullptr;
    BtnGeneral* cmdImpricorreccion = nullptr;
    BtnGeneral* ButtonSalir = nullptr;
    FlexGridReport* MSFlexGrid1 = nullptr;
    QFrame* frmLeyenda = nullptr;

    // Paints a vertical grey gradient (grey 180 at the top to black) over the form.
    void Degradado(QWidget* form);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void ConsultarCorrecciones(const QString& consulta);
    void cmdImpricorreccion_Click();
    QString TextoFecha(const QDateEdit* picker) const;
};
