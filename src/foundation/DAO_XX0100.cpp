/*
 * Reads and writes the settings table XX0100, whose rows are found by name or by name prefix, and
 * copies the settings into the program's globals. Queries go through consulta and ejecutar, which
 * bind keys and values; the single-key readers take the first row by rowid. VariablesEntorno must
 * run before VariablesEntorno2, which uses the gRegimen and the business date loaded by the first.
 * Other methods handle families of rows sharing a prefix, such as payment media, area printers,
 * agreements and category blocks. Changes made of several statements run inside EnTransaccion.
 */
#include "DAO_XX0100.h"

#include "FechaTrabajo.h"
#include "RstADO.h"
#include "ServiciosCarga.h"
#include "TablaCruzada.h"
#include "Utilidades.h"
#include "Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QFile>
#include <QMap>
#include <QtDebug>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Stands in for the row name in setMedioPagoTarjeta when the caller leaves Nombre empty.
const QString kMedioPagoTarjeta = QStringLiteral("Medios de Pago Tarjeta");
const QString kControlComandas = QStringLiteral("Registro de Control");
// Longest piece, in UTF-16 units, that setLongVariable stores in one row. getLongVariable just
// joins what it finds, so texts stored with another piece length still read back whole.
constexpr int kLargoPieza = 50;

// A row whose name begins with a text given by the caller: compared as a literal
// prefix without case (the text may hold "%" or "_"). Bind the prefix twice.
const QString kNombreEmpiezaCon = QStringLiteral("upper(substr(Nombre, 1, length(?))) = upper(?)");

// Settings keys and values are free text (they may hold "::" or look like dates): they
// are bound exactly as they are.
Recordset consulta(const QString& sql, const QVariantList& valores = {})
{
    return Conexion().Consultar(sql, valores);
}

// Gives the number of rows changed: setVariable inserts when it is 0, and GuardarVariableII turns
// it into its result.
qint64 ejecutar(const QString& sql, const QVariantList& valores = {})
{
    return Conexion().Ejecutar(sql, valores);
}

// The text of a value as VB's implicit conversion writes it ("" for Null and Empty).
QString textoDe(const QVariant& v)
{
    // Null and Empty must both end as an empty text, because setVariable takes an empty Vr as the
    // sign of a plain setting.
    if (!v.isValid() || v.isNull())
        return QString();
    return vb::CStr(v);
}

// Number of a settings text: nullopt when it is not numeric.
std::optional<double> numero(const QString& t)
{
    if (t.isEmpty() || !vb::IsNumeric(t))
        return std::nullopt;
    // A text can pass IsNumeric and still make CDbl throw; the catch turns that into nullopt too,
    // so callers have a single "not a number" case to handle.
    try {
        return vb::CDbl(t);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

// A whole-number setting: the numeric text rounded (halves to even), else the default.
// A number out of the global's range is no reason to stop the load: it takes the
// default and is logged.
template <typename T>
T entero(const QString& clave, const QString& t, T defecto)
{
    const auto n = numero(t);
    // An empty or non-numeric text gives the default without a log line; only a number out of
    // range is reported.
    if (!n)
        return defecto;
    const double r = vb::Round(*n);
    // The range is tested while the value is still a double, because converting a double that does
    // not fit the integer type is undefined in C++. With T = qint16, "40000" is above 32767 and
    // takes the default, while "2.5" has already been rounded to 2 and passes.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max())) {
        qWarning().noquote() << QStringLiteral("Configuración: el valor \"%1\" de \"%2\" está fuera de rango; se usa %3")
                                    .arg(t, clave)
                                    .arg(defecto);
        return defecto;
    }
    return T(r);
}

// Splits "a**b" into its two parts; false when there is no "**".
bool partirRango(const QString& valor, QString& desde, QString& hasta)
{
    // "18**22" gives "18" and "22", and "18**22**5" gives the same two parts. "18**" also
    // succeeds, with an empty hasta, so a caller that needs numbers must test the parts itself.
    // Without "**" both outputs stay as the caller had them.
    const int p = valor.indexOf(QStringLiteral("**"));
    if (p < 0)
        return false;
    desde = valor.left(p);
    const QString resto = valor.mid(p + 2);
    // Only the first two parts count, as a split that takes elements 0 and 1.
    const int q = resto.indexOf(QStringLiteral("**"));
    hasta = q < 0 ? resto : resto.left(q);
    return true;
}

// The pieces of a long value: 50 UTF-16 units each, never splitting a surrogate pair
// (half a pair cannot be stored as text and would come back as a replacement mark).
QStringList piezas(const QString& valor)
{
    // An empty text gives no pieces at all, so setLongVariable then deletes the old rows and adds
    // none.
    QStringList out;
    int i = 0;
    while (i < valor.size()) {
        int n = std::min<int>(kLargoPieza, valor.size() - i);
        // With 60 units whose 50th is a high surrogate, the pieces hold 49 and 11 units and the
        // pair opens the second one. A shortened piece still has 49 units, so the loop always
        // advances.
        if (n == kLargoPieza && valor.at(i + n - 1).isHighSurrogate())
            --n;
        out << valor.mid(i, n);
        i += n;
    }
    return out;
}

// A date read from a row (a date value or its stored text); invalid when it is none.
QDate fechaDe(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    // Only the first ten characters are tried, so "2024-03-05 14:20:00" gives 5 March 2024 and the
    // time is dropped. A text in another form goes on to vb::IsDate and vb::CDate.
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    if (iso.isValid())
        return iso;
    if (vb::IsDate(t))
        return vb::CDate(t).date();
    return QDate();
}

// Crosstab of CONVERSION: one row per unit, one column per measure (in name order),
// the sum of the quantities as text in each cell that has rows.
Recordset pivotarConversion(Recordset datos)
{
    // Both calls in TablaMedidas pass rows already grouped by Unidad and Medida, with the sum in
    // Total, so each cell comes from one row.
    return TablaCruzada::Pivotar(std::move(datos), {{QStringLiteral("Unidad"), QStringLiteral("CONVENRSION")}},
                                 QStringLiteral("Medida"), QStringLiteral("Total"));
}

}  // namespace

namespace ServiciosCarga {
QStringList impresorasInstaladasSistema()
{
    return ImpresionCruda::Impresoras();
}
}  // namespace ServiciosCarga

// ---------------------------------------------------------------------------------
// Single keys
// ---------------------------------------------------------------------------------

QString DAO_XX0100::obtener_clave()
{
    // The value becomes gIdCliente in VariablesEntorno, the first part of the address that
    // DAO_Comunicaciones writes on outbox rows. The lookup goes through ObtenerVariable, so the
    // name is compared as it stands.
    return ObtenerVariable(QStringLiteral("Clave"));
}

// Upper case on both sides makes "iva" find "Iva". Several rows may share a name; taking the
// lowest rowid gives the same one each time. A missing row gives an empty text, which isEmpty
// cannot tell from a stored empty value.
QString DAO_XX0100::getVariable(const QString& Nombre)
{
    Recordset rs = consulta(
        QStringLiteral("SELECT Descripcion FROM XX0100 WHERE upper(Nombre) = upper(?) ORDER BY rowid LIMIT 1"),
        {Nombre});
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("Descripcion")).toString();
}

// Compares Nombre with a plain =, without the upper() that getVariable applies to both sides; for
// the rest it picks its row the same way.
QString DAO_XX0100::ObtenerVariable(const QString& Nombre)
{
    Recordset rs = consulta(
        QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre = ? ORDER BY rowid LIMIT 1"), {Nombre});
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("Descripcion")).toString();
}

// Reads Vr instead of the value column. With a description, the row must match in name and value,
// both without case, which picks one row out of several sharing a name. The description is trimmed
// before it is bound but the stored value is not, so blanks stored around a value prevent the
// match.
QString DAO_XX0100::getValor(const QString& Nombre, const QString& descripcion)
{
    Recordset rs;
    if (!descripcion.isEmpty())
        rs = consulta(QStringLiteral("SELECT Vr AS Valor FROM XX0100 WHERE upper(Nombre) = upper(?) "
                                             "AND upper(Descripcion) = upper(?) ORDER BY rowid LIMIT 1"),
                              {Nombre, vb::Trim(descripcion)});
    else
        rs = consulta(
            QStringLiteral("SELECT Vr AS Valor FROM XX0100 WHERE upper(Nombre) = upper(?) ORDER BY rowid LIMIT 1"),
            {Nombre});
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("Valor")).toString();
}

// Finds its row as getValor does, by name alone or by name and value, and gives the number in Vr2.
double DAO_XX0100::getVr2(const QString& Nombre, const QString& descripcion)
{
    Recordset rs;
    if (!descripcion.isEmpty())
        rs = consulta(QStringLiteral("SELECT Vr2 AS Valor FROM XX0100 WHERE upper(Nombre) = upper(?) "
                                             "AND upper(Descripcion) = upper(?) ORDER BY rowid LIMIT 1"),
                              {Nombre, vb::Trim(descripcion)});
    else
        rs = consulta(
            QStringLiteral("SELECT Vr2 AS Valor FROM XX0100 WHERE upper(Nombre) = upper(?) ORDER BY rowid LIMIT 1"),
            {Nombre});
    if (rs.Eof())
        return 0;
    const QVariant v = rs.Fields(QStringLiteral("Valor")).Value();
    // A Null or non-numeric Vr2 gives 0, the same answer as a missing row, so the caller cannot
    // tell these cases from a stored 0.
    if (v.isNull() || !vb::IsNumeric(v))
        return 0;
    return vb::CDbl(v);
}

bool DAO_XX0100::EsVisible(const QString& Nombre)
{
    Recordset rs = consulta(
        QStringLiteral("SELECT Visible FROM XX0100 WHERE Nombre = ? ORDER BY rowid LIMIT 1"), {Nombre});
    if (rs.Eof())
        return false;
    const QVariant v = rs.Fields(QStringLiteral("Visible")).Value();
    // A Null in Visible counts as hidden, as a missing row does.
    return !v.isNull() && v.toBool();
}

// The arguments decide which columns form the key. With Vr2 other than 0 it is name, value and Vr;
// with only a Vr text it is name and value; with neither it is the name alone. So ("DtoCC AB",
// "Bebidas", "10") touches the Bebidas row and leaves the agreement's other categories, while
// ("Iva", "19") rewrites each row named "Iva".
void DAO_XX0100::setVariable(const QString& Nombre, const QString& valor, const QVariant& Valor2, qint16 Vr2)
{
    const QString vr = textoDe(Valor2);
    // Update and insert stand together, so that two stations cannot both add the key.
    EnTransaccion(Conexion(), [&] {
        // A Vr2 of 0 cannot be combined with the three-part key: such a call falls to one of the
        // branches below, whose updates set Vr2 to 0.
        if (Vr2 != 0) {
            // A row keyed by name, value and Vr together (agreement day rows).
            const qint64 n = ejecutar(
                QStringLiteral("UPDATE XX0100 SET Descripcion = ?, Vr = ?, Vr2 = ? "
                               "WHERE Nombre = ? AND Descripcion = ? AND Vr = ?"),
                {valor, vr, Vr2, Nombre, valor, vr});
            // The insert runs only when no row had this name, value and Vr, so repeating a call
            // updates the row instead of adding a second one.
            if (n == 0)
                ejecutar(
                    QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES (?, ?, ?, ?)"),
                    {Nombre, valor, vr, Vr2});
        } else if (vr.isEmpty()) {
            // The plain setting: every row of the name gets the value.
            const qint64 n = ejecutar(
                QStringLiteral("UPDATE XX0100 SET Descripcion = ?, Vr = ' ', Vr2 = 0 WHERE Nombre = ?"),
                {valor, Nombre});
            // The new row leaves Vr and Vr2 to the table's defaults, while the update above writes
            // a blank and 0. Readers of Vr must accept both forms, as the trim in VariablesEntorno
            // does.
            if (n == 0)
                ejecutar(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES (?, ?)"),
                                   {Nombre, valor});
        } else {
            // A row keyed by name and value (agreement category rows, tax slots).
            const qint64 n = ejecutar(
                QStringLiteral("UPDATE XX0100 SET Descripcion = ?, Vr = ?, Vr2 = 0 WHERE Descripcion = ? AND Nombre = ?"),
                {valor, vr, valor, Nombre});
            // Here a changed value is a new key: saving "Postres" under a name that holds
            // "Bebidas" adds a row and leaves the old one.
            if (n == 0)
                ejecutar(
                    QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES (?, ?, ?, 0)"),
                    {Nombre, valor, vr});
        }
    });
}

bool DAO_XX0100::SetVisible(const QString& Nombre, bool valor)
{
    // Changes each row of this exact name, while EsVisible reads only the first, so the two agree
    // after the call.
    ejecutar(QStringLiteral("UPDATE XX0100 SET Visible = ? WHERE Nombre = ?"), {valor, Nombre});
    return false;
}

// Fills Vr on the row ObtenerVariable would read and never adds one, so false means the key does
// not exist yet. The value must be written first with setVariable and this part second: a plain
// setVariable call sets Vr back to a blank.
bool DAO_XX0100::GuardarVariableII(const QString& Nombre, const QString& valor)
{
    const qint64 n = ejecutar(
        QStringLiteral("UPDATE XX0100 SET Vr = ? WHERE rowid = "
                       "(SELECT rowid FROM XX0100 WHERE Nombre = ? ORDER BY rowid LIMIT 1)"),
        {valor, Nombre});
    return n > 0;
}

Recordset DAO_XX0100::getAllRs()
{
    // There is no ORDER BY, so callers must not count on any order of the rows.
    return consulta(QStringLiteral("SELECT * FROM XX0100"));
}

// ---------------------------------------------------------------------------------
// Long values
// ---------------------------------------------------------------------------------

QString DAO_XX0100::getLongVariable(const QString& Nombre)
{
    // Pieces in the order of the number after the key ("Pie de Factura 10" after
    // "Pie de Factura 9"); a piece without a number counts as 1.
    Recordset rs = consulta(
        QStringLiteral("SELECT Descripcion FROM XX0100 WHERE ") + kNombreEmpiezaCon +
            QStringLiteral(" ORDER BY cint(iif(isnumeric(substr(Nombre, length(?) + 1)), "
                           "substr(Nombre, length(?) + 1), '1')), rowid"),
        {Nombre, Nombre, Nombre, Nombre});
    // The search takes every row whose name begins with Nombre. A long key must therefore not be
    // the beginning of another key: asking for "Pie de Pre" would also gather the pieces of "Pie
    // de PreFactura".
    QString out;
    while (!rs.Eof()) {
        // Nothing is put between pieces, because piezas cuts by length alone and the text must
        // come back exactly as it was.
        out += rs.Fields(QStringLiteral("Descripcion")).toString();
        rs.MoveNext();
    }
    return out;
}

void DAO_XX0100::setLongVariable(const QString& Nombre, const QString& valor)
{
    // A text of 120 units becomes pieces of 50, 50 and 20, stored under the key followed by 1, 2
    // and 3; getLongVariable sorts by that number. The length check comes before the transaction,
    // so a text that is too long changes nothing.
    const QStringList partes = piezas(valor);
    // The piece number is a 16-bit counter in the stored names that readers convert.
    if (partes.size() > 32766)
        throw vb::Error(vb::ErrOverflow,
                        QStringLiteral("El texto de \"%1\" es demasiado largo para guardarlo").arg(Nombre));
    // Old pieces go and new ones come in one transaction: a failure keeps the old text.
    EnTransaccion(Conexion(), [&] {
        // The same prefix test as in getLongVariable, so it removes just the rows that method
        // would join. When a three-piece text is replaced by a one-piece text, pieces 2 and 3 do
        // not stay behind as a tail.
        ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE ") + kNombreEmpiezaCon, {Nombre, Nombre});
        for (int i = 0; i < partes.size(); ++i)
            ejecutar(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES (?, ?)"),
                               {Nombre + QLatin1Char(' ') + QString::number(i + 1), partes.at(i)});
    });
}

// A caller that passes a modifiable text reaches this overload and gets its variable emptied; one
// that passes a const text or a temporary keeps it.
void DAO_XX0100::setLongVariable(const QString& Nombre, QString& valor)
{
    // The cast selects the const overload. Without it the call would resolve to this same method
    // and recurse without end.
    setLongVariable(Nombre, static_cast<const QString&>(valor));
    // Reached only when the save did not throw, so after a failed save the caller still has the
    // text.
    valor.clear();
}

// ---------------------------------------------------------------------------------
// The global settings
// ---------------------------------------------------------------------------------

void DAO_XX0100::leerFechaControl(bool textoRegional)
{
    // textoRegional tells two uses apart. False is the start-up load, which sets gFechaTrabajo and
    // its text, or clears both when no valid date is found. True is the refresh, which hands the
    // date to FechaTrabajo::Seguir, writes the text itself and keeps the earlier values when there
    // is no valid date.
    Recordset rs;
    // The table check and the query both reach the database, so both are inside the try. An error
    // is absorbed only when the connection is lost, and then neither global changes, even in the
    // start-up load; any other error goes on to the caller.
    try {
        if (!Conexion().TableExists(QStringLiteral("COMANDAS"))) {
            qWarning().noquote() << QStringLiteral("Fecha de trabajo: la base de datos no tiene la tabla COMANDAS");
            if (!textoRegional) {
                gFechaTrabajoTexto.clear();
                gFechaTrabajo = QDate();
            }
            return;
        }
        rs = consulta(QStringLiteral("SELECT Fecha FROM COMANDAS WHERE NombreProducto = ?"), {kControlComandas});
    } catch (const vb::Error& e) {
        // A server that cannot be reached says nothing about the date: the station keeps
        // the one it had, and the next reading asks the server again.
        if (!Conexion().ConexionPerdida()) throw;
        qWarning().noquote() << QStringLiteral("Fecha de trabajo: no se pudo leer el servidor de base de datos; "
                                               "la fecha sigue como estaba (%1)")
                                    .arg(e.Description());
        return;
    }
    // A missing control row and an unreadable date both end as an invalid QDate, so one test
    // covers them; the log then asks Eof again to say which it was.
    const QDate fecha = rs.Eof() ? QDate() : fechaDe(rs.Fields(QStringLiteral("Fecha")).Value());
    if (!fecha.isValid()) {
        qWarning().noquote()
            << (rs.Eof() ? QStringLiteral("Fecha de trabajo: no existe el registro de control de COMANDAS")
                         : QStringLiteral("Fecha de trabajo: la fecha del registro de control de COMANDAS no es válida"));
        // The start-up load leaves the date unset; a later refresh keeps what it had.
        if (!textoRegional) {
            gFechaTrabajoTexto.clear();
            gFechaTrabajo = QDate();
        }
        return;
    }
    if (textoRegional) {
        // A refresh that finds the date moved on (another station closed the day) tells
        // the user, as every other reading of the control row does.
        FechaTrabajo::Seguir(fecha);
        // The text has two forms: "yyyy/mm/dd" after the start-up load and the user's short date
        // after a refresh. Readers must convert it to a date before comparing, as
        // getDtoConvenioNombres does with vb::IsDate.
        gFechaTrabajoTexto = fecha.toString(vb::ShortDateFormat());
        return;
    }
    gFechaTrabajo = fecha;
    gFechaTrabajoTexto = Utilidades::FechaSQL(fecha);
}

// First part of the load. VariablesEntorno2 depends on it for gRegimen, which selects the default
// invoice names, and for gFechaTrabajo, which selects the day's happy hour. Each setting is a
// query of its own, and a missing key leaves an empty text in its global.
void DAO_XX0100::VariablesEntorno()
{
    gModoFuncionamiento = entero<qint32>(QStringLiteral("Modo Funcionamiento"),
                                         getVariable(QStringLiteral("Modo Funcionamiento")), 0);
    gNombreRepresentanteLegal = getVariable(QStringLiteral("Nombre Representante Legal"));
    gApellido1RepresentanteLegal = getVariable(QStringLiteral("Apellido 1 Representante Legal"));
    gApellido2RepresentanteLegal = getVariable(QStringLiteral("Apellido 2 Representante Legal"));
    gNombreEstablecimiento = getVariable(QStringLiteral("Nombre Establecimiento"));
    gActividadEconomica = getVariable(QStringLiteral("Actividad Economica"));
    gNit = getVariable(QStringLiteral("Nit"));
    gFacturaPrefijo = getVariable(QStringLiteral("Factura Prefijo"));
    gNumeroIdentificacion = getVariable(QStringLiteral("Numero Identificacion"));
    gResolucionDianFacturacion = getVariable(QStringLiteral("Resolucion Dian Facturacion"));
    gResolucionDianFecha = getVariable(QStringLiteral("Resolucion Dian Fecha"));
    gFacturaInicial = getVariable(QStringLiteral("Factura Inicial"));
    gFacturaFinal = getVariable(QStringLiteral("Factura Final"));
    gRegimen = getVariable(QStringLiteral("Regimen"));
    gCodigoActividadEconomica = getVariable(QStringLiteral("Codigo Actividad Economica"));
    gDireccion = getVariable(QStringLiteral("Direccion"));
    gTelefono1 = getVariable(QStringLiteral("Telefono 1"));
    gTelefono2 = getVariable(QStringLiteral("Telefono 2"));
    gIva = getVariable(QStringLiteral("Iva"));
    gIdCliente = obtener_clave();
    gImprimirAlGrabar = getVariable(QStringLiteral("Imprimir al grabar"));

    // The business date: the date of the order store's control row, as "yyyy/mm/dd".
    leerFechaControl(false);

    gClave = getVariable(QStringLiteral("Clave"));
    // With gIdCliente this forms the origin address of DAO_Comunicaciones, so rows queued before
    // both are loaded would carry an incomplete origin.
    gCodigoSucursal = getVariable(QStringLiteral("Codigo Sucursales y Agencias"));
    gNombreSincronizador = getVariable(QStringLiteral("Nombre Sincronizador"));

    // Program paths: the value column followed by Vr, which holds the rest of a long
    // path. A plain setting keeps a blank in Vr, which is no part of the path.
    auto ruta = [this](const QString& clave) {
        // A value "/opt/app/ru" with "n.sh" in Vr gives "/opt/app/run.sh", and "/opt/app/run" with
        // a blank in Vr gives "/opt/app/run". Only the right end is trimmed, after joining, so a
        // blank at the point where the path was split is kept.
        return vb::RTrim(getVariable(clave) + getValor(clave));
    };
    gDireccionTeamViewer = ruta(QStringLiteral("Direccion TeamViewer"));
    // An empty path saved as a plain setting reads back as one blank. The trim in ruta makes it
    // count as empty here; otherwise the usual places would not be tried.
    if (gDireccionTeamViewer.isEmpty()) {
        // The usual install places of the remote-support program.
        static const QStringList usuales = {
            QStringLiteral("/usr/bin/teamviewer"),
            QStringLiteral("/opt/teamviewer/tv_bin/script/teamviewer"),
            QStringLiteral("/usr/local/bin/teamviewer"),
        };
        for (const QString& r : usuales) {
            if (Utilidades::ExisteArchivo(r)) {
                // The first place that exists wins. It is kept in the global only and not stored
                // in XX0100, so the search is repeated at the next load.
                gDireccionTeamViewer = r;
                break;
            }
        }
    }
    gDireccionWamp = ruta(QStringLiteral("Direccion Wamp"));

    // Only the exact text "1" turns a mode on. If several are on,
    // DAO_Comunicaciones::setComunicacionDestinos tests gServidorUnoUno first, then
    // gServidorUnoMuchos, then gTerminalCliente, and follows the first it finds.
    gTerminalCliente = getVariable(QStringLiteral("Terminal Cliente")) == QLatin1String("1");
    gServidorUnoUno = getVariable(QStringLiteral("Servidor Uno Uno")) == QLatin1String("1");
    gServidorUnoMuchos = getVariable(QStringLiteral("Servidor Uno Muchos")) == QLatin1String("1");
    gSucursalDependiente = getVariable(QStringLiteral("Sucursal Dependiente")) == QLatin1String("1");
    gCodigoServidor = getVariable(QStringLiteral("Codigo Servidor"));

    gListasPrecio = getListaPrecios();
}

// Second part of the load, to be run after VariablesEntorno. The small readers defined first fix
// what an absent or odd value means, so the reader chosen for a key also decides its default.
void DAO_XX0100::VariablesEntorno2()
{
    auto flag1 = [this](const char* clave) { return getVariable(QString::fromUtf8(clave)) == QLatin1String("1"); };
    auto flagAplica = [this](const char* clave) {
        return getVariable(QString::fromUtf8(clave)) == QLatin1String("Aplica");
    };
    // A missing key reads as an empty text, which differs from "0", so these settings are on until
    // a "0" is stored. With flag1 and flagAplica a missing key means off; swapping the readers
    // would change stations that never saved the setting.
    auto flagNo0 = [this](const char* clave) { return getVariable(QString::fromUtf8(clave)) != QLatin1String("0"); };
    // Stored as "1"/"0" by the settings panel, as "True"/"False" by older stores: both
    // forms mean the same.
    auto flagTexto = [this](const char* clave) {
        // The result is a text and not a bool, so the globals filled from it are to be compared
        // with "True" or "False". "1", "true" and "TRUE" give "True"; anything else, a missing key
        // included, gives "False".
        const QString v = getVariable(QString::fromUtf8(clave));
        const bool activo = v == QLatin1String("1") || v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        return activo ? QStringLiteral("True") : QStringLiteral("False");
    };
    auto entero16 = [this](const char* clave, qint16 defecto) {
        const QString k = QString::fromUtf8(clave);
        return entero<qint16>(k, getVariable(k), defecto);
    };
    // An empty stored text counts as absent, so clearing one of these settings brings the default
    // back instead of leaving the title blank.
    auto textoODefecto = [this](const char* clave, const QString& defecto) {
        const QString t = getVariable(QString::fromUtf8(clave));
        return t.isEmpty() ? defecto : t;
    };
    // Selects the default names of the open and closed bill: "Pre Factura" and "Factura" for
    // exactly "Comun", the "Boleto Fiscal" pair for any other text. A stored name takes precedence
    // over both.
    const bool comun = gRegimen == QLatin1String("Comun");

    gNumeroCopiasFacturas = entero16("Numero Copias Facturas", 1);
    gImprimirComanda = getVariable(QStringLiteral("Imprimir Comanda"));
    gImprimirFacturaEn = getVariable(QStringLiteral("Imprimir Factura En"));
    gMarcaImpresora = getVariable(QStringLiteral("Marca Impresora"));
    gImprimirRemisionEn = getVariable(QStringLiteral("Imprimir Remision En"));
    gImprimirComandaEn = getVariable(QStringLiteral("Imprimir Comanda En"));
    gImprimirReciboPago = flagTexto("Imprimir Recibo de Pago");
    gTamanoFactura = getVariable(QStringLiteral("Tamaño de Factura"));
    gNombreFacturaNoCerrada = textoODefecto("Nombre factura no cerrada",
                                            comun ? QStringLiteral("Pre Factura") : QStringLiteral("Pre Boleto Fiscal"));
    gNombreFacturaCerrada = textoODefecto("Nombre factura cerrada",
                                          comun ? QStringLiteral("Factura") : QStringLiteral("Boleto Fiscal"));
    gTituloVendedor = textoODefecto("Titulo del Vendedor", QStringLiteral("Mesero"));
    gServicio = entero16("Servicio", 0);
    gPropinaAntesImprimir = flagTexto("Propina Antes Imprimir");
    gPropinaMostrador = flagTexto("Propina Mostrador");
    gRedondearValores = flagNo0("Redondear Valores");
    gImprimirVentaAcompanamientos = QVariant(flag1("Imprimir Venta Acompanamientos"));

    gPreguntarCopiaFactura = flag1("Preguntar Copia Factura");
    gImprimirComandaMostrador = flag1("Imprimir Comanda Mostrador");
    gAbrirCajonPorPagoEfectivo = flag1("Abrir Cajon Por Pago Efectivo");
    gClaveAdicional = flag1("Clave Adicional");
    gRegistroDeComandasAbierto = flag1("Registro de comandas abierto");
    gNumeroMesaFactura = flag1("Numero Mesa Factura");
    gOpcionPropina5Y10 = flag1("Opcion Propina 5% y 10%");
    gImprimirConsolidadoCierre = flag1("Imprimir Consolidado Cierre");
    gImprimirConsolidadoCierreProductos = flag1("Imprimir Consolidado Cierre Productos");
    gImprimirConsolidadoCierreCategorias = flag1("Imprimir Consolidado Cierre Categorias");
    gImprimirConsolidadoCierreCategoriasDescuentos = flag1("Imprimir Consolidado Cierre Categorias Descuentos");
    gImprimirConsolidadoCierreCategoriasImpuestos = flag1("Imprimir Consolidado Cierre Categorias Impuestos");
    gImprimirConsolidadoCierreNegocio = flag1("Imprimir Consolidado Cierre Negocio");
    gImprimirConsolidadoCierreNegocioDescuentos = flag1("Imprimir Consolidado Cierre Negocio Descuentos");
    gImprimirConsolidadoCierreNegocioImpuestos = flag1("Imprimir Consolidado Cierre Negocio Impuestos");
    gImprimirConsolidadoComprasProveedores = flag1("Imprimir Consolidado Compras Proveedores");
    gImprimirConsolidadoCierreCompras = flag1("Imprimir Consolidado Cierre Compras");
    gImprimirConsolidadoCierreTerceros = flag1("Imprimir Consolidado Cierre Terceros");
    gImprimirConsolidadoCierreMedios = flag1("Imprimir Consolidado Cierre Medios");
    gImprimirConsolidadoCierreTraslados = flag1("Imprimir Consolidado Cierre Traslados");
    gImprimirConsolidadoCierreMesa = flag1("Imprimir Consolidado Cierre Mesa");
    gImprimirCuadreCaja = flag1("Imprimir Cuadre Caja");
    gImprimirRelacionFacturas = flag1("Imprimir Relacion Facturas");
    gImprimirVentasLinea = flag1("Imprimir Ventas Linea");
    gAgrupaVentasLinea = flag1("Agrupa Ventas Linea");
    gAgrupacionReporteFacturasMesa = flag1("Agrupacion Reporte Facturas Mesa");
    gLiquidarComisionCierre = flag1("Liquidar Comision Cierre");
    gJustificacionReversiones = flag1("Justificacion Reversiones");
    gCierreParcial = flag1("Cierre Parcial");
    gImprimirAnulacionesCierre = flag1("Imprimir Anulaciones Cierre");

    gDatoFacturaClienteNombre = flagAplica("Dato Factura Cliente Nombre");
    gDatoFacturaClienteDireccion = flagAplica("Dato Factura Cliente Direccion");
    gDatoFacturaClienteTelefono = flagAplica("Dato Factura Cliente Telefono");
    gDatoFacturaClienteCedula = flagAplica("Dato Factura Cliente Cedula");
    gDatoFacturaEmpleadoNombre = flagAplica("Dato Factura Empleado Nombre");
    gDatoFacturaEmpleadoDireccion = flagAplica("Dato Factura Empleado Direccion");
    gDatoFacturaEmpleadoTelefono = flagAplica("Dato Factura Empleado Telefono");
    gDatoFacturaEmpleadoCedula = flagAplica("Dato Factura Empleado Cedula");
    gPropina = flagAplica("Propina");
    gActualizarSaldoEntrega = flagAplica("Actualizar Saldo Entrega");

    // Reads gFechaTrabajo, so the business date must already be loaded; without a valid date only
    // the general happy hour is considered.
    CargarHoraFeliz();

    gDescuento = flagAplica("Descuento");
    gAgruparProductosCuenta = flagAplica("Agrupar Productos Cuenta");

    // These four texts are stored in numbered pieces and gathered by prefix. None of the four keys
    // is the beginning of another, which keeps the pieces of one out of the others; a new long key
    // must respect that.
    gPieDeFactura = getLongVariable(QStringLiteral("Pie de Factura"));
    gEncabezadoDeFactura = getLongVariable(QStringLiteral("Encabezado de Factura"));
    gPieDePreFactura = getLongVariable(QStringLiteral("Pie de PreFactura"));
    gEncabezadoDePreFactura = getLongVariable(QStringLiteral("Encabezado de PreFactura"));

    {
        const QString t = getVariable(QStringLiteral("Valor Descuento"));
        const auto v = numero(t);
        // A missing or empty value is the normal case without a discount and gives 0 silently;
        // only a text that is present but not numeric is logged.
        if (!v && !t.isEmpty())
            qWarning().noquote() << QStringLiteral("Configuración: \"Valor Descuento\" no es un número (\"%1\"); se usa 0").arg(t);
        gValorDescuento = v.value_or(0);
    }
    // Holds only the visible payment media, in the order of their Vr number. With none visible it
    // still has one blank entry, so its size alone does not show that there are any.
    gMediosPago = getMediosPago(true, QStringLiteral("MAESTRO"));

    gNumeroPersonasComanda = flagNo0("Numero Personas Comanda");
    {
        // A count that gives no ticket would have the lines marked as sent with nothing
        // printed: such a text (empty, not a number, out of range, 0 or below) prints one.
        const QString clave = QStringLiteral("Numero De Comandas");
        const QString t = getVariable(clave);
        qint16 n = entero<qint16>(clave, t, 1);  // logs a number out of range and gives 1
        // entero gives 1 for a text that is not a number, which would look like a valid count, so
        // numero is asked again to have it logged. A stored "0.4" rounds to 0 and is raised to 1
        // here. A number out of range was logged by entero, gives 1 and does not enter this block.
        if (!numero(t) || n < 1) {
            qWarning().noquote()
                << QStringLiteral("Configuración: el valor \"%1\" de \"%2\" no da ninguna comanda; se imprime 1")
                       .arg(t, clave);
            n = 1;
        }
        gNumeroDeComandas = n;
    }
    gPresentacionProductosCuenta = getVariable(QStringLiteral("Presentacion Productos Cuenta"));

    gRegistroCompletoInventario = flag1("Registro Completo Inventario");
    gManejoInventarioSinPresentaciones = flag1("Manejo Inventario Sin Presentaciones");
    gNoComandaInventarioNegativo = flag1("No Comanda Inventario Negativo");
    gImprimieLeyendaPropinaCuentaNoCerrada = flag1("Imprimie Leyenda Propina Cuenta No Cerrada");
    gImprimieLeyendaPropinaCuenta = flag1("Imprimie Leyenda Propina Cuenta");
    gImprimieEspacioClienteCuentaNoCerrada = flag1("Imprimie Espacio Cliente Cuenta No Cerrada");
    gImprimieEspacioClienteCuenta = flag1("Imprimie Espacio Cliente Cuenta");
    gHoraFactura = flag1("Hora Factura");
    gPermanenciaFactura = flag1("Permanencia Factura");
    gPersonasFactura = flag1("Personas Factura");
    gNombreMeseroFactura = flag1("Nombre Mesero Factura");
    gImprimirCopiaComandaRespaldo = flag1("Imprimir Copia Comanda Respaldo");
    gPreferenciasAutomaticas = flag1("Preferencias automaticas");
    gValeAnulacionComandas = flag1("Vale Anulacion Comandas");
    gDespacharComandasSinValidacion = flag1("Despachar Comandas Sin Validacion");
    gAsignarVentasAEmpleado = flag1("Asignar Ventas A Empleado");
    gAsignaVentaMostrador = flag1("Asigna Venta Mostrador");
    gAsignaRecomendador = flag1("Asigna Recomendador");
    gFacturacionDecimales = flag1("Facturacion Decimales");
    gComandaCodigos = flag1("Comanda Codigos");
    gResaltarTotalCuenta = flag1("ResaltarTotal Cuenta");
    gImprimirTurno = flag1("Imprimir Turno");
    gFacturacionLocalizador = flag1("Facturacion Localizador");

    // The preparation-area printers come from the printing subsystem, when it is there.
    if (ServiciosCarga::impresorasArea)
        gImpresorasArea = ServiciosCarga::impresorasArea();

    gComandaMesaVariable = flag1("Comanda Mesa Variable");
    gComandaSoloMostrador = flag1("Comanda solo mostrador");
    gMedioPagoPreCuenta = flag1("Medio Pago PreCuenta");
    gNumeracionServer = flag1("Numeracion Server");
    gNumeracionCuentasAbiertas = flag1("Numeracion Cuentas Abiertas");

    // A missing or non-numeric value gives 3000 without a log line, while a stored "0" is a number
    // and stays 0.
    gValorDomicilio = numero(getVariable(QStringLiteral("Valor Domicilio"))).value_or(3000);
    gConceptoDomicilio = textoODefecto("Concepto Domicilio", QStringLiteral("Domicilio"));

    // These three lengths are needed only for the sum below; the subcategory and code lengths are
    // also kept in globals of their own.
    const qint16 digitosGrupo = entero16("Digitos Grupo Inv", 1);
    const qint16 digitosSubGrupo = entero16("Digitos SubGrupo Inv", 1);
    const qint16 digitosCategoria = entero16("Digitos Categoria Inv", 1);
    gDigitosSubCategoriaInv = entero16("Digitos SubCategoria Inv", 1);
    gDigitosCodigoInv = entero16("Digitos Codigo Inv", 4);
    {
        // Added as int, because the sum of four qint16 values may not fit in a qint16. With the
        // defaults it is 1 + 1 + 1 + 1 = 4, the same 4 used when the sum is out of range.
        // gDigitosCodigoInv is not part of the prefix.
        const int suma = digitosGrupo + digitosSubGrupo + digitosCategoria + gDigitosSubCategoriaInv;
        if (suma > std::numeric_limits<qint16>::max() || suma < std::numeric_limits<qint16>::min()) {
            qWarning().noquote() << QStringLiteral("Configuración: la suma de los dígitos de inventario (%1) está "
                                                   "fuera de rango; se usa 4")
                                        .arg(suma);
            gLongitudPrefijoInv = 4;
        } else {
            gLongitudPrefijoInv = qint16(suma);
        }
    }

    gImprimirNotificacionesCompras = flag1("Imprimir Notificaciones Compras");
    gImprimirNotificacionesEgresos = flag1("Imprimir Notificaciones Egresos");
    gImprimirNotificacionesCxPg = flag1("Imprimir Notificaciones CxPg");
    gImprimirNotificacionesCreditos = flag1("Imprimir Notificaciones Creditos");
    gEmailCorreccionComandas = flag1("Email Correccion Comandas");
    gEmailEntregaDeCaja = flag1("Email Entrega de Caja");
    gEmailReversionFacturas = flag1("Email Reversion Facturas");
    gFechaPagoCreditoVentas = flag1("Fecha Pago Credito Ventas");
    gCupoCrediticioClientes = flag1("Cupo Crediticio Clientes");
}

// Returns the date held in gFechaTrabajo after the refresh. When the server cannot be reached or
// the control row has no valid date, that is the date the station already had, or an empty text if
// it had none.
QString DAO_XX0100::RefrescarFechaSistema()
{
    leerFechaControl(true);
    return gFechaTrabajo.isValid() ? gFechaTrabajo.toString(vb::ShortDateFormat()) : QString();
}

// Happy hour of the business day: the weekday's own row (hours "18**22" in the value, the
// discount in Vr) or else the general range and discount. Loaded again when the
// business date moves on under a running station.
void DAO_XX0100::CargarHoraFeliz()
{
    bool porDia = false;
    if (gFechaTrabajo.isValid()) {
        // The key ends in the weekday number, for example "Hora Feliz Dia 2", so whoever stores
        // the day rows must number the days as vb::Weekday does.
        const QString dia = QStringLiteral("Hora Feliz Dia ") + QString::number(vb::Weekday(gFechaTrabajo));
        const auto descuentoDia = numero(getValor(dia));
        if (descuentoDia) {
            // The discount alone decides. Once the day's Vr is a number the general happy hour is
            // out, even when the day's hours are malformed: the day then gets no hours rather than
            // the general ones.
            porDia = true;
            gHoraFelizDescuento = *descuentoDia;
            const QString rango = getVariable(dia);
            QString desde, hasta;
            if (partirRango(rango, desde, hasta)) {
                // Day rows hold bare hours, so "18**22" becomes "18:00:00" and "22:00:00". The
                // general range further down is copied as stored, with nothing added, so it has to
                // hold complete times.
                gHoraFelizDesde = desde + QStringLiteral(":00:00");
                gHoraFelizHasta = hasta + QStringLiteral(":00:00");
            } else {
                qWarning().noquote() << QStringLiteral("Configuración: \"%1\" no tiene la forma hora**hora (\"%2\"); "
                                                       "la hora feliz del día queda sin horario")
                                            .arg(dia, rango);
                gHoraFelizDesde = gHoraFelizHasta = QStringLiteral("00:00:00");
            }
        }
    }
    if (!porDia) {
        gHoraFelizDescuento = numero(getVariable(QStringLiteral("Hora Feliz Descuento"))).value_or(0);
        const QString rango = getVariable(QStringLiteral("Hora Feliz Rango"));
        QString desde, hasta;
        // An empty range is the ordinary state of a place without a happy hour and is not logged;
        // only a text without "**" is.
        if (rango.isEmpty()) {
            gHoraFelizDesde = gHoraFelizHasta = QStringLiteral("00:00:00");
        } else if (partirRango(rango, desde, hasta)) {
            gHoraFelizDesde = desde;
            gHoraFelizHasta = hasta;
        } else {
            qWarning().noquote() << QStringLiteral("Configuración: \"Hora Feliz Rango\" no tiene la forma "
                                                   "desde**hasta (\"%1\"); la hora feliz queda sin horario")
                                        .arg(rango);
            gHoraFelizDesde = gHoraFelizHasta = QStringLiteral("00:00:00");
        }
    }
}

// Acts on all of PRODUCTOS, as the statement has no WHERE: ImpX becomes 1 for exactly "Comun" and
// 0 for any other text, and Actualiza becomes 'X'. The stored "Regimen" setting and gRegimen are
// not touched here.
void DAO_XX0100::CambiarRegimen(const QString& regimen)
{
    const int impuesto = regimen == QLatin1String("Comun") ? 1 : 0;
    ejecutar(QStringLiteral("UPDATE PRODUCTOS SET ImpX = ?, Actualiza = 'X'"), {impuesto});
}

// ---------------------------------------------------------------------------------
// Lists and key families
// ---------------------------------------------------------------------------------

QStringList DAO_XX0100::listaColumna(Recordset rs, const QString& columna)
{
    // The list is never empty: without rows it holds one empty text, so callers can take the first
    // element untested but must read a single blank as "nothing". Reading starts at the current
    // row, so a record set already at its end also gives the blank.
    QStringList out;
    while (!rs.Eof()) {
        out << rs.Fields(columna).toString();
        rs.MoveNext();
    }
    if (out.isEmpty())
        out << QString();
    return out;
}

QList<TipoMedioPago> DAO_XX0100::getMediosPago(bool soloVisibles, const QString&)
{
    // The prefix also covers the "Medios de Pago Tarjeta" rows that setMedioPagoTarjeta edits, so
    // card media and the others come in one list.
    Recordset rs = consulta(
        QStringLiteral("SELECT rowid AS Fila, * FROM XX0100 WHERE Nombre LIKE 'Medios de Pago%'") +
        (soloVisibles ? QStringLiteral(" AND Visible <> 0") : QString()) + QStringLiteral(" ORDER BY rowid"));
    // Keeps the number read from Vr beside its row, so each text is converted once and not at
    // every comparison of the sort.
    struct Fila {
        TipoMedioPago m;
        std::optional<double> orden;
    };
    QList<Fila> filas;
    while (!rs.Eof()) {
        Fila f;
        f.m.Nombre = rs.Fields(QStringLiteral("Nombre")).toString();
        f.m.Descripcion = rs.Fields(QStringLiteral("Descripcion")).toString();
        const QVariant vis = rs.Fields(QStringLiteral("Visible")).Value();
        // Null counts as not visible. The SQL filter agrees, since Visible <> 0 is not true for
        // Null, so both ways of calling treat such a row alike.
        f.m.Visible = !vis.isNull() && vis.toBool();
        f.m.Vr = rs.Fields(QStringLiteral("Vr")).toString();
        const QVariant vr2 = rs.Fields(QStringLiteral("Vr2")).Value();
        f.m.Vr2 = (vr2.isNull() || !vb::IsNumeric(vr2)) ? 0 : vb::CDbl(vr2);
        f.m.Usuario = rs.Fields(QStringLiteral("Usuario")).toString();
        RstADO::CargarImagenStream(rs.Fields(QStringLiteral("Imagen")), f.m.Imagen);
        f.m.Acceso = rs.Fields(QStringLiteral("Acceso")).toString();
        f.orden = numero(f.m.Vr);
        if (!f.orden)
            qWarning().noquote() << QStringLiteral("Medios de pago: \"%1\" no tiene un número de orden válido (\"%2\"); "
                                                   "se lista al final")
                                        .arg(f.m.Descripcion, f.m.Vr);
        filas << f;
        rs.MoveNext();
    }
    // In the numeric order of Vr (10 after 9); a row without a number goes last.
    std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
        // Vr texts "10", "x" and "9" come out as "9", "10", "x". Two rows without a number compare
        // as equal, as a sort comparison must allow, and the stable sort then keeps them in rowid
        // order, as it does rows with the same number.
        if (a.orden && b.orden)
            return *a.orden < *b.orden;
        return a.orden.has_value() && !b.orden.has_value();
    });
    QList<TipoMedioPago> out;
    for (const Fila& f : filas)
        out << f.m;
    // One default entry stands for "none", in the same way as the blank text of listaColumna.
    if (out.isEmpty())
        out << TipoMedioPago{};
    return out;
}

void DAO_XX0100::setMedioPagoTarjeta(const TipoMedioPago& m)
{
    // The row and its picture change together: a picture file that cannot be read
    // leaves the row as it was.
    EnTransaccion(Conexion(), [&] {
        // Nombre and Vr find the row, so neither can be changed through this method; Vr must
        // arrive as it was read. Taking the rowid first makes both updates hit the same row when
        // several share name and Vr.
        Recordset rs = consulta(
            QStringLiteral("SELECT rowid AS Fila FROM XX0100 WHERE Nombre = ? AND Vr = ? ORDER BY rowid LIMIT 1"),
            {m.Nombre.isEmpty() ? kMedioPagoTarjeta : m.Nombre, m.Vr});
        // This return leaves only the lambda: with no matching row the call ends without a change
        // and without an error.
        if (rs.Eof())
            return;
        const qint64 fila = rs.Fields(QStringLiteral("Fila")).Value().toLongLong();
        ejecutar(QStringLiteral("UPDATE XX0100 SET Descripcion = ?, Vr2 = ?, Usuario = ?, Visible = ?, Acceso = ? "
                                "WHERE rowid = ?"),
                 {m.Descripcion, m.Vr2, m.Usuario, m.Visible, m.Acceso, fila});
        // An empty path keeps the stored picture, so the other data can be saved without choosing
        // the image again.
        if (!m.RutaImagen.isEmpty()) {
            QFile f(m.RutaImagen);
            if (!f.open(QIODevice::ReadOnly))
                throw vb::Error(vb::ErrFileNotFound,
                                QStringLiteral("No se pudo leer la imagen \"%1\"").arg(m.RutaImagen));
            ejecutar(QStringLiteral("UPDATE XX0100 SET Imagen = ? WHERE rowid = ?"), {f.readAll(), fila});
        }
    });
}

Recordset DAO_XX0100::RsListaImpresoras()
{
    // "IMPRIME " has eight characters and SQL counts from 1, so position 9 is where the area
    // begins: "IMPRIME COCINA" gives "COCINA".
    return consulta(QStringLiteral("SELECT substr(Nombre, 9) AS Area, Descripcion, Vr FROM XX0100 "
                                           "WHERE Nombre LIKE 'IMPRIME%' ORDER BY rowid"));
}

QList<TipoImpresoraArea> DAO_XX0100::TablaImpresorasArea(QStringList* sinImpresora)
{
    const QString ninguna = QStringLiteral("Ninguna");
    Recordset rs = consulta(QStringLiteral("SELECT substr(Nombre, 9) AS NOM, Descripcion, Vr FROM XX0100 "
                                           "WHERE Nombre LIKE ? ORDER BY Descripcion"),
                            {QStringLiteral("IMPRIME%")});
    QList<TipoImpresoraArea> tabla;
    // The blank entry is returned only when there are no area rows at all. If rows exist but none
    // has a printer, the list comes back empty, so callers must handle both results.
    if (rs.Eof()) {
        tabla.append(TipoImpresoraArea());
        return tabla;
    }
    // MoveNext is in the loop header, so the continue below still goes on to the next row.
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoImpresoraArea a;
        // The fields are read by position, so the order of the columns in the SELECT above must be
        // kept.
        a.Area = rs.Fields(0).Value().toString();
        a.Impresora = rs.Fields(1).Value().toString();
        a.ImpresoraRespaldo = rs.Fields(2).Value().toString();
        if (a.Impresora.isEmpty())
            a.Impresora = ninguna;
        if (a.ImpresoraRespaldo.isEmpty())
            a.ImpresoraRespaldo = ninguna;
        // An area is dropped only when both printers are missing; with just a backup it stays, its
        // main printer shown as "Ninguna". Empty names were turned into "Ninguna" above, so this
        // one test covers both forms.
        if (a.Impresora == ninguna && a.ImpresoraRespaldo == ninguna) {
            if (sinImpresora)
                sinImpresora->append(a.Area);
            continue;
        }
        tabla.append(a);
    }
    return tabla;
}

bool DAO_XX0100::listaImpresorasVacia()
{
    Recordset rs = consulta(QStringLiteral("SELECT Nombre FROM XX0100 WHERE Nombre LIKE 'IMPRIME%' LIMIT 1"));
    return rs.Eof();
}

void DAO_XX0100::ReiniciarImpresorasArea()
{
    // The hook may be unset; the list is then empty and the areas are treated as on a station
    // without printers.
    const QStringList impresoras = ServiciosCarga::impresorasInstaladas ? ServiciosCarga::impresorasInstaladas()
                                                                        : QStringList();
    // With no printer installed the areas get "Ninguna", so that they can still be assigned
    // once a printer is added.
    const QString p = impresoras.isEmpty() ? QStringLiteral("Ninguna") : impresoras.first();
    EnTransaccion(Conexion(), [&] {
        // The areas are rebuilt from PRODUCTOS, so manual assignments are lost. The delete shares
        // the transaction with the inserts: a failure halfway keeps the earlier assignments.
        ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'IMPRIME%'"));
        // The length test leaves out products with a Null, empty or one- or two-character Negocio;
        // grouping then gives one row for each area.
        Recordset areas = consulta(
            QStringLiteral("SELECT Negocio FROM PRODUCTOS WHERE length(Negocio) > 2 GROUP BY Negocio ORDER BY Negocio"));
        while (!areas.Eof()) {
            // The blank after IMPRIME is needed, because the readers take the area from the ninth
            // character on. The same printer goes in as main (Descripcion) and backup (Vr).
            ejecutar(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES (?, ?, ?)"),
                     {QStringLiteral("IMPRIME ") + areas.Fields(QStringLiteral("Negocio")).toString(), p, p});
            areas.MoveNext();
        }
    });
}

Recordset DAO_XX0100::TiposImpuesto()
{
    // Grouping by all three selected columns merges identical rows, so a tax stored twice with the
    // same value and Vr is listed once.
    return consulta(QStringLiteral("SELECT Nombre, Descripcion, Vr FROM XX0100 WHERE Nombre LIKE 'Impuesto%' "
                                   "GROUP BY Nombre, Descripcion, Vr ORDER BY Nombre"));
}

Recordset DAO_XX0100::lista_Tipos_Impuesto()
{
    // For callers that do not handle exceptions: the error is shown to the user and a
    // default-constructed Recordset comes back, which they must check for before reading rows.
    try {
        return TiposImpuesto();
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error XX0100 lista Tipos Impuesto"));
        return Recordset();
    }
}

QStringList DAO_XX0100::lista_unidades()
{
    return listaColumna(consulta(QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre = ? ORDER BY rowid"),
                                         {QStringLiteral("Medida Insumos Recetas")}),
                        QStringLiteral("Descripcion"));
}

bool DAO_XX0100::registrar_unidad(const QString& Nombre, double cantidad, const QString& unidad)
{
    // The unit and its conversion stand or fall together.
    return EnTransaccion(Conexion(), [&] {
        ejecutar(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES (?, ?, 'MiR')"),
                           {QStringLiteral("Medida Insumos Recetas"), vb::UCase(Nombre)});
        // The hook belongs to another subsystem and may be unset. The throw then takes the unit
        // inserted just above out again with the transaction, so no unit is left without its
        // conversion.
        if (!ServiciosCarga::registrarConversion)
            throw vb::Error(vb::ErrInvalidCall,
                            QStringLiteral("El registro de conversiones de unidades no está disponible"));
        // Both names go in upper case, like the row inserted above, so the unit is spelled the
        // same in the settings and in its conversion.
        return ServiciosCarga::registrarConversion(vb::UCase(Nombre), cantidad, vb::UCase(unidad));
    });
}

QStringList DAO_XX0100::ListaMedidaInsumosReceta(const QString& filtroMedida)
{
    // With a filter, only units that have a conversion to that measure are listed; the grouping
    // removes the repeats a unit has with several measures.
    Recordset rs = filtroMedida.isEmpty()
                       ? consulta(QStringLiteral("SELECT Unidad FROM CONVERSION GROUP BY Unidad ORDER BY Unidad"))
                       : consulta(QStringLiteral("SELECT Unidad FROM CONVERSION WHERE Medida = ? "
                                                         "GROUP BY Unidad ORDER BY Unidad"),
                                          {filtroMedida});
    return listaColumna(rs, QStringLiteral("Unidad"));
}

// The arguments choose the shape of the result. With unidad it is a plain list of Medida and
// Cantidad, and tipo is not looked at; without it, a crosstab of all conversions or only those of
// tipo. Callers must know which they asked for, as the columns differ.
Recordset DAO_XX0100::TablaMedidas(const QString& tipo, const QString& unidad)
{
    if (!unidad.isEmpty())
        return consulta(QStringLiteral("SELECT Medida, Cantidad FROM CONVERSION WHERE Unidad = ?"), {unidad});
    if (tipo.isEmpty())
        return pivotarConversion(consulta(
            QStringLiteral("SELECT Unidad, Medida, sum(Cantidad) AS Total FROM CONVERSION "
                           "GROUP BY Unidad, Medida ORDER BY Unidad, Medida")));
    // A group whose quantities are all Null gives 0 here, while the query without tipo leaves its
    // sum Null.
    return pivotarConversion(consulta(
        QStringLiteral("SELECT Unidad, Medida, ifnull(sum(Cantidad), 0) AS Total FROM CONVERSION WHERE Tipo = ? "
                       "GROUP BY Unidad, Medida ORDER BY Unidad, Medida"),
        {tipo}));
}

// "Inventario" has ten letters, so the number begins at character 11. A name without a number
// there sorts as 0, ahead of "Inventario1", and rowid decides between equal numbers.
Recordset DAO_XX0100::getListaCategoriaInventarioRs()
{
    // In the numeric order of the number after "Inventario" (Inventario10 after Inventario9).
    return consulta(
        QStringLiteral("SELECT Nombre, Descripcion FROM XX0100 WHERE Nombre LIKE 'Inventario%' "
                       "ORDER BY cdbl(iif(isnumeric(substr(Nombre, 11)), substr(Nombre, 11), '0')), rowid"));
}

QStringList DAO_XX0100::getListaCategoriaInventario()
{
    return listaColumna(getListaCategoriaInventarioRs(), QStringLiteral("Descripcion"));
}

QStringList DAO_XX0100::lista_categoria_inv()
{
    return getListaCategoriaInventario();
}

QStringList DAO_XX0100::getConceptosCortesias()
{
    Recordset rs =
        consulta(QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre LIKE 'Cortesia%' ORDER BY rowid"));
    // Tested before listaColumna, which would turn the empty set into a single blank instead of
    // these three built-in concepts.
    if (rs.Eof())
        return {QStringLiteral("Cortesia"), QStringLiteral("Consumo Administrativo"), QStringLiteral("Consumo Empleados")};
    return listaColumna(rs, QStringLiteral("Descripcion"));
}

QStringList DAO_XX0100::getCategoriasHoraFeliz()
{
    Recordset rs = consulta(
        QStringLiteral("SELECT Nombre, Descripcion FROM XX0100 WHERE Nombre LIKE 'HFC%' ORDER BY rowid"));
    QStringList out;
    while (!rs.Eof()) {
        // The category is in the name, after "HFC" and one separator: "HFC Bebidas" gives
        // "Bebidas". mid counts from 0, so 4 skips those four characters.
        out << rs.Fields(QStringLiteral("Nombre")).toString().mid(4);
        rs.MoveNext();
    }
    if (out.isEmpty())
        out << QString();
    return out;
}

Recordset DAO_XX0100::FilasHoraFeliz()
{
    // The prefix is ten characters long and takes in the general rows and the day rows together.
    // In name order "Hora Feliz Descuento" comes first, then the "Hora Feliz Dia" rows, then "Hora
    // Feliz Rango".
    return consulta(QStringLiteral(
        "SELECT Nombre, Descripcion FROM XX0100 WHERE substr(Nombre, 1, 10) = 'Hora Feliz' ORDER BY Nombre"));
}

QStringList DAO_XX0100::getCategoriasDtoConvenio(const QString& DtoConvenio)
{
    // The rows of this agreement only: "DtoCC ABC" is not part of agreement "AB".
    Recordset rs = consulta(
        QStringLiteral("SELECT Nombre, Descripcion FROM XX0100 WHERE upper(Nombre) = upper(?) ORDER BY rowid"),
        {QStringLiteral("DtoCC ") + vb::Trim(DtoConvenio)});
    QStringList out;
    while (!rs.Eof()) {
        out << vb::Trim(rs.Fields(QStringLiteral("Descripcion")).toString());
        rs.MoveNext();
    }
    if (out.isEmpty())
        out << QString();
    return out;
}

QList<TipoBloqueoCategoria> DAO_XX0100::getBloqueosCategoria()
{
    Recordset rs = consulta(
        QStringLiteral("SELECT Nombre, Descripcion FROM XX0100 WHERE Nombre LIKE 'BLQ%' ORDER BY rowid"));
    // Hours 0 to 4 belong to the previous business day: they count as 24 to 28.
    auto hora = [](double h) { return vb::CStr(h >= 0 && h <= 4 ? h + 24 : h); };
    QList<TipoBloqueoCategoria> out;
    while (!rs.Eof()) {
        const QString nombre = rs.Fields(QStringLiteral("Nombre")).toString();
        const QString valor = rs.Fields(QStringLiteral("Descripcion")).toString();
        // Advances before the checks, once both texts are copied, so the continue for a malformed
        // row cannot leave the loop on the same row.
        rs.MoveNext();
        QString desde, hasta;
        std::optional<double> d, h;
        // Without "**" both numbers stay unset, so the test below catches a missing separator and
        // a non-numeric hour alike.
        if (partirRango(valor, desde, hasta)) {
            d = numero(desde);
            h = numero(hasta);
        }
        if (!d || !h) {
            // One malformed block must not stop the sale of every other category.
            qWarning().noquote() << QStringLiteral("Bloqueo de categoría \"%1\" ignorado: \"%2\" no tiene la forma "
                                                   "hora**hora")
                                        .arg(nombre, valor);
            continue;
        }
        // A row "BLQ Licores" with "22**2" gives Licores from "22" to "26": the 2 counts as 26,
        // which keeps the end after the start across midnight. "8**12" is not shifted.
        out << TipoBloqueoCategoria{nombre.mid(4), hora(*d), hora(*h)};
    }
    // With no usable block the list holds one default entry, so callers must not take it for a
    // real category.
    if (out.isEmpty())
        out << TipoBloqueoCategoria{};
    return out;
}

void DAO_XX0100::EliminarDtoConvenio(const QString& DtoConvenio)
{
    const QString nombre = vb::Trim(vb::UCase(DtoConvenio));
    // Both families of this agreement, and only of this one, go together.
    EnTransaccion(Conexion(), [&] {
        // DtoCD rows hold the agreement's days and DtoCC rows its categories. If only one family
        // were deleted, getDtoConvenioNombres(false) would still list the agreement, because it
        // looks at both.
        ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE upper(Nombre) = upper(?)"),
                           {QStringLiteral("DtoCD ") + nombre});
        ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE upper(Nombre) = upper(?)"),
                           {QStringLiteral("DtoCC ") + nombre});
    });
}

void DAO_XX0100::EliminarDtoConvenio(QString& DtoConvenio)
{
    // The caller's variable is left in upper case. The trim happens only inside the other
    // overload, so blanks around the name stay in the variable.
    DtoConvenio = vb::UCase(DtoConvenio);
    // As in setLongVariable, the cast selects the const overload and keeps this one from calling
    // itself.
    EliminarDtoConvenio(static_cast<const QString&>(DtoConvenio));
}

QStringList DAO_XX0100::getDtoConvenioNombres(bool SoloHoy)
{
    // "DtoCD " and "DtoCC " are both six characters long, so the name begins at the seventh:
    // "DtoCC AB" gives "AB".
    const QString nombre = QStringLiteral("trim(substr(Nombre, 7))");
    Recordset rs;
    if (SoloHoy) {
        int dia = 0;
        // The text goes first because leerFechaControl writes it on every successful reading; the
        // date value stands in when the text is not a date. Weekday numbers begin at 1, so 0 is
        // free to mean that there is no date.
        if (vb::IsDate(gFechaTrabajoTexto))
            dia = vb::Weekday(gFechaTrabajoTexto);
        else if (gFechaTrabajo.isValid())
            dia = vb::Weekday(gFechaTrabajo);
        if (dia == 0) {
            qWarning().noquote() << QStringLiteral("Convenios del día: no hay fecha de trabajo");
            return {QString()};
        }
        // Descripcion holds the weekday number as text, hence the bound QString::number. Grouping
        // by the upper-case name merges spellings such as "Ab" and "AB" into one entry, and min
        // picks which of them is shown.
        rs = consulta(QStringLiteral("SELECT min(") + nombre + QStringLiteral(") AS Convenio FROM XX0100 "
                                                                     "WHERE Nombre LIKE 'DtoCD %' AND Descripcion = ? "
                                                                     "GROUP BY upper(") +
                                  nombre + QStringLiteral(") ORDER BY upper(") + nombre + QStringLiteral(")"),
                              {QString::number(dia)});
    } else {
        // Both families are searched, so an agreement that has only days or only categories is
        // listed as well.
        rs = consulta(QStringLiteral("SELECT min(") + nombre + QStringLiteral(") AS Convenio FROM XX0100 "
                                                                     "WHERE Nombre LIKE 'DtoCD %' OR Nombre LIKE 'DtoCC %' "
                                                                     "GROUP BY upper(") +
                              nombre + QStringLiteral(") ORDER BY upper(") + nombre + QStringLiteral(")"));
    }
    return listaColumna(rs, QStringLiteral("Convenio"));
}

QStringList DAO_XX0100::getListaPrecios()
{
    // The list has six entries in every case, so indexes 0 to 5 can be read without a test.
    QStringList out(6);
    Recordset rs = consulta(
        QStringLiteral("SELECT Nombre, Descripcion FROM XX0100 WHERE Nombre LIKE 'Precio%' ORDER BY Nombre, rowid"));
    if (rs.Eof()) {
        // With no stored rows the first five slots get default names and the sixth stays empty.
        out[0] = QStringLiteral("Precio Base");
        for (int i = 1; i <= 4; ++i)
            out[i] = QStringLiteral("Precio ") + QString::number(i);
        return out;
    }
    // k is the row's place in name order, not the number in its name: if a row in the middle is
    // deleted, the later ones move up one slot.
    int k = 0;
    while (!rs.Eof()) {
        if (k >= out.size()) {
            qWarning().noquote()
                << QStringLiteral("Listas de precios: hay más de seis filas \"Precio\"; se ignora \"%1\"")
                       .arg(rs.Fields(QStringLiteral("Nombre")).toString());
        } else {
            const QString d = rs.Fields(QStringLiteral("Descripcion")).toString();
            // An empty description takes the default of its slot, so the third row (k = 2) becomes
            // "Precio 2" and the first "Precio Base".
            out[k] = !d.isEmpty() ? d : k == 0 ? QStringLiteral("Precio Base") : QStringLiteral("Precio ") + QString::number(k);
        }
        ++k;
        rs.MoveNext();
    }
    return out;
}

void DAO_XX0100::LimpiarTipoInventarios()
{
    // Deletes the whole family that getListaCategoriaInventario reads; until rows are added again,
    // that method gives one blank.
    ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Inventario%'"));
}

void DAO_XX0100::LimpiarConceptosCortesias()
{
    // With these rows gone, getConceptosCortesias answers with its three built-in concepts.
    ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Cortesia%'"));
}

void DAO_XX0100::LimpiarHoraFelizDia()
{
    // The general range and discount rows do not begin with this prefix and stay, so
    // CargarHoraFeliz falls back on them. The globals keep the old hours until it runs again.
    ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Hora Feliz Dia%'"));
}

void DAO_XX0100::LimpiarHoraFelizCategoria()
{
    // Deletes only the category rows; the hours and discounts are stored under "Hora Feliz" names
    // and are not affected.
    ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'HFC%'"));
}

void DAO_XX0100::LimpiarBloqueoCategoria()
{
    // Removes all category blocks at once; getBloqueosCategoria then returns its single default
    // entry.
    ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'BLQ%'"));
}
