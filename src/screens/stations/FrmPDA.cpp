#include "FrmPDA.h"

#include "data/audit/DAO_Correcciones.h"
#include "widgets/controls/clsSystray.h"
#include "foundation/Registro.h"
#include "foundation/MensajesSinEspera.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "data/orders/ImpresionComandas.h"
#include "data/orders/ServiciosComandas.h"
#include "foundation/clsConnAdmin.h"
#include "platform/ado/EsperaEscritura.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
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

// A failure of the monitor: it may repeat on every cycle (every 25 ms), so the log
// takes each distinct text once a minute.
void Advertir(const QString& texto)
{
    if (Registro::Toca(texto))
        qWarning().noquote() << texto;
}

// Whether the tickets this station owes are due to be tried again: once a period, not on
// every tick, since asking the printers is a round trip to the print server.
bool TocaReintento()
{
    static QElapsedTimer desde;
    if (desde.isValid() && desde.elapsed() < FrmPDA::kPeriodoReintento)
        return false;
    desde.start();
    return true;
}

}  // namespace

FrmPDA* FrmPDA::instance()
{
    return ui::InstanciaGlobal<FrmPDA>();
}

FrmPDA::FrmPDA()
{
    setWindowTitle(QStringLiteral("CONTROL DE PDA"));
    pctEstado = {punto(QColor(0x2e, 0xa0, 0x43)), punto(QColor(0xc8, 0xc8, 0xc8))};
    Timer2.setInterval(kPeriodoSondeo);
    TmrIcono.setInterval(1000);
    connect(&Timer2, &QTimer::timeout, this, &FrmPDA::Timer2_Timer);
    connect(&TmrIcono, &QTimer::timeout, this, &FrmPDA::TmrIcono_Timer);
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid2 = new FlexGrid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    LabelMesa = new QLabel(QStringLiteral("Mesa"), this);
    LabelMesa->setObjectName(QStringLiteral("LabelMesa"));
    LabelMesa->setFont(QFont(QStringLiteral("Arial")));
}

void FrmPDA::Form_Load()
{
    if (m_cargado)
        return;
    try {
        m_sysTray = new clsSystray(this);
        m_icono = 0;
        hide();
        QCoreApplication::processEvents();
        m_tasaServicio = gServicio / 100.0;
        if (windowIcon().isNull())
            setWindowIcon(QApplication::windowIcon().isNull() ? pctEstado[0] : QApplication::windowIcon());
        m_sysTray->Init(this, QStringLiteral("Control Tablet Tebrin"));
        m_sysTray->SetIcon(pctEstado[0], QStringLiteral("Conectando"));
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
    Timer2.stop();
    TmrIcono.stop();
    if (m_sysTray)
        m_sysTray->delIcon();
    m_cargado = false;
    m_soloReintentos = false;
    if (TerminarPrograma)
        TerminarPrograma();
    else
        QCoreApplication::exit(0);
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
    if (m_ocupado)
        return;
    // A tick that comes while this station's connection holds a transaction open comes from
    // a dialog shown inside it (its event loop runs the timers): what the cycle wrote would
    // become part of that transaction, and go with it if it rolled back. The next tick
    // after it comes soon enough.
    if (gConexion && gConexion->TransaccionAbierta())
        return;
    Ocupacion ocupado(m_ocupado);
    // A message of a data class (a printer alert, an error a class reports itself) must
    // not hold the cycle: no ticket would print until someone closed it.
    Utilidades::MensajesSinEspera sinEspera;
    try {
        if (m_soloReintentos)
            CicloReintentos();
        else
            Ciclo();
    } catch (const vb::Error& e) {
        // A read of the cycle failed (the intake's, before the retry looks, when the database
        // is away): the time the database did not answer must not count towards another
        // station's claim lapsing, as when the retry's own look fails.
        DAO_Comandas::RecontarReclamos();
        Advertir(QStringLiteral("Monitor de pedidos remotos: error %1 (%2)").arg(e.Number()).arg(e.Description()));
    } catch (const std::exception& e) {
        Advertir(QStringLiteral("Monitor de pedidos remotos: %1").arg(QString::fromUtf8(e.what())));
    }
}

void FrmPDA::IniciarReintentos()
{
    if (m_cargado)
        return;
    m_soloReintentos = true;
    ImprimirPendientes();
    m_cargado = true;
    Timer2.start();
}

void FrmPDA::Ciclo()
{
    DAO_Comandas comandas;
    imprimir impresion;

    // Orders queued by terminals and tablets, then their kitchen tickets, each table on
    // its own, with the tickets this station owes.
    ImprimirComandas(comandas.getComandasRemotas());

    // Bill requests of delivery tables: each printed copy records its own print.
    if (ImpresionComandas::preFactura && comandas.HaySolicitudesImpresionCuenta()) {
        const QStringList solicitudes = comandas.getSolicitudesImpresionCuenta();
        if (!solicitudes.first().isEmpty()) {
            OpcionesPreFactura opciones;
            opciones.domicilio = gValorDomicilio;
            opciones.conPropina = true;
            for (const QString& mesa : solicitudes) {
                MesaActual = mesa;
                // A pre-bill that fails stops neither the other requests nor the tickets.
                try {
                    ImpresionComandas::preFactura(mesa, opciones);
                    ImpresionComandas::preFactura(mesa, opciones);
                } catch (const vb::Error& e) {
                    Advertir(QStringLiteral("Cuenta de domicilio %1 sin imprimir: %2").arg(mesa, e.Description()));
                }
            }
        }
    }

    // Kitchen tickets asked for by remote devices.
    const QStringList pedidas = comandas.getMesasComandaPorImprimir();
    if (!pedidas.first().isEmpty()) {
        for (const QString& mesa : pedidas) {
            MesaActual = mesa;
            impresion.ComandaFactura(mesa, comandas.Mesero(mesa), 0, true);
        }
    }

    // Lines deleted from remote devices.
    const QList<qint32> eliminar = comandas.getPendienteEliminar();
    if (eliminar.first() > 0) {
        for (qint32 id : eliminar)
            Borrando(id);
    }
}

void FrmPDA::CicloReintentos()
{
    ImprimirComandas({});
}

void FrmPDA::ImprimirComandas(const QStringList& mesas)
{
    DAO_Comandas comandas;
    imprimir impresion;
    // The tickets of the given tables, each on its own: one that fails is logged and its
    // rows stay owed in the database for the retry.
    for (const QString& mesa : mesas) {
        try {
            impresion.ComandaFactura(mesa, comandas.Mesero(mesa), 0, false);
        } catch (const vb::Error& e) {
            Advertir(QStringLiteral("Comanda de la mesa %1 sin imprimir: %2").arg(mesa, e.Description()));
        }
    }
    // Then what the database owes: this station's tickets that did not go out and another
    // station's (one that stopped, or whose printers refused them), paid accounts among
    // them. One account a cycle while a look has accounts left, so the window answers
    // between two tables and the next follows on the next tick; otherwise a new look once a
    // period.
    if (imprimir::QuedanDebidas())
        SeguirDebidas();
    else if (TocaReintento())
        TomarDebidas(false);
}

void FrmPDA::TomarDebidas(bool alArrancar)
{
    try {
        imprimir().RetomarDebidas(alArrancar);
    } catch (const vb::Error& e) {
        Advertir(QStringLiteral("Comandas debidas sin imprimir: %1").arg(e.Description()));
    }
}

void FrmPDA::SeguirDebidas()
{
    try {
        imprimir().RetomarSiguiente();
    } catch (const vb::Error& e) {
        Advertir(QStringLiteral("Comandas debidas sin imprimir: %1").arg(e.Description()));
    }
}

void FrmPDA::ImprimirPendientes()
{
    // Lines this station's stopped processes held for a ticket are owed again. A chore like
    // the retry: no long wait for another station's write lock; when it cannot be written
    // now, those claims lapse as a stopped station's do.
    try {
        ado::espera::Limite limite;
        DAO_Comandas().LiberarReclamosEstacion();
    } catch (const vb::Error& e) {
        Advertir(QStringLiteral("Comandas retenidas sin liberar: %1").arg(e.Description()));
    }
    // The lines and side items stored as owed, whatever their age (a ticket refused before
    // the stop, or a stop before it was tried), open or paid; lines that posting left
    // unprinted on purpose ("Pantalla", waiting list, counter tickets off) were never owed,
    // whatever the settings are now. Another station's claims are left to it until this
    // station has seen them lapse. What this print cannot send the cycle's retry takes.
    TomarDebidas(true);
}

void FrmPDA::CalculoPropinaSug()
{
    if (m_tasaServicio == 0 || MSFlexGrid2->Rows() == 0)
        return;
    int filas = 0;
    for (int r = 0; r < MSFlexGrid2->Rows(); ++r) {
        const QString texto = MSFlexGrid2->TextMatrix(r, 0);
        if (vb::IsNumeric(texto) && vb::CDbl(texto) > 0) {
            MSFlexGrid2->setRowHeight(r, 240);
            ++filas;
        }
    }
    MSFlexGrid2->resize(MSFlexGrid2->width(), ui::Px(240 * filas + 480));
}

void FrmPDA::ImprimirCuenta()
{
    if (MSFlexGrid1->Rows() <= 1)
        return;
    const int ultimas = gPropina ? 3 : 2;
    for (QStringList& lista : ListasCuenta)
        lista.clear();
    gContador = 0;
    for (int r = 0; r < MSFlexGrid2->Rows() - ultimas; ++r) {
        const auto celda = [&](int c) { return c < MSFlexGrid2->Cols() ? MSFlexGrid2->TextMatrix(r, c) : QString(); };
        ListasCuenta[0].append(celda(4));
        ListasCuenta[1].append(celda(1));
        ListasCuenta[2].append(celda(2));
        ++gContador;
    }
    MSFlexGrid1->setBackColor(0xFFFF);
    OpcionesPreFactura opciones;
    opciones.conPropina = true;
    // The pre-bill records its own print once it has ended; the request's own record
    // follows it, so a pre-bill that fails records nothing.
    imprimir().PreFactura(MesaActual, opciones);
    DAO_Comandas().MarcarImpresion(MesaActual);
}

QStringList FrmPDA::PendienteImprimirCuenta()
{
    return ServiciosComandas::PendienteImprimirCuenta();
}

void FrmPDA::Borrando(qint32 idcomanda)
{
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
    ServiciosCarga::iniciarMonitorRemoto = [] { FrmPDA::instance()->Form_Load(); };
    ServiciosCarga::iniciarReintentoComandas = [] { FrmPDA::instance()->IniciarReintentos(); };
}
