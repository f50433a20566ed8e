#pragma once
// MDIForm1: the program's main window and its start-up and shut-down.
//
// Start-up, in order: refuse a second instance on the same data folder; read the station
// file "acceso" (database and role); offer compaction of an oversized database; open the
// database (a new one gets schema and seed), protect stored keys, load the demo when asked,
// load the settings; set the caption; load the start-up loader; set the icon; start the
// companion programs of a "MAESTRO" station; show the sign-in screen, which fills the
// window. Closing the window closes the connection and ends the program.
//
// Station file (data folder + "/acceso"): line 1 the database file, line 2 a 13-character
// label followed by the role (trimmed, upper-cased). A missing file, or an empty line 1,
// gives the default database "Tebrin.db" of the data folder and no role; a file that
// exists but cannot be read stops the start. A line 1 with an empty line 2 opens that
// database with no role. A database named by the station file must exist and open; the
// default one is created on first start (for the program's account only). After opening,
// a damaged database is offered the repair, a read-only one stops the start.

#include <QMainWindow>
#include <QPixmap>
#include <QString>

class QLockFile;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    static MDIForm1* instance();
    MDIForm1();
    ~MDIForm1() override;

    struct Opciones {
        bool demo = false;  // load the demo restaurant and print its staff's codes
    };

    // The program's name for the system: "TebrinPOS" (application and organisation). No
    // display name is set, so that window titles stay exactly as the program builds them
    // (a display name would be appended to each one by the window manager's frame).
    static void IdentificarAplicacion();
    // Qt's own dialogs and buttons (message boxes, input boxes, button boxes) speak
    // Spanish: Qt's Spanish translation when the machine has it, over the program's own
    // Spanish for the standard buttons. Called once the application object exists; a
    // second call changes nothing.
    static void TraducirDialogosQt();
    // Creates the data folder when missing, each folder made for the program's account
    // only (mode 0700). A folder that exists keeps its mode (it may be the user's own).
    // False when it cannot be created.
    static bool PrepararCarpetaDatos(const QString& carpeta);
    // The warning for the log when other accounts may list or enter the data folder;
    // "" when it is the program's account's alone.
    static QString AvisoCarpetaDatos(const QString& carpeta);

    // Step 1: the single-instance test for the data folder (which must be set). When
    // another copy runs there, shows "La Aplicación ya esta en ejecución" and answers false;
    // when the folder cannot be written, says so (MensajeCarpetaNoEscribible).
    static bool Form_Initialize();
    static QString MensajeCarpetaNoEscribible(const QString& carpeta, bool sinPermiso);
    // Lets another copy start on the data folder again (the program does it on its way out).
    static void LiberarInstancia();
    // Steps 2 to 9. False when start-up cannot go on (the reason has been shown).
    bool Form_Load(const Opciones& opciones);

    // ---- start-up pieces, also used by tests ----
    struct Estacion {
        QString rutaBaseDatos;
        QString carpetaBaseDatos;
        QString archivoBaseDatos;
        QString tipoTerminal;
        bool desdeArchivo = false;  // the database was named by the station file
        QString error;  // the station file exists but cannot be read: the message to show
    };
    // Reads the station file of a data folder.
    static Estacion LeerAcceso(const QString& carpetaPrograma);
    // True when a database file of `bytes` goes through compaction first: its size in
    // millions of bytes, rounded half to even, is above `limiteMB` (600 by default).
    static bool RequiereCompactacion(qint64 bytes, int limiteMB = 600);
    // "TebrinPOS / 1.0.340 - <establishment> (<role>)"; a station with no role ends in "()".
    static QString Titulo();
    // The size limit, in millions of bytes, that start-up applies (tests lower it).
    static inline int LimiteCompactacionMB = 600;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    bool LeerAccesoYConectar(const Opciones& opciones);
    // Opens gRutaBaseDatos into gConexion and checks it (damage, write); offers the repair
    // of a damaged one. False, with the message shown and no connection, when it cannot
    // be used.
    bool AbrirYRevisar();
    // A station file that names a database server: connects (the server's own message
    // when it cannot) and goes on as for a file.
    bool ConectarServidor(const Opciones& opciones);
    // Schema, seed, demo, keys and settings of the open database.
    bool PrepararBase(const Opciones& opciones);
    void Form_Unload();

    static QLockFile*& bloqueo();
};
