// The order screen's account: the order grid and its typed line records, adding
// products (side items and notes), quantity changes, line notes, the shortcut keys,
// saving the order and the totals panel.
#include "FrmPedido.h"

#include "data/catalogue/DAO_PreferenciasX.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/NewVB.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"
#include "DialogDetalleComanda.h"
#include "DialogOpcionesComanda.h"
#include "ServiciosPedido.h"
#include "TotalesCuenta.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Stored notes part their items with CR LF while the editor uses a bare LF, so the two converters
// below must stay each other's reverse. AltoFilaNota splits on this same string.
const QString kCrLf = QStringLiteral("\r\n");
constexpr quint32 kPicadoTraslado = ui::RGB(255, 200, 120);  // a line picked for a transfer

// Appends an item to a line's note: the item alone when the note is empty.
void AgregarANota(QString& nota, const QString& item)
{
    nota = nota.isEmpty() ? item : nota + kCrLf + item;
}

// A note as the grid's note editor shows it (one line per text line).
QString NotaAEditor(QString nota)
{
    return nota.replace(kCrLf, QStringLiteral("\n"));
}

// All line breaks are first brought down to "\n" and only then widened to CR LF. Without the first
// step a CR LF already in the text would come out as CR CR LF.
QString NotaDeEditor(const QPlainTextEdit* editor)
{
    QString t = editor->toPlainText();
    t.replace(kCrLf, QStringLiteral("\n"));
    // U+2029 is the paragraph separator Qt uses inside text documents.
    t.replace(QChar(0x2029), QLatin1Char('\n'));
    return t.replace(QStringLiteral("\n"), kCrLf);
}

void CantidadNoValida()
{
    ui::MsgBox(QStringLiteral("Cantidad no valida"), ui::vbCritical);
}

}  // namespace

// =================================================================================
// Rows and records
// =================================================================================
int FrmPedido::Columna(const QString& titulo) const
{
    // The search gets a local copy, so the caller's title cannot change. EscribirFila takes a
    // negative result to mean that the grid lacks that column.
    QString t = titulo;
    return modTabla::BuscarColumnaTabla(t, msgPedido);
}

// The row data holds the record's key (its Fila), not its position, so sorting or deleting rows
// does not break the link. Row 0 is the heading and gives null, as does a row out of range or
// without a record. Do not keep the pointer across a change to m_lineas.
const LineaPedido* FrmPedido::Linea(int fila) const
{
    if (fila < 1 || fila >= msgPedido->Rows())
        return nullptr;
    const auto it = m_lineas.constFind(msgPedido->RowData(fila));
    return it == m_lineas.constEnd() ? nullptr : &it.value();
}

// The same lookup for writing. The grid does not follow a change to the record by itself: call
// EscribirFila afterwards.
LineaPedido* FrmPedido::LineaEditable(int fila)
{
    if (fila < 1 || fila >= msgPedido->Rows())
        return nullptr;
    const auto it = m_lineas.find(msgPedido->RowData(fila));
    return it == m_lineas.end() ? nullptr : &it.value();
}

// Copies one way, from record to grid. Totals and saving read the records, so text put straight
// into a cell would be shown but neither added up nor saved.
void FrmPedido::EscribirFila(int fila)
{
    const LineaPedido* l = Linea(fila);
    if (!l)
        return;
    const auto poner = [&](const QString& titulo, const QString& texto) {
        const int c = Columna(titulo);
        if (c >= 0)
            msgPedido->setTextMatrix(fila, c, texto);
    };
    poner(QStringLiteral("Codigo"), l->Codigo);
    poner(QStringLiteral("Cnt"), TextoNumero(l->Cantidad));
    poner(QStringLiteral("Nombre"), l->Nombre);
    poner(QStringLiteral("Valor"), Utilidades::FormatoMoneda(l->Valor));
    poner(QStringLiteral("IdComanda"), QString::number(l->IdComanda));
    poner(QStringLiteral("Impuesto Valor"), TextoNumero(l->ImpuestoValor));
    poner(QStringLiteral("Impuesto Nombre"), l->ImpuestoNombre);
    poner(QStringLiteral("Mesero"), l->Mesero);
    poner(QStringLiteral("Detalle"), l->Detalle);
    poner(QStringLiteral("Fila"), QString::number(l->Fila));
    poner(QStringLiteral("Area"), l->Area);
    // A new line leaves this cell blank instead of showing 0.
    poner(QStringLiteral("Descuento"), l->Guardada ? TextoNumero(l->Descuento) : QString());
    poner(QStringLiteral("Categoria"), l->Categoria);
    poner(QStringLiteral("PrecioBase"), TextoNumero(l->PrecioBase));
    poner(QStringLiteral("ImpuestoBase"), TextoNumero(l->ImpuestoBase));
    // The lists count from 0 and the titles from 1: entry 0 goes to PrecioBase1 and entry 8 to
    // PrecioBase9.
    for (int i = 0; i < 9; ++i) {
        poner(QStringLiteral("PrecioBase%1").arg(i + 1), TextoNumero(l->PrecioLista[i]));
        poner(QStringLiteral("ImpuestoBase%1").arg(i + 1), TextoNumero(l->ImpuestoLista[i]));
    }
}

// Works on a copy of the line and gives it the next key. The result is a grid row, good only until
// rows are sorted or removed; to find the line later, keep its row data instead.
int FrmPedido::NuevaFila(const LineaPedido& linea)
{
    LineaPedido l = linea;
    l.Fila = ++m_ultimaFila;
    const int r = msgPedido->Rows();
    // A new line has no store id yet, so it carries its row number: with only the heading present,
    // the first line gets 1. For such a line a positive IdComanda proves nothing; test Guardada as
    // well.
    if (!l.Guardada)
        l.IdComanda = r;
    msgPedido->setRows(r + 1);
    // Done after the row count grows, so that a row already exists below the fixed heading.
    msgPedido->setFixedRows(1);
    // The key and the record must both be in place before EscribirFila, which finds the record
    // through the row data.
    msgPedido->setRowData(r, l.Fila);
    m_lineas.insert(l.Fila, l);
    EscribirFila(r);
    return r;
}

void FrmPedido::AgregarLineaGuardada(LineaPedido linea)
{
    // The mark keeps the line's real IdComanda in NuevaFila and keeps GrabarPedido from posting it
    // again. Totals are not refreshed here, unlike in AgregarProducto.
    linea.Guardada = true;
    NuevaFila(linea);
}

void FrmPedido::EliminarFila(int fila)
{
    if (fila < 1 || fila >= msgPedido->Rows())
        return;
    // Read before the row goes, because the key is held in the row itself.
    const qint32 clave = msgPedido->RowData(fila);
    // The line's side items go with it: they must never attach to another line.
    Acompanamientos.erase(std::remove_if(Acompanamientos.begin(), Acompanamientos.end(),
                                         [clave](const clsAcompanamientos& a) { return a.fila == clave; }),
                          Acompanamientos.end());
    m_lineas.remove(clave);
    // With just the heading and one line left, the row count is cut to 1 instead, as a FlexGrid
    // does not let RemoveItem take its last non-fixed row.
    if (msgPedido->Rows() == 2)
        msgPedido->setRows(1);
    else
        msgPedido->RemoveItem(fila);
}

void FrmPedido::RecontarGroupon()
{
    // Adds up quantities, not lines: two matching lines of 2 and 1 give 3. Case and outer spaces
    // in the name do not matter. Run it before CalculoTotalesCuenta, which passes the count on to
    // the calculation.
    double unidades = 0;
    for (int r = 1; r < msgPedido->Rows(); ++r)
        if (const LineaPedido* l = Linea(r); l && l->Nombre.trimmed().toUpper() == QLatin1String("GROUPON"))
            unidades += l->Cantidad;
    CantidadGroupon = int(vb::CLng(unidades));
}

void FrmPedido::OrdenarPorFila()
{
    if (msgPedido->Rows() <= 2)
        return;
    // The grid sorts by its selected column, so the cursor has to move to Fila and is put back
    // afterwards. It returns to the same position, which may now hold another line.
    const int fila = msgPedido->Row(), col = msgPedido->Col();
    const int c = Columna(QStringLiteral("Fila"));
    msgPedido->setRow(1);
    msgPedido->setCol(c);
    msgPedido->setColSel(c);
    msgPedido->setSort(flexSortNumericAscending);
    msgPedido->setRow(fila);
    msgPedido->setCol(col);
}

// =================================================================================
// Adding a product
// =================================================================================
void FrmPedido::AgregarProducto(const TipoProducto& elegido)
{
    // A copy: the side-item and note dialogs below run an event loop, during which the
    // pad's product list the caller points into may be loaded again.
    const TipoProducto producto = elegido;
    // Checked before a row is added, so a refused product leaves nothing to undo.
    if (producto.PrecioUnidad == 0) {
        ModuleMsg::MsgAlerta(QStringLiteral("El valor del producto ") + producto.NombreProducto
                             + QStringLiteral(" es cero, revise"));
        txtNombreProducto->setFocus();
        return;
    }
    LineaPedido l;
    l.Codigo = producto.CodigoAB;
    l.Cantidad = 1;
    l.Nombre = producto.NombreProducto;
    l.Valor = producto.PrecioUnidad;
    l.ImpuestoValor = producto.ImpVr;
    l.ImpuestoNombre = producto.Descripcion;
    l.Area = producto.Negocio;
    l.Categoria = producto.Categoria;
    // Price and tax per unit are kept apart from Valor and ImpuestoValor, which grow with the
    // quantity. CambiarCantidadProducto multiplies from these two.
    l.PrecioBase = producto.PrecioUnidad;
    l.ImpuestoBase = producto.ImpVr;
    l.PrecioLista = producto.Precio;
    l.ImpuestoLista = producto.ImpPrecio;
    const int r = NuevaFila(l);
    // From here on the record is found by key, because rows and records may change while a dialog
    // is open.
    const qint32 clave = msgPedido->RowData(r);

    // Side items: one choice per accompaniment group.
    if (!producto.TiposGrupo.isEmpty() && !producto.TiposGrupo.first().isEmpty()) {
        DialogOpcionesComanda* d = DialogOpcionesComanda::instance();
        // The dialog runs once for each group, and each choice made becomes a side item and a
        // piece of the line's note.
        for (const QString& grupo : producto.TiposGrupo) {
            d->Variable = grupo;
            d->producto = producto.CodigoAB;
            d->exec();
            // A code of 0 means nothing was chosen, and the group adds neither a side item nor a
            // note.
            if (d->CodigoAcompanamiento > 0) {
                clsAcompanamientos a;
                a.CodigoProducto = vb::CLng(vb::Val(producto.CodigoAB));
                a.CodigoAcompanamiento = d->CodigoAcompanamiento;
                a.cantidad = d->CantidadAcompanamiento;
                // Ties the side item to its line; EliminarFila removes items by this number. The
                // key has to fit in 16 bits, up to 32767, for the two to match.
                a.fila = qint16(clave);
                Acompanamientos.append(a);
                // Looked up again after the dialog, since the line may have been removed
                // meanwhile.
                if (LineaPedido* e = m_lineas.contains(clave) ? &m_lineas[clave] : nullptr)
                    AgregarANota(e->Detalle, d->NombreAcompanamiento);
            }
            // The dialog object is shared between calls. A code left over from this group could be
            // read as a choice in the next one.
            d->producto.clear();
            d->Variable.clear();
            d->CodigoAcompanamiento = 0;
            d->CantidadAcompanamiento = 0;
            d->NombreAcompanamiento.clear();
        }
    }

    // Preparation note.
    if (gPreferenciasAutomaticas && DAO_PreferenciasX().TienePreferencias(producto.Categoria, producto.NombreProducto)) {
        DialogDetalleComanda* d = DialogDetalleComanda::instance();
        d->NombreProducto = producto.NombreProducto;
        d->NombreCategoria = producto.Categoria;
        d->exec();
        // The test for the key has to come first: operator[] would create an empty record for a
        // line that has gone.
        if (!d->detalle.isEmpty() && m_lineas.contains(clave))
            AgregarANota(m_lineas[clave].Detalle, d->detalle);
        d->detalle.clear();
    }
    // NuevaFila wrote the row before the dialogs ran, so it is written again to show the note they
    // built up.
    EscribirFila(r);

    RecontarGroupon();
    CalculoTotalesCuenta(-1);
}

void FrmPedido::CambiarCantidadProducto(double cantidad, int fila)
{
    // Works from the unit amounts, so repeated changes do not pile up: a unit price of 8000 with
    // tax 600 gives 24000 and 1800 at quantity 3, whatever the quantity was before. The quantity
    // is not checked here; callers test that it is above zero.
    LineaPedido* l = LineaEditable(fila);
    if (!l)
        return;
    l->Cantidad = cantidad;
    l->Valor = l->PrecioBase * cantidad;
    l->ImpuestoValor = l->ImpuestoBase * cantidad;
    EscribirFila(fila);
    RecontarGroupon();
    CalculoTotalesCuenta(-1);
}

// =================================================================================
// Grid events, quantity box, keys, line notes
// =================================================================================
void FrmPedido::msgPedido_Click()
{
    if (msgPedido->Rows() <= 1)
        return;
    const int r = msgPedido->Row();
    const LineaPedido* l = Linea(r);
    if (!l)
        return;
    if (ModoPantalla == 5) {
        // A line may be moved by the waiter who holds it, or by a user with the right.
        const bool propia = !l->Mesero.isEmpty() && l->Mesero == gUsuario.Nombre();
        const bool permitido = propia || gUsuario.FuncionActiva(QStringLiteral("Trasladar Productos Comandas"));
        // Transfers deal in whole units, so a quantity that rounds to 0 cannot be picked.
        const qint32 cantidad = vb::CLng(l->Cantidad);
        if (!permitido || cantidad <= 0)
            return;
        TipoComanda t;
        t.id = l->IdComanda;
        t.NombreProducto = l->Nombre;
        t.cantidad = cantidad;
        const QString item = kCrLf + QString::number(cantidad) + QLatin1Char('\t') + l->Codigo;
        // The first pick starts the text and later ones add to it. This must run before the append
        // below, because the empty list is what marks the first pick.
        Txtoo->setPlainText(SeleccionTraslado.isEmpty()
                                ? QStringLiteral("Trasladando ") + item
                                : Txtoo->toPlainText() + item);
        SeleccionTraslado.append(t);
        // The picked line is painted; the grid's cursor stays where the waiter left it.
        const int col = msgPedido->Col();
        modTabla::ColorearFila(msgPedido, kPicadoTraslado, r);
        msgPedido->setRow(r);
        msgPedido->setCol(col);
        // The waiter sees the pick at the foot of the account panel, over the customer boxes.
        const int arriba = std::min(pctDatosCliente->y(), pctDatosRecomendado->y());
        // Covers the panel from the upper of the two customer boxes down to its foot, but is at
        // least 1200 twips high, which is 80 pixels at 96 dpi.
        Txtoo->setGeometry(0, arriba, pctCuenta->width(), std::max(ui::Px(1200), pctCuenta->height() - arriba));
        Txtoo->show();
        Txtoo->raise();
        return;
    }
    const int c = msgPedido->Col();
    if (c == Columna(QStringLiteral("Cnt"))) {
        // Elsewhere a click on the quantity does nothing.
        if (!(Mesa == QLatin1String("DOMICILIO") || ModoPantalla == 2 || ModoPantalla == 3))
            return;
        bool cancelado = false;
        const double n = ModuleMsg::NumeroBox(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 1, 0, 0, &cancelado);
        // Cancelling leaves quietly; only a number that was confirmed can bring up the
        // invalid-quantity message.
        if (cancelado)
            return;
        if (n > 0)
            CambiarCantidadProducto(n, r);
        else
            CantidadNoValida();
    } else if (c == Columna(QStringLiteral("Detalle"))) {
        // The editor is laid over the cell and does not remember its line: TxtOp_Enter writes to
        // whichever row is current, so the grid's cursor must stay put while it is open.
        modTabla::UbicarControlEnCelda(msgPedido, TxtOp, r, c);
        // Room for a few lines of the note, whatever the row's height.
        TxtOp->resize(TxtOp->width(), std::max(ui::Px(msgPedido->CellHeight()), ui::Px(1200)));
        TxtOp->setPlainText(NotaAEditor(l->Detalle));
        TxtOp->selectAll();
        TxtOp->setFocus();
    }
}

void FrmPedido::msgPedido_DblClick()
{
    if (msgPedido->Rows() <= 1 || ModoPantalla != 2)
        return;
    EliminarFila(msgPedido->Row());
    RecontarGroupon();
    CalculoTotalesCuenta(-1);
}

void FrmPedido::txtCantidad_Enter()
{
    const QString texto = txtCantidad->Text();
    // The quantity goes to the last row. CalculoTotalesCuenta keeps rows in key order, so that is
    // the line added most recently. Text that is not a number changes nothing and gives no
    // message.
    if (msgPedido->Rows() > 1 && vb::IsNumeric(texto)) {
        const double n = vb::CDbl(texto);
        if (n > 0)
            CambiarCantidadProducto(n, msgPedido->Rows() - 1);
        else
            CantidadNoValida();
    }
    // Runs whatever the outcome, leaving the boxes ready for the next product code.
    txtCodigo->clear();
    txtNombreProducto->setText(QString());
    txtCantidad->setText(QString());
    txtCodigo->setFocus();
}

void FrmPedido::ProcesarTecla(int tecla)
{
    switch (tecla) {
    case 'C':
    case 'c': {
        if (msgPedido->Rows() <= 1)
            return;
        // As in txtCantidad_Enter, the last row is the newest line. If it has no record, the
        // prompt shows no code and CambiarCantidadProducto does nothing.
        const int ultima = msgPedido->Rows() - 1;
        const LineaPedido* l = Linea(ultima);
        bool cancelado = false;
        const double n = ModuleMsg::NumeroBox(QStringLiteral("Cantidad"),
                                              QStringLiteral("Cambio cantidad ") + (l ? l->Codigo : QString()), 1, 0,
                                              0, &cancelado);
        if (cancelado)
            return;
        if (n > 0)
            CambiarCantidadProducto(n, ultima);
        else
            CantidadNoValida();
        break;
    }
    case 'S':
    case 's': mzProductos->setFocus(); break;
    case 'L':
    case 'l': mzCategorias->setFocus(); break;
    case 'P':
    case 'p':
        if (frmCodigos->isVisible())
            txtNombreProducto->setFocus();
        break;
    case 'R':
    case 'r': Reinicio(); break;
    default: break;
    }
}

int FrmPedido::AltoFilaNota(const QString& nota)
{
    // Heights are in twips. Up to two text lines fit in 800 and each further one adds 300, so four
    // lines give 1400. An empty note still counts as one line.
    const int lineas = int(nota.split(kCrLf).size());
    return 800 + 300 * std::max(0, lineas - 2);
}

void FrmPedido::TxtOp_Enter()
{
    const int r = msgPedido->Row();
    LineaPedido* l = LineaEditable(r);
    if (l) {
        const QString nota = NotaDeEditor(TxtOp);
        // A stored line of an open table keeps its note in the store at once.
        if (ModoPantalla == 1 && l->Guardada && l->IdComanda > 0)
            DAO_Comandas().setDetalleComanda(l->IdComanda, nota);
        // A new line changes only here, in its record; its note reaches the store when
        // GrabarPedido runs.
        l->Detalle = nota;
        EscribirFila(r);
        msgPedido->setRowHeight(r, AltoFilaNota(nota));
    }
    TxtOp->hide();
    msgPedido->setFocus();
}

bool FrmPedido::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only the Enter keys are consumed, by returning true. The other branches do their work and
    // let the event carry on to its widget.
    if (objeto == pctCuenta && evento->type() == QEvent::Resize) {
        AjustarAnchoCuenta();
    } else if (objeto == cmdAsignarCliente &&
               (evento->type() == QEvent::ShowToParent || evento->type() == QEvent::HideToParent)) {
        // The captions show with the customer's data, not half under the button over them.
        for (QLabel* t : m_titulosCliente)
            t->setVisible(evento->type() == QEvent::HideToParent);
    } else if (objeto == TxtOp && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Shift+Enter passes through so that the editor can break the line. Plain Enter closes the
        // note and is swallowed, which keeps a stray line break out of it.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            TxtOp_Enter();
            return true;
        }
    } else if (objeto == txtCodigo) {
        if (evento->type() == QEvent::FocusIn) {
            // Coming back to the code box starts a fresh entry, so the previous code and product
            // name are dropped.
            txtCodigo->clear();
            txtNombreProducto->setText(QString());
        } else if (evento->type() == QEvent::KeyPress) {
            lblCodigoNoAsignado->hide();
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                txtCodigo_Enter();
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// =================================================================================
// Saving
// =================================================================================
PedidoMesa FrmPedido::ConvertirPedido(qint32 idEmpleado, bool* ok)
{
    // Builds one store record per grid row, from top to bottom, so record 0 belongs to row 1;
    // GrabarPedido relies on that pairing. ok may be null.
    if (ok)
        *ok = true;
    TipoUsuario empleado;
    if (idEmpleado != 0)
        empleado = Dao_Pw().getPw(idEmpleado);
    // Time and minute are read once, before the loop, so the lines of one save carry the same
    // values even if the clock moves on.
    const QString hora = Utilidades::Ahora();
    const qint16 minuto = qint16(NewVB::MinutosDia());
    PedidoMesa pedido;
    for (int r = 1; r < msgPedido->Rows(); ++r) {
        const LineaPedido* l = Linea(r);
        // One unreadable line stops the whole order: the caller gets an empty list and ok set to
        // false, never part of an order.
        if (!l) {
            if (ok)
                *ok = false;
            ModuleMsg::MsgAlerta(QStringLiteral("La línea %1 del pedido no se pudo leer; el pedido no se grabó").arg(r));
            return {};
        }
        clsComandas c;
        c.id = l->IdComanda;
        c.NombreProducto = l->Nombre;
        // The store record takes the quantity with its sign turned, so 2 units go out as -2, while
        // valor keeps its sign.
        c.cantidad = -l->Cantidad;
        c.valor = MontoMoneda(l->Valor);
        c.ImpX = l->ImpuestoNombre.isEmpty() ? QStringLiteral("0") : l->ImpuestoNombre;
        c.ImpVr = vb::Round(l->ImpuestoValor, 4);
        // The line's value includes its tax, so the base is what remains: 10800 with a tax of 800
        // gives 10000.
        c.BImp = c.valor - l->ImpuestoValor;
        c.idmesa = Mesa;
        c.Fecha = gFechaTrabajo;
        c.Hora = hora;
        c.estado = QStringLiteral("Pendiente");
        c.detalle = Utilidades::Recortar(l->Detalle, 250);
        c.CodigoAB = l->Codigo;
        // The line's own waiter comes first, then the employee chosen for this save, then the
        // session's user. An employee found without a name counts as not chosen.
        if (!l->Mesero.isEmpty()) {
            c.Mesero = l->Mesero;
            c.nick = gUsuario.nick();
        } else if (idEmpleado != 0 && !empleado.Nombre.isEmpty()) {
            c.Mesero = empleado.Nombre;
            c.nick = empleado.nick;
        } else {
            c.Mesero = gUsuario.Nombre();
            c.nick = gUsuario.nick();
        }
        c.Concepto = QStringLiteral("Ventas");
        c.IdProducto = minuto;
        // The same key that the side items carry in fila, so both lists handed to setCuentaMesa
        // name the line by one number.
        c.idComandServer = l->Fila;
        c.Negocio = l->Area;
        c.ok = QStringLiteral("0");
        c.desp = QStringLiteral("X");
        c.despCoc = QStringLiteral("Y");
        c.descuento = l->Descuento;
        pedido.append(c);
    }
    return pedido;
}

bool FrmPedido::GrabarPedido()
{
    qint16 personas = 0;
    QString medioPago;
    if (Mesa != QLatin1String("DOMICILIO")) {
        // Persons are asked only when the table was free (green on the floor map).
        if (gNumeroPersonasComanda && IndiceMesa >= 0 && IndiceMesa < cmdMesa.size()
            && cmdMesa[IndiceMesa]->palette().color(QPalette::Button) == QColor(0, 255, 0)) {
            personas = qint16(vb::CLng(ModuleMsg::NumeroBox(QStringLiteral("Numero de personas"),
                                                            QStringLiteral("Numero de personas"), 1, 0, 0, nullptr,
                                                            false)));
        }
    } else {
        // Must happen before ConvertirPedido, which copies Mesa into each record. From here on the
        // order goes by its number and no longer by the word DOMICILIO.
        Mesa = QString::number(DAO_Comandas().getMesaDomicilioSiguiente());
        // The chooser is a hook that may be unset; an empty answer means no payment note is
        // written below.
        medioPago = ServiciosPedido::elegirMedioPago ? ServiciosPedido::elegirMedioPago() : QString();
    }
    qint32 idEmpleado = 0;
    if (gAsignarVentasAEmpleado || gAsignaVentaMostrador) {
        // Without a chooser the id stays 0, and lines that have no waiter go to the session's
        // user.
        if (ServiciosPedido::elegirEmpleado)
            idEmpleado = ServiciosPedido::elegirEmpleado(QStringLiteral("MESERO, CAJERO"));
    }
    bool ok = true;
    PedidoMesa pedido = ConvertirPedido(idEmpleado, &ok);
    if (!ok)
        return false;
    // Lines loaded from the store are already posted.
    PedidoMesa nuevas;
    // r and i advance together, since row r belongs to pedido[r - 1]. With a stored line in row 1
    // and a new one in row 2, only pedido[1] is posted.
    for (int r = 1, i = 0; r < msgPedido->Rows() && i < pedido.size(); ++r, ++i)
        if (const LineaPedido* l = Linea(r); l && !l->Guardada)
            nuevas.append(pedido[i]);
    DAO_Comandas().setCuentaMesa(nuevas, Mesa, Acompanamientos, IdClienteCuenta, personas, IdRecomendadorCuenta, false);
    // Written after the lines are posted, under the number given to Mesa above.
    if (!medioPago.isEmpty())
        DAO_Comandas().setDetalleDomicilio(Mesa, QStringLiteral("Pago en ") + medioPago);
    return true;
}

// =================================================================================
// Totals
// =================================================================================
void FrmPedido::CalculoTotalesCuenta(double propina)
{
    // Cleared first, so an order with no lines leaves zeros and not the amounts of the previous
    // calculation.
    ValorCuenta = 0;
    ValorPropina = 0;
    ValorDescuento = 0;
    if (msgPedido->Rows() <= 1) {
        AjustarAlturas();
        return;
    }
    QList<TotalesCuenta::Linea> lineas;
    // Each value goes through MontoMoneda just as in ConvertirPedido, so the panel adds up the
    // same amounts that are saved.
    for (int r = 1; r < msgPedido->Rows(); ++r)
        if (const LineaPedido* l = Linea(r))
            lineas.append({MontoMoneda(l->Valor), l->ImpuestoValor, l->ImpuestoNombre});

    TotalesCuenta::Entrada e;
    e.PorcentajeDescuento = PorcentajeDescuento;
    e.regimen = ClienteCuenta.regimen;
    e.PorcentajeRteFte = ClienteCuenta.PorcentajeRteFte;
    e.PorcentajeIca = ClienteCuenta.PorcentajeIca;
    e.Propina = propina;
    // Two tests are needed because GrabarPedido replaces the word DOMICILIO with a table number.
    e.Domicilio = Mesa == QLatin1String("DOMICILIO") || Utilidades::TipoMesa(Mesa) == 2;
    // The name is put in capitals and may have text on either side: "Mostrador 2" matches.
    e.Mostrador = vb::Like(Utilidades::EtiquetaNombreMesa(Mesa).toUpper(), QStringLiteral("*MOSTRADO*"));
    e.PropinaActiva = gPropina;
    e.Servicio = gServicio;
    e.ValorDomicilio = gValorDomicilio;
    // This setting is text and is compared exactly, so "true" or "1" would count as off.
    e.PropinaMostrador = gPropinaMostrador == QLatin1String("True");
    e.CantidadGroupon = CantidadGroupon;
    const TotalesCuenta::Resultado t = TotalesCuenta::Calcular(lineas, e);

    msgTotalesCuenta->Clear();
    // The fixed rows go to 0 first, because a grid cannot have fewer rows than fixed ones. AddItem
    // then fills it from the top, the tab parting label and amount.
    msgTotalesCuenta->setFixedRows(0);
    msgTotalesCuenta->setRows(0);
    for (const TotalesCuenta::Fila& f : t.filas)
        msgTotalesCuenta->AddItem(f.etiqueta + QLatin1Char('\t') + Utilidades::FormatoMoneda(f.valor));
    ValorDescuento = t.ValorDescuento;
    ValorPropina = t.ValorPropina;
    ValorCuenta = t.ValorCuenta;
    // The sort may move lines, so a row number taken before this call may point to another line
    // after it. The heights come last because they depend on how many totals rows were just added.
    OrdenarPorFila();
    AjustarAlturas();
}

void FrmPedido::AjustarAlturas()
{
    // Sums are done in twips, the unit of the grid's row heights, and turned into pixels only when
    // a widget is placed. An empty totals grid counts 300 for a row.
    const int fila = msgTotalesCuenta->Rows() > 0 ? msgTotalesCuenta->RowHeight(0) : 300;
    // One spare row is added, and two more when gPropina is on: 4 rows of 300 give (4 + 1 + 2) *
    // 300 = 2100.
    const int altoTotales = (msgTotalesCuenta->Rows() + 1 + (gPropina ? 2 : 0)) * fila;
    const int altoCuenta = ui::Tw(pctCuenta->height());
    const int altoCliente = ui::Tw(pctDatosCliente->height());
    // Measured up from the foot of the panel: a height of 9000 with totals of 2100 and a customer
    // box of 1500 puts the top at 5400, less the recommender's box when that is in use.
    const int arribaTotales = altoCuenta - altoTotales - altoCliente
        - (gAsignaRecomendador ? ui::Tw(pctDatosRecomendado->height()) : 0);
    msgTotalesCuenta->setGeometry(0, ui::Px(std::max(0, arribaTotales)), pctCuenta->width(), ui::Px(altoTotales));
    // The order grid takes what the other parts leave, and a panel too small for them gives it
    // height 0 and not a negative one.
    const int altoPedido = altoCuenta - ui::Tw(cmdDetallePedido->height()) - altoTotales - ui::Tw(lblMesa->height())
        - ui::Tw(lblMesero->height()) - altoCliente;
    msgPedido->resize(pctCuenta->width(), ui::Px(std::max(0, altoPedido)));
    // Moved after the resize, since the button sits right under the grid's new lower edge.
    cmdDetallePedido->move(0, msgPedido->y() + msgPedido->height());
}
