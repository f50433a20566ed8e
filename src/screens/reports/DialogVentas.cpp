/*
 * Fills three grids with the takings of the business day and offers to print them. A show that
 * does not come from the window system runs Form_Load, which loads the card invoices, then the
 * payment means, then the products, all through the one data object that dao() creates on first
 * use. The loaders rebuild their grids from the header row up, so a reload leaves no old rows
 * behind. The click on a total row later works on row heights and cell texts alone, so it depends
 * on the row order the loader produced.
 */
#include "DialogVentas.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QShowEvent>
#include <cmath>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "ControlesReportes.h"
#include "ServiciosReportes.h"

using ui::RectTw;

namespace {

constexpr quint32 kLila = ui::RGB(192, 192, 255);
constexpr quint32 kCeleste = ui::RGB(128, 255, 255);
const QString kTotal = QStringLiteral("Total");

// Empties the grid down to one header row, then sets titles and widths. The argument cols may
// exceed the number of titles, as in the card grid with four titles and five columns, where the
// last column stays untitled. It must not be smaller, since the loop writes one header cell per
// entry of columnas.
void Encabezados(FlexGrid* g, const QList<QPair<QString, int>>& columnas, int cols)
{
    g->Clear();
    g->setRows(1);
    g->setCols(cols);
    for (int c = 0; c < columnas.size(); ++c) {
        g->setTextMatrix(0, c, columnas[c].first);
        g->setColWidth(c, columnas[c].second);
    }
}

}  // namespace

DialogVentas* DialogVentas::instance()
{
    return ui::InstanciaGlobal<DialogVentas>();
}

DialogVentas::DialogVentas(QWidget* parent) : QDialog(parent)
{
    construir();
}

// Defined here, where DAO_Comandas is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
DialogVentas::~DialogVentas() = default;

DAO_Comandas& DialogVentas::dao()
{
    if (!m_dao)
        m_dao = std::make_unique<DAO_Comandas>();
    return *m_dao;
}

void DialogVentas::construir()
{
    setWindowTitle(QStringLiteral("Estado Ventas"));
    setWindowIcon(QApplication::windowIcon());
    setModal(true);
    setFixedSize(ui::SizeTw(11355, 7875));
    const QFont titulo(QStringLiteral("Arial"), 12, QFont::Bold);

    Label1[0] = new QLabel(QStringLiteral("Distribucion por Medios de Pago"), this);
    Label1[0]->setFont(titulo);
    Label1[0]->setGeometry(RectTw(120, 120, 5655, 375));
    FlexMediosdePago = new FlexGrid(this);
    FlexMediosdePago->setObjectName(QStringLiteral("FlexMediosdePago"));
    FlexMediosdePago->setGeometry(RectTw(120, 600, 6375, 6135));

    Label1[1] = new QLabel(QStringLiteral("Listado de Ventas "), this);
    Label1[1]->setFont(titulo);
    Label1[1]->setGeometry(RectTw(6600, 120, 3135, 375));
    msgProductos = new FlexGrid(this);
    msgProductos->setObjectName(QStringLiteral("msgProductos"));
    msgProductos->setGeometry(RectTw(6600, 600, 4575, 6135));

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(RectTw(240, 720, 4215, 4575));

    ButtonImprimir = new BtnGeneral(5, QStringLiteral("Imprimir"), this);
    ButtonImprimir->setGeometry(RectTw(7920, 6960, 1575, 855));
    ButtonSalir = new BtnGeneral(3, QString(), this);
    ButtonSalir->setGeometry(RectTw(9600, 6960, 1575, 855));

    // ventaDiaria is tested at click time, so a report assigned after the dialog was built is
    // still found.
    connect(ButtonImprimir, &BtnGeneral::Click, this, [] {
        ServiciosReportes::Imprimir([] { ServiciosReportes::ventaDiaria(QString(), QString()); },
                                    bool(ServiciosReportes::ventaDiaria));
    });
    connect(ButtonSalir, &BtnGeneral::Click, this, [this] { close(); });
    connect(FlexMediosdePago, &FlexGrid::Click, this, [this] { FlexMediosdePago_Click(); });
}

void DialogVentas::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Reloading on them would hide again the payment rows the user had opened.
    if (!evento->spontaneous())
        Form_Load();
}

void DialogVentas::Form_Load()
{
    // One try covers the three loaders, so a failure in one skips those after it: if the payment
    // means cannot be read, the card grid is already filled and the product grid keeps its former
    // content.
    try {
        CargarTarjetas();
        CargarMediosPago();
        CargarProductos();
    } catch (const std::exception& e) {
        ControlesReportes::Avisar(e);
    }
}

void DialogVentas::CargarTarjetas()
{
    FlexGrid* g = MSFlexGrid1;
    g->setGeometry(RectTw(240, 720, 4215, 4575));
    Encabezados(g, {{QStringLiteral("Factura"), 800}, {QStringLiteral("Valor"), 1000}, {QStringLiteral("hora"), 800},
                    {QStringLiteral("Cajero"), 1500}},
                5);

    // Card payments gathered per invoice: the card sale rows and card tips added up, the
    // time and cashier of the last of them, listed in the order of the invoice's first row
    // however its rows lie in the table.
    struct Tarjeta {
        QString factura, hora, cajero;
        double valor = 0;
    };
    // The list keeps the order of first appearance and the hash gives an invoice's index in it.
    // With rows of invoices 7, 9, 7 the third row finds index 0 and adds to the first entry.
    QList<Tarjeta> facturas;
    QHash<QString, int> posicion;
    const QString ventas = QStringLiteral("Valor recibido ventas");
    const QString propinas = QStringLiteral("Valor recibido propinas");
    for (ado::Recordset rs = dao().getRegistrosRs(); !rs.Eof(); rs.MoveNext()) {
        const QString nombre = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
        if (nombre != ventas && nombre != propinas)
            continue;
        if (RstADO::Texto(rs, QStringLiteral("Especie")) != QLatin1String("Tarjeta"))
            continue;
        const QString factura = RstADO::Texto(rs, QStringLiteral("IdFactura"));
        int i = posicion.value(factura, -1);
        if (i < 0) {
            i = int(facturas.size());
            posicion.insert(factura, i);
            facturas.append({factura, {}, {}, 0});
        }
        // The reference is taken after the append, since growing the list may move its elements.
        Tarjeta& t = facturas[i];
        t.valor += RstADO::Numero(rs, QStringLiteral("Valor"));
        t.hora = RstADO::Texto(rs, QStringLiteral("Hora"));
        t.cajero = RstADO::Texto(rs, QStringLiteral("Mesero"));
    }
    for (const Tarjeta& t : facturas) {
        // Compared in whole cents because sums of doubles can leave a tiny rest: -0.30, 0.10 and
        // 0.20 do not add up to exactly 0, yet they round to 0 cents and the invoice gets no row.
        if (std::llround(t.valor * 100) == 0)
            continue;
        // The sign is turned for display: a stored sum of -20000 is listed as a positive amount.
        g->AddItem(t.factura + QLatin1Char('\t') + vb::Format(t.valor * -1, QStringLiteral("##,###,###")) +
                   QLatin1Char('\t') + t.hora + QLatin1Char('\t') + t.cajero);
    }
    g->setGeometry(RectTw(240, 2000, 4215, 4575));
}

// Groups the recordset by Detalle and closes a group with its total row when the name changes, so
// the rows of one means must arrive together or it would get several totals. Efectivo -100,
// Efectivo -50, Tarjeta -30 gives details 100 and 50, Total 150, detail 30, Total 30.
void DialogVentas::CargarMediosPago()
{
    FlexGrid* g = FlexMediosdePago;
    Encabezados(g, {{QStringLiteral("Factura"), 800}, {QStringLiteral("Valor"), 1000}, {QStringLiteral("hora"), 800},
                    {QStringLiteral("Medio"), 1500}, {QStringLiteral("Cajero"), 2500}},
                5);
    ado::Recordset rs = dao().getListaMediosPagoRs();
    if (!RstADO::RstFinDatos(rs)) {
        // Seeded from the first row, so the first comparison below finds no change and no empty
        // total precedes the first group.
        QString medio = RstADO::Texto(rs, QStringLiteral("Detalle"));
        double suma = 0;
        quint32 color = kCeleste;  // the first detail row takes the other colour
        auto total = [&] {
            g->AddItem(kTotal + QLatin1Char('\t') + Utilidades::FormatoMoneda(suma) + QStringLiteral("\t******\t") + medio);
        };
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString detalle = RstADO::Texto(rs, QStringLiteral("Detalle"));
            if (detalle != medio) {
                total();
                medio = detalle;
                suma = 0;
            }
            color = color == kLila ? kCeleste : kLila;
            const double valor = RstADO::Numero(rs, QStringLiteral("Valor")) * -1;
            g->AddItem(RstADO::Texto(rs, QStringLiteral("IdFactura")) + QLatin1Char('\t') +
                       Utilidades::FormatoMoneda(valor) + QLatin1Char('\t') + RstADO::Texto(rs, QStringLiteral("Hora")) +
                       QLatin1Char('\t') + medio + QLatin1Char('\t') + RstADO::Texto(rs, QStringLiteral("Mesero")));
            suma += valor;
            modTabla::ColorearFila(g, color, -1);
            // Height 0 hides the payment until its total row is clicked.
            g->setRowHeight(g->Rows() - 1, 0);
        }
        // The loop writes a total only on a change of means, so the last group is closed here.
        total();
    }
    modTabla::FormatoTabla(g, 8);
}

void DialogVentas::CargarProductos()
{
    FlexGrid* g = msgProductos;
    g->Clear();
    g->setRows(1);
    g->setCols(2);
    const QList<TipoComanda> ventas = dao().getVentasProducto();
    // Element 0 is not read as a product, so a list of one element means nothing to show; the grid
    // then stays without headers.
    if (ventas.size() <= 1)
        return;
    Encabezados(g, {{QStringLiteral("Cant"), 450}, {QStringLiteral("Producto"), 2500}, {QStringLiteral("Valor"), 1500}}, 3);
    double total = 0;
    for (int i = 1; i < ventas.size(); ++i) {
        const TipoComanda& v = ventas[i];
        g->AddItem(vb::CStr(v.cantidad) + QLatin1Char('\t') + v.NombreProducto + QLatin1Char('\t') +
                   vb::FormatCurrency(v.valor));
        total += v.valor;
    }
    g->AddItem(QStringLiteral("\tTotal Ventas\t") + vb::FormatCurrency(total));
    modTabla::FormatoTabla(g, 8);
}

// Walks up from the clicked total to the previous total or the header, relying on details standing
// before their total. With totals in rows 3 and 5, a click on row 5 changes row 4 alone.
void DialogVentas::FlexMediosdePago_Click()
{
    FlexGrid* g = FlexMediosdePago;
    const int fila = g->Row();
    if (fila < 1 || g->TextMatrix(fila, 0) != kTotal)
        return;
    g->setVisible(false);
    g->setCol(0);
    for (int r = fila - 1; r > 0 && g->TextMatrix(r, 0) != kTotal; --r)
        g->setRowHeight(r, g->RowHeight(r) != 0 ? 0 : 240);
    g->setVisible(true);
}
