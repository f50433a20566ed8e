#pragma once
// The register of third parties: the one door to TERCEROS and its branches (SUCYAGEN,
// placed in the municipalities of PSYAG). Screens and data classes keep their own
// instance and pass TipoTercero records to and from it.
//
// Adding and changing a third party queue the row in the outbox (table code 12, also to
// every sister site); deleting and changing the roles queue nothing. Each write runs in
// one transaction with its outbox row. Every text reaches SQL as a bound parameter.
// Looking up a key that does not exist is no error: the fresh record comes back.

#include <QString>
#include <QStringList>

#include "foundation/DAO_Comunicaciones.h"
#include "TipoRegistroTercero.h"
#include "foundation/TipoTercero.h"

class DAO_Terceros {
public:
    // Adds the third party and returns its idTercero (the record's own when it gives one
    // above 0, else the one the database assigns). The record is not changed.
    qint32 RegistrarTercero(const TipoTercero& tercero);
    // Writes the record over the row with the same idTercero; false when there is no
    // such row (nothing is written then).
    bool ActualizarTercero(const TipoTercero& tercero);
    // Deletes the third party (its branches, users and ledger rows stay).
    void Eliminar(qint32 idTercero);
    // Why the third party must be kept: "" when nothing refers to it; otherwise a text
    // naming what does (the reservations desk, a user row, ledger or sales rows,
    // branches). The screens ask before Eliminar.
    QString MotivoConservar(qint32 idTercero);

    // ---- branches and agencies (SUCYAGEN) ----
    // True when any branch, of any third party, has this Nombre (without case) in the
    // municipality sucursal.Codigo.
    bool ExisteSucursal(const TipoSucursal& sucursal);
    // Adds the branch for the third party. Without an IdSyA the code is the
    // municipality's code (found by sucursal.NombreMunicipio) followed by the third
    // party's next running number there ("00001" first), computed and inserted in one
    // transaction with the outbox row (code 13, to the server). A municipality not in
    // PSYAG is refused with vb::Error and nothing is written.
    void RegistrarSucursal(const TipoTercero& tercero, const TipoSucursal& sucursal);
    // Rewrites name, address and telephone of the branch (tercero, IdSyA) and queues it;
    // true also when no such branch exists (nothing queued); false on any failure.
    bool ActualizarSucursal(const TipoSucursal& sucursal);
    // One branch by code and owner's document: Nombre, IdSyA, tercero, Direccion and
    // Telefono; the empty record when there is none.
    TipoSucursal CargarSucursal(const QString& IdSyA, const QString& tercero);
    // The third party with its branches; the fresh record when there is none.
    TipoTercero CargarTercero(qint32 idTercero);
    // Find one third party and load it: by name (without case), by first telephone, by
    // document. The fresh record when none matches.
    TipoTercero getTerceroPorNombre(const QString& Nombre);
    TipoTercero getTerceroPorTelefono(const QString& Telefono);
    TipoTercero getTerceroPorDocumento(const QString& IdDocumento);
    // Rewrites the five role marks of the row.
    void ActualizarRolesTercero(const TipoTercero& tercero);
    // Rewrites the supplier's tax data: the Ret. Fuente rate (a fraction), the ICA rate
    // (per thousand) and the marks GranContribuyente and Autorretenedor. Nothing queued.
    void ActualizarDatosTributarios(const TipoTercero& tercero);

    // ---- lists (read-only row sets, or records) ----
    // Every third party: IDTERCERO, IDDOCUMENTO, NOMBRE and a kind by position ("INTERNO"
    // employee or partner, "EXTERNO" supplier, "CLIENTE" the rest), in that order, by name.
    Recordset listaNombres();
    // Every third party: IDTERCERO, IDDOCUMENTO, the name in capitals, TIPO ("CLIENTE" or
    // "TERCERO"); customers first, by name.
    Recordset ListaClienteDocumento();
    // The customers: idtercero, NOMBRE, DOCUMENTO, DIRECCION, TELEFONO1, MAIL, and "Cupo
    // Creditos" as currency text when credit limits are in use.
    Recordset ListaClienteGeneral();
    // The customers as records (id, document, name, address, telephones); one empty
    // record when there is none.
    QList<TipoTercero> ListaClientesArray();
    // Third parties with a document: IDTERCERO, IDDOCUMENTO, NOMBRE, ACCESO ("EMPLEADO"
    // for employees, partners and others, else "PROVEEDOR"); suppliers first.
    Recordset ListaProveedores();
    // The suppliers: idtercero, NOMBRE, DOCUMENTO, DIRECCION, TELEFONO1, MAIL.
    Recordset ListaProveedorGeneral();
    // Every municipality: cODIGO, NOMBREMUNICIPIO.
    Recordset ListaPSyAGRs();
    // Search statement by name (porNombre) or first telephone: at most 5 rows IDTERCERO,
    // the name in capitals, TELEFONO1, TIPO, CL; customers first, by name. The typed
    // words are bound to @Item.
    QString ListaClienteTelefono(bool porNombre) const;

    // Statements of the search boxes (TextSearch::CargarConsulta), with the typed words
    // bound to @Item. Rows: IDTERCERO, IDDOCUMENTO, NOMBRE, TIPO ("INTERNO": has a user
    // row; "EXTERNO": none), CLIENTE, PROVEEDOR, identifcicador (orders the halves).
    // By document: the users matched by name (at most Resulatados) and the others matched
    // by document (at most 5); Empleados puts the users first. Resulatados 0: every match
    // of both halves, by name.
    QString ListaDomunentoSql(bool Empleados, qint16 Resulatados) const;
    // By name: at most Resulatados rows (8 when it is 0 or less) of each half; with
    // conDocuento the words are matched against the name followed by the document.
    QString ListaNombreSql(bool conDocuento, qint16 Resulatados) const;

    // A supplier of the supplier register, saved whole or not at all: added (its new
    // idTercero written back) or updated with its tax data, then marked as a supplier, in
    // one transaction. False when the row to update is gone (nothing written).
    bool GuardarProveedor(TipoTercero& tercero);

    // The customer of a bill, saved whole or not at all: added (its new idTercero written
    // back) or updated, then its roles, in one transaction.
    void GuardarCliente(TipoTercero& tercero);

    // ---- the registry panel of the accounting screen ----
    // The third parties whose name (porDocumento false) or document contains `texto`
    // literally ("%", "_", "*", "?", "#", "[" match themselves), without case, in key
    // order, at most `maximo`: each as {Nombre, IdDocumento}. Nothing for an empty text.
    QList<QStringList> BuscarRegistroTercero(const QString& texto, bool porDocumento, int maximo);
    // The first third party with exactly this name and document; false when there is none.
    bool CargarRegistroTercero(const QString& nombre, const QString& documento, TipoRegistroTercero& registro);
    // Adds the third party (its idTercero from the table's key) with every column of the
    // record and FIngreso as given, and queues it (table 12, "A"), in one transaction.
    // Returns the new idTercero.
    qint32 AgregarRegistroTercero(const TipoRegistroTercero& registro);
    // Rewrites every column but the name and the document of the first third party with
    // this name and document, and queues it, in one transaction; false (nothing written)
    // when there is no such row any more.
    bool ModificarRegistroTercero(const QString& nombre, const QString& documento, const TipoRegistroTercero& registro);
    // Whether PSYAG holds any municipality.
    bool HayMunicipios();
    // The municipalities whose name contains `texto` literally, without case, in name
    // order, at most `maximo`.
    QStringList MunicipiosQueContienen(const QString& texto, int maximo);

    // ---- a customer's consumption: the open day (COMANDAS) and the closed days not yet
    // reset (CONGEN rows whose usuario is NULL); sales rows only ----
    // One row per product: NOMBREPRODUCTO, FACTURADO (the absolute amounts summed, as
    // grouped text), CNT (the absolute quantities summed).
    Recordset getConsumoClienteRs(qint32 idTercero);
    // The closed days stop counting (usuario "X"); the open day keeps counting.
    void setReiniciarConsumoCliente(qint32 idTercero);
    // Signed sum of the sales amounts.
    double getTotalFacturadoCliente(qint32 idTercero);
    // Distinct invoice numbers, an invoice found in both tables counted once.
    qint32 getTotalVisitasCliente(qint32 idTercero);

private:
    TipoTercero cargarPrimero(Recordset rs);
    DAO_Comunicaciones m_comunicaciones;
};
