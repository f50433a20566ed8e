/*
 * Registers a retail product from one small form and hands it to DAO_Productos as a filled
 * TipoProducto. Each time the program shows the window, RefrescarRegistro rebuilds the class boxes
 * from the database and drops the earlier choice; a click on a box leaves a class code in
 * ClaseElegida, and Grabar checks name, class and price in that order before it saves. A box's
 * position in chkCodigoAB is also its position in ClasesNivel2, so the two lists have to be
 * rebuilt together.
 */
#include "frmAdProductoMercado.h"

#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_PUCAB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

frmAdProductoMercado* frmAdProductoMercado::instance()
{
    return ui::InstanciaGlobal<frmAdProductoMercado>();
}

frmAdProductoMercado::frmAdProductoMercado(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmAdProductoMercado"));
    setWindowTitle(QStringLiteral("REGISTRO DE PRODUCTO"));
    resize(640, 520);
    auto* caja = new QVBoxLayout(this);
    caja->addWidget(new QLabel(QStringLiteral("Productos coincidentes"), this));
    txtNombreProducto = new QLineEdit(this);
    txtNombreProducto->setObjectName(QStringLiteral("txtNombreProducto"));
    caja->addWidget(txtNombreProducto);
    frmCodigo = new QFrame(this);
    frmCodigo->setObjectName(QStringLiteral("frmCodigo"));
    m_rejilla = new QGridLayout(frmCodigo);
    m_rejilla->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(frmCodigo, 1);
    auto* registro = new QGroupBox(QStringLiteral("Datos de Registro"), this);
    auto* datos = new QGridLayout(registro);
    datos->addWidget(new QLabel(QStringLiteral("Codigo Barras"), registro), 0, 0);
    txtCodigoBarras = new TextValidador(registro);
    txtCodigoBarras->setObjectName(QStringLiteral("txtCodigoBarras"));
    txtCodigoBarras->setTipo(0);
    txtCodigoBarras->setCaption(QStringLiteral("Codigo de barras (opcional)"));
    datos->addWidget(txtCodigoBarras, 0, 1);
    datos->addWidget(new QLabel(QStringLiteral("Precio:  "), registro), 1, 0);
    txtPrecio = new TextValidador(registro);
    txtPrecio->setObjectName(QStringLiteral("txtPrecio"));
    txtPrecio->setCaption(QStringLiteral("Valor producto"));
    datos->addWidget(txtPrecio, 1, 1);
    caja->addWidget(registro);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    cmdGrabar = new BtnGeneral(1, QStringLiteral("Guardar"), this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdCerrar = new BtnGeneral(3, QString(), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    botones->addWidget(cmdGrabar);
    botones->addWidget(cmdCerrar);
    caja->addLayout(botones);
    connect(cmdGrabar, &BtnGeneral::Click, this, &frmAdProductoMercado::Grabar);
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

void frmAdProductoMercado::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; refreshing then would wipe what the user has typed.
    if (!e->spontaneous())
        RefrescarRegistro();
}

void frmAdProductoMercado::RefrescarRegistro()
{
    // Set here and not in the constructor, so the field follows the decimals setting as it stands
    // at each showing.
    txtPrecio->setTipo(gFacturacionDecimales ? 3 : 1);
    setWindowIcon(QApplication::windowIcon());
    txtNombreProducto->clear();
    txtPrecio->setText(QStringLiteral("0"));
    ClaseElegida.clear();
    ClasesNivel2 = DAO_PUCAB().getNivelPuab(2);
    // An empty class list gets one blank entry, which makes columnas 1 and still puts one box in
    // the grid.
    if (ClasesNivel2.isEmpty())
        ClasesNivel2 << TipoPuab{};
    // Deleting a box also takes it out of m_rejilla and ends its click connection, so no box of an
    // earlier showing stays behind with an old index.
    qDeleteAll(chkCodigoAB);
    chkCodigoAB.clear();
    // Keeps the grid close to a square: 5 classes give ceil(2.24) = 3 columns, and the box with i
    // = 3 lands in row 1, column 0.
    const int columnas = int(std::ceil(std::sqrt(double(ClasesNivel2.size()))));
    for (int i = 0; i < ClasesNivel2.size(); ++i) {
        auto* c = new QCheckBox(ClasesNivel2[i].Nombre, frmCodigo);
        c->setObjectName(QStringLiteral("chkCodigoAB"));
        c->setMinimumHeight(48);
        m_rejilla->addWidget(c, i / columnas, i % columnas);
        connect(c, &QCheckBox::clicked, this, [this, i] { ElegirClase(i); });
        chkCodigoAB << c;
    }
}

void frmAdProductoMercado::ElegirClase(int i)
{
    // The suffix is joined as text, not added: a class "41" becomes "4111". The last box clicked
    // decides the code.
    ClaseElegida = ClasesNivel2.value(i).Codigo + QStringLiteral("11");
    txtPrecio->setFocus();
}

void frmAdProductoMercado::Grabar()
{
    auto aviso = [](const QString& texto, int icono) { ui::MsgBox(texto, icono, gNombreEstablecimiento); };
    if (txtNombreProducto->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Debe escribir un nombre de producto"), ui::vbExclamation);
        return;
    }
    if (ClaseElegida.isEmpty()) {
        aviso(QStringLiteral("Debe seleccionar un codigo de producto"), ui::vbExclamation);
        return;
    }
    // The condition below stops at its first hit, so CDbl only gets text that IsNumeric accepted.
    // The "0" that RefrescarRegistro puts in the field is refused too.
    const QString precio = txtPrecio->Text();
    // A price must be above 0: neither 0 nor a negative amount makes a product.
    if (precio.isEmpty() || !vb::IsNumeric(precio) || vb::CDbl(precio) <= 0) {
        aviso(QStringLiteral("Debe escribir un precio de producto"), ui::vbExclamation);
        return;
    }
    // The product is filled only after the three checks, so a refused form leaves ProductoNuevo as
    // it was.
    ProductoNuevo.NombreProducto = txtNombreProducto->text().toUpper();
    ProductoNuevo.Negocio = QStringLiteral("NN");
    ProductoNuevo.Categoria = QStringLiteral("NN");
    ProductoNuevo.PrecioUnidad = vb::CDbl(precio);
    // The same class goes in twice, as a number and as text; toInt gives 0 for a code that is not
    // a whole number.
    ProductoNuevo.CodigoPuab = ClaseElegida.toInt();
    ProductoNuevo.CodigoAB = ClaseElegida;
    ProductoNuevo.CodigoBarras = txtCodigoBarras->Text();
    ProductoNuevo.ImpX = gRegimen == QStringLiteral("Simplificado") ? 0 : 1;
    ProductoNuevo.ImpVr = 0;
    qint64 codigo = 0;
    // A failed save shows up either as a vb::Error or as a code below 1. Both paths return before
    // close(), so the entries stay on screen for another try.
    try {
        codigo = DAO_Productos().setNuevoProducto(ProductoNuevo, QString());
    } catch (const vb::Error& e) {
        aviso(QStringLiteral("Error en el registro\n") + e.Description(), ui::vbCritical);
        return;
    }
    if (codigo < 1) {
        aviso(QStringLiteral("Error en el registro"), ui::vbCritical);
        return;
    }
    aviso(QStringLiteral("El Registro se Hizo Correctamente"), ui::vbInformation);
    close();
}
