/*
 * Asks for a returned product, its quantity, value and invoice number, and books the return
 * through RegistroDevolucion. Picking a product fills the other boxes and keeps the product in
 * m_producto, whose unit price serves both the value calculation and the minimum check. Enter in
 * the quantity box recomputes the value and moves on to the value box; leaving that box checks it.
 * Aceptar works from the text in the boxes, not from results kept earlier. Opening through exec()
 * matters, because it prepares the search and empties the boxes first.
 */
#include "dlgDevoluciones.h"

#include "Montos.h"
#include "RegistroDevolucion.h"
#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace {

bool Numero(const QString& texto, double& valor)
{
    return Montos::Leer(texto, valor);
}

QString SinDecimales(double v)
{
    return Montos::SinDecimales(v);
}

}  // namespace

dlgDevoluciones* dlgDevoluciones::instance()
{
    return ui::InstanciaGlobal<dlgDevoluciones>();
}

dlgDevoluciones::dlgDevoluciones()
{
    setWindowTitle(QStringLiteral("Devoluciones"));
    setModal(true);
    resize(620, 360);
    auto* principal = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    txtNombreProducto = new TextSearch(this);
    txtNombreProducto->setCaption(QStringLiteral("Busueda por nombre de producto"));
    txtNombreProducto->setMinimumWidth(440);
    txtCantidad = new TextValidador(this);
    txtCantidad->setTipo(3);
    txtValor = new TextValidador(this);
    txtValor->setTipo(3);
    txtIdFactura = new TextValidador(this);
    txtIdFactura->setTipo(1);
    for (TextValidador* t : {txtCantidad, txtValor, txtIdFactura})
        t->setMinimumWidth(200);
    // Boxes a finger types in, finger-high.
    ui::CajasTactiles({txtNombreProducto, txtCantidad, txtValor, txtIdFactura});
    f->addRow(QStringLiteral("Nombre Producto"), txtNombreProducto);
    f->addRow(QStringLiteral("Cantidad"), txtCantidad);
    f->addRow(QStringLiteral("Valor"), txtValor);
    f->addRow(QStringLiteral("Nùmero Factura"), txtIdFactura);
    principal->addLayout(f);
    auto* botones = new QHBoxLayout;
    cmdAceptar = new BtnGeneral(2, QStringLiteral("Aceptar"), this);
    cmdCerrar = new BtnGeneral(3, QStringLiteral("Cerrar"), this);
    for (BtnGeneral* b : {cmdAceptar, cmdCerrar}) {
        b->setMinimumSize(140, 50);
        botones->addWidget(b);
    }
    principal->addLayout(botones);

    connect(txtNombreProducto, &TextSearch::SelectOption, this, &dlgDevoluciones::ElegirProducto);
    // The key arrives by reference: setting it to 0 hands the sender back no key in place of Enter
    // (13), which here means only "work out the value".
    connect(txtCantidad, &TextValidador::KeyPress, this, [this](qint16& tecla) {
        if (tecla == 13) {
            tecla = 0;
            CalcularValor();
        }
    });
    // The filter sits on the inner edit box, the widget that receives the focus events;
    // eventFilter compares against this same pointer.
    txtValor->TextPrincipal->installEventFilter(this);
    connect(cmdAceptar, &BtnGeneral::Click, this, &dlgDevoluciones::Aceptar);
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::reject);
}

bool dlgDevoluciones::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the box for another control checks it; a message box or another window
    // taking the focus for a moment does not.
    if (objeto == txtValor->TextPrincipal && evento->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            ValidarValor();
    }
    return QDialog::eventFilter(objeto, evento);
}

void dlgDevoluciones::Cargar()
{
    if (QWidget* principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    QString sql = DAO_Productos().getBuscarProductosSql();
    // The search box gets the query with the marker @Item where the catalogue's text has a
    // positional parameter. The replacement depends on the exact spelling "LIKE ?" in that text.
    sql.replace(QStringLiteral("LIKE ?"), QStringLiteral("LIKE @Item"));
    txtNombreProducto->CargarConsulta(sql);
    txtNombreProducto->setNumeroResultados(20);
    txtNombreProducto->setColumnaFiltro(1);
    txtNombreProducto->setColumnaFiltro(3);
    txtNombreProducto->setColWidth(0, 1000);
    // Column 1 takes what the other three leave: 1000 + 2000 + 2000, and 100 more, make the 5100.
    // The width is converted to twips first to match these figures, and max stops a narrow box
    // from giving a negative width.
    txtNombreProducto->setColWidth(1, std::max(0, ui::Tw(txtNombreProducto->width()) - 5100));
    txtNombreProducto->setColWidth(2, 2000);
    txtNombreProducto->setColWidth(3, 2000);
    // Each opening starts from the empty form; the product picked last stays.
    txtNombreProducto->setText(QString());
    for (TextValidador* t : {txtCantidad, txtValor, txtIdFactura})
        t->setText(QString());
}

int dlgDevoluciones::exec()
{
    // Runs before the modal loop starts, so each opening through here begins with fresh boxes.
    Cargar();
    return QDialog::exec();
}

void dlgDevoluciones::ElegirProducto(const QStringList& fila)
{
    // Both the key in column 0 and the name in column 1 are needed below, so a shorter row is
    // ignored and the form stays as it was.
    if (fila.size() < 2)
        return;
    txtNombreProducto->setText(QStringLiteral("  ") + fila[1]);
    // Must come before the price is used: this product's unit price is the base of the values
    // worked out from here on.
    m_producto = DAO_Productos().getProducto(fila[0]);
    txtCantidad->setText(QStringLiteral("1"));
    txtValor->setText(SinDecimales(m_producto.PrecioUnidad));
    // A 0 reads as a valid number in Aceptar, so a return can be booked without typing an invoice;
    // the box may not be left empty, though.
    txtIdFactura->setText(QStringLiteral("0"));
    txtCantidad->setFocus();
}

// Replaces whatever stands in the value box with quantity times unit price: 3 at 7500 gives
// "22.500". A quantity that cannot be read becomes 0, in the box too, and so does the value.
void dlgDevoluciones::CalcularValor()
{
    double cantidad = 0;
    if (!Numero(txtCantidad->Text(), cantidad)) {
        cantidad = 0;
        txtCantidad->setText(QStringLiteral("0"));
    }
    txtValor->setText(SinDecimales(cantidad * m_producto.PrecioUnidad));
    // Moving the focus here also arms the check, since eventFilter calls ValidarValor when this
    // box loses it.
    txtValor->TextPrincipal->setFocus();
}

void dlgDevoluciones::ValidarValor()
{
    double valor = 0;
    double cantidad = 0;
    if (!Numero(txtValor->Text(), valor)) {
        valor = 0;
        txtValor->setText(QStringLiteral("0"));
    }
    // An unreadable quantity counts as 1 here, not 0 as in CalcularValor, so the minimum is the
    // price of one unit. It is written back so that the box shows the figure used in the
    // comparison.
    if (!Numero(txtCantidad->Text(), cantidad)) {
        cantidad = 1;
        txtCantidad->setText(QStringLiteral("1"));
    }
    if (cantidad * m_producto.PrecioUnidad > valor) {
        ModuleMsg::MsgAlerta(QStringLiteral("El Valor no puede ser menor al registrado"));
        txtValor->TextPrincipal->setFocus();
    }
}

void dlgDevoluciones::Aceptar()
{
    double cantidad = 0;
    double valor = 0;
    if (txtNombreProducto->Text().isEmpty()) {
        ModuleMsg::MsgAlerta(QStringLiteral("El nombre del producto no puede ser nulo"));
        txtNombreProducto->setFocus();
        return;
    }
    // Text that cannot be read and a plain 0 get the same message, and the dialog stays open with
    // the focus on the box to correct.
    if (!Numero(txtCantidad->Text(), cantidad) || cantidad == 0) {
        ModuleMsg::MsgAlerta(QStringLiteral("La cantidad no puede ser cero"));
        txtCantidad->setFocus();
        return;
    }
    double factura = 0;
    if (!Numero(txtIdFactura->Text(), factura)) {
        ModuleMsg::MsgAlerta(QStringLiteral("Debe escribir un numero de factura valido"));
        txtIdFactura->setFocus();
        return;
    }
    Numero(txtValor->Text(), valor);
    // The invoice number as the user reads it, without the grouping dots.
    const QString numero = QString::number(factura, 'f', 0);
    bool hecho = false;
    // Registrar raises vb::Error when it fails and leaves nothing written, so there is nothing to
    // undo here; hecho only chooses the message that follows.
    try {
        RegistroDevolucion::Registrar(txtNombreProducto->Text(), cantidad, valor, numero);
        hecho = true;
    } catch (const vb::Error&) {
        hecho = false;
    }
    if (hecho)
        ModuleMsg::MsgInformacion(QStringLiteral("Registro correctamente almacenado"));
    else
        ModuleMsg::MsgAlerta(QStringLiteral("Error en el registro"));
    accept();
}
