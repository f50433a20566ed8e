/*
 * Shows one month of product sales in a list with a separate one-row grid of totals below it. The
 * constructor builds the controls and finishes by calling IniciarPeriodo, which sets the period to
 * the business month and loads it; the query button later repeats only the load.
 * CargarResumenVentas reads month and year from the controls, fills the list and adds up the
 * amounts from the text of its cells. Exportar writes the list as it stands in the grid, without
 * querying again and without the totals row.
 */
#include "DialogRventas.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/ledger/DAO_Rvent.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/modExcel.h"
#include "AnoReporte.h"

using ui::RectTw;

namespace {

// Both grids use these widths, which keeps each total under its column. The size must match the
// five columns set in CargarResumenVentas.
constexpr int kAnchos[5] = {2500, 1200, 1500, 1500, 1500};

// Text that is not numeric counts as 0, so such a cell neither stops the sum nor reaches CDbl.
double Numero(const QString& texto)
{
    return vb::IsNumeric(texto) ? vb::CDbl(texto) : 0.0;
}

}  // namespace

DialogRventas* DialogRventas::instance()
{
    return ui::InstanciaGlobal<DialogRventas>();
}

// The same text is written as a column heading and later used to find that column, so both uses
// must come from here; a difference of one space would lose the column's total.
QString DialogRventas::EncabezadoSinIva()
{
    return QStringLiteral("Valor sin\r\n   Iva");
}

DialogRventas::DialogRventas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogRventas"));
    setWindowTitle(QStringLiteral("Resumen de Ventas"));
    resize(ui::SizeTw(10815, 7245));

    TablaVentas = new FlexGrid(this);
    TablaVentas->setObjectName(QStringLiteral("TablaVentas"));
    TablaVentas->setGeometry(RectTw(240, 240, 8415, 6015));
    TablaTotales = new FlexGrid(this);
    TablaTotales->setObjectName(QStringLiteral("TablaTotales"));
    TablaTotales->setGeometry(RectTw(240, 6240, 8415, 855));

    QFont negrita(QStringLiteral("Arial"));
    negrita.setBold(true);
    Label[0] = new QLabel(QStringLiteral("Año"), this);
    Label[0]->setFont(negrita);
    Label[0]->setGeometry(RectTw(9120, 240, 1575, 255));
    TextAno = new TextValidador(this);
    TextAno->setObjectName(QStringLiteral("TextAno"));
    TextAno->setTecladoNumerico(true);
    TextAno->setGeometry(RectTw(9120, 600, 1575, 600));
    ui::CajaTactil(TextAno);
    connect(TextAno, &TextValidador::KeyPress, this, [](qint16& tecla) {
        // The key filter works on an int that it may change; copying the result back into the
        // reference is what makes the change reach the box.
        int k = tecla;
        Utilidades::ValidarTeclaNumero(k, false);
        tecla = qint16(k);
    });
    Label[1] = new QLabel(QStringLiteral("Mes"), this);
    Label[1]->setFont(negrita);
    Label[1]->setGeometry(RectTw(9120, 1200, 1575, 255));
    ComboMes = new QComboBox(this);
    ComboMes->setObjectName(QStringLiteral("ComboMes"));
    ui::ListaTactil(ComboMes);
    ComboMes->setGeometry(RectTw(9120, 1500, 1575, 600));

    CommandButton1 = new BtnGeneral(4, QStringLiteral("Consultar"), this);
    CommandButton1->setObjectName(QStringLiteral("CommandButton1"));
    CommandButton1->move(ui::PointTw(9120, 2160));
    CommandButton2 = new BtnGeneral(7, QStringLiteral("Exportar"), this);
    CommandButton2->setObjectName(QStringLiteral("CommandButton2"));
    CommandButton2->move(ui::PointTw(9120, 3120));
    ButtonCerrar = new BtnGeneral(3, QString(), this);
    ButtonCerrar->setObjectName(QStringLiteral("ButtonCerrar"));
    ButtonCerrar->move(ui::PointTw(9120, 6360));

    // Shows a vb::Error as a message; other exceptions pass through. The click connection captures
    // a copy of this lambda because the local one ends with the constructor.
    const auto protegido = [this](auto paso) {
        try {
            paso();
        } catch (const vb::Error& e) {
            Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, gNombreEstablecimiento);
        }
    };
    connect(CommandButton1, &BtnGeneral::Click, this, [this, protegido] { protegido([this] { CargarResumenVentas(); }); });
    // Needs no wrapper for the export step: Exportar catches its vb::Error itself and reports the
    // outcome as a bool.
    connect(CommandButton2, &BtnGeneral::Click, this, [this] { Exportar(); });
    connect(ButtonCerrar, &BtnGeneral::Click, this, &QDialog::close);

    // Comes last because it fills and reads controls created above. The wrapper keeps a failing
    // first query from throwing out of the constructor.
    protegido([this] { IniciarPeriodo(); });
}

DialogRventas::~DialogRventas() = default;

// Clearing the list first lets this run again without repeated months. Month and year must both be
// set before the load, which reads them back from the controls.
void DialogRventas::IniciarPeriodo()
{
    const QDate hoy = Utilidades::FechaTrabajoValor();
    ComboMes->clear();
    Utilidades::CargarMeses(ComboMes);
    // The list counts from 0 and QDate months from 1, so May, month 5, is index 4.
    ComboMes->setCurrentIndex(hoy.month() - 1);
    TextAno->setText(QString::number(hoy.year()));
    CargarResumenVentas();
}

void DialogRventas::CargarResumenVentas()
{
    // Month and year are checked in turn, so at most one message appears. Either failure returns
    // before the grids are touched and the previous result stays.
    if (ComboMes->currentIndex() < 0) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Debe seleccionar un mes para la consulta"), ui::vbCritical,
                                             QStringLiteral("Error en los datos"));
        return;
    }
    const auto ano = AnoReporte::Leer(TextAno->Text());
    if (!ano) return;
    // Runs before the list is cleared: if it throws, the old rows and totals remain on screen.
    ado::Recordset rs = DAO_Rvent().ResumenVentas(qint16(ComboMes->currentIndex() + 1), qint16(*ano));
    modTabla::LimpiarTabla(TablaVentas);
    modTabla::CargarTablaRecordset(rs, TablaVentas);
    modTabla::FormatoTabla(TablaTotales, 8);

    const QStringList encabezados{QStringLiteral("Nombre Producto"), QStringLiteral("Cantidad"), QStringLiteral("Valor"),
                                  QStringLiteral("Impuesto"), EncabezadoSinIva()};
    // The headings go over row 0 by position, so the query must deliver name, quantity, value, tax
    // and value without tax in that order.
    TablaVentas->setCols(5);
    for (int c = 0; c < 5; ++c) {
        TablaVentas->setColWidth(c, kAnchos[c]);
        TablaVentas->setTextMatrix(0, c, encabezados[c]);
    }
    TablaTotales->setCols(TablaVentas->Cols());
    TablaTotales->setRows(1);
    for (int c = 0; c < 5; ++c) TablaTotales->setColWidth(c, kAnchos[c]);

    // The sums of the amount columns, each found by its header.
    double sumas[3] = {0, 0, 0};
    const QString titulos[3] = {QStringLiteral("Valor"), QStringLiteral("Impuesto"), EncabezadoSinIva()};
    for (int i = 0; i < 3; ++i) {
        QString titulo = titulos[i];
        const int columna = modTabla::BuscarColumnaTabla(titulo, TablaVentas);
        // A heading that is not found leaves its sum at 0. Row 0 holds the headings, so adding
        // starts at row 1; cells 1500, blank and 500 give 2000.
        if (columna < 0) continue;
        for (int f = 1; f < TablaVentas->Rows(); ++f) sumas[i] += Numero(TablaVentas->TextMatrix(f, columna));
    }
    TablaTotales->setTextMatrix(0, 0, QStringLiteral("TOTALES"));
    TablaTotales->setTextMatrix(0, 1, QString());
    // The sums follow the order of titulos, so adding 2 puts value, tax and value without tax in
    // columns 2, 3 and 4. The quantity cell was left blank above.
    for (int i = 0; i < 3; ++i) TablaTotales->setTextMatrix(0, i + 2, vb::Format(sumas[i], QStringLiteral("Currency")));
}

// With no month chosen, the file name and the title simply lack the month.
bool DialogRventas::Exportar()
{
    // A plain name from the month list, in the data folder.
    const QString mes = ComboMes->currentIndex() >= 0 ? ComboMes->currentText() : QString();
    QString ruta = Utilidades::RutaAplicacion() + QStringLiteral("/Ventas") + mes + QStringLiteral(".xlsx");
    QString titulo = QStringLiteral("Ventas ") + mes;
    try {
        // Two ways to fail: a false result returns without a message from here, while a vb::Error
        // is shown first. The workbook is opened only after a successful export.
        if (!modExcel::ExportarGrillaExcel(ruta, *TablaVentas, titulo)) return false;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, gNombreEstablecimiento);
        return false;
    }
    Utilidades::MostrarMensajePlataforma(QStringLiteral("Datos totalmente exportados"), ui::vbInformation,
                                         QStringLiteral("Proceso completo"));
    Utilidades::AbrirArchivo(ruta);
    return true;
}
