/*
 * Edits the map of tables, zone by zone, on a scaled drawing area and saves it as a whole.
 * CargarPlano copies zones and tables into m_zonas and m_mesas, and the edits stay in memory until
 * Grabar. A table has the same index in m_mesas, m_rects and ButtonMesa, so edits append tables or
 * mark them inactive and do not remove them; a table names its zone by position in m_zonas. Places
 * and sizes are kept in m_rects in twips, and PonerRect turns them into pixels for the buttons.
 * Mouse, boxes, bars and handles act on the table in m_seleccion.
 */
#include "platform/ui/Tactil.h"
#include "DialogConfigMesas.h"

#include "widgets/controls/DialogoArchivo.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/clasBackGround.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Mesas.h"
#include "data/orders/DAO_Zonas.h"
#include "data/orders/PlanoMesas.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "ModuleMesas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kInconsistencia = QStringLiteral("Hay una insconsistencia en los datos suministrados");

// Design units (twips) of a point given in pixels.
QPointF Unidades(QPointF px) { return QPointF(ui::Tw(1) * px.x(), ui::Tw(1) * px.y()); }

QLabel* Etiqueta(const QString& texto, QWidget* padre) { return new QLabel(texto, padre); }

}  // namespace

DialogConfigMesas* DialogConfigMesas::instance()
{
    return ui::InstanciaGlobal<DialogConfigMesas>();
}

DialogConfigMesas::DialogConfigMesas(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Configuracion de mapa de mesas"));
    setObjectName(QStringLiteral("DialogConfigMesas"));

    auto* principal = new QHBoxLayout(this);
    // The left column scrolls where it is taller than the station's screen: its boxes are a
    // finger high.
    auto* columna = new QScrollArea(this);
    columna->setObjectName(QStringLiteral("columna"));
    columna->setFrameShape(QFrame::NoFrame);
    columna->setWidgetResizable(true);
    columna->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* contenido = new QWidget;
    auto* izquierda = new QVBoxLayout(contenido);
    izquierda->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(columna);

    auto* pisos = new QGroupBox(QStringLiteral("Datos de Pisos"), this);
    auto* gp = new QGridLayout(pisos);
    TextNombrePiso = new QLineEdit(QStringLiteral("Nombre del Piso"), pisos);
    ui::CajaTactil(TextNombrePiso);
    cmdAgregarZona = new QPushButton(QStringLiteral("Agregar Zona"), pisos);
    cmdEliminarZona = new QPushButton(QStringLiteral("Eliminar Zona"), pisos);
    cmdCargarImagen = new QPushButton(QStringLiteral("Cargar Imagen"), pisos);
    gp->addWidget(Etiqueta(QStringLiteral("Nombre"), pisos), 0, 0);
    gp->addWidget(TextNombrePiso, 0, 1);
    gp->addWidget(cmdAgregarZona, 1, 0);
    gp->addWidget(cmdEliminarZona, 1, 1);
    gp->addWidget(cmdCargarImagen, 2, 0, 1, 2);
    izquierda->addWidget(pisos);

    auto* cuadricula = new QGroupBox(QStringLiteral("Cuadricula"), this);
    auto* gc = new QGridLayout(cuadricula);
    TextMesaInicial = new QLineEdit(QStringLiteral("0"), cuadricula);
    TextColumnas = new QLineEdit(QStringLiteral("0"), cuadricula);
    TextFilas = new QLineEdit(QStringLiteral("0"), cuadricula);
    ui::CajasTactiles({TextMesaInicial, TextColumnas, TextFilas});
    BtnCuadricula = new QPushButton(QStringLiteral("Cargar Cuadriculad"), cuadricula);
    // The three numbers side by side, each under its name: the column fits a 768 px screen.
    gc->addWidget(Etiqueta(QStringLiteral("Inicial"), cuadricula), 0, 0);
    gc->addWidget(Etiqueta(QStringLiteral("Columnas"), cuadricula), 0, 1);
    gc->addWidget(Etiqueta(QStringLiteral("Filas"), cuadricula), 0, 2);
    for (QLineEdit* c : {TextMesaInicial, TextColumnas, TextFilas})
        c->setSizePolicy(QSizePolicy::Ignored, c->sizePolicy().verticalPolicy());  // a third of the column each
    gc->addWidget(TextMesaInicial, 1, 0);
    gc->addWidget(TextColumnas, 1, 1);
    gc->addWidget(TextFilas, 1, 2);
    gc->addWidget(BtnCuadricula, 2, 0, 1, 3);
    izquierda->addWidget(cuadricula);

    auto* mesa = new QGroupBox(QStringLiteral("Mesa"), this);
    auto* gm = new QGridLayout(mesa);
    auto caja = [mesa](const char* nombre) {
        auto* c = new ui::CajaTexto(mesa);
        c->setObjectName(QString::fromLatin1(nombre));
        ui::CajaTactil(c);
        TecladoEnPantalla::AdjuntarNumerico(c);  // a position or a size, decimals taken
        return c;
    };
    // The bars count in twips, one pixel per arrow step. The ranges used below, 9000 across and
    // 7500 down, are the size given to PictureZona and should change with it.
    auto barra = [mesa](int maximo) {
        auto* b = new QScrollBar(Qt::Horizontal, mesa);
        b->setRange(0, maximo);
        b->setSingleStep(ui::TwipsPorPixel);
        b->setPageStep(150);
        return b;
    };
    TxtX = caja("TxtX");
    TxtY = caja("TxtY");
    TxtAncho = caja("TxtAncho");
    TxtAlto = caja("TxtAlto");
    VScrollX = barra(int(9000));
    VScrollY = barra(int(7500));
    VScrollW = barra(int(9000));
    VScrollH = barra(int(7500));
    gm->addWidget(Etiqueta(QStringLiteral("Movimiento"), mesa), 0, 0, 1, 3);
    gm->addWidget(Etiqueta(QStringLiteral("Eje x"), mesa), 1, 0);
    gm->addWidget(TxtX, 1, 1);
    gm->addWidget(VScrollX, 1, 2);
    gm->addWidget(Etiqueta(QStringLiteral("Eje y"), mesa), 2, 0);
    gm->addWidget(TxtY, 2, 1);
    gm->addWidget(VScrollY, 2, 2);
    gm->addWidget(Etiqueta(QStringLiteral("Tamaño"), mesa), 3, 0, 1, 3);
    gm->addWidget(Etiqueta(QStringLiteral("Ancho"), mesa), 4, 0);
    gm->addWidget(TxtAncho, 4, 1);
    gm->addWidget(VScrollW, 4, 2);
    gm->addWidget(Etiqueta(QStringLiteral("Alto"), mesa), 5, 0);
    gm->addWidget(TxtAlto, 5, 1);
    gm->addWidget(VScrollH, 5, 2);
    TextNombreMesa = new QLineEdit(QStringLiteral("Numero de la Mesa"), mesa);
    ui::CajaTactil(TextNombreMesa);
    BtnAdMesa = new QPushButton(QStringLiteral("Agregar Mesa"), mesa);
    BtnDelMesa = new QPushButton(QStringLiteral("Eliminar Mesa"), mesa);
    ButtonImagenMesa = new QPushButton(mesa);
    ButtonImagenMesa->setMinimumSize(64, 64);
    ButtonImagenMesa->setIconSize(QSize(56, 56));
    gm->addWidget(TextNombreMesa, 6, 0, 1, 3);
    gm->addWidget(BtnAdMesa, 7, 0, 1, 2);
    gm->addWidget(BtnDelMesa, 7, 2);
    gm->addWidget(Etiqueta(QStringLiteral("Imagen"), mesa), 8, 0);
    gm->addWidget(ButtonImagenMesa, 8, 1, 1, 2);
    izquierda->addWidget(mesa);
    for (QGridLayout* g : {gp, gc, gm})
        g->setVerticalSpacing(2);
    izquierda->setSpacing(2);
    for (QPushButton* b : {cmdAgregarZona, cmdEliminarZona, cmdCargarImagen, BtnCuadricula, BtnAdMesa, BtnDelMesa})
        b->setMinimumHeight(ui::kLadoTactil);
    izquierda->addStretch();
    columna->setWidget(contenido);
    // With the horizontal bar switched off, a column narrower than its contents would cut them at
    // the right; the width of the vertical bar is added because it takes its room from the column
    // when it appears.
    columna->setMinimumWidth(contenido->sizeHint().width() + columna->verticalScrollBar()->sizeHint().width());

    auto* derecha = new QVBoxLayout;
    principal->addLayout(derecha);
    FrameZonas = new QGroupBox(QStringLiteral("Nombre Del Piso"), this);
    FrameZonas->setFixedSize(ui::Px(9000), 64);
    derecha->addWidget(FrameZonas);
    auto* zona0 = new QPushButton(QStringLiteral("Nombre del Zona"), FrameZonas);
    ButtonZona = new ArregloBotones(zona0, {}, this);
    PictureZona = new QLabel(this);
    PictureZona->setFixedSize(ui::Px(9000), ui::Px(7500));
    PictureZona->setScaledContents(false);
    PictureZona->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid gray; }"));
    derecha->addWidget(PictureZona);
    // Under the drawing area, always in view: "Salir" leaves as closing the window does
    // (asking first when the plan was changed), "Grabar Mapa" saves and closes.
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    CommandGrabar = new QPushButton(QStringLiteral("Grabar Mapa"), this);
    for (QPushButton* b : {cmdSalir, CommandGrabar}) {
        b->setMinimumHeight(48);
        botones->addWidget(b);
    }
    derecha->addLayout(botones);
    derecha->addStretch();
    // Table button 0 is a child of PictureZona, so its geometry counts from the corner of the
    // drawing area. Its event filter is set up here because NuevaMesa returns at once for an index
    // that exists, as 0 does from the start.
    auto* mesa0 = new QPushButton(PictureZona);
    mesa0->setFocusPolicy(Qt::StrongFocus);
    ButtonMesa = new ArregloBotones(mesa0, {}, this);
    mesa0->installEventFilter(this);

    const QSize lado(ui::Px(kAgarradera), ui::Px(kAgarradera));
    // The order of this list fixes the index of each handle: 0 top left, 1 top right, 2 bottom
    // right, 3 bottom left. RectAgarradera, UbicarAgarraderas and SoltarAgarradera repeat it and
    // must change with it. The names do not give the corner: ComTamDer is the bottom right one and
    // ComTamAbajo the bottom left.
    for (QLabel** a : {&ComTamIzq, &ComTamArriba, &ComTamDer, &ComTamAbajo}) {
        *a = new QLabel(PictureZona);
        (*a)->setFixedSize(lado);
        (*a)->setStyleSheet(QStringLiteral("QLabel { background: black; }"));
        m_agarraderas << QRectF(0, 0, kAgarradera, kAgarradera);
        (*a)->hide();
        (*a)->installEventFilter(this);
    }
    ComTamIzq->setCursor(Qt::SizeFDiagCursor);
    ComTamDer->setCursor(Qt::SizeFDiagCursor);
    ComTamArriba->setCursor(Qt::SizeBDiagCursor);
    ComTamAbajo->setCursor(Qt::SizeBDiagCursor);

    ElegirImagen = [this](const QString& carpeta) {
        return DialogoArchivo::Abrir(this, QString(), carpeta,
                                     QStringLiteral("Imágenes (*.png *.jpg *.jpeg *.bmp *.gif)"));
    };

    connect(ButtonZona, &ArregloBotones::Click, this, [this](int i) { MostrarZona(i); });
    connect(cmdAgregarZona, &QPushButton::clicked, this, [this] { AgregarZona(); });
    connect(cmdEliminarZona, &QPushButton::clicked, this, [this] { EliminarZona(); });
    connect(cmdCargarImagen, &QPushButton::clicked, this, [this] { ImagenZona(); });
    connect(BtnAdMesa, &QPushButton::clicked, this, [this] { AgregarMesa(); });
    connect(BtnDelMesa, &QPushButton::clicked, this, [this] { EliminarMesa(); });
    connect(BtnCuadricula, &QPushButton::clicked, this, [this] { Cuadricula(); });
    connect(ButtonImagenMesa, &QPushButton::clicked, this, [this] { ImagenMesa(); });
    connect(CommandGrabar, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);

    // textChanged also fires when MostrarPosicionMesa fills the box, and the text goes to the
    // table in m_seleccion at that moment. The selection has to be changed before the box is
    // filled, or the previous table would take the new one's name.
    connect(TextNombreMesa, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (m_seleccion < 0 || m_seleccion >= m_mesas.size() || !ButtonMesa->Existe(m_seleccion)) return;
        ButtonMesa->Item(m_seleccion)->setText(texto);
        m_mesas[m_seleccion].IdMesa = texto;
    });
    connect(TextNombrePiso, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (m_zonaActual < 0 || m_zonaActual >= m_zonas.size()) return;
        m_zonas[m_zonaActual].Nombre = texto;
        if (ButtonZona->Existe(m_zonaActual)) ButtonZona->Item(m_zonaActual)->setText(texto);
    });

    // The two lists run in parallel, and their position is the code CambiarMedida takes: 0 x, 1 y,
    // 2 width, 3 height.
    const QList<ui::CajaTexto*> cajas{TxtX, TxtY, TxtAncho, TxtAlto};
    const QList<QScrollBar*> barras{VScrollX, VScrollY, VScrollW, VScrollH};
    for (int cual = 0; cual < 4; ++cual) {
        ui::CajaTexto* c = cajas[cual];
        c->KeyPress = [](int& ascii) { Utilidades::ValidarTeclaNumero(ascii, false); };
        c->KeyDown = [this, c, cual](int& codigo, int) {
            if (codigo != 13) return;
            codigo = 0;
            // A box without a number changes nothing.
            if (!vb::IsNumeric(c->text())) return;
            CambiarMedida(cual, vb::CDbl(c->text()));
            UbicarAgarraderas();
        };
        QScrollBar* b = barras[cual];
        connect(b, &QScrollBar::valueChanged, this, [this, c, cual](int valor) {
            // Set while MostrarPosicionMesa fills the controls. Without this test, selecting a
            // table at x 9500 could move it to 9000, the end of the bar, and fractions would be
            // lost to rounding.
            if (m_mostrando) return;
            c->setText(QString::number(valor));
            CambiarMedida(cual, valor);
            UbicarAgarraderas();
        });
    }
    // As tall as the whole left column where the screen allows it: the window is narrowed
    // to the screen as it opens, and only then does the column scroll.
    const QMargins margenes = principal->contentsMargins();
    resize(sizeHint().width(),
           std::max(sizeHint().height(), contenido->sizeHint().height() + margenes.top() + margenes.bottom()));
}

// ---- opening ----

void DialogConfigMesas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Spontaneous show events come from the window system, as on restoring a minimised window;
    // loading then would throw away unsaved edits. Any other showing reads the plan again.
    if (evento->spontaneous()) return;
    CargarPlano();
    MostrarPosicionMesa();
    CargarBotonesZonas();
    MostrarZona(0);
    // Taken last, once the text boxes have been filled, since filling them runs the handlers that
    // write names back into m_zonas and m_mesas.
    m_firmaCargada = FirmaPlano();
}

void DialogConfigMesas::closeEvent(QCloseEvent* evento)
{
    // The question comes only when the plan's signature differs from the one taken at loading or
    // at the last save. Any answer but Yes ignores the event, and the window stays open with its
    // edits.
    if (FirmaPlano() != m_firmaCargada &&
        ui::MsgBox(QStringLiteral("Hay cambios sin grabar en el mapa. ¿Desea salir sin guardarlos?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, gNombreEstablecimiento) != ui::vbYes) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

// Puts the plan into one text for comparison, a line per zone and per active table. Places come
// from m_rects, where dragging and the boxes write, because the position fields of m_mesas keep
// what was loaded. A table added and then deleted leaves no trace.
QString DialogConfigMesas::FirmaPlano() const
{
    QStringList partes;
    for (const TipoZona& z : m_zonas)
        partes << QStringLiteral("Z|%1|%2").arg(z.Id, z.Nombre);
    for (int i = 0; i < m_mesas.size(); ++i) {
        const TipoPosicionMesa& m = m_mesas.at(i);
        if (!m.Activa) continue;
        const QRectF r = m_rects.value(i);
        partes << QStringLiteral("M|%1|%2|%3|%4|%5|%6")
                      .arg(m.IdMesa)
                      .arg(m.Zona)
                      .arg(r.left())
                      .arg(r.top())
                      .arg(r.width())
                      .arg(r.height());
    }
    return partes.join(QLatin1Char('\n'));
}

bool DialogConfigMesas::event(QEvent* evento)
{
    // The program's keys and keypad and a message box over the editor leave the box being
    // typed in and the table chosen; any other window is left.
    const bool real = m_activacion.Real(evento);
    const bool r = QWidget::event(evento);
    if (real) {
        setWindowIcon(QApplication::windowIcon());
        MostrarPosicionMesa();
        CargarBotonesZonas();
        // Coming back from another window (the picture chooser of a new zone) keeps the
        // zone being edited; the opening itself shows zone 0.
        MostrarZona(m_zonaActual >= 0 && m_zonaActual < m_zonas.size() ? m_zonaActual : 0);
    }
    return r;
}

// Returns the button for index i, loading it when it does not exist. Each loaded button is given
// the event filter, without which it could not be selected, dragged or renamed by key, and starts
// without a picture.
QAbstractButton* DialogConfigMesas::NuevaMesa(int i)
{
    if (ButtonMesa->Existe(i)) return ButtonMesa->Item(i);
    QAbstractButton* b = ButtonMesa->Load(i);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setIcon(QIcon());
    b->installEventFilter(this);
    return b;
}

// Sets a rectangle and its button together. The stored figures stay in twips and only the button's
// geometry is turned into pixels, so repeated edits do not add up pixel rounding. When i lies
// beyond the end of the list, the gap is filled with empty rectangles.
void DialogConfigMesas::PonerRect(int i, const QRectF& r)
{
    while (m_rects.size() <= i)
        m_rects << QRectF();
    m_rects[i] = r;
    if (ButtonMesa->Existe(i))
        ButtonMesa->Item(i)->setGeometry(ui::RectTw(r.left(), r.top(), r.width(), r.height()));
}

void DialogConfigMesas::CargarPlano()
{
    m_zonas = DAO_Zonas().ListaZonas();
    m_mesas = DAO_Mesas().getMesas();
    // Button 0 outlives this call and is used again just below; only its icon and, later, its text
    // and place are renewed.
    ButtonMesa->DescargarTodos();
    ButtonMesa->Item(0)->setIcon(QIcon());
    m_rects.clear();
    m_seleccion = 0;
    m_zonaActual = 0;
    m_arrastrando = false;

    // A plan counts as present only if there is at least one zone and one table and the first of
    // each has a name or id; a list that starts with a blank entry is treated like an empty one.
    const bool hayPlano = !m_zonas.isEmpty() && !m_zonas.first().Nombre.isEmpty() && !m_mesas.isEmpty() &&
                          !m_mesas.first().IdMesa.isEmpty();
    if (hayPlano) {
        for (int i = 0; i < m_mesas.size(); ++i) {
            const TipoPosicionMesa& m = m_mesas.at(i);
            NuevaMesa(i)->setText(m.IdMesa);
            // The names are crossed: PosicionY is the distance from the left and PosicionX the
            // distance from the top. A table with PosicionX 300 and PosicionY 1200 is drawn 1200
            // across and 300 down. Grabar crosses them back the same way, so both places must
            // change together.
            PonerRect(i, QRectF(m.PosicionY, m.PosicionX, m.Ancho, m.Alto));
        }
        return;
    }
    // A new plan: one zone and the template table "00".
    TipoZona z;
    z.Id = QStringLiteral("0");
    z.Nombre = QStringLiteral("Zona 1");
    m_zonas = {z};
    TipoPosicionMesa primera = m_mesas.isEmpty() ? TipoPosicionMesa{} : m_mesas.first();
    // Without a usable first table the template gets this rectangle and is inactive, so
    // MostrarZona hides it, while its button still gives its text to tables added later. A first
    // table that has an id keeps its place and its Activa value but is renamed "00".
    QRectF r(200, 200, 1500, 1500);
    if (!primera.IdMesa.isEmpty())
        r = QRectF(primera.PosicionY, primera.PosicionX, primera.Ancho, primera.Alto);  // kept, active
    else
        primera.Activa = false;
    primera.IdMesa = QStringLiteral("00");
    primera.Zona = 0;
    m_mesas = {primera};
    ButtonMesa->Item(0)->setText(QStringLiteral("00"));
    PonerRect(0, r);
}

// ---- zones ----

void DialogConfigMesas::CargarBotonesZonas()
{
    for (int i : ButtonZona->Indices())
        if (i > 0) ButtonZona->Unload(i);
    const int n = int(m_zonas.size());
    if (n == 0) return;
    const QRect area = FrameZonas->contentsRect();
    const double ancho = double(area.width()) / n;
    for (int i = 0; i < n; ++i) {
        QAbstractButton* b = i == 0 ? ButtonZona->Item(0) : ButtonZona->Load(i);
        // Each width is the difference of two rounded edges, so the buttons fill the frame without
        // gaps or overlaps. With 100 px and three zones the edges fall at 0, 33, 67 and 100,
        // giving widths of 33, 34 and 33.
        b->setGeometry(area.left() + qRound(ancho * i), area.top(), qRound(ancho * (i + 1)) - qRound(ancho * i),
                       area.height());
        b->setText(m_zonas.at(i).Nombre);
        b->setVisible(true);
    }
}

void DialogConfigMesas::MostrarZona(int i)
{
    if (i >= 0 && i < m_zonas.size() && m_zonas.at(i).TieneImagen) {
        clasBackGround fondo;
        fondo.setForm(PictureZona);
        fondo.setImagen(m_zonas.at(i).Imagen);
        fondo.setScaleMargin(32);
        fondo.Refresh();
    } else {
        PictureZona->clear();
    }
    // Must be set before TextNombrePiso is filled below: its textChanged handler writes the text
    // to the zone in m_zonaActual, and with the old value it would give the previous zone this
    // one's name.
    m_zonaActual = i;
    for (int j = 0; j < m_mesas.size(); ++j)
        if (ButtonMesa->Existe(j))
            ButtonMesa->Item(j)->setVisible(m_mesas.at(j).Zona == i && m_mesas.at(j).Activa);
    if (ButtonZona->Existe(i)) {
        TextNombrePiso->setText(ButtonZona->Item(i)->text());
        TextNombrePiso->setFocus();
        TextNombrePiso->selectAll();
    }
    OcultarAgarraderas();
}

void DialogConfigMesas::AgregarZona()
{
    const int a = int(m_zonas.size());
    TipoZona z;
    z.Nombre = QStringLiteral("Zona ") + QString::number(a + 1);
    z.Id = QString::number(a);
    m_zonas << z;
    // ImagenZona stores into the current zone, so the new one has to be current before the chooser
    // opens. Cancelling the chooser still leaves the zone added, without a picture.
    m_zonaActual = a;
    ImagenZona();
    CargarBotonesZonas();
    MostrarZona(a);
}

// Deletes the current zone unless it is the only one. Tables refer to a zone by position, so
// deleting zone 1 of 0, 1 and 2 makes the tables of 1 inactive and turns those of 2 into tables of
// 1; the Ids are renumbered to match.
void DialogConfigMesas::EliminarZona()
{
    if (m_zonas.size() <= 1) return;
    const int z = m_zonaActual;
    if (z < 0 || z >= m_zonas.size()) return;
    for (TipoPosicionMesa& m : m_mesas) {
        if (m.Zona == z)
            m.Activa = false;
        else if (m.Zona > z)
            --m.Zona;  // the zone moves up one position: its number follows
    }
    m_zonas.removeAt(z);
    for (int i = z; i < m_zonas.size(); ++i)
        m_zonas[i].Id = QString::number(i);
    CargarBotonesZonas();
    MostrarZona(0);
}

void DialogConfigMesas::ImagenZona()
{
    const QString archivo = ElegirImagen ? ElegirImagen(Utilidades::RutaAplicacion() + QStringLiteral("/imagenes/zonas/"))
                                         : QString();
    if (archivo.isEmpty()) return;
    const QPixmap imagen(archivo);
    if (imagen.isNull() || m_zonaActual < 0 || m_zonaActual >= m_zonas.size()) return;
    const QPixmap ajustada = imagen.scaled(PictureZona->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PictureZona->setPixmap(ajustada);
    m_zonas[m_zonaActual].Imagen = ajustada;
    m_zonas[m_zonaActual].TieneImagen = true;
}

// ---- tables ----

void DialogConfigMesas::AgregarMesa()
{
    const int b = int(m_mesas.size());
    const QRectF sel = RectMesa(m_seleccion);
    QAbstractButton* boton = NuevaMesa(b);
    boton->setText(ButtonMesa->Item(0)->text());
    TipoPosicionMesa m;
    m.IdMesa = boton->text();
    m.Zona = qint16(m_zonaActual);
    m.Activa = true;
    m_mesas << m;
    PonerRect(b, QRectF(0, 0, sel.width(), sel.height()));
    boton->setVisible(true);
}

void DialogConfigMesas::EliminarMesa()
{
    if (m_seleccion < 0 || m_seleccion >= m_mesas.size()) return;
    m_mesas[m_seleccion].Activa = false;
    if (ButtonMesa->Existe(m_seleccion)) ButtonMesa->Item(m_seleccion)->hide();
    OcultarAgarraderas();
}

void DialogConfigMesas::Cuadricula()
{
    // Whole numbers within 16 bits, at least one row and column, and table numbers that
    // stay within 16 bits too.
    auto numero = [](const QLineEdit* caja, double minimo, double& valor) {
        if (!vb::IsNumeric(caja->text())) return false;
        valor = vb::CDbl(caja->text());
        return valor >= minimo && valor <= 32767;
    };
    double filas = 0;
    double columnas = 0;
    double inicial = 0;
    // The products are taken as doubles so that the test itself cannot overflow. 200 by 200 makes
    // 40000 tables and is refused; 2 rows of 4 starting at 32760 end exactly at 32767 and pass,
    // while 3 by 3 from there would end at 32768 and is refused.
    if (!numero(TextFilas, 1, filas) || !numero(TextColumnas, 1, columnas) || !numero(TextMesaInicial, 0, inicial) ||
        double(vb::CInt(filas)) * vb::CInt(columnas) > 32767 ||
        vb::CInt(inicial) + double(vb::CInt(filas)) * vb::CInt(columnas) - 1 > 32767) {
        ui::MsgBox(kInconsistencia, ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    const int r = vb::CInt(filas);
    const int c = vb::CInt(columnas);
    const int primero = vb::CInt(inicial);

    // The grid replaces the tables of this zone only. The old ones stay in the list as inactive
    // and the new ones are appended, so the indexes of other zones' tables do not move.
    for (int j = 0; j < m_mesas.size(); ++j) {
        if (m_mesas.at(j).Zona != m_zonaActual) continue;
        m_mesas[j].Activa = false;
        if (ButtonMesa->Existe(j)) ButtonMesa->Item(j)->hide();
    }
    const double ancho = ModuleMesas::kAnchoDiseno / c;
    const double alto = ModuleMesas::kAltoDiseno / r;
    // Numbers run along each row, then down. With 2 rows, 3 columns and 10 as the first number, k
    // = 4 gives table 14 in column 4 % 3 = 1 and row 4 / 3 = 1, the middle of the second row.
    for (int k = 0; k < r * c; ++k) {
        const int i = int(m_mesas.size());
        TipoPosicionMesa m;
        m.IdMesa = QString::number(primero + k);
        m.Zona = qint16(m_zonaActual);
        m.Activa = true;
        m_mesas << m;
        QAbstractButton* b = NuevaMesa(i);
        b->setText(m.IdMesa);
        PonerRect(i, QRectF(ancho * (k % c), alto * (k / c), ancho, alto));
        b->setVisible(true);
    }
}

void DialogConfigMesas::ImagenMesa()
{
    const QString archivo = ElegirImagen ? ElegirImagen(Utilidades::RutaAplicacion() + QStringLiteral("/imagenes/mesas/"))
                                         : QString();
    if (archivo.isEmpty() || m_seleccion < 0 || m_seleccion >= m_mesas.size()) return;
    const QIcon icono{QPixmap(archivo)};
    ButtonImagenMesa->setIcon(icono);
    if (ButtonMesa->Existe(m_seleccion)) ButtonMesa->Item(m_seleccion)->setIcon(icono);
    m_mesas[m_seleccion].Imagen = archivo;
}

void DialogConfigMesas::CambiarMedida(int cual, double valor)
{
    if (m_seleccion < 0 || m_seleccion >= m_rects.size()) return;
    QRectF r = m_rects.at(m_seleccion);
    // Moving shifts the whole rectangle, and sizing keeps its top left corner. From left 200 and
    // width 1500, moveLeft(500) puts the right side at 2000, and setWidth(900) then brings it to
    // 1400 with left still 500.
    switch (cual) {
    case 0: r.moveLeft(valor); break;
    case 1: r.moveTop(valor); break;
    case 2: r.setWidth(valor); break;
    default: r.setHeight(valor); break;
    }
    PonerRect(m_seleccion, r);
}

// ---- selection and handles ----

void DialogConfigMesas::MostrarPosicionMesa()
{
    if (m_seleccion < 0 || m_seleccion >= m_rects.size() || !ButtonMesa->Existe(m_seleccion)) return;
    const QRectF r = m_rects.at(m_seleccion);
    m_mostrando = true;
    TextNombreMesa->setText(ButtonMesa->Item(m_seleccion)->text());
    TxtX->setText(QString::number(r.left()));
    TxtY->setText(QString::number(r.top()));
    TxtAlto->setText(QString::number(r.height()));
    TxtAncho->setText(QString::number(r.width()));
    VScrollX->setValue(qRound(r.left()));
    VScrollY->setValue(qRound(r.top()));
    VScrollH->setValue(qRound(r.height()));
    VScrollW->setValue(qRound(r.width()));
    m_mostrando = false;
    UbicarAgarraderas();
}

QRectF DialogConfigMesas::RectAgarradera(const QLabel* agarradera) const
{
    const QList<const QLabel*> orden{ComTamIzq, ComTamArriba, ComTamDer, ComTamAbajo};
    const int i = int(orden.indexOf(agarradera));
    // A label that is not a handle gives index -1, for which value() returns an empty rectangle;
    // eventFilter takes that to mean it is no handle.
    return m_agarraderas.value(i);
}

void DialogConfigMesas::UbicarAgarraderas()
{
    if (m_seleccion < 0 || m_seleccion >= m_rects.size()) return;
    const QRectF t = m_rects.at(m_seleccion);
    const double w = kAgarradera;
    const double h = kAgarradera;
    // Each handle touches its corner from outside. For a table at 200, 200 of 1500 by 1500, handle
    // 0 has its lower right corner at 200, 200 and handle 2 begins at 1700, 1700. SoltarAgarradera
    // works the sides out again from these places, so the two methods must agree.
    m_agarraderas[0].moveTopLeft(QPointF(t.left() - w, t.top() - h));
    m_agarraderas[1].moveTopLeft(QPointF(t.left() + t.width(), t.top() - h));
    m_agarraderas[2].moveTopLeft(QPointF(t.left() + t.width(), t.top() + t.height()));
    m_agarraderas[3].moveTopLeft(QPointF(t.left() - w, t.top() + t.height()));
    const QList<QLabel*> orden{ComTamIzq, ComTamArriba, ComTamDer, ComTamAbajo};
    for (int i = 0; i < 4; ++i)
        orden[i]->move(ui::PointTw(m_agarraderas[i].left(), m_agarraderas[i].top()));
}

void DialogConfigMesas::MostrarAgarraderas()
{
    for (QLabel* a : {ComTamIzq, ComTamArriba, ComTamDer, ComTamAbajo}) {
        a->show();
        a->raise();
    }
}

void DialogConfigMesas::OcultarAgarraderas()
{
    for (QLabel* a : {ComTamIzq, ComTamArriba, ComTamDer, ComTamAbajo})
        a->hide();
}

void DialogConfigMesas::SoltarAgarradera(QLabel* agarradera, QPointF punto)
{
    const QList<const QLabel*> orden{ComTamIzq, ComTamArriba, ComTamDer, ComTamAbajo};
    const int s = int(orden.indexOf(agarradera));
    if (s < 0 || m_seleccion < 0 || m_seleccion >= m_rects.size()) return;
    const double w = kAgarradera;
    const double h = kAgarradera;
    // A reference: the drop point is written into the list, centred on the pointer and never below
    // zero. The other three handles still stand where UbicarAgarraderas put them and give the
    // sides that do not move.
    QRectF& S = m_agarraderas[s];
    S.moveTopLeft(QPointF(std::max(0.0, punto.x() - w / 2), std::max(0.0, punto.y() - h / 2)));
    const QRectF& izq = m_agarraderas[0];
    const QRectF& arriba = m_agarraderas[1];
    const QRectF& der = m_agarraderas[2];
    const QRectF& abajo = m_agarraderas[3];

    QRectF t = m_rects.at(m_seleccion);
    double left = t.left();
    double top = t.top();
    double width = t.width();
    double height = t.height();
    switch (s) {
    case 0:
        left = S.left();
        width = der.left() - left;
        top = S.top() + h;
        height = abajo.top() - top;
        break;
    case 1:
        top = S.top() + h;
        height = abajo.top() - top;
        width = S.left() - (izq.left() + w);
        break;
    case 3:
        left = S.left() + w;
        width = der.left() - left;
        height = S.top() - (izq.top() + h);
        break;
    default:
        // The left and top sides stay. For a table at 200, 200, abajo.left() + w and arriba.top()
        // + h are both 200, so dropping this handle with its corner at 2000, 1800 gives width 1800
        // and height 1600.
        width = S.left() - (abajo.left() + w);
        height = S.top() - (arriba.top() + h);
        break;
    }
    // A handle dropped on or past the opposite side gives zero or less; 50 twips take its place,
    // so the table keeps a positive size.
    if (width <= 0) width = 50;
    if (height <= 0) height = 50;
    PonerRect(m_seleccion, QRectF(left, top, width, height));
    UbicarAgarraderas();
}

bool DialogConfigMesas::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* agarradera = qobject_cast<QLabel*>(objeto);
    if (agarradera && RectAgarradera(agarradera).isValid()) {
        if (evento->type() == QEvent::MouseButtonPress) {
            m_agarraderaArrastrada = agarradera;
            return true;
        }
        // A table is resized only on release, not while the handle is dragged. Qt sends the
        // release to the widget that was pressed even when the pointer has left it, so the
        // position is translated to the drawing area before use.
        if (evento->type() == QEvent::MouseButtonRelease && m_agarraderaArrastrada == agarradera) {
            m_agarraderaArrastrada = nullptr;
            const QPoint enMapa = agarradera->mapTo(PictureZona, static_cast<QMouseEvent*>(evento)->position().toPoint());
            // Dropped outside the drawing area: nothing changes.
            if (PictureZona->rect().contains(enMapa)) SoltarAgarradera(agarradera, Unidades(enMapa));
            return true;
        }
        return false;
    }

    const int i = ButtonMesa->IndiceDe(objeto);
    if (i < 0) return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(evento);
        if (e->button() != Qt::LeftButton) break;
        m_inicio = Unidades(QPointF(qRound(e->position().x()), qRound(e->position().y())));
        m_arrastrando = true;
        ButtonImagenMesa->setIcon(ButtonMesa->Item(i)->icon());
        m_seleccion = i;
        MostrarPosicionMesa();
        MostrarAgarraderas();
        break;
    }
    case QEvent::MouseMove: {
        if (!m_arrastrando || i != m_seleccion) break;
        auto* e = static_cast<QMouseEvent*>(evento);
        // Both points count from the corner of the button, which moves with the drag, so m_inicio
        // needs no update: grabbed at 300 and now at 450, a table at left 200 goes to 350, and the
        // pointer is again at about 300 within it.
        const QPointF p = Unidades(QPointF(qRound(e->position().x()), qRound(e->position().y())));
        const QRectF r = m_rects.value(i);
        // Kept inside the left and top edges only.
        const double left = std::max(0.0, double(qRound(r.left() - (m_inicio.x() - p.x()))));
        const double top = std::max(0.0, double(qRound(r.top() - (m_inicio.y() - p.y()))));
        PonerRect(i, QRectF(left, top, r.width(), r.height()));
        MostrarPosicionMesa();
        MostrarAgarraderas();
        break;
    }
    case QEvent::MouseButtonRelease:
        if (!m_arrastrando) break;
        m_arrastrando = false;
        MostrarPosicionMesa();
        MostrarAgarraderas();
        break;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(evento);
        const QString texto = e->text();
        if (texto.size() != 1 || !texto.at(0).isPrint()) break;
        // The key starts a new id for the selected table; the user goes on typing it.
        TextNombreMesa->setText(texto);
        TextNombreMesa->setFocus();
        TextNombreMesa->setCursorPosition(1);
        // Consumed here, so the button does not act on the key as well, for example on a space.
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- saving ----

void DialogConfigMesas::Grabar()
{
    // The edited places go into a copy, as m_rects remains the working record. Inactive tables are
    // handed over too, with Activa false and their position fields untouched.
    QList<TipoPosicionMesa> mesas = m_mesas;
    for (int j = 0; j < mesas.size(); ++j) {
        if (!mesas.at(j).Activa) continue;
        const QRectF r = m_rects.value(j);
        mesas[j].PosicionX = r.top();
        mesas[j].PosicionY = r.left();
        mesas[j].Alto = r.height();
        mesas[j].Ancho = r.width();
    }
    try {
        PlanoMesas::Grabar(m_zonas, mesas);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
        // A failed save leaves the window open, and as the signature is not renewed, closing still
        // asks about the changes.
        return;
    }
    // Renewed before close(), or closeEvent would ask about changes that have just been saved.
    m_firmaCargada = FirmaPlano();
    ui::MsgBox(QStringLiteral("El mapa se ha guardado correctamente"), ui::vbInformation,
               QStringLiteral("Confirmacion de Registro"));
    close();
}
