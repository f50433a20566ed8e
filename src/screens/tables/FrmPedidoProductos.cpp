// The order screen's product pickers: the category and product pads, the code view
// (barcode entry and name search) and the start of a counter sale.
#include "FrmPedido.h"

#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "dlgPreferencias.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// The record of the products for sale with that code, which carries the product's
// accompaniment groups; the given record when the code is not for sale.
TipoProducto ProductoVenta(const TipoProducto& producto)
{
    for (const TipoProducto& p : gProductosVenta)
        if (!producto.CodigoAB.isEmpty() && p.CodigoAB == producto.CodigoAB)
            return p;
    return producto;
}

}  // namespace

// =================================================================================
// Pads
// =================================================================================
void FrmPedido::CargarVistaProductos()
{
    // A failure while building the pads ends the step quietly.
    try {
        topMenu(2);
        MostrarVista(pctProductos);
        CargarMatrizCategorias();
        mzProductos->setGeometry(0, mzCategorias->isVisible() ? mzCategorias->height() : 0, pctProductos->width(),
                                 std::max(0, pctProductos->height() - (mzCategorias->isVisible() ? mzCategorias->height() : 0)));
        CargarMatrizProductos(mzCategorias->NumeroElementos() > 0 ? mzCategorias->Caption(0) : QString());
        if (gComandaSoloMostrador)
            mtzEspera->hide();  // the screen keeps no waiting list
        pctProductos->show();
    } catch (const std::exception&) {
    }
}

void FrmPedido::CargarMatrizCategorias()
{
    int n = int(CategoriasVenta.size());
    if (n == 1 && CategoriasVenta.first().isEmpty())
        n = 0;
    if (n == 0) {
        mzCategorias->hide();
        return;
    }
    int alto = 1000, filas = 1;
    if (n > 30) {
        alto = 4000;
        filas = 5;
    } else if (n >= 13) {
        alto = 3000;
        filas = 4;
    } else if (n >= 5) {
        alto = 2000;
        filas = 3;
    }
    // Each row of buttons a finger's height at least, its gap besides.
    alto = std::max(alto, filas * (ui::Tw(ui::kLadoTactil) + int(mzCategorias->separador())));
    mzCategorias->setGeometry(0, 0, pctProductos->width(), ui::Px(alto));
    mzCategorias->setFilas(qint16(filas));
    mzCategorias->setNumeroElementos(qint16(n));
    mzCategorias->Distribuir(false);
    for (int i = 0; i < n; ++i)
        mzCategorias->setCaption(i, CategoriasVenta[i]);
    mzCategorias->show();
}

QList<TipoProducto> FrmPedido::ProductosCategoria(const QString& categoria) const
{
    QList<TipoProducto> lista;
    const QString buscada = categoria.toUpper();
    for (const TipoProducto& p : gProductosVenta)
        if (p.Categoria.toUpper() == buscada)
            lista.append(p);
    if (lista.isEmpty())
        lista.append(TipoProducto{});
    return lista;
}

bool FrmPedido::ProductoAgotado(const QString& codigo) const
{
    return !codigo.isEmpty() && m_agotados.contains(codigo);
}

void FrmPedido::CargarMatrizProductos(const QString& categoria)
{
    CategoriaActual = categoria;
    ProductosMatriz = ProductosCategoria(categoria);
    m_agotados.clear();
    if (gNoComandaInventarioNegativo)
        m_agotados = DAO_Productos().getProductosAgotados();
    if (ProductosMatriz.first().NombreProducto.isEmpty() && ProductosMatriz.first().CodigoAB.isEmpty()) {
        mzProductos->hide();
        return;
    }
    const int n = int(ProductosMatriz.size());
    mzProductos->setNumeroElementos(qint16(n));
    mzProductos->setEscalaImagen(0.9);
    mzProductos->Distribuir(false);
    for (int i = 0; i < n; ++i) {
        const TipoProducto& p = ProductosMatriz[i];
        if (p.Bloquear) {
            mzProductos->setCaption(i, p.NombreProducto + QStringLiteral(" BLOQUEADO"));
            mzProductos->setEnabled(i, false);
        } else if (ProductoAgotado(p.CodigoAB)) {
            mzProductos->setCaption(i, p.NombreProducto + QStringLiteral(" AGOTADO"));
            mzProductos->setEnabled(i, false);
        } else {
            mzProductos->setCaption(i, p.NombreProducto);
            mzProductos->setEnabled(i, true);
        }
        if (p.TieneImagen && !p.Imagen.isNull())
            mzProductos->setPicture(i, p.Imagen);
    }
    mzProductos->show();
}

void FrmPedido::mzCategorias_ClickRight(int Index)
{
    dlgPreferencias* d = dlgPreferencias::instance();
    d->Categoria = mzCategorias->Caption(Index);
    d->producto.clear();
    d->exec();
}

void FrmPedido::mzProductos_ClickRight(int Index)
{
    // A blocked or sold-out product reacts to nothing.
    if (Index < 0 || Index >= ProductosMatriz.size() || !mzProductos->Enabled(Index))
        return;
    dlgPreferencias* d = dlgPreferencias::instance();
    d->producto = mzProductos->Caption(Index);
    d->Categoria = CategoriaActual;
    d->exec();
}

// =================================================================================
// Code view and counter sale
// =================================================================================
qint16 FrmPedido::ResultadosCodigos() const
{
    // The list's rows are a finger high; it opens under the box, inside the window.
    const int bajo = height() - txtNombreProducto->mapTo(this, QPoint(0, txtNombreProducto->height())).y();
    return qint16(std::clamp((bajo - ui::Px(240)) / ui::kLadoTactil, 1, 20));
}

void FrmPedido::CargarVistaCodigos()
{
    Mesa = QStringLiteral("MOSTRADOR");
    lblMesa->setText(QStringLiteral("MOSTRADOR"));
    topMenu(3);
    MostrarVista(frmCodigos);
    // The catalogue's search statement has one marker for the typed pattern, which the
    // search box binds under its own name.
    QString sql = DAO_Productos().getBuscarProductosSql();
    sql.replace(QStringLiteral("LIKE ?"), QStringLiteral("LIKE @Item"));
    txtNombreProducto->CargarConsulta(sql);
    txtNombreProducto->setNumeroResultados(ResultadosCodigos());
    txtNombreProducto->setColumnaFiltro(1);
    txtNombreProducto->setColumnaFiltro(3);
    // The code, the unit and the price whole in the list's letter (their widest forms and a
    // margin); the name takes the rest of the box's width, and where the box is narrow (the
    // account panel takes half of the window in operating mode 4) room for a long name all
    // the same: the list is then wider than the box.
    const QFontMetrics letra(txtNombreProducto->Tabla1->font());
    const auto ancho = [&letra](const QString& muestra) { return ui::Tw(letra.horizontalAdvance(muestra) + 12); };
    const int codigo = ancho(QStringLiteral("00000000")), unidad = ancho(QStringLiteral("Unidades")),
              precio = ancho(QStringLiteral("$ 000.000,00")), nombre = ancho(QString(25, QLatin1Char('N')));
    txtNombreProducto->setColWidth(0, codigo);
    txtNombreProducto->setColWidth(1, std::max(nombre, ui::Tw(txtNombreProducto->width()) - codigo - unidad - precio - 300));
    txtNombreProducto->setColWidth(2, unidad);
    txtNombreProducto->setColWidth(3, precio);
    CargarMostradoresCodigos();
    txtNombreProducto->setText(QString());
    txtCodigo->clear();
    txtCantidad->setText(QString());
    txtCodigo->setFocus();
}

void FrmPedido::IniciarMostrador()
{
    Mesa = QStringLiteral("MOSTRADOR");
    lblMesa->setText(Mesa);
    OpcionTopMenu(QStringLiteral("Cargar Productos"));
}

void FrmPedido::txtCodigo_Enter()
{
    const QString codigo = txtCodigo->text().trimmed();
    if (!codigo.isEmpty()) {
        const TipoProducto p = DAO_Productos().getCodigoBarras(codigo);
        txtCodigo->clear();
        if (!p.NombreProducto.isEmpty())
            AgregarProducto(ProductoVenta(p));
        else
            lblCodigoNoAsignado->show();
    }
    txtCodigo->clear();
    txtCodigo->setFocus();
}

void FrmPedido::txtNombreProducto_SelectOption(const QStringList& fila)
{
    if (fila.size() < 2)
        return;
    txtNombreProducto->setText(fila[1] + QStringLiteral("  "));
    AgregarProducto(ProductoVenta(DAO_Productos().getProducto(fila[0])));
    txtCantidad->setText(QStringLiteral("1"));
    txtCantidad->setFocus();
}
