// The final and the partial close killed at every progress step, at statements through
// the whole run and at random moments: afterwards the day is either still open and whole
// or closed and whole.

#include <unistd.h>

#include <QRandomGenerator>
#include <QtTest>
#include <csignal>

#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/till/CierreDiario.h"
#include "screens/till/InventarioCierre.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"
#include "tst_CierreFixtura.h"

using namespace fixtura_cierre;

namespace {

const QDate kDia(2026, 12, 11);

// The close in the child. TEBRIN_CIERRE_PASO=n kills it as progress step n is shown.
void Cerrar(bool parcial)
{
    ServiciosCompras::RegistrarServiciosCaja();
    InventarioCierre::Registrar();
    gUsuario.setNombre(QStringLiteral("CAJERO"));
    gFechaTrabajo = kDia;
    gFechaTrabajoTexto = kDia.toString(QStringLiteral("dd/MM/yyyy"));
    gRegimen = QStringLiteral("Comun");
    const int matarEn = qEnvironmentVariableIntValue("TEBRIN_CIERRE_PASO");
    int pasos = 0;
    InterfazCierre ui{[&](const QString&) {
                          if (++pasos == matarEn) ::kill(::getpid(), SIGKILL);
                      },
                      [](const QString&) { return true; }, [](const QString&) {}};
    if (!EjecutarCierreDiario(parcial, QStringLiteral("Si"), ui))
        throw vb::Error(5, QStringLiteral("el cierre no se hizo"));
}
TEBRIN_TRABAJO_CHOQUE(cierre_final, [](const QString&) { Cerrar(false); });
TEBRIN_TRABAJO_CHOQUE(cierre_parcial, [](const QString&) { Cerrar(true); });

struct Foto {
    QDate fecha;
    qint64 comandas, comancyg, congen, rvent, konta, movinvhoy, movinv, salida, saldo, cantkal, costo;
    bool operator==(const Foto&) const = default;
};

Foto Tomar()
{
    Foto f;
    f.fecha = FechaControl();
    f.comandas = Pesos(QStringLiteral("SELECT COUNT(*) FROM COMANDAS"));
    f.comancyg = Pesos(QStringLiteral("SELECT COUNT(*) FROM COMANCYG"));
    f.congen = Pesos(QStringLiteral("SELECT COUNT(*) FROM CONGEN"));
    f.rvent = Pesos(QStringLiteral("SELECT COUNT(*) FROM RVENT"));
    f.konta = Pesos(QStringLiteral("SELECT COUNT(*) FROM KONTA"));
    f.movinvhoy = Pesos(QStringLiteral("SELECT COUNT(*) FROM movinvhoy"));
    f.movinv = Pesos(QStringLiteral("SELECT COUNT(*) FROM movinv"));
    f.salida = Pesos(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 24"));
    f.saldo =
        Pesos(QStringLiteral("SELECT Valor FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
    f.cantkal = Pesos(QStringLiteral("SELECT SUM(CantKal * 1000) FROM INSUMOS"));
    f.costo = Pesos(QStringLiteral("SELECT SUM(Costo * 1000) FROM INSUMOS"));
    return f;
}

QByteArray Texto(const Foto& f)
{
    return QStringLiteral(
               "fecha %1 comandas %2 comancyg %3 congen %4 rvent %5 konta %6 movinvhoy %7 movinv %8 salida "
               "%9 saldo %10 cantkal %11 costo %12")
        .arg(f.fecha.toString(Qt::ISODate))
        .arg(f.comandas)
        .arg(f.comancyg)
        .arg(f.congen)
        .arg(f.rvent)
        .arg(f.konta)
        .arg(f.movinvhoy)
        .arg(f.movinv)
        .arg(f.salida)
        .arg(f.saldo)
        .arg(f.cantkal)
        .arg(f.costo)
        .toUtf8();
}

}  // namespace

class TestCierreChoque : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    QString m_ruta, m_original;
    Foto m_abierto, m_cerrado;

    void Restaurar() { QVERIFY(Choque::RestaurarBase(m_original, m_ruta)); }
    // 0 open, 1 closed; anything else fails the test.
    int Verificar()
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        Recordset ic = Conexion().Consultar(QStringLiteral("PRAGMA integrity_check"));
        if (ic.Fields(0).toString() != QLatin1String("ok"))
            qFatal("integrity_check: %s", qPrintable(ic.Fields(0).toString()));
        const Foto f = Tomar();
        gConexion->Cerrar();
        gConexion.reset();
        if (f == m_abierto) return 0;
        if (f == m_cerrado) return 1;
        qFatal("half a close: %s\n open: %s\n closed: %s", Texto(f).constData(), Texto(m_abierto).constData(),
               Texto(m_cerrado).constData());
        return -1;
    }

    void Probar(const QString& trabajo)
    {
        m_db = std::make_unique<TestDb>();
        Preparar(*m_db, kDia);
        // The stock module on: the final close also renews costs and stores closing balances.
        m_db->exec(QStringLiteral("UPDATE FUNCIONES SET Activa = 1 WHERE Entidad = 'Inventarios'"));
        m_db->exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, Inventario, medida, cantidad, Categoria, Padre, "
                                  "CantKal, Costo) VALUES ('1001', 'ARROZ', 1, 'GRAMOS', 1, 'Materia Prima', '1001', 50, 10), "
                                  "('1002', 'SAL', 1, 'GRAMOS', 1, 'Materia Prima', '1002', 20, 4)"));
        Dia(*m_db, kDia);
        m_db->exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Fecha, Cantidad, Costo, Usuario) "
                                  "VALUES ('1002', 'SAL', 'Compra', ?, 4, 6, 'ANA')"),
                   {kDia});
        m_ruta = m_db->ruta();
        m_abierto = Tomar();
        m_original = Choque::GuardarOriginal(*m_db);

        // The whole run: what a closed day looks like, and how long the close is.
        const int sentencias = Choque::ContarSentencias(trabajo, m_ruta);
        QVERIFY(sentencias > 40);
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        m_cerrado = Tomar();
        gConexion->Cerrar();
        gConexion.reset();
        QVERIFY(m_cerrado.congen > 0 && m_cerrado.comandas == 1 && m_cerrado.salida == m_cerrado.congen);
        // Only the final close moves the supplies' balances and costs.
        QCOMPARE(m_cerrado.cantkal != m_abierto.cantkal, trabajo == QLatin1String("cierre_final"));
        QCOMPARE(m_cerrado.costo != m_abierto.costo, trabajo == QLatin1String("cierre_final"));
        QCOMPARE(m_cerrado.fecha, trabajo == QLatin1String("cierre_final") ? kDia.addDays(1) : kDia);

        // Killed as each progress step shows.
        QSet<int> vistos;
        for (int paso = 1;; ++paso) {
            Restaurar();
            qputenv("TEBRIN_CIERRE_PASO", QByteArray::number(paso));
            const bool matado = Choque::MatarEnSentencia(trabajo, m_ruta, 0);
            vistos << Verificar();
            if (!matado) break;
            QVERIFY(paso < 60);
        }
        qunsetenv("TEBRIN_CIERRE_PASO");
        QCOMPARE(vistos, (QSet<int>{0, 1}));

        // Killed before statements spread over the whole run (about 40 of them, 20 on the
        // server, where each restore makes a new database), the last ones (on a file, the
        // COMMIT) each; once a kill finds the day closed, every later one does.
        const int salto = qMax(1, sentencias / (TestDb::EnServidor() ? 20 : 40));
        QList<int> pasos;
        for (int paso = 1; paso < sentencias - 5; paso += salto) pasos << paso;
        for (int paso = qMax(1, sentencias - 5); paso <= sentencias; ++paso) pasos << paso;
        const auto verificar = [this] { return Verificar(); };
        Choque::MatarEnPasos(trabajo, m_ruta, m_original, pasos, verificar, Choque::Orden::Creciente);

        // Killed at random moments.
        Choque::MatarAlAzar(trabajo, m_ruta, m_original, 8, 20000, 900000, verificar);
        m_db.reset();
    }

private slots:
    void cierreFinal() { Probar(QStringLiteral("cierre_final")); }
    void cierreParcial() { Probar(QStringLiteral("cierre_parcial")); }
};

TEBRIN_TEST(TestCierreChoque)
#include "tst_CierreChoque.moc"
