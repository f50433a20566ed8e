#include "MDIForm1.h"

#include "widgets/controls/RecursosControles.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Registro.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/dlgCompactarBd.h"
#include "foundation/frmPreLoad.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DireccionServidor.h"
#include "platform/ui/EnterDeLaCaja.h"
#include "platform/ui/EscapeCancela.h"
#include "platform/ui/EstiloTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VentanaEnPantalla.h"
#include "platform/vb/VB.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/Sesion.h"
#include "ClaveAdicional.h"
#include "Demostracion.h"
#include "Frmmesero.h"
#include "InicioBaseDatos.h"
#include "ProgramasEstacion.h"

#include <QApplication>
#include <QLocale>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLockFile>
#include <QTranslator>
#include <QScreen>
#include <QTextStream>

#include <exception>

namespace {

const QString kArchivoPredeterminado = QStringLiteral("Tebrin.db");

void ErrorFatal(const QString& texto)
{
    Registro::Escribir(Registro::Nivel::Error, QStringLiteral("Inicio"), texto);
    ui::CajaMensaje caja(QMessageBox::Critical, ui::TituloAplicacion(), texto);
    caja.setWindowIcon(QApplication::windowIcon());
    caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    caja.exec();
}

}  // namespace

MDIForm1* MDIForm1::instance()
{
    return ui::InstanciaGlobal<MDIForm1>();
}

MDIForm1::MDIForm1()
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("TebrinPOS"));
    // Escape on the sign-in never ends the program.
    setProperty(ui::kEscapeSinCerrar, true);
}

MDIForm1::~MDIForm1() = default;

void MDIForm1::IdentificarAplicacion()
{
    QApplication::setApplicationName(QStringLiteral("TebrinPOS"));
    QApplication::setOrganizationName(QStringLiteral("TebrinPOS"));
    // Calendars, date pickers and spin boxes speak the restaurant's language (month and
    // day names, the decimal comma), whatever the machine's own locale is.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));
}

namespace {

// The standard buttons' texts in Spanish, for a machine without Qt's translation files.
class TraduccionBotones : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override
    {
        if (qstrcmp(contexto, "QPlatformTheme") != 0 && qstrcmp(contexto, "QDialogButtonBox") != 0 &&
            qstrcmp(contexto, "QMessageBox") != 0 && qstrcmp(contexto, "QInputDialog") != 0)
            return {};
        static const QHash<QByteArray, QString> tabla = {
            {"OK", QStringLiteral("Aceptar")},         {"&OK", QStringLiteral("&Aceptar")},
            {"Cancel", QStringLiteral("Cancelar")},    {"&Cancel", QStringLiteral("&Cancelar")},
            {"Yes", QStringLiteral("Sí")},             {"&Yes", QStringLiteral("&Sí")},
            {"No", QStringLiteral("No")},              {"&No", QStringLiteral("&No")},
            {"Yes to &All", QStringLiteral("Sí a &todo")}, {"N&o to All", QStringLiteral("N&o a todo")},
            {"Close", QStringLiteral("Cerrar")},       {"&Close", QStringLiteral("&Cerrar")},
            {"Save", QStringLiteral("Guardar")},       {"&Save", QStringLiteral("&Guardar")},
            {"Save All", QStringLiteral("Guardar todo")}, {"Open", QStringLiteral("Abrir")},
            {"Apply", QStringLiteral("Aplicar")},      {"Reset", QStringLiteral("Restablecer")},
            {"Discard", QStringLiteral("Descartar")},  {"Don't Save", QStringLiteral("No guardar")},
            {"Close without Saving", QStringLiteral("Cerrar sin guardar")},
            {"Abort", QStringLiteral("Interrumpir")},  {"Retry", QStringLiteral("Reintentar")},
            {"Ignore", QStringLiteral("Ignorar")},     {"Help", QStringLiteral("Ayuda")},
            {"Restore Defaults", QStringLiteral("Restaurar valores predeterminados")},
            {"Show Details...", QStringLiteral("Mostrar detalles...")},
            {"Hide Details...", QStringLiteral("Ocultar detalles...")},
        };
        return tabla.value(QByteArray(texto));
    }
};

}  // namespace

void MDIForm1::TraducirDialogosQt()
{
    static bool hecho = false;
    if (hecho || !qApp)
        return;
    hecho = true;
    // Installed last, searched first: Qt's translation answers what it knows.
    QCoreApplication::installTranslator(new TraduccionBotones(qApp));
    auto* qt = new QTranslator(qApp);
    if (qt->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

bool MDIForm1::PrepararCarpetaDatos(const QString& carpeta)
{
    // A folder that exists keeps its mode: it may be the user's own (a home folder).
    const QString ruta = QDir::cleanPath(QDir(carpeta).absolutePath());
    if (QFileInfo(ruta).isDir())
        return true;
    // The folders made here, from the first missing one down, are for the program's
    // account only.
    QStringList nuevas;
    for (QString p = ruta; !QFileInfo::exists(p);) {
        nuevas << p;
        const QString padre = QFileInfo(p).path();
        if (padre == p)
            break;
        p = padre;
    }
    if (!QDir().mkpath(ruta))
        return false;
    for (const QString& nueva : std::as_const(nuevas))
        QFile::setPermissions(nueva, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QString MDIForm1::AvisoCarpetaDatos(const QString& carpeta)
{
    const QFileInfo info(carpeta);
    const QFileDevice::Permissions otros = QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther;
    if (!info.isDir() || !(info.permissions() & otros))
        return {};
    return QStringLiteral("Otras cuentas de este equipo pueden ver el contenido de la carpeta de datos %1. Los "
                          "archivos del programa son solo de su cuenta, pero conviene que la carpeta también lo "
                          "sea (chmod 700).")
        .arg(carpeta);
}

QLockFile*& MDIForm1::bloqueo()
{
    static QLockFile* archivo = nullptr;
    return archivo;
}

// ---------------------------------------------------------------------------------
// Step 1: one copy of the program per data folder
// ---------------------------------------------------------------------------------

bool MDIForm1::Form_Initialize()
{
    if (bloqueo())
        return true;
    auto* archivo = new QLockFile(Utilidades::RutaAplicacion() + QStringLiteral("/tebrinpos.lock"));
    // A lock left by a copy that ended abruptly is recognised by its process id; age alone
    // never makes a lock stale.
    archivo->setStaleLockTime(0);
    if (!archivo->tryLock(0)) {
        const QLockFile::LockError motivo = archivo->error();
        delete archivo;
        // Only a lock held by another copy means another copy; a folder that cannot be
        // written (permissions, a full disk, a path that is not a folder) is said as such.
        if (motivo == QLockFile::LockFailedError)
            ui::MsgBox(QStringLiteral("La Aplicación ya esta en ejecución"), ui::vbExclamation,
                       ui::TituloAplicacion());
        else
            ErrorFatal(MensajeCarpetaNoEscribible(Utilidades::RutaAplicacion(), motivo == QLockFile::PermissionError));
        return false;
    }
    bloqueo() = archivo;
    qAddPostRoutine(&MDIForm1::LiberarInstancia);
    return true;
}

QString MDIForm1::MensajeCarpetaNoEscribible(const QString& carpeta, bool sinPermiso)
{
    return QStringLiteral("No se puede escribir en la carpeta de datos %1: %2. El programa necesita escribir en "
                          "ella para funcionar.")
        .arg(carpeta, sinPermiso ? QStringLiteral("no hay permiso de escritura")
                                 : QStringLiteral("el disco está lleno o la carpeta no está disponible"));
}

void MDIForm1::LiberarInstancia()
{
    delete bloqueo();
    bloqueo() = nullptr;
}

// ---------------------------------------------------------------------------------
// Steps 2 to 9
// ---------------------------------------------------------------------------------

MDIForm1::Estacion MDIForm1::LeerAcceso(const QString& carpetaPrograma)
{
    Estacion e;
    const QString acceso = carpetaPrograma + QStringLiteral("/acceso");
    // Only a missing file means the default database: one that exists but cannot be read
    // would otherwise put a station on a new, empty database nobody reads.
    const QFileInfo infoAcceso(acceso);
    if (infoAcceso.exists() || infoAcceso.isSymLink()) {
        const QString motivo = InicioBaseDatos::MotivoIlegible(acceso);
        if (!motivo.isEmpty()) {
            e.error = InicioBaseDatos::MensajeEstacionIlegible(acceso, motivo);
            return e;
        }
    }
    const QStringList lineas = Utilidades::LeerArchivoTexto(acceso);
    const QString linea1 = QDir::fromNativeSeparators(lineas.value(0).trimmed());
    const QString linea2 = lineas.value(1);
    if (linea1.isEmpty()) {
        e.rutaBaseDatos = carpetaPrograma + QLatin1Char('/') + kArchivoPredeterminado;
        e.carpetaBaseDatos = carpetaPrograma;
        e.archivoBaseDatos = kArchivoPredeterminado;
        return e;
    }
    e.tipoTerminal = vb::UCase(vb::Trim(linea2.mid(13)));
    e.desdeArchivo = true;
    // A database server: the URI as written (the password stays in libpq's own files).
    if (ado::Connection::isServerUri(linea1)) {
        e.rutaBaseDatos = linea1;
        e.carpetaBaseDatos = carpetaPrograma;
        return e;
    }
    // A relative path is read from the data folder.
    e.rutaBaseDatos = QFileInfo(linea1).isAbsolute() ? linea1 : QDir(carpetaPrograma).absoluteFilePath(linea1);
    const int corte = int(e.rutaBaseDatos.lastIndexOf(QLatin1Char('/')));
    e.carpetaBaseDatos = e.rutaBaseDatos.left(corte + 1);
    e.archivoBaseDatos = e.rutaBaseDatos.mid(corte + 1);
    e.tipoTerminal = vb::UCase(vb::Trim(linea2.mid(13)));
    e.desdeArchivo = true;
    return e;
}

bool MDIForm1::RequiereCompactacion(qint64 bytes, int limiteMB)
{
    return vb::Round(double(bytes) / 1000000.0) > limiteMB;
}

QString MDIForm1::Titulo()
{
    // The role always closes the title, in brackets: a station with no role ends in "()".
    return QStringLiteral("TebrinPOS / %1.%2.%3 - %4 (%5)")
        .arg(TEBRIN_VERSION_MAJOR)
        .arg(TEBRIN_VERSION_MINOR)
        .arg(TEBRIN_VERSION_PATCH)
        .arg(gNombreEstablecimiento, gTipoTerminal);
}

bool MDIForm1::LeerAccesoYConectar(const Opciones& opciones)
{
    // Station file.
    const Estacion e = LeerAcceso(Utilidades::RutaAplicacion());
    if (!e.error.isEmpty()) {
        ErrorFatal(e.error);
        return false;
    }
    gRutaBaseDatos = e.rutaBaseDatos;
    gCarpetaBaseDatos = e.carpetaBaseDatos;
    gArchivoBaseDatos = e.archivoBaseDatos;
    gTipoTerminal = e.tipoTerminal;
    if (ado::Connection::isServerUri(gRutaBaseDatos))
        return ConectarServidor(opciones);
    const QFileInfo archivo(gRutaBaseDatos);
    if (e.desdeArchivo && !archivo.exists()) {
        ErrorFatal(QStringLiteral("No se encontró la base de datos %1 que indica el archivo de estación %2")
                       .arg(ado::Connection::addressWithoutPassword(gRutaBaseDatos),
                            Utilidades::RutaAplicacion() + QStringLiteral("/acceso")));
        return false;
    }
    if (archivo.exists()) {
        const QString motivo = InicioBaseDatos::MotivoIlegible(gRutaBaseDatos);
        if (!motivo.isEmpty()) {
            ErrorFatal(InicioBaseDatos::MensajeNoAbre(gRutaBaseDatos, motivo));
            return false;
        }
    }
    // The engine makes its journal files beside the database: a folder that cannot take
    // them is said as such before the engine reads the file.
    const QString motivoCarpeta = InicioBaseDatos::MotivoCarpetaNoEscribible(archivo.absolutePath());
    if (!motivoCarpeta.isEmpty()) {
        ErrorFatal(InicioBaseDatos::MensajeCarpetaNoEscribible(gRutaBaseDatos, motivoCarpeta));
        return false;
    }

    // An oversized database is compacted first (the user may decline).
    if (archivo.isFile() && RequiereCompactacion(archivo.size(), LimiteCompactacionMB)) {
        dlgCompactarBd* compactar = dlgCompactarBd::instance();
        compactar->tipo = true;
        compactar->exec();
    }

    const bool nueva = !archivo.exists();
    if (!AbrirYRevisar())
        return false;
    // The program's own files are for its own account only (the journal files hold data too).
    if (nueva)
        for (const QString& sufijo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            if (QFile::exists(gRutaBaseDatos + sufijo))
                QFile::setPermissions(gRutaBaseDatos + sufijo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return PrepararBase(opciones);
}

// A database on a server: no file to look at; the connection says what is wrong. An
// address the station file writes wrongly is said as such, ahead of anything the server did.
bool MDIForm1::ConectarServidor(const Opciones& opciones)
{
    try {
        gConexion = std::make_unique<clsConnAdmin>();
    } catch (const vb::Error& error) {
        gConexion.reset();
        const QString falta = ado::FaltaDeDireccion(gRutaBaseDatos);
        const QString acceso = Utilidades::RutaAplicacion() + QStringLiteral("/acceso");
        ErrorFatal(falta.isEmpty() ? InicioBaseDatos::MensajeNoAbre(gRutaBaseDatos,
                                                                    InicioBaseDatos::DetalleMotor(error, gRutaBaseDatos))
                                   : InicioBaseDatos::MensajeDireccionMalEscrita(gRutaBaseDatos, acceso, falta));
        return false;
    }
    return PrepararBase(opciones);
}

bool MDIForm1::PrepararBase(const Opciones& opciones)
{
    // The schema, the keys, the demo and the settings.
    try {
        EsquemaBD::Preparar(gConexion->connection());
        if (opciones.demo) {
            bool omitida = false;
            const QList<Demostracion::CodigoIngreso> codigos = Demostracion::Cargar(&omitida);
            QTextStream salida(stdout);
            if (omitida)
                salida << QStringLiteral("La base de datos %1 ya tiene personal propio: la demostración se carga "
                                         "solo en una carpeta de datos nueva (--home CARPETA).\n")
                              .arg(ado::Connection::addressWithoutPassword(gRutaBaseDatos));
            else
                salida << Demostracion::TextoCodigos(codigos);
            salida.flush();
        }
        ClavesUsuario::ProtegerClavesGuardadas();
        ClaveAdicional::ProtegerClaveGuardada();
        DAO_XX0100 ajustes;
        ajustes.VariablesEntorno();
    } catch (const vb::Error& error) {
        if (gConexion)
            gConexion->Cerrar();
        gConexion.reset();
        ErrorFatal(InicioBaseDatos::MensajeNoAbre(gRutaBaseDatos, InicioBaseDatos::DetalleMotor(error, gRutaBaseDatos)));
        return false;
    }

    setWindowTitle(Titulo());
    frmPreLoad::Cargar();
    return true;
}

bool MDIForm1::AbrirYRevisar()
{
    auto cerrar = [] {
        if (gConexion)
            gConexion->Cerrar();
        gConexion.reset();
    };
    // A damaged database is offered the repair once; a second look decides.
    for (int intento = 0;; ++intento) {
        InicioBaseDatos::Revision revision;
        try {
            gConexion = std::make_unique<clsConnAdmin>();
            revision = InicioBaseDatos::Revisar(gConexion->connection());
        } catch (const vb::Error& error) {
            cerrar();
            const QString detalle = InicioBaseDatos::DetalleMotor(error, gRutaBaseDatos);
            if (!InicioBaseDatos::TextoDeDano(detalle)) {
                ErrorFatal(InicioBaseDatos::MensajeNoAbre(gRutaBaseDatos, detalle));
                return false;
            }
            revision = {InicioBaseDatos::Estado::Danada, detalle};
        }
        if (revision.estado == InicioBaseDatos::Estado::Bien)
            return true;
        cerrar();
        if (revision.estado == InicioBaseDatos::Estado::SoloLectura) {
            ErrorFatal(InicioBaseDatos::MensajeSoloLectura(gRutaBaseDatos, revision.detalle));
            return false;
        }
        if (intento == 0) {
            dlgCompactarBd* reparar = dlgCompactarBd::instance();
            reparar->tipo = false;
            reparar->exec();
            if (reparar->exito)
                continue;
        }
        ErrorFatal(InicioBaseDatos::MensajeDanada(gRutaBaseDatos, revision.detalle));
        return false;
    }
}

bool MDIForm1::Form_Load(const Opciones& opciones)
{
    if (!LeerAccesoYConectar(opciones))
        return false;

    // Icon: the installation's own picture when it has one, else the program's.
    const QString iconoPropio = Utilidades::RutaAplicacion() + QStringLiteral("/imagenes/icono.ico");
    QIcon icono(iconoPropio);
    if (!QFileInfo::exists(iconoPropio) || icono.isNull()) {
        Frmmesero::ImgList(1);  // registers the screen's pictures
        icono = QIcon(QStringLiteral(":/sesion/icono.png"));
    }
    setWindowIcon(icono);
    QApplication::setWindowIcon(icono);
    ui::InstalarEstiloTactil();
    ui::InstalarVentanaEnPantalla();

    ProgramasEstacion::Verificar();

    Sesion::InstalarSesion();
    ui::InstalarEscapeCancela();
    ui::InstalarEnterDeLaCaja();
    TecladoEnPantalla::InstalarEnPrograma();
    Frmmesero* mesero = Frmmesero::instance();
    setCentralWidget(mesero);
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        setGeometry(pantalla->availableGeometry());
    showMaximized();
    mesero->Mostrar();
    return true;
}

// ---------------------------------------------------------------------------------
// Shut-down
// ---------------------------------------------------------------------------------

void MDIForm1::closeEvent(QCloseEvent* evento)
{
    Form_Unload();
    evento->accept();
}

void MDIForm1::Form_Unload()
{
    if (gConexion)
        gConexion->Cerrar();
    QCoreApplication::exit(0);
}

