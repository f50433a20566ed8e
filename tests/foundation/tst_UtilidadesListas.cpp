// The list fillers of the screens' drop-down lists, clearing a form's text boxes, the
// chart's look, fitting pictures, and the list and grid fillers of clsUtilidades.

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/FuentesListas.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QValueAxis>
#include <QtTest>

namespace {

// Reads the items by index in list order, so one comparison checks count, order and texts
// together. The current selection and any edit text are not covered and need their own checks.
QStringList elementos(const QComboBox& c)
{
    QStringList r;
    for (int i = 0; i < c.count(); ++i)
        r << c.itemText(i);
    return r;
}

// A control of the program's own: its box is its part, not a box of the form.
class ControlPropio : public QWidget {
    Q_OBJECT
public:
    // The box is a child of this control and so a grandchild of the form that holds it. Qt deletes
    // it with the control.
    explicit ControlPropio(QWidget* padre) : QWidget(padre), caja(new QLineEdit(QStringLiteral("parte"), this)) {}
    QLineEdit* caja;
};

// Leaves every slot as it was found.
struct FuentesGuardadas {
    // The member initialisers copy the slots at construction, so a test must declare its guard
    // before it assigns any slot.
    decltype(FuentesListas::listaNegocio) negocio = FuentesListas::listaNegocio;
    decltype(FuentesListas::categorias) categorias = FuentesListas::categorias;
    decltype(FuentesListas::usuariosFiltro) usuarios = FuentesListas::usuariosFiltro;
    decltype(FuentesListas::listaTerceros) terceros = FuentesListas::listaTerceros;
    decltype(FuentesListas::listaTotales) totales = FuentesListas::listaTotales;
    // Runs on every way out of a test, including the early return of a failed QCOMPARE. The test
    // lambdas capture local lists by reference, so a slot left in place would refer to dead
    // variables in the next test.
    ~FuentesGuardadas()
    {
        FuentesListas::listaNegocio = negocio;
        FuentesListas::categorias = categorias;
        FuentesListas::usuariosFiltro = usuarios;
        FuentesListas::listaTerceros = terceros;
        FuentesListas::listaTotales = totales;
    }
};

}  // namespace

// Qt Test runs the private slots in order of declaration and calls months once for each row of
// months_data. The tests work on state shared by the whole program, such as the work date, the
// list slots and the printer capture, so a new test has to put back what it changes.
class TestUtilidadesListas : public QObject {
    Q_OBJECT
private slots:
    // Both rows spell the same day, so months can expect one result whichever order the date parts
    // come in.
    void months_data()
    {
        QTest::addColumn<QString>("fecha");
        QTest::newRow("year first") << QStringLiteral("2024/03/15");
        QTest::newRow("regional") << QStringLiteral("15/03/2024");
    }
    void months()
    {
        QFETCH(QString, fecha);
        // The filler is given just the combo, so the work date has to be set before the call. The
        // index is the month less one: March, month 3, gives 2.
        gFechaTrabajoTexto = fecha;
        QComboBox c;
        Utilidades::CargarMeses(&c);
        QCOMPARE(c.count(), 12);
        QCOMPARE(c.itemText(0), QStringLiteral("Enero"));
        QCOMPARE(c.currentIndex(), 2);
        QCOMPARE(c.currentText(), QStringLiteral("Marzo"));
        gFechaTrabajoTexto.clear();
    }

    void settingsLists()
    {
        TestDb db;
        QComboBox inventario;
        // The old item shows that the filler empties the list even when it then adds nothing.
        inventario.addItem(QStringLiteral("viejo"));
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Inventario1', 'CARNES')"));
        Utilidades::CargarCategoriasInventario(&inventario);
        QCOMPARE(inventario.count(), 0);  // one category: nothing, and "no hay tipo"
        QCOMPARE(Utilidades::TextoLista(&inventario), QStringLiteral("no hay tipo"));
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Inventario2', 'BEBIDAS')"));
        Utilidades::CargarCategoriasInventario(&inventario);
        // Two categories give three items, with NINGUNO put in front. CARNES before BEBIDAS shows
        // the order is that of Inventario1 and Inventario2, not the alphabet.
        QCOMPARE(elementos(inventario), (QStringList{"NINGUNO", "CARNES", "BEBIDAS"}));
        // The prompt is kept apart from the items: it is none of the three, yet TextoLista returns
        // it.
        QCOMPARE(Utilidades::TextoLista(&inventario), QStringLiteral("Seleccione Uno"));

        QComboBox impuestos;
        Utilidades::CargarTiposImpuesto(&impuestos);
        QCOMPARE(elementos(impuestos), (QStringList{"Impoconsumo", "IVA"}));  // never "Ninguno"
        QCOMPARE(impuestos.currentIndex(), 0);

        QComboBox medidas;
        // Editable, because a combo that is not can show no text outside its items, which the GR
        // case below depends on.
        medidas.setEditable(true);
        Utilidades::CargarMedidasInsumo(&medidas, QString());
        QCOMPARE(medidas.count(), 0);  // no unit: nothing happens
        db.exec(QStringLiteral("INSERT INTO CONVERSION (Codigo, Unidad, Cantidad, Medida) VALUES (0, 'LIBRA', 500, 'GR'), "
                               "(0, 'KILO', 1000, 'GR')"));
        Utilidades::CargarMedidasInsumo(&medidas, QString());
        // LIBRA was inserted first but KILO is listed first, so the list does not follow the order
        // of insertion.
        QCOMPARE(elementos(medidas), (QStringList{"KILO", "LIBRA"}));
        QCOMPARE(medidas.currentText(), QStringLiteral("KILO"));  // empty measure: the first unit
        QComboBox otra;
        otra.setEditable(true);
        Utilidades::CargarMedidasInsumo(&otra, QStringLiteral("GR"));
        // The measure passed in becomes the edit text although the items are KILO and LIBRA.
        QCOMPARE(otra.currentText(), QStringLiteral("GR"));
    }

    void printers()
    {
        // The capture supplies two printer names and a default, so the result does not depend on
        // the machine running the test.
        ImpresionCruda::IniciarCaptura({QStringLiteral("Caja"), QStringLiteral("Cocina")}, QStringLiteral("Caja"));
        QComboBox c;
        Utilidades::CargarImpresoras(&c);
        // Ended before the comparisons, because a failed QCOMPARE returns at once and would leave
        // the capture on for later tests.
        ImpresionCruda::TerminarCaptura();
        QCOMPARE(elementos(c), (QStringList{"Ninguna", "Caja", "Cocina"}));
        QCOMPARE(Utilidades::TextoLista(&c), QStringLiteral("Seleccione Una Impresora"));
    }

    void catalogueLists()
    {
        FuentesGuardadas guardadas;
        // A list whose single element is empty stands for "no entries"; both lists start that way.
        QStringList negocios{QString()};
        QStringList categorias{QString()};
        // Captured by reference, so assigning to negocios later changes what the filler receives
        // without setting the slot again.
        FuentesListas::listaNegocio = [&] { return negocios; };
        FuentesListas::categorias = [&](const QString& grupo) {
            // The real list is given for an empty group alone, so a filler that asked for another
            // group would fail the checks below.
            return grupo.isEmpty() ? categorias : QStringList{QString()};
        };
        QComboBox n, c, s;
        n.addItem(QStringLiteral("viejo"));
        Utilidades::CargarNegocios(&n);
        QCOMPARE(n.count(), 0);  // one element: nothing
        negocios = {QString(), QStringLiteral("BAR"), QStringLiteral("COCINA")};
        Utilidades::CargarNegocios(&n);
        // The leading empty element is dropped: three elements give two items.
        QCOMPARE(elementos(n), (QStringList{"BAR", "COCINA"}));

        Utilidades::CargarCategorias(&c);
        Utilidades::CargarCategoriasSeleccion(&s);
        QCOMPARE(c.count(), 0);
        QCOMPARE(s.count(), 0);
        QCOMPARE(Utilidades::TextoLista(&s), QStringLiteral("Seleccione Uno"));
        // No leading empty element here, and both names must be kept: two elements, two items.
        categorias = {QStringLiteral("BEBIDAS"), QStringLiteral("POSTRES")};
        Utilidades::CargarCategorias(&c);
        Utilidades::CargarCategoriasSeleccion(&s);
        QCOMPARE(elementos(c), categorias);
        QCOMPARE(elementos(s), categorias);
        QCOMPARE(Utilidades::TextoLista(&s), QStringLiteral("Seleccione Uno"));

        // Without the catalogue in the program the filler says so.
        FuentesListas::listaNegocio = nullptr;
        bool fallo = false;
        try {
            Utilidades::CargarNegocios(&n);
        } catch (const vb::Error& e) {
            // The error number is checked too, so another vb::Error would not pass for the unset
            // slot.
            fallo = e.Number() == vb::ErrObjectNotSet;
        }
        QVERIFY(fallo);
    }

    void clearTextBoxes()
    {
        QWidget formulario;
        auto* suelta = new QLineEdit(QStringLiteral("a"), &formulario);
        auto* marco = new QFrame(&formulario);
        // Nested one level down, to show that the clearing goes into plain containers and not just
        // the form's direct children.
        auto* enMarco = new QLineEdit(QStringLiteral("b"), marco);
        auto* propio = new ControlPropio(&formulario);
        auto* combo = new QComboBox(&formulario);
        // An editable combo holds a QLineEdit of its own, so a search for every line edit under
        // the form would wrongly wipe this text as well.
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("c"));
        Utilidades::LimpiarTextos(&formulario);
        QCOMPARE(suelta->text(), QString());
        QCOMPARE(enMarco->text(), QString());
        QCOMPARE(propio->caja->text(), QStringLiteral("parte"));
        QCOMPARE(combo->currentText(), QStringLiteral("c"));  // other controls untouched
    }

    void chartLook()
    {
        auto* serie = new QBarSeries;
        auto* ventas = new QBarSet(QStringLiteral("Ventas"));
        *ventas << 1234567 << 890;
        serie->append(ventas);
        auto* chart = new QChart;
        chart->addSeries(serie);
        auto* ejeX = new QBarCategoryAxis;
        ejeX->append({QStringLiteral("Lunes"), QStringLiteral("Martes")});
        auto* ejeY = new QValueAxis;
        // The axes must belong to the chart before the series can be attached to them. The chart
        // then owns series and axes, and the view owns the chart, so nothing here is deleted by
        // hand.
        chart->addAxis(ejeX, Qt::AlignBottom);
        chart->addAxis(ejeY, Qt::AlignLeft);
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
        QChartView vista(chart);
        Utilidades::FormatoGrafico(&vista);
        QVERIFY(!chart->legend()->isVisible());
        QCOMPARE(ejeX->linePenColor(), QColor(192, 192, 192));
        QCOMPARE(ejeY->gridLineColor(), QColor(192, 192, 192));
        QVERIFY(serie->isLabelsVisible());
        QCOMPARE(serie->labelsPosition(), QAbstractBarSeries::LabelsOutsideEnd);
        QCOMPARE(ventas->brush().style(), Qt::SolidPattern);
        QCOMPARE(ventas->labelFont().pointSize(), 8);
    }

    void pictures()
    {
        // A picture taller than wide scales by the box's height, centred.
        QLabel caja;
        caja.resize(100, 50);
        QPixmap alta(20, 40);
        alta.fill(Qt::red);
        ScaleImage escala;
        escala.Establecer_Imagen(&caja, alta);
        const QImage pintada = caja.pixmap().toImage();
        // The label's new picture has the size of the whole box, not of the scaled picture; what
        // lies beside it stays transparent.
        QCOMPARE(pintada.size(), QSize(100, 50));
        // 20 x 40 at 125 % / 0.99 is about 25 x 50.5: columns 38 to 62 painted.
        QCOMPARE(QColor(pintada.pixel(50, 25)), QColor(Qt::red));
        // The free width is about 100 - 25 = 75, or 37 to 38 columns a side, so columns 30 and 70
        // both fall outside the picture.
        QCOMPARE(qAlpha(pintada.pixel(30, 25)), 0);
        QCOMPARE(qAlpha(pintada.pixel(70, 25)), 0);
        // An empty picture changes nothing.
        escala.Establecer_Imagen(&caja, QPixmap());
        QCOMPARE(caja.pixmap().size(), QSize(100, 50));

        QLabel estirada;
        estirada.resize(60, 30);
        QPixmap pequena(6, 3);
        pequena.fill(Qt::blue);
        estirada.setPixmap(pequena);
        Utilidades::AjustarImagen(&estirada);
        QCOMPARE(estirada.pixmap().size(), estirada.contentsRect().size());
        // This point lies far outside the original 6 x 3 pixels, so blue here shows the content
        // was stretched tenfold, not just set on a larger canvas.
        QCOMPARE(QColor(estirada.pixmap().toImage().pixel(55, 25)), QColor(Qt::blue));
    }

    void clsUtilidadesLists()
    {
        FuentesGuardadas guardadas;
        clsUtilidades u;
        QStringList meseros{QString()};
        FuentesListas::listaTerceros = [&](const QString& nombre, const QString& cargo) {
            // Waiters are returned just for an empty name with the post MESERO, which pins down
            // the arguments the filler must pass.
            return (nombre.isEmpty() && cargo == QLatin1String("MESERO")) ? meseros : QStringList{QString()};
        };
        QComboBox c;
        // With no items, the "No hay meseros registrados" message can be shown only as edit text.
        c.setEditable(true);
        u.listaMeserosCombo(&c);
        QCOMPARE(c.count(), 0);
        QCOMPARE(c.currentText(), QStringLiteral("No hay meseros registrados"));
        meseros = {QString(), QStringLiteral("ANA"), QStringLiteral("LUIS")};
        u.listaMeserosCombo(&c);
        QCOMPARE(elementos(c), (QStringList{"ANA", "LUIS"}));
        QCOMPARE(c.currentText(), QStringLiteral("ANA"));

        FuentesListas::usuariosFiltro = [](const QString& texto) {
            Recordset rs;
            rs.AppendField(QStringLiteral("Nombre"), ado::adVarWChar, 50);
            rs.AppendField(QStringLiteral("tipo"), ado::adVarWChar, 20);
            // The fields are appended before Open, as ADO requires for a recordset built in
            // memory.
            rs.Open();
            if (texto == QLatin1String("AN")) {
                for (const auto& [n, t] : {std::pair{"ANA", "FUNCIONARIO"}, std::pair{"JUAN", "PROVEEDOR"}}) {
                    rs.AddNew();
                    rs.Fields(0).setValue(QString::fromLatin1(n));
                    rs.Fields(1).setValue(QString::fromLatin1(t));
                    rs.Update();
                }
                // After the last AddNew the cursor stands on JUAN, so a reader starting there
                // would miss ANA. It stays inside the if because in ADO moving to the first record
                // of an empty set is an error.
                rs.MoveFirst();
            }
            return rs;
        };
        QWidget padre;
        padre.resize(200, 30);
        FlexGrid tabla;
        tabla.setCols(2);
        // Five rows to start with, so the count of 3 below, row 0 plus two people, shows that
        // surplus rows are removed.
        tabla.setRows(5);
        u.cargar_lista_terceros(QStringLiteral("AN"), &tabla, &padre);
        QCOMPARE(tabla.Rows(), 3);
        QCOMPARE(tabla.TextMatrix(2, 0), QStringLiteral("JUAN"));
        QCOMPARE(tabla.TextMatrix(2, 1), QStringLiteral("PROVEEDOR"));
        QCOMPARE(tabla.RowHeight(0), 0);
        // The first column takes the parent's width, 200 pixels turned into twips.
        QCOMPARE(tabla.ColWidth(0), ui::Tw(200));
        QCOMPARE(tabla.ColWidth(1), 1450);
        // The grid is 50 twips wider than its two columns: 1450 + 50 gives the 1500 added to the
        // first column.
        QCOMPARE(tabla.width(), ui::Px(ui::Tw(200) + 1500));
        u.cargar_lista_terceros(QStringLiteral("ZZ"), &tabla, &padre);
        // No match leaves just row 0, which has no height, and the earlier names are gone.
        QCOMPARE(tabla.Rows(), 1);

        FuentesListas::listaTotales = [](const QString& nombre) {
            // Each element after the empty first one is a grid row, with a tab between its
            // columns.
            return nombre == QLatin1String("caja") ? QStringList{QString(), QStringLiteral("Efectivo\t100")}
                                                   : QStringList{QString()};
        };
        FlexGrid totales;
        u.CargarListaTotales(QStringLiteral("nada"), &totales);
        QCOMPARE(totales.TextMatrix(1, 0), QStringLiteral("No hay elementos coincidentes"));
        u.CargarListaTotales(QStringLiteral("caja"), &totales);
        // The second call replaces the message row instead of adding below it: row 0 plus one
        // total.
        QCOMPARE(totales.Rows(), 2);
        QCOMPARE(totales.TextMatrix(1, 1), QStringLiteral("100"));
    }
};

// The classes with Q_OBJECT are defined in this .cpp, so the moc output has to be included after
// them, at the end.
TEBRIN_TEST(TestUtilidadesListas)
#include "tst_UtilidadesListas.moc"
