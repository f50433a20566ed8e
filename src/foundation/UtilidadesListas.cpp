/*
 * Fills combo boxes and grids from lists, clears the text boxes of a form, styles bar charts and
 * scales pictures in labels. The lists come from DAO_XX0100 or through the callables in
 * FuentesListas, which must be set before a loader that uses them runs. Some loaders take a list
 * from element 0 and others from element 1, so a source and its loader have to agree on this.
 * Combos show their prompts through EstablecerTextoLista, which needs no extra item for them.
 * ScaleImage carries picture and size from one method to the next, for a single painting.
 */
#include "UtilidadesListas.h"

#include "DAO_XX0100.h"
#include "FuentesListas.h"
#include "RstADO.h"
#include "Utilidades.h"
#include "UtilidadesSistema.h"
#include "Variables.h"
#include "modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QAbstractSpinBox>
#include <QBarSet>
#include <QAbstractBarSeries>
#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Hands back the callable itself, so the caller invokes it in the same expression; an unset one
// raises vb::Error with `nombre` in its text instead of std::bad_function_call.
template <typename F>
auto fuente(const F& f, const char* nombre) -> const F&
{
    if (!f)
        throw vb::Error(vb::ErrObjectNotSet,
                        QStringLiteral("Object variable not set (%1)").arg(QString::fromLatin1(nombre)));
    return f;
}

// Last valid index, -1 for an empty list; a result of 1 or more therefore means at least two
// elements.
int limiteSuperior(const QStringList& lista)
{
    return int(lista.size()) - 1;
}

}  // namespace

namespace Utilidades {

void EstablecerTextoLista(QComboBox* combo, const QString& texto)
{
    if (combo->isEditable()) {
        combo->setEditText(texto);
        return;
    }
    // MatchFixedString ignores case: "ninguno" selects an item "NINGUNO", and TextoLista then
    // returns the item's spelling.
    const int i = combo->findText(texto, Qt::MatchFixedString);
    if (i >= 0) {
        combo->setCurrentIndex(i);
        return;
    }
    // A drop-down list shows a text of its own while nothing is chosen.
    combo->setCurrentIndex(-1);
    // The text stays out of the items, so their count and indexes remain those of the data.
    combo->setPlaceholderText(texto);
}

// Counterpart of EstablecerTextoLista: with nothing chosen in a drop-down list it returns the
// placeholder, so a caller may receive a prompt such as "Seleccione Uno" and must not take it for
// an item.
QString TextoLista(const QComboBox* combo)
{
    if (combo->isEditable() || combo->currentIndex() >= 0)
        return combo->currentText();
    return combo->placeholderText();
}

void CargarMeses(QComboBox* combo)
{
    const QStringList meses = ListaMeses();
    // ListaMeses has a 13th, empty element, which the fixed limit leaves out. Items are appended
    // without clearing, so the combo is expected to arrive empty.
    for (int i = 0; i < 12; ++i)
        combo->addItem(meses.value(i));
    // Months count from 1 and items from 0: a business date in March gives 3 and selects index 2,
    // "Marzo".
    combo->setCurrentIndex(vb::Month(gFechaTrabajoTexto) - 1);
}

void CargarCategoriasInventario(QComboBox* combo)
{
    const QStringList lista = DAO_XX0100().lista_categoria_inv();
    combo->clear();
    // Needs two elements or more; a list of one gets the "no hay tipo" text, as an empty one does.
    // "NINGUNO" goes first, so element i of the list ends up at index i + 1.
    if (limiteSuperior(lista) >= 1) {
        combo->addItem(QStringLiteral("NINGUNO"));
        combo->addItems(lista);
        EstablecerTextoLista(combo, QStringLiteral("Seleccione Uno"));
    } else {
        EstablecerTextoLista(combo, QStringLiteral("no hay tipo"));
    }
}

void CargarImpresoras(QComboBox* combo)
{
    combo->addItem(QStringLiteral("Ninguna"));
    combo->addItems(ImpresionCruda::Impresoras());
    EstablecerTextoLista(combo, QStringLiteral("Seleccione Una Impresora"));
}

void CargarMedidasInsumo(QComboBox* combo, const QString& medida)
{
    const QStringList unidades = DAO_XX0100().ListaMedidaInsumosReceta(medida);
    // A single empty string also stands for an empty list; the combo is then left as it was.
    if (unidades.isEmpty() || (unidades.size() == 1 && unidades.first().isEmpty()))
        return;  // no unit
    combo->addItems(unidades);
    // The unit asked for is shown even when the list lacks it: a drop-down list then has no
    // current index and carries it as placeholder.
    EstablecerTextoLista(combo, medida.isEmpty() ? unidades.first() : medida);
}

void CargarTiposImpuesto(QComboBox* combo)
{
    Recordset rs = DAO_XX0100().lista_Tipos_Impuesto();
    combo->clear();
    if (rs.isNothing())
        return;
    while (!rs.Eof()) {
        const QString descripcion = rs.Fields(QStringLiteral("descripcion")).toString();
        if (descripcion != QLatin1String("Ninguno"))
            combo->addItem(descripcion);
        rs.MoveNext();
    }
    RstADO::RstCerrar(rs);
    // With no tax type besides "Ninguno" there is nothing to choose.
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

// Element 0 is not a business to offer: a list of one element leaves the combo empty, and {"",
// "A", "B"} gives the items A and B.
void CargarNegocios(QComboBox* combo)
{
    const QStringList lista = fuente(FuentesListas::listaNegocio, "DAO_Productos")();
    combo->clear();
    if (lista.size() > 1)
        combo->addItems(lista.mid(1));
}

void CargarCategorias(QComboBox* combo)
{
    const QStringList lista = fuente(FuentesListas::categorias, "DAO_Productos")(QString());
    combo->clear();
    // Here element 0 is data, and an empty one means there are no categories, whatever follows it.
    if (!lista.isEmpty() && !lista.first().isEmpty())
        combo->addItems(lista);
}

void CargarCategoriasSeleccion(QComboBox* combo)
{
    const QStringList lista = fuente(FuentesListas::categorias, "DAO_Productos")(QString());
    combo->clear();
    // Looser than CargarCategorias: an empty first element is accepted when others follow. {"",
    // "Bebidas"} adds both here, the blank one at index 0, while CargarCategorias would add
    // nothing.
    if (!lista.isEmpty() && (!lista.first().isEmpty() || lista.size() > 1))
        combo->addItems(lista);
    EstablecerTextoLista(combo, QStringLiteral("Seleccione Uno"));
}

void LimpiarTextos(QWidget* frm)
{
    // Searches all levels below frm, not just its direct children. The pointers are collected
    // beforehand and clearing fires the boxes' change signals, so a connected slot must not delete
    // widgets of the form.
    const QList<QWidget*> hijos = frm->findChildren<QWidget*>();
    for (QWidget* w : hijos) {
        if (modTabla::EsParteDeControl(w, frm))
            continue;
        // The edit line of a combo or spin box belongs to that box.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (auto* l = qobject_cast<QLineEdit*>(w))
            l->setText(QString());
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->clear();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->clear();
    }
}

void FormatoGrafico(QChartView* vista)
{
    QChart* chart = vista->chart();
    // Bars, without the legend, the animations or the drop shadow.
    chart->legend()->setVisible(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setDropShadowEnabled(false);
    const QColor gris = ui::ColorVB(ui::RGB(192, 192, 192));
    // Only the axes and series already attached are styled, so the chart has to be filled before
    // this call.
    for (QAbstractAxis* eje : chart->axes()) {
        eje->setLinePenColor(gris);
        eje->setGridLineColor(gris);
        eje->setGridLineVisible(true);
    }
    // Series of other kinds are passed over without ending the loop: with a line and two bar
    // series, the first bar series is the one styled.
    for (QAbstractSeries* serie : chart->series()) {
        auto* barras = qobject_cast<QAbstractBarSeries*>(serie);
        if (!barras)
            continue;
        // Solid bars with their value outside the end, grouped as "###.###.###".
        chart->setLocale(vb::Locale());
        // Without this the chart ignores the locale set just above and the values lose their
        // grouping.
        chart->setLocalizeNumbers(true);
        barras->setLabelsVisible(true);
        barras->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        barras->setLabelsFormat(QStringLiteral("@value"));
        // Significant digits, 6 by default, with which 1234567 would be shown as 1.23457e+06.
        barras->setLabelsPrecision(15);
        for (QBarSet* conjunto : barras->barSets()) {
            QBrush relleno = conjunto->brush();
            relleno.setStyle(Qt::SolidPattern);
            conjunto->setBrush(relleno);
            QPen borde = conjunto->pen();
            borde.setStyle(Qt::SolidLine);
            conjunto->setPen(borde);
            conjunto->setLabelFont(QFont(QStringLiteral("Microsoft Sans Serif"), 8));
            // Dark values: outside the bars they stand on the chart's white.
            conjunto->setLabelColor(Qt::black);
        }
        break;  // the first series only
    }
}

// Stretches the label's picture over its whole inner area without keeping proportions: 400x100 in
// an area of 100x100 becomes 100x100. The result replaces the source, so a later call works from
// the already scaled picture.
void AjustarImagen(QLabel* pic)
{
    const QPixmap actual = pic->pixmap();
    if (actual.isNull())
        return;
    const QSize area = pic->contentsRect().size();
    if (area.isEmpty())
        return;
    QPixmap pintada(area);
    pintada.fill(Qt::transparent);
    QPainter p(&pintada);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(QPoint(0, 0), area), actual);
    // The painter must let go of the pixmap before the label takes its copy.
    p.end();
    pic->setPixmap(pintada);
}

}  // namespace Utilidades

// =================================================================================
// clsUtilidades
// =================================================================================
void clsUtilidades::cargar_lista_terceros(const QString& texto, FlexGrid* tabla, QWidget* parent)
{
    // Queried before the table is cleared, so an error raised here leaves the previous rows in
    // place.
    Recordset rs = fuente(FuentesListas::usuariosFiltro, "Dao_Pw")(texto);
    modTabla::LimpiarTabla(tabla);
    if (!rs.isNothing() && !RstADO::RstFinDatos(rs)) {
        while (!rs.Eof()) {
            tabla->AddItem(rs.Fields(QStringLiteral("Nombre")).toString() + QStringLiteral("\t")
                           + rs.Fields(QStringLiteral("tipo")).toString());
            rs.MoveNext();
        }
    }
    tabla->setAllowUserResizing(flexResizeColumns);
    tabla->setFixedCols(0);
    tabla->setFocusRect(0);
    // Height 0 hides the heading row; the data starts at row 1.
    tabla->setRowHeight(0, 0);
    tabla->setGridColor(ui::RGB(190, 190, 190));
    tabla->setSelectionMode(flexSelectionByRow);
    // Widths are reckoned in twips. With a parent of 6000 the grid gets 7500: the name column
    // takes 6000, the type column 1450, and 50 are left over.
    const int anchoPadre = ui::Tw(parent->width());
    tabla->resize(ui::Px(anchoPadre + 1500), tabla->height());
    tabla->setColWidth(0, anchoPadre);
    if (tabla->Cols() > 1)
        tabla->setColWidth(1, 1450);
    tabla->Refresh();
}

void clsUtilidades::listaMeserosCombo(QComboBox* combo)
{
    const QStringList lista = fuente(FuentesListas::listaTerceros, "Dao_Pw")(QString(), QStringLiteral("MESERO"));
    // True for an empty list and for one holding just element 0, which is never offered; past this
    // test at(1) exists and is the waiter shown at first.
    if (lista.size() - 1 < 1) {
        Utilidades::EstablecerTextoLista(combo, QStringLiteral("No hay meseros registrados"));
        return;
    }
    combo->addItems(lista.mid(1));
    Utilidades::EstablecerTextoLista(combo, lista.at(1));
}

namespace {

// Shared by the two unit reports. The recordset is an argument, so it is obtained before the grid
// is cleared, and a failing source leaves the grid untouched. Formatting is skipped when nothing
// was loaded below the first row.
void cargarCruzada(Recordset rs, FlexGrid* grid, quint32 colorFijas)
{
    modTabla::LimpiarTabla(grid);
    modTabla::CargarTablaRecordset(rs, grid);
    if (grid->Rows() > 1) {
        modTabla::FormatoTabla(grid, 8);
        // A result of a single column would not have two to fix.
        grid->setFixedCols(std::min(2, grid->Cols()));
        grid->setCol(0);
        grid->setBackColorFixed(colorFijas);
    }
}

}  // namespace

void clsUtilidades::UnidadesVendidasDia(const QVariant& fecha, FlexGrid* grid, const QString& negocio)
{
    cargarCruzada(fuente(FuentesListas::unidadesVendidasProductoDia, "DAO_Rvent")(fecha, negocio), grid,
                  0xFFFFCC);
}

void clsUtilidades::UnidadesCompradas(const QVariant& mes, const QVariant& ano, FlexGrid* grid, const QString& filtro)
{
    // The source takes year before month, the reverse of this method's parameters; both are
    // QVariant, so the compiler would not notice a swap.
    cargarCruzada(fuente(FuentesListas::unidadesCompradasMes, "DAO_Rvent")(ano, mes, filtro), grid, 0xCCFFCC);
}

void clsUtilidades::imprimir(const QString&, QWidget*)
{
    // Whatever is thrown ends here: returning does not tell the caller that anything was printed.
    try {
        ImpresionCruda::ImprimirArchivo(Utilidades::RutaAplicacion() + QStringLiteral("/libro1.xls"));
    } catch (...) {
    }
}

void clsUtilidades::Abrir(const QString& ruta, QWidget*)
{
    Utilidades::AbrirArchivo(ruta);
}

void clsUtilidades::CargarListaTotales(const QString& nombre, FlexGrid* tabla)
{
    // Cleared before the source is called, so an unset source raises with the table already empty.
    modTabla::LimpiarTabla(tabla);
    const QStringList lista = fuente(FuentesListas::listaTotales, "lista_Totales")(nombre);
    if (lista.size() - 1 < 1) {
        tabla->AddItem(QStringLiteral("No hay elementos coincidentes"));
    } else {
        for (const QString& e : lista.mid(1))
            tabla->AddItem(e);
        tabla->setFixedCols(0);
        tabla->setGridColor(ui::RGB(190, 190, 190));
        tabla->setRowHeight(0, 0);
        tabla->setColWidth(0, ui::Tw(tabla->width()));
        tabla->Refresh();
    }
}

// =================================================================================
// ScaleImage
// =================================================================================
void ScaleImage::Establecer_Imagen(QLabel* pic, const QPixmap& imagen)
{
    // An empty picture leaves the label as it is and also avoids dividing by zero below.
    if (imagen.width() == 0 || imagen.height() == 0)
        return;
    pic->clear();
    m_imagen = imagen;
    m_ancho = imagen.width();
    m_alto = imagen.height();
    // The picture's longer side sets the scale: 400x200 in a label of 100x100 gives 100 * 100 /
    // 400 = 25 percent. A square picture goes by height.
    m_porcentaje = m_ancho > m_alto ? 100.0 * pic->width() / m_ancho : 100.0 * pic->height() / m_alto;
    PintarImagen(pic);
}

// Paints once per Establecer_Imagen: the size members are overwritten with the scaled size and the
// picture is released at the end, so a repaint has to start from Establecer_Imagen again.
void ScaleImage::PintarImagen(QLabel* pic)
{
    // Dividing by 0.99 enlarges by about one percent: 400 at 25 percent becomes about 101 rather
    // than 100.
    m_ancho = m_ancho * m_porcentaje / 100.0 / 0.99;
    m_alto = m_alto * m_porcentaje / 100.0 / 0.99;
    QPixmap lienzo(pic->size());
    lienzo.fill(Qt::transparent);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centred; a side larger than the label gets a negative offset and is cut equally at both
    // ends.
    p.drawPixmap(QRectF((pic->width() - m_ancho) / 2.0, (pic->height() - m_alto) / 2.0, m_ancho, m_alto),
                 m_imagen, QRectF(m_imagen.rect()));
    p.end();
    pic->setPixmap(lienzo);
    m_imagen = QPixmap();
}
