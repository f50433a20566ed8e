// The hours of the discount windows as stored by older panels: a one-digit hour ("5"), an
// hour written "5:" and saved again ("5::00:00"), an empty hour, one above 23 or no number.
// Each kind of stored window (the happy hour's "Hora Feliz Rango", its day row "Hora Feliz
// Dia n", an agreement's day row "DtoCD ...") is read the same way: by its whole hour, or
// as no window at all.

#include "FilasComandas.h"
#include "TestRegistry.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"

#include <QRegularExpression>
#include <QtTest>
#include <utility>

namespace {

const QString kMesa = QStringLiteral("8");
const QDate kSabado(2026, 12, 12);  // weekday "7"

void Ajuste(TestDb& db, const QString& nombre, const QString& desc, const QString& vr = {}, double vr2 = 0)
{
    InsertarFila(db, QStringLiteral("XX0100"), {{QStringLiteral("Nombre"), nombre},
                                                {QStringLiteral("Descripcion"), desc},
                                                {QStringLiteral("Vr"), vr},
                                                {QStringLiteral("Vr2"), vr2}});
}

}  // namespace

class TestHorasVentanaDescuento : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        gHoraFelizDesde = gHoraFelizHasta = QStringLiteral("00:00:00");
        gHoraFelizDescuento = 0;
        gFechaTrabajo = QDate();
    }

    // 10 % on a table with lines at 15:00 (10.000), 23:00 (6.000), 02:30 (4.000) and 09:00
    // (8.000), all of a category the discount covers: 28.000 in all.
    void descuentoDeCadaVentanaGuardada_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<double>("esperado");
        struct Caso {
            const char* nombre;
            const char* desde;
            const char* hasta;
            double esperado;
        };
        const Caso casos[] = {
            {"15 a 23", "15", "23", 1600},
            {"05 a 23", "05", "23", 2400},
            {"5 a 23", "5", "23", 2400},
            {"3 a 23", "3", "23", 2400},
            {"15 a 3, cruza medianoche", "15", "3", 2000},
            {"9 a 9", "9", "9", 800},
            {"vacia", "", "23", 0},
            {"hasta vacia", "15", "", 0},
            {"99999999999", "99999999999", "23", 0},
            {"24", "15", "24", 0},
            {"no es numero", "x", "23", 0},
            {"negativa", "-5", "23", 0},
        };
        for (const char* clase : {"rango", "dia", "convenio"})
            for (const Caso& c : casos)
                QTest::addRow("%s, %s", clase, c.nombre) << QString::fromLatin1(clase) << QString::fromLatin1(c.desde)
                                                        << QString::fromLatin1(c.hasta) << c.esperado;
        // A box loaded with "5:" by an older panel and applied again.
        QTest::newRow("rango, 5::00:00") << QStringLiteral("rango") << QStringLiteral("5:") << QStringLiteral("23")
                                         << 2400.0;
    }
    void descuentoDeCadaVentanaGuardada()
    {
        QFETCH(QString, clase);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(double, esperado);
        gFechaTrabajo = kSabado;
        TestDb db;
        InsertarFila(db, QStringLiteral("PRODUCTOS"), {{QStringLiteral("CodigoAB"), QStringLiteral("10")},
                                                       {QStringLiteral("NombreProducto"), QStringLiteral("Coctel")},
                                                       {QStringLiteral("Categoria"), QStringLiteral("BAR")}});
        for (const auto& [hora, valor] : {std::pair{"15:00:00", 10000.0}, std::pair{"23:00:00", 6000.0},
                                          std::pair{"02:30:00", 4000.0}, std::pair{"09:00:00", 8000.0}})
            Linea(db, kMesa, valor, {{QStringLiteral("CodigoAB"), QStringLiteral("10")},
                                     {QStringLiteral("Hora"), QString::fromLatin1(hora)}});

        // A window with no hour is said in the log, once per discount asked.
        if (esperado == 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no tiene horas de 00 a 23")));
        if (clase == QLatin1String("convenio")) {
            Ajuste(db, QStringLiteral("DtoCD EMPRESA"), QStringLiteral("7"), desde + QStringLiteral("**") + hasta, 10);
            Ajuste(db, QStringLiteral("DtoCC EMPRESA"), QStringLiteral("BAR"), QStringLiteral("Aplica"));
            QCOMPARE(DAO_Comandas().getDescuentoConvenio(kMesa, QStringLiteral("EMPRESA")), esperado);
            return;
        }
        Ajuste(db, QStringLiteral("HFC BAR"), QStringLiteral("Aplica"));
        if (clase == QLatin1String("dia")) {
            Ajuste(db, QStringLiteral("Hora Feliz Dia 7"), desde + QStringLiteral("**") + hasta, QStringLiteral("10"));
        } else {
            DAO_XX0100().setVariable(QStringLiteral("Hora Feliz Rango"),
                                     desde + QStringLiteral(":00:00**") + hasta + QStringLiteral(":00:00"));
            DAO_XX0100().setVariable(QStringLiteral("Hora Feliz Descuento"), QStringLiteral("10"));
        }
        DAO_XX0100().CargarHoraFeliz();
        QCOMPARE(gHoraFelizDescuento, 10.0);
        QCOMPARE(DAO_Comandas().getDescuentoHoraFeliz(kMesa), esperado);
    }
};

TEBRIN_TEST(TestHorasVentanaDescuento)
#include "tst_HorasVentanaDescuento.moc"
