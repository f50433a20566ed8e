/*
 * Three modal selectors used around a payment: the means of payment, the price list and the
 * discount. Each exec first resets the result members and rebuilds the buttons, from global
 * settings or from fixed percentages, and then shows the dialog. Choosing stores the result in
 * those members and accepts, so a caller reads them after exec returns and uses the return value
 * to tell a choice from a closed dialog.
 */
#include "SelectoresCuenta.h"

#include "data/orders/PagoCuenta.h"
#include "widgets/controls/BotonCancelar.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/TipoMedioPago.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Run at each load because the active window can differ between showings; with no active window
// the dialog keeps the icon it had.
void Icono(QDialog* d)
{
    if (QWidget* principal = QApplication::activeWindow())
        d->setWindowIcon(principal->windowIcon());
}

MatrizBotones* Matriz(QDialog* d, QVBoxLayout* l)
{
    auto* m = new MatrizBotones(d);
    m->setMinimumSize(420, 160);
    l->addWidget(m);
    return m;
}

}  // namespace

// ---------------------------------------------------------------- means of payment

dlgMediosPago* dlgMediosPago::instance()
{
    return ui::InstanciaGlobal<dlgMediosPago>();
}

dlgMediosPago::dlgMediosPago()
{
    setWindowTitle(QStringLiteral("Medios de Pago"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    BtnMedioPago = Matriz(this, l);
    connect(BtnMedioPago, &MatrizBotones::Click, this, [this](int i) {
        NombreMedioPago = BtnMedioPago->Caption(i);
        accept();
    });
}

void dlgMediosPago::CrearBotonesMediosPago()
{
    Icono(this);
    // Closing without a choice must leave an empty name, not the one picked last time.
    NombreMedioPago.clear();
    const int n = int(gMediosPago.size());
    // The rounded-up square root keeps the grid close to square: 7 means give 3 columns, 10 give
    // 4. The lower bound of 1 covers an empty list, where the root is 0.
    BtnMedioPago->setColumnas(qint16(std::max(1, int(std::ceil(std::sqrt(double(n)))))));
    BtnMedioPago->setNumeroElementos(qint16(n));
    BtnMedioPago->setEscalaImagen(0.5);
    // The first means stands out in light green.
    BtnMedioPago->setBgBotonPivote(0x80FF80);
    BtnMedioPago->Distribuir(false);
    for (int i = 0; i < n; ++i) {
        BtnMedioPago->setCaption(i, gMediosPago[i].Descripcion);
        if (!gMediosPago[i].Imagen.isNull())
            BtnMedioPago->setPicture(i, gMediosPago[i].Imagen);
    }
}

int dlgMediosPago::exec()
{
    CrearBotonesMediosPago();
    return QDialog::exec();
}

// ---------------------------------------------------------------- price lists

dlgListaPrecio* dlgListaPrecio::instance()
{
    return ui::InstanciaGlobal<dlgListaPrecio>();
}

dlgListaPrecio::dlgListaPrecio()
{
    setWindowTitle(QStringLiteral("Lista de precio"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    mtzListaPrecios = Matriz(this, l);
    mtzListaPrecios->setBgBotonNormal(0x0080FF);  // RGB(255, 128, 0) as BGR
    // The way out without a list (no payment, no pre-bill), for a finger.
    cmdCancelar = new BotonCancelar(this);
    l->addWidget(cmdCancelar);
    connect(mtzListaPrecios, &MatrizBotones::Click, this, [this](int i) {
        listaPrecio = i;
        accept();
    });
}

void dlgListaPrecio::Cargar()
{
    Icono(this);
    // 0 is also the index of the first button, so after a cancel only the result of exec shows
    // that no list was chosen.
    listaPrecio = 0;
    // The extra button is the base price at index 0: a setting of 3 gives buttons 0 to 3, and zero
    // or a negative setting still gives one.
    const int n = std::max<int>(0, gCuantasListasPrecio) + 1;
    mtzListaPrecios->setNumeroElementos(qint16(n));
    mtzListaPrecios->Distribuir(false);
    // Names may be fewer than buttons. With 4 buttons and 2 names, buttons 0 and 1 take the names
    // and the others read "Lista 2" and "Lista 3"; "Precio Base" appears only when there are no
    // names.
    for (int i = 0; i < n; ++i)
        mtzListaPrecios->setCaption(i, i < gListasPrecio.size() ? gListasPrecio[i]
                                                                : (i == 0 ? QStringLiteral("Precio Base")
                                                                          : QStringLiteral("Lista %1").arg(i)));
}

int dlgListaPrecio::exec()
{
    Cargar();
    return QDialog::exec();
}

// ---------------------------------------------------------------- discount

dlgDescuento* dlgDescuento::instance()
{
    return ui::InstanciaGlobal<dlgDescuento>();
}

dlgDescuento::dlgDescuento()
{
    setWindowTitle(QStringLiteral("Descuento"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    mtzDescuentos = Matriz(this, l);
    mtzDescuentos->setBgBotonNormal(0xE0E0E0);
    l->addWidget(new QLabel(QStringLiteral("Valor del descuento"), this));
    TextValidador1 = new TextValidador(this);
    TextValidador1->setTipo(3);
    l->addWidget(TextValidador1);
    BtnGeneral1 = new BtnGeneral(2, QStringLiteral("Aceptar"), this);
    BtnGeneral1->setMinimumSize(140, 50);
    l->addWidget(BtnGeneral1);
    connect(mtzDescuentos, &MatrizBotones::Click, this, [this](int i) {
        // The percentage is read back from the caption: "15%" loses its last character and becomes
        // 15. Captions set in Cargar must therefore stay a whole number plus one sign.
        descuentoPorcentaje = mtzDescuentos->Caption(i).chopped(1).toInt();
        descuentoValor = 0;
        accept();
    });
    connect(BtnGeneral1, &BtnGeneral::Click, this, &dlgDescuento::AceptarValor);
    // Key presses go to the inner widget that has the focus, so the children are watched as well
    // as the box itself. findChildren sees only those that already exist at this point.
    TextValidador1->installEventFilter(this);
    for (QWidget* hijo : TextValidador1->findChildren<QWidget*>())
        hijo->installEventFilter(this);
}

void dlgDescuento::Cargar()
{
    Icono(this);
    descuentoPorcentaje = 0;
    descuentoValor = 0;
    TextValidador1->setText(QString());
    mtzDescuentos->setNumeroElementos(10);
    mtzDescuentos->Distribuir(false);
    for (int i = 0; i < 10; ++i)
        mtzDescuentos->setCaption(i, QString::number(5 * (i + 1)) + QLatin1Char('%'));
}

int dlgDescuento::exec()
{
    Cargar();
    return QDialog::exec();
}

// Takes the typed amount as the discount. Text that is not a number counts as 0, which passes the
// decimals check and closes the dialog with no discount. With decimals off, 1500 is accepted and
// 1500.5 is refused before either result member changes.
void dlgDescuento::AceptarValor()
{
    const QString texto = TextValidador1->Text().trimmed();
    double valor = 0;
    if (vb::IsNumeric(QVariant(texto)))
        valor = vb::CDbl(QVariant(texto));
    else
        TextValidador1->setText(QStringLiteral("0"));
    // Bills without decimals carry no cents: such a discount is refused and the dialog
    // stays open for the value to be corrected.
    if (!gFacturacionDecimales && valor != std::trunc(valor)) {
        Utilidades::MostrarMensajePlataforma(PagoCuenta::MensajeLectura(PagoCuenta::Lectura::Decimales),
                                             ui::vbExclamation, gNombreEstablecimiento);
        TextValidador1->TextPrincipal->setFocus();
        return;
    }
    // Percentage and amount exclude each other: whichever way is used sets the other to 0.
    descuentoPorcentaje = 0;
    descuentoValor = valor;
    accept();
}

bool dlgDescuento::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        // Both Enter keys act as the accept button. Returning true consumes the key, so it does
        // not go on to the box or to the dialog's own handling of Enter.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            AceptarValor();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
