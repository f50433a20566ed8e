// The reservation ticket: its lines, the three sizes and the face, the optional notes and
// deposit blocks, the responsible signed in at printing time, and a missing number.
#include <QtTest>

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/session/Sesion.h"

// Each test stores a reservation, prints it by its number and inspects text and font sizes of the
// captured ticket. Blocks without data are left out, so later lines move up; positions are
// therefore counted from the "Mesa" line when notes or a deposit are present.
class TestTiqueteReserva : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

    // Stores a reservation whose fixed fields reappear in the expected tickets. Detalles precedes
    // Especie in the column list, so the values are bound in that order, the reverse of the
    // parameters.
    void reserva(qint32 id, double abono, const QString& especie, const QString& detalles)
    {
        db->exec(QStringLiteral("INSERT INTO RESERVAS (IdCodigo, Fecha, Nombre, Telefono, \"Fecha Reserva\", Hora, "
                                "Personas, Mesa, Abono, Detalles, Especie, Estado, IdTercero) "
                                "VALUES (?, '2026-03-05', 'luisa prada', '300 123', '2026-03-06', '21:15', 3, 'B2', ?, "
                                "?, ?, 'Pendiente', 0)"),
                 {id, abono, detalles, especie});
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        // Two printers are offered and the ticket's own, CAJA, is not the one named last here, so
        // a ticket on CAJA proves that the billing printer setting was followed.
        ImpresionCruda::IniciarCaptura({QStringLiteral("COCINA"), QStringLiteral("CAJA")}, QStringLiteral("COCINA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gUsuario.setNombre(QStringLiteral("Ana Ruiz"));
    }
    void cleanup()
    {
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gUsuario.setNombre(QString());
        db.reset();
    }

    // With a deposit of 0 and no notes both blocks disappear, and the means of payment "Mixto" is
    // not printed either.
    void sinAbonoNiNotas()
    {
        reserva(7, 0, QStringLiteral("Mixto"), QString());
        imprimir().reserva(7);
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].impresora, QStringLiteral("CAJA"));
        const QString puntos(57, QLatin1Char('.'));
        // The heading shows the day reserved for, the 6th, and the closing line the day of
        // registration, the 5th. The customer's name is stored in lower case and printed in
        // capitals, while the responsible keeps its spelling.
        QCOMPARE(docs[0].textos(),
                 (QStringList{"Reserva Dia 06/03/2026", QString(26, '='), "Cliente: ", "   LUISA PRADA", "Telefono: ",
                              "   300 123", puntos, "Hora: 21:15", "Mesa: B2", puntos, "Responsable: ", "Ana Ruiz",
                              "Registro Realizado el: 05/03/2026", QString(27, '=')}));
        // The heading is set in 18 points, and the loop below expects 14 for all the other lines
        // when there is no deposit.
        QCOMPARE(docs[0].lineas[0].tramos[0].fuente.tamano, 18.0);
        QCOMPARE(docs[0].lineas[0].tramos[0].fuente.nombre, QStringLiteral("Courier 17 CPI"));
        QVERIFY(!docs[0].lineas[0].tramos[0].fuente.negrita);
        for (int i = 1; i < docs[0].lineas.size(); ++i)
            QCOMPARE(docs[0].lineas[i].tramos[0].fuente.tamano, 14.0);
    }

    void conAbonoYNotasYOtroResponsable()
    {
        // Leaves bold on beforehand; the last check expects the ticket to switch it off by itself.
        Printer::setFontBold(true);
        reserva(8, 40000, QStringLiteral("Tarjeta"), QStringLiteral("terraza"));
        // The user changes after the reservation is stored and before it is printed, so the
        // expected name is the one at printing time.
        gUsuario.setNombre(QStringLiteral("Pedro Gil"));
        imprimir().reserva(8);
        const auto doc = ImpresionCruda::DocumentosCapturados().value(0);
        const QStringList l = doc.textos();
        const int mesa = int(l.indexOf(QStringLiteral("Mesa: B2")));
        QVERIFY(mesa > 0);
        QCOMPARE(l.mid(mesa + 1, 6), (QStringList{"terraza", QString(57, '.'),
                                                  "Abono: " + vb::FormatCurrency(40000), "Tarjeta", QString(57, '.'),
                                                  "Responsable: "}));
        QCOMPARE(l[mesa + 7], QStringLiteral("Pedro Gil"));
        // Counted from the table: +1 notes, +2 dots, +3 deposit, +4 means of payment, +5 dots. The
        // deposit and its means use 17 points, and the dots after them return to 14.
        QCOMPARE(doc.lineas[mesa + 3].tramos[0].fuente.tamano, 17.0);
        QCOMPARE(doc.lineas[mesa + 4].tramos[0].fuente.tamano, 17.0);
        QCOMPARE(doc.lineas[mesa + 5].tramos[0].fuente.tamano, 14.0);
        QVERIFY(!doc.lineas[0].tramos[0].fuente.negrita);
    }

    void numeroSinFila()
    {
        reserva(7, 0, QStringLiteral("Ninguno"), QString());
        // Moves the selection away from CAJA, so that finding CAJA at the end is the work of the
        // call and not left over from before.
        Printer::Seleccionar(0);
        imprimir().reserva(99);
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        QCOMPARE(Printer::DeviceName(), QStringLiteral("CAJA"));  // the printer is chosen all the same
    }
};

TEBRIN_TEST(TestTiqueteReserva)
#include "tst_TiqueteReserva.moc"
