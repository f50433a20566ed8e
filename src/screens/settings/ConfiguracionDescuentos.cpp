/*
 * Loads, edits, checks and saves two kinds of discount: a permanent one with its top percent, and
 * a happy hour with a general window, a percent, a description, a weekday grid and a category
 * grid. The load steps fill the boxes and build both grids, the handlers change only what is on
 * screen, and the save step writes all of it back. The check has to pass before saving, because
 * the save turns the hour boxes into stored times without testing them again. Whether the happy
 * hour is on is held in the caption of its button, which both the load and the save use.
 */
#include "ConfiguracionDescuentos.h"

#include "data/catalogue/DAO_Productos.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/HorasVentana.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "ControlesPanel.h"
#include "DialogConfiguracion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ControlesPanel;

namespace {

// These texts serve both as the labels on the page and as the field names in the keypads and the
// refusal messages, so the user can find the box a message refers to.
const QString kEtiquetaValorDescuento = QStringLiteral("Porcentaje tope de Descuentos");
const QString kEtiquetaDesde = QStringLiteral("Desde las");
const QString kEtiquetaHasta = QStringLiteral("Hasta las");

// What an hour box shows of a stored half of "Hora Feliz Rango": its hour as two digits
// ("5:00:00" shows "05"); a half that holds no hour shows its text before the ":" as stored,
// for "Aplicar" to refuse until it is corrected.
QString horaEnCaja(const QString& mitad)
{
    // A negative result means that no hour could be read; 0 is a valid hour, midnight, hence the
    // test for >= 0.
    const int hora = HorasVentana::HoraGuardada(mitad);
    return hora >= 0 ? HorasVentana::DosDigitos(hora) : mitad.section(QLatin1Char(':'), 0, 0);
}

// A number as the program shows it: the text read as a number and written back ("0" when
// it is not one).
QString comoNumero(const QString& texto)
{
    if (!vb::IsNumeric(texto))
        return kCero;
    // The round trip also normalises the text: "010" comes back as "10".
    return vb::CStr(vb::CDbl(texto));
}

// Calls `alEntrar`/`alSalir` when the watched box gains or loses the focus.
class VigiaFoco : public QObject {
public:
    // The watcher is a child of the box it watches, so it is destroyed with it and callers need
    // not keep the pointer.
    VigiaFoco(QWidget* caja, std::function<void()> alEntrar, std::function<void()> alSalir)
        : QObject(caja), m_entrar(std::move(alEntrar)), m_salir(std::move(alSalir))
    {
        caja->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Either callback may be empty; that focus change is then ignored.
        if (e->type() == QEvent::FocusIn && m_entrar)
            m_entrar();
        else if (e->type() == QEvent::FocusOut && m_salir)
            m_salir();
        // Returning false lets the event go on to the box, which still needs it for its cursor and
        // selection.
        return false;
    }

private:
    std::function<void()> m_entrar;
    std::function<void()> m_salir;
};

}  // namespace

// Registers a factory, so the group is built when the panel calls it and its tab strips can be
// used.
void ConfiguracionDescuentos::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionDescuentos>(panel);
    });
}

// Builds the widgets of both tabs first and connects the handlers last, so the initial texts set
// here do not trigger them. The handlers capture this object, which must therefore live as long as
// the widgets can emit.
ConfiguracionDescuentos::ConfiguracionDescuentos(DialogConfiguracion& panel)
{
    // ---- "Descuento Permanente" ----
    QWidget* permanente = panel.Pagina(panel.sstabDescuentos, QStringLiteral("Descuento Permanente"));
    QVBoxLayout* lp = panel.Contenido(permanente);
    chkDescuento = caja(permanente, lp, "chkDescuento", QStringLiteral("Activar Descuento Permanentemente"));
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(kEtiquetaValorDescuento, permanente));
    TextValorDescuento = new ui::CajaTexto(permanente);
    TextValorDescuento->setObjectName(QStringLiteral("TextValorDescuento"));
    TextValorDescuento->setMaximumWidth(90);
    ui::CajaTactil(TextValorDescuento);
    // Unlike the happy hour boxes, this one accepts a decimal percent, so it takes the panel's
    // decimal key filter instead of TeclaHora.
    TextValorDescuento->KeyPress = &DialogConfiguracion::FiltroTeclaDecimal;
    tecladoNumero(TextValorDescuento, kEtiquetaValorDescuento, true);
    fila->addWidget(TextValorDescuento);
    fila->addWidget(new QLabel(QStringLiteral("%"), permanente));
    fila->addStretch(1);
    lp->addLayout(fila);

    // ---- "Hora Fefiz": the boxes above the inner strip ----
    QWidget* hora = panel.Pagina(panel.sstabDescuentos, QStringLiteral("Hora Fefiz"));
    auto* arriba = new QWidget(hora);
    auto* g = new QGridLayout(arriba);
    // The boxes start at "00", which is also what the load shows when nothing is stored.
    auto cajaHora = [arriba](const char* nombre) {
        auto* c = new ui::CajaTexto(arriba);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setText(QStringLiteral("00"));
        c->setMaximumWidth(70);
        ui::CajaTactil(c);
        return c;
    };
    TxtDesde = cajaHora("TxtDesde");
    TxtHasta = cajaHora("TxtHasta");
    TxtHFDcto = cajaHora("TxtHFDcto");
    for (ui::CajaTexto* c : {TxtDesde, TxtHasta})
        c->setToolTip(QStringLiteral("Hora de 24 donde Las 00 son las 12 de la noche"));
    // Hours and a percent of digits only.
    tecladoNumero(TxtDesde, kEtiquetaDesde, false);
    tecladoNumero(TxtHasta, kEtiquetaHasta, false);
    tecladoNumero(TxtHFDcto, QStringLiteral("Descuento a Aplicar"), false);
    g->addWidget(new QLabel(kEtiquetaDesde, arriba), 0, 0);
    g->addWidget(TxtDesde, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Horas"), arriba), 0, 2);
    g->addWidget(new QLabel(kEtiquetaHasta, arriba), 1, 0);
    g->addWidget(TxtHasta, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Horas"), arriba), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Descuento a Aplicar"), arriba), 2, 0);
    g->addWidget(TxtHFDcto, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), arriba), 2, 2);
    TxtDetalleHoraFeliz = new ui::CajaTexto(arriba);
    TxtDetalleHoraFeliz->setObjectName(QStringLiteral("TxtDetalleHoraFeliz"));
    ui::CajaTactil(TxtDetalleHoraFeliz);
    g->addWidget(TxtDetalleHoraFeliz, 3, 0, 1, 3);
    LblCon = new QLabel(QStringLiteral("Caracteres 0"), arriba);
    LblCon->setObjectName(QStringLiteral("LblCon"));
    g->addWidget(LblCon, 3, 3);
    chkHoraFeliz = new QPushButton(kHabilitar, arriba);
    chkHoraFeliz->setObjectName(QStringLiteral("chkHoraFeliz"));
    chkHoraFeliz->setMinimumHeight(40);
    g->addWidget(chkHoraFeliz, 0, 3, 2, 1);
    LblAy = new QLabel(QStringLiteral("Escriba la Hora en formato de 24 teniendo en cuenta que las 24 son las 12 de la "
                                      "noche.  La 01 la 1 de la mañana y las 13 la 1 de la tarde."),
                       arriba);
    LblAy->setObjectName(QStringLiteral("LblAy"));
    LblAy->setWordWrap(true);
    // Hidden until an hour box has the focus; the focus watchers below show and hide it.
    LblAy->hide();
    g->addWidget(LblAy, 4, 0, 1, 4);
    LblAy1 = new QLabel(QStringLiteral("Maximo 50 Caracteres"), arriba);
    LblAy1->setObjectName(QStringLiteral("LblAy1"));
    LblAy1->hide();
    g->addWidget(LblAy1, 5, 0, 1, 4);
    // Position 0 puts the boxes above the inner strip that the panel has already placed in this
    // layout.
    panel.Contenido(hora)->insertWidget(0, arriba);

    // "Día de la semana" and "Categoria Productos"
    QWidget* dias = panel.Pagina(panel.stbDescuentos, QStringLiteral("Día de la semana"));
    msgHoraFelizDiaSemana = rejilla(dias, panel.Contenido(dias), "msgHoraFelizDiaSemana", 220);
    cboHoraFeliz = comboHoras(msgHoraFelizDiaSemana, "cboHoraFeliz");
    // A child of the grid, so that it can be laid over the clicked cell.
    txtHoraFelizTabla = new ui::CajaTexto(msgHoraFelizDiaSemana);
    txtHoraFelizTabla->setObjectName(QStringLiteral("txtHoraFelizTabla"));
    txtHoraFelizTabla->hide();
    tecladoNumero(txtHoraFelizTabla, QStringLiteral("Descuento %"), true);
    QWidget* categorias = panel.Pagina(panel.stbDescuentos, QStringLiteral("Categoria Productos"));
    msgHoraFelizCategorias = rejilla(categorias, panel.Contenido(categorias), "msgHoraFelizCategorias", 220);

    // Handlers
    QObject::connect(chkHoraFeliz, &QPushButton::clicked, chkHoraFeliz, [this] { chkHoraFeliz_Click(); });
    // The two hour boxes share the key filter and the focus handling. The loop captures c by
    // value, so each filter keeps its own box.
    for (ui::CajaTexto* c : {TxtDesde, TxtHasta}) {
        c->KeyPress = [this, c](int& k) { TeclaHora(c, k); };
        // Entering an hour box hides the switch button, and leaving the box does not bring it
        // back: only a change of the description does.
        new VigiaFoco(
            c,
            [this] {
                LblAy->show();
                chkHoraFeliz->hide();
            },
            [this] { SalidaHora(); });
    }
    TxtHFDcto->KeyPress = [this](int& k) { TeclaHora(TxtHFDcto, k); };
    // Fires for texts set from code as well, so loading a percent also hides the button.
    QObject::connect(TxtHFDcto, &QLineEdit::textChanged, chkHoraFeliz, [this] { chkHoraFeliz->hide(); });
    // Shows the button again, whether the description was typed or loaded. Together with the
    // percent's handler this makes the order of the two setText calls in the load matter.
    QObject::connect(TxtDetalleHoraFeliz, &QLineEdit::textChanged, chkHoraFeliz, [this] {
        ContarDetalle();
        chkHoraFeliz->show();
    });
    new VigiaFoco(
        TxtDetalleHoraFeliz, [this] { LblAy1->show(); }, [this] { LblAy1->hide(); });
    QObject::connect(msgHoraFelizDiaSemana, &FlexGrid::Click, msgHoraFelizDiaSemana,
                     [this] { msgHoraFelizDiaSemana_Click(); });
    QObject::connect(cboHoraFeliz, qOverload<int>(&QComboBox::activated), cboHoraFeliz, [this] { cboHoraFeliz_Click(); });
    txtHoraFelizTabla->KeyPress = [this](int& k) { txtHoraFelizTabla_KeyPress(k); };
    QObject::connect(msgHoraFelizCategorias, &FlexGrid::Click, msgHoraFelizCategorias,
                     [this] { msgHoraFelizCategorias_Click(); });
}

// The second step also builds the two grids that Guardar reads back, so a save must not run before
// it.
QList<PasoConfiguracion> ConfiguracionDescuentos::PasosCarga()
{
    return {{10, [this] { CargarDescuento(); }}, {13, [this] { CargarHoraFelizCompleta(); }}};
}

QList<PasoConfiguracion> ConfiguracionDescuentos::PasosGuardado()
{
    return {{8, [this] { Guardar(); }}};
}

// Returns an empty text when the values can be saved, otherwise the message for the first box that
// fails. Nothing is changed.
QString ConfiguracionDescuentos::Validar() const
{
    if (!vb::IsNumeric(TextValorDescuento->text()))
        return numeroNoValido(kEtiquetaValorDescuento);
    // The window's hours are whole hours of the 24-hour clock, stored with two digits; a
    // window that crosses midnight is allowed (the boxes' own warning only points it out).
    if (HorasVentana::Hora(TxtDesde->text()) < 0)
        return numeroNoValido(kEtiquetaDesde);
    // Each hour is checked on its own: 22 to 02 passes, while 24 is refused in either box.
    if (HorasVentana::Hora(TxtHasta->text()) < 0)
        return numeroNoValido(kEtiquetaHasta);
    return {};
}

// Splits a stored window into the two boxes: "5:00:00**14:00:00" shows 05 and 14. Both ways of
// loading the happy hour use it.
void ConfiguracionDescuentos::MostrarRango(const QString& rango)
{
    if (rango.isEmpty()) {
        TxtDesde->setText(QStringLiteral("00"));
        TxtHasta->setText(QStringLiteral("00"));
        return;
    }
    const QStringList partes = rango.split(QStringLiteral("**"));
    TxtDesde->setText(horaEnCaja(partes.value(0)));
    // If the separator is missing, value(1) is an empty text and not an error, so a damaged window
    // still loads.
    TxtHasta->setText(horaEnCaja(partes.value(1)));
}

void ConfiguracionDescuentos::CargarDescuento()
{
    cargarAplica(chkDescuento, QStringLiteral("Descuento"));
    // A missing or unreadable percent is shown as "0", which Validar accepts, so a store without
    // this key does not block the save.
    TextValorDescuento->setText(comoNumero(leer(QStringLiteral("Valor Descuento"))));
}

// Counts the trimmed text because that is the form Guardar stores; a description of blanks counts
// as 0.
void ConfiguracionDescuentos::ContarDetalle()
{
    LblCon->setText(QStringLiteral("Caracteres ") + QString::number(TxtDetalleHoraFeliz->text().trimmed().size()));
}

// Fills everything on the happy hour tab from the store. The percent is set before the description
// on purpose: the first hides the switch button and the second shows it again.
void ConfiguracionDescuentos::CargarHoraFelizCompleta()
{
    DAO_XX0100 dao;
    // The caption names what a click will do, so "disable" means that the happy hour is on. The
    // state is kept as the visibility of the description's row.
    chkHoraFeliz->setText(dao.EsVisible(QStringLiteral("Hora Feliz Aplica A")) ? kDeshabilitar : kHabilitar);
    MostrarRango(leer(QStringLiteral("Hora Feliz Rango")));
    // The percentage and the description stand on their own: a missing window does not
    // hide (and so, at the next save, lose) them.
    const QString descuento = leer(QStringLiteral("Hora Feliz Descuento"));
    TxtHFDcto->setText(descuento.isEmpty() ? QStringLiteral("00") : descuento);
    const QString detalle = leer(QStringLiteral("Hora Feliz Aplica A"));
    // The blank differs from the box's initial empty text, so textChanged fires and the button is
    // shown. An empty text set on an empty box would emit nothing and leave it hidden.
    TxtDetalleHoraFeliz->setText(detalle.isEmpty() ? QStringLiteral(" ") : detalle);
    ContarDetalle();

    // Per-day grid
    FlexGrid* d = msgHoraFelizDiaSemana;
    armarTablaDias(d);
    // The row number is the weekday. Here the hours are in the row's description and the percent
    // in its value, the same places Guardar writes them to.
    for (int n = 1; n <= 7; ++n) {
        const QString clave = QStringLiteral("Hora Feliz Dia ") + QString::number(n);
        const QString valor = comoNumero(dao.getValor(clave));
        // Days without a positive percent are skipped and keep what the grid was built with.
        if (vb::CDbl(valor) > 0) {
            const QStringList partes = dao.getVariable(clave).split(QStringLiteral("**"));
            d->setTextMatrix(n, 1, partes.value(0));
            d->setTextMatrix(n, 2, partes.value(1));
            d->setTextMatrix(n, 3, valor);
        }
    }
    d->setColWidth(1, 800);
    d->setColWidth(2, 800);

    // Category grid
    FlexGrid* c = msgHoraFelizCategorias;
    modTabla::LimpiarTabla(c);
    // Starts from the heading row alone, so that loading again does not repeat the categories.
    c->setRows(1);
    c->setCols(2);
    c->setTextMatrix(0, 0, QStringLiteral("Categoria"));
    c->setTextMatrix(0, 1, QStringLiteral("Aplica"));
    // A failed read stops the load: an empty grid saved would delete every "HFC " row.
    const QStringList categorias = DAO_Productos().Categorias(QString());
    const QStringList marcadas = dao.getCategoriasHoraFeliz();
    // A list whose first entry is empty counts as no categories.
    if (!categorias.isEmpty() && !categorias.first().isEmpty()) {
        for (const QString& cat : categorias) {
            c->AddItem(cat);
            // The row just added is the last one, Rows() - 1. The comparison is case-sensitive, so
            // a mark appears only if the stored name is spelled as in the catalogue.
            if (marcadas.contains(cat, Qt::CaseSensitive))
                c->setTextMatrix(c->Rows() - 1, 1, QStringLiteral("X"));
        }
    }
    // The heading is fixed only when a category row stands below it.
    if (c->Rows() > 1)
        c->setFixedRows(1);
    modTabla::FormatoTabla(c, 8);
    c->setColWidth(0, 2500);
    c->setColWidth(1, 800);
}

// Reads the three general rows again and overwrites unsaved edits in those boxes. A row that is
// not found leaves its box as it was, and the two grids are not touched.
void ConfiguracionDescuentos::CargarHoraFeliz()
{
    Recordset rs = DAO_XX0100().FilasHoraFeliz();
    while (!rs.Eof()) {
        const QString nombre = rs.Fields(0).toString();
        const QString texto = rs.Fields(1).toString();
        if (nombre == QLatin1String("Hora Feliz Rango")) {
            MostrarRango(texto);
        } else if (nombre == QLatin1String("Hora Feliz Descuento")) {
            TxtHFDcto->setText(texto);
        } else if (nombre == QLatin1String("Hora Feliz Aplica A")) {
            TxtDetalleHoraFeliz->setText(texto);
            ContarDetalle();
        }
        rs.MoveNext();
    }
}

void ConfiguracionDescuentos::chkHoraFeliz_Click()
{
    // The button only switches the state; the boxes show what is stored.
    if (chkHoraFeliz->text() == kHabilitar) {
        chkHoraFeliz->setText(kDeshabilitar);
        CargarHoraFeliz();
    } else {
        chkHoraFeliz->setText(kHabilitar);
    }
}

// Key filter for the hour boxes and the happy hour percent. Setting the key to 0 discards it:
// Enter is swallowed silently, and Backspace passes so that the user can correct the text.
void ConfiguracionDescuentos::TeclaHora(ui::CajaTexto* caja, int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == 8)
        return;
    if (!vb::IsNumeric(QString(QChar(KeyAscii)))) {
        ui::MsgBox(QStringLiteral("Por favor ingrese solamente numeros "), ui::vbOKOnly, gNombreEstablecimiento);
        // A wrong key empties the whole box, not just the last character, so the number has to be
        // typed again from the start.
        caja->clear();
        KeyAscii = 0;
    }
}

// Runs when either hour box loses the focus. It only warns: 22 to 6 brings up the message because
// 6 < 22, yet the values stay and can be saved. Equal hours give no warning.
void ConfiguracionDescuentos::SalidaHora()
{
    LblAy->hide();
    bool okDesde = false;
    bool okHasta = false;
    const int desde = TxtDesde->text().trimmed().toInt(&okDesde);
    const int hasta = TxtHasta->text().trimmed().toInt(&okHasta);
    // Only two readable hours are compared; an emptied box has nothing to compare yet.
    if (okDesde && okHasta && hasta < desde)
        ui::MsgBox(QStringLiteral("La Hora feliz debe iniciar a una hora \nmenor de la que termina Revise!"), ui::vbOKOnly,
                   gNombreEstablecimiento);
}

// The heading of the clicked column decides the editor: the text box for the percent, the hour
// combo for the rest. The literal has to equal the grid's heading.
void ConfiguracionDescuentos::msgHoraFelizDiaSemana_Click()
{
    FlexGrid* d = msgHoraFelizDiaSemana;
    // One editor at a time: one left open would write into the cell clicked next.
    txtHoraFelizTabla->hide();
    cboHoraFeliz->hide();
    if (!celdaEditableDia(d))
        return;
    if (d->TextMatrix(0, d->Col()) == QLatin1String("Descuento %"))
        modTabla::EditarCeldaTexto(d, txtHoraFelizTabla, d->Row(), d->Col());
    else
        editarCeldaHora(d, cboHoraFeliz);
}

// Writes to the grid's current cell, which is still the one the combo was opened on, because a
// click on another cell closes it first.
void ConfiguracionDescuentos::cboHoraFeliz_Click()
{
    msgHoraFelizDiaSemana->setTextMatrix(msgHoraFelizDiaSemana->Row(), msgHoraFelizDiaSemana->Col(),
                                         cboHoraFeliz->currentText());
    cboHoraFeliz->hide();
}

// The typed percent reaches the grid only with Enter; if the box is closed by clicking elsewhere,
// the cell keeps its old value. Other keys, and Enter on a text that is not a number, go to the
// shared number filter.
void ConfiguracionDescuentos::txtHoraFelizTabla_KeyPress(int& KeyAscii)
{
    FlexGrid* d = msgHoraFelizDiaSemana;
    if (KeyAscii == 13 && vb::IsNumeric(txtHoraFelizTabla->text())) {
        // The limit itself is refused: 89 is written to the cell, 90 is not.
        if (vb::CDbl(txtHoraFelizTabla->text()) >= 90) {
            ui::MsgBox(QStringLiteral("No es posible aplicar un descuento superiror o igual a 90%"), ui::vbExclamation,
                       gNombreEstablecimiento);
            // "00" reads as zero, so Guardar writes no row for that day.
            d->setTextMatrix(d->Row(), d->Col(), QStringLiteral("00"));
        } else {
            d->setTextMatrix(d->Row(), d->Col(), txtHoraFelizTabla->text());
        }
        txtHoraFelizTabla->hide();
        KeyAscii = 0;
        return;
    }
    Utilidades::ValidarTeclaNumero(KeyAscii, false);
}

// Toggles the mark in the grid only; the store changes when Guardar runs. Row 0 is the heading and
// is ignored.
void ConfiguracionDescuentos::msgHoraFelizCategorias_Click()
{
    FlexGrid* c = msgHoraFelizCategorias;
    if (c->Row() < 1)
        return;
    c->setTextMatrix(c->Row(), 1, c->TextMatrix(c->Row(), 1) == QLatin1String("X") ? QString() : QStringLiteral("X"));
}

// Writes the single values first, then replaces the weekday and category rows as a whole. It
// relies on both grids being fully loaded, because rows missing from them are deleted from the
// store.
void ConfiguracionDescuentos::Guardar()
{
    DAO_XX0100 dao;
    escribir(QStringLiteral("Descuento"), aplica(chkDescuento));
    escribir(QStringLiteral("Valor Descuento"), comoNumero(TextValorDescuento->text()));
    // Validar has let only hours of 0 to 23 through.
    escribir(QStringLiteral("Hora Feliz Rango"), HorasVentana::Tiempo(HorasVentana::Hora(TxtDesde->text())) +
                                                     QStringLiteral("**") +
                                                     HorasVentana::Tiempo(HorasVentana::Hora(TxtHasta->text())));
    escribir(QStringLiteral("Hora Feliz Descuento"), TxtHFDcto->text());
    // Trimming drops the blank that the load puts in the box when there is no description.
    escribir(QStringLiteral("Hora Feliz Aplica A"), TxtDetalleHoraFeliz->text().trimmed());
    // After the row exists, so that a new row takes the switch too.
    dao.SetVisible(QStringLiteral("Hora Feliz Aplica A"), chkHoraFeliz->text() == kDeshabilitar);
    // The old rows go first, so that a day whose percent was removed or set to zero does not keep
    // its earlier discount.
    dao.LimpiarHoraFelizDia();
    FlexGrid* d = msgHoraFelizDiaSemana;
    for (int n = 1; n < d->Rows(); ++n) {
        const QString valor = d->TextMatrix(n, 3);
        // Row 5 with 18, 20 and 15 is stored as "Hora Feliz Dia 5" with "18**20" and "15". Empty,
        // zero and non-numeric percents leave the day without a row.
        if (vb::IsNumeric(valor) && vb::CDbl(valor) > 0)
            dao.setVariable(QStringLiteral("Hora Feliz Dia ") + QString::number(n),
                            d->TextMatrix(n, 1) + QStringLiteral("**") + d->TextMatrix(n, 2), valor, 0);
    }
    // Likewise, an unmarked category loses its row here, and only those marked "X" are written
    // again below.
    dao.LimpiarHoraFelizCategoria();
    FlexGrid* c = msgHoraFelizCategorias;
    for (int r = 1; r < c->Rows(); ++r)
        if (c->TextMatrix(r, 1) == QLatin1String("X"))
            escribir(QStringLiteral("HFC ") + c->TextMatrix(r, 0), kAplica);
}
