// The sales statistics screen: the payment-means report of a chosen month and typed year
// (columns, hidden "XX", totals and averages, chart buttons, chart values), the chart
// read whole on the stations' screens, the refusal of a bad year, and the product and
// purchases reports over the ticked groups.

#include "DialogoModal.h"
#include "FixturaReportes.h"
#include "PantallaReal.h"
#include "TeclasPrueba.h"
#include "TestRegistry.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/MatrizBotones.h"
#include "platform/ui/Twips.h"
#include "widgets/controls/TextValidador.h"
#include "platform/ui/CajaTexto.h"
#include "screens/reports/DAO_EstadisticasVentas.h"
#include "screens/reports/FrmEVentas.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFrame>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

using namespace fixtura_reportes;

namespace {

void Rvent(TestDb& db, const QString& concepto, const QString& nombre, double cantidad, double valor, const QDate& fecha,
           const QString& codigo = {})
{
    db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Fecha, Codigo) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {concepto, nombre, cantidad, valor, fecha, codigo});
}

QList<qreal> Barras(FrmEVentas* f)
{
    QList<qreal> valores;
    const auto series = f->Chart->chart()->series();
    if (series.isEmpty())
        return valores;
    auto* barras = qobject_cast<QBarSeries*>(series.first());
    if (!barras || barras->barSets().isEmpty())
        return valores;
    QBarSet* set = barras->barSets().first();
    for (int i = 0; i < set->count(); ++i)
        valores << set->at(i);
    return valores;
}

QStringList Fila(FlexGridReport* g, int r)
{
    QStringList celdas;
    for (int c = 0; c < g->Cols(); ++c)
        celdas << g->TextMatrix(r, c);
    return celdas;
}

// The texts the chart shows: the visible, non-empty text items of its scene.
QList<QGraphicsTextItem*> TextosGrafico(QChartView* v)
{
    QList<QGraphicsTextItem*> textos;
    for (QGraphicsItem* item : v->scene()->items()) {
        auto* t = dynamic_cast<QGraphicsTextItem*>(item);
        if (t && t->isVisible() && !t->toPlainText().isEmpty())
            textos << t;
    }
    return textos;
}

FrmEVentas* Abrir()
{
    FrmEVentas* f = FrmEVentas::instance();
    f->show();
    f->Form_Activate();
    return f;
}

}  // namespace

class TestEstadisticasVentas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        gNombreEstablecimiento = QStringLiteral("LA CASA");
        gFacturacionDecimales = false;
    }
    void cleanup()
    {
        delete FrmEVentas::instance();
        m_db.reset();
    }

    void mediosDePagoDelMesElegido()
    {
        const QDate d1(2025, 3, 1), d2(2025, 3, 2), d3(2025, 3, 15), d4(2025, 3, 31);
        const QString recibido = QStringLiteral("Valor recibido ventas"), propinas = QStringLiteral("Valor recibido propinas");
        const QString credito = QStringLiteral("Tarjeta Credito"), debito = QStringLiteral("Tarjeta Debito");
        Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, 2340000, d1);
        Rvent(*m_db, recibido, credito, 1, -1500000, d1);
        Rvent(*m_db, recibido, debito, 1, -840000, d1);
        Rvent(*m_db, propinas, credito, 1, -6000, d1);
        Rvent(*m_db, QStringLiteral("Ocupacion"), QStringLiteral("Comensales Hoy"), 18, 0, d1);
        Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, 500000, d2);
        Rvent(*m_db, recibido, credito, 1, -500000, d2);
        Rvent(*m_db, propinas, credito, 1, -9000, d2);
        Rvent(*m_db, QStringLiteral("Ocupacion"), QStringLiteral("Comensales Hoy"), 10, 0, d2);
        Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, 300000, d3);
        Rvent(*m_db, recibido, debito, 1, -300000, d3);
        Rvent(*m_db, propinas, debito, 1, -12000, d3);
        Rvent(*m_db, QStringLiteral("Descuentos en Ventas Diario"), QStringLiteral("Descuentos en Ventas"), 1, 1000, d3);
        Rvent(*m_db, QStringLiteral("Ocupacion"), QStringLiteral("Comensales Hoy"), 5, 0, d3);
        Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, 100000, d4);
        Rvent(*m_db, recibido, credito, 1, -100000, d4);
        // The same month of another year and the next month are not read.
        Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, 777000, QDate(2026, 3, 1));
        Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, 777000, QDate(2025, 4, 1));
        Rvent(*m_db, recibido, QStringLiteral("Efectivo"), 1, -1, QDate(2025, 4, 1));

        FrmEVentas* f = Abrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Estadisticas Ventas"));
        QVERIFY(f->OptMes[11]->isChecked());
        // A year reads as a year, with no thousands dot: as loaded and as typed.
        QCOMPARE(f->txtYear->Text(), QStringLiteral("2026"));
        f->txtYear->TextPrincipal->selectAll();
        QTest::keyClicks(f->txtYear->TextPrincipal, QStringLiteral("2025"));
        QCOMPARE(f->txtYear->Text(), QStringLiteral("2025"));
        f->OptMes[2]->click();
        QCOMPARE(f->mesSeleccionado, qint16(3));
        FlexGridReport* g = f->FlexDatos;
        QCOMPARE(Fila(g, 0), (QStringList{"Dia", "Total Venta Bruta", "Total Venta Neta", "OCUPACION", "Propinas",
                                          "Descuentos", "Ventas Tarjeta Credito", "Ventas Tarjeta Debito", "XX"}));
        QCOMPARE(g->ColWidth(QStringLiteral("XX")), 0);
        QCOMPARE(g->rows(), 7);
        QCOMPARE(Fila(g, 1).mid(0, 8), (QStringList{"01", "2.340.000", "2.340.000", "18", "6.000", "", "1.500.000", "840.000"}));
        QCOMPARE(Fila(g, 3).mid(0, 6), (QStringList{"15", "300.000", "300.000", "5", "12.000", "1.000"}));
        QCOMPARE(g->TextMatrix(5, 0), QStringLiteral("Total"));
        QCOMPARE(g->TextMatrix(6, 0), QStringLiteral("Promedio"));
        QCOMPARE(g->TextMatrix(5, QStringLiteral("Propinas")), QStringLiteral("27.000"));
        QCOMPARE(g->TextMatrix(6, QStringLiteral("Propinas")), QStringLiteral("9.000"));
        QCOMPARE(g->TextMatrix(5, QStringLiteral("Total Venta Bruta")), QStringLiteral("3.240.000"));
        QCOMPARE(g->TextMatrix(6, QStringLiteral("Descuentos")), QStringLiteral("1.000"));
        QCOMPARE(g->TextMatrix(6, QStringLiteral("OCUPACION")), QStringLiteral("8"));  // 33 diners over 4 days (one 0)

        QCOMPARE(f->MBtnOpcionesGrafica->NumeroElementos(), qint16(7));
        QCOMPARE(f->MBtnOpcionesGrafica->Caption(5), QStringLiteral("Ventas Tarjeta Credito"));
        QCOMPARE(f->MBtnOpcionesGrafica->Caption(6), QStringLiteral("Ventas Tarjeta Debito"));
        QCOMPARE(f->Chart->chart()->title(), QStringLiteral("Comportamiento Total Venta Bruta"));
        QCOMPARE(Barras(f), (QList<qreal>{2340, 500, 300, 100}));
        emit f->MBtnOpcionesGrafica->Click(2);
        QCOMPARE(f->Chart->chart()->title(), QStringLiteral("Comportamiento OCUPACION"));
        QCOMPARE(Barras(f), (QList<qreal>{18, 10, 5, 0}));

        // "Ventas Medio de Pago" keeps the chosen month and the typed year.
        f->cmdMediosPago->click();
        QCOMPARE(g->rows(), 7);
        QCOMPARE(g->TextMatrix(5, QStringLiteral("Total Venta Bruta")), QStringLiteral("3.240.000"));
        QVERIFY(f->OptMes[2]->isChecked());
    }

    // The chart reads whole on the stations' screens: the window as it opens at 1024x768
    // and at 1366x768, maximized there, and on a large screen; with a month of 31 days and
    // with 3. After a chart button is clicked no text of the chart is cut short, both axis
    // titles and the chart title read whole, the day labels shown are every k-th row's
    // label in the grid's order, each under its own bar, and the bars are the grid's rows in
    // order. The chart, its buttons and the view buttons lie whole in the window, below the
    // grid; a window tall enough keeps the grid at half its height less 800 twips.
    void graficoLegibleEnLasPantallas_data()
    {
        QTest::addColumn<QSize>("ventana");
        QTest::addColumn<int>("dias");
        QTest::addColumn<bool>("altoGridDiseno");
        QTest::newRow("1024x768, 31 dias") << QSize(1008, 629) << 31 << false;
        QTest::newRow("1024x768, 3 dias") << QSize(1008, 629) << 3 << false;
        QTest::newRow("1366x768, 31 dias") << QSize(1232, 629) << 31 << false;
        QTest::newRow("1024x768 maximizada, 31 dias") << QSize(1024, 749) << 31 << false;
        QTest::newRow("1920x1080 maximizada, 31 dias") << QSize(1920, 1050) << 31 << true;
    }
    void graficoLegibleEnLasPantallas()
    {
        QFETCH(QSize, ventana);
        QFETCH(int, dias);
        QFETCH(bool, altoGridDiseno);
        QList<qreal> netas;
        for (int d = 1; d <= dias; ++d) {
            const QDate fecha(2025, 3, d);
            const int venta = 1000000 + d * 37000;
            Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, venta, fecha);
            Rvent(*m_db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), 1, -venta, fecha);
            netas << venta / 1000;
        }
        FrmEVentas* f = Abrir();
        f->resize(ventana);
        QTRY_COMPARE(f->size(), ventana);
        f->txtYear->setText(QStringLiteral("2025"));
        f->OptMes[2]->click();
        FlexGridReport* g = f->FlexDatos;
        QCOMPARE(g->rows(), dias + 3);
        QCOMPARE(f->MBtnOpcionesGrafica->Caption(1), QStringLiteral("Total Venta Neta"));
        QTest::mouseClick(f->MBtnOpcionesGrafica->BtnMenu->Item(1), Qt::LeftButton);
        QChart* chart = f->Chart->chart();
        QCOMPARE(chart->title(), QStringLiteral("Comportamiento Total Venta Neta"));
        QCOMPARE(Barras(f), netas);

        // Every text of the chart whole, once the chart has laid itself out.
        const auto cortados = [&] {
            QStringList r;
            for (QGraphicsTextItem* t : TextosGrafico(f->Chart))
                if (t->toPlainText().endsWith(QStringLiteral("...")) || t->toPlainText().endsWith(QChar(0x2026)))
                    r << t->toPlainText();
            return r;
        };
        const auto textos = [&] {
            QStringList r;
            for (QGraphicsTextItem* t : TextosGrafico(f->Chart))
                r << t->toPlainText();
            return r;
        };
        for (const QString& titulo : {QStringLiteral("Día del mes"), QStringLiteral("Valor en miles de pesos"),
                                      QStringLiteral("Comportamiento Total Venta Neta")})
            QTRY_VERIFY2(textos().contains(titulo), qPrintable(titulo + QStringLiteral(" no se lee entero: ") + textos().join('|')));
        QCOMPARE(cortados(), QStringList());
        // No two texts over each other: the bars' values stand along the bars when they are
        // wider than a bar, and read on the chart's white; a value over its bar lies whole in
        // the plot area (the axis leaves room above the tallest).
        const QList<QGraphicsTextItem*> todos = TextosGrafico(f->Chart);
        const QRectF plot = chart->mapToScene(chart->plotArea()).boundingRect().adjusted(-2, -2, 2, 2);
        for (QGraphicsTextItem* t : todos) {
            const QRectF r = t->sceneBoundingRect().adjusted(2, 2, -2, -2);
            QVERIFY2(!plot.contains(r.center()) || plot.contains(r),
                     qPrintable(t->toPlainText() + QStringLiteral(" sale del area del grafico")));
        }
        for (int i = 0; i < todos.size(); ++i)
            for (int j = i + 1; j < todos.size(); ++j) {
                // The items' boxes carry a few pixels of margin around their glyphs.
                const QRectF a = todos[i]->sceneBoundingRect().adjusted(2, 2, -2, -2);
                const QRectF b = todos[j]->sceneBoundingRect().adjusted(2, 2, -2, -2);
                QVERIFY2(!a.intersects(b), qPrintable(todos[i]->toPlainText() + QStringLiteral(" sobre ") +
                                                      todos[j]->toPlainText()));
            }

        // The day labels: the texts between the plot area and the category axis title.
        QGraphicsTextItem* tituloDias = nullptr;
        for (QGraphicsTextItem* t : TextosGrafico(f->Chart))
            if (t->toPlainText() == QStringLiteral("Día del mes"))
                tituloDias = t;
        const QRectF area = chart->mapToScene(chart->plotArea()).boundingRect();
        QList<QGraphicsTextItem*> etiquetas;
        for (QGraphicsTextItem* t : TextosGrafico(f->Chart)) {
            const QRectF r = t->sceneBoundingRect();
            if (r.center().y() > area.bottom() && r.bottom() <= tituloDias->sceneBoundingRect().top() + 1)
                etiquetas << t;
        }
        std::sort(etiquetas.begin(), etiquetas.end(),
                  [](auto* a, auto* b) { return a->sceneBoundingRect().center().x() < b->sceneBoundingRect().center().x(); });
        QVERIFY2(!etiquetas.isEmpty(), "no day label is shown");
        // Every label shown for 3 days; at least every fifth day's for a month.
        QVERIFY2(etiquetas.size() >= (dias + 4) / 5 && (dias > 3 || etiquetas.size() == dias),
                 qPrintable(QString::number(etiquetas.size())));
        // The step: the row of the second label (the first is the first row's).
        int paso = 1;
        while (etiquetas.size() > 1 && paso < dias && g->TextMatrix(paso + 1, 0) != etiquetas[1]->toPlainText())
            ++paso;
        QAbstractSeries* serie = chart->series().first();
        const qreal anchoBarra = chart->mapToPosition(QPointF(1, 0), serie).x() - chart->mapToPosition(QPointF(0, 0), serie).x();
        for (int i = 0; i < etiquetas.size(); ++i) {
            const int fila = i * paso;
            QVERIFY2(fila < dias, qPrintable(QString::number(paso)));
            QCOMPARE(etiquetas[i]->toPlainText(), g->TextMatrix(fila + 1, 0));
            const qreal xBarra = chart->mapToScene(chart->mapToPosition(QPointF(fila, 0), serie)).x();
            QVERIFY2(std::abs(etiquetas[i]->sceneBoundingRect().center().x() - xBarra) < anchoBarra / 2,
                     qPrintable(etiquetas[i]->toPlainText()));
        }
        QVERIFY(etiquetas.size() == 1 || dias - 1 - (etiquetas.size() - 1) * paso < paso);

        // The panels whole in the window, the chart below the grid, buttons a finger wide.
        const QRect ventanaRect = f->rect();
        QVERIFY(ventanaRect.contains(f->Chart->geometry()));
        QVERIFY(ventanaRect.contains(f->FrameNu->geometry()));
        QVERIFY(f->Chart->y() > g->geometry().bottom() && f->FrameNu->y() > g->geometry().bottom());
        for (int i = 0; i < f->MBtnOpcionesGrafica->NumeroElementos(); ++i) {
            const QWidget* b = f->MBtnOpcionesGrafica->BtnMenu->Item(i);
            const QRect enVentana(b->mapTo(f, QPoint(0, 0)), b->size());
            QVERIFY2(ventanaRect.contains(enVentana) && enVentana.width() >= 40 && enVentana.height() >= 40 &&
                         !enVentana.intersects(f->FrameNu->geometry()) && !enVentana.intersects(f->Chart->geometry()) &&
                         enVentana.top() > g->geometry().bottom(),
                     qPrintable(b->objectName() + QString::number(i)));
        }
        if (altoGridDiseno)
            QCOMPARE(g->height(), ui::Px(ui::Tw(ventana.height()) / 2 - 800));
    }

    // Under a window manager: the year typed on the keypad and the month chosen stay when the
    // keypad closes over the screen, which was never left; stepping to another window and
    // back is an activation, and shows the business month again.
    void tecladoSobreLaPantallaNoLaReactiva()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TecladoEnPantalla::InstalarEnPrograma();
        Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, 2340000, QDate(2025, 3, 1));
        Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, 500000, QDate(2025, 3, 2));
        FrmEVentas* f = FrmEVentas::instance();
        const auto activa = [](QWidget* w) {
            w->activateWindow();
            const bool si = QTest::qWaitForWindowActive(w, 5000);
            QTest::qWait(200);  // whatever the activation runs has run
            return si;
        };
        // The keypad's "Enter" writes the year; the window manager gives the screen back the
        // activation, or the user's next touch does.
        const auto anioEnTeclado = [f, activa] {
            AlAbrirModal<ClaveTactil>([](ClaveTactil* c) {
                QVERIFY(QTest::qWaitForWindowActive(c, 5000));  // the keypad has taken the screen's place
                TeclearEnClave(c, QStringLiteral("2025"), false);
            });
            QTest::mouseClick(f->txtYear->TextPrincipal, Qt::LeftButton);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            if (!QTest::qWaitFor([f] { return QApplication::activeWindow() == f; }, 3000))
                QVERIFY(activa(f));
            QTest::qWait(200);
        };
        f->show();
        QVERIFY(activa(f));
        QVERIFY(f->OptMes[11]->isChecked());
        anioEnTeclado();
        QCOMPARE(f->txtYear->Text(), QStringLiteral("2025"));
        QTest::mouseClick(f->OptMes[2], Qt::LeftButton);
        QCOMPARE(f->mesSeleccionado, qint16(3));
        QCOMPARE(f->FlexDatos->TextMatrix(1, 0), QStringLiteral("01"));
        const int filas = f->FlexDatos->rows();

        anioEnTeclado();
        QVERIFY(f->OptMes[2]->isChecked());
        QCOMPARE(f->mesSeleccionado, qint16(3));
        QCOMPARE(f->FlexDatos->rows(), filas);
        QCOMPARE(f->FlexDatos->TextMatrix(1, 0), QStringLiteral("01"));

        QWidget otra;
        otra.resize(300, 200);
        otra.show();
        QVERIFY(activa(&otra));
        QVERIFY(activa(f));
        QVERIFY(f->OptMes[11]->isChecked());
    }

    void anioNoValidoNoConsulta()
    {
        Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, 2340000, QDate(2026, 11, 2));
        FrmEVentas* f = Abrir();
        f->txtYear->setText(QString());
        Mensajes m;
        f->OptMes[10]->click();
        QCOMPARE(m.lista, QStringList{QStringLiteral("LA CASA|Año no valido")});
        QVERIFY(f->FlexDatos->rows() <= 1);
    }

    void productosYComprasDeLosGruposMarcados()
    {
        m_db->exec(QStringLiteral("INSERT INTO PUAB (Codigo, Nombre) VALUES ('2', 'PRODUCTOS'), ('210', 'COMIDAS'), "
                                  "('2101', 'AREPAS'), ('220', 'BEBIDAS')"));
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("AREPA"), 1, 5000, QDate(2026, 12, 1), QStringLiteral("21010001"));
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("AREPA"), 1, 7000, QDate(2026, 12, 3), QStringLiteral("21010001"));
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("CERVEZA"), 2, 8000, QDate(2026, 12, 3), QStringLiteral("22010001"));
        Rvent(*m_db, QStringLiteral("Ventas"), QStringLiteral("TINTO"), 1, 2000, QDate(2026, 12, 3), QStringLiteral("23010001"));
        Rvent(*m_db, QStringLiteral("Compras y Gastos"), QStringLiteral("HARINA"), 1, 30000, QDate(2026, 12, 2),
              QStringLiteral("21019999"));

        FrmEVentas* f = Abrir();
        f->cmdVentasProducto->click();
        QVERIFY(f->FrameFiltro->isVisibleTo(f));
        QCOMPARE(f->Filtro.size(), 2);
        QCOMPARE(f->Filtro[0]->text(), QStringLiteral("210 - COMIDAS"));
        QCOMPARE(f->Filtro[1]->text(), QStringLiteral("220 - BEBIDAS"));
        QCOMPARE(f->CmdTodos->text(), QStringLiteral("Lista Completa"));
        QCOMPARE(f->CmdTodos->y(), f->Filtro[1]->y() + ui::Px(255));
        f->Filtro[1]->click();
        QCOMPARE(f->CmdTodos->text(), QStringLiteral("Generar"));
        f->CmdTodos->click();
        FlexGridReport* g = f->FlexDatos;
        QVERIFY(!f->Filtro[0]->isChecked());
        QCOMPARE(Fila(g, 0), (QStringList{"NombreProducto", "Total Ventas", "03"}));
        QCOMPARE(g->rows(), 4);
        QCOMPARE(Fila(g, 1), (QStringList{"CERVEZA", "8.000", "8.000"}));

        // Opened again: the new boxes start unticked; none ticked lists every group.
        f->cmdVentasProducto->click();
        f->Filtro[1]->setChecked(false);
        f->CmdTodos->click();
        QCOMPARE(Fila(g, 0), (QStringList{"NombreProducto", "Total Ventas", "01", "03"}));
        QCOMPARE(Fila(g, 1), (QStringList{"AREPA", "12.000", "5.000", "7.000"}));
        QCOMPARE(Fila(g, 2), (QStringList{"CERVEZA", "8.000", "", "8.000"}));
        QCOMPARE(Fila(g, 3), (QStringList{"Total", "20.000", "5.000", "15.000"}));
        QCOMPARE(Fila(g, 4), (QStringList{"Promedio", "10.000", "5.000", "7.500"}));
        QCOMPARE(f->Chart->chart()->title(), QStringLiteral("Comportamiento Total Ventas"));
        QCOMPARE(Barras(f), (QList<qreal>{12, 8}));

        // The purchases view reads the purchases of the same groups.
        f->cmdCompras->click();
        f->CmdTodos->click();
        QCOMPARE(f->conceptoVista, QStringLiteral("Compras y Gastos"));
        QCOMPARE(Fila(g, 1), (QStringList{"HARINA", "30.000", "30.000"}));
        QCOMPARE(g->rows(), 4);
        // A month button reruns the same report for its month.
        f->OptMes[10]->click();
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("Total"));
    }

    // The crosstab's money cells round as Format(x, "###,###,###") does (halves away from
    // zero, a fraction under a half empty) and group any number of thousands.
    void celdasDeDineroDelCruce()
    {
        const QDate d1(2026, 5, 1), d9(2026, 5, 9);
        const QString ventas = QStringLiteral("Ventas");
        Rvent(*m_db, ventas, QStringLiteral("BANQUETE"), 1, 1234567890, d1, QStringLiteral("21010001"));
        Rvent(*m_db, ventas, QStringLiteral("BANQUETE"), 1, -1000, d9, QStringLiteral("21010001"));
        Rvent(*m_db, ventas, QStringLiteral("CAFE"), 1, 2500.5, d1, QStringLiteral("21010002"));
        Rvent(*m_db, ventas, QStringLiteral("CAFE"), 1, 0.4, d9, QStringLiteral("21010002"));
        Rvent(*m_db, QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 1, 1999.5, d1);
        Rvent(*m_db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), 1, -1999.5, d1);
        Rvent(*m_db, QStringLiteral("VALOR RECIBIDO propinas"), QStringLiteral("Efectivo"), 1, -700, d1);
        // The pattern's bare prefix, in small letters, is a payment row of its own too.
        Rvent(*m_db, QStringLiteral("valor recibido"), QStringLiteral("Bono"), 1, -300, d1);

        auto filas = [](ado::Recordset rs) {
            QList<QStringList> t;
            QStringList cab;
            for (int c = 0; c < rs.FieldCount(); ++c)
                cab << rs.Fields(c).Name();
            t << cab;
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList f;
                for (int c = 0; c < rs.FieldCount(); ++c)
                    f << (rs.Fields(c).IsNull() ? QStringLiteral("<null>") : rs.Fields(c).toString());
                t << f;
            }
            return t;
        };
        QCOMPARE(filas(DAO_EstadisticasVentas().VentasProductosMes(ventas, {QStringLiteral("210")}, 5, 2026)),
                 (QList<QStringList>{{"NombreProducto", "Total Ventas", "01", "09"},
                                     {"BANQUETE", "1.234.568.890", "1.234.567.890", "1.000"},
                                     {"CAFE", "2.501", "2.501", "<null>"}}));
        // Concepts match without case: the tips in capitals count as tips (and, like every row
        // not of a payment means, in the hidden "XX", as the bare "valor recibido" does).
        QCOMPARE(filas(DAO_EstadisticasVentas().MediosPagoMes(5, 2026)),
                 (QList<QStringList>{{"Dia", "Total Venta Bruta", "Total Venta Neta", "OCUPACION", "Propinas",
                                      "Descuentos", "Ventas Efectivo", "XX"},
                                     {"01", "2.000", "2.000", "0", "700", "<null>", "2.000", "3.000"}}));
    }
};

TEBRIN_TEST(TestEstadisticasVentas)
#include "tst_FrmEVentas.moc"
