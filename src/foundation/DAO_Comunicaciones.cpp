#include "DAO_Comunicaciones.h"

#include "RstADO.h"
#include "Utilidades.h"
#include "Variables.h"
#include "platform/vb/VB.h"

#include <QHash>
#include <algorithm>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace {

clsConnAdmin& conexion()
{
    return Conexion();
}

// An empty text that stays a text when bound (never NULL).
QString textoNoNulo(const QString& s)
{
    return s.isNull() ? QString(QLatin1String("")) : s;
}

// ", Campo1, Campo2, ..., Campon"
QString columnasCampo(qsizetype n)
{
    QString columnas;
    for (qsizetype i = 1; i <= n; ++i)
        columnas += QStringLiteral(", Campo") + QString::number(i);
    return columnas;
}

QString marcadores(qsizetype n)
{
    QString m;
    for (qsizetype i = 0; i < n; ++i)
        m += QStringLiteral(", ?");
    return m;
}

// Nothing to queue: no row set (its reader failed), empty, or read to its end.
bool sinFilas(const Recordset& rs)
{
    return rs.isNothing() || RstADO::RstFinDatos(rs);
}

// The business date as a value for a date column; an empty text (matching nothing)
// when the business date is unknown.
SqlParam fechaNegocio()
{
    const QString texto = Utilidades::FechaSQL(gFechaTrabajoTexto);
    if (texto.isEmpty())
        return SqlParam(QString(QLatin1String("")));
    return SqlParam(vb::CDate(texto).date());
}

}  // namespace

// =================================================================================
// Text form and registry
// =================================================================================

DAO_Comunicaciones::Fuentes& DAO_Comunicaciones::fuentes()
{
    static Fuentes f;
    return f;
}

QString DAO_Comunicaciones::TextoCampo(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return textoNoNulo(QString());
    switch (valor.typeId()) {
    case QMetaType::QString:
        return textoNoNulo(valor.toString());
    case QMetaType::QByteArray:
        return textoNoNulo(QString());
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(valor.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(valor.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = valor.toDouble();
        if (d == 0)
            return QStringLiteral("0");  // also -0
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        // As the database stores it: the date alone when the time is midnight.
        const QDateTime dt = valor.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return textoNoNulo(valor.toString());
    }
}

QString DAO_Comunicaciones::Origen()
{
    return gIdCliente + gCodigoSucursal;
}

// =================================================================================
// Row writers
// =================================================================================

namespace {

// The outbox's columns for rows of `campos` fields: made once per count.
const QStringList& columnasFilas(qsizetype campos)
{
    static thread_local QHash<qsizetype, QStringList> listas;
    QStringList& columnas = listas[campos];
    if (columnas.isEmpty()) {
        columnas << QStringLiteral("Servicio") << QStringLiteral("Tabla") << QStringLiteral("Origen")
                 << QStringLiteral("Destino") << QStringLiteral("Funcion");
        for (qsizetype i = 1; i <= campos; ++i)
            columnas << QStringLiteral("Campo") + QString::number(i);
    }
    return columnas;
}

}  // namespace

void DAO_Comunicaciones::InsertarValores(const QVariantList& valores, qsizetype filas)
{
    // Bound exactly: a field's text reaches the row as it is.
    conexion().connection().insertRows(QStringLiteral("COMUNICACIONES"), columnasFilas(valores.size() / filas - 5),
                                       valores);
}

bool DAO_Comunicaciones::AjusteSoloLocal(const QString& nombre)
{
    const QString n = nombre.trimmed();
    return n.compare(QLatin1String("Clave Inicial Usuarios"), Qt::CaseInsensitive) == 0 ||
           n.compare(QLatin1String("Clave Adicional Maestro"), Qt::CaseInsensitive) == 0;
}

void DAO_Comunicaciones::EncolarFila(Recordset& rs, qint16 tabla, const QString& funcion,
                                     const QString& destino)
{
    if (destino.isEmpty() || sinFilas(rs))
        return;
    QVariantList valores;
    if (ValoresFila(rs, tabla, funcion, destino, valores))
        InsertarValores(valores);
}

bool DAO_Comunicaciones::ValoresFila(Recordset& rs, qint16 tabla, const QString& funcion, const QString& destino,
                                     QVariantList& valores, const QStringList& columnas)
{
    if (tabla == TablaXX0100 && rs.HasField(QStringLiteral("Nombre")) &&
        AjusteSoloLocal(rs.Fields(QStringLiteral("Nombre")).Value().toString()))
        return false;
    const int n = columnas.isEmpty() ? rs.FieldCount() : int(columnas.size());
    valores.reserve(valores.size() + n + 5);
    valores << 2 << int(tabla) << textoNoNulo(Origen()) << textoNoNulo(destino) << textoNoNulo(funcion);
    for (int i = 0; i < n; ++i) {
        const Field f = columnas.isEmpty() ? rs.Fields(i) : rs.Fields(columnas[i]);
        // Pictures and other long binary data are not sent.
        valores << (f.Type() == ado::adLongVarBinary ? textoNoNulo(QString()) : TextoCampo(f.Value()));
    }
    return true;
}

void DAO_Comunicaciones::EncolarTodas(Recordset& rs, qint16 tabla, const QString& funcion,
                                      const QString& destino)
{
    EncolarTodas(rs, tabla, funcion, QStringList{destino});
}

void DAO_Comunicaciones::EncolarTodas(Recordset& rs, qint16 tabla, const QString& funcion,
                                      const QStringList& destinos, const QStringList& columnas)
{
    QStringList a;
    for (const QString& d : destinos)
        if (!d.isEmpty())
            a << d;
    if (a.isEmpty() || sinFilas(rs))
        return;
    // The rows in sets, in the row set's order: the same rows as one by one, without a
    // statement's round trip for each (the close queues tens of thousands). Up to 8,000
    // values a set (a statement each on a file), a few dozen sets for a whole day, the
    // values of one set held at a time.
    const qsizetype campos = columnas.isEmpty() ? rs.FieldCount() : columnas.size();
    const qsizetype porSentencia = std::max<qsizetype>(1, 8000 / (campos + 5));
    EnTransaccion(conexion(), [&] {
        // On a server the sets go as one copy stream: it writes a set while the next is made.
        ado::Connection::RowStream serie =
            conexion().connection().insertRowStream(QStringLiteral("COMUNICACIONES"), columnasFilas(campos));
        QVariantList valores;
        qsizetype filas = 0;
        rs.MoveFirst();
        while (!rs.Eof()) {
            for (const QString& destino : std::as_const(a)) {
                if (ValoresFila(rs, tabla, funcion, destino, valores, columnas) && ++filas == porSentencia) {
                    serie.add(valores);
                    valores.clear();
                    filas = 0;
                }
            }
            rs.MoveNext();
        }
        if (filas > 0)
            serie.add(valores);
        serie.finish();
    });
    rs.MoveFirst();
}

void DAO_Comunicaciones::EncolarSucursales(Recordset& rs, qint16 tabla, const QString& funcion)
{
    // Without the register of branches there are no sister sites to tell.
    if (!conexion().TableExists(QStringLiteral("SUCYAGEN")))
        return;
    Recordset sucursales = conexion().Query(
        QStringLiteral("SELECT IDSYA FROM SUCYAGEN WHERE IDCLIENTE = ? AND IDSYA <> ?"),
        {SqlParam(textoNoNulo(gIdCliente)), SqlParam(textoNoNulo(gCodigoSucursal))});
    while (!sucursales.Eof()) {
        const QString idSyA = sucursales.Fields(QStringLiteral("IDSYA")).toString();
        EncolarFila(rs, tabla, funcion, gIdCliente + idSyA);
        sucursales.MoveNext();
    }
}

void DAO_Comunicaciones::setComunicacion(Recordset& rs, qint16 tabla, const QString& funcion,
                                         const QString& destino)
{
    EnTransaccion(conexion(), [&] {
        if (tabla == TablaTerceros)
            EncolarSucursales(rs, tabla, funcion);
        EncolarFila(rs, tabla, funcion, destino);
    });
}

void DAO_Comunicaciones::setComunicacionDestinos(Recordset& rs, qint16 tabla, const QString& funcion,
                                                 const QString& destino)
{
    auto en = [tabla](std::initializer_list<int> codigos) {
        for (int c : codigos)
            if (c == tabla)
                return true;
        return false;
    };
    EnTransaccion(conexion(), [&] {
        if (gServidorUnoUno) {
            if (en({1, 2, 3, 6, 9, 10, 25}))
                EncolarTodas(rs, tabla, funcion, gIdCliente + gCodigoServidor);
        } else if (gServidorUnoMuchos) {
            if (en({1, 2, 3, 6, 9, 10, 25}))
                EncolarTodas(rs, tabla, funcion, kServidor);
        } else if (gTerminalCliente) {
            if (en({1, 2, 3, 6, 7, 9, 10, 11, 24, 25}))
                EncolarTodas(rs, tabla, funcion, gIdCliente + gCodigoServidor);
        }
        EncolarTodas(rs, tabla, funcion, destino);
    });
}

// =================================================================================
// Public members
// =================================================================================

void DAO_Comunicaciones::setEmail(qint16 ComTabla, const QVariantList& Campos)
{
    const QString sql = QStringLiteral("INSERT INTO COMUNICACIONES (Origen, Destino, Servicio, Tabla")
        + columnasCampo(Campos.size()) + QStringLiteral(") VALUES (?, ?, 4, ")
        + QString::number(ComTabla) + marcadores(Campos.size()) + QStringLiteral(")");
    SqlParams p;
    p << SqlParam(textoNoNulo(Origen())) << SqlParam(kServidor);
    for (const QVariant& v : Campos)
        p << SqlParam(TextoCampo(v));
    conexion().comando(sql, p);
}

void DAO_Comunicaciones::setSolicitud(qint16 ComTabla, const QString& funcion, const QString& destino,
                                      const QVariant& Campo2)
{
    if (destino.isEmpty())
        return;
    // The requesting site: the master site for a client terminal, the installation alone
    // for a dependent branch, else this site.
    QString solicitante;
    if (gTerminalCliente)
        solicitante = gIdCliente + gCodigoServidor;
    else
        solicitante = gIdCliente + (gSucursalDependiente ? QString() : gCodigoSucursal);
    conexion().comando(
        QStringLiteral("INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, "
                       "Campo1, Campo2) VALUES (1, ")
            + QString::number(ComTabla) + QStringLiteral(", ?, ?, ?, ?, ?)"),
        {SqlParam(textoNoNulo(Origen())), SqlParam(destino), SqlParam(textoNoNulo(funcion)),
         SqlParam(textoNoNulo(solicitante)), SqlParam(TextoCampo(Campo2))});
}

void DAO_Comunicaciones::limpiarComunicaciones()
{
    EnTransaccion(conexion(), [] {
        // The receiver through its folded key, which the outbox is indexed by (digits alone:
        // the same rows as Destino = '000000000000000').
        conexion().comando(QStringLiteral(
            "DELETE FROM COMUNICACIONES WHERE Enviado = 1 AND lower(Destino) = '000000000000000'"));
        conexion().comando(QStringLiteral(
            "DELETE FROM COMUNICACIONES WHERE Enviado = 1 AND Origen = '000000000000000' "
            "AND Funcion = 'X'"));
    });
}

void DAO_Comunicaciones::setSaldoInusmos()
{
    const auto& fuente = fuentes().saldoInsumos;
    if (!fuente)
        return;
    Recordset rs = fuente();
    static const QStringList columnas{
        QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Medida"),
        QStringLiteral("Cantidad_Movimientos"), QStringLiteral("Cantidad_Inicial"),
        QStringLiteral("Saldo"), QStringLiteral("UINVF")};
    EncolarTodas(rs, TablaSaldoInsumos, QStringLiteral("A"), {kServidor}, columnas);
}

void DAO_Comunicaciones::EnviarTodoAlServidor(const std::function<Recordset()>& fuente, qint16 tabla)
{
    if (!fuente)
        return;
    Recordset rs = fuente();
    if (rs.isNothing())
        return;
    setComunicacionDestinos(rs, tabla, QStringLiteral("A"), kServidor);
}

void DAO_Comunicaciones::setListaInusmos()
{
    EnviarTodoAlServidor(fuentes().insumos, TablaInsumos);
}

void DAO_Comunicaciones::setListaProductos()
{
    EnviarTodoAlServidor(fuentes().productos, TablaProductos);
}

void DAO_Comunicaciones::setListaRzs()
{
    EnviarTodoAlServidor(fuentes().rzs, TablaRzs);
}

void DAO_Comunicaciones::setAllCostos()
{
    // The cost snapshots of the business day, field order as the server expects it
    // (the latest cost before the first-in cost).
    Recordset rs = conexion().Query(
        QStringLiteral("SELECT IdRegistro, Fecha, Codigo, Nombre, Medida, CostoP, CostoUEPS, "
                       "CostoPEPS FROM COSTOS WHERE Fecha = ?"),
        {fechaNegocio()});
    EncolarTodas(rs, TablaCostos, QStringLiteral("A"), kServidor);
}

void DAO_Comunicaciones::setConGen()
{
    Recordset rs = conexion().Query(QStringLiteral("SELECT * FROM CONGEN WHERE FECHA = ?"),
                                    {fechaNegocio()});
    setComunicacionDestinos(rs, TablaConGen, QStringLiteral("A"), kServidor);
}

void DAO_Comunicaciones::setEMailSoporte(const QString& cliente, const QString& mensaje,
                                         const QString& Telefono)
{
    if (mensaje.isEmpty())
        return;
    setEmail(TablaEmailSoporte, {cliente, mensaje, gNombreEstablecimiento, Telefono});
}
