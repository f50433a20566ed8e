#pragma once
// What the settings panel writes besides the keys themselves: the settings rows queued
// for the server (table code 26) and the establishment's third party. Holds no state;
// every write joins the caller's transaction when there is one. Errors pass to the
// caller as vb::Error.

#include "platform/ado/Recordset.h"

#include <QString>
#include <QStringList>

struct TipoTercero;

class DAO_Configuracion {
public:
    // Keys that hold secrets: they never leave the station.
    static const QStringList& ClavesPrivadas();

    // Every settings row except those of ClavesPrivadas.
    Recordset FilasParaServidor();
    // One request row (code 26, function "E") and then every row of FilasParaServidor
    // (code 26, function "A"), all for the server.
    void EncolarParaServidor();
    // Asks the server to replace its catalogue (requests for supplies, products and
    // recipes, function "E") and queues every supply, product and recipe row for it, in
    // one transaction.
    void SubirCatalogo();
    // Asks the server for the list of branches and agencies.
    void SolicitarSucursales();
    // Finds the third party by its document and rewrites it from `datos` (name, document,
    // address, telephones, representative, document type, regime), marked as a branch of
    // the installation (SyA), with the role "other" and the installation's client id; adds
    // it when no party has that document. Nothing when the document is empty.
    void RegistrarEstablecimiento(const TipoTercero& datos);

    // The supplies whose trimmed code has 8 characters, by name: Nombre, Codigo and their
    // inventory list (Inventario).
    Recordset InsumosInventario();
    // Puts the supply in the inventory list `numero` (0: none) at once. False when no
    // supply of 8 characters has that code.
    bool AsignarListaInventario(const QString& codigo, int numero);
};
