/*
 * Takes one stock entry from the choice of a state to stored movements and shows the recent ones
 * in a grid below. Control runs in a fixed order: clicking a state enables the frame, picking a
 * search row loads the item into m_insumo, and a quantity and detail lead to Aceptar, which turns
 * them into a list of signed movements for DAO_MovInv. m_estado, m_codigo and m_insumo carry the
 * choice between these steps, and Reiniciar empties all three and reloads the grid. m_reiniciando
 * keeps text changes made while clearing from bringing the accept button back.
 */
#include "FrmMInventarios.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

// The position in this array identifies the state: it is the index in optTraslado, the button id
// in the group and the argument of ElegirEstado. The texts are also compared literally in
// ElegirInsumo and Aceptar, so a changed word has to change there too.
const char* const kEstados[4] = {"Abierto", "Enviado", "Recibido", "De Baja"};

// The label belongs to padre, which deletes it, so callers may ignore the returned pointer. r is
// relative to padre.
QLabel* Rotulo(const QString& texto, QWidget* padre, const QRect& r)
{
    auto* l = new QLabel(texto, padre);
    l->setGeometry(r);
    return l;
}

// Narrows the code's integer to 32 bits for the movements, so a code has to fit in that range, up
// to 2147483647.
qint32 CodigoNumero(const QString& codigo)
{
    return qint32(DAO_Inventar::CodigoEntero(codigo));
}

// Codes compare as numbers: stored codes may carry leading zeros.
bool MismoCodigo(const QString& a, const QString& b)
{
    // "007" and "7" match as numbers, " A1 " and "A1" as trimmed text, while "A1" and "a1" differ.
    // The IsNumeric tests come first so that CDbl is not given a text that is no number.
    return a.trimmed() == b.trimmed() || (vb::IsNumeric(a) && vb::IsNumeric(b) && vb::CDbl(a) == vb::CDbl(b));
}

// An item without a unit gets "Unidad", so its movement does not go out with a blank one.
QString UnidadO(const QString& medida)
{
    return medida.isEmpty() ? QStringLiteral("Unidad") : medida;
}

}  // namespace

FrmMInventarios* FrmMInventarios::instance()
{
    return ui::InstanciaGlobal<FrmMInventarios>();
}

// Builds the widgets, loads the search box and joins the signals. The idle state and the history
// are left to Reiniciar, which showEvent calls, so no movement is read before the window is shown.
FrmMInventarios::FrmMInventarios(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmMInventarios"));
    setWindowTitle(QStringLiteral("Inventarios"));
    resize(ui::SizeTw(12000, 9600));

    // Laid out left to right as "Abierto", "Recibido", "Enviado", "De Baja".
    auto* grupo = new QButtonGroup(this);
    // k is the place on screen and i the state: k = 1 gives i = 2, so "Recibido" sits at 240 +
    // 1800 = 2040 twips while its id stays 2. To reorder the buttons, change this table and leave
    // kEstados alone.
    const int orden[4] = {0, 2, 1, 3};
    for (int k = 0; k < 4; ++k) {
        const int i = orden[k];
        optTraslado[i] = new QRadioButton(QString::fromUtf8(kEstados[i]), this);
        optTraslado[i]->setObjectName(QStringLiteral("optTraslado%1").arg(i));
        optTraslado[i]->setGeometry(ui::RectTw(240 + k * 1800, 0, 1700, 600));
        grupo->addButton(optTraslado[i], i);
        // setChecked does not send clicked, so Reiniciar can uncheck the buttons without running
        // ElegirEstado.
        connect(optTraslado[i], &QRadioButton::clicked, this, [this, i] { ElegirEstado(i); });
    }

    Frame = new QFrame(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setGeometry(ui::RectTw(120, 600, 11700, 3600));
    Rotulo(QStringLiteral("Nombre Insumo"), Frame, ui::RectTw(120, 120, 2000, 300));
    txtNombreInsumo = new TextSearch(Frame);
    txtNombreInsumo->setObjectName(QStringLiteral("txtNombreInsumo"));
    txtNombreInsumo->setCaption(QStringLiteral("Nombre Insumo"));
    txtNombreInsumo->setGeometry(ui::RectTw(120, 420, 5600, 3000));

    FrameDatos = new QGroupBox(QStringLiteral("Detalle de registro"), Frame);
    FrameDatos->setObjectName(QStringLiteral("FrameDatos"));
    FrameDatos->setGeometry(ui::RectTw(6000, 120, 5500, 2200));
    Rotulo(QStringLiteral("Cantidad"), FrameDatos, ui::RectTw(120, 300, 1200, 300));
    txtCantidad = new TextValidador(FrameDatos);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setTipo(3);
    txtCantidad->setCaption(QStringLiteral("Cantidad"));
    txtCantidad->setGeometry(ui::RectTw(1400, 240, 1800, 420));
    // Quantity and detail stay hidden until ElegirInsumo has an item to apply them to.
    txtCantidad->hide();
    LabelMedia = new QLabel(QStringLiteral("Medida de Insumo"), FrameDatos);
    LabelMedia->setObjectName(QStringLiteral("LabelMedia"));
    LabelMedia->setGeometry(ui::RectTw(3300, 300, 2100, 300));
    Rotulo(QStringLiteral("Detalle"), FrameDatos, ui::RectTw(120, 900, 1200, 300));
    TxtDetalle = new QLineEdit(FrameDatos);
    TxtDetalle->setObjectName(QStringLiteral("TxtDetalle"));
    TxtDetalle->setGeometry(ui::RectTw(1400, 840, 3900, 420));
    TxtDetalle->hide();
    // The boxes a finger types in, a finger high: the detail's row moves down under the quantity.
    ui::CajaTactil(txtNombreInsumo);
    ui::CajasTactilesEnSitio({txtCantidad, TxtDetalle});

    // The colours of the search results.
    const struct {
        // The same colour values are given again to setResaltarIgualQue below, so a colour changed
        // here has to change there as well. The texts are captions only and need not equal the
        // category names compared there.
        const char* texto;
        quint32 color;
    } leyenda[4] = {{"Materia Prima", ui::RGB(255, 128, 128)},
                    {"Producto Proceso", ui::RGB(255, 255, 192)},
                    {"Producto Terminado", ui::RGB(192, 255, 192)},
                    {"Productos Venta", ui::RGB(255, 255, 255)}};
    for (int i = 0; i < 4; ++i) {
        auto* muestra = new QLabel(Frame);
        // Two columns by two rows: i = 3 gives column 1 and row 1, so the swatch stands at 6000 +
        // 2800 = 8800 and 2500 + 450 = 2950.
        muestra->setGeometry(ui::RectTw(6000 + (i % 2) * 2800, 2500 + (i / 2) * 450, 300, 300));
        // Without this a plain label does not paint its Window colour, and the swatch would show
        // the frame behind it.
        muestra->setAutoFillBackground(true);
        QPalette p = muestra->palette();
        p.setColor(QPalette::Window, ui::ColorVB(leyenda[i].color));
        muestra->setPalette(p);
        muestra->setFrameShape(QFrame::Box);
        Rotulo(QString::fromUtf8(leyenda[i].texto), Frame,
               ui::RectTw(6400 + (i % 2) * 2800, 2500 + (i / 2) * 450, 2300, 300));
    }

    cmdAceptar = new BtnGeneral(2, QString(), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->move(ui::PointTw(10200, 4300));
    cmdAceptar->hide();
    // The way out a finger takes, left of "Aceptar": as closing the window.
    cmdSalir = new BtnGeneral(3, QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->move(ui::PointTw(10200 - 120 - 1575, 4300));

    Label6 = new QLabel(QStringLiteral("Historial de Movimientos"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(ui::RectTw(120, 4900, 4000, 300));
    ListaMov = new FlexGrid(this);
    ListaMov->setObjectName(QStringLiteral("ListaMov"));
    ListaMov->setGeometry(ui::RectTw(120, 5250, 11700, 4200));

    // The search box: every supply and product, coloured by category; code and name shown.
    txtNombreInsumo->CargarConsulta(DAO_Inventar().getNombresInsumosSql(0, false));
    txtNombreInsumo->setResaltarIgualQue(4, QStringLiteral("Materia Prima"), ui::RGB(255, 128, 128));
    txtNombreInsumo->setResaltarIgualQue(4, QStringLiteral("Producto en Proceso"), ui::RGB(255, 255, 192));
    txtNombreInsumo->setResaltarIgualQue(4, QStringLiteral("Producto Terminado"), ui::RGB(192, 255, 192));
    txtNombreInsumo->setResaltarIgualQue(2, QStringLiteral("True"), ui::RGB(255, 255, 255));
    txtNombreInsumo->setColumnaFiltro(1);
    txtNombreInsumo->setColWidth(0, 1000);
    txtNombreInsumo->setColWidth(1, 3500);
    // Columns 2 to 5 get no width but stay in the rows, because the colour rules above test
    // columns 2 and 4.
    for (qint16 c = 2; c <= 5; ++c)
        txtNombreInsumo->setColWidth(c, 0);

    connect(txtNombreInsumo, &TextSearch::SelectOption, this, &FrmMInventarios::ElegirInsumo);
    connect(txtCantidad, &TextValidador::KeyPress, this, &FrmMInventarios::TeclaCantidad);
    // A change in the detail is what brings up the accept button, whether typed by the user or
    // filled in by ElegirInsumo.
    connect(TxtDetalle, &QLineEdit::textChanged, this, [this] {
        if (!m_reiniciando)
            cmdAceptar->show();
    });
    connect(cmdAceptar, &BtnGeneral::Click, this, &FrmMInventarios::Aceptar);
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);
    connect(ListaMov, &FlexGrid::DblClick, this, &FrmMInventarios::Eliminar);
}

// Each showing begins idle with a fresh history, so a state or item from the last use does not
// carry over.
void FrmMInventarios::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    setWindowIcon(QApplication::windowIcon());
    Reiniciar();
}

bool FrmMInventarios::event(QEvent* e)
{
    // Coming back from another window starts afresh; the program's keys and keypad and a
    // message box over the screen leave what is being entered.
    const bool vuelta = m_activacion.Vuelta(e);
    // The answer is taken before the base class handles the event and acted on after it, so the
    // reset runs once the window has finished its own handling.
    const bool r = QWidget::event(e);
    if (vuelta)
        Reiniciar();
    return r;
}

// Empties and hides the entry fields but touches neither m_estado nor m_insumo. Aceptar calls it
// before Reiniciar, which drops the choice itself and reloads the list.
void FrmMInventarios::LimpiarEntrada()
{
    // The button is hidden first and the detail cleared later. Without the flag, clearing a filled
    // detail would send textChanged and show the button again.
    m_reiniciando = true;
    cmdAceptar->hide();
    txtNombreInsumo->setText(QString());
    txtNombreInsumo->setEnabled(true);
    TxtDetalle->hide();
    TxtDetalle->clear();
    txtCantidad->setText(QString());
    txtCantidad->hide();
    Frame->setEnabled(false);
    LabelMedia->setText(QStringLiteral("Medida de Insumo"));
    m_reiniciando = false;
}

// Runs on showing, on returning from another window and after a completed accept. The frame is
// disabled here and ElegirEstado enables it again, which is what makes the user choose a state
// before searching for an item.
void FrmMInventarios::Reiniciar()
{
    m_reiniciando = true;
    txtNombreInsumo->setVisible(true);
    cmdAceptar->hide();
    txtNombreInsumo->setText(QString());
    txtNombreInsumo->setEnabled(true);
    txtCantidad->setText(QString());
    TxtDetalle->clear();
    Frame->setEnabled(false);
    // No state chosen: an exclusive group refuses to uncheck its checked button, so it
    // lets go of exclusiveness meanwhile.
    QButtonGroup* grupo = optTraslado[0]->group();
    grupo->setExclusive(false);
    for (QRadioButton* o : optTraslado)
        o->setChecked(false);
    // Exclusive again before the user can click, or two states could be checked at once.
    grupo->setExclusive(true);
    m_estado.clear();
    m_codigo.clear();
    // An empty m_insumo.Codigo is what Aceptar takes as "no item picked".
    m_insumo = TipoInsumo();
    m_reiniciando = false;
    CargarHistorial();
}

// Reads the movements once, fills the grid in one batch and then colours it row by row. filas and
// deHoy grow together, so index i in both is grid row i + 1, row 0 being the header.
void FrmMInventarios::CargarHistorial()
{
    ListaMov->Clear();
    ListaMov->setRows(1);
    ListaMov->setCols(6);
    Recordset rs = DAO_MovInv().getMovimientoHoyRs();
    // The working date, not the computer's, decides which rows are coloured as today's. When
    // gFechaTrabajo is not valid, the date is read from its text form.
    const QDate hoy = gFechaTrabajo.isValid() ? gFechaTrabajo : Utilidades::FechaValor(gFechaTrabajoTexto);
    QStringList filas;
    QList<bool> deHoy;
    for (; !rs.Eof() && filas.size() < 99; rs.MoveNext()) {
        const QVariant f = rs.Fields(QStringLiteral("Fecha")).Value();
        // A value that is no date gives an invalid QDate, and the row then shows the raw text
        // instead.
        const QDate fecha = vb::IsDate(f) ? Utilidades::FechaValor(f) : QDate();
        // One grid row as tab separated cells, in the order of titulos below. The first cell is
        // the movement's ID, from which Eliminar learns what to delete.
        filas << QStringList{RstADO::Texto(rs, QStringLiteral("ID")), fecha.isValid() ? vb::CStr(fecha) : f.toString(),
                             RstADO::Texto(rs, QStringLiteral("Nombre")), RstADO::Texto(rs, QStringLiteral("Concepto")),
                             vb::CStr(RstADO::Numero(rs, QStringLiteral("Cantidad"))),
                             RstADO::Texto(rs, QStringLiteral("Usuario"))}
                     .join(QLatin1Char('\t'));
        deHoy << (fecha == hoy);
    }
    ListaMov->AgregarFilas(filas);
    for (int i = 0; i < filas.size(); ++i) {
        const int r = i + 1;
        const quint32 fondo = deHoy[i] ? ui::RGB(128, 0, 128) : ui::RGB(255, 128, 255);
        const quint32 texto = deHoy[i] ? ui::ColorSistema + 15 : ui::RGB(128, 0, 128);
        // The cell colours apply to the current cell, so the loop has to move the grid's cursor.
        // The old position is kept here and put back after each row.
        const int fila = ListaMov->Row(), col = ListaMov->Col();
        for (int c = 0; c < 6; ++c) {
            ListaMov->setRow(r);
            ListaMov->setCol(c);
            ListaMov->setCellBackColor(fondo);
            ListaMov->setCellForeColor(texto);
        }
        ListaMov->setRow(fila);
        ListaMov->setCol(col);
    }
    const QStringList titulos{QString(), QStringLiteral("Fecha"), QStringLiteral("Insumo O Producto"),
                              QStringLiteral("Concepto"), QStringLiteral("Cantidad"), QStringLiteral("Usuario")};
    for (int c = 0; c < 6; ++c)
        ListaMov->setTextMatrix(0, c, titulos[c]);
    modTabla::FormatoTabla(ListaMov, 8);
    // Set after the formatting, so these widths are the ones that stand. Column 0 gets none: the
    // ID can still be read through TextMatrix without being seen.
    const int anchos[6] = {0, 1000, 3000, 2000, 1000, 2500};
    for (int c = 0; c < 6; ++c)
        ListaMov->setColWidth(c, anchos[c]);
    ListaMov->setRowHeightMin(std::max(400, ui::Tw(ui::kLadoTactil)));  // rows a finger picks
}

// Once an item is picked the search box is disabled, so a later change of state keeps the item and
// only replaces m_estado.
void FrmMInventarios::ElegirEstado(int indice)
{
    Frame->setEnabled(true);
    if (txtNombreInsumo->Enabled())
        txtNombreInsumo->setFocus();
    m_estado = QString::fromUtf8(kEstados[indice]);
}

// fila is the chosen search row, with the code in fila[0] and the name in fila[1]; a shorter one
// is ignored. The full item is then loaded by its code, as Aceptar needs its parent, contained
// quantity and count group.
void FrmMInventarios::ElegirInsumo(const QStringList& fila)
{
    if (fila.size() < 2)
        return;
    txtCantidad->show();
    txtNombreInsumo->setText(fila[1]);
    m_codigo = fila[0];
    DAO_Inventar inv;
    m_insumo = inv.getInsumo(m_codigo, true);
    LabelMedia->setText(m_insumo.medida);
    // An item whose Padre is another code is a package. Opening it proposes a detail that names
    // the parent, and that text change already shows the accept button. An item that is its own
    // parent gets no proposal.
    if (m_estado == QLatin1String("Abierto") && m_insumo.Padre != m_insumo.Codigo) {
        const TipoInsumo padre = inv.getInsumo(m_insumo.Padre, false);
        TxtDetalle->setText(QStringLiteral("Abierto para ") + padre.Nombre);
    }
    // Locked until the next reset, so the name shown, which Aceptar stores, stays that of
    // m_insumo.
    txtNombreInsumo->setEnabled(false);
    TxtDetalle->show();
    txtCantidad->setFocus();
}

// KeyAscii goes by reference, and setting it to 0 swallows the key. Enter (13) moves on to the
// detail; backspace (8) passes unchecked because it only removes text.
void FrmMInventarios::TeclaCantidad(qint16& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        TxtDetalle->setFocus();
        return;
    }
    if (KeyAscii == 8 || KeyAscii == 0)
        return;
    // Tests the text with the new key added at its end. The leading 0 keeps a lone decimal
    // separator from being judged by itself: an empty box and "." give "0.". With "12" and "a" the
    // test text is "012a", which is refused, and the whole box is emptied.
    const QString prueba = QStringLiteral("0") + txtCantidad->Text() + QChar(KeyAscii);
    if (!vb::IsNumeric(prueba)) {
        ui::MsgBox(QStringLiteral("Escriba Solamente Numeros"), ui::vbOKOnly, gNombreEstablecimiento);
        txtCantidad->setText(QString());
        txtCantidad->setFocus();
        QApplication::beep();
        KeyAscii = 0;
    }
}

// The movements of one accept stand or fall together.
void FrmMInventarios::Registrar(const QList<TipoMovimiento>& movimientos, double item)
{
    // The list goes over in a single call, which is why Aceptar collects its rows first instead of
    // saving each one as it is built.
    DAO_MovInv().RegistrarMovimientos(movimientos, item, QString());
}

// Builds the movements from m_estado, m_insumo and the typed quantity n. "Abierto" has its own
// branch and returns early; the other three states share the second part. A negative quantity
// takes stock out and a positive one brings it in.
void FrmMInventarios::Aceptar()
{
    if (m_insumo.Codigo.isEmpty())
        return;
    // The key filter guards typing only: a pasted or partial text is refused here.
    const QString texto = txtCantidad->Text();
    if (texto.isEmpty() || !vb::IsNumeric(texto)) {
        ui::MsgBox(QStringLiteral("Escriba Solamente Numeros"), ui::vbOKOnly, gNombreEstablecimiento);
        txtCantidad->setFocus();
        return;
    }
    const double n = vb::CDbl(texto);
    const QString detalle = TxtDetalle->text();
    const QString nombreBuscado = txtNombreInsumo->Text();

    if (m_estado == QLatin1String("Abierto")) {
        bool exito = true;
        try {
            TipoMovimiento a;
            a.Codigo = CodigoNumero(m_codigo);
            a.Nombre = nombreBuscado;
            a.Concepto = QStringLiteral("Abierto");
            a.Cantidad = -n;
            a.Detalle = detalle;
            a.Unidad = LabelMedia->text();
            QList<TipoMovimiento> lista;
            // Opening moves stock between two codes. With n = 2 packages of cantidad 12, the
            // parent gets 2 * 12 = 24 and the item gets -2. An item that is its own parent only
            // gets the -2.
            if (m_insumo.Padre != m_insumo.Codigo) {
                const TipoInsumo padre = DAO_Inventar().getInsumo(m_insumo.Padre, false);
                TipoMovimiento b;
                b.Codigo = CodigoNumero(padre.Codigo);
                b.Nombre = padre.Nombre;
                b.Concepto = QStringLiteral("Abierto");
                b.Cantidad = n * m_insumo.cantidad;
                b.Detalle = QStringLiteral("Abierto de ") + nombreBuscado;
                b.Unidad = padre.medida;
                lista << b;
            }
            lista << a;
            Registrar(lista, 0);
        } catch (const vb::Error&) {
            exito = false;
        }
        // Only a success goes on to Reiniciar; after an error the entry stays as typed and can be
        // corrected.
        if (exito) {
            ui::MsgBox(QStringLiteral("Registro de movimiento correcto"), ui::vbInformation, gNombreEstablecimiento);
            Reiniciar();
        } else {
            ui::MsgBox(QStringLiteral("Hay un error en los datos ingresados"), ui::vbCritical, gNombreEstablecimiento);
        }
        return;
    }

    bool fallo = false;
    try {
        QList<TipoMovimiento> lista;
        double item = 0;
        const QString codigoItem = QString::number(CodigoNumero(m_insumo.Codigo));
        // A write-off of an item with Inventario 0 takes its supplies out through the recipe, with
        // the concept "De Baja" on each row. The other cases book the item's own movement first.
        if (m_estado == QLatin1String("De Baja") && m_insumo.Inventario == 0) {
            item = 3;
            const QList<TipoInsumo> receta = DAO_Productos().getInsumosReceta(codigoItem, true, 0, QString());
            // A recipe counts as missing when the list is empty or its first entry has no name.
            // lista then stays empty and Registrar is not called.
            if (!receta.isEmpty() && !receta.first().Nombre.isEmpty()) {
                for (const TipoInsumo& e : receta) {
                    // The item's own entry is skipped because propio below books it. Otherwise a
                    // write-off of 3 with an own entry of cantidad 1 would take out 6.
                    if (e.Codigo.isEmpty() || MismoCodigo(e.Codigo, m_insumo.Codigo))
                        continue;
                    TipoMovimiento m;
                    m.Codigo = CodigoNumero(e.Codigo);
                    m.Nombre = e.Nombre;
                    m.Concepto = QStringLiteral("De Baja");
                    // Recipe quantities are per unit of the item: writing off 3 with 0.25 of a
                    // supply gives -(3 * 0.25) = -0.75.
                    m.Cantidad = -(n * e.cantidad);
                    m.Detalle = QStringLiteral("De Baja ") + m_insumo.Nombre + QLatin1Char(' ') + detalle;
                    m.Unidad = m_insumo.medida;
                    lista << m;
                }
                TipoMovimiento propio;
                propio.Codigo = CodigoNumero(m_insumo.Codigo);
                propio.Nombre = m_insumo.Nombre;
                propio.Concepto = QStringLiteral("De Baja");
                propio.Cantidad = -n;
                propio.Detalle = detalle;
                propio.Unidad = m_insumo.medida;
                lista << propio;
            }
        } else {
            TipoMovimiento propio;
            propio.Codigo = CodigoNumero(m_insumo.Codigo);
            propio.Nombre = nombreBuscado;
            propio.Concepto = QStringLiteral("Inventario ") + m_estado + QStringLiteral(" POS");
            // Only "Recibido" adds stock; "Enviado", and "De Baja" for an item with a count group,
            // take it out.
            propio.Cantidad = m_estado == QLatin1String("Recibido") ? n : -n;
            propio.Detalle = detalle;
            propio.Unidad = UnidadO(m_insumo.medida);
            lista << propio;
            // Only "Enviado" and "Recibido" get here with Inventario 0, and both consume the
            // supplies: 4 units with 0.5 of a supply give -2, whatever the sign of the item's own
            // row.
            if (m_insumo.Inventario == 0) {
                const QList<TipoInsumo> receta = DAO_Productos().getInsumosReceta(m_insumo.Codigo, true, 0, QString());
                if (!receta.isEmpty() && !receta.first().Nombre.isEmpty()) {
                    for (const TipoInsumo& e : receta) {
                        // The item's own entry (an item without a recipe lists itself) is
                        // already booked above.
                        if (e.Codigo.isEmpty() || MismoCodigo(e.Codigo, m_insumo.Codigo))
                            continue;
                        TipoMovimiento m;
                        m.Codigo = CodigoNumero(e.Codigo);
                        m.Nombre = e.Nombre;
                        m.Concepto = QStringLiteral("Produccion");
                        m.Cantidad = -(n * e.cantidad);
                        m.Detalle = QStringLiteral("Produccion de ") + m_insumo.Nombre;
                        m.Usuario = gUsuario.Nombre();
                        m.Unidad = UnidadO(e.medida);
                        lista << m;
                    }
                }
            }
        }
        if (!lista.isEmpty())
            Registrar(lista, item);
    } catch (const vb::Error&) {
        fallo = true;
    }
    // Told before the cleanup, because the message needs the name that Reiniciar empties along
    // with m_insumo.
    if (fallo)
        ui::MsgBox(QStringLiteral("Error en el registro de ") + m_insumo.Nombre, ui::vbCritical, QStringLiteral("Error"));
    LimpiarEntrada();
    Reiniciar();
}

// Row 0 is the header, so the selected row has to be 1 or more. Only the list is reloaded after
// the deletion, which leaves a half typed entry above as it was.
void FrmMInventarios::Eliminar()
{
    if (!gUsuario.FuncionActiva(QStringLiteral("Eliminar Traslados")))
        return;
    // An empty list has no movement to delete.
    if (ListaMov->Rows() < 2 || ListaMov->Row() < 1)
        return;
    const QString id = ListaMov->TextMatrix(ListaMov->Row(), 0);
    if (id.isEmpty())
        return;
    if (ui::MsgBox(QStringLiteral("¿Esta seguro que desea eliminar el registro?"), ui::vbYesNo,
                   gNombreEstablecimiento) != ui::vbYes)
        return;
    DAO_MovInv().EliminarRegistro(vb::CLng(id));
    CargarHistorial();
}
