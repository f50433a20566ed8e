/*
 * Shows the hand-over rows of one date in a five-column grid. Opening the dialog puts the business
 * date in the picker and loads it; the query button loads whatever date is picked then. Both ways
 * end in CargarEntregas, which gets a recordset from the DAO, clears the grid, sets the headings
 * again, and adds and paints the rows one by one. The date travels as text from fechaTexto, so the
 * query and the export name use the same short form.
 */
#include "FrmHistorialEntregas.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/ledger/DAO_EntrEfectivo.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

FrmHistorialEntregas* FrmHistorialEntregas::instance()
{
    return ui::InstanciaGlobal<FrmHistorialEntregas>();
}

FrmHistorialEntregas::FrmHistorialEntregas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmHistorialEntregas"));
    setWindowTitle(QStringLiteral("Historial de Entregas"));
    resize(ui::SizeTw(10800, 8400));
    LabelCFecha = new QLabel(QStringLiteral("Fecha del Historial"), this);
    LabelCFecha->setObjectName(QStringLiteral("LabelCFecha"));
    LabelCFecha->setGeometry(ui::RectTw(120, 180, 1900, 360));
    dtpFecha = new QDateEdit(this);
    dtpFecha->setObjectName(QStringLiteral("dtpFecha"));
    dtpFecha->setDisplayFormat(vb::ShortDateFormat());
    dtpFecha->setCalendarPopup(true);
    dtpFecha->setGeometry(ui::RectTw(2100, 120, 1800, 420));
    CommandConsulta = new BtnGeneral(4, QStringLiteral("Consultar"), this);
    CommandConsulta->setObjectName(QStringLiteral("CommandConsulta"));
    CommandConsulta->move(ui::PointTw(4100, 60));
    ButtonSalir = new BtnGeneral(3, QString(), this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->move(ui::PointTw(9000, 60));
    listaEntregas = new FlexGridReport(this);
    listaEntregas->setObjectName(QStringLiteral("listaEntregas"));
    listaEntregas->setGeometry(ui::RectTw(120, 780, 10560, 7400));

    connect(CommandConsulta, &BtnGeneral::Click, this, [this] { CargarEntregas(fechaTexto()); });
    connect(ButtonSalir, &BtnGeneral::Click, this, &QDialog::close);
    connect(listaEntregas, &FlexGridReport::Exportar, this,
            [this](QString& nombre) { nombre = QStringLiteral("Entrega de caja fecha ") + fechaTexto(); });
}

FrmHistorialEntregas::~FrmHistorialEntregas()
{
    delete m_entregas;
}

DAO_EntrEfectivo& FrmHistorialEntregas::entregas()
{
    // Created on first use and kept for later queries; the destructor deletes it, and deleting a
    // null pointer does nothing if no query was made.
    if (!m_entregas) m_entregas = new DAO_EntrEfectivo();
    return *m_entregas;
}

QString FrmHistorialEntregas::fechaTexto() const
{
    return dtpFecha->date().toString(vb::ShortDateFormat());
}

void FrmHistorialEntregas::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    setWindowIcon(QApplication::windowIcon());
    const QDate hoy = Utilidades::FechaValor(gFechaTrabajoTexto);
    // A business date that does not parse gives way to the computer's date, so the picker is not
    // handed an invalid one.
    dtpFecha->setDate(hoy.isValid() ? hoy : QDate::currentDate());
    CargarEntregas(fechaTexto());
}

void FrmHistorialEntregas::CargarEntregas(const QString& fecha)
{
    Recordset rs = entregas().historialEntregas(fecha);
    listaEntregas->Limpiar();
    // With a width of 10500, w is 10000 and the columns get 3333, 1666, 1666, 3333 and 3333, which
    // is 13331 together and more than the grid's own width. The bounds keep the value within 16
    // bits.
    const int w = qint16(qBound(-32768, listaEntregas->Width() - 500, 32767));
    listaEntregas->setCols(5);
    const int anchos[5] = {w / 3, w / 6, w / 6, w / 3, w / 3};
    const char* titulos[5] = {"Concepto", "Valor", "Hora", "Responsable", "Aprueba"};
    for (int c = 0; c < 5; ++c) {
        listaEntregas->setColWidth(c, anchos[c]);
        listaEntregas->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    }
    listaEntregas->setRowHeight(0, 500);
    // A date without rows leaves the headings alone on screen, and FormatoTabla is not reached.
    if (rs.Eof()) return;
    auto texto = [&](int i) {
        const QVariant v = rs.Fields(i).Value();
        return vb::IsNull(v) || !v.isValid() ? QString() : v.toString();
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields(1).Value();
        // A null amount shows as blank but counts as 0, so a "Diferencia" row without an amount is
        // painted magenta.
        const bool vacio = vb::IsNull(v) || !v.isValid();
        const double valor = vacio ? 0.0 : v.toDouble();
        listaEntregas->AddItem(texto(0) + QLatin1Char('\t') +
                               (vacio ? QString() : vb::FormatCurrency(valor)) + QLatin1Char('\t') +
                               texto(2) + QLatin1Char('\t') + texto(3) + QLatin1Char('\t') + texto(4));
        const int fila = listaEntregas->rows() - 1;
        listaEntregas->setRow(fila);
        quint32 color = kBlanco;
        // For a "Diferencia" row -5000 gives red, 5000 green and 0 magenta; rows of other concepts
        // stay white.
        if (texto(0) == QLatin1String("Diferencia"))  // exact, case and all
            color = valor < 0 ? kRojo : valor > 0 ? kVerde : kMagenta;
        listaEntregas->PintarFila(fila, color);
    }
    listaEntregas->FormatoTabla();
}
