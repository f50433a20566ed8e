/*
 * Shows the means of payment in a grid, lets the user edit them cell by cell and writes each row
 * back to its own record. Cargar adds one row per record, so grid row r belongs to m_medios[r -
 * 1], while m_imagenes is indexed by the grid row itself. TablaClick decides from the clicked
 * column whether to toggle the cell, ask for a picture or open a floating editor, and Enter in
 * that editor returns its content to the cell. Edits stay in the grid and in m_imagenes until
 * Guardar builds the records from them.
 */
#include "ConfiguracionMediosPago.h"

#include "widgets/controls/DialogoArchivo.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/clasBackGround.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/Dao_Pw.h"
#include "DialogConfiguracion.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

// Shown by TeclaTexto when a discount is not a number from 0 up to, but not including, 100.
const QString ConfiguracionMediosPago::kMensajeDescuento =
    QStringLiteral("El valor del descuento no puede ser superior al valor de la venta");

namespace {

// These titles are both the headings written by Cargar and the keys by which Columna finds a
// column, so heading and lookup have to share the same constant.
const QString kNombreCol = QStringLiteral("Nombre");
const QString kUsuarios = QStringLiteral("Usuarios");
const QString kDescuento = QStringLiteral("% Descuento");
const QString kImagen = QStringLiteral("Imagen");
const QString kAcceso = QStringLiteral("Acceso Cajero");
const QString kEstado = QStringLiteral("Estado");
// Heading of a column of zero width that carries the path of a picked picture to Guardar.
const QString kUrlImg = QStringLiteral("urlImg");
const QString kActivo = QStringLiteral("Activo");
const QString kInactivo = QStringLiteral("Inactivo");
// State shown for a record whose Vr is 0, whatever its Visible flag says; Guardar treats it as
// visible.
const QString kPermanente = QStringLiteral("Permanente");
// ListaEnter joins the names with this and TablaClick splits them by it, so both have to use the
// same text.
const QString kSeparador = QStringLiteral(", ");
constexpr int kMargenImagen = 32;

// Enter on the access list.
class FiltroEnter : public QObject {
public:
    // The parent owns the filter, so the list it watches also deletes it.
    FiltroEnter(QObject* padre, std::function<void()> alEnter) : QObject(padre), m_alEnter(std::move(alEnter)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Qt reports the main Enter key and the keypad's as different keys.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                m_alEnter();
                // Returning true keeps the list from handling the same Enter as well.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_alEnter;
};

}  // namespace

void ConfiguracionMediosPago::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionMediosPago>(panel);
    });
}

ConfiguracionMediosPago::ConfiguracionMediosPago(DialogConfiguracion& panel) : m_fondo(std::make_unique<clasBackGround>())
{
    QWidget* pagina = panel.Pagina(panel.SSTab1, QStringLiteral("Medios de Pago Facturacion"));
    QVBoxLayout* l = panel.Contenido(pagina);
    FlexMediosDP = new FlexGrid(pagina);
    FlexMediosDP->setObjectName(QStringLiteral("FlexMediosDP"));
    l->addWidget(FlexMediosDP, 1);

    // The editors float over the grid, hidden until a cell asks for them.
    ListAccesos = new QListWidget(pagina);
    ListAccesos->setObjectName(QStringLiteral("ListAccesos"));
    ListAccesos->setSelectionMode(QAbstractItemView::MultiSelection);
    ListAccesos->resize(ui::Px(1500), 160);
    ListAccesos->setVisible(false);
    TxtMp = new ui::CajaTexto(pagina);
    TxtMp->setObjectName(QStringLiteral("TxtMp"));
    TxtMp->setVisible(false);
    // The surface on which each picture is scaled before it goes into its cell.
    PictureMedioPago = new QLabel(pagina);
    PictureMedioPago->setObjectName(QStringLiteral("PictureMedioPago"));
    PictureMedioPago->setFixedSize(ui::Px(1500), ui::Px(810));
    PictureMedioPago->setVisible(false);

    // A callable member, so TablaClick depends only on the path returned, where an empty one means
    // nothing was chosen.
    ElegirImagen = [pagina] {
        return DialogoArchivo::Abrir(pagina, QStringLiteral("Imagen del medio de pago"), QString(),
                                     QStringLiteral("Imágenes (*.png *.jpg *.jpeg *.bmp *.gif *.ico)"));
    };

    // The handler uses ListAccesos, so the connection is tied to the life of that list as well as
    // to the grid's.
    QObject::connect(FlexMediosDP, &FlexGrid::Click, ListAccesos, [this] { TablaClick(); });
    ListAccesos->installEventFilter(new FiltroEnter(ListAccesos, [this] { ListaEnter(); }));
    TxtMp->KeyPress = [this](int& k) { TeclaTexto(k); };
    // The editor of a name takes the keyboard, that of a discount the keypad.
    TxtMp->setAccessibleName(kDescuento);
    // A callback instead of a fixed layout, because one box serves both columns and
    // m_columnaEdicion changes with the clicked cell.
    TecladoEnPantalla::Adjuntar(TxtMp, nullptr, [this] {
        return m_columnaEdicion >= 0 && m_columnaEdicion == Columna(kDescuento) ? TecladoEnPantalla::Teclas::Numero
                                                                                 : TecladoEnPantalla::Teclas::Texto;
    });
}

// Defined here, where clasBackGround is a complete type, as the unique_ptr that holds it needs for
// deletion.
ConfiguracionMediosPago::~ConfiguracionMediosPago() = default;

QList<PasoConfiguracion> ConfiguracionMediosPago::PasosCarga()
{
    return {{17, [this] { Cargar(); }}};
}

QList<PasoConfiguracion> ConfiguracionMediosPago::PasosGuardado()
{
    return {{13, [this] { Guardar(); }}};
}

int ConfiguracionMediosPago::Columna(const QString& titulo) const
{
    // The search works on a copy, so the caller's title cannot be altered by it.
    QString t = titulo;
    return modTabla::BuscarColumnaTabla(t, FlexMediosDP);
}

QPixmap ConfiguracionMediosPago::ImagenFila(int fila) const
{
    // A row with no stored picture, or an index out of range, yields a null pixmap instead of an
    // invalid access.
    return fila >= 0 && fila < m_imagenes.size() ? m_imagenes.at(fila) : QPixmap();
}

void ConfiguracionMediosPago::PonerImagen(int fila, const QPixmap& imagen)
{
    // Pads the list up to the row. The first record is in row 1, so its call also creates a blank
    // entry 0 for the heading row.
    while (m_imagenes.size() <= fila)
        m_imagenes.append(QPixmap());
    // Scaled into the picture surface with its margin, and that painting is the cell's.
    m_fondo->setForm(PictureMedioPago);
    m_fondo->setImagen(imagen);
    m_fondo->setScaleMargin(kMargenImagen);
    m_fondo->Refresh();
    // Taken before the surface is cleared, because all rows share the one label. This painting,
    // not the picture passed in, is what ImagenFila returns and Guardar stores.
    const QPixmap pintada = clasBackGround::ImagenDe(PictureMedioPago);
    PictureMedioPago->clear();
    m_imagenes[fila] = pintada;
    // The cell draws its picture itself (the grid paints decorations of its cells).
    const int col = Columna(kImagen);
    FlexMediosDP->setImagenCelda(fila, col, pintada);
}

void ConfiguracionMediosPago::Cargar()
{
    // Who a means can charge: a customer, or the staff of an access level in use.
    ListAccesos->setVisible(false);
    ListAccesos->clear();
    ListAccesos->addItem(QStringLiteral("CLIENTE"));
    const QStringList labores = Dao_Pw().getLabores();
    // A list whose first entry is empty counts as no staff at all, leaving "CLIENTE" as the only
    // choice.
    if (!labores.isEmpty() && !labores.first().isEmpty())
        ListAccesos->addItems(labores);
    TxtMp->setVisible(false);

    MSFlexGrid* g = FlexMediosDP;
    modTabla::LimpiarTabla(g);
    // Emptied along with the grid, since its entries are found by row number.
    m_imagenes.clear();
    // Column 0 holds Vr and column 7 the picture path, both at zero width; the user sees columns 1
    // to 6.
    g->setCols(8);
    g->setRows(1);
    g->setColWidth(0, 0);
    g->setColWidth(1, 1000);
    g->setColWidth(2, 1500);
    g->setColWidth(3, 1000);
    // The label's width in pixels is converted to the grid's units, so the cell is as wide as the
    // painted picture.
    g->setColWidth(4, ui::Tw(PictureMedioPago->width()));
    g->setColWidth(5, 1500);
    g->setColWidth(6, 1000);
    g->setColWidth(7, 0);
    g->setRowHeightMin(810);
    // The order fixes columns 1 to 7, and the values given to AddItem below have to follow it
    // after the leading Vr.
    const QStringList titulos{kNombreCol, kUsuarios, kDescuento, kImagen, kAcceso, kEstado, kUrlImg};
    for (int c = 0; c < titulos.size(); ++c)
        g->setTextMatrix(0, c + 1, titulos.at(c));

    m_medios = DAO_XX0100().getMediosPago(false, QStringLiteral("MAESTRO"));
    if (m_medios.isEmpty() || m_medios.first().Descripcion.isEmpty())
        return;  // no means at all: the header alone
    const int colAcceso = Columna(kAcceso);
    for (const TipoMedioPago& m : m_medios) {
        QString estado = m.Visible ? kActivo : kInactivo;
        // The numeric test comes first so that only text that is a number is converted.
        if (vb::IsNumeric(m.Vr) && vb::CDbl(m.Vr) == 0)
            estado = kPermanente;
        // Column 4 stays empty because PonerImagen supplies its picture. Column 7 gets no value
        // here, so it holds a path only after a picture has been picked.
        g->AddItem(QStringList{m.Vr, m.Descripcion, m.Usuario, vb::CStr(m.Vr2), QString(), m.Acceso, estado}.join(
            QLatin1Char('\t')));
        const int fila = g->Rows() - 1;
        // The alignment applies to the current cell, so row and column are selected first.
        g->setRow(fila);
        g->setCol(colAcceso);
        g->setCellAlignment(flexAlignCenterCenter);
        PonerImagen(fila, m.Imagen);
    }
    modTabla::FormatoTabla(g, 8);
    // Rows tall enough for the pictures.
    g->setRowHeightMin(810);
}

void ConfiguracionMediosPago::Guardar()
{
    const MSFlexGrid* g = FlexMediosDP;
    DAO_XX0100 dao;
    const int colUsuarios = Columna(kUsuarios), colDescuento = Columna(kDescuento), colAcceso = Columna(kAcceso),
              colEstado = Columna(kEstado), colUrl = Columna(kUrlImg);
    // Every row goes back to its own row of the store, found by its name and number.
    for (int r = 1; r < g->Rows() && r - 1 < m_medios.size(); ++r) {
        // Starting from the loaded record keeps the fields that have no column in the grid.
        TipoMedioPago m = m_medios.at(r - 1);
        m.Vr = g->TextMatrix(r, 0);
        const QString descuento = g->TextMatrix(r, colDescuento);
        // Discount text that is not a number is stored as 0.
        m.Vr2 = vb::IsNumeric(descuento) ? vb::CDbl(descuento) : 0;
        m.Descripcion = g->TextMatrix(r, 1);
        m.Acceso = g->TextMatrix(r, colAcceso);
        m.Usuario = g->TextMatrix(r, colUsuarios);
        m.RutaImagen = g->TextMatrix(r, colUrl);
        const QString estado = g->TextMatrix(r, colEstado);
        m.Visible = estado == kActivo || estado == kPermanente;
        m.Imagen = ImagenFila(r);
        dao.setMedioPagoTarjeta(m);
        // Runs after the store call, so the record in memory changes only once that call has
        // returned, and the next save starts from it.
        m_medios[r - 1] = m;
    }
}

void ConfiguracionMediosPago::TablaClick()
{
    MSFlexGrid* g = FlexMediosDP;
    const int fila = g->Row();
    const int col = g->MouseCol();
    // Removes the marks left by the row edited before. Hiding the text box drops any text not
    // confirmed with Enter.
    ListAccesos->clearSelection();
    TxtMp->setVisible(false);
    if (fila < 1 || col < 0)
        return;
    g->setCol(col);
    // Recorded before an editor opens: the keyboard choice and TeclaTexto both use it to tell a
    // discount from a name.
    m_columnaEdicion = col;
    const QString titulo = modTabla::TituloColumnaTabla(col, g);
    const QString texto = g->TextMatrix(fila, col);
    if (titulo == kEstado) {
        // Any state other than "Activo" becomes "Activo", so only an active row turns inactive.
        g->setTextMatrix(fila, col, texto == kActivo ? kInactivo : kActivo);
    } else if (col == 1) {
        // Only a row still named "Ninguno" can be given a name; a click on any other name does
        // nothing.
        if (texto == QLatin1String("Ninguno"))
            modTabla::EditarCeldaTexto(g, TxtMp, fila, col);
    } else if (titulo == kImagen) {
        const QString archivo = ElegirImagen ? ElegirImagen() : QString();
        if (archivo.isEmpty())
            return;
        QPixmap imagen;
        // Leaving before PonerImagen keeps the cell's picture and its path as they were.
        if (!imagen.load(archivo)) {
            ui::MsgBox(QStringLiteral("No se pudo leer la imagen \"%1\"; se conserva la imagen anterior.").arg(archivo),
                       ui::vbExclamation, gNombreEstablecimiento);
            return;
        }
        PonerImagen(fila, imagen);
        g->setTextMatrix(fila, Columna(kUrlImg), archivo);
    } else if (titulo == kDescuento) {
        modTabla::EditarCeldaTexto(g, TxtMp, fila, col);
    } else if (titulo == kAcceso) {
        g->setTextMatrix(fila, col, texto == QLatin1String("X") ? QString() : QStringLiteral("X"));
    } else if (titulo == kUsuarios) {
        // Cells end with the separator, so "CLIENTE, " splits into "CLIENTE" and an empty part.
        // Whole names are compared, so a name contained in a longer one is not marked.
        const QStringList partes = texto.split(kSeparador);
        for (int i = 0; i < ListAccesos->count(); ++i)
            if (partes.contains(ListAccesos->item(i)->text()))
                ListAccesos->item(i)->setSelected(true);
        modTabla::UbicarControlEnCelda(g, ListAccesos, fila, col);
    }
}

void ConfiguracionMediosPago::ListaEnter()
{
    // Each selected entry goes in front of those before it, followed by ", ".
    QString texto;
    // If the first and third entries are selected, the cell reads third, first, each followed by
    // the separator. With none selected the cell becomes empty.
    for (int i = 0; i < ListAccesos->count(); ++i)
        if (ListAccesos->item(i)->isSelected())
            texto = ListAccesos->item(i)->text() + kSeparador + texto;
    MSFlexGrid* g = FlexMediosDP;
    if (g->Row() > 0)
        g->setTextMatrix(g->Row(), Columna(kUsuarios), texto);
    ListAccesos->setVisible(false);
}

void ConfiguracionMediosPago::TeclaTexto(int& KeyAscii)
{
    MSFlexGrid* g = FlexMediosDP;
    // The test for a negative value keeps "no cell chosen" from matching a negative result for a
    // title that is not found.
    const bool descuento = m_columnaEdicion >= 0 && m_columnaEdicion == Columna(kDescuento);
    if (KeyAscii != 13) {
        // Keys typed for a discount go through the decimal filter; those typed for a name are left
        // alone.
        if (descuento)
            DialogConfiguracion::FiltroTeclaDecimal(KeyAscii);
        return;
    }
    // Cancels the Enter keystroke, also when the discount is then refused.
    KeyAscii = 0;
    const QString texto = TxtMp->text();
    if (descuento) {
        // A discount is a percentage of the sale below 100; anything else stays in the box.
        const bool valido = vb::IsNumeric(texto) && vb::CDbl(texto) >= 0 && vb::CDbl(texto) < 100;
        // "0" and "99" are accepted, "-1" and "100" are not. After a refusal the box stays open
        // with its text, and the cell keeps its old value.
        if (!valido) {
            ui::MsgBox(kMensajeDescuento, ui::vbCritical, gNombreEstablecimiento);
            return;
        }
        g->setTextMatrix(g->Row(), m_columnaEdicion, texto);
    } else {
        g->setTextMatrix(g->Row(), 1, texto);
    }
    TxtMp->setVisible(false);
}
