/*
 * Lists what the counts revealed in one grid, FlexDifer, either as shortage and surplus rows or as
 * a colour-coded traceability table, with detail panels for a clicked supply. Opening the window
 * moves the date box to a date supplied by DAO_MovInv and loads the list; after that the radio
 * buttons and the date box reload it through their signals. A row click stores the code in
 * m_codigo, which the recipe and component loaders read, so it must be set before they run.
 * m_vistaAncha selects the layout and has to be set before Ubicar is called.
 */
#include "DialogInconsistenciasInventario.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/inventory/DAO_Rzs.h"
#include "SaldosInventario.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString kFaltantes = QStringLiteral("Faltantes y Sobrantes");
// The order is shared: traceability option k takes entry k - 1, and ColorTrazabilidad turns the
// entry's position into an offset in its colour codes. Reordering means changing both.
const QStringList kCategorias{QStringLiteral("Materia Prima"), QStringLiteral("Producto en Proceso"),
                              QStringLiteral("Producto Terminado")};
// The titles double as keys: cells are coloured by column title and ColorTrazabilidad looks up its
// codes by the same text, so a title renamed here must be renamed there too.
const QStringList kColumnasTrazabilidad{QStringLiteral("Codigo"),     QStringLiteral("Nombre"),
                                        QStringLiteral("Categoria"),  QStringLiteral("Compras"),
                                        QStringLiteral("Venta"),      QStringLiteral("Movimiento"),
                                        QStringLiteral("Receta"),     QStringLiteral("Inventario"),
                                        QStringLiteral("Producido"),  QStringLiteral("Componente")};
const QStringList kColumnasDiferencias{QStringLiteral("Codigo"), QStringLiteral("Fecha"), QStringLiteral("Nombre"),
                                       QStringLiteral("Concepto"), QStringLiteral("Cantidad")};
const int kAnchosDiferencias[5] = {1000, 1000, 4000, 1000, 1000};

// Stored colours keep red in the lowest byte and green in the next: 65535 is 255 + 255 * 256, red
// plus green, hence yellow.
constexpr quint32 kBlanco = 16777215;
constexpr quint32 kAmarillo = 65535;
constexpr quint32 kRojo = 255;

QString Linea(const QStringList& celdas)
{
    return celdas.join(QLatin1Char('\t'));
}

QString TextoFecha(const QDate& d)
{
    // The runtime's short date of a day is this text, put down without the pattern's
    // parsing (a list writes one per row); other years keep the pattern's form.
    if (d.isValid() && d.year() >= 1900 && d.year() <= 9999)
        return vb::CStr(QVariant(d));
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A movement date as the list shows it; the stored form is read without the general
// date parser, which a list of thousands of rows would feel.
QString FechaLista(const QVariant& f)
{
    if (f.typeId() == QMetaType::QDate)
        return TextoFecha(f.toDate());
    if (f.typeId() == QMetaType::QDateTime)
        return TextoFecha(f.toDateTime().date());
    // Ten characters are enough for a stored text such as "2024-03-05 14:30:00", which is listed
    // as 05/03/2024. Other forms fall through to the general parser, and text that is no date is
    // listed as it stands.
    const QDate iso = QDate::fromString(f.toString().left(10), Qt::ISODate);
    if (iso.isValid())
        return TextoFecha(iso);
    return vb::IsDate(f) ? TextoFecha(Utilidades::FechaValor(f)) : vb::CStr(f);
}

}  // namespace

DialogInconsistenciasInventario* DialogInconsistenciasInventario::instance()
{
    return ui::InstanciaGlobal<DialogInconsistenciasInventario>();
}

// Defined here, where the DAO headers are included: the class header only forward-declares those
// types, and unique_ptr needs them complete to delete them.
DialogInconsistenciasInventario::~DialogInconsistenciasInventario() = default;

// Builds controls and connections but loads no data; that waits for showEvent. The grids get no
// geometry here, because Qt delivers a resize event before the window is first shown and Ubicar
// places them then.
DialogInconsistenciasInventario::DialogInconsistenciasInventario(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogInconsistenciasInventario"));
    setWindowTitle(QStringLiteral("INCONSISTENCIAS DE INVENTARIO"));
    resize(ui::TamanoEnPantalla(ui::SizeTw(16000, 10500)));

    FrameTipo = new QGroupBox(QStringLiteral("Tipo de Inconsistencia"), this);
    FrameTipo->setGeometry(ui::RectTw(120, 60, 7400, 1700));
    auto* cajaTipo = new QGridLayout(FrameTipo);
    const QStringList tipos{kFaltantes, QStringLiteral("Trazabilidad Materia Prima"),
                            QStringLiteral("Trazabilidad Productos en Proceso"),
                            QStringLiteral("Trazabilidad Productos Terminados")};
    // Filled downwards in two columns: k = 0 and 1 go to column 0, k = 2 and 3 to column 1. The
    // position in Opt is what ElegirTipo and CargarTrazabilidad test later.
    for (int k = 0; k < tipos.size(); ++k) {
        auto* o = new QRadioButton(tipos[k], FrameTipo);
        o->setObjectName(QStringLiteral("Opt%1").arg(k));
        o->setMinimumHeight(ui::kLadoTactil);
        cajaTipo->addWidget(o, k % 2, k / 2);
        Opt << o;
        connect(o, &QRadioButton::clicked, this, &DialogInconsistenciasInventario::ElegirTipo);
    }
    // setChecked does not emit clicked, so the default choice starts no query while the window is
    // being built.
    Opt[0]->setChecked(true);

    FrameMostrar = new QGroupBox(QStringLiteral("Mostrar"), this);
    FrameMostrar->setGeometry(ui::RectTw(7640, 60, 4200, 1700));
    auto* cajaMostrar = new QGridLayout(FrameMostrar);
    for (const QString& t : {QStringLiteral("Mes"), QStringLiteral("Dia")}) {
        auto* o = new QRadioButton(t, FrameMostrar);
        o->setObjectName(QStringLiteral("Opt1%1").arg(Opt1.size()));
        o->setMinimumHeight(ui::kLadoTactil);
        cajaMostrar->addWidget(o, int(Opt1.size()), 0);
        Opt1 << o;
        connect(o, &QRadioButton::clicked, this, &DialogInconsistenciasInventario::CargarFaltantesSobrantes);
    }
    Opt1[1]->setChecked(true);
    DTPicker1 = new QDateEdit(FrameMostrar);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setCalendarPopup(true);
    cajaMostrar->addWidget(DTPicker1, 0, 1, 2, 1);
    // Unlike clicked, dateChanged also fires when code sets a different date. This is why
    // showEvent and CargarFechaConteo block the signal around setDate; otherwise one opening could
    // run the query several times.
    connect(DTPicker1, &QDateEdit::dateChanged, this, &DialogInconsistenciasInventario::CargarFaltantesSobrantes);

    cmdReCalcular = new QPushButton(QStringLiteral("Recalcular"), this);
    cmdReCalcular->setObjectName(QStringLiteral("cmdReCalcular"));
    cmdReCalcular->setGeometry(ui::RectTw(12000, 300, 1800, 700));
    cmdReCalcular->setMinimumHeight(ui::kLadoTactil);
    connect(cmdReCalcular, &QPushButton::clicked, this, &DialogInconsistenciasInventario::Recalcular);
    // The way out a finger takes, under "Recalcular": as closing the window.
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setGeometry(ui::RectTw(12000, 1060, 1800, 700));
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);

    FlexDifer = new FlexGridReport(this);
    FlexDifer->setObjectName(QStringLiteral("FlexDifer"));
    connect(FlexDifer, &FlexGridReport::Click, this, &DialogInconsistenciasInventario::SeleccionarFila);
    connect(FlexDifer, &FlexGridReport::Imprimir, this, &DialogInconsistenciasInventario::Imprimir);
    FlexInsumos = new FlexGridReport(this);
    FlexInsumos->setObjectName(QStringLiteral("FlexInsumos"));

    LblRz = new QLabel(QStringLiteral("Receta"), this);
    LblRz->setObjectName(QStringLiteral("LblRz"));
    FlexRz = new FlexGrid(this);
    FlexRz->setObjectName(QStringLiteral("FlexRz"));
    LblComp = new QLabel(QStringLiteral("Receta"), this);
    LblComp->setObjectName(QStringLiteral("LblComp"));
    FlexComponenteD = new FlexGrid(this);
    FlexComponenteD->setObjectName(QStringLiteral("FlexComponenteD"));
    for (FlexGrid* g : {FlexRz, FlexComponenteD}) {
        g->setFixedRows(0);
        g->setFixedCols(0);
        g->setRows(0);
        g->hide();
    }
    LblRz->hide();
    LblComp->hide();
}

// Created on first use and kept as long as the window, so later calls share one object. MovInv and
// Rzs work the same way.
DAO_Inventar& DialogInconsistenciasInventario::Inventar()
{
    if (!m_inventar)
        m_inventar = std::make_unique<DAO_Inventar>();
    return *m_inventar;
}

DAO_MovInv& DialogInconsistenciasInventario::MovInv()
{
    if (!m_movInv)
        m_movInv = std::make_unique<DAO_MovInv>();
    return *m_movInv;
}

DAO_Rzs& DialogInconsistenciasInventario::Rzs()
{
    if (!m_rzs)
        m_rzs = std::make_unique<DAO_Rzs>();
    return *m_rzs;
}

// Resets the window at each opening. A spontaneous event comes from the window system, for example
// when a minimised window is restored, and must leave the list and the selection as they were.
void DialogInconsistenciasInventario::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    setWindowIcon(QApplication::windowIcon());
    {
        const QSignalBlocker sinAviso(DTPicker1);
        DTPicker1->setDate(gFechaTrabajo);
    }
    cmdReCalcular->setVisible(true);
    // Each opening starts with no supply selected and its panels empty.
    m_codigo.clear();
    m_fecha.clear();
    m_concepto.clear();
    FlexInsumos->Limpiar();
    for (QWidget* w : {static_cast<QWidget*>(LblRz), static_cast<QWidget*>(FlexRz), static_cast<QWidget*>(LblComp),
                       static_cast<QWidget*>(FlexComponenteD)})
        w->hide();
    CargarFechaConteo();
}

// The blocker's scope ends before the load, so the list is read just once here and the date box
// reacts again to the user's next change.
void DialogInconsistenciasInventario::CargarFechaConteo()
{
    {
        const QSignalBlocker sinAviso(DTPicker1);
        DTPicker1->setDate(Utilidades::FechaValor(MovInv().getFechaUltimoRegistroSaldo()));
    }
    CargarFaltantesSobrantes();
}

void DialogInconsistenciasInventario::ElegirTipo()
{
    FlexDifer->Limpiar();
    FlexDifer->setCols(5);
    FlexDifer->setRows(1);
    if (Opt[0]->isChecked())
        CargarFaltantesSobrantes();
    else
        CargarTrazabilidad();
}

// The common reload point: opening, the first type button, "Mes" and "Dia", a date change and the
// end of Recalcular all come here. The grid is hidden while it is filled and shown again even when
// no rows came back.
void DialogInconsistenciasInventario::CargarFaltantesSobrantes()
{
    // Back from a traceability view: the list takes its own width again and the kardex
    // list beside it is seen.
    m_vistaAncha = false;
    FlexInsumos->show();
    Ubicar();

    FlexDifer->Limpiar();
    FlexDifer->setCols(5);
    FlexDifer->setRows(1);
    FlexDifer->setVisible(false);
    const QDate fecha = DTPicker1->date();
    // With 15/03/2024 in the box, "Mes" asks for month 3 of 2024 and "Dia" passes two zeros and
    // the text of the day.
    Recordset rs = Opt1[0]->isChecked() ? Inventar().getInconsistencias(qint16(fecha.month()), qint16(fecha.year()), QString())
                                        : Inventar().getInconsistencias(0, 0, TextoFecha(fecha));
    for (int c = 0; c < kColumnasDiferencias.size(); ++c)
        FlexDifer->setTextMatrix(0, c, kColumnasDiferencias[c]);
    // A failed query has shown its message: the list stays with its header row.
    if (!rs.isNothing() && !rs.Eof()) {
        // The rows are added in one batch, their cells apart; the headings are made bold
        // afterwards. The fields are looked up once, each reading the current row.
        const Field fGrupo = rs.Fields(QStringLiteral("Grupo")), fCGrupo = rs.Fields(QStringLiteral("CGrupo")),
                    fCodigo = rs.Fields(QStringLiteral("codigo")), fFecha = rs.Fields(QStringLiteral("fecha")),
                    fNombre = rs.Fields(QStringLiteral("nombre")), fConcepto = rs.Fields(QStringLiteral("concepto")),
                    fCantidad = rs.Fields(QStringLiteral("cantidad"));
        QList<QStringList> filas;
        filas.reserve(rs.RecordCount());
        QList<int> encabezados;
        QString grupo;
        // Without this flag a first group with an empty name would equal the still empty grupo and
        // get no heading.
        bool primero = true;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString nombreGrupo = fGrupo.toString();
            // A heading is added at each change of name, so the records need to arrive ordered by
            // group; a group split in two would get two headings.
            if (primero || nombreGrupo != grupo) {
                grupo = nombreGrupo;
                primero = false;
                filas << QStringList{fCGrupo.toString(), QString(), nombreGrupo};
                // The size after the append is the grid row, because row 0 holds the titles: the
                // first heading gives 1 and, after three supplies, the next one gives 5.
                encabezados << int(filas.size());
            }
            filas << QStringList{fCodigo.toString(), FechaLista(fFecha.Value()), fNombre.toString(),
                                 fConcepto.toString(), vb::CStr(fCantidad.Value())};
        }
        FlexDifer->AgregarFilas(filas);
        // The font setters take no position, so row and column are first moved to the cell with
        // the group name.
        for (int fila : encabezados) {
            FlexDifer->setRow(fila);
            FlexDifer->setCol(2);
            FlexDifer->setCellFontBold(true);
            FlexDifer->setCellFontSize(10);
        }
    }
    FlexDifer->FormatoTabla();
    for (int c = 0; c < 5; ++c)
        FlexDifer->setColWidth(c, kAnchosDiferencias[c]);
    FlexDifer->setVisible(true);
}

// The three fields are written before the check, so after a click on a heading they hold that
// heading's texts while the panels still show the previous supply.
void DialogInconsistenciasInventario::SeleccionarFila()
{
    const int fila = FlexDifer->row();
    m_codigo = FlexDifer->TextMatrix(fila, 0);
    m_fecha = FlexDifer->TextMatrix(fila, 1);
    m_concepto = FlexDifer->TextMatrix(fila, 3);
    // Heading rows carry the three characters of their group and no date; the
    // traceability views carry the name in the second column.
    if (!vb::IsDate(m_fecha) || m_codigo.size() <= 7)
        return;
    TipoInsumo insumo;
    insumo.Codigo = m_codigo;
    insumo.Nombre = FlexDifer->TextMatrix(fila, QStringLiteral("Nombre"));
    FlexInsumos->Limpiar();
    // The date passed is the one in the box, not that of the clicked row; in the month view the
    // two can differ.
    Inventar().getKardex(insumo, *FlexInsumos, TextoFecha(DTPicker1->date()), true);
    CargarReceta();
    CargarComponentes();
}

// Shows the recipe lines of the supply in m_codigo. A list whose first line names no supply counts
// as no recipe: the label then says it is pending and the grid, left without rows, is hidden.
void DialogInconsistenciasInventario::CargarReceta()
{
    LblRz->setText(QString());
    LblRz->show();
    FlexRz->show();
    FlexRz->Clear();
    FlexRz->setRows(0);
    FlexRz->setCols(4);
    const int anchos[4] = {2500, 600, 700, 0};
    for (int c = 0; c < 4; ++c)
        FlexRz->setColWidth(c, anchos[c]);
    const QList<TipoLineaReceta> lineas = Rzs().getRecetaCostos(m_codigo, false);
    if (!lineas.isEmpty() && !lineas.first().insumo.isEmpty()) {
        LblRz->setText(QStringLiteral("Receta"));
        for (const TipoLineaReceta& l : lineas)
            FlexRz->AddItem(Linea({l.insumo, vb::CStr(l.cantidad), l.medida}));
        // Room for one line more than the rows, at 250 each: three lines give 1000. Ubicar keeps
        // this height unless the panel is shorter.
        FlexRz->resize(FlexRz->width(), ui::Px((FlexRz->Rows() + 1) * 250));
    } else {
        LblRz->setText(QStringLiteral("Pendiente La Receta"));
    }
    if (FlexRz->Rows() == 0)
        FlexRz->hide();
}

// The reverse look-up of CargarReceta: the products whose recipe uses m_codigo. The label is shown
// either way, since its text is the answer when there are none; the grid appears only with rows.
void DialogInconsistenciasInventario::CargarComponentes()
{
    FlexComponenteD->hide();
    const QList<TipoLineaReceta> lineas = Rzs().getProductosDeInsumo(m_codigo);
    if (!lineas.isEmpty() && !lineas.first().producto.isEmpty()) {
        LblComp->show();
        FlexComponenteD->Clear();
        FlexComponenteD->setRows(0);
        FlexComponenteD->setCols(3);
        FlexComponenteD->show();
        const int anchos[3] = {2500, 500, 800};
        for (int c = 0; c < 3; ++c)
            FlexComponenteD->setColWidth(c, anchos[c]);
        for (const TipoLineaReceta& l : lineas)
            FlexComponenteD->AddItem(Linea({l.producto, vb::CStr(l.cantidad), l.medida}));
        LblComp->setText(QStringLiteral("Es Componente de"));
    } else {
        LblComp->show();
        LblComp->setText(QStringLiteral("No es Utilizado"));
        FlexComponenteD->setRows(0);
    }
    if (FlexComponenteD->Rows() == 0)
        FlexComponenteD->hide();
}

quint32 DialogInconsistenciasInventario::ColorTrazabilidad(const QString& categoria, const QString& columna, bool marcado)
{
    // Per column: raw material seen / not seen, product in process seen / not seen,
    // finished product seen / not seen (W white, Y yellow, R red).
    static const QHash<QString, QString> tabla{
        {QStringLiteral("Compras"), QStringLiteral("WRRWRW")},   {QStringLiteral("Venta"), QStringLiteral("YWYWWR")},
        {QStringLiteral("Movimiento"), QStringLiteral("WRWWYW")}, {QStringLiteral("Receta"), QStringLiteral("WRRWWR")},
        {QStringLiteral("Inventario"), QStringLiteral("WRWYRW")}, {QStringLiteral("Producido"), QStringLiteral("RWRWRW")},
        {QStringLiteral("Componente"), QStringLiteral("WYWYYW")},
    };
    // The position picks a pair of letters and the flag one of the two. "Producto en Proceso" is
    // 1, so "Compras" with the event seen reads index 2 of "WRRWRW", R for red; not seen reads
    // index 3, W for white.
    const qsizetype k = kCategorias.indexOf(categoria);
    const QString fila = tabla.value(columna);
    // An unknown category gives -1 and an unknown column an empty text; both must leave here,
    // before the text is indexed.
    if (k < 0 || fila.size() != 6)
        return kBlanco;
    switch (fila.at(k * 2 + (marcado ? 0 : 1)).toLatin1()) {
    case 'Y':
        return kAmarillo;
    case 'R':
        return kRojo;
    default:
        return kBlanco;
    }
}

void DialogInconsistenciasInventario::CargarTrazabilidad()
{
    FlexDifer->Limpiar();
    FlexDifer->setCols(10);
    FlexDifer->setRows(1);
    FlexDifer->setColWidth(0, 1000);
    FlexDifer->setColWidth(1, 2500);
    for (int c = 0; c < kColumnasTrazabilidad.size(); ++c)
        FlexDifer->setTextMatrix(0, c, kColumnasTrazabilidad[c]);
    FlexDifer->setVisible(true);
    // Option 0 has no category and is skipped; option 2, for instance, takes kCategorias[1],
    // "Producto en Proceso".
    for (int k = 1; k < Opt.size(); ++k)
        if (Opt[k]->isChecked())
            m_categoria = kCategorias[k - 1];

    // One row per supply code: two supplies of the same name stay apart.
    const QList<clsInsumos> lista = Inventar().getTrazabilidadInsumos(m_categoria);
    QStringList filas;
    for (const clsInsumos& i : lista)
        filas << Linea({i.Codigo(), i.Nombre(), m_categoria});
    FlexDifer->AddItems(filas);
    for (int n = 0; n < lista.size(); ++n) {
        const clsInsumos& i = lista[n];
        // Row 0 is the heading, so the supply at index 0 sits in row 1. This relies on the rows
        // having been added in the order of lista.
        const int fila = n + 1;
        const QList<QPair<QString, bool>> celdas{
            {QStringLiteral("Compras"), i.trazabilidadCompras()},
            {QStringLiteral("Componente"), i.trazabilidadComponenteDeProducto()},
            {QStringLiteral("Movimiento"), i.trazabilidadMovimiento()},
            {QStringLiteral("Producido"), i.trazabilidadProducido()},
            {QStringLiteral("Receta"), i.trazabilidadReceta()},
            {QStringLiteral("Inventario"), i.trazabilidadRegistroInventario()},
            {QStringLiteral("Venta"), i.trazabilidadVenta()},
        };
        for (const auto& [columna, marcado] : celdas)
            FlexDifer->ColorearCelda(ColorTrazabilidad(m_categoria, columna, marcado), fila, columna);
    }
    m_vistaAncha = true;
    Ubicar();
    FlexDifer->setFixedCols(2);
    FlexDifer->FormatoTabla();
    for (int c = 2; c < 10; ++c)
        FlexDifer->setColWidth(c, 1000);
    FlexInsumos->hide();
}

// Going to day 1 before subtracting keeps the day from being clipped, and QDate carries the year:
// 15/01/2024 gives "01/11/2023". The month has no leading zero, so a date in May 2024 gives
// "01/3/2024".
QString DialogInconsistenciasInventario::InicioRecalculo(const QDate& fechaTrabajo)
{
    const QDate inicio = QDate(fechaTrabajo.year(), fechaTrabajo.month(), 1).addMonths(-2);
    return QStringLiteral("01/%1/%2").arg(inicio.month()).arg(inicio.year());
}

// Works on the calling thread and lets processEvents keep the window alive. m_recalculando stops a
// second run from starting inside that nested event handling, and it is cleared before the list is
// reloaded with the new differences.
void DialogInconsistenciasInventario::Recalcular()
{
    if (m_recalculando)
        return;
    const QList<TipoInsumo> lista =
        Inventar().getInsumosRegistrados(true, 0, InicioRecalculo(Utilidades::FechaTrabajoValor()));
    m_recalculando = true;
    // The message loop runs during the work: the screen takes no input until it ends.
    setEnabled(false);
    cmdReCalcular->setText(QStringLiteral("Espere...."));
    // The highest index, not the count: 200 supplies give 199, and an empty list gives -1, which
    // the check below keeps away from the loop.
    const int maximo = int(lista.size()) - 1;
    FlexDifer->setProgressBarMinValue(0);
    FlexDifer->setProgressBarMaxValue(maximo);
    FlexDifer->setProgressBarVisible(true);
    try {
        if (!lista.isEmpty() && !lista.first().Nombre.isEmpty()) {
            // For 199 the step is 9, so the bar moves at k = 0, 9, 18 and so on. PasoProgreso
            // never returns less than 1, which also keeps the modulo below from dividing by zero.
            const int paso = PasoProgreso(maximo);
            for (int k = 0; k <= maximo; ++k) {
                // Each supply is rebuilt in its own transaction.
                MovInv().RecalcularDiferencias(lista[k]);
                if (k % paso == 0) {
                    QApplication::processEvents();
                    FlexDifer->setProgressBarValue(k);
                }
            }
        }
    } catch (const vb::Error& e) {
        // The first vb::Error ends the loop, so the supplies after it are not recalculated; the
        // steps below still unlock the screen.
        ui::MsgBox(e.Description(), ui::vbExclamation, gNombreEstablecimiento);
    }
    FlexDifer->setProgressBarVisible(false);
    cmdReCalcular->setText(QStringLiteral("Recalcular"));
    setEnabled(true);
    m_recalculando = false;
    CargarFaltantesSobrantes();
}

// Goes by the groups of GruposConteo, not by the rows on screen: neither the view nor the date box
// is passed to the print calls.
void DialogInconsistenciasInventario::Imprimir()
{
    // Each count group by its own number, the n of its settings row.
    imprimir impresion;
    for (const GrupoConteo& g : GruposConteo()) {
        impresion.RegistroInventario(g.numero, g.nombre);
        impresion.InconsistenciasInventario(g.numero, g.nombre, QVariant());
    }
}

void DialogInconsistenciasInventario::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Ubicar();
}

// Places the grids by hand, so it has to run after each resize and each change of m_vistaAncha.
// Sizes are held at zero with qMax because a small window would make the differences negative.
void DialogInconsistenciasInventario::Ubicar()
{
    const int w = width();
    const int h = height();
    const int arriba = ui::Px(1880);
    const int margen = ui::Px(120);
    const int alto = qMax(0, h - arriba - margen);
    if (m_vistaAncha) {
        FlexDifer->setGeometry(margen, arriba, qMax(0, w - ui::Px(200)), alto);
        return;
    }
    // Half the window, up to 8800: a width of 16000 gives 8000, and beyond 17600 the extra room
    // goes to the panels on the right.
    const int ancho = qMin(ui::Px(8800), w / 2);
    FlexDifer->setGeometry(margen, arriba, ancho, alto);
    const int x = margen * 2 + ancho;
    const int derecha = qMax(0, w - x - margen);
    const int altoKardex = alto / 2;
    FlexInsumos->setGeometry(x, arriba, derecha, altoKardex);
    const int y = arriba + altoKardex + margen;
    const int mitad = derecha / 2;
    LblRz->setGeometry(x, y, mitad, ui::Px(300));
    LblComp->setGeometry(x + mitad, y, mitad, ui::Px(300));
    const int altoPanel = qMax(0, arriba + alto - y - ui::Px(360));
    // The recipe grid keeps the height CargarReceta gave it, cut to the panel if longer; the
    // component grid takes the whole panel.
    FlexRz->setGeometry(x, y + ui::Px(360), qMax(0, mitad - margen), qMin(FlexRz->height(), altoPanel));
    FlexComponenteD->setGeometry(x + mitad, y + ui::Px(360), mitad, altoPanel);
}
