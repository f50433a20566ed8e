/*
 * Edits one user's record: the form is filled from the user, access and person stores and written
 * back as a new or a changed user. Showing the dialog runs Form_Activate once per opening; it
 * loads the lists and then shows the stored user or prepares an empty form, depending on
 * idTercero, which has to be set before the show. The caption of btnModificar then carries the
 * mode and decides which save runs. The photo travels apart from the text fields, in m_foto.
 * Leaving through done clears idTercero and the loaded flag, so the shared instance starts afresh
 * next time.
 */
#include "dlgAcceso.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/controls/DialogoArchivo.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Dao_Pw.h"

namespace {

// The save methods trim the text of these boxes, so the blanks reach neither the person lookup nor
// the stored record.
const QString kTres = QStringLiteral("   ");  // the boxes show stored names after three blanks
const QString kTituloInfo = QStringLiteral("Registro de Informacion");
const QString kTituloError = QStringLiteral("Error en los Datos");

// The box is a child of `padre`, which deletes it. The height is fixed at 600 twips, nominally 40
// pixels at 96 dpi, so a row of the form has to leave at least that much room.
QLineEdit* caja(QWidget* padre, const QString& nombre, int x, int y, int ancho)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setGeometry(ui::RectTw(x, y, ancho, 600));
    ui::CajaTactil(t);
    return t;
}

// A caption left of its box; `ancho` ends it before a box that starts closer than 1300 twips.
void etiqueta(QWidget* padre, const QString& texto, int x, int y, int ancho = 1300)
{
    auto* l = new QLabel(texto, padre);
    l->setGeometry(ui::RectTw(x, y, ancho, 300));
}

}  // namespace

dlgAcceso* dlgAcceso::instance()
{
    return ui::InstanciaGlobal<dlgAcceso>();
}

// Builds and connects the widgets without reading any store. The items put in the two combo boxes
// here are only a starting list: CargarDatos replaces the access list on showing, and the labour
// list when the store has one.
dlgAcceso::dlgAcceso(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgAcceso"));
    setWindowTitle(QStringLiteral("Datos de usuario"));
    setModal(true);
    resize(ui::SizeTw(10200, 8400));

    FrameDatos = new QGroupBox(QStringLiteral("Datos Personales"), this);
    FrameDatos->setGeometry(ui::RectTw(120, 120, 9900, 2400));
    etiqueta(FrameDatos, QStringLiteral("*Nombre"), 120, 360);
    TextNombre = new TextSearch(FrameDatos);
    TextNombre->setObjectName(QStringLiteral("TextNombre"));
    TextNombre->setGeometry(ui::RectTw(1500, 300, 4600, 600));
    // The caption is cut to 960 because the default 1300 would run into the next box: 6300 + 960 =
    // 7260, just short of the box at 7300. The address caption below follows the same sum, 4000 +
    // 1140 = 5140 before 5200.
    etiqueta(FrameDatos, QStringLiteral("*Cedula"), 6300, 360, 960);
    TextCedula = new TextSearch(FrameDatos);
    TextCedula->setObjectName(QStringLiteral("TextCedula"));
    TextCedula->setGeometry(ui::RectTw(7300, 300, 2400, 600));
    ui::CajasTactiles({TextNombre, TextCedula});
    etiqueta(FrameDatos, QStringLiteral("Telefono"), 120, 1260);
    TextTelefono = caja(FrameDatos, QStringLiteral("TextTelefono"), 1500, 1140, 2400);
    etiqueta(FrameDatos, QStringLiteral("Dirección"), 4000, 1260, 1140);
    TextDireccion = caja(FrameDatos, QStringLiteral("TextDireccion"), 5200, 1140, 4500);

    FrameConfiguracion = new QGroupBox(QStringLiteral("Datos de Configuracion"), this);
    FrameConfiguracion->setGeometry(ui::RectTw(120, 2640, 9900, 4400));
    QWidget* f = FrameConfiguracion;
    etiqueta(f, QStringLiteral("Acceso"), 120, 450);
    cmbAcceso = new QComboBox(f);
    cmbAcceso->setObjectName(QStringLiteral("cmbAcceso"));
    // Editable so that MostrarDatos can show a stored access value through setEditText even when
    // the list does not contain it; the save takes currentText, so typed text counts as well.
    // ComboLabor works the same way.
    cmbAcceso->setEditable(true);
    cmbAcceso->setGeometry(ui::RectTw(1500, 300, 2400, 600));
    cmbAcceso->addItems({QStringLiteral("MESERO"), QStringLiteral("CAJERO"), QStringLiteral("COCINA"),
                         QStringLiteral("MAESTRO"), QStringLiteral("NEGADO"), QStringLiteral("BODEGA"),
                         QStringLiteral("AUXILIAR"), QStringLiteral("SUPERVISOR")});
    // Each row a finger high (600 twips), 660 apart.
    etiqueta(f, QStringLiteral("Base"), 120, 1110);
    // The box starts 150 twips above its caption, which centres the 300 high caption on the 600
    // high box: (600 - 300) / 2 = 150. Keep that offset when moving a row.
    TextBase = caja(f, QStringLiteral("TextBase"), 1500, 960, 2400);
    etiqueta(f, QStringLiteral("Nick"), 120, 1770);
    TextNick = caja(f, QStringLiteral("TextNick"), 1500, 1620, 2400);
    etiqueta(f, QStringLiteral("Codigo"), 120, 2430);
    TextCodigo = caja(f, QStringLiteral("TextCodigo"), 1500, 2280, 2400);
    etiqueta(f, QStringLiteral("Labor"), 120, 3090);
    ComboLabor = new QComboBox(f);
    ComboLabor->setObjectName(QStringLiteral("ComboLabor"));
    ComboLabor->setEditable(true);
    ComboLabor->setGeometry(ui::RectTw(1500, 2940, 2400, 600));
    ComboLabor->addItems({QStringLiteral("MESERO"), QStringLiteral("CAJERO"), QStringLiteral("COCINA"),
                          QStringLiteral("MAESTRO"), QStringLiteral("NEGADO"), QStringLiteral("BODEGA"),
                          QStringLiteral("AUXILIAR")});
    LabelRegistro = new QLabel(QStringLiteral("Registro--"), f);
    LabelRegistro->setObjectName(QStringLiteral("LabelRegistro"));
    LabelRegistro->setGeometry(ui::RectTw(120, 3660, 3800, 300));
    Picture1 = new QLabel(f);
    Picture1->hide();  // holds the photo to store; Image1 shows it
    Image1 = new QLabel(f);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(ui::RectTw(4400, 300, 2400, 2400));
    // The photo is stretched to the square label, so one that is not square appears distorted
    // here; the stored image is m_foto and keeps its own size.
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    CommandImagen1 = new QPushButton(QStringLiteral("Cargar Imagen"), f);
    CommandImagen1->setObjectName(QStringLiteral("CommandImagen1"));
    CommandImagen1->setGeometry(ui::RectTw(4400, 2820, 2400, 600));
    Command10 = new QPushButton(QStringLiteral("Inicializar Clave"), f);
    Command10->setObjectName(QStringLiteral("Command10"));
    Command10->setGeometry(ui::RectTw(7100, 300, 2600, 700));

    btnModificar = new BtnGeneral(1, QStringLiteral("Grabar"), this);
    btnModificar->setObjectName(QStringLiteral("btnModificar"));
    btnModificar->move(ui::PointTw(4800, 7200));
    btnEliminar = new BtnGeneral(0, QString(), this);
    btnEliminar->setObjectName(QStringLiteral("btnEliminar"));
    btnEliminar->move(ui::PointTw(6500, 7200));
    cmdSalir = new BtnGeneral(3, QString(), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->move(ui::PointTw(8200, 7200));

    // Both search boxes report to the same slot, since a pick in either one identifies a person
    // and has to fill the other box too.
    connect(TextCedula, &TextSearch::SelectOption, this, &dlgAcceso::SeleccionarTercero);
    connect(TextNombre, &TextSearch::SelectOption, this, &dlgAcceso::SeleccionarTercero);
    connect(btnModificar, &BtnGeneral::Click, this, &dlgAcceso::btnModificar_Click);
    connect(btnEliminar, &BtnGeneral::Click, this, &dlgAcceso::btnEliminar_Click);
    // reject ends in done, so leaving by this button resets the dialog just as a successful save
    // does.
    connect(cmdSalir, &BtnGeneral::Click, this, &QDialog::reject);
    connect(Command10, &QPushButton::clicked, this, &dlgAcceso::Command10_Click);
    connect(CommandImagen1, &QPushButton::clicked, this, &dlgAcceso::CommandImagen1_Click);
}

// Defined here, where the three store classes are complete types; the header only declares them,
// and unique_ptr needs the full type to delete its object.
dlgAcceso::~dlgAcceso() = default;

// Created at the first call and kept for the life of the dialog, so building the dialog touches no
// store object. Go through this method rather than m_usuarios, which is null until then; accesos
// and terceros follow the same pattern.
Dao_Pw& dlgAcceso::usuarios()
{
    if (!m_usuarios) m_usuarios = std::make_unique<Dao_Pw>();
    return *m_usuarios;
}

DAO_Accesos& dlgAcceso::accesos()
{
    if (!m_accesos) m_accesos = std::make_unique<DAO_Accesos>();
    return *m_accesos;
}

DAO_Terceros& dlgAcceso::terceros()
{
    if (!m_terceros) m_terceros = std::make_unique<DAO_Terceros>();
    return *m_terceros;
}

void dlgAcceso::showEvent(QShowEvent* evento)
{
    setWindowIcon(QApplication::windowIcon());
    QDialog::showEvent(evento);
    // A show event also arrives when a minimised window is restored. The flag keeps such an event
    // from reloading the form over what the user has typed.
    if (!m_inicializado) Form_Activate();
}

// Both accept and reject pass through here. Clearing idTercero means that an opener who does not
// set it gets a new user, not the one edited last, and clearing the flag makes the next show load
// again.
void dlgAcceso::done(int resultado)
{
    m_inicializado = false;
    idTercero = 0;
    QDialog::done(resultado);
}

// Runs the loading steps in an order that matters: the lists and button states first, then the two
// search boxes, and the user's data last. The flag is set only at the end, once the form is
// complete.
void dlgAcceso::Form_Activate()
{
    CargarDatos();
    TextCedula->CargarConsulta(terceros().ListaDomunentoSql(true, 5));
    TextCedula->setColumnaFiltro(1);
    TextCedula->setNumeroResultados(5);
    TextCedula->setColWidth(0, 1);
    // The kind and role flags of the statement's rows are hidden, so that the list of the
    // document and the name stays inside the dialog.
    for (const qint16 marca : {3, 4, 5, 6}) TextCedula->setColWidth(marca, 0);
    TextCedula->Limpiar();
    TextCedula->setText(QString());
    TextNombre->CargarConsulta(terceros().ListaNombreSql(false, 5));
    TextNombre->setColumnaFiltro(2);
    TextNombre->setNumeroResultados(5);
    TextNombre->setColWidth(0, 1);
    TextNombre->Limpiar();
    TextNombre->setText(QString());
    // This has to follow the search set-up, which empties the identity and name boxes that
    // CargarDatos had filled. For a new user, PrepararNuevo also overrides the caption and the
    // enabled buttons that CargarDatos set for a stored one.
    if (idTercero < 1)
        PrepararNuevo();
    else
        MostrarDatos(usuarios().getPw(idTercero));
    m_inicializado = true;
}

// Puts the dialog in the state for changing a stored user, with all buttons enabled, and shows
// whatever the store now returns for idTercero. It serves the opening as well as the refresh after
// a deletion.
void dlgAcceso::CargarDatos()
{
    LimpiarBusquedas();
    cmbAcceso->clear();
    cmbAcceso->addItems(accesos().getAccesos());
    const QStringList labores = usuarios().getLabores();
    // The labour list is replaced only when the store's first entry has text; otherwise the
    // built-in items stay, so the combo box is not left without choices. The access list has no
    // such fallback.
    if (!labores.isEmpty() && !labores.first().isEmpty()) {
        ComboLabor->clear();
        ComboLabor->addItems(labores);
    }
    MostrarDatos(usuarios().getPw(idTercero));
    btnModificar->setCaption(QStringLiteral("Modificar"));
    btnModificar->setEnabled(true);
    btnEliminar->setEnabled(true);
    Command10->setEnabled(true);
}

// The one place where the photo changes, so that m_foto and both labels stay the same picture. The
// save methods read m_foto, not the labels; a null image clears the labels and makes the saves
// pass a null pointer.
void dlgAcceso::PonerFoto(const QImage& foto)
{
    m_foto = foto;
    Picture1->setPixmap(foto.isNull() ? QPixmap() : QPixmap::fromImage(foto));
    Image1->setPixmap(foto.isNull() ? QPixmap() : QPixmap::fromImage(foto));
}

// Overwrites every field of the form with the given user, including edits not yet saved. It also
// records the employee number in m_idEmpleadoCargado, which btnEliminar_Click relies on after the
// user has edited the code box.
void dlgAcceso::MostrarDatos(const TipoUsuario& u)
{
    TextNombre->setText(kTres + u.Nombre);
    TextCedula->setText(kTres + u.Documento);
    TextCodigo->setText(QString::number(u.IdEmpleado));
    TextNick->setText(u.nick);
    TextBase->setText(vb::CStr(u.Base));
    LabelRegistro->setText(u.Fecha);
    cmbAcceso->setEditText(u.acceso);
    TextDireccion->setText(u.Direccion);
    TextTelefono->setText(u.Telefono);
    ComboLabor->setEditText(u.labor);
    m_idEmpleadoCargado = u.IdEmpleado;
    QImage foto;
    // The photo is looked up by the user's name and only for a record with an employee number. In
    // the other case the image stays null and PonerFoto clears the previous user's picture.
    if (u.IdEmpleado != 0) usuarios().getImagenUsuario(u.Nombre, foto);
    PonerFoto(foto);
}

// Turns the form that CargarDatos left behind into an empty one for a new user. The code box gets
// a number proposed by the store, which the user may change and which LeerCodigo checks again when
// saving.
void dlgAcceso::PrepararNuevo()
{
    for (QLineEdit* t : {TextTelefono, TextDireccion, TextBase, TextNick, TextCodigo}) t->clear();
    TextBase->setText(QStringLiteral("0"));
    // Preselects the second entry of the access list. The count is checked because the store's
    // list may hold fewer than two.
    if (cmbAcceso->count() > 1) cmbAcceso->setCurrentIndex(1);
    PonerFoto(QImage(Utilidades::RutaAplicacion() + QStringLiteral("/imagenes/imgt0/1.jpg")));
    TextCodigo->setText(QString::number(usuarios().NuevoIdempleado()));
    // With 0 here btnEliminar_Click has no user to delete, even apart from its button being
    // disabled.
    m_idEmpleadoCargado = 0;
    btnModificar->setCaption(QStringLiteral("Grabar"));
    btnModificar->setEnabled(true);
    // There is no stored user whose key could be reset yet.
    Command10->setEnabled(false);
    btnEliminar->setEnabled(false);
}

// Fills the four person fields from the register and leaves the nick, code, base, access and
// labour as they are. idTercero does not change either: the pick alters which person is typed in,
// not which user is being edited.
void dlgAcceso::SeleccionarTercero(const QStringList& fila)
{
    // The first value of the picked row is the person id. An empty row or a first value that is
    // not a number leaves the form untouched.
    if (fila.isEmpty() || !vb::IsNumeric(fila.first())) return;
    const TipoTercero t = terceros().CargarTercero(vb::CLng(fila.first()));
    TextCedula->setText(kTres + t.IdDocumento);
    TextNombre->setText(kTres + t.Nombre);
    TextDireccion->setText(t.Direccion);
    TextTelefono->setText(t.Telefono1);
}

void dlgAcceso::btnModificar_Click()
{
    // The caption doubles as the mode switch: PrepararNuevo sets "Grabar" and CargarDatos sets
    // "Modificar". Changing either text there without this comparison would send saves to the
    // wrong method.
    if (btnModificar->Caption() == QLatin1String("Grabar"))
        GuardarNuevo();
    else
        GuardarCambios();
    // The search's results are dropped after every attempt; the number typed stays, so that
    // a refused save is not followed by a second one under an emptied identification.
    TextCedula->Limpiar();
}

// Reads the employee number from the code box and has the store check it for the given person; a
// new user passes 0 as `idPersona`. On failure it shows the message itself and puts the focus on
// the box, so callers just return. `numero` may have been written even then and is to be used only
// after true.
bool dlgAcceso::LeerCodigo(qint32 idPersona, qint32& numero)
{
    const QString texto = vb::Trim(TextCodigo->text());
    bool valido = !texto.isEmpty();
    // Checked digit by digit because toInt alone would accept a sign or surrounding spaces: "+5"
    // is refused here.
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) valido = false;
    if (valido) {
        // toInt clears the flag when the digits do not fit 32 bits, so 3000000000 is refused, as
        // is 0 by the next test. The store is asked only once the number itself is sound.
        numero = texto.toInt(&valido);
        valido = valido && numero > 0 && usuarios().ValidaIdEmpleado(idPersona, numero);
    }
    if (!valido) {
        ui::MsgBox(QStringLiteral("codigo para el registro no valido"), ui::vbCritical, kTituloError);
        TextCodigo->setFocus();
    }
    return valido;
}

// Checks name, identity number, nick and code in that order and stops at the first failure with
// the focus on the box concerned. Only then is the record assembled and stored; a refusal leaves
// the dialog open.
void dlgAcceso::GuardarNuevo()
{
    const QString nombre = vb::Trim(TextNombre->Text());
    const QString documento = vb::Trim(TextCedula->Text());
    const TipoTercero persona = terceros().getTerceroPorDocumento(documento);
    if (nombre.isEmpty()) {
        ui::MsgBox(QStringLiteral("Es necesario especificar un Nombre"), ui::vbInformation, kTituloInfo);
        TextNombre->setFocus();
        return;
    }
    if (documento.isEmpty()) {
        ui::MsgBox(QStringLiteral("Es necesario especificar un Numero de Identificación"), ui::vbInformation,
                   kTituloInfo);
        TextCedula->setFocus();
        return;
    }
    if (TextNick->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Es necesario especificar un Nombre"), ui::vbInformation, kTituloInfo);
        TextNick->setFocus();
        return;
    }
    qint32 numero = 0;
    if (!LeerCodigo(0, numero)) return;

    TipoUsuario u;
    // The person id comes from looking up the typed document, not from the row picked earlier, so
    // it matches the number that is saved even if that was edited after the pick.
    u.idTercero = persona.idTercero;
    u.Nombre = nombre;
    u.Documento = documento;
    u.IdEmpleado = numero;
    u.nick = TextNick->text();
    u.Direccion = TextDireccion->text();
    u.Telefono = TextTelefono->text();
    u.labor = ComboLabor->currentText();
    // A base that is not a number is stored as 0 for a new user, whereas GuardarCambios refuses it
    // with a message.
    u.Base = vb::IsNumeric(TextBase->text()) ? double(vb::CLng(TextBase->text())) : 0;
    u.Fecha = LabelRegistro->text();
    u.acceso = cmbAcceso->currentText();
    double resultado = 0;
    try {
        // A vb::Error is logged and turned into 0, which is also treated as a failure, so both
        // ways of failing end in the same message. Only a result above 0 closes the dialog.
        resultado = usuarios().setNuevoUsuario(u, m_foto.isNull() ? nullptr : &m_foto);
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("dlgAcceso: no se pudo registrar el usuario:") << e.Description();
        resultado = 0;
    }
    if (resultado > 0) {
        ModuleMsg::MsgInformacion(QStringLiteral("Datos Correctamente Almacenados"),
                                  QStringLiteral("Confirmacion de Registro"));
        accept();
    } else {
        ui::MsgBox(QStringLiteral("Error en el registro"), ui::vbCritical, kTituloError);
    }
}

// Stores the changes to an existing user. The code is checked against idTercero, so the store
// knows whose number it is, and the base has to be numeric before anything is written.
void dlgAcceso::GuardarCambios()
{
    qint32 numero = 0;
    if (!LeerCodigo(idTercero, numero)) return;
    if (!vb::IsNumeric(TextBase->text())) {
        ui::MsgBox(QStringLiteral("La base debe ser un número"), ui::vbCritical, kTituloError);
        TextBase->setFocus();
        return;
    }
    const TipoTercero persona = terceros().getTerceroPorDocumento(vb::Trim(TextCedula->Text()));
    TipoUsuario u;
    u.idTercero = persona.idTercero;
    u.Nombre = vb::Trim(TextNombre->Text());
    u.Documento = vb::Trim(TextCedula->Text());
    u.lugar = QStringLiteral("Tebrin Soporte Técnico");
    u.nick = TextNick->text();
    u.Base = vb::CDbl(TextBase->text());
    u.Fecha = LabelRegistro->text();
    u.acceso = cmbAcceso->currentText();
    u.IdEmpleado = numero;
    u.Telefono = TextTelefono->text();
    u.Direccion = TextDireccion->text();
    u.labor = ComboLabor->currentText();
    bool guardado = false;
    try {
        guardado = usuarios().setModificarUsuario(u, m_foto.isNull() ? nullptr : &m_foto);
    } catch (const vb::Error& e) {
        // `guardado` is still false when the store throws, so the error reaches the user through
        // the same message as a plain refusal and the form stays open.
        qWarning().noquote() << QStringLiteral("dlgAcceso: no se pudo modificar el usuario:") << e.Description();
    }
    if (guardado) {
        ModuleMsg::MsgInformacion(QStringLiteral("Datos Correctamente Almacenados"),
                                  QStringLiteral("Confirmacion de Registro"));
        accept();
    } else {
        ui::MsgBox(QStringLiteral("Error en el registro"), ui::vbCritical, kTituloError);
    }
}

// Deletes after a confirmation; any answer but yes leaves everything as it was. The dialog stays
// open afterwards and the form is read again from the store.
void dlgAcceso::btnEliminar_Click()
{
    if (ui::MsgBox(QStringLiteral("¿Esta seguro que desea elimiar el registro?"), ui::vbYesNo,
                   gNombreEstablecimiento) != ui::vbYes)
        return;
    // The user shown is deleted by its own stored number, whatever the code box holds now.
    if (m_idEmpleadoCargado > 0) usuarios().Eliminar(m_idEmpleadoCargado);
    CargarDatos();
}

// Resets the key of the stored user behind idTercero at once, without waiting for the form to be
// saved; a new user has no such id and is ignored.
void dlgAcceso::Command10_Click()
{
    if (idTercero < 1) return;
    if (usuarios().InicializarClave(idTercero)) {
        // By now the key has been reset, so a failure to read the initial key must not look like a
        // failed reset: the text stays empty and the confirmation still appears.
        QString pin;
        try {
            pin = ClavesUsuario::ClaveInicial();
        } catch (const vb::Error&) {
        }
        ModuleMsg::MsgInformacion(QStringLiteral("Clave inicializada '") + pin + QStringLiteral("'"),
                                  gNombreEstablecimiento);
    } else {
        ui::MsgBox(QStringLiteral("No se pudo inicializar la clave"), ui::vbExclamation, gNombreEstablecimiento);
    }
}

// Changes only the photo held by the form; it reaches the store with the next save. Cancelling or
// choosing a file that cannot be read keeps the current photo.
void dlgAcceso::CommandImagen1_Click()
{
    const QString archivo =
        ElegirArchivo ? ElegirArchivo()
                      : DialogoArchivo::Abrir(
                            this, QStringLiteral("Abrir Imagen"), QString(),
                            QStringLiteral("Imágenes Bmp,Gif, Jpg) (*.bmp *.gif *.jpg *.jpeg);;Todos (*.*)"));
    if (archivo.isEmpty()) return;
    QImageReader lector(archivo);
    const QImage foto = lector.read();
    // The reader returns a null image when it cannot decode the file, which covers the "all files"
    // filter letting other types through.
    if (foto.isNull()) {
        ui::MsgBox(QStringLiteral("El archivo elegido no es una imagen"), ui::vbExclamation, kTituloError);
        return;
    }
    PonerFoto(foto);
}
