/*
 * Removes pending order lines in one of two ways, chosen at each opening by a right of the current
 * user. With the right, a list panel shows the lines in a grid where the cell colour is the pick,
 * and the picked ones are removed together after a written justification. Without it, a record
 * panel walks the recordset m_registros one pending line at a time, and a removal needs the key of
 * that line's waiter. Form_Load() always prepares the recordset; Form_Activate() then picks the
 * panel and fills the grids if they are needed.
 */
#include "FrmCorr.h"

#include "data/audit/DAO_Correcciones.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kColControl = 8;  // the line's IdComanda; its colour says whether it is picked

const QString kRojo = QStringLiteral("color: rgb(255, 0, 0);");

// A null column becomes an empty string, so comparisons with values such as "S" or "Pendiente" are
// simply false for it.
QString Texto(const ado::Recordset& rs, const char* columna)
{
    const QVariant v = rs.Fields(QString::fromLatin1(columna)).Value();
    return v.isNull() ? QString() : vb::CStr(v);
}

// CellBackColor() reports the current cell, so the cell is selected first. This moves the grid's
// Row and Col: callers must read the clicked position before calling, and may go on working with
// the selected cell afterwards.
quint32 ColorCelda(FlexGrid* g, int fila, int columna)
{
    g->setRow(fila);
    g->setCol(columna);
    return g->CellBackColor();
}

}  // namespace

FrmCorr* FrmCorr::instance()
{
    return ui::InstanciaGlobal<FrmCorr>();
}

FrmCorr::FrmCorr(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Situacion de Registros"));
    resize(1000, 620);
    auto* raiz = new QVBoxLayout(this);

    // ---- list panel ----
    frmMaestro = new QFrame(this);
    auto* maestro = new QVBoxLayout(frmMaestro);
    Label = new QLabel(QStringLiteral("Clic para marcar en rojo los registros que se quieran eliminar, puede marcar en "
                                      "rojo todo el pedido en la lista de la derecha"),
                       frmMaestro);
    Label->setWordWrap(true);
    maestro->addWidget(Label);
    auto* listas = new QHBoxLayout;
    msgListaPendientes = new FlexGrid(frmMaestro);
    msgListaPedidos = new FlexGrid(frmMaestro);
    msgListaPedidos->setFixedWidth(160);
    listas->addWidget(msgListaPendientes, 1);
    listas->addWidget(msgListaPedidos);
    maestro->addLayout(listas, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    cmdBorrar = new BtnGeneral(0, QStringLiteral("Borrar"), frmMaestro);
    cmdSalir = new BtnGeneral(3, QStringLiteral("Salir"), frmMaestro);
    pie->addWidget(cmdBorrar);
    pie->addWidget(cmdSalir);
    maestro->addLayout(pie);
    raiz->addWidget(frmMaestro, 1);

    // ---- record panel ----
    frmSupervisor = new QFrame(this);
    auto* sup = new QGridLayout(frmSupervisor);
    // The label is passed by reference to a pointer, so each call creates the value label and
    // stores it in the member named as the last argument.
    auto dato = [&](int fila, const QString& titulo, QLabel*& valor) {
        sup->addWidget(new QLabel(titulo, frmSupervisor), fila, 0);
        valor = new QLabel(frmSupervisor);
        sup->addWidget(valor, fila, 1, 1, 3);
    };
    dato(0, QStringLiteral("Producto"), Label7);
    dato(1, QStringLiteral("Cantidad"), Label8);
    dato(2, QStringLiteral("Mesa"), Label9);
    dato(3, QStringLiteral("Mesero"), lblMesero);
    dato(4, QStringLiteral("Hora Pedido"), Label11);
    dato(5, QStringLiteral("Valor"), Label12);
    Label13 = new QLabel(frmSupervisor);
    Label14 = new QLabel(frmSupervisor);
    lblDespachado = new QLabel(frmSupervisor);
    sup->addWidget(Label13, 6, 0, 1, 4);
    sup->addWidget(Label14, 7, 0, 1, 4);
    sup->addWidget(lblDespachado, 8, 0, 1, 4);
    auto boton = [&](const QString& texto) {
        auto* b = new QPushButton(texto, frmSupervisor);
        b->setMinimumHeight(44);
        return b;
    };
    Command1 = boton(QStringLiteral("<<"));
    Command2 = boton(QStringLiteral("<"));
    Command3 = boton(QStringLiteral(">"));
    Command4 = boton(QStringLiteral(">>"));
    sup->addWidget(Command1, 9, 0);
    sup->addWidget(Command2, 9, 1);
    sup->addWidget(Command3, 9, 2);
    sup->addWidget(Command4, 9, 3);
    cmdEliminar = boton(QStringLiteral("Eliminar"));
    Command6 = boton(QStringLiteral("Salir"));
    sup->addWidget(cmdEliminar, 10, 0, 1, 2);
    sup->addWidget(Command6, 10, 2, 1, 2);
    Label16 = new QLabel(QStringLiteral("Contraseña Mesero"), frmSupervisor);
    txtClaveAutorizacion = new QLineEdit(frmSupervisor);
    txtClaveAutorizacion->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk, shown in place of each typed character.
    txtClaveAutorizacion->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    cmdAceptar = boton(QStringLiteral("Aceptar"));
    sup->addWidget(Label16, 11, 0);
    sup->addWidget(txtClaveAutorizacion, 11, 1, 1, 2);
    sup->addWidget(cmdAceptar, 11, 3);
    // The key entry stays hidden until cmdEliminar_Click() opens it.
    Label16->hide();
    txtClaveAutorizacion->hide();
    cmdAceptar->hide();
    raiz->addWidget(frmSupervisor, 1);

    connect(msgListaPendientes, &FlexGrid::Click, this, [this] { msgListaPendientes_Click(); });
    connect(msgListaPedidos, &FlexGrid::Click, this, [this] { msgListaPedidos_Click(); });
    connect(cmdSalir, &BtnGeneral::Click, this, &QDialog::close);
    connect(cmdBorrar, &BtnGeneral::Click, this, [this] { cmdBorrar_Click(); });
    // The search tests the current record first, so starting from the first record finds the first
    // pending line. An empty recordset has no record to move to, hence the check in each
    // navigation handler.
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (m_registros.RecordCount() == 0) return;
        m_registros.MoveFirst();
        SiguientePendiente();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (m_registros.RecordCount() == 0) return;
        if (!m_registros.Bof()) m_registros.MovePrevious();
        AnteriorPendiente();
    });
    // Steps off the shown record before searching, because the search would otherwise stop on the
    // same line again. Stepping past the end is fine: SiguientePendiente() goes on from the first
    // record.
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (m_registros.RecordCount() == 0) return;
        if (!m_registros.Eof()) m_registros.MoveNext();
        SiguientePendiente();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (m_registros.RecordCount() == 0) return;
        m_registros.MoveLast();
        if (Texto(m_registros, "Estado") == QLatin1String("Pendiente"))
            MostrarRegistro();
        else
            SiguientePendiente();
    });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Click(); });
    connect(Command6, &QPushButton::clicked, this, &QDialog::close);
    connect(txtClaveAutorizacion, &QLineEdit::textChanged, this, [this] { txtClaveAutorizacion_Change(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
}

void FrmCorr::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Each opening loads the lines afresh and reads the right again: picks never
    // survive a reopening.
    if (evento->spontaneous())
        return;
    Form_Load();
    Form_Activate();
}

void FrmCorr::Form_Load()
{
    if (QWidget* principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    // Counting runs the cursor through the whole recordset, so it is put back on the first record
    // before looking for the line to show.
    ContarPendientes();
    if (m_pendientes > 0) {
        m_registros.MoveFirst();
        SiguientePendiente();
    }
}

// Exactly one of the two panels is visible. The right is read first because it decides which one,
// and the grids are loaded only for the list panel.
void FrmCorr::Form_Activate()
{
    LeerPermiso();
    frmMaestro->setVisible(m_modoLista);
    frmSupervisor->setVisible(!m_modoLista);
    if (m_modoLista)
        CargarListas();
}

void FrmCorr::LeerPermiso()
{
    m_modoLista = gUsuario.FuncionActiva(QStringLiteral("Eliminar Comandas Despachadas"));
}

// =================================================================================
// List panel
// =================================================================================
void FrmCorr::CargarListas()
{
    FlexGrid* g = msgListaPendientes;
    g->Clear();
    g->setFillStyle(flexFillSingle);
    // The title row is released while the grid shrinks to that single row, and is fixed again
    // below only when at least one line follows it.
    g->setFixedRows(0);
    g->setRows(1);
    g->setCols(10);
    // The last two columns, "Control" and "Area", have width 0: the user does not see them, but
    // the code can still read the IdComanda from column 8 through TextMatrix.
    const int anchos[] = {550, 450, 2500, 1000, 1000, 700, 500, 500, 0, 0};
    for (int c = 0; c < 10; ++c)
        g->setColWidth(c, anchos[c]);
    const QList<clsComandas> lineas = DAO_Comandas().getPendientes(QString());
    // Each item is one row with its cells separated by tabs, so the order here must match the
    // widths above, the titles below and kColControl.
    for (const clsComandas& l : lineas)
        g->AddItem(QStringList{l.idmesa, vb::CStr(l.cantidad), l.NombreProducto, vb::CStr(l.valor), l.Mesero, l.Hora,
                               QString::number(l.Tdc), QString::number(l.Tdm), QString::number(l.id), l.Negocio}
                       .join(QLatin1Char('\t')));
    const QStringList titulos{QStringLiteral("Mesa"),  QStringLiteral("Cant"),  QStringLiteral("Producto"),
                              QStringLiteral("Valor"), QStringLiteral("Mesero"), QStringLiteral("Hora"),
                              QStringLiteral("Cocina"), QStringLiteral("Mesa"), QStringLiteral("Control"),
                              QStringLiteral("Area")};
    for (int c = 0; c < 10; ++c)
        g->setTextMatrix(0, c, titulos.at(c));
    // The title row is fixed before the sort, so that the sort never takes it in.
    if (g->Rows() > 1)
        g->setFixedRows(1);
    // Sorts the lines by column 0, the table, which needs at least two lines under the title.
    // JustificarEliminacion() depends on the result: it collects table names by comparing
    // neighbours only.
    if (g->Rows() > 2) {
        g->setRow(1);
        g->setRowSel(g->Rows() - 1);
        g->setCol(0);
        g->setColSel(0);
        g->setSort(flexSortGenericAscending);
    }
    g->show();
    modTabla::FormatoTabla(g, 8);

    m_mesas = DAO_Comandas().getMesasPendientes(false);
    if (m_mesas.isEmpty())
        return;  // the table grid stays as it was
    FlexGrid* p = msgListaPedidos;
    p->Clear();
    p->setFixedRows(0);
    p->setRows(1);
    p->setCols(1);
    p->setColWidth(0, std::max(0, ui::Tw(p->width()) - 100));
    p->setTextMatrix(0, 0, QStringLiteral("Pedidos"));
    for (const clsMesa& m : m_mesas)
        p->AddItem(m.Nombre);
    if (p->Rows() > 1)
        p->setFixedRows(1);
    modTabla::FormatoTabla(p, 8);
}

// Toggles the clicked line: any colour other than 0 counts as picked and is cleared, and 0 becomes
// kMarcado. A click on the title row does nothing.
void FrmCorr::msgListaPendientes_Click()
{
    FlexGrid* g = msgListaPendientes;
    const int fila = g->Row();
    if (fila < 1 || fila >= g->Rows())
        return;
    const quint32 actual = ColorCelda(g, fila, g->Col());
    modTabla::ColorearFila(g, actual != 0 ? 0 : kMarcado, fila);
}

// Toggles a whole table. Its own cell decides the new colour, and every line with that table name
// receives it whatever its state was: with three lines of which one is already picked, the first
// click picks all three and the second clears all three. Picking single lines in the other grid
// does not change the colour here.
void FrmCorr::msgListaPedidos_Click()
{
    FlexGrid* p = msgListaPedidos;
    const int fila = p->Row();
    if (fila < 1 || fila >= p->Rows())
        return;
    const QString mesa = p->TextMatrix(fila, 0);
    const quint32 color = ColorCelda(p, fila, 0) != 0 ? 0 : kMarcado;
    // Works on the right cell because ColorCelda() has just made it the current one.
    p->setCellBackColor(color);
    FlexGrid* g = msgListaPendientes;
    // Repainting is held back until all the rows have their colour.
    g->setRedraw(false);
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == mesa)
            modTabla::ColorearFila(g, color, r);
    g->setRedraw(true);
}

// The picks are kept nowhere but in the colour of the kColControl cells, so they are counted from
// the grid. JustificarEliminacion() applies the same test to collect the ids.
void FrmCorr::cmdBorrar_Click()
{
    FlexGrid* g = msgListaPendientes;
    int marcados = 0;
    for (int r = 1; r < g->Rows(); ++r)
        if (ColorCelda(g, r, kColControl) == kMarcado)
            ++marcados;
    if (marcados == 0) {
        ModuleMsg::MsgAlerta(QStringLiteral("No hay elementos seleccionados"));
        return;
    }
    JustificarEliminacion();
}

void FrmCorr::JustificarEliminacion()
{
    QString justificacion =
        ui::InputBox(QStringLiteral("Justifique la eliminacion de estos productos"), gNombreEstablecimiento, QString());
    // Length is the only test, and blanks count: "sal" (3 characters) is asked for again, "error"
    // (5) is accepted.
    while (justificacion.size() < 5) {
        ModuleMsg::MsgAlerta(QStringLiteral("Debe escribir una justificacción más clara"));
        justificacion = ui::InputBox(QStringLiteral("Justifique la eliminacion de estos productos"),
                                     gNombreEstablecimiento, QString());
    }
    m_justificacion = justificacion;

    FlexGrid* g = msgListaPendientes;
    QList<qint32> ids;
    // Starts with one empty entry that the first picked line replaces. Later names are compared
    // with the last entry only, so the lines of a table must stand together, as the sort in
    // CargarListas() leaves them: picked lines of tables 3, 3 and 7 give the list 3, 7.
    QStringList mesas{QString()};
    QString titulo = QStringLiteral("Mesa");
    const int colMesa = modTabla::BuscarColumnaTabla(titulo, g);
    for (int r = 1; r < g->Rows(); ++r) {
        if (ColorCelda(g, r, kColControl) != kMarcado)
            continue;
        ids << qint32(vb::CLng(g->TextMatrix(r, kColControl)));
        const QString mesa = g->TextMatrix(r, colMesa);
        if (mesas.last().isEmpty())
            mesas.last() = mesa;
        else if (mesas.last() != mesa)
            mesas << mesa;
    }
    // When the slips are in use, all the picked lines are marked before the first document is
    // printed, one document per table, and the removal comes last. A vb::Error from any of these
    // steps skips the rest, shows the message and leaves the window open with the picks still
    // coloured.
    try {
        if (gValeAnulacionComandas) {
            DAO_Comandas comandas;
            for (const qint32 id : ids)
                comandas.setMarcaParaEliminar(id);
            imprimir documentos;
            for (const QString& mesa : mesas)
                documentos.EliminaComandaFactura(mesa, justificacion, 0, false);
        }
        DAO_Correcciones().EliminacionComandas(ids, justificacion);
    } catch (const vb::Error& e) {
        ModuleMsg::MsgAlerta(QStringLiteral("No se pudieron eliminar los productos: ") + e.Description());
        return;
    }
    close();
}

void FrmCorr::EliminarComandaId(qint32 id)
{
    DAO_Correcciones().EliminacionComanda(id, QStringLiteral("Aja"));
}

void FrmCorr::avisaborrado(const ado::Recordset& rs)
{
    imprimir().valeAnulacion(vb::CDbl(rs.Fields(QStringLiteral("cantidad")).Value()), Texto(rs, "NombreProducto"),
                             Texto(rs, "idmesa"), Texto(rs, "Mesero"), Texto(rs, "Hora"),
                             rs.Fields(QStringLiteral("Negocio")).Value());
}

// =================================================================================
// Record panel
// =================================================================================
void FrmCorr::Navegar(bool habilitar)
{
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->setEnabled(habilitar);
}

// Reads the records anew into m_registros and counts the pending ones, which leaves the cursor at
// the end. With none, the panel is emptied and its buttons are turned off; with one, there is
// nowhere to navigate to and the line is shown at once. With two or more, the caller has to call
// SiguientePendiente() to get back to a valid record.
void FrmCorr::ContarPendientes()
{
    m_registros = DAO_Comandas().getRegistrosRs();
    m_pendientes = 0;
    for (; !m_registros.Eof(); m_registros.MoveNext())
        if (Texto(m_registros, "Estado") == QLatin1String("Pendiente"))
            ++m_pendientes;
    if (m_pendientes == 0) {
        for (QLabel* l : {Label7, Label8, Label9, lblMesero, Label11, Label12, Label13, Label14, lblDespachado})
            l->clear();
        m_idMesero = 0;
        ui::MsgBox(QStringLiteral("No hay registros pendientes"), ui::vbOKOnly, gNombreEstablecimiento);
        Navegar(false);
        cmdEliminar->setEnabled(false);
    } else if (m_pendientes == 1) {
        Navegar(false);
        SiguientePendiente();
    }
}

// Shows the first pending record from the current one onwards, the current one included, wrapping
// from the end to the start. At most n records are tested, so the loop ends even if none is
// pending. Example with four records where only the second is pending: starting at the third, it
// tests 3, 4, 1 and 2.
void FrmCorr::SiguientePendiente()
{
    const int n = m_registros.RecordCount();
    if (n == 0)
        return;
    if (m_registros.Eof())
        m_registros.MoveFirst();
    for (int i = 0; i < n; ++i) {
        if (Texto(m_registros, "Estado") == QLatin1String("Pendiente")) {
            MostrarRegistro();
            return;
        }
        m_registros.MoveNext();
        if (m_registros.Eof())
            m_registros.MoveFirst();
    }
}

// The same search backwards, wrapping from the start to the end. With records 1 and 3 of 4 pending
// and 1 on show, the "<" button steps before the first record, so the search starts at 4 and stops
// at 3.
void FrmCorr::AnteriorPendiente()
{
    const int n = m_registros.RecordCount();
    if (n == 0)
        return;
    if (m_registros.Bof() || m_registros.Eof())
        m_registros.MoveLast();
    for (int i = 0; i < n; ++i) {
        if (Texto(m_registros, "Estado") == QLatin1String("Pendiente")) {
            MostrarRegistro();
            return;
        }
        m_registros.MovePrevious();
        if (m_registros.Bof())
            m_registros.MoveLast();
    }
}

void FrmCorr::MostrarRegistro()
{
    const ado::Recordset& rs = m_registros;
    // Kept for cmdAceptar_Click(), which accepts only the key of this waiter, so it has to change
    // together with the record shown.
    m_idMesero = Dao_Pw().getUsuarioNombre(Texto(rs, "mesero")).idTercero;
    Label7->setText(Texto(rs, "nombreproducto"));
    // The sign is turned round for display: a stored -2 is shown as 2.
    Label8->setText(vb::CStr(-vb::CDbl(rs.Fields(QStringLiteral("Cantidad")).Value())));
    Label9->setText(Texto(rs, "idmesa"));
    lblMesero->setText(Texto(rs, "mesero"));
    Label11->setText(Texto(rs, "hora"));
    Label12->setText(vb::Format(rs.Fields(QStringLiteral("valor")).Value(), QStringLiteral("##,###,###")));

    const QString despcoc = Texto(rs, "despcoc");
    const QString desp = Texto(rs, "desp");
    if (despcoc == QLatin1String("S")) {
        Label13->setText(QStringLiteral("Despacho Cocina ") + Texto(rs, "tdc") + QStringLiteral(" Minutos Despues"));
        Label13->setStyleSheet(kRojo);
    } else {
        Label13->setText(QStringLiteral("Pendiente Cocina "));
        Label13->setStyleSheet(QString());
        lblDespachado->setText(QStringLiteral("NO DESPACHADO"));
        lblDespachado->setStyleSheet(QString());
        cmdEliminar->setEnabled(true);
    }
    if (desp == QLatin1String("S")) {
        Label14->setText(QStringLiteral("Servido a la Mesa ") + Texto(rs, "tdm") + QStringLiteral(" Minutos Despues"));
        Label14->setStyleSheet(kRojo);
    } else {
        Label14->setText(QStringLiteral("Pendiente en La Mesa"));
        Label14->setStyleSheet(QString());
        lblDespachado->setText(QStringLiteral("NO DESPACHADO"));
        lblDespachado->setStyleSheet(QString());
        cmdEliminar->setEnabled(true);
    }
    // Must come after the two blocks above, since either of them may just have written "NO
    // DESPACHADO" and enabled the button. With despcoc "S" and desp not "S", the second block does
    // so and this one overrules it. The text is more than display: cmdAceptar_Click() compares it
    // with "DESPACHADO" and refuses the removal, so both places must use the same word.
    if (desp == QLatin1String("S") || despcoc == QLatin1String("S")) {
        cmdEliminar->setEnabled(false);
        lblDespachado->setText(QStringLiteral("DESPACHADO"));
        lblDespachado->setStyleSheet(kRojo);
    }
    if (desp == QLatin1String("X") && despcoc == QLatin1String("Y"))
        cmdEliminar->setEnabled(true);
}

// Opens the key entry for the line on show. Navigation is turned off so that the record and
// m_idMesero cannot change while the key is being typed.
void FrmCorr::cmdEliminar_Click()
{
    Navegar(false);
    cmdEliminar->setEnabled(false);
    Label16->show();
    txtClaveAutorizacion->show();
    cmdAceptar->show();
    txtClaveAutorizacion->setFocus();
}

// A complete key only moves the focus to "Aceptar"; the removal still needs that button to be
// pressed.
void FrmCorr::txtClaveAutorizacion_Change()
{
    // The key is typed as at sign-in: employee number and PIN, seven characters.
    if (txtClaveAutorizacion->text().size() == 7)
        cmdAceptar->setFocus();
}

void FrmCorr::cmdAceptar_Click()
{
    // Needs a line that is not dispatched and a cursor standing on a real record, because the id
    // is read from the current row of m_registros.
    if (lblDespachado->text() != QLatin1String("DESPACHADO") && m_pendientes > 0 && !m_registros.Eof() &&
        !m_registros.Bof()) {
        const qint32 idComanda = qint32(vb::CLng(m_registros.Fields(QStringLiteral("IdComanda")).Value()));
        const clsUsuario usuario = Dao_Pw().getUsuarioClave(txtClaveAutorizacion->text());
        // A wrong key, or the key of someone else than the line's waiter: nothing, silently.
        if (!usuario.Nombre().isEmpty() && usuario.id() == m_idMesero) {
            // Stays false when the call throws or reports no success, and then neither the
            // confirmation appears nor the typed key is cleared.
            bool hecho = false;
            try {
                hecho = DAO_Correcciones().ReversionComanda(idComanda);
            } catch (const vb::Error& e) {
                ModuleMsg::MsgAlerta(QStringLiteral("No se pudo eliminar el producto: ") + e.Description());
            }
            if (hecho) {
                ContarPendientes();
                SiguientePendiente();
                ui::MsgBox(QStringLiteral("Reversion Realizada"), ui::vbOKOnly, QStringLiteral("Correcto"));
                txtClaveAutorizacion->clear();
            }
        }
    }
    // The buttons are enabled first and the count comes after, because ContarPendientes() turns
    // them off again when too few lines remain and MostrarRegistro() sets cmdEliminar to suit the
    // line it shows. In the opposite order those decisions would be overwritten.
    Navegar(true);
    cmdEliminar->setEnabled(true);
    ContarPendientes();
    SiguientePendiente();
}
