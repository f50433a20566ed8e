// TebrinPOS: the program's entry point.
//
// Settles the data folder (--home, else $TEBRIN_HOME, else the standard application data
// folder), wires the menu's screens and hands over to the main window, whose start-up
// reads the station file, opens (or creates) the database and shows the sign-in screen.
//   --demo     loads the demo restaurant and prints its staff's sign-in codes
//   --gallery  shows the gallery of the touch controls instead of the program

#include "AplicacionTebrin.h"
#include "Programa.h"
#include "widgets/controls/Galeria.h"
#include "foundation/Registro.h"
#include "foundation/Utilidades.h"
#include "foundation/clsConnAdmin.h"
#include "platform/ui/MsgBox.h"
#include "documents/printing/imprimir.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QWidget>

#include <sys/stat.h>

namespace {

QString carpetaDeDatos(const QCommandLineParser& args)
{
    if (args.isSet(QStringLiteral("home")))
        return QDir(args.value(QStringLiteral("home"))).absolutePath();
    const QString env = qEnvironmentVariable("TEBRIN_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

}  // namespace

int main(int argc, char** argv)
{
    // Every file the program makes (database, journal, backups, log, exports) is for the
    // account it runs under only.
    ::umask(077);
    // Its event delivery logs and shows any error a button's work lets escape.
    AplicacionTebrin app(argc, argv);
    MDIForm1::IdentificarAplicacion();
    MDIForm1::TraducirDialogosQt();
    // The database is closed before main returns, whichever way it returns: never left to
    // the destruction of globals, after Qt is gone.
    struct CierreConexion {
        ~CierreConexion() { CerrarConexion(); }
    } cierreConexion;

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("TebrinPOS, punto de venta para restaurantes y bares"));
    args.addHelpOption();
    args.addOption({QStringLiteral("home"), QStringLiteral("Carpeta de datos del programa."), QStringLiteral("carpeta")});
    args.addOption({QStringLiteral("demo"),
                    QStringLiteral("Carga el restaurante de demostración y muestra los códigos de ingreso de su "
                                   "personal.")});
    args.addOption({QStringLiteral("gallery"), QStringLiteral("Muestra la galería de controles táctiles.")});
    args.process(app);

    if (args.isSet(QStringLiteral("gallery"))) {
        QWidget* galeria = CrearGaleria();
        galeria->setAttribute(Qt::WA_DeleteOnClose);
        galeria->show();
        return app.exec();
    }

    const QString carpeta = carpetaDeDatos(args);
    if (!MDIForm1::PrepararCarpetaDatos(carpeta)) {
        ui::MsgBox(QStringLiteral("No se pudo crear la carpeta de datos ") + carpeta, ui::vbCritical);
        return 1;
    }
    Utilidades::EstablecerRutaAplicacion(carpeta);
    Registro::Iniciar(carpeta);
    const QString aviso = MDIForm1::AvisoCarpetaDatos(carpeta);
    if (!aviso.isEmpty())
        Registro::Escribir(Registro::Nivel::Advertencia, QStringLiteral("Inicio"), aviso);
    // The demo prints on file printers of its own data folder.
    if (args.isSet(QStringLiteral("demo"))) {
        QFile lista(carpeta + QStringLiteral("/impresoras-archivo"));
        if (!lista.exists() && lista.open(QIODevice::WriteOnly | QIODevice::Text))
            lista.write("CAJA\nCOCINA\nBAR\n");
    }
    imprimir::CargarImpresorasArchivo(carpeta);

    if (!MDIForm1::Form_Initialize())
        return 1;
    RegistrarServiciosPrograma();
    MDIForm1::Opciones opciones;
    opciones.demo = args.isSet(QStringLiteral("demo"));
    if (!MDIForm1::instance()->Form_Load(opciones))
        return 1;
    return app.exec();
}
