/*
 * Fills a grid with the reservations of one day and turns a click on a row into a stored number
 * and deposit, which the owner reads after the Click signal. Columns are found by heading text,
 * not by position, both for their widths and for the click, so the query may reorder them, but a
 * renamed heading silently disables the step that needs it. The layout is recomputed from the
 * widget's size on show and resize.
 */
#include "ControlListaReservas.h"

#include "widgets/controls/ControlPanelXP.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <algorithm>
#include <cmath>

namespace {

// A currency text ("$ 50.000", "$50.000,00") as whole pesos; 0 when it holds no number.
qint32 PesosDe(const QString& texto)
{
    QString limpio;
    for (const QChar c : texto) {
        if (c.isDigit() || c == QLatin1Char('-'))
            limpio += c;
        else if (c == QLatin1Char(','))
            limpio += QLatin1Char('.');
    }
    bool ok = false;
    const double v = limpio.toDouble(&ok);
    return ok ? qint32(std::llround(v)) : 0;
}

}  // namespace

ControlListaReservas::ControlListaReservas(QWidget* parent) : QWidget(parent)
{
    Panel = new ControlPanelXP(this);
    Panel->setCaption(QStringLiteral("Lista reservas pendiente hoy"));
    Tabla = new FlexGrid(Panel);
    Tabla->setObjectName(QStringLiteral("Tabla"));
    Tabla->setCols(1);
    Tabla->setRows(1);
    connect(Tabla, &FlexGrid::Click, this, &ControlListaReservas::Tabla_Click);
    resize(ui::SizeTw(6000, 4000));
    AjustarTabla();
}

int ControlListaReservas::Columna(const QString& titulo) const
{
    // Line breaks inside a heading are removed and case is ignored. The first match wins; -1 means
    // absent, and callers must test for it before using the column.
    for (int c = 0; c < Tabla->Cols(); ++c) {
        QString t = Tabla->TextMatrix(0, c);
        t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (t.trimmed().compare(titulo, Qt::CaseInsensitive) == 0) return c;
    }
    return -1;
}

void ControlListaReservas::CargarTabla(const QString& dia)
{
    Recordset rs = m_reservas.ConsultarDia(dia, true);
    if (rs.Eof()) {
        modTabla::LimpiarTabla(Tabla);
    } else {
        modTabla::CargarTablaRecordset(rs, Tabla);
        Tabla->setRowHeightMin(400);
        const struct {
            const char* titulo;
            int ancho;
        } anchos[] = {{"Detalles", 4000}, {"Nombre", 2000}, {"idcodigo", 10}};
        for (const auto& a : anchos)
            if (const int c = Columna(QString::fromLatin1(a.titulo)); c >= 0) Tabla->setColWidth(c, a.ancho);
    }
    Panel->setCaption(QStringLiteral("Reservas Fecha ") + dia);
}

void ControlListaReservas::Tabla_Click()
{
    const int fila = Tabla->Row();
    const int id = Columna(QStringLiteral("idcodigo"));
    const int pago = Columna(QStringLiteral("Pago"));
    // Only a data row carries a reservation.
    if (fila < 1 || fila >= Tabla->Rows() || id < 0 || pago < 0) return;
    const QString numero = Tabla->TextMatrix(fila, id).trimmed();
    if (!vb::IsNumeric(numero)) return;
    // Both values are stored before the signal, because a slot on Click reads them through the
    // getters.
    m_idReserva = vb::CLng(numero);
    m_valor = PesosDe(Tabla->TextMatrix(fila, pago));
    emit Click();
}

void ControlListaReservas::AjustarTabla()
{
    Panel->move(0, 0);
    Panel->resize(width(), height());
    Panel->setSizeHeight(ui::Tw(height()));
    const int anchoPanel = ui::Tw(Panel->width());
    const int altoPanel = ui::Tw(Panel->height());
    // Sums are done in twips and converted back to pixels: 200 on the left and 400 off the width
    // leave 200 on the right.
    Tabla->setGeometry(ui::Px(200), ui::Px(560), ui::Px(std::max(0, anchoPanel - 400)),
                       ui::Px(std::abs(altoPanel - 800)));
    if (Tabla->Rows() > 1) {
        Tabla->setRowHeightMin(450);
        const int anchoTabla = ui::Tw(Tabla->width());
        // These shares replace the fixed widths of CargarTabla: a table 6000 twips wide gives 3000
        // and 2000.
        if (const int c = Columna(QStringLiteral("Detalles")); c >= 0) Tabla->setColWidth(c, anchoTabla / 2);
        if (const int c = Columna(QStringLiteral("Nombre")); c >= 0) Tabla->setColWidth(c, anchoTabla / 3);
        if (const int c = Columna(QStringLiteral("idcodigo")); c >= 0) Tabla->setColWidth(c, 10);
    }
}

void ControlListaReservas::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    AjustarTabla();
}

void ControlListaReservas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    AjustarTabla();
}
