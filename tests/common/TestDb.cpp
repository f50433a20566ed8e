#include "TestDb.h"

#include "foundation/EsquemaBD.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

#include <QtTest>

namespace {

// The business date in the control rows of the open database.
void FechaControl(const QDate& fecha)
{
    for (const char* tabla : {"COMANDAS", "COMANCYG"})
        gConexion->connection().execute(
            QStringLiteral("UPDATE %1 SET Fecha = ? WHERE NombreProducto = 'Registro de Control'")
                .arg(QLatin1String(tabla)),
            {fecha});
}

}  // namespace

TestDb::TestDb()
{
    if (!m_dir.isValid())
        qFatal("no temporary folder");
    m_ruta = m_dir.filePath(QStringLiteral("Tebrin.db"));
    Utilidades::EstablecerRutaAplicacion(m_dir.path());
    gRutaBaseDatos = m_ruta;
    gArchivoBaseDatos = QStringLiteral("Tebrin.db");
    gCarpetaBaseDatos = m_dir.path();
    gConexion = std::make_unique<clsConnAdmin>(m_ruta);
    EsquemaBD::Preparar(gConexion->connection());
    // A test that set its business date first finds it where the program reads it.
    if (gFechaTrabajo.isValid()) FechaControl(gFechaTrabajo);
}

TestDb::~TestDb()
{
    // A test may have closed the connection itself; closing twice raises, and a destructor
    // must not throw.
    if (gConexion) {
        try {
            gConexion->Cerrar();
        } catch (const vb::Error&) {
        }
    }
    gConexion.reset();
}

clsConnAdmin& TestDb::conn()
{
    return *gConexion;
}

void TestDb::exec(const QString& sql, const QVariantList& values)
{
    gConexion->connection().execute(sql, values);
}

QVariant Uno(const QString& sql, const QVariantList& valores)
{
    Recordset rs = Conexion().Consultar(sql, valores);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

qint64 Cuenta(const QString& sql, const QVariantList& valores)
{
    const QVariant v = Uno(sql, valores);
    return v.typeId() == QMetaType::Double ? qRound64(v.toDouble()) : v.toLongLong();
}

void FijarFechaTrabajo(const QDate& fecha)
{
    gFechaTrabajo = fecha;
    gFechaTrabajoTexto = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    if (gConexion) FechaControl(fecha);
}
