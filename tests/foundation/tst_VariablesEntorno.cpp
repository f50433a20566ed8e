// The two settings loaders: conversions, defaults, and bad data that must not stop them.
#include "TestDb.h"
#include "TestRegistry.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The globals a case can look at, as text.
const QMap<QString, std::function<QString()>>& globales()
{
    // The map is built once, but each lambda reads its global when called, so a test sees the
    // value left by the last load. Flags held as bool go through QVariant and read "true" or
    // "false"; globals that are already text come back as stored, hence "True" or "False" for
    // gImprimirReciboPago. gHoraFeliz is no global of its own: it joins three, as in
    // "18:00:00|22:00:00|10".
    static const QMap<QString, std::function<QString()>> g = {
        {QStringLiteral("gServicio"), [] { return QString::number(gServicio); }},
        {QStringLiteral("gValorDomicilio"), [] { return QString::number(gValorDomicilio); }},
        {QStringLiteral("gNumeroCopiasFacturas"), [] { return QString::number(gNumeroCopiasFacturas); }},
        {QStringLiteral("gNumeroDeComandas"), [] { return QString::number(gNumeroDeComandas); }},
        {QStringLiteral("gTituloVendedor"), [] { return gTituloVendedor; }},
        {QStringLiteral("gNombreFacturaCerrada"), [] { return gNombreFacturaCerrada; }},
        {QStringLiteral("gNombreFacturaNoCerrada"), [] { return gNombreFacturaNoCerrada; }},
        {QStringLiteral("gFacturacionDecimales"), [] { return QVariant(gFacturacionDecimales).toString(); }},
        {QStringLiteral("gPropina"), [] { return QVariant(gPropina).toString(); }},
        {QStringLiteral("gRedondearValores"), [] { return QVariant(gRedondearValores).toString(); }},
        {QStringLiteral("gNumeroPersonasComanda"), [] { return QVariant(gNumeroPersonasComanda).toString(); }},
        {QStringLiteral("gImprimirReciboPago"), [] { return gImprimirReciboPago; }},
        {QStringLiteral("gPropinaMostrador"), [] { return gPropinaMostrador; }},
        {QStringLiteral("gImprimirVentaAcompanamientos"), [] { return gImprimirVentaAcompanamientos.toString(); }},
        {QStringLiteral("gModoFuncionamiento"), [] { return QString::number(gModoFuncionamiento); }},
        {QStringLiteral("gValorDescuento"), [] { return QString::number(gValorDescuento); }},
        {QStringLiteral("gLongitudPrefijoInv"), [] { return QString::number(gLongitudPrefijoInv); }},
        {QStringLiteral("gDigitosCodigoInv"), [] { return QString::number(gDigitosCodigoInv); }},
        {QStringLiteral("gConceptoDomicilio"), [] { return gConceptoDomicilio; }},
        {QStringLiteral("gServidorUnoUno"), [] { return QVariant(gServidorUnoUno).toString(); }},
        {QStringLiteral("gDireccionWamp"), [] { return gDireccionWamp; }},
        {QStringLiteral("gHoraFeliz"),
         [] { return gHoraFelizDesde + QLatin1Char('|') + gHoraFelizHasta + QLatin1Char('|') +
                     QString::number(gHoraFelizDescuento); }},
    };
    return g;
}

// Key -> stored text; a null value removes the key's rows.
using Filas = QList<QPair<QString, QVariant>>;

}  // namespace

// Lets a test table carry the list in a column. The macro has to stand at global scope, and the
// alias is needed because the comma inside the full type would split the macro's argument in two.
Q_DECLARE_METATYPE(Filas)

class TestVariablesEntorno : public QObject {
    Q_OBJECT

private:
    // Null outside a running test. The settings globals are not reset between tests, so a test has
    // to run the loaders before it compares them.
    std::unique_ptr<TestDb> db;
    DAO_XX0100 dao;

    // Changes the business date that the loaders read from the control row. It is an UPDATE, so
    // the row must already exist; with no such row nothing changes.
    void ponerFechaTrabajo(const QDate& fecha)
    {
        db->exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"), {fecha});
    }

private slots:
    // Runs before each test and each row of a data table, so settings written for one case do not
    // reach the next.
    void init() { db = std::make_unique<TestDb>(); }
    void cleanup()
    {
        db.reset();
        ServiciosCarga::impresorasArea = nullptr;
        // The callback set in refrescarFecha holds a reference to a local list. Clearing it here,
        // which also happens when a comparison fails and the test returns early, keeps a later
        // date change from writing to a list that is gone.
        FechaTrabajo::aviso() = {};
    }

    void instalacionNueva()
    {
        // The order matters: the first loader sets the business date, and the second uses it to
        // choose the happy hour of the day.
        dao.VariablesEntorno();
        dao.VariablesEntorno2();
        QCOMPARE(gNombreEstablecimiento, QStringLiteral("Mi Restaurante"));
        QCOMPARE(gRegimen, QStringLiteral("Comun"));
        QCOMPARE(gModoFuncionamiento, 0);
        // The control row of a new database opens the day it was created.
        QCOMPARE(gFechaTrabajo, QDate::currentDate());
        // The loader writes the date year first; RefrescarFechaSistema later writes the same
        // global day first, as refrescarFecha checks.
        QCOMPARE(gFechaTrabajoTexto, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        QCOMPARE(gListasPrecio.size(), 6);
        QCOMPARE(gListasPrecio[0], QStringLiteral("Precio Base"));
        QVERIFY(gRedondearValores);
        // The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(gNumeroCopiasFacturas, qint16(1));
        QCOMPARE(gValorDomicilio, 3000.0);
        QCOMPARE(gConceptoDomicilio, QStringLiteral("Domicilio"));
        QCOMPARE(gLongitudPrefijoInv, qint16(4));
        QCOMPARE(gDigitosCodigoInv, qint16(4));
        QCOMPARE(gNombreFacturaCerrada, QStringLiteral("Factura"));
        QCOMPARE(gNombreFacturaNoCerrada, QStringLiteral("Pre Factura"));
        QCOMPARE(gTituloVendedor, QStringLiteral("Mesero"));
        QCOMPARE(gHoraFelizDesde, QStringLiteral("00:00:00"));
        // Has to come before first(), which must not be called on an empty list.
        QVERIFY(!gMediosPago.isEmpty());
        QCOMPARE(gMediosPago.first().Descripcion, QStringLiteral("Efectivo"));
        QCOMPARE(gImprimirComanda, QStringLiteral("Impresora"));
        QCOMPARE(gTamanoFactura, QStringLiteral("rollo"));
        QCOMPARE(gNombreSincronizador, QStringLiteral("SincronizadorTebrin"));
        // Without the printing subsystem the area printers stay as they were.
        QVERIFY(gImpresorasArea.isEmpty());
    }

    void conversiones_data()
    {
        // Each row names the settings to replace, the key to look up in globales(), the text
        // expected from it and a pattern for the warning. An empty pattern means that no warning
        // is required, not that none may appear.
        QTest::addColumn<Filas>("filas");
        QTest::addColumn<QString>("global");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("aviso");  // a warning that must be logged, if any

        // An absent key and an empty one are different cases: this null value leaves no row at
        // all, while "" stores a row with empty text.
        const QVariant borrar;
        // A braced list cannot be the right-hand operand of <<, so the lambda turns it into a
        // Filas, the exact type the column was declared with.
        auto f = [](std::initializer_list<QPair<QString, QVariant>> l) { return Filas(l); };
        QTest::newRow("Servicio ausente") << f({{"Servicio", borrar}}) << "gServicio" << "0" << QString();
        QTest::newRow("Servicio 10") << f({{"Servicio", "10"}}) << "gServicio" << "10" << QString();
        // An out-of-range number is dropped for 0 and logged. It is neither clipped to a limit nor
        // wrapped to 16 bits, which would give -25536.
        QTest::newRow("Servicio fuera de rango") << f({{"Servicio", "40000"}}) << "gServicio" << "0"
                                                 << QString("fuera de rango");
        QTest::newRow("Domicilio ausente") << f({{"Valor Domicilio", borrar}}) << "gValorDomicilio" << "3000" << QString();
        QTest::newRow("Domicilio texto") << f({{"Valor Domicilio", "tres mil"}}) << "gValorDomicilio" << "3000" << QString();
        // The stored text uses a decimal comma; the point in the expected text comes from
        // QString::number.
        QTest::newRow("Domicilio 2500,5") << f({{"Valor Domicilio", "2500,5"}}) << "gValorDomicilio" << "2500.5" << QString();
        QTest::newRow("Copias texto") << f({{"Numero Copias Facturas", "dos"}}) << "gNumeroCopiasFacturas" << "1" << QString();
        // Empty text and plain text both end as 1 with a warning, so a bad setting still leaves
        // one kitchen order.
        QTest::newRow("Comandas vacio") << f({{"Numero De Comandas", ""}}) << "gNumeroDeComandas" << "1"
                                        << QString("no da ninguna comanda");
        QTest::newRow("Comandas texto") << f({{"Numero De Comandas", "x"}}) << "gNumeroDeComandas" << "1"
                                        << QString("no da ninguna comanda");
        // Halves go to the even neighbour: 2,5 gives 2 and 3,5 gives 4. Both rows are needed,
        // since rounding halves up would also give 4 for the second, and cutting the decimals
        // would also give 2 for the first.
        QTest::newRow("Comandas 2,5 a par") << f({{"Numero De Comandas", "2,5"}}) << "gNumeroDeComandas" << "2" << QString();
        QTest::newRow("Comandas 3,5 a par") << f({{"Numero De Comandas", "3,5"}}) << "gNumeroDeComandas" << "4" << QString();
        QTest::newRow("Vendedor vacio") << f({{"Titulo del Vendedor", ""}}) << "gTituloVendedor" << "Mesero" << QString();
        QTest::newRow("Vendedor propio") << f({{"Titulo del Vendedor", "Anfitrion"}}) << "gTituloVendedor" << "Anfitrion" << QString();
        // With no name of its own, the invoice title depends on Regimen, compared with case:
        // "Comun" gives "Factura", while "comun" in the next row falls to "Boleto Fiscal".
        QTest::newRow("Factura Comun") << f({{"Nombre factura cerrada", ""}, {"Regimen", "Comun"}})
                                       << "gNombreFacturaCerrada" << "Factura" << QString();
        QTest::newRow("Factura comun minuscula") << f({{"Nombre factura cerrada", ""}, {"Regimen", "comun"}})
                                                 << "gNombreFacturaCerrada" << "Boleto Fiscal" << QString();
        QTest::newRow("PreFactura Simplificado") << f({{"Nombre factura no cerrada", borrar}, {"Regimen", "Simplificado"}})
                                                 << "gNombreFacturaNoCerrada" << "Pre Boleto Fiscal" << QString();
        // A stored name wins over the one derived from Regimen.
        QTest::newRow("Factura propia") << f({{"Nombre factura cerrada", "Cuenta"}})
                                        << "gNombreFacturaCerrada" << "Cuenta" << QString();
        // This flag is on for the exact text "1". A trailing blank, "Si" or a missing row leaves
        // it off, so the value is not trimmed before it is compared.
        QTest::newRow("bandera 1") << f({{"Facturacion Decimales", "1"}}) << "gFacturacionDecimales" << "true" << QString();
        QTest::newRow("bandera 1 y blanco") << f({{"Facturacion Decimales", "1 "}}) << "gFacturacionDecimales" << "false" << QString();
        QTest::newRow("bandera Si") << f({{"Facturacion Decimales", "Si"}}) << "gFacturacionDecimales" << "false" << QString();
        QTest::newRow("bandera ausente") << f({{"Facturacion Decimales", borrar}}) << "gFacturacionDecimales" << "false" << QString();
        // This flag is switched on by the word "Aplica" instead of "1", and the case of the
        // letters counts.
        QTest::newRow("Aplica") << f({{"Propina", "Aplica"}}) << "gPropina" << "true" << QString();
        QTest::newRow("aplica minuscula") << f({{"Propina", "aplica"}}) << "gPropina" << "false" << QString();
        // Here the default is the other way round: a missing or empty value means true, and "0"
        // turns rounding off.
        QTest::newRow("Redondear ausente") << f({{"Redondear Valores", borrar}}) << "gRedondearValores" << "true" << QString();
        QTest::newRow("Redondear 0") << f({{"Redondear Valores", "0"}}) << "gRedondearValores" << "false" << QString();
        QTest::newRow("Redondear vacio") << f({{"Redondear Valores", ""}}) << "gRedondearValores" << "true" << QString();
        QTest::newRow("Personas 0") << f({{"Numero Personas Comanda", "0"}}) << "gNumeroPersonasComanda" << "false" << QString();
        QTest::newRow("Recibo como texto") << f({{"Imprimir Recibo de Pago", "1"}}) << "gImprimirReciboPago" << "True" << QString();
        QTest::newRow("Recibo no") << f({{"Imprimir Recibo de Pago", "0"}}) << "gImprimirReciboPago" << "False" << QString();
        // Stored as "1"/"0" by the settings panel or as "True"/"False": the same setting.
        QTest::newRow("Propina mostrador 1") << f({{"Propina Mostrador", "1"}}) << "gPropinaMostrador" << "True" << QString();
        QTest::newRow("Propina mostrador True") << f({{"Propina Mostrador", "True"}}) << "gPropinaMostrador" << "True" << QString();
        QTest::newRow("Propina mostrador False") << f({{"Propina Mostrador", "False"}}) << "gPropinaMostrador" << "False" << QString();
        QTest::newRow("Acompanamientos") << f({{"Imprimir Venta Acompanamientos", "1"}})
                                         << "gImprimirVentaAcompanamientos" << "true" << QString();
        QTest::newRow("Modo 4") << f({{"Modo Funcionamiento", "4"}}) << "gModoFuncionamiento" << "4" << QString();
        QTest::newRow("Modo texto") << f({{"Modo Funcionamiento", "cuatro"}}) << "gModoFuncionamiento" << "0" << QString();
        QTest::newRow("Descuento 12,5") << f({{"Valor Descuento", "12,5"}}) << "gValorDescuento" << "12.5" << QString();
        // The pattern is the setting's own name, so the warning has to say which value could not
        // be read.
        QTest::newRow("Descuento texto") << f({{"Valor Descuento", "diez"}}) << "gValorDescuento" << "0"
                                         << QString("Valor Descuento");
        QTest::newRow("Descuento ausente") << f({{"Valor Descuento", borrar}}) << "gValorDescuento" << "0" << QString();
        // Two settings feed one global. Although the second holds text, the result is 5 and not
        // the 4 of a new installation.
        QTest::newRow("Digitos") << f({{"Digitos Grupo Inv", "2"}, {"Digitos SubCategoria Inv", "x"}})
                                 << "gLongitudPrefijoInv" << "5" << QString();
        QTest::newRow("Digitos codigo") << f({{"Digitos Codigo Inv", borrar}}) << "gDigitosCodigoInv" << "4" << QString();
        QTest::newRow("Concepto domicilio vacio") << f({{"Concepto Domicilio", ""}}) << "gConceptoDomicilio" << "Domicilio" << QString();
        QTest::newRow("Servidor 1") << f({{"Servidor Uno Uno", "1"}}) << "gServidorUnoUno" << "true" << QString();
        // The path must come back unchanged: whatever setVariable leaves in Vr is not appended.
        // rutasDeProgramas covers a path that really is split over both columns.
        QTest::newRow("Wamp con resto en Vr") << f({{"Direccion Wamp", "/opt/lampp/"}}) << "gDireccionWamp" << "/opt/lampp/" << QString();
    }

    void conversiones()
    {
        QFETCH(Filas, filas);
        QFETCH(QString, global);
        QFETCH(QString, esperado);
        QFETCH(QString, aviso);
        if (!aviso.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(aviso));
        // The old rows go first, so the case does not depend on what a new database holds. An
        // empty text is not null, so it is written as a row.
        for (const auto& [clave, valor] : filas) {
            db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre = ?"), {clave});
            if (!valor.isNull())
                dao.setVariable(clave, valor.toString());  // as the settings panel writes it
        }
        dao.VariablesEntorno();
        dao.VariablesEntorno2();
        // A name missing from the map would yield an empty std::function, and calling that throws;
        // this check reports the mistyped name instead.
        QVERIFY2(globales().contains(global), qPrintable(global));
        QCOMPARE(globales().value(global)(), esperado);
    }

    void horaFeliz_data()
    {
        QTest::addColumn<QString>("dia1Valor");      // "Hora Feliz Dia 1"; empty = no row
        QTest::addColumn<QString>("dia1Vr");
        QTest::addColumn<QString>("rango");          // "Hora Feliz Rango"
        QTest::addColumn<QString>("descuento");      // "Hora Feliz Descuento"
        QTest::addColumn<QString>("esperado");

        // The day's text is split at "**" and the hours are completed: "18**22" becomes 18:00:00
        // and 22:00:00. Its Vr, 10, is the discount and wins over the general 5.
        QTest::newRow("fila del domingo") << "18**22" << "10" << "" << "5" << "18:00:00|22:00:00|10";
        // A Vr that is not a number discards the whole day row, hours included. The general
        // settings then apply: no range, and a discount of 5.
        QTest::newRow("sin Vr numerico, sin rango") << "18**22" << "x" << "" << "5" << "00:00:00|00:00:00|5";
        QTest::newRow("rango general") << "" << "" << "17:00:00**19:00:00" << "7" << "17:00:00|19:00:00|7";
        QTest::newRow("descuento general no numerico") << "" << "" << "" << "mucho" << "00:00:00|00:00:00|0";
        // Without "**" the hours fall back to 00:00:00, but the day's discount of 10 stays; the
        // general 5 is not used.
        QTest::newRow("dia sin separador") << "18" << "10" << "" << "5" << "00:00:00|00:00:00|10";
        QTest::newRow("rango sin separador") << "" << "" << "17:00:00" << "7" << "00:00:00|00:00:00|7";
    }

    void horaFeliz()
    {
        QFETCH(QString, dia1Valor);
        QFETCH(QString, dia1Vr);
        QFETCH(QString, rango);
        QFETCH(QString, descuento);
        QFETCH(QString, esperado);
        // The keys count days from Sunday as 1, whereas Qt's dayOfWeek() gives 7. The date has to
        // be stored before the loaders run, since it selects "Hora Feliz Dia 1".
        ponerFechaTrabajo(QDate(2024, 6, 2));  // a Sunday: weekday 1
        if (!dia1Valor.isEmpty()) {
            // Inserted directly because the row needs its own Vr, the discount, beside the hours
            // in Descripcion.
            db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Hora Feliz Dia 1', ?, ?, 0)"),
                     {dia1Valor, dia1Vr});
            // Another day's row must not count.
            db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Hora Feliz Dia 2', '10**11', '50', 0)"));
        }
        dao.setVariable(QStringLiteral("Hora Feliz Rango"), rango);
        dao.setVariable(QStringLiteral("Hora Feliz Descuento"), descuento);
        // Picks the two cases whose text lacks the "**" separator. ignoreMessage also fails the
        // test if the warning never comes.
        if (esperado.startsWith(QLatin1String("00:00:00")) && (dia1Valor == QLatin1String("18") || rango == QLatin1String("17:00:00")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("hora feliz")));
        dao.VariablesEntorno();
        dao.VariablesEntorno2();
        QCOMPARE(globales().value(QStringLiteral("gHoraFeliz"))(), esperado);
    }

    void sinRegistroDeControl()
    {
        db->exec(QStringLiteral("DELETE FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        // An old date is planted so that the checks below prove the loader clears both globals
        // instead of leaving them alone.
        gFechaTrabajo = QDate(2000, 1, 1);
        gFechaTrabajoTexto = QStringLiteral("2000/01/01");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("registro de control")));
        dao.VariablesEntorno();  // does not stop the program
        QVERIFY(!gFechaTrabajo.isValid());
        QCOMPARE(gFechaTrabajoTexto, QString());
        // The loader went on after the date.
        QCOMPARE(gNombreSincronizador, QStringLiteral("SincronizadorTebrin"));
        QCOMPARE(gListasPrecio.size(), 6);
        // The second load runs with no business date: the general happy hour applies.
        dao.VariablesEntorno2();
        QCOMPARE(gHoraFelizDesde, QStringLiteral("00:00:00"));
        // A refresh without the row keeps the globals.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("registro de control")));
        // Each ignoreMessage is used up by one message, so this call needs the second registration
        // above.
        QCOMPARE(dao.RefrescarFechaSistema(), QString());
        QVERIFY(!gFechaTrabajo.isValid());
    }

    void refrescarFecha()
    {
        ponerFechaTrabajo(QDate(2024, 3, 7));
        dao.VariablesEntorno();
        QCOMPARE(gFechaTrabajoTexto, QStringLiteral("2024/03/07"));
        ponerFechaTrabajo(QDate(2024, 3, 8));
        // The date moved on since the station read it: the refresh tells the user once.
        QStringList avisos;
        FechaTrabajo::aviso() = [&avisos](const QString& m) { avisos << m; };
        // No loader runs in between: the refresh reads the control row itself, updates both
        // globals and returns the new text.
        QCOMPARE(dao.RefrescarFechaSistema(), QStringLiteral("08/03/2024"));
        QCOMPARE(gFechaTrabajoTexto, QStringLiteral("08/03/2024"));
        QCOMPARE(gFechaTrabajo, QDate(2024, 3, 8));
        QCOMPARE(dao.RefrescarFechaSistema(), QStringLiteral("08/03/2024"));
        // The second refresh found the same date and added nothing, so the list holds one message,
        // built from the old date and the new one.
        QCOMPARE(avisos, QStringList{FechaTrabajo::MensajeCambio(QDate(2024, 3, 7), QDate(2024, 3, 8))});
    }

    void rutasDeProgramas()
    {
        // A path split between the value and Vr; a plain setting's blank Vr is no part of it.
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('Direccion Wamp', '/opt/servidor/', 'bin/iniciar')"));
        dao.setVariable(QStringLiteral("Direccion TeamViewer"), QStringLiteral("/opt/soporte/ayuda"));
        dao.VariablesEntorno();
        QCOMPARE(gDireccionWamp, QStringLiteral("/opt/servidor/bin/iniciar"));
        QCOMPARE(gDireccionTeamViewer, QStringLiteral("/opt/soporte/ayuda"));
        // Empty: the usual install places, none of which this machine has.
        for (const char* r : {"/usr/bin/teamviewer", "/opt/teamviewer/tv_bin/script/teamviewer", "/usr/local/bin/teamviewer"})
            if (Utilidades::ExisteArchivo(QString::fromUtf8(r)))
                QSKIP("the remote-support program is installed here");
        // QSKIP leaves the function, so the path checks above have already run by then. The global
        // still holds "/opt/soporte/ayuda" here, and the empty result shows that the load
        // overwrites it.
        dao.setVariable(QStringLiteral("Direccion TeamViewer"), QString());
        dao.VariablesEntorno();
        QCOMPARE(gDireccionTeamViewer, QString());
    }

    void impresorasDelSubsistema()
    {
        // cleanup removes this hook but does not empty gImpresorasArea. Keep this test after
        // instalacionNueva, which expects that list to be empty; Qt Test runs the slots in the
        // order they are declared.
        ServiciosCarga::impresorasArea = [] {
            TipoImpresoraArea a;
            a.Area = QStringLiteral("BAR");
            a.Impresora = QStringLiteral("Barra");
            return QList<TipoImpresoraArea>{a};
        };
        dao.VariablesEntorno();
        dao.VariablesEntorno2();
        // One entry after both loads shows that the printers are not added twice.
        QCOMPARE(gImpresorasArea.size(), 1);
        QCOMPARE(gImpresorasArea[0].Impresora, QStringLiteral("Barra"));
    }
};

// The .moc include below must follow the class: it brings in the meta-object code that Q_OBJECT
// needs when a class is defined in a .cpp file.
TEBRIN_TEST(TestVariablesEntorno)
#include "tst_VariablesEntorno.moc"
