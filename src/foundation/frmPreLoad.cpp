#include "frmPreLoad.h"

#include "DAO_XX0100.h"
#include "ServiciosCarga.h"
#include "Variables.h"
#include "platform/vb/VB.h"

#include <QtDebug>
#include <exception>

namespace {

// Runs one step of the load. A failing step is logged and the others still run: the
// program stays usable with that part missing rather than ending.
template <typename F>
void paso(const char* nombre, F&& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        qCritical().noquote() << QStringLiteral("Carga inicial (%1): error %2 (%3)")
                                     .arg(QString::fromUtf8(nombre))
                                     .arg(e.Number())
                                     .arg(e.Description());
    } catch (const std::exception& e) {
        qCritical().noquote() << QStringLiteral("Carga inicial (%1): %2")
                                     .arg(QString::fromUtf8(nombre), QString::fromUtf8(e.what()));
    }
}

}  // namespace

frmPreLoad* frmPreLoad::Cargar()
{
    return new frmPreLoad();
}

frmPreLoad::frmPreLoad(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPreLoad"));
    trmPulso.setObjectName(QStringLiteral("trmPulso"));
    trmPulso.setInterval(300);
    trmPulso.setSingleShot(true);
    connect(&trmPulso, &QTimer::timeout, this, &frmPreLoad::trmPulso_Timer);
    Form_Load();
}

void frmPreLoad::Form_Load()
{
    hide();
    vb::DoEvents();
    trmPulso.start();
}

void frmPreLoad::trmPulso_Timer()
{
    if (m_hecho)
        return;
    m_hecho = true;
    trmPulso.stop();

    DAO_XX0100 configuracion;
    paso("configuración", [&] { configuracion.VariablesEntorno2(); });

    paso("zonas", [] {
        if (ServiciosCarga::cargarZonas)
            gZonas = ServiciosCarga::cargarZonas();
        else
            gZonas = {TipoZona{}};  // no zones: one empty record, as the zone list gives
    });

    if (gModoFuncionamiento != 4) {
        paso("productos de venta", [] {
            if (ServiciosCarga::cargarProductosVenta)
                ServiciosCarga::cargarProductosVenta();
        });
    }

    if (gTipoTerminal == QLatin1String("SOPORTE") || gTipoTerminal == QLatin1String("MAESTRO")) {
        paso("monitor de pedidos remotos", [] {
            if (ServiciosCarga::iniciarMonitorRemoto)
                ServiciosCarga::iniciarMonitorRemoto();
        });
    } else if (gTipoTerminal.trimmed() != QLatin1String("TERMINAL")) {
        // Every other station that stores order lines prints its own kitchen tickets: those
        // the printers refused, and those the database owes that no live claim holds, are
        // retried here as on a main station, without its queue intake.
        paso("reintento de comandas", [] {
            if (ServiciosCarga::iniciarReintentoComandas)
                ServiciosCarga::iniciarReintentoComandas();
        });
    }

    deleteLater();
}
