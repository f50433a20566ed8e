/*
 * Takes payment for the open bill of one table in a modal dialog. Each opening loads the bill into
 * a payment model, and amounts typed or picked by banknote then join that model under the selected
 * payment means. Once the sum reaches the amount due, the model decides whether to save at once,
 * ask about change or refuse. Saving settles the bill through the order store, closes the dialog
 * and prints. Amounts are held as whole minor units, so comparisons are exact, and become currency
 * values only for storage and for the grid.
 */
#include "dlgPagoCuenta.h"

#include "documents/printing/AvisoImpresion.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/xcKeypad.h"
#include "foundation/TipoMedioPago.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Face values in whole currency units, largest first. The position is also the button number:
// button i shows and pays entry i, so a change in length must be matched by both the button array
// and the loop in the constructor.
const qint64 kBilletes[10] = {50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50};
}

dlgPagoCuenta* dlgPagoCuenta::instance()
{
    return ui::InstanciaGlobal<dlgPagoCuenta>();
}

// Builds the widgets and their connections only. Nothing about a bill is known here; Activar fills
// the amounts, the payment means and the visibility of the groups on each exec.
dlgPagoCuenta::dlgPagoCuenta()
{
    setWindowTitle(QStringLiteral("Pago de Cuenta"));
    setModal(true);
    resize(900, 620);
    auto* principal = new QGridLayout(this);
    mzMediosPago = new MatrizBotones(this);
    mzMediosPago->setMinimumHeight(90);
    principal->addWidget(mzMediosPago, 0, 0, 1, 3);
    auto* recibido = new QGroupBox(QStringLiteral("Valor Recibido"), this);
    auto* lr = new QVBoxLayout(recibido);
    TxtPago = new QLineEdit(recibido);
    TxtPago->setMinimumHeight(40);
    lr->addWidget(TxtPago);
    xcKeypadPago = new xcKeypad(recibido);
    lr->addWidget(xcKeypadPago);
    principal->addWidget(recibido, 1, 0);
    frmBilletes = new QGroupBox(QStringLiteral("Cantidad"), this);
    auto* lb = new QGridLayout(frmBilletes);
    for (int i = 0; i < 10; ++i) {
        // Texto formats minor units, so the face value is converted first; passing it straight in
        // would caption the button with the wrong amount.
        Image1[i] = new QPushButton(QStringLiteral("$ ") + PagoCuenta::Texto(PagoCuenta::Unidades(double(kBilletes[i]))),
                                    frmBilletes);
        Image1[i]->setMinimumHeight(40);
        // Two columns filled row by row: i = 3 (5000) lands in row 1, column 1.
        lb->addWidget(Image1[i], i / 2, i % 2);
        // The index is captured by value because the loop variable no longer exists when the
        // button is clicked. A click replaces whatever was typed and books the payment
        // immediately, so two clicks on 20000 book two payments.
        connect(Image1[i], &QPushButton::clicked, this, [this, i] {
            // Plain digits suffice: setText does not emit textEdited, so the grouping handler
            // below stays out of it and AgregarPago parses the text itself.
            TxtPago->setText(QString::number(kBilletes[i]));
            AgregarPago();
        });
    }
    principal->addWidget(frmBilletes, 1, 1);
    auto* estados = new QGroupBox(this);
    auto* le = new QVBoxLayout(estados);
    LblXPagar = new QLabel(QStringLiteral("Por Pagar xxxx"), estados);
    LblPagoFracion = new QLabel(QStringLiteral("Total Pagado"), estados);
    LblMpago = new QLabel(QStringLiteral("Medio de Pago"), estados);
    cmdPagoTotal = new QPushButton(QStringLiteral("Pago Total"), estados);
    cmdPagoParcial = new QPushButton(estados);
    for (QLabel* l : {LblXPagar, LblPagoFracion, LblMpago})
        le->addWidget(l);
    for (QPushButton* b : {cmdPagoTotal, cmdPagoParcial}) {
        b->setMinimumHeight(56);
        le->addWidget(b);
    }
    auto* multipago = new QGroupBox(QStringLiteral("Multipago"), estados);
    auto* lm = new QVBoxLayout(multipago);
    FlexMultipago = new FlexGrid(multipago);
    lm->addWidget(FlexMultipago);
    le->addWidget(multipago);
    principal->addWidget(estados, 1, 2);
    FrmPago = new QGroupBox(QStringLiteral("Configuracion Pago"), this);
    auto* lp = new QVBoxLayout(FrmPago);
    FlexPago = new FlexGrid(FrmPago);
    txtPivotePropina = new QLineEdit(FrmPago);
    lp->addWidget(FlexPago);
    lp->addWidget(txtPivotePropina);
    principal->addWidget(FrmPago, 2, 0, 1, 3);

    connect(mzMediosPago, &MatrizBotones::Click, this, &dlgPagoCuenta::ElegirMedio);
    // An amount is grouped by thousands as it is typed: the digit after "3.500" gives
    // "35.000", not "3.5000", which would no longer read. Other texts are left as typed.
    connect(TxtPago, &QLineEdit::textEdited, this, [this](const QString& t) {
        const bool cifras = std::all_of(t.cbegin(), t.cend(), [](QChar c) {
            return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',');
        });
        const QString agrupado = PagoCuenta::Tecleado(t);
        qint64 u = 0;
        // Text that does not read as an amount is not rewritten, so a half-typed entry stays as
        // the cashier left it. The setText inside cannot call this handler again, since textEdited
        // reports user edits only.
        if (cifras && PagoCuenta::LeerMonto(agrupado, u) == PagoCuenta::Lectura::Valor) {
            TxtPago->setText(agrupado);
            TxtPago->setCursorPosition(int(TxtPago->text().size()));
        }
    });
    TxtPago->installEventFilter(this);
}

// Sees the keys of the amount box before the box does. Returning true consumes the key; for Enter
// that also keeps it from reaching QDialog, where it would press the default button.
bool dlgPagoCuenta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TxtPago && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            qint64 u = 0;
            // This reading only chooses between booking and complaining; AgregarPago parses the
            // text again. Enter in an empty box is consumed without a message.
            const PagoCuenta::Lectura lectura = PagoCuenta::LeerMonto(TxtPago->text(), u);
            if (lectura == PagoCuenta::Lectura::Valor)
                AgregarPago();
            else if (!TxtPago->text().trimmed().isEmpty())
                // An amount that cannot be read is said so, as the payment panel does; the
                // text stays in the box to be corrected.
                Utilidades::MostrarMensajePlataforma(PagoCuenta::MensajeLectura(lectura), ui::vbExclamation,
                                                     gNombreEstablecimiento);
            return true;
        }
        // K is a shortcut to the payment means and is never typed into the box.
        if (k->key() == Qt::Key_K) {
            mzMediosPago->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Reloads the bill before each modal run, so MesaEs and, if wanted, indexSeleccionado must be set
// before this call.
int dlgPagoCuenta::exec()
{
    Activar();
    return QDialog::exec();
}

void dlgPagoCuenta::Activar()
{
    if (QWidget* p = QApplication::activeWindow())
        setWindowIcon(p->windowIcon());
    qint32 n = 0;
    // The call gets a copy of the table, so MesaEs still names the caller's table when GrabarPag
    // prints, whatever happens to the argument.
    QString t = MesaEs;
    TipoFactura f = DAO_Comandas().getDatosFactura(n, t, 0);
    m_valorCuenta = PagoCuenta::Unidades(f.valorCuenta);
    m_porPagar = PagoCuenta::Unidades(f.porPagar);
    m_propina = PagoCuenta::Unidades(f.valorPropina);
    const int cantidad = int(gMediosPago.size());
    mzMediosPago->setFilas(cantidad < 6 ? 1 : 2);
    mzMediosPago->setNumeroElementos(qint16(cantidad));
    mzMediosPago->setSeparador(0);
    mzMediosPago->Distribuir(false);
    for (int i = 0; i < cantidad; ++i) {
        mzMediosPago->setCaption(i, gMediosPago[i].Descripcion);
        if (!gMediosPago[i].Imagen.isNull())
            mzMediosPago->setPicture(i, gMediosPago[i].Imagen);
    }
    // Hidden before the means is selected: ElegirMedio at the end shows the banknotes again if the
    // means is "Efectivo".
    frmBilletes->hide();
    FrmPago->show();
    // With tipoMesa 0 and the counter tip setting not "True", the tip is dropped. A zero tip also
    // makes MostrarSaldos hide the button for paying without it.
    if (gPropinaMostrador != QLatin1String("True") && f.tipoMesa == 0) {
        m_propina = 0;
        FrmPago->hide();
    }
    f.propina = 0;  // the amount due excludes the tip: the settlement records none
    // The amounts are counted against the amount due.
    m_pago.Cargar(f, PagoCuenta::Valor(m_porPagar), 0);
    // Clears the number left by an earlier opening, so idFactura() gives 0 unless this run settles
    // a bill.
    m_idFactura = 0;
    // No heading row: payment i of the model is grid row i.
    FlexMultipago->setFixedRows(0);
    FlexMultipago->setRows(0);
    FlexMultipago->setCols(3);
    // Must come after m_pago is loaded, because it displays the paid total of the model. The index
    // is the caller's or the one chosen last, since ElegirMedio writes it back.
    ElegirMedio(indexSeleccionado);
}

// Takes the paid total in minor units. With a bill of 50.000, a tip of 5.000 and 20.000 paid, the
// total button and the label show 35.000 and the button without tip shows 30.000.
void dlgPagoCuenta::MostrarSaldos(qint64 pagado)
{
    cmdPagoTotal->setText(QStringLiteral("Grabar el Saldo\r\n") + m_medio + QLatin1Char(' ') +
                          PagoCuenta::Texto(m_propina + m_valorCuenta - pagado));
    cmdPagoParcial->setText(QStringLiteral("Grabar el Saldo\r\n") + m_medio + QLatin1Char(' ') +
                            PagoCuenta::Texto(m_valorCuenta - pagado) + QStringLiteral("\r\nSin propina"));
    LblXPagar->setText(QStringLiteral("Por pagar ") + PagoCuenta::Texto(m_propina + m_valorCuenta - pagado));
    LblPagoFracion->setText(QStringLiteral("Total Pagado ") + PagoCuenta::Texto(pagado));
    // Without a tip both buttons would show the same amount.
    cmdPagoParcial->setVisible(m_propina != 0);
}

// Runs for a click on the matrix and for the preselection in Activar. An index outside the list
// changes nothing, so the previous means stays selected.
void dlgPagoCuenta::ElegirMedio(int indice)
{
    if (indice < 0 || indice >= gMediosPago.size())
        return;
    m_medio = gMediosPago[indice].Descripcion;
    indexSeleccionado = indice;
    for (int i = 0; i < gMediosPago.size(); ++i) {
        const QString d = gMediosPago[i].Descripcion;
        // Courtesy and any name containing "Credito" are disabled rather than left out, which
        // keeps button numbers equal to positions in gMediosPago.
        mzMediosPago->setEnabled(i, !(d == QLatin1String("Cortesia") || vb::Like(d, QStringLiteral("*Credito*"))));
    }
    if (m_medio != QLatin1String("Ninguno")) {
        MostrarSaldos(m_pago.pagado());
        LblMpago->setText(QStringLiteral("Pagando con ") + m_medio);
    } else {
        cmdPagoTotal->hide();
    }
    if (m_medio == QLatin1String("Efectivo"))
        frmBilletes->show();
}

// Rewrites the whole grid from the model; the grid is only a view and no amount is read back from
// it.
void dlgPagoCuenta::MostrarMultipago()
{
    const auto& filas = m_pago.filas();
    FlexMultipago->setRows(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        FlexMultipago->setTextMatrix(i, 0, filas[i].medio);
        FlexMultipago->setTextMatrix(i, 1, QString::number(PagoCuenta::Valor(filas[i].monto), 'f',
                                                           gFacturacionDecimales ? 2 : 0));
        FlexMultipago->setTextMatrix(i, 2, QString::number(filas[i].indice));
    }
}

// Books the box's amount under the current means, then either confirms or shows what is left. With
// 35.000 due, a first 20.000 leaves 15.000 to pay; a second 20.000 brings the total to 40.000 and
// goes on to the confirmation with 5.000 of change.
void dlgPagoCuenta::AgregarPago()
{
    qint64 monto = 0;
    if (m_medio.isEmpty() || PagoCuenta::LeerMonto(TxtPago->text(), monto) != PagoCuenta::Lectura::Valor) {
        TxtPago->clear();
        ui::MsgBox(QStringLiteral("Antes Escoja un Medio de Pago "), ui::vbOKOnly, gNombreEstablecimiento);
        return;
    }
    m_pago.AgregarPago(m_medio, indexSeleccionado, monto);
    MostrarMultipago();
    const qint64 pagado = m_pago.pagado();
    // An exact payment also counts as complete.
    if (m_porPagar <= pagado) {
        ConfirmarPago();
        return;
    }
    MostrarSaldos(pagado);
    // Has to follow MostrarSaldos, which sets this caption from the bill plus tip; here it is
    // replaced by the remainder of the amount due.
    cmdPagoTotal->setText(QStringLiteral("Grabar el Saldo\r\n") + m_medio + QLatin1Char(' ') +
                          PagoCuenta::Texto(m_porPagar - pagado));
}

// Acts on the verdict of the model. Both reject() branches close the dialog with nothing saved,
// and the next Activar loads the model afresh.
void dlgPagoCuenta::ConfirmarPago()
{
    switch (m_pago.Confirmar()) {
    case PagoCuenta::Confirmacion::Registrar:
        GrabarPag();
        return;
    case PagoCuenta::Confirmacion::PreguntarCambio: {
        const QString texto = QStringLiteral("Usted esta recibiendo en Total $ ") + PagoCuenta::Texto(m_pago.pagado()) +
                              QStringLiteral("\r\nDe un valor de    $ ") + PagoCuenta::Texto(m_porPagar) +
                              QStringLiteral("\r\nY debe dar un Cambio de $ ") + PagoCuenta::Texto(m_pago.cambio());
        if (ModuleMsg::MsgPregunta(texto, QStringLiteral("Confirmacion de Pago"))) {
            TxtPago->clear();
            GrabarPag();
        } else {
            reject();
        }
        return;
    }
    case PagoCuenta::Confirmacion::NoPermiteCambio:
        ModuleMsg::MsgAlerta(QStringLiteral("Este Medio de pago no Permite Cambio "));
        reject();
        return;
    case PagoCuenta::Confirmacion::Falta:
        return;
    }
}

// Works on copies of the model's bill and rows, so a failed attempt leaves the entered payments as
// they were.
void dlgPagoCuenta::GrabarPag()
{
    try {
        TipoFactura f = m_pago.factura();
        QList<FilaMultipago> filas = m_pago.filas();
        // Orders the payments by means index; the stable sort keeps payments of equal index in the
        // order they were entered. Indices 2, 0, 2 are saved as 0, 2, 2.
        std::stable_sort(filas.begin(), filas.end(),
                         [](const FilaMultipago& a, const FilaMultipago& b) { return a.indice < b.indice; });
        f.pagos.clear();
        for (const FilaMultipago& fila : filas) {
            TipoPagoFactura p;
            p.medioPago = fila.indice;
            p.nom = fila.medio;
            qint64 monto = fila.monto;
            // Cash is stored net of change: 50.000 received for 35.000 gives a change of 15.000
            // and a stored payment of 35.000.
            if (fila.medio == QLatin1String("Efectivo"))
                monto -= m_pago.cambio();
            p.val = PagoCuenta::Valor(monto);
            f.pagos.append(p);
        }
        f.cambio = PagoCuenta::Valor(m_pago.cambio());
        f.propina = 0;
        QString autoriza;
        m_idFactura = DAO_Comandas().CancelarCuenta(f, autoriza);
        // Once paid the dialog closes as paid, whatever the printer does with the documents.
        std::optional<PagoCuenta::ImpresionFallida> fallo;
        if (m_idFactura > 0)
            fallo = PagoCuenta::ImprimirDocumentos(m_idFactura, MesaEs, m_medio, QString(), &AvisoImpresion::PreguntarCopia);
        accept();
        // The printing failure is held back until accept() has run, so the notice does not delay
        // the closing.
        if (fallo)
            AvisoImpresion::Mostrar(m_idFactura, *fallo);
    } catch (const vb::Error& e) {
        // An error raised while settling arrives here before accept(), so the dialog stays open.
        ui::MsgBox(QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" (") + e.Description() +
                       QStringLiteral(") in procedure GrabarPag of Formulario dlgPagoCuenta"),
                   ui::vbOKOnly);
    }
}
