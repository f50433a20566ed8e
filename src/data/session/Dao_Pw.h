#pragma once
// The user store (table PW): one row per person who signs in, and the person rows that
// the customer and supplier screens register. Sign-in lookup, second-key approvals,
// single-row readers, every write, and the lists and staff queries of the user screens.
//
// Keys: a sign-in code is the employee number followed by the PIN. Codes never reach SQL
// as text: rows are found by bound parameters and the PIN is checked in code against
// the stored salted hash (ClavesUsuario). New users and key resets get the default PIN
// of the settings, stored hashed; the outbox rows of users carry the hash only.
//
// Creation, change and deletion each queue one outbox row of code 25 and run in one
// transaction with the writes to the register of third parties that go with them.
// Every text reaches SQL as a bound parameter.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "foundation/clsConnAdmin.h"
#include "TipoUsuario.h"
#include "clsUsuario.h"

class DAO_Terceros;

class Dao_Pw {
public:
    Dao_Pw();
    ~Dao_Pw();
    Dao_Pw(const Dao_Pw&) = delete;
    Dao_Pw& operator=(const Dao_Pw&) = delete;

    // ---- sign-in and single users ----
    // The user whose employee number followed by PIN is `clave`, with the access profile
    // of the row; an empty user (Nombre empty) when none matches. A code of six
    // characters or fewer, or one with anything but digits, is never looked up.
    clsUsuario getUsuarioClave(const QString& clave);
    // Second-key approval: the first three characters are the employee number, the rest
    // the PIN. An empty record when they match no user.
    TipoUsuario getUsuarioIdClave(const QString& clave);
    // The row of a person (idTercero); an empty record when none. Errors are shown and
    // give the empty record.
    TipoUsuario getPw(qint32 idTercero);
    // The row of a user by exact name; an empty record when none.
    TipoUsuario getUsuarioNombre(const QString& nombre);
    // The photo of the user of that name; the default picture when there is none.
    void getImagenUsuario(const QString& nombre, QImage& imagen);
    void getImagenUsuarioDocumento(const QString& nombre, const QString& documento, QImage& imagen);

    // ---- writes ----
    // Creates a user: registers or rewrites the person's third party (marked as employee;
    // usuario.idTercero receives the new id), adds the row with the default PIN, the
    // business date and "COLOMBIA", and queues it. Returns the new row's idTercero.
    double setNuevoUsuario(TipoUsuario& usuario, const QImage* foto = nullptr);
    // Rewrites the row of usuario.IdEmpleado (never its key) and the person's third
    // party; false, writing nothing, when the number has no row. A photo that cannot be
    // stored is skipped.
    bool setModificarUsuario(TipoUsuario usuario, const QImage* foto = nullptr);
    // Gives the rows of a person the default PIN again; true when a row changed. Errors
    // are shown and give false.
    bool InicializarClave(qint32 idTercero);
    // Deletes every row of the employee number (any value that reads as a number),
    // queuing the deletion; the person's third party stays.
    void Eliminar(const QVariant& idEmpleado);
    // The first free employee number from 101 (numbers outside 101..999 are not
    // considered), 0 when 101..999 are all taken.
    qint32 NuevoIdempleado();
    // True when the employee number is free or belongs to that person.
    bool ValidaIdEmpleado(const qint32& idTercero, qint32 idEmpleado);
    // The number after the highest `mesero` value, at least 101.
    qint32 NuevoMesero();

    // ---- lists and staff queries ----
    // Row sets are read-only and positioned on their first row; the ones that show their
    // own errors give Nothing after the box.
    Recordset Usuarios();
    Recordset UsuariosFiltro(const QString& texto);
    Recordset propieadadesUsuario(const QString& nombre);
    // Names of the users whose name contains `nombre` (and whose profile is `cargo` when
    // given), by name; element 0 empty, the names from index 1.
    QStringList ListaTerceros(const QString& nombre, const QString& cargo);
    // Hands the foundation's list fillers (clsUtilidades) the user lists. The program
    // calls it once at start-up.
    static void RegistrarFuentesListas();
    Recordset getBuscarUsuariosRs(const QString& nombre, const QString& documento);
    // Employee numbers, ascending; element 0 empty, the numbers from index 1.
    QStringList ListaTercerosCodigo();
    Recordset ListaTercerosAcceso();
    Recordset UsuariosFiltro2(const QString& texto);
    // The people of the given labours (names separated by ","); every staff member
    // (neither customer nor supplier) when the text is empty.
    QList<clsUsuario> getUsuariosLabor(const QString& labores);
    // Names of the third parties whose name contains `nombre`, by name, from index 0
    // (one empty element when none); DocumentosTercerosIII holds their documents at the
    // same indexes until the next call.
    QStringList ListaTercerosIII(const QString& nombre, double sinUso = 0);
    static QStringList DocumentosTercerosIII();
    // The labours in use, from index 0 (one empty element when none).
    QStringList getLabores();
    // Users whose name contains `nombre` (and of profile `acceso` when given) by
    // employee number, without the "*" placeholder; one empty record when none.
    QList<TipoUsuario> getListaUsuarios(const QString& nombre, const QString& acceso);
    // The open day's sales per employee, plus the business date's account ledger rows
    // (their value with the sign turned as TURNO), by MESERO. Equal rows all count.
    Recordset getValorTurnosRs();

private:
    DAO_Terceros& terceros();
    std::unique_ptr<DAO_Terceros> m_terceros;
};
