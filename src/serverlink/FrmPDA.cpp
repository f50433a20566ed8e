/*
 * Watches for work queued by remote devices and carries it out from a hidden window with a tray
 * icon. RegistrarServicios hands Form_Load to the program's start-up services; Form_Load prints
 * the pending tickets and then starts two timers. One runs Ciclo, which prints order tickets,
 * prints bills, reprints requested tickets and deletes lines, in that order; the other makes the
 * tray icon blink. The flag m_ocupado keeps cycles from overlapping, and Form_Unload stops both
 * timers.
 */
#include "serverlink/FrmPDA.h"

#include "billing/DAO_Correcciones.h"
#include "controls/clsSystray.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "orders/DAO_Comandas.h"
#include "orders/ImpresionComandas.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/vb/VB.h"
#include "printing/imprimir.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QtDebug>

namespace {

// The two pictures of the tray: a lit and a dim dot.
QIcon punto(const QColor& color)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(color);
    g.setPen(QPen(Qt::darkGray, 2));
    g.drawEllipse(QRectF(4, 4, 24, 24));
    return QIcon(p);
}

// Frees the busy flag however the cycle ends.
struct Ocupacion {
    bool& bandera;
    explicit Ocupacion(bool& b) : bandera(b) { bandera = true; }
    ~Ocupacion() { bandera = false; }
};

}  // namespace

FrmPDA* FrmPDA::instance()
{
    return ui::InstanciaGlobal<FrmPDA>();
}

FrmPDA::FrmPDA()
{
    setWindowTitle(QStringLiteral("CONTROL DE PDA"));
    pctEstado = {punto(QColor(0x2e, 0xa0, 0x43)), punto(QColor(0xc8, 0xc8, 0xc8))};
    // The timers get just their periods here; nothing is polled until Form_Load starts them.
    Timer2.setInterval(kPeriodoSondeo);
    TmrIcono.setInterval(1000);
    connect(&Timer2, &QTimer::timeout, this, &FrmPDA::Timer2_Timer);
    connect(&TmrIcono, &QTimer::timeout, this, &FrmPDA::TmrIcono_Timer);
}

void FrmPDA::Form_Load()
{
    // A second call while the monitor is loaded does nothing, so there is one tray icon and one
    // backlog print per load.
    if (m_cargado)
        return;
    try {
        m_sysTray = new clsSystray(this);
        m_icono = 0;
        hide();
        QCoreApplication::processEvents();
        // A percentage becomes a fraction: 10 gives 0.1.
        m_tasaServicio = gServicio / 100.0;
        if (windowIcon().isNull())
            setWindowIcon(QApplication::windowIcon().isNull() ? pctEstado[0] : QApplication::windowIcon());
        m_sysTray->Init(this, QStringLiteral("Control Tablet Tebrin"));
        m_sysTray->SetIcon(pctEstado[0], QStringLiteral("Conectando"));
        // The backlog prints before the timers start, so no cycle competes with it. If it raises a
        // vb::Error, m_cargado stays false and the timers stay stopped, and a later Form_Load can
        // try again.
        ImprimirPendientes();
        m_cargado = true;
        Timer2.start();
        TmrIcono.start();
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Error %1 (%2) in procedure Form_Load of Formulario FrmPDA")
                                    .arg(e.Number())
                                    .arg(e.Description());
    }
}

void FrmPDA::Form_Unload()
{
    // The timers stop before the icon goes: m_sysTray stays set, so a later tick of TmrIcono would
    // set the icon again.
    Timer2.stop();
    TmrIcono.stop();
    if (m_sysTray)
        m_sysTray->delIcon();
    m_cargado = false;
}

void FrmPDA::TmrIcono_Timer()
{
    if (!m_sysTray)
        return;
    m_icono = m_icono == 0 ? 1 : 0;
    m_sysTray->SetIcon(pctEstado[m_icono], QStringLiteral("Conectado"));
}

void FrmPDA::Timer2_Timer()
{
    // A tick can arrive while a cycle is still running if something in it processes events, such
    // as a dialog. That tick is dropped, and a later one picks up what is still queued.
    if (m_ocupado)
        return;
    Ocupacion ocupado(m_ocupado);
    // An exception must not leave a slot called by Qt's event loop. The error is logged, the
    // remaining steps of this cycle are skipped, and the next tick starts again from the first
    // step.
    try {
        Ciclo();
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Monitor de pedidos remotos: error %1 (%2)")
                                    .arg(e.Number())
                                    .arg(e.Description());
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Monitor de pedidos remotos: %1").arg(QString::fromUtf8(e.what()));
    }
}

void FrmPDA::Ciclo()
{
    DAO_Comandas comandas;
    imprimir impresion;

    // Orders queued by terminals and tablets, then their kitchen tickets.
    const QStringList remotas = comandas.getComandasRemotas();
    for (const QString& mesa : remotas)
        impresion.ComandaFactura(mesa, comandas.Mesero(mesa), 0, false);

    // Bill requests of delivery tables: each printed copy records its own print.
    if (ImpresionComandas::preFactura && comandas.HaySolicitudesImpresionCuenta()) {
        const QStringList solicitudes = comandas.getSolicitudesImpresionCuenta();
        // The list must hold at least one item, because first() requires it; an empty first text
        // means there are no requests. The ticket list below follows the same rule.
        if (!solicitudes.first().isEmpty()) {
            OpcionesPreFactura opciones;
            opciones.domicilio = gValorDomicilio;
            opciones.conPropina = true;
            for (const QString& mesa : solicitudes) {
                ImpresionComandas::preFactura(mesa, opciones);
                ImpresionComandas::preFactura(mesa, opciones);
            }
        }
    }

    // Kitchen tickets asked for by remote devices.
    const QStringList pedidas = comandas.getMesasComandaPorImprimir();
    if (!pedidas.first().isEmpty()) {
        for (const QString& mesa : pedidas)
            impresion.ComandaFactura(mesa, comandas.Mesero(mesa), 0, true);
    }

    // Lines deleted from remote devices.
    const QList<qint32> eliminar = comandas.getPendienteEliminar();
    // Here "nothing to delete" is a first id of 0 or less, and again the list must not be empty.
    if (eliminar.first() > 0) {
        for (qint32 id : eliminar)
            Borrando(id);
    }
}

void FrmPDA::ImprimirPendientes()
{
    DAO_Comandas comandas;
    imprimir impresion;
    for (const QString& mesa : comandas.getMesasComandaPendiente())
        impresion.ComandaFactura(mesa, comandas.Mesero(mesa), 0, false);
}

void FrmPDA::Borrando(qint32 idcomanda)
{
    // Errors are caught per line, so one deletion that fails with a vb::Error does not keep the
    // following ids from being handled.
    try {
        DAO_Correcciones().EliminacionComanda(idcomanda, QStringLiteral("Remoto"));
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Error %1 (%2) in procedure Borrando of Formulario FrmPDA")
                                    .arg(e.Number())
                                    .arg(e.Description());
    }
}

void FrmPDA::RegistrarServicios()
{
    // The form is created when the service is called, not when it is registered.
    ServiciosCarga::iniciarMonitorRemoto = [] { FrmPDA::instance()->Form_Load(); };
}
