#pragma once
// What the tests of several stations on one database share: the queues of the private print
// server, the folder under which each station has its data folder, a station's settings and
// printers, the churrasco whose side item the bar prepares, and a station's timers run for a
// while.

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <QtDebug>

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/ImpresionComandas.h"
#include "documents/printing/imprimir.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/print/Printer.h"
#include "screens/stations/FrmPDA.h"

// The backup (CAJA) last: queues take jobs again one by one, and a retry that ran between
// them would find an area still refusing and its backup taking the ticket.
inline const QStringList kColas{QStringLiteral("BAR"), QStringLiteral("COCINA"), QStringLiteral("CAJA")};
// The folder under which each station of the test has its data folder (which names it).
inline const char* const kCarpetas = "TEBRIN_PRUEBA_CARPETAS_ESTACIONES";

// A station of the business, on the settings of a posting (EntornoPedidos, which the
// caller keeps): its role, its data folder, its printers, and its tickets printed.
inline void Estacion(const QString& rol, const QString& carpeta)
{
    Utilidades::EstablecerRutaAplicacion(qEnvironmentVariable(kCarpetas) + QLatin1Char('/') + carpeta);
    gTipoTerminal = rol;
    gImprimirFacturaEn = QStringLiteral("CAJA");
    gNumeroDeComandas = 1;
    gImprimirCopiaComandaRespaldo = false;
    gImprimirTurno = false;
    gFacturacionLocalizador = false;
    DAO_Acompanamientos::RegistrarServicios();
    FrmPDA::RegistrarServicios();
    FrmPDA::TerminarPrograma = [] {};
    ImpresionComandas::comandaFactura = [](const QString& m, const QString& w, qint32 f, bool r) {
        imprimir().ComandaFactura(m, w, f, r);
    };
    Printer::Reiniciar();
    gImpresorasArea = imprimir().getImpresorasArea();
    // No one closes a box in a child station: its alerts go to the log.
    Utilidades::EstablecerManejadorMensaje(
        [](const QString& texto, int, const QString&) { qWarning().noquote() << texto; });
}

// A churrasco of the kitchen whose limonada the bar prepares.
inline void CartaConAcompanamiento(TestDb& db)
{
    fixtura::producto(db, QStringLiteral("301"), QStringLiteral("Churrasco"), 30000, 1, QStringLiteral("PLATOS"),
                      QStringLiteral("COCINA"));
    fixtura::producto(db, QStringLiteral("201"), QStringLiteral("Limonada"), 6000, 1, QStringLiteral("PLATOS"),
                      QStringLiteral("BAR"));
    fixtura::insumo(db, QStringLiteral("201"), QStringLiteral("Limonada"));
    db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('IMPRIME BAR', 'BAR', 'CAJA')"));
}

// The station's timers run for a while.
inline void Correr(int ms)
{
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}
