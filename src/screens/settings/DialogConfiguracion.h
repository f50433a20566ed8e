#pragma once
// The settings panel "Panel de Configuracion": every setting of the station (rows of
// XX0100) as controls spread over 15 tabs and their inner tab strips. Opening loads every
// registered key group from the store; "Aplicar" writes them all, registers the
// establishment as a third party, queues the settings for the server and reloads the
// running program's global settings; "Salir" writes nothing.
//
// The key groups (GrupoConfiguracion) register themselves by name; the panel runs their
// steps in these orders:
//   load  1 establishment, 2 tips, 3 invoicing authority, 4 billing and order taking,
//         5 invoice layout, 6 close printouts, 7 printers, 8 invoice texts, 9 notices and
//         order-taking extras, 10 permanent discount, 11 product taxes, 12 inventory and
//         tax boxes, 13 happy hour, 14 agreements, 15 document numbers, 16 area printers,
//         17 payment means, 18 delivery, 19 supply digits, 20 courtesies, 21 notices,
//         22 price lists and credit;
//   save  1 establishment and invoicing authority, 2 order-taking modes, 3 inventory,
//         4 tax boxes, 5 tips to grouping, 6 invoice layout, 7 close printouts,
//         8 discounts, 9 document numbers, 10 printers, 11 notices and extras,
//         12 product taxes, 13 payment means, 14 delivery, 15 supply digits,
//         16 courtesies, 17 notices, 18 price lists and credit.
//
// "Aplicar" runs in one transaction: the keys, the third party and the outbox rows all
// stand or all go. A failure rolls back, tells the user and leaves the panel open with
// what was typed. The global settings are reloaded only after the commit.
//
// One instance at a time (instance()); closing the panel deletes it, so the next opening
// reads the store again.

#include "GrupoConfiguracion.h"

#include "widgets/controls/ActivacionPantalla.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class BtnGeneral;
class QTabWidget;
class QVBoxLayout;

class DialogConfiguracion : public QWidget {
    Q_OBJECT
public:
    using FabricaGrupo = std::function<std::unique_ptr<GrupoConfiguracion>(DialogConfiguracion&)>;

    // Adds (or replaces) a key group; it takes part from the next opening of the panel.
    static void RegistrarGrupo(const QString& nombre, FabricaGrupo fabrica);
    static void QuitarGrupo(const QString& nombre);
    // The groups built with the program, registered once.
    static void RegistrarGruposIncorporados();

    static DialogConfiguracion* instance();
    // True while an instance exists (the panel is open).
    static bool Abierto();

    explicit DialogConfiguracion(QWidget* parent = nullptr);
    ~DialogConfiguracion() override;

    // Fills every control from the store; false (after telling the user) when a read
    // failed, in which case "Aplicar" stays disabled so half-loaded values are never saved.
    bool CargarConfiguracion();
    // Writes every control back to the store (inside the caller's transaction, when any).
    void GuardarConfiguracion();
    // "Aplicar": save, third party, outbox, reload, close. False when nothing was kept.
    bool Aplicar();
    // "Salir": close without writing.
    void Salir();

    // Operations of the panel that no control of it starts.
    // Queues the whole catalogue for the server and says so.
    void SubirCatalogo();
    // Asks the server for the list of branches.
    void SolicitarSucursales();
    // The server update dialog, shown modally over the panel through the slot below
    // ("Opción no disponible" while nothing fills it).
    void AbrirActualizacionServidor();
    // Opens the server update dialog modally over the given window; filled by the
    // program's wiring, since the server link lives in a library above this one.
    static inline std::function<void(QWidget* padre)> actualizacionServidor;
    // The decimal key filter of the number boxes: digits, Backspace and "," pass, "."
    // becomes ",", every other key is dropped (0).
    static void FiltroTeclaDecimal(int& KeyAscii);

    // The page of a tab (the tab strips below), where groups lay out their controls, and
    // the page's layout.
    QWidget* Pagina(QTabWidget* tabs, const QString& caption) const;
    QVBoxLayout* Contenido(QWidget* pagina) const;

    QTabWidget* SSTab1 = nullptr;
    QTabWidget* SSTabEstructuraFactura = nullptr;
    QTabWidget* SSTab2 = nullptr;
    QTabWidget* sstabDescuentos = nullptr;
    QTabWidget* stbDescuentos = nullptr;
    QTabWidget* sstDescuentoConvenio = nullptr;
    BtnGeneral* ButtonAplicar = nullptr;
    BtnGeneral* ButtonSalir = nullptr;

    // The group registered under the name (null when not registered).
    GrupoConfiguracion* Grupo(const QString& nombre) const;

    static const QString kNoDisponible;

    // The outcome of a connection attempt to the server. The panel runs no such attempt
    // (it holds no server address): nothing calls them.
    void MostrarConexionExitosa();
    void MostrarErrorConexion(int numero, const QString& descripcion);

protected:
    bool event(QEvent* e) override;
    // Leaving with values typed and not applied asks first; "No" keeps the panel open.
    void closeEvent(QCloseEvent* e) override;

private:
    QTabWidget* CrearPestanas(QWidget* padre, const QStringList& captions);
    void MarcarPaginasVacias(QTabWidget* tabs);
    void Form_Activate();
    void RegistrarEstablecimiento();
    static QList<QPair<QString, FabricaGrupo>>& registro();

    QList<QPair<QString, std::shared_ptr<GrupoConfiguracion>>> m_grupos;
    // Its own lists, keypads, keys, calendars, messages and file choosers leave the panel's
    // tabs as they are; coming back from anywhere else shows the first tabs.
    ActivacionPantalla m_activacion{this, ActivacionPantalla::Propias::DePaso};
    QStringList m_estadoCargado;  // the controls as loaded or last applied
};
