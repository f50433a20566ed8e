#pragma once
// Delivery customers: table Clientes (address, telephone, comments) joined to the
// customer's PW row (name, document, photo) by idTercero, and the habits of a customer
// (preferenciasClientes, matched by telephone and name as texts).
//
// A customer's PW row carries access and labour "CLIENTE": it never signs in or
// approves. Every text is bound; the containment search escapes "%" and "_".
// The members that report on their own show the box through the one message seam and
// give Nothing (or the fresh record); the others raise vb::Error.

#include <QString>
#include <memory>

#include "foundation/clsConnAdmin.h"
#include "TipoCliente.h"

class Dao_Pw;

class DAO_Clientes {
public:
    DAO_Clientes();
    ~DAO_Clientes();

    // Every customer: idtercero, telefono, nombre, direccion. Nothing after a failure.
    Recordset ListaTelefonoNombre();
    // Registers the customer: its user row (when idTercero is 0; the key is written back)
    // and its Clientes row (unless it has one), in one transaction; the key of the
    // customer's row.
    qint32 RegistrarCliente(TipoCliente& cliente);
    // nombre, id of the customers with that telephone. Nothing after a failure.
    Recordset ConsultarClientes(const QString& telefono);
    // The customer of cliente.idTercero; with soloUsuario, a user without a Clientes row
    // gives its name, document and photo.
    TipoCliente CargarCliente(TipoCliente& cliente, bool& soloUsuario);
    // One row per product bought: CANT (absolute quantities summed), Producto, VAL
    // (values summed). Nothing after a failure.
    Recordset getPreferenciasClienteRs(const QString& telefono, const QString& nombre);
    TipoCliente getClientePorDocumento(const QString& documento);
    TipoCliente getClientePorNombre(const QString& nombre);
    // At most five customers whose name followed by document contains the text
    // (ACCION "CLIENTE"); when none, at most five users (ACCION "OTROS").
    Recordset ConsultarClientesNombreDocumento(const QString& nombre);

private:
    Dao_Pw& usuarios();
    std::unique_ptr<Dao_Pw> m_usuarios;
};
