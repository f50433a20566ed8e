/*
 * Finds, loads and registers customers whose data is split between PW (the person) and Clientes
 * (the contact details), joined on idTercero. The lookups that return a TipoCliente copy the first
 * row of an ordered query, or hand back a default record when there is none, so an empty name is
 * the sign of a miss. RegistrarCliente uses CargarCliente in that way to decide whether a Clientes
 * row is still needed, and Dao_Pw to create the person, inside one transaction.
 */
#include "DAO_Clientes.h"

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "data/session/Dao_Pw.h"

#include <QPixmap>

namespace {

const QString kTituloTelefonos = QStringLiteral("Error CLientes Lista Telefonos");

void Avisar(const vb::Error& e, const QString& titulo)
{
    Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, titulo);
}

// The typed text as a containment pattern: "%" and "_" typed stand for themselves.
QString Contiene(const QString& texto)
{
    // The backslash goes first; later it would double the ones added for "%" and "_". A typed
    // 50%_a becomes %50\%\_a%.
    QString t = texto;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

QImage Foto(const Recordset& rs, const QString& campo)
{
    // A missing or unreadable picture gives a null QImage. The detour through QPixmap means a
    // QGuiApplication must be running.
    QPixmap imagen;
    if (!RstADO::CargarImagenStream(rs.Fields(campo), imagen)) return QImage();
    return imagen.toImage();
}

}  // namespace

DAO_Clientes::DAO_Clientes() = default;
// Defined here and not in the header because unique_ptr needs the complete Dao_Pw to delete it,
// and the header just declares that class.
DAO_Clientes::~DAO_Clientes() = default;

Dao_Pw& DAO_Clientes::usuarios()
{
    // Built on first use, so an object that merely looks customers up never creates it.
    if (!m_usuarios) m_usuarios = std::make_unique<Dao_Pw>();
    return *m_usuarios;
}

Recordset DAO_Clientes::getPreferenciasClienteRs(const QString& telefono, const QString& nombre)
{
    try {
        // ABS applies to the quantity alone: rows of 2 and -1 give CANT 3, while VAL adds the
        // values with their signs.
        return Conexion().Consultar(
            QStringLiteral("SELECT SUM(ABS(Cantidad)) AS CANT, Producto, SUM(Valor) AS VAL FROM preferenciasClientes "
                           "WHERE Telefono = ? AND Nombre = ? GROUP BY Producto"),
            {telefono, nombre});
    } catch (const vb::Error& e) {
        Avisar(e, kTituloTelefonos);
        return Recordset();
    }
}

Recordset DAO_Clientes::ListaTelefonoNombre()
{
    try {
        // The join leaves out persons without a Clientes row and repeats a person who has several,
        // once for each address.
        return Conexion().Consultar(QStringLiteral(
            "SELECT P.idTercero AS idtercero, C.Telefono AS telefono, P.Nombre AS nombre, C.Direccion AS direccion "
            "FROM Clientes AS C INNER JOIN PW AS P ON P.idTercero = C.idTercero ORDER BY C.id"));
    } catch (const vb::Error& e) {
        Avisar(e, kTituloTelefonos);
        return Recordset();
    }
}

Recordset DAO_Clientes::ConsultarClientes(const QString& telefono)
{
    try {
        return Conexion().Consultar(
            QStringLiteral("SELECT P.Nombre AS nombre, C.id AS id FROM Clientes AS C "
                           "INNER JOIN PW AS P ON P.idTercero = C.idTercero WHERE C.Telefono = ? ORDER BY C.id"),
            {telefono});
    } catch (const vb::Error& e) {
        Avisar(e, kTituloTelefonos);
        return Recordset();
    }
}

Recordset DAO_Clientes::ConsultarClientesNombreDocumento(const QString& nombre)
{
    const QString patron = Contiene(vb::UCase(nombre));
    // COALESCE keeps rows with a null name or document, since joining a null with || gives null
    // and LIKE would drop them. As the two texts are matched as one, "A12" finds name "ANA" with
    // document "123".
    const QString filtro = QStringLiteral("WHERE COALESCE(P.Nombre, '') || COALESCE(P.Documento, '') LIKE ? ESCAPE '\\' ");
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT P.idTercero AS IDTERCERO, P.Nombre AS nombre, P.Documento AS documento, "
                       "P.idTercero AS idtercero, 'CLIENTE' AS ACCION FROM PW AS P "
                       "INNER JOIN Clientes AS C ON P.idTercero = C.idTercero ") +
            filtro + QStringLiteral("ORDER BY P.Nombre LIMIT 5"),
        {patron});
    // Both queries return the same columns, so the caller can show either result and tell them
    // apart by ACCION.
    if (!rs.Eof()) return rs;
    return Conexion().Consultar(QStringLiteral("SELECT P.idTercero AS IDTERCERO, P.Nombre AS nombre, "
                                               "P.Documento AS documento, P.idTercero AS idtercero, "
                                               "'OTROS' AS ACCION FROM PW AS P ") +
                                    filtro + QStringLiteral("ORDER BY P.Nombre LIMIT 5"),
                                {patron});
}

TipoCliente DAO_Clientes::CargarCliente(TipoCliente& cliente, bool& soloUsuario)
{
    // Filled apart from the argument: of `cliente` just the key is read, and neither reference
    // parameter is written.
    TipoCliente r;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT P.Nombre AS NOMBRE, C.Direccion AS DIRECCION, C.Telefono AS TELEFONO, "
                       "P.Documento AS DOCUMENTO, C.idTercero AS IDTERCERO, P.Imagen AS IMAGEN, "
                       "C.Comentarios AS COMENTARIOS FROM PW AS P INNER JOIN Clientes AS C "
                       "ON P.idTercero = C.idTercero WHERE P.idTercero = ? ORDER BY C.id"),
        {cliente.idTercero});
    if (!rs.Eof()) {
        r.Nombre = RstADO::Texto(rs, QStringLiteral("NOMBRE"));
        r.Direccion = RstADO::Texto(rs, QStringLiteral("DIRECCION"));
        r.Telefono = RstADO::Texto(rs, QStringLiteral("TELEFONO"));
        const QVariant documento = rs.Fields(QStringLiteral("DOCUMENTO")).Value();
        // A null document is given as "0", unlike in the fallback below, which takes the text as
        // RstADO::Texto returns it.
        r.Documento = documento.isNull() ? QStringLiteral("0") : vb::CStr(documento);
        r.idTercero = RstADO::Entero(rs, QStringLiteral("IDTERCERO"));
        r.Comentarios = RstADO::Texto(rs, QStringLiteral("COMENTARIOS"));
        r.Imagen = Foto(rs, QStringLiteral("IMAGEN"));
        return r;
    }
    // Without soloUsuario a person who lacks a Clientes row comes back empty; RegistrarCliente
    // relies on this.
    if (!soloUsuario) return r;
    Recordset u = Conexion().Consultar(QStringLiteral("SELECT * FROM PW WHERE idTercero = ? ORDER BY IdEmpleado"),
                                       {cliente.idTercero});
    if (u.Eof()) return r;
    r.Nombre = RstADO::Texto(u, QStringLiteral("Nombre"));
    r.Documento = RstADO::Texto(u, QStringLiteral("Documento"));
    // Address, telephone and comments stay at their defaults here, because PW is the one table
    // read.
    r.idTercero = cliente.idTercero;
    r.Imagen = Foto(u, QStringLiteral("Imagen"));
    return r;
}

TipoCliente DAO_Clientes::getClientePorDocumento(const QString& documento)
{
    // The query does not select the key, so idTercero stays at its default in the result;
    // getClientePorNombre does fill it.
    TipoCliente r;
    try {
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT P.Nombre AS Nombre, C.Direccion AS Direccion, C.Telefono AS Telefono, "
                           "P.Documento AS Documento FROM Clientes AS C INNER JOIN PW AS P "
                           "ON P.idTercero = C.idTercero WHERE P.Documento = ? ORDER BY C.id"),
            {documento});
        if (!rs.Eof()) {
            r.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
            r.Direccion = RstADO::Texto(rs, QStringLiteral("Direccion"));
            r.Telefono = RstADO::Texto(rs, QStringLiteral("Telefono"));
            r.Documento = RstADO::Texto(rs, QStringLiteral("Documento"));
        }
    } catch (const vb::Error& e) {
        Avisar(e, QStringLiteral("Error CLientes Lista nombre documento"));
        // A fresh record, so that a failure halfway through the fields does not return a partly
        // filled customer.
        return TipoCliente();
    }
    return r;
}

TipoCliente DAO_Clientes::getClientePorNombre(const QString& nombre)
{
    TipoCliente r;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT P.idTercero AS IDTERCERO, P.Nombre AS NOMBRE, C.Direccion AS DIRECCION, "
                       "C.Telefono AS TELEFONO, P.Documento AS DOCUMENTO FROM PW AS P INNER JOIN Clientes AS C "
                       "ON P.idTercero = C.idTercero WHERE P.Nombre = ? ORDER BY C.id"),
        {nombre});
    if (rs.Eof()) return r;
    r.Nombre = RstADO::Texto(rs, QStringLiteral("NOMBRE"));
    r.Direccion = RstADO::Texto(rs, QStringLiteral("DIRECCION"));
    r.Telefono = RstADO::Texto(rs, QStringLiteral("TELEFONO"));
    r.Documento = RstADO::Texto(rs, QStringLiteral("DOCUMENTO"));
    r.idTercero = RstADO::Entero(rs, QStringLiteral("IDTERCERO"));
    return r;
}

qint32 DAO_Clientes::RegistrarCliente(TipoCliente& cliente)
{
    // The work is done on a copy. If the transaction throws, the caller's record still has its old
    // key and does not point to a person that was rolled back.
    TipoCliente c = cliente;
    c.Nombre = c.Nombre.trimmed();
    c.Telefono = c.Telefono.trimmed();
    const qint32 clave = EnTransaccion(Conexion(), [&] {
        // Key 0 means the person is not known yet: a PW user is created first, since the Clientes
        // row needs its idTercero.
        if (c.idTercero == 0) {
            TipoUsuario u;
            u.Nombre = c.Nombre;
            u.nick = c.Nombre;
            u.Documento = c.Documento;
            u.acceso = QStringLiteral("CLIENTE");
            u.labor = QStringLiteral("CLIENTE");
            u.Base = 0;
            u.IdEmpleado = usuarios().NuevoIdempleado();
            c.idTercero = vb::CLng(usuarios().setNuevoUsuario(u));
            // The person is a customer of the house, not one of its staff.
            Conexion().Ejecutar(QStringLiteral("UPDATE TERCEROS SET CLIENTE = 1, EMPLEADO = 0 WHERE idTercero = ?"),
                                {c.idTercero});
        }
        bool soloUsuario = false;
        // A name comes back when the person already has a Clientes row. That row is then left as
        // it is: the address, telephone and comments passed in are not written over it.
        if (!CargarCliente(c, soloUsuario).Nombre.isEmpty()) return c.idTercero;
        const qint64 id = Conexion().Insertar(
            QStringLiteral("INSERT INTO Clientes (idTercero, Comentarios, Direccion, Telefono) VALUES (?, ?, ?, ?)"),
            {c.idTercero, c.Comentarios + QLatin1Char(' '), c.Direccion.left(100), c.Telefono});
        // The key of the row just written, read back by its own id.
        Recordset nueva = Conexion().Consultar(QStringLiteral("SELECT idTercero FROM Clientes WHERE id = ?"), {id});
        return RstADO::Entero(nueva, QStringLiteral("idTercero"));
    });
    // Reached after the transaction has ended without an exception, so the key handed out belongs
    // to a stored person.
    cliente.idTercero = c.idTercero;
    return clave;
}
