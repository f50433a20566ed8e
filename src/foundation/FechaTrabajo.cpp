#include "FechaTrabajo.h"

#include <QCoreApplication>
#include <QTimer>

#include "DAO_XX0100.h"
#include "Utilidades.h"
#include "Variables.h"
#include "clsConnAdmin.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

namespace FechaTrabajo {

namespace {

void Avisar(const QString& mensaje)
{
    if (const auto& slot = aviso()) {
        slot(mensaje);
        return;
    }
    // Shown after the caller's transaction has ended: a modal box inside it would hold the
    // write lock while the user reads.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [mensaje] {
            Utilidades::MostrarMensajePlataforma(mensaje, ui::vbInformation, gNombreEstablecimiento);
        });
}

}  // namespace

std::function<void(const QString&)>& aviso()
{
    static std::function<void(const QString&)> slot;
    return slot;
}

std::function<void(const QDate&)>& alCambiar()
{
    static std::function<void(const QDate&)> slot;
    return slot;
}

QString MensajeCambio(const QDate& anterior, const QDate& nueva)
{
    QString texto = QStringLiteral("La fecha de trabajo cambió: ");
    if (anterior.isValid())
        texto += QStringLiteral("otra estación cerró el %1; ").arg(anterior.toString(QStringLiteral("dd/MM/yyyy")));
    return texto + QStringLiteral("ahora se trabaja el %1.").arg(nueva.toString(QStringLiteral("dd/MM/yyyy")));
}

QDate Leer()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Fecha FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
    if (rs.Eof() || rs.Fields(0).IsNull())
        throw vb::Error(vb::ErrNoCurrentRow, QStringLiteral("Falta el registro de control de comandas."),
                        QStringLiteral("FechaTrabajo"));
    const QDate fecha = Utilidades::FechaValor(rs.Fields(0).Value());
    Seguir(fecha);
    return fecha;
}

void Seguir(const QDate& fecha)
{
    if (fecha.isValid() && fecha != gFechaTrabajo) {
        const QDate anterior = gFechaTrabajo;
        gFechaTrabajo = fecha;
        gFechaTrabajoTexto = Utilidades::FechaSQL(fecha);
        // The happy hour follows the weekday of the new day.
        if (anterior.isValid()) DAO_XX0100().CargarHoraFeliz();
        if (const auto& mostrar = alCambiar()) mostrar(fecha);
        // A station that had no date yet (start-up) is not told anything.
        if (anterior.isValid()) Avisar(MensajeCambio(anterior, fecha));
    }
}

}  // namespace FechaTrabajo
