/*
 * Edits eight numbered tax slots, each a name and a rate, and lets the user change which slot a
 * product uses. The slots are loaded into locked boxes, and a "%" button opens one at a time. The
 * product list takes its tax names from those boxes; a click on a row moves it to the next defined
 * slot and marks it, and the floating button moves it further. Saving writes the slots, then
 * updates the marked products with amounts worked out from the rates in the boxes. Products that
 * refuse the change are collected during the save and named to the user after the apply.
 */
#include "ConfiguracionImpuestos.h"

#include "data/catalogue/DAO_Productos.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/RstADO.h"
#include "foundation/TipoProducto.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "ControlesPanel.h"
#include "DialogConfiguracion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ControlesPanel;

namespace {

// A slot with this name counts as unused: Validar skips its rate, and from slot 2 on it ends the
// cycle in AvanzarImpuesto.
const QString kNinguno = QStringLiteral("Ninguno");
// Mark put in column 7 of a clicked row; GuardarListaProductos saves just the rows that carry it.
const QString kNuevo = QStringLiteral("Nuevo");
constexpr quint32 kFondoVentana = 0xFFFFFF;
constexpr quint32 kResaltado = 0xC0C000;

// The n of "Impuesto<n>"; 0 when the rest of the name is no whole number.
int numeroSlot(const QString& nombre)
{
    // "Impuesto" has 8 letters, so "Impuesto3" leaves "3". The digit check below refuses signs
    // such as "+3", which toInt would accept; an empty rest passes the loop but fails toInt and
    // gives 0.
    const QString resto = nombre.mid(8).trimmed();
    for (QChar ch : resto)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
    bool ok = false;
    const int n = resto.toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

void ConfiguracionImpuestos::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionImpuestos>(panel);
    });
}

ConfiguracionImpuestos::ConfiguracionImpuestos(DialogConfiguracion& panel)
{
    QWidget* pagina = panel.Pagina(panel.SSTab1, QStringLiteral("Impuestos"));
    QVBoxLayout* lp = panel.Contenido(pagina);
    Frame2 = new QGroupBox(QStringLiteral("Registro General de Impuestos"), pagina);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(Frame2);
    for (int i = 0; i < 8; ++i) {
        // The label must end in the one-digit slot number, because AvanzarImpuesto takes its last
        // character as the number to store.
        LblImpuesto[i] = new QLabel(QStringLiteral("Impuesto Nº %1").arg(i + 1), Frame2);
        TxtImpuesto[i] = new ui::CajaTexto(Frame2);
        TxtImpuesto[i]->setObjectName(QStringLiteral("TxtImpuesto%1").arg(i));
        TxTax[i] = new ui::CajaTexto(Frame2);
        TxTax[i]->setObjectName(QStringLiteral("TxTax%1").arg(i));
        // A slot without a stored row keeps this text, since CargarImpuestos fills just the boxes
        // whose row it finds.
        TxTax[i]->setText(kCero);
        TxTax[i]->setMaximumWidth(80);
        ui::CajaTactil(TxTax[i]);
        tecladoNumero(TxTax[i], QStringLiteral("Impuesto Nº %1 %").arg(i + 1), true);
        // The "%" unlocks its slot: a button large enough for a finger.
        Lblxc[i] = new QPushButton(QStringLiteral("%"), Frame2);
        Lblxc[i]->setObjectName(QStringLiteral("Lblxc%1").arg(i));
        Lblxc[i]->setFlat(true);
        Lblxc[i]->setMinimumSize(40, 40);
        // Two blocks of four rows, each block four columns wide: i = 5 (slot 6) gives row 1 and
        // starting column 4.
        const int fila = i % 4;
        const int col = (i / 4) * 4;
        g->addWidget(LblImpuesto[i], fila, col);
        g->addWidget(TxtImpuesto[i], fila, col + 1);
        g->addWidget(TxTax[i], fila, col + 2);
        g->addWidget(Lblxc[i], fila, col + 3);
        // i is captured by value, so each button keeps its own slot after the loop ends.
        QObject::connect(Lblxc[i], &QPushButton::clicked, Lblxc[i], [this, i] { Lblxc_Click(i); });
    }
    lp->addWidget(Frame2);
    Frame3 = new QPushButton(QStringLiteral("Registro Individual Impuestos"), pagina);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setMinimumHeight(40);
    lp->addWidget(Frame3);
    auto* fila = new QHBoxLayout;
    msgListaProductoImpuesto = new FlexGrid(pagina);
    msgListaProductoImpuesto->setObjectName(QStringLiteral("msgListaProductoImpuesto"));
    msgListaProductoImpuesto->setMinimumHeight(260);
    msgListaProductoImpuesto->hide();
    fila->addWidget(msgListaProductoImpuesto, 1);
    // Room at the list's right for the floating button, which follows the clicked row.
    fila->addSpacing(230);
    lp->addLayout(fila);
    // The button belongs to no layout, so it needs an explicit size and is moved by hand on each
    // list click. Its 220 pixels and the gap of 6 fit in the 230 reserved above.
    cmdCambiaImpuesto = new QPushButton(QStringLiteral("Con click Cambia el Impuesto"), pagina);
    cmdCambiaImpuesto->setObjectName(QStringLiteral("cmdCambiaImpuesto"));
    cmdCambiaImpuesto->resize(220, 40);
    cmdCambiaImpuesto->hide();

    QObject::connect(Frame3, &QPushButton::clicked, Frame3, [this] { Frame3_Click(); });
    QObject::connect(msgListaProductoImpuesto, &FlexGrid::Click, msgListaProductoImpuesto,
                     [this] { msgListaProductoImpuesto_Click(); });
    QObject::connect(cmdCambiaImpuesto, &QPushButton::clicked, cmdCambiaImpuesto, [this] { cmdCambiaImpuesto_Click(); });
    // After a scroll the button would stand beside another row, so it is hidden and the highlight
    // of the current cell removed.
    QObject::connect(msgListaProductoImpuesto, &FlexGrid::Scroll, msgListaProductoImpuesto, [this] {
        cmdCambiaImpuesto->hide();
        if (msgListaProductoImpuesto->Row() >= 1)
            msgListaProductoImpuesto->setCellBackColor(kFondoVentana);
    });
}

QList<PasoConfiguracion> ConfiguracionImpuestos::PasosCarga()
{
    return {{11, [this] { PrepararLista(); }}, {12.5, [this] { CargarImpuestos(); }}};
}

QList<PasoConfiguracion> ConfiguracionImpuestos::PasosGuardado()
{
    return {{4, [this] { GuardarImpuestos(); }}, {12, [this] { GuardarListaProductos(); }}};
}

QString ConfiguracionImpuestos::Validar() const
{
    // Stops at the first named slot whose rate is not a number and reports it by its label. An
    // unused slot passes whatever its rate box holds.
    for (int i = 0; i < 8; ++i)
        if (TxtImpuesto[i]->text() != kNinguno && !vb::IsNumeric(TxTax[i]->text()))
            return numeroNoValido(LblImpuesto[i]->text());
    return {};
}

void ConfiguracionImpuestos::PrepararLista()
{
    // Loading starts with no pending changes, so marks from an earlier edit cannot reach the next
    // save.
    ListaImpuestosModificada = false;
    SinCambio.clear();
    msgListaProductoImpuesto->setCols(6);
    modTabla::LimpiarTabla(msgListaProductoImpuesto);
    m_impuestoGuardado.clear();
    Recordset rs = DAO_Productos().listaProductoPrecioII();
    while (!rs.Eof()) {
        // Keeps each product's stored tax amount by code; GuardarListaProductos falls back on it
        // when the chosen slot has no rate above 0.
        m_impuestoGuardado.insert(RstADO::Texto(rs, QStringLiteral("CodigoAB")), RstADO::Numero(rs, QStringLiteral("ImpVr")));
        rs.MoveNext();
    }
    // The loop left the cursor at the end, and the grid is filled from the same recordset. The
    // count check avoids moving within an empty one.
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    modTabla::CargarTablaRecordset(rs, msgListaProductoImpuesto);
}

void ConfiguracionImpuestos::CargarImpuestos()
{
    // A failed read stops the load: saving empty boxes would wipe every tax name.
    Recordset rs = DAO_XX0100().TiposImpuesto();
    // Each row fills the boxes of its own slot, so a missing row never moves the later
    // slots up (a save would then write them under other numbers and products would
    // change tax). Rows whose name carries no slot number are left out.
    while (!rs.Eof()) {
        const int n = numeroSlot(rs.Fields(QStringLiteral("Nombre")).toString());
        // The range check also protects the arrays: a row such as "Impuesto9" has no boxes and is
        // passed over.
        if (n >= 1 && n <= 8) {
            TxtImpuesto[n - 1]->setText(rs.Fields(QStringLiteral("Descripcion")).toString());
            TxTax[n - 1]->setText(rs.Fields(QStringLiteral("Vr")).toString().trimmed());
        }
        rs.MoveNext();
    }
    // The boxes start locked so that a stray touch changes no tax; Lblxc_Click opens a slot.
    for (int k = 0; k < 8; ++k) {
        TxtImpuesto[k]->setEnabled(false);
        TxTax[k]->setEnabled(false);
    }
}

// Locks the eight slots and then opens slot k, so at most one can be edited. Text typed in a slot
// locked again stays in its box and is saved with the rest. Focus comes last because a disabled
// box cannot take it.
void ConfiguracionImpuestos::Lblxc_Click(int k)
{
    for (int i = 0; i < 8; ++i) {
        TxtImpuesto[i]->setEnabled(false);
        TxTax[i]->setEnabled(false);
    }
    TxTax[k]->setEnabled(true);
    TxtImpuesto[k]->setEnabled(true);
    TxtImpuesto[k]->setFocus();
}

void ConfiguracionImpuestos::Frame3_Click()
{
    FlexGrid* g = msgListaProductoImpuesto;
    g->show();
    g->setCols(7);
    modTabla::LimpiarTabla(g);
    // The list is read again from the store, but the tax names below come from the boxes, so a
    // name edited and not yet saved already appears.
    Recordset rs = DAO_Productos().listaProductoPrecioII();
    modTabla::CargarTablaRecordset(rs, g);
    g->setCols(8);
    const QStringList titulos{QStringLiteral("Codigo"),     QStringLiteral("Producto"),
                              QStringLiteral("Precio\nVenta"), QStringLiteral("Categoria"),
                              QStringLiteral("Tipo\nde Impuesto"), QStringLiteral("Nombre del\n  Impuesto"),
                              QString(),                   QString()};
    // Width 0 hides columns 4, 6 and 7: the slot number and the change mark are there for the
    // code, while the user sees the tax name in column 5.
    const QList<int> anchos{800, 3000, 800, 1000, 0, 1800, 0, 0};
    for (int c = 0; c < 8; ++c) {
        g->setTextMatrix(0, c, titulos.at(c));
        g->setColWidth(c, anchos.at(c));
    }
    for (int r = 1; r < g->Rows(); ++r) {
        g->setTextMatrix(r, 6, QString());
        g->setTextMatrix(r, 7, QString());
        const QString texto = g->TextMatrix(r, 4).trimmed();
        // Turns the slot number into a name: "3" shows the text of TxtImpuesto[2], while "0", "9"
        // or a text that is not a number shows "Indeterminado".
        const int n = vb::IsNumeric(texto) ? int(vb::CDbl(texto)) : 0;
        g->setTextMatrix(r, 5, n >= 1 && n <= 8 ? TxtImpuesto[n - 1]->text() : QStringLiteral("Indeterminado"));
    }
    // With the button hidden, a second click cannot refill the list and wipe the marks of changed
    // rows.
    Frame3->hide();
}

// Moves the current row to the next defined slot, finding the present one by the name in column 5.
// With slots "IVA", "INC", "Ninguno", definidos is 2: a row on "IVA" goes to "INC", and the next
// call returns it to "IVA". A name that matches no slot, such as "Indeterminado", goes to slot 1.
void ConfiguracionImpuestos::AvanzarImpuesto()
{
    FlexGrid* g = msgListaProductoImpuesto;
    const int r = g->Row();
    // The defined slots: from 1 up to the first later one named "Ninguno".
    int definidos = 8;
    for (int i = 1; i < 8; ++i)
        if (TxtImpuesto[i]->text() == kNinguno) {
            definidos = i;
            break;
        }
    const QString actual = g->TextMatrix(r, 5);
    int k = -1;
    for (int i = 0; i < definidos; ++i)
        if (TxtImpuesto[i]->text() == actual) {
            k = i;
            break;
        }
    const int siguiente = (k >= 0 && k + 1 < definidos) ? k + 1 : 0;
    g->setTextMatrix(r, 5, TxtImpuesto[siguiente]->text());
    // Column 4 is what the save reads, so it must change together with the name: "Impuesto Nº 2"
    // gives "2".
    g->setTextMatrix(r, 4, LblImpuesto[siguiente]->text().right(1));
}

// Marks the clicked row for saving, moves the highlight and the floating button to it, and
// advances its tax at once, so a single click already changes the product's slot.
void ConfiguracionImpuestos::msgListaProductoImpuesto_Click()
{
    FlexGrid* g = msgListaProductoImpuesto;
    if (g->Row() < 1)
        return;
    ListaImpuestosModificada = true;
    g->setCol(5);
    const int r = g->Row();
    g->setTextMatrix(r, 7, kNuevo);
    // The button floats at the height of the clicked row, beside the list.
    const QRect celda = g->RectanguloCelda(r, 5);
    PosicionYImpuesto = celda.top();
    // The cell's position is relative to the grid but the button is a child of the page, so the
    // point is translated before the move.
    const QPoint junto = g->mapTo(cmdCambiaImpuesto->parentWidget(), QPoint(g->width() + 6, celda.top()));
    cmdCambiaImpuesto->move(junto);
    cmdCambiaImpuesto->show();
    cmdCambiaImpuesto->raise();
    // The colour applies to the current cell, so the previous row is made current to clear it and
    // then r is restored, before the highlight and AvanzarImpuesto use the current row. The range
    // check covers a list refilled with fewer rows.
    if (FilaImpuestoAnterior > 0 && FilaImpuestoAnterior < g->Rows()) {
        g->setRow(FilaImpuestoAnterior);
        g->setCol(5);
        g->setCellBackColor(kFondoVentana);
        g->setRow(r);
        g->setCol(5);
    }
    g->setCellBackColor(kResaltado);
    AvanzarImpuesto();
    ++ClicsListaImpuestos;
    FilaImpuestoAnterior = r;
}

void ConfiguracionImpuestos::cmdCambiaImpuesto_Click()
{
    FlexGrid* g = msgListaProductoImpuesto;
    if (g->Row() < 1)
        return;
    // The button appears through a click on the list, which has already marked the row and raised
    // the counter, so a press then advances the tax.
    if (ClicsListaImpuestos != 0)
        AvanzarImpuesto();
    else
        g->setCellBackColor(kResaltado);
    ++ClicsListaImpuestos;
    FilaImpuestoAnterior = g->Row();
}

void ConfiguracionImpuestos::GuardarImpuestos()
{
    DAO_XX0100 dao;
    for (int n = 1; n <= 8; ++n) {
        // The same name numeroSlot takes apart on loading; the number in it ties the row to its
        // boxes.
        const QString clave = QStringLiteral("Impuesto") + QString::number(n);
        const QString nombre = TxtImpuesto[n - 1]->text();
        dao.setVariable(clave, nombre);
        // CargarImpuestos trims the rate, so a stored blank comes back as an empty box.
        const QString tasa = TxTax[n - 1]->text();
        // A rate is stored as typed; an empty one as the store's blank.
        dao.setVariable(clave, nombre, tasa.isEmpty() ? QStringLiteral(" ") : tasa, 0);
    }
}

void ConfiguracionImpuestos::GuardarListaProductos()
{
    // Only the products of this save are named: a failed "Aplicar" before may have listed some.
    SinCambio.clear();
    if (!ListaImpuestosModificada)
        return;
    FlexGrid* g = msgListaProductoImpuesto;
    DAO_Productos productos;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 7) != kNuevo)
            continue;
        const QString codigo = g->TextMatrix(r, 0);
        // The product is read from the store first, so its other fields are written back as they
        // were and just ImpX and ImpVr change.
        TipoProducto p = productos.getProducto(codigo);
        const QString numero = g->TextMatrix(r, 4).trimmed();
        // The number AvanzarImpuesto left in the hidden column; a text that is not a number gives
        // slot 0, which has no rate.
        const int slot = vb::IsNumeric(numero) ? int(vb::CDbl(numero)) : 0;
        p.ImpX = qint16(slot);
        const QString tasaTexto = slot >= 1 && slot <= 8 ? TxTax[slot - 1]->text() : QString();
        const double tasa = vb::IsNumeric(tasaTexto) ? vb::CDbl(tasaTexto) : 0;
        // The price already includes the tax, so the tax part is price * rate / (100 + rate):
        // 11900 at 19 gives 11900 * 19 / 119 = 1900. Without a rate above 0 the amount kept by
        // PrepararLista is used.
        p.ImpVr = tasa > 0 ? p.PrecioUnidad * tasa / (100 + tasa) : m_impuestoGuardado.value(codigo);
        // A refused product is noted by its name and the loop goes on, so one failure does not
        // hold back the remaining rows.
        if (!productos.setModificarProducto(p, QString()))
            SinCambio << g->TextMatrix(r, 1);
    }
}

// Reports the refused products in one message instead of one per product; an empty list shows
// nothing.
void ConfiguracionImpuestos::DespuesDeAplicar()
{
    if (!SinCambio.isEmpty())
        ui::MsgBox(QStringLiteral("No se cambio el impuesto de: ") + SinCambio.join(QStringLiteral(", ")), ui::vbExclamation,
                   gNombreEstablecimiento);
}
