/*
 * Shows the order lines still pending and lets a waiter mark one as delivered by clicking it.
 * CargarPendientes rebuilds the grid from DAO_Comandas, and it runs when the window becomes
 * active, on each timer tick and after a successful click. In operating mode 3 the grid lists
 * pending formulations instead, and a click goes to the modificarFormulacion callback. The
 * m_cargando flag and the PausaTimer guard keep refills from overlapping, and the timer rests
 * while the window is inactive. Pulsar finds what it needs in grid cells, some in zero-width
 * columns, so the column layout is shared between filling and clicking.
 */
#include "frmPendientesComanda.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "foundation/VariablesFunciones.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// An empty texto means that the line is not to be listed, and color then has no use.
struct Estado {
    QString texto;
    quint32 color = 0;
};

// The state of a line from its waiter and kitchen marks; empty for a line not listed.
Estado EstadoDe(const clsComandas& c)
{
    // desp is the waiter's mark and despCoc the kitchen's. X with Y is being prepared, X with S is
    // ready and S with Y is at the table; any other pair, such as S with S, falls through to the
    // empty state.
    if (c.desp == QLatin1String("X") && c.despCoc == QLatin1String("Y"))
        return {QStringLiteral("Procesando"), frmPendientesComanda::kProcesando};
    if (c.desp == QLatin1String("X") && c.despCoc == QLatin1String("S"))
        return {QStringLiteral("Preparado"), frmPendientesComanda::kPreparado};
    if (c.desp == QLatin1String("S") && c.despCoc == QLatin1String("Y"))
        return {QStringLiteral("En la Mesa"), frmPendientesComanda::kEnLaMesa};
    return {};
}

// Stops the refresh timer for the life of a refill or a press; it runs again afterwards
// only while the window is the active one.
class PausaTimer {
public:
    PausaTimer(QTimer* t, QWidget* w) : m_timer(t), m_ventana(w) { m_timer->stop(); }
    ~PausaTimer()
    {
        // start() begins a whole new interval, so the next refresh comes nine seconds after the
        // work ends, not after it began.
        if (m_ventana->isActiveWindow()) m_timer->start();
    }

private:
    QTimer* m_timer;
    QWidget* m_ventana;
};

}  // namespace

frmPendientesComanda* frmPendientesComanda::instance()
{
    return ui::InstanciaGlobal<frmPendientesComanda>();
}

frmPendientesComanda::frmPendientesComanda(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Lista de Pendientes"));
    resize(1000, 600);
    auto* l = new QVBoxLayout(this);
    msgListaPendientes = new FlexGrid(this);
    msgListaPendientes->hide();
    l->addWidget(msgListaPendientes, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    cmdCerrar = new BtnGeneral(3, QString(), this);
    pie->addWidget(cmdCerrar);
    l->addLayout(pie);
    // Not started here: the first activation of the window triggers a refill, and the end of that
    // refill starts it.
    trmRefresca = new QTimer(this);
    trmRefresca->setInterval(9000);
    connect(trmRefresca, &QTimer::timeout, this, [this] { CargarPendientes(); });
    connect(msgListaPendientes, &FlexGrid::Click, this, [this] { Pulsar(); });
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

void frmPendientesComanda::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and the focus is then left where it was.
    if (!evento->spontaneous()) {
        setWindowIcon(QApplication::windowIcon());
        // Keeps the initial focus off the close button, where a stray key press could close the
        // window.
        if (!focusWidget() || focusWidget() == cmdCerrar)
            (msgListaPendientes->isVisible() ? static_cast<QWidget*>(msgListaPendientes) : this)->setFocus();
    }
}

void frmPendientesComanda::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() != QEvent::ActivationChange) return;
    // A refill under way (its warning box open) starts the timer again when it ends.
    if (!isActiveWindow())
        trmRefresca->stop();
    else if (!m_cargando)
        CargarPendientes();
}

// Expects the grid hidden and emptied by CargarPendientes. With no pending formulations it returns
// at once, so the grid stays hidden.
void frmPendientesComanda::CargarFormulaciones()
{
    FlexGrid* g = msgListaPendientes;
    const QList<clsComandas> lineas = DAO_Comandas().getProductosPendientesFormulacion();
    if (lineas.isEmpty()) return;
    g->setCols(5);
    g->setRows(1);
    g->setFixedRows(1);
    g->setFillStyle(flexFillSingle);
    // ID and Codigo have width 0, but Pulsar looks both columns up by these titles, so renaming
    // one here means changing it there too.
    const QStringList titulos{QStringLiteral("ID"), QStringLiteral("Producto"), QStringLiteral("Estilista"),
                              QStringLiteral("Hora"), QStringLiteral("Codigo")};
    const int anchos[] = {0, 2500, 2500, 1500, 0};
    for (int c = 0; c < 5; ++c) {
        g->setTextMatrix(0, c, titulos.at(c));
        g->setColWidth(c, anchos[c]);
    }
    for (const clsComandas& c : lineas)
        g->AddItem(QStringList{QString::number(c.id), c.NombreProducto, c.Mesero, c.Hora, c.CodigoAB}.join(QLatin1Char('\t')));
    g->show();
}

void frmPendientesComanda::CargarPendientes()
{
    // A refill never runs inside another one (the warning box below lets the timer fire).
    if (m_cargando) return;
    m_cargando = true;
    // Declared before fin, so it is destroyed after it: on every return the flag is cleared and
    // the focus settled first, and then the timer restarts.
    PausaTimer pausa(trmRefresca, this);
    // The refill hides the list for a moment; afterwards the focus is on the list, or on
    // the window when the list is empty, never left on "Salir".
    struct Fin {
        bool& b;
        frmPendientesComanda* f;
        ~Fin()
        {
            b = false;
            if (f->isVisible() && (!f->focusWidget() || f->focusWidget() == f->cmdCerrar))
                (f->msgListaPendientes->isVisible() ? static_cast<QWidget*>(f->msgListaPendientes) : f)->setFocus();
        }
    } fin{m_cargando, this};

    FlexGrid* g = msgListaPendientes;
    g->hide();
    // The fixed row is released before the rows are removed, and it is set again below once a
    // title row exists.
    g->setFixedRows(0);
    g->setRows(0);
    if (gModoFuncionamiento == 3) {
        CargarFormulaciones();
        return;
    }

    const QString nick = gUsuario.nick();
    // Filters by the signed-in user's nick, unless nobody is signed in or dispatching without
    // validation is on; an empty nick is passed then. Pulsar checks the same flag before it lets a
    // line be marked.
    const QList<clsComandas> lineas =
        DAO_Comandas().getPendientes(!nick.isEmpty() && !gDespacharComandasSinValidacion ? nick : QString());
    g->setCols(8);
    g->Clear();
    g->setRows(1);
    g->setFixedRows(1);
    g->setFillStyle(flexFillSingle);
    const QStringList titulos{QStringLiteral("Mesa"), QStringLiteral("Cant"), QStringLiteral("         Producto"),
                              QStringLiteral("Tiempo (min)"), QString(), QStringLiteral("Mesero"), QString(),
                              QStringLiteral("Estado")};
    // Column 4 has width 0 and carries the line id that Pulsar reads; column 6 has no text and
    // shows the state's colour.
    const int anchos[] = {1500, 500, 4000, 700, 0, 2000, 500, 1500};  // "Procesando" whole
    for (int c = 0; c < 8; ++c) {
        g->setTextMatrix(0, c, titulos.at(c));
        g->setColWidth(c, anchos[c]);
    }
    const int ahora = Variables::MinutosJornada();
    for (const clsComandas& c : lineas) {
        const Estado e = EstadoDe(c);
        if (!e.texto.isEmpty()) {
            // Quantities arrive with the opposite sign, so -2 is shown as 2. IdProducto is used
            // here as a minute count, not as a product: with ahora at 500 and IdProducto at 480,
            // the line shows 20 minutes.
            g->AddItem(QStringList{c.idmesa, vb::CStr(-c.cantidad), c.NombreProducto,
                                   QString::number(ahora - c.IdProducto), QString::number(c.id), c.nick, QString(), e.texto}
                           .join(QLatin1Char('\t')));
            // The colour applies to the current cell, so the row just added and column 6 are
            // selected first.
            g->setRow(g->Rows() - 1);
            g->setCol(6);
            g->setCellBackColor(e.color);
        }
        // Checked for every line returned, including those whose state keeps them out of the grid.
        // The box blocks the refill until it is closed.
        if (c.valor <= 0)
            ui::MsgBox(QStringLiteral(" Ojo hay un Pedido Inconsistente.  revise ! ") + QStringLiteral("\r\n") +
                           QStringLiteral("                      Mesa  ") + c.idmesa,
                       ui::vbOKOnly, gNombreEstablecimiento);
    }
    // Tests the lines read, not the rows added: if lines came back but none had a listed state,
    // the grid appears with its title row alone.
    if (lineas.isEmpty()) return;
    // Sorts from row 1 down, which leaves the titles in place, by the minutes in column 3 in
    // descending order, so the longest wait comes first.
    if (g->Rows() > 1) {
        g->setRow(1);
        g->setRowSel(g->Rows() - 1);
        g->setCol(3);
        g->setColSel(3);
        g->setSort(flexSortGenericDescending);
    }
    modTabla::FormatoTabla(g, 8);
    g->show();
}

void frmPendientesComanda::Pulsar()
{
    FlexGrid* g = msgListaPendientes;
    // Ignores clicks on the title row, outside the rows, or on a grid without titles.
    if (g->Row() < 1 || g->Row() >= g->Rows() || g->TextMatrix(0, 0).isEmpty()) return;
    // Stops a timed refill from replacing the rows while a message box or the callback is open,
    // since fila would then point at another line.
    PausaTimer pausa(trmRefresca, this);
    const int fila = g->Row();
    if (gModoFuncionamiento == 3) {
        QString codigo = QStringLiteral("Codigo");
        QString id = QStringLiteral("ID");
        const int cCodigo = modTabla::BuscarColumnaTabla(codigo, g);
        const int cId = modTabla::BuscarColumnaTabla(id, g);
        // The callback is optional; until one is set, a click just shows a message and the list
        // stays as it is.
        if (!modificarFormulacion) {
            ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
            return;
        }
        modificarFormulacion(g->TextMatrix(fila, cCodigo), vb::CLng(g->TextMatrix(fila, cId)));
    } else {
        const QString nick = g->TextMatrix(fila, 5);
        // Another waiter's line cannot be marked unless dispatching without validation is on. The
        // return skips the reload, as nothing changed.
        if (nick != gUsuario.nick() && !gDespacharComandasSinValidacion) {
            ui::MsgBox(QStringLiteral("no se puede afectar un producto de otro usuario"), ui::vbCritical,
                       gNombreEstablecimiento);
            return;
        }
        DAO_Comandas().setDespachadoMesero(vb::CLng(g->TextMatrix(fila, 4)));
    }
    // Reached only after a line was handled; the reload shows its new state or drops it from the
    // list.
    CargarPendientes();
}
