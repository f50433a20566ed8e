/*
 * Reads, writes and lists the users of table PW. Sign-in and approval look up candidate rows by
 * employee number and let ClavesUsuario check the rest of the code against the stored hash.
 * Creating and changing a user first brings the person's third party up to date through
 * DAO_Terceros, then writes the PW row and queues it for the server, all in one transaction. The
 * list methods return recordsets or plain lists, some with a blank element that callers must allow
 * for. One piece of state is shared by all instances: the documents kept by the last
 * ListaTercerosIII.
 */
#include "Dao_Pw.h"

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/FuentesListas.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "ClavesUsuario.h"
#include "DAO_Accesos.h"
#include "Sesion.h"

#include <QDebug>

namespace {

// One list for the whole process, created at first use and replaced by each call of
// ListaTercerosIII, whichever Dao_Pw object makes it.
QStringList& documentosTercerosIII()
{
    static QStringList lista;
    return lista;
}

// A sign-in code: more than six characters, digits only.
bool codigoValido(const QString& clave)
{
    // Six characters are refused and seven accepted. Only the ASCII digits pass; QChar's own digit
    // test would also admit digits of other scripts.
    if (clave.size() <= 6) return false;
    for (const QChar c : clave)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A date column in the regional short form ("dd/mm/yyyy"), as the screens show it.
QString fechaTexto(const Recordset& rs, const QString& campo)
{
    const QVariant v = rs.Fields(campo).Value();
    if (v.isNull()) return QString();
    // Text that cannot be read as a date is returned as stored instead of being lost.
    return vb::IsDate(v) ? vb::Format(v, QStringLiteral("dd/mm/yyyy")) : vb::CStr(v);
}

// The columns every reading of a user row takes; each reader adds its own.
TipoUsuario usuarioDeFila(const Recordset& rs)
{
    // The query must supply every column named here, which is why the callers use SELECT *.
    // Third-party id, document, address, telephone and photo are not filled in; a caller that
    // needs them reads them itself.
    TipoUsuario u;
    u.acceso = RstADO::Texto(rs, QStringLiteral("acceso"));
    u.Base = RstADO::Numero(rs, QStringLiteral("Base"));
    u.Fecha = fechaTexto(rs, QStringLiteral("Fecha"));
    u.IdEmpleado = RstADO::Entero(rs, QStringLiteral("IdEmpleado"));
    u.labor = RstADO::Texto(rs, QStringLiteral("labor"));
    u.lugar = RstADO::Texto(rs, QStringLiteral("lugar"));
    u.nick = RstADO::Texto(rs, QStringLiteral("nick"));
    u.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
    u.pw = RstADO::Texto(rs, QStringLiteral("pw"));
    return u;
}

// The photo stored in a long binary column; false (picture unchanged) when the column
// is empty or holds no readable picture.
bool cargarImagen(const Recordset& rs, const QString& campo, QImage& imagen)
{
    // The picture is read into a local first, so a failed read leaves the caller's image alone.
    // QPixmap needs the graphical application to be running.
    QPixmap leida;
    if (!RstADO::CargarImagenStream(rs.Fields(campo), leida)) return false;
    imagen = leida.toImage();
    return true;
}

QImage imagenPredeterminada()
{
    return QImage(Utilidades::RutaAplicacion() + QStringLiteral("/imagenes/imgt0/1.jpg"));
}

bool hayFoto(const QImage* foto)
{
    // Covers both ways of passing no photo: a null pointer and an empty image. In either case the
    // writers leave the Imagen column out.
    return foto && !foto->isNull();
}

// A text array whose element 0 is empty and whose entries start at 1.
QStringList listaDesdeUno(Recordset rs, const QString& campo)
{
    // The list holds at least one element, so "no rows" shows as size 1, not as an empty list.
    QStringList lista{QString()};
    for (; !rs.Eof(); rs.MoveNext()) lista.append(RstADO::Texto(rs, campo));
    rs.Close();
    return lista;
}

// A text array from index 0; one empty element when there are no rows.
QStringList listaDesdeCero(Recordset rs, const QString& campo)
{
    QStringList lista;
    for (; !rs.Eof(); rs.MoveNext()) lista.append(RstADO::Texto(rs, campo));
    rs.Close();
    // Callers can read element 0 without testing the size; an empty text there stands for no rows.
    if (lista.isEmpty()) lista.append(QString());
    return lista;
}

QString contiene(const QString& texto)
{
    // The text is not escaped, so a % or _ in it acts as a LIKE wildcard. An empty text gives
    // "%%", which matches every value except NULL.
    return QStringLiteral("%") + texto + QStringLiteral("%");
}

void mostrarError(const vb::Error& e, const QString& titulo)
{
    Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, titulo);
}

// The person's third party as the user screens give it: document, name, address, first
// telephone, marked as employee. Over an existing third party only these change; its
// other data (roles, credit limit, dates) stay.
TipoTercero terceroDeUsuario(const TipoUsuario& u, TipoTercero base)
{
    // base is a copy: the loaded third party when there is one, or a blank one for a new person.
    base.idTercero = u.idTercero;
    base.IdDocumento = u.Documento;
    base.Nombre = vb::UCase(u.Nombre);
    base.Direccion = u.Direccion;
    base.Telefono1 = u.Telefono;
    base.empleado = true;
    return base;
}

}  // namespace

// Constructor and destructor are defined here, where the include of DAO_Terceros makes it a
// complete type; destroying the held object needs that.
Dao_Pw::Dao_Pw() = default;
Dao_Pw::~Dao_Pw() = default;

// Created at the first write that needs it, so objects used only for reading do not build one;
// later calls reuse the same object.
DAO_Terceros& Dao_Pw::terceros()
{
    if (!m_terceros) m_terceros = std::make_unique<DAO_Terceros>();
    return *m_terceros;
}

// ---------------------------------------------------------------------------------
// Sign-in and single users
// ---------------------------------------------------------------------------------

clsUsuario Dao_Pw::getUsuarioClave(const QString& clave)
{
    // An object left blank is the answer for a malformed code, an unknown number and a wrong PIN
    // alike, so callers cannot tell these apart and must test the user's data.
    clsUsuario usuario;
    if (!codigoValido(clave)) return usuario;
    // Rows whose employee number begins the code; the rest of the code must be the PIN.
    // Customers registered for deliveries (access "CLIENTE") have user rows but never sign in.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT * FROM PW WHERE IdEmpleado > 0 AND COALESCE(acceso, '') <> 'CLIENTE' "
                       "AND substr(?, 1, length(CAST(IdEmpleado AS TEXT))) = CAST(IdEmpleado AS TEXT) "
                       "ORDER BY IdEmpleado"),
        {clave});
    // Employee numbers vary in length, so several rows can fit one code: "1014321" fits number 10
    // with PIN "14321" and number 101 with PIN "4321". Each is tried in ascending order until a
    // hash matches.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString numeroEmpleado =
            QString::number(rs.Fields(QStringLiteral("IdEmpleado")).Value().toLongLong());
        const QString pin = clave.mid(numeroEmpleado.size());
        const QString guardada = RstADO::Texto(rs, QStringLiteral("pw"));
        if (!ClavesUsuario::Verificar(pin, guardada))
            continue;
        if (ClavesUsuario::RequiereRenovar(guardada)) {
            // A key hashed with the rounds of an older version takes the current ones now
            // that it is known to be right; the row is matched on the old hash, so a key
            // changed meanwhile is left alone.
            try {
                Conexion().Ejecutar(QStringLiteral("UPDATE PW SET pw = ? WHERE IdEmpleado = ? AND pw = ?"),
                                    {ClavesUsuario::Cifrar(pin), rs.Fields(QStringLiteral("IdEmpleado")).Value(),
                                     guardada});
            } catch (const vb::Error& e) {
                // The sign-in goes on: the old hash has just proved valid and remains in the row,
                // so the renewal can be tried at the next sign-in.
                qWarning().noquote() << "No se pudo renovar la clave guardada de un usuario:" << e.Description();
            }
        }
        usuario.setNombre(RstADO::Texto(rs, QStringLiteral("Nombre")));
        usuario.setNick(RstADO::Texto(rs, QStringLiteral("nick")));
        usuario.setDocumento(RstADO::Texto(rs, QStringLiteral("Documento")));
        // The user's id is the third party's, not the employee number that was typed.
        usuario.setId(RstADO::Entero(rs, QStringLiteral("idTercero")));
        const QString perfil = RstADO::Texto(rs, QStringLiteral("acceso"));
        // Rights are loaded once, here, as two lists by profile name; changing a profile later
        // does not alter a user object already built.
        DAO_Accesos accesos;
        usuario.acceso()->setFunciones(accesos.getListaFunciones(perfil));
        usuario.acceso()->setEntidades(accesos.getListaEntidades(perfil));
        usuario.setLabor(RstADO::Texto(rs, QStringLiteral("labor")));
        QImage foto;
        // Either the stored photo or the default picture is set, so the screens do not have to
        // handle a missing one.
        if (!cargarImagen(rs, QStringLiteral("Imagen"), foto)) foto = imagenPredeterminada();
        usuario.setImagen(foto);
        break;
    }
    rs.Close();
    return usuario;
}

TipoUsuario Dao_Pw::getUsuarioIdClave(const QString& clave)
{
    // Unlike getUsuarioClave, the employee number here is exactly the first three characters:
    // "1014321" is number 101 and PIN "4321". A shorter text, or one without a PIN, returns a
    // blank record before any query.
    TipoUsuario u;
    const QString numeroEmpleado = clave.left(3);
    const QString pin = clave.mid(3);
    if (numeroEmpleado.size() != 3 || pin.isEmpty()) return u;
    // Checked before toInt, which would turn text such as "1a2" into 0 and also accept a sign.
    for (const QChar c : numeroEmpleado)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return u;
    // Customers registered for deliveries have user rows too: they never approve.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT * FROM PW WHERE IdEmpleado = ? AND COALESCE(acceso, '') <> 'CLIENTE'"),
        {numeroEmpleado.toInt()});
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!ClavesUsuario::Verificar(pin, RstADO::Texto(rs, QStringLiteral("pw")))) continue;
        // The record carries neither idTercero nor Documento; approvers are identified by
        // IdEmpleado and name.
        u = usuarioDeFila(rs);
        u.Telefono = RstADO::Texto(rs, QStringLiteral("Telefono"));
        u.Direccion = RstADO::Texto(rs, QStringLiteral("Direccion"));
        break;
    }
    rs.Close();
    return u;
}

TipoUsuario Dao_Pw::getPw(qint32 idTercero)
{
    try {
        TipoUsuario u;
        Recordset rs =
            Conexion().Consultar(QStringLiteral("SELECT * FROM PW WHERE idtercero = ?"), {idTercero});
        // An id without a row gives the same blank record as an error, but shows no message. A row
        // without a readable photo leaves Imagen empty, with no default picture.
        if (!rs.Eof()) {
            u = usuarioDeFila(rs);
            u.idTercero = RstADO::Entero(rs, QStringLiteral("idTercero"));
            u.Documento = RstADO::Texto(rs, QStringLiteral("Documento"));
            u.Direccion = RstADO::Texto(rs, QStringLiteral("Direccion"));
            u.Telefono = RstADO::Texto(rs, QStringLiteral("Telefono"));
            cargarImagen(rs, QStringLiteral("Imagen"), u.Imagen);
        }
        rs.Close();
        return u;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(
            QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" (") + e.Description() +
                QStringLiteral(") in procedure getPw of Módulo de clase Dao_Pw"),
            ui::vbOKOnly, QString());
        return TipoUsuario();
    }
}

// The name is compared as it stands. setNuevoUsuario and setModificarUsuario store it upper-cased,
// so the caller should pass it that way. Database errors go to the caller, unlike in getPw.
TipoUsuario Dao_Pw::getUsuarioNombre(const QString& nombre)
{
    TipoUsuario u;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM PW WHERE NOMBRE = ?"), {nombre});
    if (!rs.Eof()) {
        u = usuarioDeFila(rs);
        u.idTercero = RstADO::Entero(rs, QStringLiteral("idTercero"));
        u.Documento = RstADO::Texto(rs, QStringLiteral("Documento"));
    }
    rs.Close();
    return u;
}

void Dao_Pw::getImagenUsuario(const QString& nombre, QImage& imagen)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT imagen FROM PW WHERE nombre = ?"), {nombre});
    QImage foto;
    // The end-of-rows test must come first, since the image column can only be read on a current
    // row.
    if (rs.Eof() || !cargarImagen(rs, QStringLiteral("imagen"), foto)) foto = imagenPredeterminada();
    rs.Close();
    imagen = foto;
}

void Dao_Pw::getImagenUsuarioDocumento(const QString& nombre, const QString& documento, QImage& imagen)
{
    QImage foto;
    try {
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT imagen FROM PW WHERE documento = ? AND NOMBRE = ?"), {documento, nombre});
        if (rs.Eof() || !cargarImagen(rs, QStringLiteral("imagen"), foto)) foto = imagenPredeterminada();
        rs.Close();
    } catch (const vb::Error&) {
        // A query that fails also ends in the default picture, without a message; getImagenUsuario
        // lets such an error through.
        foto = imagenPredeterminada();
    }
    imagen = foto;
}

// ---------------------------------------------------------------------------------
// Writes
// ---------------------------------------------------------------------------------

double Dao_Pw::setNuevoUsuario(TipoUsuario& usuario, const QImage* foto)
{
    // Hashed before the transaction opens, so the database is not held while the key is computed.
    const QString claveInicial = ClavesUsuario::Cifrar(ClavesUsuario::ClaveInicial());
    // Works on a copy, so that a failed transaction leaves the caller's record as it was; the new
    // id is handed back only at the end.
    TipoUsuario u = usuario;
    const double resultado = EnTransaccion(Conexion(), [&] {
        // The person's third party first.
        const TipoTercero existente = terceros().CargarTercero(u.idTercero);
        // A loaded name is the sign that the third party exists. Otherwise a new one is
        // registered, and its id must be known before the PW row is filled.
        if (!existente.Nombre.isEmpty())
            terceros().ActualizarTercero(terceroDeUsuario(u, existente));
        else
            u.idTercero = terceros().RegistrarTercero(terceroDeUsuario(u, TipoTercero()));

        // The condition matches nothing on purpose: it opens an updatable recordset with the
        // table's columns and no rows, ready for AddNew.
        Recordset rs = Conexion().QueryUpdate(QStringLiteral("SELECT * FROM PW WHERE 1 = 0"));
        rs.AddNew();
        rs.Fields(QStringLiteral("idTercero")) = u.idTercero;
        rs.Fields(QStringLiteral("acceso")) = u.acceso;
        rs.Fields(QStringLiteral("Base")) = u.Base;
        // The registration date is the business date; the Fecha of the record passed in is
        // ignored, as are its lugar and pw.
        rs.Fields(QStringLiteral("Fecha")) = Utilidades::FechaTrabajoValor();
        rs.Fields(QStringLiteral("IdEmpleado")) = u.IdEmpleado;
        rs.Fields(QStringLiteral("labor")) = u.labor;
        rs.Fields(QStringLiteral("lugar")) = QStringLiteral("COLOMBIA");
        rs.Fields(QStringLiteral("nick")) = u.nick;
        rs.Fields(QStringLiteral("Nombre")) = vb::UCase(u.Nombre);
        rs.Fields(QStringLiteral("Documento")) = u.Documento;
        // A blank is appended here and to the telephone, so an empty value is stored as one space
        // and readers that compare these texts should trim them.
        rs.Fields(QStringLiteral("Direccion")) = u.Direccion + QStringLiteral(" ");
        rs.Fields(QStringLiteral("Telefono")) = u.Telefono + QStringLiteral(" ");
        rs.Fields(QStringLiteral("pw")) = claveInicial;
        rs.Fields(QStringLiteral("Actualiza")) = QStringLiteral("X");
        if (hayFoto(foto)) RstADO::GuardarImagenCampo(rs.Fields(QStringLiteral("Imagen")), *foto);
        rs.Update();
        // The row just added (as stored), queued for the server; the photo travels as
        // empty text and the key as its hash.
        const double id = RstADO::Numero(rs, QStringLiteral("idTercero"));
        DAO_Comunicaciones().setComunicacion(rs, DAO_Comunicaciones::TablaPw, QStringLiteral("A"),
                                             DAO_Comunicaciones::kServidor);
        rs.Close();
        return id;
    });
    // Runs only when the transaction has ended without an error, so the caller does not get the id
    // of a third party that was undone.
    usuario.idTercero = u.idTercero;
    return resultado;
}

// The row is found by employee number, which therefore cannot be changed here. The key and the
// registration date are left untouched. usuario is a copy, so a third-party id assigned on the way
// is stored in the row but not seen by the caller.
bool Dao_Pw::setModificarUsuario(TipoUsuario usuario, const QImage* foto)
{
    return EnTransaccion(Conexion(), [&] {
        Recordset rs = Conexion().QueryUpdate(QStringLiteral("SELECT * FROM PW WHERE idempleado = ") +
                                              QString::number(usuario.IdEmpleado) + QStringLiteral(" "));
        // Returns before anything is written, so an unknown number does not create a third party.
        if (rs.Eof()) {
            rs.Close();
            return false;
        }
        // A user row without a third party gets one now, and the row is linked to it; otherwise
        // the existing one is loaded so that its other data survive the update.
        if (usuario.idTercero < 1) {
            usuario.idTercero = terceros().RegistrarTercero(terceroDeUsuario(usuario, TipoTercero()));
            rs.Fields(QStringLiteral("idTercero")) = usuario.idTercero;
        } else {
            TipoTercero existente = terceros().CargarTercero(usuario.idTercero);
            if (existente.idTercero == 0) existente.idTercero = usuario.idTercero;
            terceros().ActualizarTercero(terceroDeUsuario(usuario, existente));
        }
        rs.Fields(QStringLiteral("acceso")) = usuario.acceso;
        rs.Fields(QStringLiteral("Base")) = usuario.Base;
        rs.Fields(QStringLiteral("labor")) = usuario.labor;
        rs.Fields(QStringLiteral("lugar")) = usuario.lugar;
        rs.Fields(QStringLiteral("Nick")) = usuario.nick;
        rs.Fields(QStringLiteral("Nombre")) = vb::UCase(vb::Trim(usuario.Nombre));
        rs.Fields(QStringLiteral("Documento")) = vb::Trim(usuario.Documento);
        rs.Fields(QStringLiteral("IdEmpleado")) = usuario.IdEmpleado;
        rs.Fields(QStringLiteral("Direccion")) = usuario.Direccion;
        rs.Fields(QStringLiteral("Telefono")) = usuario.Telefono;
        if (hayFoto(foto)) {
            try {
                RstADO::GuardarImagenCampo(rs.Fields(QStringLiteral("Imagen")), *foto);
            } catch (const vb::Error&) {
                // A photo that cannot be stored is skipped; the rest of the row is saved.
            }
        }
        rs.Update();
        // Queued after Update, so the outbox gets the new values, and within the transaction, so
        // that it is undone together with the row.
        DAO_Comunicaciones().setComunicacion(rs, DAO_Comunicaciones::TablaPw, QStringLiteral("A"),
                                             DAO_Comunicaciones::kServidor);
        rs.Close();
        return true;
    });
}

bool Dao_Pw::InicializarClave(qint32 idTercero)
{
    try {
        // The result is whether a row was changed: an unknown id gives false with no message, a
        // database error gives false after showing one.
        return Conexion().Ejecutar(QStringLiteral("UPDATE PW SET PW = ? WHERE idtercero = ?"),
                                   {ClavesUsuario::Cifrar(ClavesUsuario::ClaveInicial()), idTercero}) != 0;
    } catch (const vb::Error& e) {
        mostrarError(e, QStringLiteral("Error dao_pw InicializarClave"));
        return false;
    }
}

void Dao_Pw::Eliminar(const QVariant& idEmpleado)
{
    // Converted outside the transaction, so a value that is not a number fails before one is
    // opened.
    const qint32 numeroEmpleado = vb::CLng(idEmpleado);
    EnTransaccion(Conexion(), [&] {
        Recordset rs =
            Conexion().Consultar(QStringLiteral("SELECT * FROM PW WHERE IDEMPLEADO = ?"), {numeroEmpleado});
        if (rs.Eof()) {
            rs.Close();
            return;
        }
        // Queued before the delete because the message is built from the row, which must still
        // exist. The third party is not removed.
        DAO_Comunicaciones().setComunicacion(rs, DAO_Comunicaciones::TablaPw, QStringLiteral("E"),
                                             DAO_Comunicaciones::kServidor);
        rs.Close();
        Conexion().Ejecutar(QStringLiteral("DELETE FROM PW WHERE IDEMPLEADO = ?"), {numeroEmpleado});
    });
}

qint32 Dao_Pw::NuevoIdempleado()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdEmpleado FROM PW "
                       "WHERE (Nombre IS NULL OR NOT Nombre = '*') AND IdEmpleado BETWEEN 101 AND 999 "
                       "GROUP BY IdEmpleado ORDER BY IdEmpleado"));
    // Walks the sorted numbers beside a counter and stops at the first gap: with 101, 102 and 104
    // taken it returns 103, and with none taken 101. GROUP BY matters, as a repeated number would
    // look like a gap. With all 899 in use the counter reaches 1000 and the result is 0.
    qint32 n = 101;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        if (RstADO::Entero(rs, QStringLiteral("IdEmpleado")) != n) break;
    }
    rs.Close();
    return n <= 999 ? n : 0;
}

bool Dao_Pw::ValidaIdEmpleado(const qint32& idTercero, qint32 idEmpleado)
{
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT idtercero FROM PW WHERE idempleado = ?"), {idEmpleado});
    // A number already held by this same third party counts as free, so a user can be saved again
    // without changing it.
    const bool libre = rs.Eof() || RstADO::Entero(rs, QStringLiteral("idTercero")) == idTercero;
    rs.Close();
    return libre;
}

qint32 Dao_Pw::NuevoMesero()
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT max(mesero) AS num FROM PW"));
    // On an empty table max still returns one row, holding NULL, so the end-of-rows test alone
    // does not cover that case.
    const qint32 maximo = rs.Eof() ? 0 : RstADO::Entero(rs, QStringLiteral("num"));
    rs.Close();
    // Numbers start at 101: a maximum of 57 gives 101, one of 150 gives 151.
    return qMax(101, maximo + 1);
}

// ---------------------------------------------------------------------------------
// Lists and staff queries
// ---------------------------------------------------------------------------------

Recordset Dao_Pw::Usuarios()
{
    try {
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Nombre FROM PW WHERE NOT Nombre = '*' ORDER BY Nombre"));
        // The move is guarded because, as in ADO, it needs at least one row.
        if (!rs.Eof()) rs.MoveFirst();
        return rs;
    } catch (const vb::Error& e) {
        mostrarError(e, QStringLiteral("dao_pw Usuarios"));
        return Recordset();
    }
}

// Every access other than PROVEEDOR reads as FUNCIONARIO, a null one included, since the CASE
// falls to its ELSE. Rows named "*" are not filtered out here.
Recordset Dao_Pw::UsuariosFiltro(const QString& texto)
{
    try {
        return Conexion().Consultar(
            QStringLiteral("SELECT Nombre, CASE WHEN Acceso = 'PROVEEDOR' THEN 'PROVEEDOR' "
                           "ELSE 'FUNCIONARIO' END AS tipo FROM PW WHERE Nombre LIKE ? "),
            {contiene(texto)});
    } catch (const vb::Error& e) {
        mostrarError(e, QStringLiteral("Error dao_pw UsuariosFiltro"));
        return Recordset();
    }
}

Recordset Dao_Pw::propieadadesUsuario(const QString& nombre)
{
    try {
        return Conexion().Consultar(QStringLiteral("SELECT * FROM PW WHERE Nombre = ? "), {nombre});
    } catch (const vb::Error& e) {
        mostrarError(e, QStringLiteral("Error dao_pw propieadadesUsuario"));
        return Recordset();
    }
}

// Entries start at index 1, after a blank element 0. An empty cargo means any access; otherwise
// the access must match exactly.
QStringList Dao_Pw::ListaTerceros(const QString& nombre, const QString& cargo)
{
    if (cargo.isEmpty())
        return listaDesdeUno(
            Conexion().Consultar(QStringLiteral("SELECT Nombre FROM PW WHERE Nombre LIKE ? AND "
                                                "NOT Nombre = '*' ORDER BY NOMBRE"),
                                 {contiene(nombre)}),
            QStringLiteral("Nombre"));
    return listaDesdeUno(
        Conexion().Consultar(QStringLiteral("SELECT Nombre FROM PW WHERE Nombre LIKE ? AND "
                                            "Acceso = ? AND NOT Nombre = '*' ORDER BY NOMBRE"),
                             {contiene(nombre), cargo}),
        QStringLiteral("Nombre"));
}

// The name is searched anywhere in the text, but the document is bound without wildcards, so it
// must match whole unless the caller adds them. An empty name matches every row that has one.
Recordset Dao_Pw::getBuscarUsuariosRs(const QString& nombre, const QString& documento)
{
    return Conexion().Consultar(
        QStringLiteral("SELECT IDTERCERO, NOMBRE, DOCUMENTO, ACCESO AS ACCION FROM PW "
                       "WHERE NOMBRE LIKE ? OR DOCUMENTO LIKE ?"),
        {contiene(nombre), documento});
}

QStringList Dao_Pw::ListaTercerosCodigo()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IDEMPLEADO FROM PW WHERE NOT Nombre = '*' ORDER BY idempleado"));
    QStringList lista{QString()};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields(QStringLiteral("IDEMPLEADO")).Value();
        // A null number keeps its place as an empty text. The order is by number, while
        // ListaTerceros orders by name, so the two lists cannot be paired by index.
        lista.append(v.isNull() ? QString() : QString::number(v.toLongLong()));
    }
    rs.Close();
    return lista;
}

// A row whose access is null is left out too, because NOT applied to a comparison with NULL is not
// true in SQL.
Recordset Dao_Pw::ListaTercerosAcceso()
{
    return Conexion().Consultar(
        QStringLiteral("SELECT idempleado AS codigo, Nombre, Acceso FROM PW "
                       "WHERE NOT Nombre = '*' AND NOT Acceso = 'CLIENTE' AND "
                       "NOT Acceso = 'PROVEEDOR' ORDER BY idempleado"));
}

// Searches TERCER, not PW. Name and NIT are joined into one text, so a single pattern covers both;
// ifnull is needed because joining with NULL gives NULL and would hide the row.
Recordset Dao_Pw::UsuariosFiltro2(const QString& texto)
{
    try {
        return Conexion().Consultar(
            QStringLiteral("SELECT * FROM TERCER WHERE ifnull(Nombre, '') || ifnull(NIT, '') LIKE ? "),
            {contiene(texto)});
    } catch (const vb::Error& e) {
        mostrarError(e, QStringLiteral("Error dao_pw UsuariosFiltro"));
        return Recordset();
    }
}

QList<clsUsuario> Dao_Pw::getUsuariosLabor(const QString& labores)
{
    QString condicion;
    QVariantList parametros;
    if (!labores.isEmpty()) {
        // "A, B" becomes " LABOR = ? OR LABOR = ?" with the values "A" and "B"; trimming allows a
        // space after each comma. The labours are bound, so only the number of marks depends on
        // the input.
        for (const QString& pieza : labores.split(QLatin1Char(','))) {
            condicion += condicion.isEmpty() ? QStringLiteral(" LABOR = ?") : QStringLiteral(" OR LABOR = ?");
            parametros.append(vb::Trim(pieza));
        }
    } else {
        // With no labours given the list is everybody except customers and suppliers; rows with a
        // null access fail both comparisons and drop out.
        condicion = QStringLiteral("ACCESO <> 'CLIENTE' AND ACCESO <> 'PROVEEDOR'");
    }
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT idtercero, NOMBRE, IMAGEN FROM PW WHERE ") + condicion, parametros);
    QList<clsUsuario> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        clsUsuario u;
        u.setId(RstADO::Entero(rs, QStringLiteral("idtercero")));
        u.setNombre(RstADO::Texto(rs, QStringLiteral("NOMBRE")));
        QImage foto;
        // No default picture here: a user without a readable photo keeps the image of a new
        // clsUsuario.
        if (cargarImagen(rs, QStringLiteral("IMAGEN"), foto)) u.setImagen(foto);
        lista.append(u);
    }
    rs.Close();
    return lista;
}

// Builds two lists in step, so the document of nombres[i] is documentos[i]. The second parameter
// is unnamed and has no effect.
QStringList Dao_Pw::ListaTercerosIII(const QString& nombre, double)
{
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT Nombre, iddocumento FROM Terceros WHERE Nombre LIKE ? "
                                            "AND NOT Nombre = '*' ORDER BY NOMBRE"),
                             {contiene(nombre)});
    QStringList nombres;
    QStringList documentos;
    for (; !rs.Eof(); rs.MoveNext()) {
        nombres.append(RstADO::Texto(rs, QStringLiteral("Nombre")));
        documentos.append(RstADO::Texto(rs, QStringLiteral("iddocumento")));
    }
    rs.Close();
    // Both lists get their blank element together, which keeps the indexes aligned when nothing is
    // found.
    if (nombres.isEmpty()) {
        nombres.append(QString());
        documentos.append(QString());
    }
    // Replaces the result of any earlier search, so a caller must read DocumentosTercerosIII
    // before the next one runs.
    documentosTercerosIII() = documentos;
    return nombres;
}

// Returns a copy that belongs to the last ListaTercerosIII; before the first such call it is
// empty, without even the blank element.
QStringList Dao_Pw::DocumentosTercerosIII()
{
    return documentosTercerosIII();
}

QStringList Dao_Pw::getLabores()
{
    // Rows without a labour are left out: an empty first element means "no labours" to
    // the screens that fill their lists from here.
    return listaDesdeCero(
        Conexion().Consultar(QStringLiteral("SELECT LABOR FROM PW WHERE LABOR IS NOT NULL AND "
                                            "LABOR <> '' GROUP BY LABOR ORDER BY LABOR")),
        QStringLiteral("LABOR"));
}

// Only the selected columns are filled in: key, photo, base and dates keep the defaults of
// TipoUsuario. An empty acceso lists all profiles.
QList<TipoUsuario> Dao_Pw::getListaUsuarios(const QString& nombre, const QString& acceso)
{
    Recordset rs;
    const QString columnas = QStringLiteral(
        "SELECT idtercero, idempleado, nombre, acceso, DOCUMENTO, telefono, "
        "direccion, labor FROM Pw ");
    if (acceso.isEmpty())
        rs = Conexion().Consultar(
            columnas + QStringLiteral("WHERE Nombre LIKE ? AND NOT Nombre = '*' ORDER BY IDEMPLEADO"),
            {contiene(nombre)});
    else
        rs = Conexion().Consultar(
            columnas + QStringLiteral("WHERE Nombre LIKE ? AND Acceso = ? AND NOT Nombre = '*' "
                                      "ORDER BY IDEMPLEADO"),
            {contiene(nombre), acceso});
    QList<TipoUsuario> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoUsuario u;
        u.Nombre = RstADO::Texto(rs, QStringLiteral("nombre"));
        u.idTercero = RstADO::Entero(rs, QStringLiteral("idtercero"));
        u.IdEmpleado = RstADO::Entero(rs, QStringLiteral("idempleado"));
        u.acceso = RstADO::Texto(rs, QStringLiteral("acceso"));
        u.Documento = RstADO::Texto(rs, QStringLiteral("DOCUMENTO"));
        const QVariant telefono = rs.Fields(QStringLiteral("telefono")).Value();
        // Only a null telephone turns into this word; an empty one stays empty.
        u.Telefono = telefono.isNull() ? QStringLiteral("Actualizado") : vb::CStr(telefono);
        u.labor = RstADO::Texto(rs, QStringLiteral("labor"));
        u.Direccion = RstADO::Texto(rs, QStringLiteral("direccion"));
        lista.append(u);
    }
    rs.Close();
    // With no matches the list holds one blank record, so callers have to look at its contents
    // instead of testing for an empty list.
    if (lista.isEmpty()) lista.append(TipoUsuario());
    return lista;
}

// UNION ALL keeps identical rows, which a plain UNION would merge and so lose a repeated sale from
// the totals. Column names come from the first half, so the ledger amount appears as TURNO with
// its sign turned: -30000 reads 30000. Only the ledger half is limited to the business date.
Recordset Dao_Pw::getValorTurnosRs()
{
    return Conexion().Consultar(
        QStringLiteral(
            "SELECT IDCOMANDA, MESERO, NOMBREPRODUCTO, CNT, EFECTIVO, TARJETA, DESCUENTOS, COMISION, TURNO "
            "FROM RendimientoEmpleado "
            "UNION ALL "
            "SELECT 0 AS IDCOMANDA, NOMBRE AS MESERO, CONCEPTO AS NOMBREPRODUCTO, 0 AS CANTIDAD, "
            "0 AS EFECTIVO, 0 AS TARJETA, 0 AS DESCUENTOS, 0 AS COMISION, VALOR * -1 "
            "FROM CXPG WHERE FECHA = ? "
            "ORDER BY MESERO"),
        {Utilidades::FechaTrabajoValor()});
}

// Fills the hooks through which FuentesListas reaches these queries, so it must run before they
// are used. Each call builds a temporary Dao_Pw, and the results are returned by value.
void Dao_Pw::RegistrarFuentesListas()
{
    FuentesListas::usuariosFiltro = [](const QString& texto) { return Dao_Pw().UsuariosFiltro(texto); };
    FuentesListas::listaTerceros = [](const QString& nombre, const QString& cargo) {
        return Dao_Pw().ListaTerceros(nombre, cargo);
    };
}
