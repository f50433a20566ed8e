/*
 * Shows the staff as photo buttons and returns the person chosen by click or Enter. Each showing
 * passes through Form_Activate, which sizes the window, reads the staff for Accesos and rebuilds
 * the buttons, so ListaEmpleados, MatrizIndices and IndiceActual belong to that showing. A
 * person's button has the same index as in ListaEmpleados; one extra button, the last, is the red
 * highlight. Both ways of choosing end in Elegir, and done settles the result.
 */
#include "DialogSeleccionEmpleado.h"

#include "widgets/controls/BotonComando.h"
#include "widgets/controls/clasBackGround.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "data/session/Dao_Pw.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {
constexpr int kArribaMarco = 900;  // twips
constexpr int kIzquierdaMarco = 250;
constexpr int kMargen = 100;
}  // namespace

DialogSeleccionEmpleado* DialogSeleccionEmpleado::instance()
{
    return ui::InstanciaGlobal<DialogSeleccionEmpleado>();
}

qint32 DialogSeleccionEmpleado::ElegirEmpleado(const QString& accesos)
{
    DialogSeleccionEmpleado* d = instance();
    d->Accesos = accesos;
    d->exec();
    // Read only after exec: by then done has set 0 if nobody was chosen, so a choice from an
    // earlier showing doesn't come back.
    return d->idTercero;
}

DialogSeleccionEmpleado::DialogSeleccionEmpleado(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogSeleccionEmpleado"));
    setWindowTitle(QStringLiteral("Empleados"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setStyleSheet(QStringLiteral("DialogSeleccionEmpleado { background: #f4f6f8; }"));

    TextMov = new ui::CajaTexto(QStringLiteral("Elemento para mover los compoenetes"), this);
    TextMov->setObjectName(QStringLiteral("TextMov"));
    TextMov->setGeometry(-400, -400, 200, 24);  // out of sight; it only holds the focus
    TextMov->setReadOnly(true);
    TextMov->KeyDown = [this](int& KeyCode, int) {
        TextMov_KeyDown(KeyCode);
        KeyCode = 0;
    };
    // Focus given to the dialog goes to TextMov, since the arrow keys and Enter are handled there.
    setFocusProxy(TextMov);

    Label1 = new QLabel(QStringLiteral("Seleccione con un clic sobre la foto del empleado"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSize(14);
    letra.setBold(true);
    Label1->setFont(letra);
    Label1->move(ui::Px(kIzquierdaMarco), ui::Px(200));
    Label1->adjustSize();

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setStyleSheet(QStringLiteral("color: #90a4ae;"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->move(ui::Px(kIzquierdaMarco), ui::Px(kArribaMarco));

    auto* foto0 = new BotonComando(Frame1);
    foto0->setObjectName(QStringLiteral("CommandFoto"));
    foto0->setText(QStringLiteral("Nombre Y Foto del Empleado"));
    foto0->setPosicionImagen(7);
    foto0->setFocusPolicy(Qt::NoFocus);
    QFont letraBoton(QStringLiteral("Arial"));
    letraBoton.setPointSize(12);
    foto0->setFont(letraBoton);
    foto0->setColorFondo(QColor(0xff, 0xff, 0xff));
    CommandFoto = new ArregloBotones(foto0, [](QWidget* padre) -> QAbstractButton* { return new BotonComando(padre); },
                                     this);
    connect(CommandFoto, &ArregloBotones::Click, this, &DialogSeleccionEmpleado::CommandFoto_Click);

    PictureBuffer = new QLabel(this);
    PictureBuffer->setObjectName(QStringLiteral("PictureBuffer"));
    PictureBuffer->hide();
}

DialogSeleccionEmpleado::~DialogSeleccionEmpleado() = default;

void DialogSeleccionEmpleado::showEvent(QShowEvent* evento)
{
    Form_Activate();
    QDialog::showEvent(evento);
}

void DialogSeleccionEmpleado::Form_Activate()
{
    // Nine tenths of the screen, centred.
    const QRect pantalla =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    // A screen of 1024 x 768 gives 921 x 691 by integer division, placed 51 pixels from the left
    // and 38 from the top.
    const int ancho = pantalla.width() * 9 / 10;
    const int alto = pantalla.height() * 9 / 10;
    resize(ancho, alto);
    move(pantalla.x() + (pantalla.width() - ancho) / 2, pantalla.y() + (pantalla.height() - alto) / 2);
    Frame1->resize(ancho - ui::Px(500), alto - (Frame1->y() + ui::Px(500)));
    Line1->setGeometry(Frame1->x(), ui::Px(kArribaMarco - 200), Frame1->width(), 2);

    // An empty name is what tells done that nobody was chosen, so the name from the last showing
    // has to go first.
    NombreEmpleado.clear();
    IndiceActual = 0;
    if (!m_datos)
        m_datos = std::make_unique<Dao_Pw>();
    ListaEmpleados = m_datos->getUsuariosLabor(Accesos);

    // Buttons of a previous showing are unloaded first, the highlight included, so that the new
    // highlight ends up as the last element.
    CommandFoto->DescargarTodos();
    auto* primero = static_cast<BotonComando*>(CommandFoto->Item(0));
    primero->setText(QStringLiteral("Nombre Y Foto del Empleado"));
    primero->setPicture(QPixmap());
    primero->setGeometry(0, 0, Frame1->width() - ui::Px(kMargen), Frame1->height() - ui::Px(kMargen));
    primero->show();
    const auto n = qint16(ListaEmpleados.size());
    qint16 filas = 0;
    MatrizIndices = ModuleComponentes::OrganizarBotones(*CommandFoto, Frame1, n, kMargen, filas, 0, 0, 0);

    PictureBuffer->resize(primero->width() / 2, primero->height() / 2);
    if (!PintorFoto)
        PintorFoto = std::make_unique<clasBackGround>();
    for (int i = 0; i < n; ++i) {
        auto* boton = static_cast<BotonComando*>(CommandFoto->Item(i));
        const clsUsuario& persona = ListaEmpleados.at(i);
        boton->setText(persona.Nombre());
        // Starts empty in each pass, so a person without a photo gets an empty picture and not the
        // one before.
        QPixmap imagen;
        if (!persona.Imagen().isNull()) {
            PintorFoto->setForm(PictureBuffer);
            PintorFoto->setImagen(QPixmap::fromImage(persona.Imagen()));
            PintorFoto->setScaleMargin(2);
            PintorFoto->Refresh();
            imagen = clasBackGround::ImagenDe(PictureBuffer);
            PictureBuffer->clear();
        }
        boton->setPicture(imagen);
    }

    // The highlight: one more element over the first button.
    auto* marca = static_cast<BotonComando*>(CommandFoto->Load(qMax<int>(n, 1)));
    // With 5 people the buttons are 0 to 4 and the highlight is 5; with nobody it is 1, since
    // element 0 is there anyway. It starts over button 0 to match IndiceActual.
    marca->setGeometry(primero->geometry());
    marca->setText(primero->text());
    marca->setPicture(primero->picture());
    marca->setColorFondo(QColor(255, 0, 0));
    QFont letra = primero->font();
    letra.setBold(true);
    letra.setPointSizeF(primero->font().pointSizeF() + 1);
    marca->setFont(letra);
    // The highlight has to lie on top to be seen, so a click there reaches it and not the person's
    // own button.
    marca->raise();
    marca->show();

    Accesos.clear();
    TextMov->setFocus();
}

void DialogSeleccionEmpleado::CommandFoto_Click(int Index)
{
    // The last element is the highlight, which has no person of its own: a click on it means the
    // one at IndiceActual. With 5 people, a click on index 5 while IndiceActual is 2 chooses
    // person 2.
    const int persona = Index == CommandFoto->UBound() ? IndiceActual : Index;
    Elegir(persona);
}

void DialogSeleccionEmpleado::TextMov_KeyDown(int& KeyCode)
{
    if (KeyCode == 13) {
        Accesos.clear();
        Elegir(IndiceActual);
        return;
    }
    // With nobody offered there is nothing to move through.
    if (ListaEmpleados.isEmpty() || MatrizIndices.isEmpty())
        return;
    // The new index has to be kept, as Enter and a click on the highlight both choose by it.
    IndiceActual = ModuleComponentes::NavegarMatriz(qint16(KeyCode), MatrizIndices, IndiceActual, *CommandFoto);
}

void DialogSeleccionEmpleado::Elegir(int posicion)
{
    if (posicion < 0 || posicion >= ListaEmpleados.size())
        return;  // nobody there: no person is returned
    const clsUsuario& persona = ListaEmpleados.at(posicion);
    // Both fields are set before accept, because that leads to done, where an empty name counts as
    // no choice.
    idTercero = persona.id();
    NombreEmpleado = persona.Nombre();
    accept();
}

void DialogSeleccionEmpleado::done(int resultado)
{
    // QDialog brings both accepting and rejecting through here, so closing without a choice shows
    // the message and gives 0; the dialog still closes.
    if (NombreEmpleado.isEmpty()) {
        ui::MsgBox(QStringLiteral("Seleccione el empleado por favor"), ui::vbOKOnly);
        idTercero = 0;
    }
    QDialog::done(resultado);
    CommandFoto->DescargarTodos();
}
