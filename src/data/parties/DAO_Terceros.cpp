/*
 * Stores, finds, edits and describes the third parties in TERCEROS and their branches in SUCYAGEN,
 * and reads sales figures from COMANDAS and CONGEN. The record passes through two separate types:
 * TipoTercero, where blank text gets a default or leaves the stored value alone, and
 * TipoRegistroTercero, which the registry panel writes exactly as given. Lookups by name,
 * telephone or document find a key first and then go through CargarTercero. Adding or editing a
 * full row, or a branch, runs in EnTransaccion and hands the row to m_comunicaciones before the
 * block ends. Some methods return only SQL text, whose @Item the caller must bind.
 */
#include "DAO_Terceros.h"

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

namespace {

// Stored by RegistrarTercero in place of blank text, and also given out by CargarTercero when an
// address or telephone is null. It is real data once saved, so changing the spelling would leave
// old and new rows with different markers.
const QString kNoDefinido = QStringLiteral("No Definido");
// The spelling new rows have always carried for a missing telephone.
const QString kTelefonoNoDefinido = QStringLiteral("No Definifo");

// Only null is replaced. An empty string or a blank in the column comes back as it is, unlike
// siVacio, which tests for empty text on the way in.
QString textoODefecto(const Recordset& rs, const QString& campo, const QString& porDefecto)
{
    const QVariant v = rs.Fields(campo).Value();
    return v.isNull() ? porDefecto : vb::CStr(v);
}

// Reads a yes/no column whatever form it was stored in. Null is false, a numeric value is true
// when it is not zero, so 1 and -1 both count, and other values go through CBool.
bool marca(const Recordset& rs, const QString& campo)
{
    const QVariant v = rs.Fields(campo).Value();
    if (v.isNull()) return false;
    return vb::IsNumeric(v) ? vb::CDbl(v) != 0 : vb::CBool(v);
}

// The && binds tighter than the ?:, so CDate runs only on a value that is neither null nor
// unreadable as a date. In those two cases the result is an invalid QDateTime, and its date() is
// invalid too.
QDateTime fechaHora(const Recordset& rs, const QString& campo)
{
    const QVariant v = rs.Fields(campo).Value();
    return !v.isNull() && vb::IsDate(v) ? vb::CDate(v) : QDateTime();
}

// An invalid QDate becomes an empty QVariant, so the column is written as having no date. This is
// the counterpart of fechaHora, which turns a null back into an invalid date.
QVariant fechaOVacio(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Tests for an empty string only, so text made of blanks passes through. Callers that want blanks
// to count as missing trim the value first, as is done for the telephones.
QString siVacio(const QString& valor, const QString& porDefecto)
{
    return valor.isEmpty() ? porDefecto : valor;
}

}  // namespace

// Adds a row and returns its key. Text is normalised on the way in: document, name, representative
// and address go to upper case and blank fields mostly receive a default, so the stored row can
// differ from t. The caller's t is not changed; GuardarCliente and GuardarProveedor copy the
// returned key into their record.
qint32 DAO_Terceros::RegistrarTercero(const TipoTercero& t)
{
    return EnTransaccion(Conexion(), [&] {
        // The condition is false for every row, so the recordset opens empty and serves only to
        // supply the columns for AddNew.
        Recordset rs = Conexion().QueryUpdate(QStringLiteral("SELECT * FROM TERCEROS WHERE 1 = 0"));
        rs.AddNew();
        // A positive key is kept as given. With zero or less the column is not set, and the key is
        // read back from the row after Update.
        if (t.idTercero > 0) rs.Fields(QStringLiteral("idTercero")) = t.idTercero;
        rs.Fields(QStringLiteral("IdDocumento")) = vb::UCase(t.IdDocumento);
        rs.Fields(QStringLiteral("Nombre")) = vb::UCase(vb::Trim(t.Nombre));
        const QString representante = vb::Trim(t.representante);
        // Trim runs first so that a representative made only of blanks counts as missing, and
        // again on what Recortar returns, so that no blank is stored at either end.
        rs.Fields(QStringLiteral("representante")) =
            representante.isEmpty() ? kNoDefinido : vb::UCase(vb::Trim(Utilidades::Recortar(representante, 50)));
        const QString tipoDocumento = vb::Trim(t.TipoDocumento);
        rs.Fields(QStringLiteral("TipoDocumento")) = siVacio(tipoDocumento, kNoDefinido);
        rs.Fields(QStringLiteral("Persona")) = siVacio(t.Persona, QStringLiteral("No definido"));
        rs.Fields(QStringLiteral("GranContribuyente")) = t.GranContribuyente;
        rs.Fields(QStringLiteral("Autorretenedor")) = t.Autorretenedor;
        rs.Fields(QStringLiteral("regimen")) = siVacio(t.regimen, kNoDefinido);
        // The added blank means an empty address is stored as a single space, never as empty text.
        // CargarTercero returns that space, since its default applies only to null.
        rs.Fields(QStringLiteral("Direccion")) = vb::UCase(t.Direccion) + QStringLiteral(" ");
        rs.Fields(QStringLiteral("Ciudad")) = siVacio(t.Ciudad, kNoDefinido);
        rs.Fields(QStringLiteral("Telefono1")) = siVacio(vb::Trim(t.Telefono1), kTelefonoNoDefinido);
        rs.Fields(QStringLiteral("Telefono2")) = siVacio(vb::Trim(t.Telefono2), kTelefonoNoDefinido);
        rs.Fields(QStringLiteral("Mail")) = siVacio(t.Mail, kNoDefinido);
        rs.Fields(QStringLiteral("Sangre")) = t.Sangre;
        rs.Fields(QStringLiteral("Comentarios")) = siVacio(t.Comentarios, kNoDefinido);
        rs.Fields(QStringLiteral("FNacimiento")) = fechaOVacio(t.FNacimiento);
        // The entry date is the moment of saving; t.FIngreso is ignored here. The registry panel's
        // AgregarRegistroTercero, in contrast, writes the date it is given.
        rs.Fields(QStringLiteral("FIngreso")) = vb::Now();
        rs.Fields(QStringLiteral("FRetiro")) = fechaOVacio(t.FRetiro);
        rs.Fields(QStringLiteral("idCliente")) = t.idCliente;
        rs.Fields(QStringLiteral("Cupo")) = t.Cupo;
        rs.Fields(QStringLiteral("proveedor")) = t.proveedor;
        rs.Fields(QStringLiteral("cliente")) = t.cliente;
        rs.Fields(QStringLiteral("empleado")) = t.empleado;
        rs.Fields(QStringLiteral("SOCIO")) = t.SOCIO;
        rs.Fields(QStringLiteral("OTRO")) = t.OTRO;
        rs.Fields(QStringLiteral("PorcentajeRteFte")) = t.PorcentajeRteFte;
        rs.Fields(QStringLiteral("PorcentajeIca")) = t.PorcentajeIca;
        rs.Update();
        // The row just added, as stored, found by its own key (not by "the highest key",
        // which another station or an explicit lower key would get wrong).
        const qint32 id = qint32(RstADO::Numero(rs, QStringLiteral("idTercero")));
        // Must come after Update, when the row has its key and stored values, and before Close,
        // because it is handed the open recordset.
        m_comunicaciones.setComunicacion(rs, DAO_Comunicaciones::TablaTerceros, QStringLiteral("A"),
                                         DAO_Comunicaciones::kServidor);
        rs.Close();
        return id;
    });
}

// Edits the row with the key t.idTercero and returns false when there is none. Text fields are
// written only when they have content, while the flags, Sangre, idCliente, Cupo and the birth date
// are overwritten every time, so t should come from a loaded record. The entry and retirement
// dates and the tax fields are not touched; ActualizarDatosTributarios handles the latter.
bool DAO_Terceros::ActualizarTercero(const TipoTercero& t)
{
    return EnTransaccion(Conexion(), [&] {
        Recordset rs = Conexion().QueryUpdate(QStringLiteral("SELECT * FROM TERCEROS WHERE IDTERCERO = ") +
                                              QString::number(t.idTercero));
        if (rs.Eof()) {
            rs.Close();
            return false;
        }
        // Empty text means "leave the stored value", so this method cannot blank a text column.
        // For example, an empty Mail in t keeps the address already in the row. Only the first
        // four fields are trimmed, so blanks alone count as content in the others.
        auto siHay = [&](const QString& campo, const QString& valor) {
            if (!valor.isEmpty()) rs.Fields(campo) = valor;
        };
        siHay(QStringLiteral("IdDocumento"), vb::Trim(t.IdDocumento));
        siHay(QStringLiteral("Nombre"), vb::Trim(t.Nombre));
        siHay(QStringLiteral("Telefono1"), vb::Trim(t.Telefono1));
        siHay(QStringLiteral("Telefono2"), vb::Trim(t.Telefono2));
        siHay(QStringLiteral("representante"), t.representante);
        siHay(QStringLiteral("TipoDocumento"), t.TipoDocumento);
        siHay(QStringLiteral("Persona"), t.Persona);
        siHay(QStringLiteral("regimen"), t.regimen);
        siHay(QStringLiteral("Direccion"), t.Direccion);
        siHay(QStringLiteral("Ciudad"), t.Ciudad);
        siHay(QStringLiteral("Mail"), t.Mail);
        siHay(QStringLiteral("Comentarios"), t.Comentarios);
        // Unlike the text fields, an invalid birth date does not keep the old one: it clears the
        // column.
        rs.Fields(QStringLiteral("FNacimiento")) = fechaOVacio(t.FNacimiento);
        rs.Fields(QStringLiteral("Sangre")) = t.Sangre;
        rs.Fields(QStringLiteral("idCliente")) = t.idCliente;
        rs.Fields(QStringLiteral("SyA")) = t.SyA ? 1 : 0;
        rs.Fields(QStringLiteral("Cupo")) = t.Cupo;
        rs.Fields(QStringLiteral("proveedor")) = t.proveedor ? 1 : 0;
        rs.Fields(QStringLiteral("cliente")) = t.cliente ? 1 : 0;
        rs.Fields(QStringLiteral("empleado")) = t.empleado ? 1 : 0;
        rs.Fields(QStringLiteral("SOCIO")) = t.SOCIO ? 1 : 0;
        rs.Fields(QStringLiteral("OTRO")) = t.OTRO ? 1 : 0;
        rs.Update();
        m_comunicaciones.setComunicacion(rs, DAO_Comunicaciones::TablaTerceros, QStringLiteral("A"),
                                         DAO_Comunicaciones::kServidor);
        rs.Close();
        return true;
    });
}

// Deletes the row without asking whether other tables refer to it. Callers need to consult
// MotivoConservar first and go on only when it returns an empty string. Branches in SUCYAGEN are
// not removed here.
void DAO_Terceros::Eliminar(qint32 idTercero)
{
    Conexion().Ejecutar(QStringLiteral("DELETE FROM TERCEROS WHERE IDTERCERO = ?"), {idTercero});
}

// Loads the record and then its branches with a second query. An unknown key gives a default-built
// TipoTercero, with no branch added to it. A record that is found always ends with at least one
// element in Sucursales, possibly an empty one.
TipoTercero DAO_Terceros::CargarTercero(qint32 idTercero)
{
    TipoTercero t;
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT * FROM TERCEROS WHERE IDTERCERO = ?"), {idTercero});
    if (rs.Eof()) {
        rs.Close();
        return t;
    }
    t.idTercero = idTercero;
    t.IdDocumento = RstADO::Texto(rs, QStringLiteral("IdDocumento"));
    t.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
    t.representante = RstADO::Texto(rs, QStringLiteral("representante"));
    t.TipoDocumento = RstADO::Texto(rs, QStringLiteral("TipoDocumento"));
    t.Persona = RstADO::Texto(rs, QStringLiteral("Persona"));
    t.GranContribuyente = marca(rs, QStringLiteral("GranContribuyente"));
    t.Autorretenedor = marca(rs, QStringLiteral("Autorretenedor"));
    t.regimen = RstADO::Texto(rs, QStringLiteral("regimen"));
    t.Direccion = textoODefecto(rs, QStringLiteral("Direccion"), kNoDefinido);
    t.Ciudad = RstADO::Texto(rs, QStringLiteral("Ciudad"));
    t.Telefono1 = textoODefecto(rs, QStringLiteral("Telefono1"), kNoDefinido);
    t.Telefono2 = textoODefecto(rs, QStringLiteral("Telefono2"), kNoDefinido);
    t.Mail = RstADO::Texto(rs, QStringLiteral("Mail"));
    t.Sangre = RstADO::Numero(rs, QStringLiteral("Sangre"));
    t.Comentarios = RstADO::Texto(rs, QStringLiteral("Comentarios"));
    t.FNacimiento = fechaHora(rs, QStringLiteral("FNacimiento")).date();
    t.FIngreso = fechaHora(rs, QStringLiteral("FIngreso"));
    t.FRetiro = fechaHora(rs, QStringLiteral("FRetiro")).date();
    t.SyA = marca(rs, QStringLiteral("SyA"));
    t.idCliente = RstADO::Texto(rs, QStringLiteral("idCliente"));
    t.Cupo = RstADO::Numero(rs, QStringLiteral("Cupo"));
    t.proveedor = marca(rs, QStringLiteral("proveedor"));
    t.cliente = marca(rs, QStringLiteral("cliente"));
    t.empleado = marca(rs, QStringLiteral("empleado"));
    t.SOCIO = marca(rs, QStringLiteral("SOCIO"));
    t.OTRO = marca(rs, QStringLiteral("OTRO"));
    t.PorcentajeRteFte = RstADO::Numero(rs, QStringLiteral("PorcentajeRteFte"));
    t.PorcentajeIca = RstADO::Numero(rs, QStringLiteral("PorcentajeIca"));
    rs.Close();

    // Branches hang from the document number; only those in a known municipality load.
    Recordset s = Conexion().Consultar(
        QStringLiteral("SELECT S.idTercero, S.Tercero, S.IdSyA, S.Nombre, S.Direccion, S.Telefono, "
                       "PA.NombreMunicipio, PA.NombreDpto, PA.Codigo "
                       "FROM SUCYAGEN AS S INNER JOIN PSYAG AS PA ON substr(S.IdSyA, 1, 5) = PA.Codigo "
                       "WHERE S.Tercero = ? ORDER BY S.ID"),
        {t.IdDocumento});
    // With no matching branch the list gets one default-built entry, so code that reads the first
    // element works without checking. The size of the list therefore does not tell whether the
    // third party has branches; look at the entry's fields.
    if (s.Eof()) {
        t.Sucursales = {TipoSucursal()};
    } else {
        for (; !s.Eof(); s.MoveNext()) {
            // The first five characters of IdSyA are the municipality code used in the join: a
            // branch 0500100003 takes its municipality and department names from the PSYAG row
            // with code 05001.
            TipoSucursal b;
            b.idTercero = qint32(RstADO::Numero(s, QStringLiteral("idTercero")));
            b.tercero = RstADO::Texto(s, QStringLiteral("Tercero"));
            b.IdSyA = RstADO::Texto(s, QStringLiteral("IdSyA"));
            b.Nombre = RstADO::Texto(s, QStringLiteral("Nombre"));
            b.Direccion = RstADO::Texto(s, QStringLiteral("Direccion"));
            b.Telefono = RstADO::Texto(s, QStringLiteral("Telefono"));
            b.NombreMunicipio = RstADO::Texto(s, QStringLiteral("NombreMunicipio"));
            b.NombreDpto = RstADO::Texto(s, QStringLiteral("NombreDpto"));
            b.Codigo = RstADO::Texto(s, QStringLiteral("Codigo"));
            t.Sucursales.append(b);
        }
    }
    s.Close();
    return t;
}

// Shared ending of the three searches below. The recordset needs only an IDTERCERO column, sorted
// by it, so that among duplicates the lowest key wins. The key is read and the recordset closed
// before CargarTercero opens its own queries; no match gives a default-built record.
TipoTercero DAO_Terceros::cargarPrimero(Recordset rs)
{
    if (rs.Eof()) {
        rs.Close();
        return TipoTercero();
    }
    const qint32 id = qint32(RstADO::Numero(rs, QStringLiteral("IDTERCERO")));
    rs.Close();
    return CargarTercero(id);
}

// Matches the whole name without regard to case, since both sides are put in upper case. It is not
// a search by fragment; BuscarRegistroTercero does that.
TipoTercero DAO_Terceros::getTerceroPorNombre(const QString& Nombre)
{
    return cargarPrimero(Conexion().Consultar(
        QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE upper(NOMBRE) = ? ORDER BY IDTERCERO"),
        {vb::UCase(Nombre)}));
}

// Compares TELEFONO1 alone and exactly as written. A number held only in TELEFONO2, or typed with
// other spacing, is not found.
TipoTercero DAO_Terceros::getTerceroPorTelefono(const QString& Telefono)
{
    return cargarPrimero(Conexion().Consultar(
        QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE TELEFONO1 = ? ORDER BY IDTERCERO"), {Telefono}));
}

TipoTercero DAO_Terceros::getTerceroPorDocumento(const QString& IdDocumento)
{
    return cargarPrimero(Conexion().Consultar(
        QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE IDDOCUMENTO = ? ORDER BY IDTERCERO"),
        {IdDocumento}));
}

// Writes the five role flags and nothing else. They go in as 1 or 0 because the lists in this
// class test them with "= 1".
void DAO_Terceros::ActualizarRolesTercero(const TipoTercero& t)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE TERCEROS SET PROVEEDOR = ?, CLIENTE = ?, EMPLEADO = ?, "
                                      "SOCIO = ?, OTRO = ? WHERE IDTERCERO = ?"),
                       {t.proveedor ? 1 : 0, t.cliente ? 1 : 0, t.empleado ? 1 : 0, t.SOCIO ? 1 : 0,
                        t.OTRO ? 1 : 0, t.idTercero});
}

// Writes the withholding percentages and the two taxpayer flags, which ActualizarTercero leaves
// out. GuardarProveedor calls both when it edits an existing supplier; a new one already gets
// these values from RegistrarTercero.
void DAO_Terceros::ActualizarDatosTributarios(const TipoTercero& t)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE TERCEROS SET PorcentajeRteFte = ?, PorcentajeIca = ?, "
                                       "GranContribuyente = ?, Autorretenedor = ? WHERE IDTERCERO = ?"),
                        {t.PorcentajeRteFte, t.PorcentajeIca, t.GranContribuyente ? 1 : 0, t.Autorretenedor ? 1 : 0,
                         t.idTercero});
}

// ---------------------------------------------------------------------------------
// Statements of the search boxes. Each half of a union is a sub-select of its own so
// that its row limit applies to it alone.
// ---------------------------------------------------------------------------------
namespace {

// %1 is the label shown as TIPO and %2 the expression to sort by. The alias identifcicador is
// repeated letter for letter in the ORDER BY of the methods below, so both must change together.
// The final blank separates it from FROM.
const QString kColumnasBusqueda =
    QStringLiteral("IDTERCERO, IDDOCUMENTO, NOMBRE, '%1' AS TIPO, CLIENTE, PROVEEDOR, %2 AS identifcicador ");
// This condition and the next are exact opposites, so each third party falls in one half of the
// union only: INTERNO when PW has a row for it, EXTERNO when not.
const QString kConUsuario = QStringLiteral("EXISTS (SELECT * FROM PW WHERE TERCEROS.IDTERCERO = PW.IDTERCERO) ");
const QString kSinUsuario =
    QStringLiteral("NOT EXISTS (SELECT * FROM PW WHERE TERCEROS.IDTERCERO = PW.IDTERCERO) ");

// One half: its columns, filter, and (when limite > 0) its first rows by name.
QString mitadBusqueda(const QString& tipo, const QString& orden, const QString& filtro, int limite)
{
    QString sql = QStringLiteral("SELECT ") + kColumnasBusqueda.arg(tipo, orden) + QStringLiteral("FROM TERCEROS ")
        + filtro;
    // The filter must end in a blank, because ORDER BY is appended straight after it. This inner
    // order decides which rows survive the limit; the order of the final list is set by the ORDER
    // BY that follows the union.
    if (limite > 0) sql += QStringLiteral("ORDER BY NOMBRE LIMIT ") + QString::number(limite);
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") AS M ");
}

}  // namespace

// Builds the statement for a search box; the caller binds @Item, wildcards included. The same text
// is compared with the name of those who have a user and with the document of those who have none.
// Empleados only chooses which half is listed first, and has no effect when Resulatados is 0.
QString DAO_Terceros::ListaDomunentoSql(bool Empleados, qint16 Resulatados) const
{
    const QString filtroUsuarios = QStringLiteral("WHERE NOMBRE LIKE @Item AND ") + kConUsuario;
    const QString filtroOtros = QStringLiteral("WHERE IDDOCUMENTO LIKE @Item AND ") + kSinUsuario;
    // Zero means no limit in either half and one list sorted by name. Otherwise Resulatados limits
    // only the internal half and the external one stops at 5: with 10, at most 15 rows come back.
    if (Resulatados == 0)
        return mitadBusqueda(QStringLiteral("INTERNO"), QStringLiteral("1"), filtroUsuarios, 0)
            + QStringLiteral("UNION ") + mitadBusqueda(QStringLiteral("EXTERNO"), QStringLiteral("2"), filtroOtros, 0)
            + QStringLiteral("ORDER BY NOMBRE");
    // The sort values are swapped, not the halves: with Empleados true the internal rows carry 1
    // and come first, with false they carry 2 and follow the external ones.
    const QString primero = Empleados ? QStringLiteral("1") : QStringLiteral("2");
    const QString segundo = Empleados ? QStringLiteral("2") : QStringLiteral("1");
    return mitadBusqueda(QStringLiteral("INTERNO"), primero, filtroUsuarios, Resulatados) + QStringLiteral("UNION ")
        + mitadBusqueda(QStringLiteral("EXTERNO"), segundo, filtroOtros, 5)
        + QStringLiteral("ORDER BY identifcicador, NOMBRE");
}

// Both halves search the same text here, either the name or the name followed by the document. As
// in ListaDomunentoSql, the caller binds @Item.
QString DAO_Terceros::ListaNombreSql(bool conDocuento, qint16 Resulatados) const
{
    // The limit applies to each half, so the default of 8 can give up to 16 rows. Zero and
    // negative values both fall back to it.
    const int n = Resulatados > 0 ? Resulatados : 8;
    // In SQL, joining anything to null gives null, so without COALESCE a third party lacking a
    // document could never match by name. ANA with document 123 is compared as ANA123.
    const QString campo = conDocuento ? QStringLiteral("COALESCE(NOMBRE, '') || COALESCE(IDDOCUMENTO, '')")
                                      : QStringLiteral("NOMBRE");
    const QString filtro = QStringLiteral("WHERE ") + campo + QStringLiteral(" LIKE @Item AND ");
    // The order value is 1 only for a name that is literally "@*": in practice every row
    // shares 2 and the halves keep the order the database gives.
    const QString orden = QStringLiteral("CASE WHEN NOMBRE = '@*' THEN 1 ELSE 2 END");
    return mitadBusqueda(QStringLiteral("INTERNO"), orden, filtro + kConUsuario, n) + QStringLiteral("UNION ")
        + mitadBusqueda(QStringLiteral("EXTERNO"), orden, filtro + kSinUsuario, n)
        + QStringLiteral("ORDER BY identifcicador");
}

// ---------------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------------

Recordset DAO_Terceros::listaNombres()
{
    // The first CASE that matches wins: an employee who is also a supplier is listed as INTERNO.
    // The ORDER BY repeats the test with numbers because sorting by the labels would put CLIENTE
    // first.
    return Conexion().Consultar(QStringLiteral(
        "SELECT IDTERCERO, IDDOCUMENTO, NOMBRE, CASE WHEN EMPLEADO = 1 OR SOCIO = 1 THEN 'INTERNO' "
        "WHEN PROVEEDOR = 1 THEN 'EXTERNO' ELSE 'CLIENTE' END AS TIPO FROM TERCEROS "
        "ORDER BY CASE WHEN EMPLEADO = 1 OR SOCIO = 1 THEN 1 WHEN PROVEEDOR = 1 THEN 2 ELSE 3 END, NOMBRE"));
}

// Lists every third party, not only customers. Customers come first under the label CLIENTE and
// the rest follow as TERCERO, each group by name.
Recordset DAO_Terceros::ListaClienteDocumento()
{
    return Conexion().Consultar(QStringLiteral(
        "SELECT IDTERCERO, IDDOCUMENTO, upper(NOMBRE) AS NOMBRE, CASE WHEN CLIENTE = 1 THEN 'CLIENTE' ELSE 'TERCERO' END "
        "AS TIPO FROM TERCEROS ORDER BY CASE WHEN CLIENTE = 1 THEN 1 ELSE 2 END, NOMBRE"));
}

// The number of columns depends on gCupoCrediticioClientes: six without it, seven with the credit
// limit, which arrives already formatted for display. Code that reads this list by position has to
// allow for both.
Recordset DAO_Terceros::ListaClienteGeneral()
{
    return Conexion().Consultar(
        QStringLiteral("SELECT idtercero, NOMBRE, IDDOCUMENTO AS DOCUMENTO, DIRECCION, TELEFONO1, MAIL") +
        (gCupoCrediticioClientes ? QStringLiteral(", format(Cupo, 'CURRENCY') AS \"Cupo Creditos\"") : QString()) +
        QStringLiteral(" FROM TERCEROS WHERE CLIENTE = 1 ORDER BY IDTERCERO"));
}

// Fills only the six selected fields; everything else in each record keeps its default. Saving one
// of these through ActualizarTercero would therefore overwrite the flags and the credit limit with
// defaults.
QList<TipoTercero> DAO_Terceros::ListaClientesArray()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT idTercero, IdDocumento, Nombre, Direccion, Telefono1, Telefono2 FROM TERCEROS WHERE CLIENTE = 1 "
        "ORDER BY IDTERCERO"));
    QList<TipoTercero> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoTercero t;
        // Fields are read by position, so the order of the SELECT and these indexes must be
        // changed together.
        t.idTercero = rs.Fields(0).Value().toInt();
        t.IdDocumento = rs.Fields(1).Value().toString();
        t.Nombre = rs.Fields(2).Value().toString();
        t.Direccion = rs.Fields(3).Value().toString();
        t.Telefono1 = rs.Fields(4).Value().toString();
        t.Telefono2 = rs.Fields(5).Value().toString();
        lista << t;
    }
    // With no customers the list holds one default-built record instead of being empty, the same
    // convention as Sucursales in CargarTercero.
    if (lista.isEmpty())
        lista << TipoTercero();
    return lista;
}

// Despite the name, lists every third party with a document, suppliers first. The length test also
// drops null documents, since length of null is null. ACCESO says EMPLEADO for employees, partners
// and others, even when they are suppliers too.
Recordset DAO_Terceros::ListaProveedores()
{
    return Conexion().Consultar(QStringLiteral(
        "SELECT IDTERCERO, IDDOCUMENTO, NOMBRE, CASE WHEN EMPLEADO = 1 OR SOCIO = 1 OR OTRO = 1 THEN 'EMPLEADO' "
        "ELSE 'PROVEEDOR' END AS ACCESO FROM TERCEROS WHERE length(IDDOCUMENTO) > 0 "
        "ORDER BY CASE WHEN PROVEEDOR = 1 THEN 1 ELSE 2 END, IDTERCERO"));
}

Recordset DAO_Terceros::ListaProveedorGeneral()
{
    return Conexion().Consultar(QStringLiteral(
        "SELECT idtercero, NOMBRE, IDDOCUMENTO AS DOCUMENTO, DIRECCION, TELEFONO1, MAIL FROM TERCEROS "
        "WHERE PROVEEDOR = 1 ORDER BY IDTERCERO"));
}

Recordset DAO_Terceros::ListaPSyAGRs()
{
    return Conexion().Consultar(QStringLiteral("SELECT Codigo AS cODIGO, NOMBREMUNICIPIO FROM PSYAG ORDER BY Codigo"));
}

// Returns SQL text, not rows, with @Item left for the caller to bind. The flag picks the column
// compared, name or first telephone. At most five rows come back, customers ahead of the rest, so
// other third parties appear only if customers leave room.
QString DAO_Terceros::ListaClienteTelefono(bool porNombre) const
{
    return QStringLiteral("SELECT IDTERCERO, upper(NOMBRE) AS NOMBRE, TELEFONO1, CASE WHEN CLIENTE = 1 THEN 'CLIENTE' "
                          "ELSE 'TERCERO' END AS TIPO, CASE WHEN CLIENTE = 1 THEN 1 ELSE 2 END AS CL FROM TERCEROS ") +
           (porNombre ? QStringLiteral("WHERE NOMBRE LIKE @Item ") : QStringLiteral("WHERE TELEFONO1 LIKE @Item ")) +
           QStringLiteral("ORDER BY CASE WHEN CLIENTE = 1 THEN 1 ELSE 2 END, NOMBRE LIMIT 5");
}

// ---------------------------------------------------------------------------------
// Consumption figures
// ---------------------------------------------------------------------------------

// The movement ledger is indexed by its customer's folded key: its rows are found by
// lower(Tercero) = lower(?), which names the same rows as Tercero = ?.
Recordset DAO_Terceros::getConsumoClienteRs(qint32 idTercero)
{
    // The key goes in as text and is bound twice, once for each table, in the order the question
    // marks appear. UNION ALL is needed because two identical sale lines are two sales; a plain
    // UNION would merge them and lower the totals. CONGEN rows whose usuario is not null are left
    // out, which is how setReiniciarConsumoCliente takes effect.
    const QString clave = QString::number(idTercero);
    return Conexion().Consultar(
        QStringLiteral("SELECT NombreProducto AS NOMBREPRODUCTO, FORMAT(SUM(ABS(v)), '###,###,###') AS FACTURADO, "
                       "SUM(ABS(c)) AS CNT FROM ("
                       "SELECT NombreProducto, Valor AS v, Cantidad AS c FROM COMANDAS "
                       "WHERE Concepto = 'Ventas' AND Tercero = ? "
                       "UNION ALL SELECT NombreProducto, Valor, cantidad FROM CONGEN "
                       "WHERE concepto = 'Ventas' AND lower(Tercero) = lower(?) AND usuario IS NULL) AS V "
                       "GROUP BY NombreProducto ORDER BY NombreProducto"),
        {clave, clave});
}

// Restarts the customer's figures without deleting sales: it fills usuario, and the three
// consumption queries count only CONGEN rows where that is null. Sales still in COMANDAS are not
// marked and go on counting.
void DAO_Terceros::setReiniciarConsumoCliente(qint32 idTercero)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE CONGEN SET usuario = 'X' WHERE concepto = 'Ventas' AND lower(Tercero) = lower(?)"),
                        {QString::number(idTercero)});
}

// Adds the values with their sign, while getConsumoClienteRs takes each one as absolute. Lines of
// 5000 and -2000 give 3000 here and 7000 there. COALESCE keeps a customer with rows in just one
// table from getting a null sum.
double DAO_Terceros::getTotalFacturadoCliente(qint32 idTercero)
{
    const QString clave = QString::number(idTercero);
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT (SELECT COALESCE(SUM(Valor), 0) FROM COMANDAS WHERE Concepto = 'Ventas' AND Tercero = ?) + "
                       "(SELECT COALESCE(SUM(Valor), 0) FROM CONGEN WHERE concepto = 'Ventas' AND lower(Tercero) = lower(?) "
                       "AND usuario IS NULL)"),
        {clave, clave});
    return rs.Eof() ? 0 : rs.Fields(0).Value().toDouble();
}

// A visit is a distinct invoice number. UNION removes repeats within and between the tables:
// invoice 101 on two lines and 102 on one in COMANDAS, with 102 again in CONGEN, make 2 visits.
qint32 DAO_Terceros::getTotalVisitasCliente(qint32 idTercero)
{
    const QString clave = QString::number(idTercero);
    // Invoice numbers compared as text: CONGEN keeps them as text, COMANDAS as numbers.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT COUNT(*) FROM (SELECT CAST(IdFactura AS TEXT) FROM COMANDAS "
                       "WHERE Concepto = 'Ventas' AND Tercero = ? "
                       "UNION SELECT CAST(idfactura AS TEXT) FROM CONGEN WHERE concepto = 'Ventas' AND lower(Tercero) = lower(?) "
                       "AND usuario IS NULL) AS F"),
        {clave, clave});
    return rs.Eof() ? 0 : rs.Fields(0).Value().toInt();
}

// Updates when t already has a key and inserts when it is zero, writing the new key back into t.
// The methods called open EnTransaccion themselves, so this relies on nested use; the outer block
// ties the row and its roles together.
void DAO_Terceros::GuardarCliente(TipoTercero& t)
{
    // A document or name picked in a search box carries its leading blanks.
    t.IdDocumento = t.IdDocumento.trimmed();
    t.Nombre = t.Nombre.trimmed();
    EnTransaccion(Conexion(), [&] {
        if (t.idTercero != 0)
            ActualizarTercero(t);
        else
            t.idTercero = RegistrarTercero(t);
        ActualizarRolesTercero(t);
    });
}

// Saves t as a supplier, setting that flag whatever the caller passed, and returns false when the
// key to edit no longer exists.
bool DAO_Terceros::GuardarProveedor(TipoTercero& t)
{
    // All changes are made on a copy, which replaces t only after the transaction has succeeded.
    // When the save fails, the caller keeps its record as it was, without a key for a row that was
    // not kept.
    TipoTercero copia = t;
    copia.IdDocumento = copia.IdDocumento.trimmed();
    copia.Nombre = copia.Nombre.trimmed();
    copia.proveedor = true;
    const bool hecho = EnTransaccion(Conexion(), [&] {
        if (copia.idTercero != 0) {
            // A missing row ends the block here, before the tax data and roles are written.
            if (!ActualizarTercero(copia)) return false;
            ActualizarDatosTributarios(copia);
        } else {
            copia.idTercero = RegistrarTercero(copia);
        }
        ActualizarRolesTercero(copia);
        return true;
    });
    if (hecho) t = copia;
    return hecho;
}

// ---------------------------------------------------------------------------------
// Keeping a third party that others refer to
// ---------------------------------------------------------------------------------

QString DAO_Terceros::MotivoConservar(qint32 idTercero)
{
    // Key 1 is refused before any query, whether or not something refers to it.
    if (idTercero == 1)
        return QStringLiteral("El tercero 1 es la central de reservas y no se puede eliminar");
    const QString clave = QString::number(idTercero);
    // One check: a query that returns a row when the third party is in use, the values for its
    // question marks in order, and the reason to show. To protect a new table, add an entry here.
    struct Uso {
        const char* sql;
        QVariantList valores;
        const char* motivo;
    };
    // Checks run in this order and the first match gives the reason, so only one is reported even
    // when several apply. Where a table is matched by document number, empty ones are excluded;
    // otherwise a third party without a document would seem to be used by every row that lacks
    // one.
    const Uso usos[] = {
        {"SELECT 1 FROM PW WHERE idTercero = ? LIMIT 1", {idTercero}, "tiene un usuario registrado"},
        {"SELECT 1 FROM CXPG WHERE IdEmpleado = ? LIMIT 1", {idTercero}, "tiene movimientos en cuentas por pagar o cobrar"},
        {"SELECT 1 FROM COMANDAS WHERE Tercero = ? LIMIT 1", {clave}, "tiene ventas registradas"},
        {"SELECT 1 FROM CONGEN WHERE lower(Tercero) = lower(?) LIMIT 1", {clave}, "tiene ventas registradas"},
        // The till's purchases and expenses of the open day keep the supplier's key as text.
        {"SELECT 1 FROM COMANCYG WHERE Tercero = ? LIMIT 1", {clave}, "tiene compras o gastos registrados en caja"},
        // Remissions and receipts name the counterpart by its document number.
        {"SELECT 1 FROM movinvhoy WHERE TRIM(IdTercero) = (SELECT TRIM(IdDocumento) FROM TERCEROS "
         "WHERE idTercero = ?) AND TRIM(IdTercero) <> '' LIMIT 1",
         {idTercero}, "tiene movimientos de inventario"},
        {"SELECT 1 FROM movinv WHERE TRIM(IdTercero) = (SELECT TRIM(IdDocumento) FROM TERCEROS "
         "WHERE idTercero = ?) AND TRIM(IdTercero) <> '' LIMIT 1",
         {idTercero}, "tiene movimientos de inventario"},
        {"SELECT 1 FROM SUCYAGEN WHERE idTercero = ? OR (Tercero = (SELECT IdDocumento FROM TERCEROS "
         "WHERE idTercero = ?) AND Tercero <> '') LIMIT 1",
         {idTercero, idTercero}, "tiene sucursales o agencias"},
    };
    // Only the existence of a row matters, hence Eof alone is tested. Passing through the whole
    // loop returns an empty string, which means nothing here prevents the deletion.
    for (const Uso& u : usos) {
        if (!Conexion().Consultar(QString::fromLatin1(u.sql), u.valores).Eof())
            return QStringLiteral("El tercero no se puede eliminar: ") + QString::fromUtf8(u.motivo);
    }
    return QString();
}

// ---------------------------------------------------------------------------------
// Branches and agencies
// ---------------------------------------------------------------------------------

bool DAO_Terceros::ExisteSucursal(const TipoSucursal& sucursal)
{
    // Compares the name without regard to case among all branches of the municipality, whichever
    // third party owns them. sucursal.Codigo must hold the five-character municipality code, as it
    // is compared with the start of IdSyA.
    return !Conexion()
                .Consultar(QStringLiteral("SELECT 1 FROM SUCYAGEN WHERE upper(Nombre) = ? AND substr(IdSyA, 1, 5) = ?"),
                           {vb::UCase(sucursal.Nombre), sucursal.Codigo})
                .Eof();
}

// Adds a branch for tercero. A given IdSyA is used as it is; when empty, one is built from the
// municipality code and a running number. Both errors are thrown before the INSERT, so they leave
// no branch behind.
void DAO_Terceros::RegistrarSucursal(const TipoTercero& tercero, const TipoSucursal& sucursal)
{
    EnTransaccion(Conexion(), [&] {
        QString codigo = sucursal.IdSyA;
        if (codigo.isEmpty()) {
            // The municipality is looked up by its exact name, since without its code no branch
            // code can be formed.
            Recordset municipio = Conexion().Consultar(
                QStringLiteral("SELECT Codigo FROM PSYAG WHERE NombreMunicipio = ? ORDER BY NombreMunicipio"),
                {sucursal.NombreMunicipio});
            if (municipio.Eof())
                throw vb::Error(5, QStringLiteral("El municipio \"") + sucursal.NombreMunicipio +
                                       QStringLiteral("\" no existe; la sucursal no se registro"));
            const QString prefijo = RstADO::Texto(municipio, QStringLiteral("Codigo"));
            // The highest running number of this third party in the municipality, read in
            // the same write transaction that adds the row.
            Recordset ultimo = Conexion().Consultar(
                QStringLiteral("SELECT IdSyA FROM SUCYAGEN WHERE Tercero = ? AND substr(IdSyA, 1, 5) = ? "
                               "ORDER BY IdSyA DESC LIMIT 1"),
                {tercero.IdDocumento, prefijo});
            // Numbering is separate for each third party and municipality. If the last code is
            // 0500100007, mid(5) gives 00007 and the next number is 8; with no branch yet it
            // starts at 1. The same IdSyA can thus belong to two third parties, which is why the
            // methods below also ask for Tercero.
            const qint32 siguiente =
                ultimo.Eof() ? 1 : RstADO::Texto(ultimo, QStringLiteral("IdSyA")).mid(5).toInt() + 1;
            // The number has five digits. Zero padding is what makes the descending text sort
            // above return the highest one, and a sixth digit would break that order.
            if (siguiente > 99999)
                throw vb::Error(6, QStringLiteral("No hay mas codigos de sucursal en el municipio ") + prefijo);
            // Pads to five digits in base 10: prefix 05001 and number 8 give 0500100008.
            codigo = prefijo + QStringLiteral("%1").arg(siguiente, 5, 10, QLatin1Char('0'));
        }
        const qint64 id = Conexion().Insertar(
            QStringLiteral("INSERT INTO SUCYAGEN (idtercero, Tercero, IdSyA, Nombre, Direccion, Telefono, idCliente) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {tercero.idTercero, tercero.IdDocumento, codigo, sucursal.Nombre, sucursal.Direccion, sucursal.Telefono,
             sucursal.idCliente});
        // The row is read back by the key the INSERT returned, because setComunicacion works on a
        // recordset holding the stored row.
        Recordset nueva = Conexion().Consultar(QStringLiteral("SELECT * FROM SUCYAGEN WHERE ID = ?"), {id});
        m_comunicaciones.setComunicacion(nueva, DAO_Comunicaciones::TablaSucYAgen, QStringLiteral("A"),
                                         DAO_Comunicaciones::kServidor);
    });
}

// Changes the address, telephone and name of the branch identified by IdSyA and tercero together;
// those two are never modified. A vb::Error becomes false, while other exceptions reach the
// caller.
bool DAO_Terceros::ActualizarSucursal(const TipoSucursal& sucursal)
{
    try {
        EnTransaccion(Conexion(), [&] {
            const qint64 cambiadas = Conexion().Ejecutar(
                QStringLiteral("UPDATE SUCYAGEN SET Direccion = ?, Telefono = ?, Nombre = ? WHERE IdSyA = ? AND Tercero = ?"),
                {sucursal.Direccion, sucursal.Telefono, sucursal.Nombre, sucursal.IdSyA, sucursal.tercero});
            // Leaves only the lambda. When no branch matches, nothing is communicated and the
            // method still returns true, so true means "no error" and not "a row was changed".
            if (cambiadas == 0) return;
            Recordset rs = Conexion().Consultar(
                QStringLiteral("SELECT * FROM SUCYAGEN WHERE IdSyA = ? AND Tercero = ?"), {sucursal.IdSyA, sucursal.tercero});
            m_comunicaciones.setComunicacion(rs, DAO_Comunicaciones::TablaSucYAgen, QStringLiteral("A"),
                                             DAO_Comunicaciones::kServidor);
        });
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// Fills the branch's own five fields; the municipality and department names stay at their
// defaults, as PSYAG is not read. An unknown pair gives a default-built TipoSucursal.
TipoSucursal DAO_Terceros::CargarSucursal(const QString& IdSyA, const QString& tercero)
{
    TipoSucursal s;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM SUCYAGEN WHERE Tercero = ? AND IdSyA = ?"),
                                        {tercero, IdSyA});
    if (rs.Eof()) return s;
    s.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
    s.IdSyA = RstADO::Texto(rs, QStringLiteral("IdSyA"));
    s.tercero = RstADO::Texto(rs, QStringLiteral("Tercero"));
    s.Direccion = RstADO::Texto(rs, QStringLiteral("Direccion"));
    s.Telefono = RstADO::Texto(rs, QStringLiteral("Telefono"));
    return s;
}

// ---------------------------------------------------------------- the registry panel

namespace {

// "%" + text + "%" with the text's own "%", "_" and "\" taken literally (ESCAPE '\').
QString contieneLiteral(const QString& texto)
{
    QString t = texto;
    // The backslash has to be doubled first. Done last, it would also double those just added
    // before % and _, and the wildcards would act again. The text 50%_a ends up as %50\%\_a%.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// Returns an empty QVariant for null or text that is not a date, so the panel can tell "no date"
// from a date. Any time of day is dropped.
QVariant fechaLeida(const Recordset& rs, const QString& campo)
{
    const QVariant v = rs.Fields(campo).Value();
    if (v.isNull() || !vb::IsDate(v)) return QVariant();
    return QVariant(vb::CDate(v).date());
}

// The way back for fechaLeida: a null stays null and clears the column, anything else is stored as
// a plain date.
QVariant fechaEscrita(const QVariant& v)
{
    return v.isNull() ? QVariant() : QVariant(v.toDate());
}

// Every column of the record but the name and the document, in the panel's order, with
// their values. The blood group has a column of its own (TipoSangre): Sangre is the
// supplier's CREE rate, which the register leaves as it is.
const QStringList kColumnasRegistro{
    QStringLiteral("representante"), QStringLiteral("TipoDocumento"), QStringLiteral("Persona"),
    QStringLiteral("proveedor"), QStringLiteral("cliente"), QStringLiteral("empleado"), QStringLiteral("SOCIO"),
    QStringLiteral("OTRO"), QStringLiteral("GranContribuyente"), QStringLiteral("Autorretenedor"),
    QStringLiteral("SyA"), QStringLiteral("regimen"), QStringLiteral("Direccion"), QStringLiteral("Ciudad"),
    QStringLiteral("Telefono1"), QStringLiteral("Telefono2"), QStringLiteral("Mail"), QStringLiteral("TipoSangre"),
    QStringLiteral("FNacimiento"), QStringLiteral("FIngreso"), QStringLiteral("FRetiro"), QStringLiteral("Comentarios")};

// The values must follow kColumnasRegistro position by position, 22 in each, because the INSERT
// and UPDATE join them only by order. A column added to one list and not the other would break the
// statement, and two swapped would store data under the wrong name.
QVariantList valoresRegistro(const TipoRegistroTercero& r)
{
    return {r.Representante, r.TipoDocumento, r.Persona, r.Proveedor ? 1 : 0, r.Cliente ? 1 : 0,
            r.Empleado ? 1 : 0, r.Socio ? 1 : 0, r.Otro ? 1 : 0, r.GranContribuyente ? 1 : 0,
            r.Autorretenedor ? 1 : 0, r.SyA ? 1 : 0, r.Regimen, r.Direccion, r.Ciudad, r.Telefono1, r.Telefono2,
            r.Mail, r.Sangre, fechaEscrita(r.Fnacimiento), fechaEscrita(r.FIngreso), fechaEscrita(r.FRetiro),
            r.Comentarios};
}

}  // namespace

// Finds the text anywhere in the name or the document, ignoring case, and returns pairs of name
// and document, the two values CargarRegistroTercero and ModificarRegistroTercero take to identify
// a row.
QList<QStringList> DAO_Terceros::BuscarRegistroTercero(const QString& texto, bool porDocumento, int maximo)
{
    QList<QStringList> filas;
    // An empty text would become the pattern %% and match every row that has a value, so it
    // returns nothing without querying.
    if (texto.isEmpty() || maximo <= 0) return filas;
    // A column name cannot be bound as a parameter, so it is placed in the SQL from these two
    // fixed strings, while the typed text is always bound.
    const QString columna = porDocumento ? QStringLiteral("IdDocumento") : QStringLiteral("Nombre");
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Nombre, IdDocumento FROM TERCEROS WHERE UPPER(%1) LIKE UPPER(?) ESCAPE '\\' "
                       "ORDER BY idTercero LIMIT ?")
            .arg(columna),
        {contieneLiteral(texto), maximo});
    for (; !rs.Eof(); rs.MoveNext())
        filas << QStringList{RstADO::Texto(rs, QStringLiteral("Nombre")), RstADO::Texto(rs, QStringLiteral("IdDocumento"))};
    rs.Close();
    return filas;
}

// Finds the record by exact name and document; if several share them, the lowest key is taken, the
// same row ModificarRegistroTercero would edit. On false, r is left untouched. On success it is
// reset first, so nothing from an earlier record remains.
bool DAO_Terceros::CargarRegistroTercero(const QString& nombre, const QString& documento, TipoRegistroTercero& r)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT * FROM TERCEROS WHERE Nombre = ? AND IdDocumento = ? ORDER BY idTercero LIMIT 1"),
        {nombre, documento});
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    r = TipoRegistroTercero();
    r.IdDocumento = RstADO::Texto(rs, QStringLiteral("IdDocumento"));
    r.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
    r.Representante = RstADO::Texto(rs, QStringLiteral("representante"));
    r.TipoDocumento = RstADO::Texto(rs, QStringLiteral("TipoDocumento"));
    r.Persona = RstADO::Texto(rs, QStringLiteral("Persona"));
    r.Regimen = RstADO::Texto(rs, QStringLiteral("regimen"));
    r.Proveedor = marca(rs, QStringLiteral("proveedor"));
    r.Cliente = marca(rs, QStringLiteral("cliente"));
    r.Empleado = marca(rs, QStringLiteral("empleado"));
    r.Socio = marca(rs, QStringLiteral("SOCIO"));
    r.Otro = marca(rs, QStringLiteral("OTRO"));
    r.GranContribuyente = marca(rs, QStringLiteral("GranContribuyente"));
    r.Autorretenedor = marca(rs, QStringLiteral("Autorretenedor"));
    r.SyA = marca(rs, QStringLiteral("SyA"));
    r.Direccion = RstADO::Texto(rs, QStringLiteral("Direccion"));
    r.Ciudad = RstADO::Texto(rs, QStringLiteral("Ciudad"));
    r.Telefono1 = RstADO::Texto(rs, QStringLiteral("Telefono1"));
    r.Telefono2 = RstADO::Texto(rs, QStringLiteral("Telefono2"));
    r.Mail = RstADO::Texto(rs, QStringLiteral("Mail"));
    r.Sangre = RstADO::Texto(rs, QStringLiteral("TipoSangre"));
    r.Fnacimiento = fechaLeida(rs, QStringLiteral("FNacimiento"));
    r.FIngreso = fechaLeida(rs, QStringLiteral("FIngreso"));
    r.FRetiro = fechaLeida(rs, QStringLiteral("FRetiro"));
    r.Comentarios = RstADO::Texto(rs, QStringLiteral("Comentarios"));
    rs.Close();
    return true;
}

// Stores the panel's values as they are, with none of the upper case or defaults of
// RegistrarTercero, and returns the new key.
qint32 DAO_Terceros::AgregarRegistroTercero(const TipoRegistroTercero& r)
{
    return EnTransaccion(Conexion(), [&] {
        QString marcas;
        // One more question mark for each column in the list. With the two for document and name
        // that makes 24, matching the values appended below.
        for (int i = 0; i < kColumnasRegistro.size(); ++i) marcas += QStringLiteral(", ?");
        const qint32 id = qint32(Conexion().Insertar(
            QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, %1) VALUES (?, ?%2)")
                .arg(kColumnasRegistro.join(QStringLiteral(", ")), marcas),
            QVariantList{r.IdDocumento, r.Nombre} + valoresRegistro(r)));
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM TERCEROS WHERE idTercero = ?"), {id});
        m_comunicaciones.setComunicacion(rs, DAO_Comunicaciones::TablaTerceros, QStringLiteral("A"),
                                         DAO_Comunicaciones::kServidor);
        rs.Close();
        return id;
    });
}

// nombre and documento say which row to edit and are not themselves changed: the IdDocumento and
// Nombre inside r are ignored. Every other registry column is overwritten, so an empty field in r
// empties the stored one, unlike in ActualizarTercero.
bool DAO_Terceros::ModificarRegistroTercero(const QString& nombre, const QString& documento,
                                            const TipoRegistroTercero& r)
{
    return EnTransaccion(Conexion(), [&] {
        Recordset fila = Conexion().Consultar(
            QStringLiteral("SELECT MIN(idTercero) AS ID FROM TERCEROS WHERE Nombre = ? AND IdDocumento = ?"),
            {nombre, documento});
        // An aggregate without GROUP BY returns one row even when nothing matches, so the test for
        // "not found" is a null MIN and not Eof.
        const QVariant clave = fila.Fields(QStringLiteral("ID")).Value();
        fila.Close();
        if (clave.isNull()) return false;
        const qint32 id = vb::CLng(clave);
        QStringList asignaciones;
        // Builds "column = ?" for each entry in list order; the key is added last to the values
        // because its question mark comes last, in the WHERE.
        for (const QString& c : kColumnasRegistro) asignaciones << c + QStringLiteral(" = ?");
        Conexion().Ejecutar(
            QStringLiteral("UPDATE TERCEROS SET %1 WHERE idTercero = ?").arg(asignaciones.join(QStringLiteral(", "))),
            valoresRegistro(r) + QVariantList{id});
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM TERCEROS WHERE idTercero = ?"), {id});
        m_comunicaciones.setComunicacion(rs, DAO_Comunicaciones::TablaTerceros, QStringLiteral("A"),
                                         DAO_Comunicaciones::kServidor);
        rs.Close();
        return true;
    });
}

// Tells whether PSYAG has any rows. Without them RegistrarSucursal cannot build a code, and
// CargarTercero's join returns no branches.
bool DAO_Terceros::HayMunicipios()
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM PSYAG"));
    const bool hay = RstADO::Numero(rs, QStringLiteral("N")) > 0;
    rs.Close();
    return hay;
}

// Suggests municipality names containing the text, in alphabetical order. Unlike
// BuscarRegistroTercero, an empty text is allowed and lists the first maximo names; a limit of
// zero or less returns nothing.
QStringList DAO_Terceros::MunicipiosQueContienen(const QString& texto, int maximo)
{
    QStringList nombres;
    if (maximo <= 0) return nombres;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT NombreMunicipio FROM PSYAG WHERE UPPER(NombreMunicipio) LIKE UPPER(?) ESCAPE '\\' "
                       "ORDER BY NombreMunicipio LIMIT ?"),
        {contieneLiteral(texto), maximo});
    for (; !rs.Eof(); rs.MoveNext()) nombres << RstADO::Texto(rs, QStringLiteral("NombreMunicipio"));
    rs.Close();
    return nombres;
}
