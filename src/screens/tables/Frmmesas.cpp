/*
 * Lays out a modal dialog with a seven-column grid, a two-colour legend and a close button, and
 * fills the grid from a recordset of table times. The constructor creates only the widgets; the
 * rows arrive through showEvent, which calls Llenar whenever the program itself shows the dialog.
 * Llenar writes the headings into row 0, appends one row per record and colours it by the minutes
 * in PEDIDO, with the same two constants the legend uses.
 */
#include "Frmmesas.h"

#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/modTabla.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Builds one legend entry, a colour square followed by its text, owned by `padre`. The colour
// carries red in its lowest byte, so it is unpacked from the low end: 0x80FFFF gives red 255,
// green 255 and blue 128.
QWidget* Muestra(quint32 color, const QString& texto, QWidget* padre)
{
    auto* fila = new QWidget(padre);
    auto* l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    auto* cuadro = new QLabel(fila);
    cuadro->setFixedSize(18, 18);
    cuadro->setStyleSheet(QStringLiteral("QLabel { background: rgb(%1, %2, %3); border: 1px solid gray; }")
                              .arg(color & 0xFF)
                              .arg((color >> 8) & 0xFF)
                              .arg((color >> 16) & 0xFF));
    l->addWidget(cuadro);
    l->addWidget(new QLabel(texto, fila));
    l->addStretch();
    return fila;
}

}  // namespace

Frmmesas* Frmmesas::instance()
{
    return ui::InstanciaGlobal<Frmmesas>();
}

Frmmesas::Frmmesas(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Estado de las Mesas"));
    setModal(true);
    resize(880, 560);
    auto* l = new QVBoxLayout(this);
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setCols(7);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(0);
    MSFlexGrid1->setFixedCols(0);
    l->addWidget(MSFlexGrid1, 1);
    auto* pie = new QHBoxLayout;
    auto* leyenda = new QVBoxLayout;
    leyenda->addWidget(Muestra(kMasDeUnaHora, QStringLiteral("Más de 1 hora"), this));
    leyenda->addWidget(Muestra(kMasDeMediaHora, QStringLiteral("Más de 30 min"), this));
    pie->addLayout(leyenda);
    pie->addStretch();
    cmdCerrar = new BtnGeneral(this);
    cmdCerrar->setCaption(QStringLiteral("Cerrar"));
    // The button's own kind would draw the delete picture: "Cerrar" carries the close one.
    cmdCerrar->cmdGeneral->setIcon(QIcon(BtnGeneral::ImagenDeTipo(3)));
    pie->addWidget(cmdCerrar);
    l->addLayout(pie);
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::accept);
}

void Frmmesas::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored; leaving here keeps it from querying the store again.
    if (evento->spontaneous()) return;
    setWindowIcon(QApplication::windowIcon());
    Llenar();
}

void Frmmesas::Llenar()
{
    Recordset rs = DAO_Comandas().getTiemposMesaRs();
    FlexGrid* g = MSFlexGrid1;
    modTabla::LimpiarTabla(g);
    g->setCols(7);
    const QString salto = QStringLiteral("\r\n");
    // Headings, widths and the cells built in the loop are matched by position only, so adding or
    // moving a column means changing all three, and the column count too.
    const QStringList titulos{QStringLiteral("Mesa"),
                              QStringLiteral("Valor") + salto + QStringLiteral("Consumo"),
                              QStringLiteral("Hora") + salto + QStringLiteral("llegada"),
                              QStringLiteral("Tiempo") + salto + QStringLiteral(" En la ") + salto + QStringLiteral("Mesa"),
                              QStringLiteral("Nº Per") + salto + QStringLiteral("son") + salto + QStringLiteral(" as"),
                              QStringLiteral("Hora") + salto + QStringLiteral("Ultimo") + salto + QStringLiteral("Pedido"),
                              QStringLiteral("Tiempo") + salto + QStringLiteral("sin hacer") + salto + QStringLiteral("Pedido")};
    for (int c = 0; c < titulos.size(); ++c)
        g->setTextMatrix(0, c, titulos.at(c));
    const int anchos[] = {800, 1200, 1200, 1200, 1100};
    for (int c = 0; c < 5; ++c)
        g->setColWidth(c, anchos[c]);
    g->setColWidth(5, 1200);
    g->setColWidth(6, 1200);

    while (!rs.Eof()) {
        // Captures the recordset by reference and reads the record it stands on, so it has to be
        // used before MoveNext.
        auto texto = [&rs](const char* campo) { return rs.Fields(QLatin1String(campo)).toString(); };
        const QVariant pedido = rs.Fields(QStringLiteral("PEDIDO")).Value();
        const QStringList celdas{texto("IdMesa"),
                                 Utilidades::FormatoMoneda(rs.Fields(QStringLiteral("CONSUMO")).Value().toDouble()),
                                 texto("LLEGADA"),
                                 texto("PERMANENCIA"),
                                 texto("personas"),
                                 texto("ULTIMO"),
                                 texto("PEDIDO")};
        // The row goes in as one tab-separated string, one piece per column in heading order.
        g->AddItem(celdas.join(QLatin1Char('\t')));
        // A row without the minutes keeps the grid's colour.
        if (!pedido.isNull()) {
            // The higher limit is tested first because 75 minutes would pass the 30-minute test as
            // well. So 60 and 75 take the hour colour, 30 and 45 the half-hour one, and 29.5 none.
            const double minutos = pedido.toDouble();
            if (minutos >= 60)
                modTabla::ColorearFila(g, kMasDeUnaHora);
            else if (minutos >= 30)
                modTabla::ColorearFila(g, kMasDeMediaHora);
        }
        rs.MoveNext();
    }
    modTabla::FormatoTabla(g, 8);
}
