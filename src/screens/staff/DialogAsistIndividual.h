#pragma once
// DialogAsistIndividual ("Asistencia Individual"): the signed-in user's own attendance
// calendar. Draws a month as day numbers under the initials L M M J V S D (Monday first,
// Sunday in grey), the user's scheduled days in green and today's number, in its own
// month, on bright green; moves month by month; a day click lists the staff scheduled
// that day; below, the month's entries and exits with the time worked each day. Reads
// only. Positions are in twips within the calendar frame. Single instance, modeless.

#include <QDate>
#include <QString>
#include <QWidget>

class BtnGeneral;
class FlexGrid;
class QGroupBox;
class QLabel;

class DialogAsistIndividual : public QWidget {
    Q_OBJECT
public:
    static DialogAsistIndividual* instance();
    explicit DialogAsistIndividual(QWidget* parent = nullptr);

    static constexpr quint32 kVerde = 0x00C000;       // RGB(0,192,0): a scheduled day
    static constexpr quint32 kVerdeHoy = 0x00FF00;    // RGB(0,255,0): today
    static constexpr quint32 kGris = 0x808080;        // RGB(128,128,128): Sunday

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;  // previous month
    QLabel* Label3 = nullptr;  // next month
    QLabel* Label2 = nullptr;
    QLabel* MatCal[32] = {};
    QLabel* Label4 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    FlexGrid* MSFlexGrid3 = nullptr;
    BtnGeneral* cmdSalir = nullptr;  // closes the window
    QLabel* lblNombre = nullptr;

    QDate FechaCalendario() const { return m_fecha; }
    // Shows the month of a date (the screen loads on the PC's date).
    void MostrarMes(const QDate& fecha);
    // The day label's left and top (twips) as laid out.
    int IzquierdaDia(int d) const { return m_izquierda[d]; }
    int ArribaDia(int d) const { return m_arriba[d]; }
    // The day label's background and text colours (0x00RRGGBB as QColor::rgb() & 0xFFFFFF).
    quint32 FondoDia(int d) const;
    quint32 TextoDia(int d) const;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ArmarCalendario();
    QString NombresFecha() const;
    void MarcarDiasProgramados(const QDate& dia);
    void CargarResumenMes();

    QDate m_fecha;
    int m_izquierda[32] = {};
    int m_arriba[32] = {};
    bool m_cargado = false;
};
