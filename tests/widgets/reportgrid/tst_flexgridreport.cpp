// The report grid driven as a screen drives it: loading with its progress and row keys,
// the column model, the search box and its filter, the header sort, the in-cell editors,
// colours, hidden columns and removed rows (always reaching the row the user sees),
// the copy to the clipboard and the layout.

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProgressBar>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <limits>
#include <memory>

#include "Apoyo.h"
#include "DialogoModal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/DialogTeclado.h"
#include "foundation/MedidaTexto.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/AvanceCarga.h"
#include "widgets/reportgrid/FlexGridReport.h"

using apoyo::Mensajes;
using apoyo::RowSet;

namespace {

QList<QVariantList> personas()
{
    return {{QStringLiteral("JUAN CARLOS PEREZ"), 30.0, QStringLiteral("Cocina")},
            {QStringLiteral("PEREZ JUAN"), 12.0, QStringLiteral("Barra")},
            {QStringLiteral("perezjuan perez"), 7.0, QStringLiteral("Caja")},
            {QStringLiteral("ANA MARIA"), 45.0, QStringLiteral("Cocina")},
            {QStringLiteral("LUIS 2"), 3.0, QStringLiteral("Barra")}};
}

std::unique_ptr<FlexGridReport> grillaCargada(const QList<QVariantList>& filas = personas())
{
    auto g = std::make_unique<FlexGridReport>();
    g->resize(600, 400);
    g->show();
    ado::Recordset rs =
        RowSet({QStringLiteral("Nombre"), QStringLiteral("Edad"), QStringLiteral("Area")}, filas);
    g->CargarTabla(rs);
    return g;
}

QStringList columna(FlexGrid* t, int c)
{
    QStringList r;
    for (int f = 1; f < t->Rows(); ++f) r.append(t->TextMatrix(f, c));
    return r;
}

// The auxiliary row that holds the given key.
int filaAuxDeClave(FlexGridReport& g, const QString& clave)
{
    for (int r = 1; r < g.TablaAuxiliar->Rows(); ++r)
        if (g.TablaAuxiliar->TextMatrix(r, 0) == clave) return r;
    return -1;
}

}  // namespace

class TestFlexGridReport : public QObject {
    Q_OBJECT

private slots:
    // 3 fields x 250 records: 251 rows in both grids, keys 1 to 250, the bar at 100 and
    // 200 while the program yields, hidden at the end; the key column 0 wide.
    void cargaConProgresoYClaves()
    {
        QList<QVariantList> filas;
        for (int i = 1; i <= 250; ++i)
            filas.append({QStringLiteral("Producto %1").arg(i), double(i * 10),
                          i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("x"))});
        FlexGridReport g;
        g.resize(500, 300);
        g.show();
        ado::Recordset rs =
            RowSet({QStringLiteral("Nombre"), QStringLiteral("Total"), QStringLiteral("Marca")}, filas);
        QList<int> vistos;
        QList<bool> visible;
        QList<QPair<int, int>> celdaAuxiliar;  // the auxiliary grid's current cell at each step
        // A style sheet given by the screen polishes the bar again: during the fill it is
        // still repainted alone.
        g.setStyleSheet(QStringLiteral("QLabel { color: black; }"));
        QList<bool> opaca;
        connect(g.BarraProgreso, &QProgressBar::valueChanged, this, [&](int v) {
            vistos.append(v);
            visible.append(g.BarraProgreso->isVisible());
            opaca.append(g.BarraProgreso->testAttribute(Qt::WA_OpaquePaintEvent));
            celdaAuxiliar.append({g.TablaAuxiliar->Row(), g.TablaAuxiliar->Col()});
        });
        int ciclos = 0;
        QTimer reloj;
        connect(&reloj, &QTimer::timeout, this, [&] { ++ciclos; });
        reloj.start(0);
        g.CargarTabla(rs);
        QCOMPARE(g.TablaConsulta->Rows(), 251);
        QCOMPARE(g.TablaAuxiliar->Rows(), 251);
        QCOMPARE(g.TablaConsulta->Cols(), 4);
        QCOMPARE(g.TablaAuxiliar->Cols(), 4);
        QCOMPARE(g.Cols(), 3);
        QCOMPARE(g.ContadorColumnas(), 4);
        for (int r = 1; r <= 250; ++r) {
            QCOMPARE(g.TablaConsulta->TextMatrix(r, 0), QString::number(r));
            QCOMPARE(g.TablaAuxiliar->TextMatrix(r, 0), QString::number(r));
        }
        QCOMPARE(g.TablaConsulta->ColWidth(0), 0);
        QVERIFY(vistos.contains(100));
        QVERIFY(vistos.contains(200));
        QCOMPARE(visible.value(vistos.indexOf(100)), true);
        QVERIFY(!opaca.contains(false));
        // The auxiliary grid's current cell is the last text cell written, when the program
        // yields (row 99 is the last one read) and at the end.
        QCOMPARE(celdaAuxiliar.value(vistos.indexOf(100)), qMakePair(99, 3));
        QCOMPARE(g.TablaAuxiliar->Row(), 250);
        QCOMPARE(g.TablaAuxiliar->Col(), 3);
        QVERIFY(ciclos >= 2);  // the program yielded while it loaded
        QVERIFY(!g.BarraProgreso->isVisible());
        QVERIFY(rs.isNothing());  // closed and released
        QCOMPARE(g.TablaConsulta->TextMatrix(0, 1), QStringLiteral("Nombre"));
        QCOMPARE(g.TextMatrix(250, 0), QStringLiteral("Producto 250"));
        QCOMPARE(g.TextMatrix(250, QStringLiteral("total")), QStringLiteral("2500"));

        // Widths: the widest measured text plus 240; Nulls do not count, the last column
        // is sized like the others.
        QCOMPARE(g.TablaConsulta->ColWidth(1),
                 vb::CLng(MedidaTexto::AnchoTexto(QStringLiteral("Producto 100")) + 240));
        QCOMPARE(g.TablaConsulta->ColWidth(2),
                 vb::CLng(std::max(MedidaTexto::AnchoTexto(QStringLiteral("Total")),
                                   MedidaTexto::AnchoTexto(QStringLiteral("2500"))) +
                          240));
        QCOMPARE(g.TablaConsulta->ColWidth(3),
                 vb::CLng(MedidaTexto::AnchoTexto(QStringLiteral("Marca")) + 240));
        QCOMPARE(g.TablaConsulta->TextMatrix(7, 3), QString());
        // Texts are left-aligned in the auxiliary grid, numbers keep the default.
        g.TablaAuxiliar->setRow(5);
        g.TablaAuxiliar->setCol(1);
        QCOMPARE(g.TablaAuxiliar->CellAlignment(), int(flexAlignLeftCenter));
        g.TablaAuxiliar->setCol(2);
        QCOMPARE(g.TablaAuxiliar->CellAlignment(), int(flexAlignGeneral));
        // The grid look: bold centred titles.
        QCOMPARE(g.TablaConsulta->FixedRows(), 1);
        QCOMPARE(g.TablaConsulta->RowHeight(0), 800);
    }

    // Whether a load is long enough to show its bar: the rows still to come, at the pace of
    // the rows done, take a second or more; judged after a frame, never at the start or end.
    void cargaLarga_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<bool>("larga");
        QTest::newRow("rapida") << qint64(30) << 100 << 1000 << false;          // 270 ms to go
        QTest::newRow("lenta") << qint64(150) << 100 << 1000 << true;           // 1350 ms to go
        QTest::newRow("justo un segundo") << qint64(125) << 100 << 900 << true;  // 1000 ms to go
        QTest::newRow("antes de un cuadro") << qint64(19) << 1 << 1000 << false;
        QTest::newRow("al empezar") << qint64(5000) << 0 << 1000 << false;
        QTest::newRow("al terminar") << qint64(5000) << 1000 << 1000 << false;
        QTest::newRow("casi al final") << qint64(90000) << 990 << 1000 << false;  // 909 ms to go
    }
    void cargaLarga()
    {
        QFETCH(qint64, ms);
        QFETCH(int, valor);
        QFETCH(int, maximo);
        QFETCH(bool, larga);
        QCOMPARE(AvanceCarga::EsLarga(ms, valor, maximo), larga);
    }

    // A long fill sets the bar's value at every 100 rows but paints the bar at most once per
    // frame (20 ms): a fill slowed to about 5 ms a step lets the bar paint at a step only
    // when about a frame has passed since the last step that let it, and paints it several times
    // in all; afterwards the bar is hidden and paints again when shown. (Judged on the
    // steps' own times, not on a count of steps, which a loaded machine stretches.)
    void barraPintadaPorCuadros()
    {
        QList<QVariantList> filas;
        for (int i = 1; i <= 4000; ++i) filas.append({QStringLiteral("Cliente %1").arg(i), double(i)});
        FlexGridReport g;
        g.resize(600, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        struct Pinturas : QObject {
            int n = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) ++n;
                return false;
            }
        } pinturas;
        g.BarraProgreso->installEventFilter(&pinturas);
        // What is painted under the bar once it is hidden.
        struct Debajo : QObject {
            QRegion pintado;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) pintado += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } debajo;
        g.BarraProgreso->parentWidget()->installEventFilter(&debajo);
        // A first load, and the window settled: the second load below is a reload.
        ado::Recordset primera = RowSet({QStringLiteral("Nombre"), QStringLiteral("Valor")}, filas.mid(0, 300));
        g.CargarTabla(primera);
        QTest::qWait(100);
        pinturas.n = 0;
        int pasos = 0;
        QList<qint64> huecos;  // ms between the steps that let the bar paint
        QElapsedTimer ultimaPintable;
        connect(g.BarraProgreso, &QProgressBar::valueChanged, this, [&](int v) {
            if (v > 0) ++pasos;
            if (g.BarraProgreso->updatesEnabled()) {
                if (ultimaPintable.isValid()) huecos << ultimaPintable.elapsed();
                ultimaPintable.start();
            }
            QThread::msleep(5);
        });
        ado::Recordset rs = RowSet({QStringLiteral("Nombre"), QStringLiteral("Valor")}, filas);
        QElapsedTimer reloj;
        reloj.start();
        g.CargarTabla(rs);
        const qint64 ms = reloj.elapsed();
        QCOMPARE(pasos, 40);
        QVERIFY2(pinturas.n >= 2, qPrintable(QString::number(pinturas.n)));
        QVERIFY2(pinturas.n <= ms / 20 + 2, qPrintable(QStringLiteral("%1 paints in %2 ms").arg(pinturas.n).arg(ms)));
        QVERIFY(!huecos.isEmpty());
        // Each gap is read from a little after the bar's own clock (once the bar is shown or
        // its painting enabled), by a delay a loaded machine stretches unevenly, so one gap
        // can read several ms short; over all the gaps those delays cancel but for the first
        // and the last, and their mean is about a frame. A bar that paints at every step or
        // every other shows a mean of 5 or 10 ms. The first gap is left out: it starts at the
        // step that showed the bar, whose delay is the longest.
        const QList<qint64> medidos = huecos.size() > 1 ? huecos.mid(1) : huecos;
        qint64 suma = 0;
        for (qint64 h : medidos) suma += h;
        const double media = double(suma) / medidos.size();
        QVERIFY2(media >= 17, qPrintable(QStringLiteral("the steps that let it paint %1 ms apart on average (%2 gaps)")
                                             .arg(media).arg(medidos.size())));
        QCOMPARE(g.TablaConsulta->Rows(), 4001);
        QVERIFY(!g.BarraProgreso->isVisible());
        QVERIFY(g.BarraProgreso->updatesEnabled());
        // The band under the bar is painted again: the bar's last picture does not stay.
        debajo.pintado = QRegion();
        QTRY_VERIFY(debajo.pintado.contains(g.BarraProgreso->geometry().center()));
        pinturas.n = 0;
        g.BarraProgreso->setVisible(true);
        g.BarraProgreso->setValue(10);
        QTRY_VERIFY(pinturas.n > 0);
    }

    // The rows of a load show, in both grids and after the row set is closed, the texts a
    // load writes: the row key, then each value's text (CStr), Null empty; rows holding
    // only texts, numbers, dates and yes/no take them when read, a row holding bytes at
    // once. A column of whole numbers is as wide as its widest number's text.
    void cargaLeidaComoEscrita()
    {
        const QList<QVariantList> filas = {
            {7, QStringLiteral("ana"), 2.5},
            {qlonglong(-1234567890123), QVariant(), QDate(2026, 3, 1)},
            {42, QByteArray("bytes"), true},
            {7, QStringLiteral("ana"), 2.5},
            {0, QStringLiteral("(v)"), QVariant()},
        };
        ado::Recordset rs = ado::Recordset::New();
        for (const char* campo : {"Codigo", "Nombre", "Valor"}) rs.AppendField(QString::fromLatin1(campo), ado::adVariant);
        rs.Open();
        for (const QVariantList& f : filas) {
            rs.AddNew();
            for (int c = 0; c < f.size(); ++c) rs.Fields(c).setValue(f[c]);
            rs.Update();
        }
        rs.MoveFirst();
        FlexGridReport g;
        g.show();
        g.CargarTabla(rs);
        QVERIFY(rs.isNothing());
        QCOMPARE(g.TablaAuxiliar->Rows(), int(filas.size()) + 1);
        for (FlexGrid* t : {g.TablaAuxiliar, g.TablaConsulta})
            for (int r = 1; r <= int(filas.size()); ++r) {
                QCOMPARE(t->TextMatrix(r, 0), QString::number(r));
                for (int c = 0; c < 3; ++c) {
                    const QVariant& v = filas[r - 1][c];
                    if (t == g.TablaConsulta && v == QVariant(QStringLiteral("(v)"))) continue;  // the tick picture
                    QCOMPARE(t->TextMatrix(r, c + 1), v.isNull() ? QString() : vb::CStr(v));
                }
            }
        QCOMPARE(g.TextMatrix(2, QStringLiteral("codigo")), QStringLiteral("-1234567890123"));
        QCOMPARE(g.TablaConsulta->ColWidth(1),
                 vb::CLng(MedidaTexto::AnchoTexto(QStringLiteral("-1234567890123")) + 240));
        g.TablaAuxiliar->setRow(4);
        g.TablaAuxiliar->setCol(1);
        QCOMPARE(g.TablaAuxiliar->CellAlignment(), int(flexAlignGeneral));
        g.TablaAuxiliar->setCol(2);
        QCOMPARE(g.TablaAuxiliar->CellAlignment(), int(flexAlignLeftCenter));
        // A cell changed in one grid leaves the other grid's row as loaded.
        g.TablaConsulta->setTextMatrix(4, 2, QStringLiteral("otra"));
        QCOMPARE(g.TablaAuxiliar->TextMatrix(4, 2), QStringLiteral("ana"));
    }

    // Each loaded cell that does not read as a number is aligned left in the auxiliary
    // grid, whatever came before it in its column: the same text of another kind, a
    // text whose digits differ (an exponent or an octal number that only its digits make
    // invalid, a long number that only its digits make overflow). Each cell holds its own
    // value's text. Widths stay those of the widest text.
    void alineacionDeCadaCelda()
    {
        const QString largoUno = QString(399, QLatin1Char('0')) + QLatin1Char('1');
        const QString largoNueve = QString(400, QLatin1Char('9'));
        const QVariantList valores = {
            QStringLiteral("1e308"), QStringLiteral("9e308"),  // overflows
            QStringLiteral("&O7"), QStringLiteral("&O8"),      // 8 is no octal digit
            largoUno, largoNueve,                              // overflows
            QStringLiteral("0e0000"), QStringLiteral("9e9999"),  // as above, the first with no digit but 0
            QStringLiteral("&O00"), QStringLiteral("&O80"),
            true, QStringLiteral("True"),                      // same text, another kind
            QStringLiteral("12"), QStringLiteral("47"), QStringLiteral("x1"),
            QStringLiteral("De 1e5"), QStringLiteral("De 9e999"), QStringLiteral("D1"), QStringLiteral("D2"),  // led by a letter
            QStringLiteral("Cocina"), QStringLiteral("Cocina"), 5, QStringLiteral("5"),
            // whole numbers written by their own path
            0, -42, std::numeric_limits<int>::min(), std::numeric_limits<qlonglong>::min(), qlonglong(1234567890123),
            // a value like the one above takes its text; the next one, of another value or kind, its own
            QDate(2026, 3, 1), QDate(2026, 3, 1), QDate(2026, 3, 2), 2.5, 2.5, 2.75, 7, 7.0, 7, 0.0, -0.0, 1e-5};
        // The pairs that share their digits' form differ in the answer: a cache of the
        // form alone would give both the first one's.
        for (int i : {0, 2, 4, 6, 8})
            QVERIFY(vb::IsNumeric(valores[i]) && !vb::IsNumeric(valores[i + 1]));
        QVERIFY(vb::IsNumeric(valores[10]) && !vb::IsNumeric(valores[11]));

        ado::Recordset rs = ado::Recordset::New();
        rs.AppendField(QStringLiteral("Valor"), ado::adVariant);
        rs.Open();
        for (const QVariant& v : valores) {
            rs.AddNew();
            rs.Fields(0).setValue(v);
            rs.Update();
        }
        rs.MoveFirst();
        FlexGridReport g;
        g.show();
        g.CargarTabla(rs);
        QCOMPARE(g.TablaAuxiliar->Rows(), int(valores.size()) + 1);
        double ancho = MedidaTexto::AnchoTexto(QStringLiteral("Valor"));
        for (int i = 0; i < valores.size(); ++i) {
            const int r = i + 1;
            QCOMPARE(g.TablaAuxiliar->TextMatrix(r, 1), vb::CStr(valores[i]));
            g.TablaAuxiliar->setRow(r);
            g.TablaAuxiliar->setCol(1);
            const int esperada = vb::IsNumeric(valores[i]) ? int(flexAlignGeneral) : int(flexAlignLeftCenter);
            QVERIFY2(g.TablaAuxiliar->CellAlignment() == esperada, qPrintable(vb::CStr(valores[i]).left(20)));
            ancho = std::max(ancho, MedidaTexto::AnchoTexto(vb::CStr(valores[i])));
        }
        QCOMPARE(g.TablaConsulta->ColWidth(1), vb::CLng(ancho + 240));
    }

    // A load that yields can be overtaken by another load started meanwhile (a timer of
    // the screen): the later one stands whole, the first stops without a trace.
    // The fill bar is flat: a framed groove and one solid block for the part done (no
    // stripes, no rounded ends), the percentage over it; the block follows the value and
    // the direction.
    void barraPlana()
    {
        FlexGridReport g;
        g.resize(600, 300);
        g.show();
        QProgressBar* b = g.BarraProgreso;
        b->setRange(0, 200);
        b->setValue(50);
        b->setVisible(true);
        const QPalette pal = b->palette();
        for (const bool invertida : {false, true}) {
            b->setInvertedAppearance(invertida);
            const QImage img = b->grab().toImage();
            const int w = img.width(), h = img.height();
            QVERIFY(w > 100 && h > 12);
            const int lleno = (w - 2) / 4;  // 50 of 200, inside the one-pixel frame
            QCOMPARE(img.pixel(0, h / 2), pal.color(QPalette::Mid).rgb());
            QCOMPARE(img.pixel(w - 1, h / 2), pal.color(QPalette::Mid).rgb());
            // Above the text, every pixel of the row is the block's or the groove's colour.
            for (int x = 1; x < w - 1; ++x) {
                const bool enBloque = invertida ? x >= w - 1 - lleno : x <= lleno;
                QCOMPARE(img.pixel(x, 2), pal.color(enBloque ? QPalette::Highlight : QPalette::Base).rgb());
            }
            // The percentage is drawn in the middle of the bar.
            QCOMPARE(b->text(), QStringLiteral("25%"));
            bool texto = false;
            for (int y = 3; y < h - 3 && !texto; ++y)
                for (int x = w / 2 - 30; x < w / 2 + 30 && !texto; ++x)
                    texto = img.pixel(x, y) != pal.color(QPalette::Base).rgb();
            QVERIFY(texto);
            // The look covers every pixel of the bar, which is repainted alone (not the band
            // under it): drawn over black or over white, the bar is the same.
            QVERIFY(b->testAttribute(Qt::WA_OpaquePaintEvent));
            for (const int valor : {0, 50, 200}) {
                b->setValue(valor);
                QImage sobre[2];
                for (int k = 0; k < 2; ++k) {
                    sobre[k] = QImage(b->size(), QImage::Format_RGB32);
                    sobre[k].fill(k == 0 ? Qt::black : Qt::white);
                    b->render(&sobre[k], QPoint(), QRegion(), QWidget::DrawChildren);
                }
                QCOMPARE(sobre[0], sobre[1]);
            }
            b->setValue(50);
        }
    }

    void cargaAlcanzadaPorOtra()
    {
        QList<QVariantList> muchas;
        for (int i = 0; i < 300; ++i) muchas.append({QStringLiteral("viejo %1").arg(i)});
        FlexGridReport g;
        g.show();
        ado::Recordset primera = RowSet({QStringLiteral("A")}, muchas);
        ado::Recordset segunda = RowSet({QStringLiteral("B")}, {{QStringLiteral("nuevo")}});
        QTimer::singleShot(0, &g, [&] { g.CargarTabla(segunda); });
        g.CargarTabla(primera);
        QCOMPARE(g.TablaConsulta->Rows(), 2);
        QCOMPARE(g.TablaAuxiliar->Rows(), 2);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("nuevo"));
        QCOMPARE(g.TablaConsulta->TextMatrix(0, 1), QStringLiteral("B"));
        QVERIFY(primera.isNothing());
        QVERIFY(!g.BarraProgreso->isVisible());
    }

    // The load from a query binds the first two values; fewer than two fail before
    // anything changes.
    void cargaDesdeConsulta()
    {
        TestDb db;
        db.exec(QStringLiteral(
            "INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Zeta 1', 'Mesa'), ('Zeta 2', 'Barra'), "
            "('Otra', 'x')"));
        auto g = grillaCargada();
        bool fallo = false;
        try {
            g->CargarTablaSql(QStringLiteral("SELECT Nombre FROM XX0100 WHERE Nombre LIKE ?"),
                              {QStringLiteral("Zeta%")});
        } catch (const vb::Error& e) {
            fallo = e.Number() == vb::ErrSubscript;
        }
        QVERIFY(fallo);
        QCOMPARE(g->TablaConsulta->Rows(), 6);
        QVERIFY(g->TablaConsulta->Redraw());
        g->CargarTablaSql(
            QStringLiteral("SELECT Nombre, Descripcion FROM XX0100 WHERE Nombre LIKE ? AND Descripcion <> ? "
                           "ORDER BY Nombre"),
            {QStringLiteral("Zeta%"), QStringLiteral("Barra"), QStringLiteral("sobra")});
        QCOMPARE(g->TablaConsulta->Rows(), 2);
        QCOMPARE(g->TextMatrix(1, QStringLiteral("Descripcion")), QStringLiteral("Mesa"));
        QCOMPARE(g->TablaAuxiliar->TextMatrix(1, 0), QStringLiteral("1"));
        QVERIFY(g->TablaConsulta->Redraw());
    }

    // A load starts the query grid afresh: what a screen left on its title row (data,
    // merging, height, texts and formats of cells) is gone, and the grid stands as on a
    // first load.
    void recargaComoPrimera()
    {
        auto nueva = grillaCargada();
        auto g = grillaCargada();
        FlexGrid* q = g->TablaConsulta;
        q->setRowData(0, 7);
        q->setMergeRow(0, true);
        q->setRowHeight(0, 1500);
        q->setFixedRows(0);
        q->setTextMatrix(0, 1, QStringLiteral("otro"));
        q->setColorFondoCelda(0, 2, ui::RGB(1, 2, 3));
        ado::Recordset rs = RowSet({QStringLiteral("Nombre"), QStringLiteral("Edad"), QStringLiteral("Area")}, personas());
        g->CargarTabla(rs);
        FlexGrid* n = nueva->TablaConsulta;
        QCOMPARE(q->RowData(0), 0);
        QVERIFY(!q->MergeRow(0));
        QCOMPARE(q->RowHeight(0), n->RowHeight(0));
        QCOMPARE(q->FixedRows(), n->FixedRows());
        QCOMPARE(q->Rows(), n->Rows());
        for (int c = 0; c < q->Cols(); ++c) {
            QCOMPARE(q->TextMatrix(0, c), n->TextMatrix(0, c));
            q->setRow(0);
            q->setCol(c);
            n->setRow(0);
            n->setCol(c);
            QCOMPARE(q->CellBackColor(), n->CellBackColor());
            QCOMPARE(q->CellFontBold(), n->CellFontBold());
        }
        QCOMPARE(q->RectanguloCelda(1, 1), n->RectanguloCelda(1, 1));
    }

    void cargaVaciaYMarcas()
    {
        auto g = grillaCargada();
        ado::Recordset vacio = RowSet({QStringLiteral("X")}, {});
        g->CargarTabla(vacio);
        QCOMPARE(g->TablaConsulta->Rows(), 1);
        QCOMPARE(g->TablaAuxiliar->Rows(), 1);
        QCOMPARE(g->TablaConsulta->Cols(), 4);  // the column count stays
        QCOMPARE(g->TablaConsulta->TextMatrix(0, 1), QString());
        QCOMPARE(vacio.State(), ado::adStateOpen);

        ado::Recordset marcas =
            RowSet({QStringLiteral("Producto"), QStringLiteral("Vende")},
                   {{QStringLiteral("Papa"), QStringLiteral("(v)")},
                    {QStringLiteral("Sal"), QString()},
                    {QStringLiteral("(v)"), QStringLiteral("(v)")}});
        g->CargarTabla(marcas);
        // Every tick cell, and only those, shows the tick picture.
        for (const auto& [r, c] : {std::pair{1, 2}, std::pair{3, 1}, std::pair{3, 2}}) {
            QCOMPARE(g->TablaConsulta->TextMatrix(r, c), QStringLiteral("\r\n\r\n(v)"));
            QVERIFY(!g->TablaConsulta->ImagenCelda(r, c).isNull());
        }
        for (const auto& [r, c] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{2, 2}})
            QVERIFY(g->TablaConsulta->ImagenCelda(r, c).isNull());
        QCOMPARE(g->TablaConsulta->TextMatrix(2, 1), QStringLiteral("Sal"));
        QCOMPARE(g->ValorAuxiliar(1, 1).toString(), QStringLiteral("(v)"));
        QCOMPARE(g->ValorAuxiliar(1, QStringLiteral("Vende")).toString(), QStringLiteral("(v)"));
    }

    // Columns by number (public c = grid c + 1) and by header text; rows that are not
    // numbers are told to the user.
    void modeloDeColumnas()
    {
        Mensajes m;
        auto g = grillaCargada();
        g->TablaConsulta->setTextMatrix(0, 2, QStringLiteral("Valor\r\nTotal"));
        QCOMPARE(g->TextMatrix(1, QStringLiteral("ValorTotal ")), QStringLiteral("30"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("30"));
        QCOMPARE(g->TextMatrix(1, QStringLiteral("No existe")), QString());
        QCOMPARE(g->valor(2, QStringLiteral("area")).toString(), QStringLiteral("Barra"));
        bool fallo = false;
        try {
            g->valor(1, QStringLiteral("No existe"));
        } catch (const vb::Error&) {
            fallo = true;
        }
        QVERIFY(fallo);
        fallo = false;
        try {
            g->ValorAuxiliar(1, QStringLiteral("No existe"));
        } catch (const vb::Error&) {
            fallo = true;
        }
        QVERIFY(fallo);
        QCOMPARE(g->TextMatrix(QStringLiteral("uno"), 0), QString());
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Error en dato de fila numero uno")});
        g->setTextMatrix(QStringLiteral("dos"), 0, QStringLiteral("x"));
        QCOMPARE(m.cajas.size(), 2);

        // Row 0 writes the header of both grids; a row past the end changes nothing.
        g->setTextMatrix(0, QStringLiteral("Area"), QStringLiteral("Zona"));
        QCOMPARE(g->TablaConsulta->TextMatrix(0, 3), QStringLiteral("Zona"));
        QCOMPARE(g->TablaAuxiliar->TextMatrix(0, 3), QStringLiteral("Zona"));
        g->setTextMatrix(99, 0, QStringLiteral("nada"));
        QCOMPARE(g->TablaConsulta->Rows(), 6);

        // Col and widths.
        g->TablaConsulta->setCol(0);
        QCOMPARE(g->Col(), QStringLiteral("-1"));
        g->setCol(QStringLiteral("zona"));
        QCOMPARE(g->Col(), QStringLiteral("2"));
        g->setColWidth(0, -1500);
        QCOMPARE(g->ColWidth(0), 1500);
        QCOMPARE(g->TablaAuxiliar->ColWidth(1), 1500);
        g->setColWidth(QStringLiteral("Zona"), -1);
        QCOMPARE(g->TablaConsulta->ColWidth(3), ui::Tw(65));  // the grid's default width

        // FixedCols only with more than 2 rows; ProgressBarValue never below 0.
        g->setFixedCols(2);
        QCOMPARE(g->TablaConsulta->FixedCols(), 2);
        g->setProgressBarValue(-5);
        QCOMPARE(g->ProgressBarValue(), 0);
        QVERIFY(g->ListArray().isEmpty());
    }

    void agregarFila()
    {
        FlexGridReport g;
        g.setCols(2);
        g.Limpiar();
        g.AddItem(QStringLiteral("A\t5"));
        QCOMPARE(g.rows(), 2);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("A"));
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("5"));
        QCOMPARE(g.TablaConsulta->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(g.TablaAuxiliar->TextMatrix(1, 0), QStringLiteral("1"));
        g.TablaConsulta->setRow(1);
        g.TablaConsulta->setCol(1);
        QCOMPARE(g.TablaConsulta->CellAlignment(), int(flexAlignLeftCenter));
        g.TablaConsulta->setCol(2);
        QCOMPARE(g.TablaConsulta->CellAlignment(), int(flexAlignGeneral));

        // Rows added one after another, painted as they come, then one removed: every
        // added row gets a key no other row has, and the paint reaches its own auxiliary row.
        g.AddItem(QStringLiteral("B\t6"));
        g.PintarFila(-1, ui::RGB(255, 0, 0));
        g.AddItem(QStringLiteral("C\t7"));
        g.PintarFila(-1, ui::RGB(0, 255, 0));
        QCOMPARE(columna(g.TablaAuxiliar, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        g.TablaAuxiliar->setRow(2);
        g.TablaAuxiliar->setCol(1);
        QCOMPARE(g.TablaAuxiliar->CellBackColor(), ui::RGB(255, 0, 0));
        g.TablaConsulta->setRow(2);
        g.EliminarFila();
        g.AddItem(QStringLiteral("D\t8"));
        g.PintarFila(-1, ui::RGB(0, 0, 255));
        QCOMPARE(columna(g.TablaAuxiliar, 0), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
        QCOMPARE(g.TextMatrix(3, 0), QStringLiteral("D"));
        g.TablaAuxiliar->setRow(2);
        QCOMPARE(g.TablaAuxiliar->CellBackColor(), ui::RGB(0, 255, 0));
        g.TablaAuxiliar->setRow(3);
        QCOMPARE(g.TablaAuxiliar->CellBackColor(), ui::RGB(0, 0, 255));
        // A fresh fill starts the keys again.
        g.setCols(2);
        g.Limpiar();
        g.AddItem(QStringLiteral("E\t9"));
        QCOMPARE(g.rows(), 2);
        QCOMPARE(g.TablaAuxiliar->TextMatrix(1, 0), QStringLiteral("1"));
        // Rows given cell by cell: a tab stays inside its cell, cells past the columns are
        // left out, and the keys go on from the rows before.
        g.AgregarFilas({{QStringLiteral("F\tG"), QStringLiteral("10"), QStringLiteral("sobra")}, {QStringLiteral("H")}});
        QCOMPARE(g.rows(), 4);
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("F\tG"));
        QCOMPARE(g.TextMatrix(2, 1), QStringLiteral("10"));
        QCOMPARE(g.TextMatrix(3, 0), QStringLiteral("H"));
        QCOMPARE(g.TextMatrix(3, 1), QString());
        QCOMPARE(g.TablaConsulta->Cols(), 3);
        QCOMPARE(columna(g.TablaAuxiliar, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(columna(g.TablaConsulta, 1), (QStringList{QStringLiteral("E"), QStringLiteral("F\tG"), QStringLiteral("H")}));
    }

    // The words of the search in their order, anywhere in the cell, without case.
    void filtrar_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QStringList>("quedan");
        QTest::newRow("palabras en orden")
            << "juan perez"
            << QStringList{QStringLiteral("JUAN CARLOS PEREZ"), QStringLiteral("perezjuan perez")};
        QTest::newRow("vacio") << ""
                               << QStringList{QStringLiteral("JUAN CARLOS PEREZ"),
                                              QStringLiteral("PEREZ JUAN"), QStringLiteral("perezjuan perez"),
                                              QStringLiteral("ANA MARIA"), QStringLiteral("LUIS 2")};
        QTest::newRow("interrogacion") << "an? m" << QStringList{QStringLiteral("ANA MARIA")};
        QTest::newRow("digito") << "luis #" << QStringList{QStringLiteral("LUIS 2")};
        QTest::newRow("lista") << "[AL][NU]"
                               << QStringList{QStringLiteral("JUAN CARLOS PEREZ"),
                                              QStringLiteral("PEREZ JUAN"), QStringLiteral("perezjuan perez"),
                                              QStringLiteral("ANA MARIA"), QStringLiteral("LUIS 2")};
        QTest::newRow("nada") << "zzz" << QStringList{};
    }
    void filtrar()
    {
        QFETCH(QString, clave);
        QFETCH(QStringList, quedan);
        auto g = grillaCargada();
        g->Filtrar(clave, QStringLiteral("Nombre"));
        QCOMPARE(columna(g->TablaConsulta, 1), quedan);
        QCOMPARE(g->TablaAuxiliar->Rows(), 6);  // the data stay
        QVERIFY(g->TablaConsulta->isVisible());
        // The shown rows keep their keys.
        for (int r = 1; r < g->TablaConsulta->Rows(); ++r) {
            const int rAux = filaAuxDeClave(*g, g->TablaConsulta->TextMatrix(r, 0));
            QCOMPARE(g->TablaAuxiliar->TextMatrix(rAux, 1), g->TablaConsulta->TextMatrix(r, 1));
        }
    }

    // An unknown column or a broken pattern is told to the user and shows no other rows.
    void filtroRechazado()
    {
        Mensajes m;
        auto g = grillaCargada();
        g->Filtrar(QStringLiteral("juan"), QStringLiteral("Nombre"));
        const QStringList antes = columna(g->TablaConsulta, 1);
        QCOMPARE(antes.size(), 3);
        g->Filtrar(QStringLiteral("ana"), QStringLiteral("Apellido"));
        g->Filtrar(QStringLiteral("ana"), QStringLiteral("9"));
        g->Filtrar(QStringLiteral("[ana"), QStringLiteral("Nombre"));
        QCOMPARE(columna(g->TablaConsulta, 1), antes);
        QCOMPARE(m.cajas.size(), 3);
        QVERIFY(m.cajas[0].texto.contains(QStringLiteral("Apellido")));
        QVERIFY(m.cajas[2].texto.contains(QStringLiteral("[ana")));
        // A number names a grid column directly.
        g->Filtrar(QStringLiteral("barra"), QStringLiteral("3"));
        QCOMPARE(columna(g->TablaConsulta, 1),
                 (QStringList{QStringLiteral("PEREZ JUAN"), QStringLiteral("LUIS 2")}));
    }

    // The user picks the column by clicking its header, types and presses Enter.
    void buscarComoElUsuario()
    {
        auto g = grillaCargada();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.get()));
        apoyo::clicCelda(g->TablaConsulta, 0, 3);
        QCOMPARE(g->LabelFiltro->text(), QStringLiteral("Filtro de Busqueda"));  // the switch is off
        g->setFiltro(true);
        QCOMPARE(g->TablaConsulta->y(), ui::Px(600));
        // The search box is finger-high, inside the header.
        QVERIFY(g->TextBuscar->height() >= ui::kLadoTactil);
        QVERIFY(g->Header->rect().contains(g->TextBuscar->geometry()));
        apoyo::clicCelda(g->TablaConsulta, 0, 3);
        QCOMPARE(g->LabelFiltro->text(), QStringLiteral("Filtro Area"));
        QVERIFY(g->TextBuscar->hasFocus());
        QCOMPARE(g->TextBuscar->text(), QString());  // emptied on focus
        QTest::keyClicks(g->TextBuscar, QStringLiteral("coc"));
        QCOMPARE(g->TablaConsulta->Rows(), 6);  // typing alone does not filter
        QTest::keyClick(g->TextBuscar, Qt::Key_Return);
        QCOMPARE(columna(g->TablaConsulta, 1),
                 (QStringList{QStringLiteral("JUAN CARLOS PEREZ"), QStringLiteral("ANA MARIA")}));
        // The magnifier does what Enter does.
        g->TextBuscar->setText(QStringLiteral("barra"));
        QTest::mouseClick(g->imgLupa, Qt::LeftButton);
        QCOMPARE(columna(g->TablaConsulta, 3),
                 (QStringList{QStringLiteral("Barra"), QStringLiteral("Barra")}));

        g->setFiltro(false);
        QCOMPARE(g->Header->height(), 0);
        QCOMPARE(g->TablaConsulta->y(), 0);
    }

    // On a station without keyboard the words are written on the on-screen keyboard: its
    // "ENTER" searches as Enter does.
    void buscarConElTeclado()
    {
        auto g = grillaCargada();
        g->setFiltro(true);
        apoyo::clicCelda(g->TablaConsulta, 0, 3);
        TecladoEnPantalla::AdjuntarCajas(g.get());
        AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
            t->TxtTeclado->setText(QStringLiteral("COC"));
            QTest::mouseClick(t->Label1.value(27), Qt::LeftButton);  // ENTER
        });
        QTest::mouseClick(g->TextBuscar, Qt::LeftButton);
        QTRY_COMPARE(columna(g->TablaConsulta, 1),
                     (QStringList{QStringLiteral("JUAN CARLOS PEREZ"), QStringLiteral("ANA MARIA")}));
    }

    // Clicking a data row keeps its texts and raises Click; double clicks on a header
    // sort ascending, then descending, and on a data row raise DblClick.
    void clicsYOrden()
    {
        auto g = grillaCargada();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        QSignalSpy clics(g.get(), &FlexGridReport::Click);
        QSignalSpy dobles(g.get(), &FlexGridReport::DblClick);
        apoyo::clicCelda(g->TablaConsulta, 4, 2);
        QCOMPARE(clics.count(), 1);
        QCOMPARE(g->ListArray(),
                 (QVariantList{QStringLiteral("ANA MARIA"), QStringLiteral("45"), QStringLiteral("Cocina")}));

        apoyo::clicCelda(g->TablaConsulta, 0, 2, true);
        QCOMPARE(columna(g->TablaConsulta, 2),
                 (QStringList{QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("12"),
                              QStringLiteral("30"), QStringLiteral("45")}));
        QCOMPARE(columna(g->TablaAuxiliar, 2), columna(g->TablaConsulta, 2));
        apoyo::clicCelda(g->TablaConsulta, 0, 2, true);
        QCOMPARE(columna(g->TablaConsulta, 2),
                 (QStringList{QStringLiteral("45"), QStringLiteral("30"), QStringLiteral("12"),
                              QStringLiteral("7"), QStringLiteral("3")}));
        QCOMPARE(dobles.count(), 0);
        apoyo::clicCelda(g->TablaConsulta, 2, 1, true);
        QCOMPARE(dobles.count(), 1);

        // A control placed anew starts the other way round.
        g->InitProperties();
        apoyo::clicCelda(g->TablaConsulta, 0, 2, true);
        QCOMPARE(columna(g->TablaConsulta, 2).first(), QStringLiteral("45"));
    }

    // After a sort and a filter, an edit in the pivot box changes the record the user
    // sees in both grids: the hidden row is found by its key.
    void edicionTrasOrdenYFiltro()
    {
        auto g = grillaCargada();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        apoyo::clicCelda(g->TablaConsulta, 0, 1, true);  // by name, ascending
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("ANA MARIA"));
        int teclas = 0;
        connect(g.get(), &FlexGridReport::TextPivoteKeyPress, this, [&](qint16& k) {
            QCOMPARE(k, qint16(13));
            ++teclas;
        });
        g->setRow(1);
        g->UbicarTextBox(QStringLiteral("edad "));
        QVERIFY(g->txtPivote->isVisible());
        QCOMPARE(g->txtPivote->Text(), QStringLiteral("45"));
        g->txtPivote->setText(QStringLiteral("46"));
        qint16 enter = 13;
        emit g->txtPivote->KeyPress(enter);
        QVERIFY(!g->txtPivote->isVisible());
        QCOMPARE(teclas, 1);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("46"));
        const int rAux = filaAuxDeClave(*g, g->TablaConsulta->TextMatrix(1, 0));
        QCOMPARE(g->TablaAuxiliar->TextMatrix(rAux, 1), QStringLiteral("ANA MARIA"));
        QCOMPARE(g->TablaAuxiliar->TextMatrix(rAux, 2), QStringLiteral("46"));
        QCOMPARE(g->TablaAuxiliar->TextMatrix(rAux, 0), QStringLiteral("4"));  // its key from the load

        // A scroll drops an edit in progress.
        QSignalSpy desplazamientos(g.get(), &FlexGridReport::Scroll);
        g->resize(600, 130);  // room for the header and about one row
        g->UbicarTextBox(0);
        QVERIFY(g->txtPivote->isVisible());
        g->TablaConsulta->setTopRow(2);
        QVERIFY(!g->txtPivote->isVisible());
        QVERIFY(desplazamientos.count() >= 1);
        g->resize(600, 400);

        // Filtered: query rows 1 and 2 show other auxiliary rows.
        g->Filtrar(QStringLiteral("perez"), QStringLiteral("Nombre"));
        QCOMPARE(columna(g->TablaConsulta, 1),
                 (QStringList{QStringLiteral("JUAN CARLOS PEREZ"), QStringLiteral("PEREZ JUAN"),
                              QStringLiteral("perezjuan perez")}));
        g->setTextMatrix(2, QStringLiteral("Area"), QStringLiteral("Terraza"));
        g->ValorS(3, 1, 8);
        for (const QString& nombre : {QStringLiteral("PEREZ JUAN"), QStringLiteral("perezjuan perez")}) {
            int r = -1;
            for (int k = 1; k < g->TablaAuxiliar->Rows(); ++k)
                if (g->TablaAuxiliar->TextMatrix(k, 1) == nombre) r = k;
            QVERIFY(r > 0);
            if (nombre == QLatin1String("PEREZ JUAN"))
                QCOMPARE(g->TablaAuxiliar->TextMatrix(r, 3), QStringLiteral("Terraza"));
            else
                QCOMPARE(g->TablaAuxiliar->TextMatrix(r, 2), QStringLiteral("8"));
        }
        // Only those rows changed.
        QCOMPARE(g->TablaAuxiliar->TextMatrix(filaAuxDeClave(*g, QStringLiteral("1")), 3),
                 QStringLiteral("Cocina"));
        // The edits are there when every row shows again.
        g->Filtrar(QString(), QStringLiteral("Nombre"));
        QVERIFY(columna(g->TablaConsulta, 3).contains(QStringLiteral("Terraza")));

        // The combo editor writes the same way.
        g->Filtrar(QStringLiteral("luis"), QStringLiteral("Nombre"));
        g->setRow(1);
        g->UbicarComboboxTabla(QStringLiteral("Area"));
        QVERIFY(g->Combo->isVisible());
        QCOMPARE(g->Combo->currentText(), QStringLiteral("Barra"));
        g->Combo->setEditText(QStringLiteral("Patio"));
        QTest::keyClick(g->Combo->lineEdit(), Qt::Key_Return);
        QVERIFY(!g->Combo->isVisible());
        QCOMPARE(g->TablaAuxiliar->TextMatrix(filaAuxDeClave(*g, QStringLiteral("5")), 3),
                 QStringLiteral("Patio"));
    }

    // Colours reach the row the user sees and stay through later searches; removed rows
    // take their texts, colours and key with them; new rows get keys of their own.
    void coloresYFilasTrasFiltro()
    {
        auto g = grillaCargada();
        const quint32 rojo = ui::RGB(255, 0, 0);
        g->Filtrar(QStringLiteral("cocina"), QStringLiteral("Area"));
        QCOMPARE(columna(g->TablaConsulta, 1),
                 (QStringList{QStringLiteral("JUAN CARLOS PEREZ"), QStringLiteral("ANA MARIA")}));
        g->ColorearCelda(rojo, 2, 1);  // ANA MARIA, grid column 1
        g->PintarFila(-1, ui::RGB(0, 0, 255));
        g->Filtrar(QStringLiteral("ana"), QStringLiteral("Nombre"));
        QCOMPARE(g->TablaConsulta->Rows(), 2);
        g->TablaConsulta->setRow(1);
        g->TablaConsulta->setCol(1);
        QCOMPARE(g->TablaConsulta->CellBackColor(), ui::RGB(0, 0, 255));  // painted after, over it
        g->TablaConsulta->setCol(3);
        QCOMPARE(g->TablaConsulta->CellBackColor(), ui::RGB(0, 0, 255));
        g->Filtrar(QStringLiteral("juan carlos"), QStringLiteral("Nombre"));
        g->TablaConsulta->setRow(1);
        g->TablaConsulta->setCol(1);
        QCOMPARE(g->TablaConsulta->CellBackColor(), quint32(0));  // untouched row

        // Remove PEREZ JUAN while only the Barra rows show.
        g->Filtrar(QStringLiteral("barra"), QStringLiteral("Area"));
        g->TablaConsulta->setRow(1);
        g->EliminarFila();
        QCOMPARE(columna(g->TablaConsulta, 1), QStringList{QStringLiteral("LUIS 2")});
        QCOMPARE(columna(g->TablaAuxiliar, 1),
                 (QStringList{QStringLiteral("JUAN CARLOS PEREZ"), QStringLiteral("perezjuan perez"),
                              QStringLiteral("ANA MARIA"), QStringLiteral("LUIS 2")}));
        QCOMPARE(columna(g->TablaAuxiliar, 0), (QStringList{QStringLiteral("1"), QStringLiteral("3"),
                                                            QStringLiteral("4"), QStringLiteral("5")}));
        g->AddItem(QStringLiteral("NUEVO\t1\tBarra"));
        QCOMPARE(g->TablaConsulta->TextMatrix(2, 0), QStringLiteral("6"));
        QCOMPARE(g->TablaAuxiliar->TextMatrix(5, 0), QStringLiteral("6"));
        g->setTextMatrix(2, 0, QStringLiteral("NUEVO 2"));
        QCOMPARE(g->TablaAuxiliar->TextMatrix(5, 1), QStringLiteral("NUEVO 2"));
        // The last row only removes itself; EliminaColumna hides and keeps the data.
        g->Filtrar(QString(), QStringLiteral("Nombre"));
        g->TablaConsulta->setRow(g->TablaConsulta->Rows() - 1);
        g->EliminarFila();
        QCOMPARE(g->TablaConsulta->Rows(), 5);
        QCOMPARE(g->TablaAuxiliar->Rows(), 5);
        g->EliminaColumna(QStringLiteral("Edad"));
        QCOMPARE(g->TablaConsulta->ColWidth(2), 0);
        QCOMPARE(g->TablaAuxiliar->ColWidth(2), 0);
        g->EliminaColumna(QStringLiteral("No existe"));
        QVERIFY(g->TablaConsulta->ColWidth(1) > 0);

        int fila = -1, col = -1, desdeFila = 1, desdeCol = 1;
        g->ColorearFilaColumna(g->TablaConsulta, rojo, fila, col, desdeFila, desdeCol);
        QCOMPARE(fila, 4);
        QCOMPARE(col, 3);
        g->TablaConsulta->setRow(4);
        g->TablaConsulta->setCol(1);
        QCOMPARE(g->TablaConsulta->CellBackColor(), rojo);
        g->TablaConsulta->setRow(1);
        g->TablaConsulta->setCol(3);
        QCOMPARE(g->TablaConsulta->CellBackColor(), rojo);
    }

    // The clipboard gets the shown rows, key column and tabs included.
    void copiar()
    {
        Mensajes m;
        auto g = grillaCargada({{QStringLiteral("A"), -1500.75, QStringLiteral("(v)")},
                                {QStringLiteral("dos\r\nlineas"), 2.0, QString()}});
        g->TablaConsulta->setTextMatrix(1, 2, QStringLiteral("-1.500,75"));
        g->cmdCopy->click();
        const QString texto = QGuiApplication::clipboard()->text();
        QCOMPARE(texto, QStringLiteral("\tNombre\tEdad\tArea\t\r\n"
                                       "1\tA\t-1500,75\t  (v)\t\r\n"
                                       "2\tdos lineas\t2\t\t\r\n"));
        QVERIFY(texto.startsWith(QLatin1Char('\t')));
        QCOMPARE(m.textos(),
                 QStringList{QStringLiteral("Las filas del Flexgrid se copiaron al portapapeles ")});

        g->Filtrar(QStringLiteral("zz"), QStringLiteral("Nombre"));
        g->cmdCopy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("\tNombre\tEdad\tArea\t\r\n"));
        g->TablaConsulta->setRows(0);
        g->cmdCopy->click();
        QCOMPARE(m.cajas.last().texto, QStringLiteral(" No hay datos en el FlexGrid para copiar"));
    }

    void ajustesGuardados()
    {
        FlexGridReport g;
        g.setCols(2);
        QVERIFY(!g.Filtro());
        ui::PropertyBag bolsa;
        g.WriteProperties(bolsa);
        QVERIFY(!bolsa.Contains(QStringLiteral("Filtro")));
        g.ReadProperties(ui::PropertyBag{{QStringLiteral("Filtro"), true}});
        QVERIFY(g.Filtro());
        g.WriteProperties(bolsa);
        QCOMPARE(bolsa.ReadProperty(QStringLiteral("Filtro")).toBool(), true);
        // The print icon: a screen that prints none of the grid's lists, or a station with no
        // printer, says so; else the screen prints.
        {
            Mensajes m;
            g.cmdPrint->click();
            QCOMPARE(m.textos(), QStringList{"Esta lista no se imprime: use \"Enviar a Excel\" o \"Copiar\""});
            QSignalSpy impresion(&g, &FlexGridReport::Imprimir);
            ImpresionCruda::IniciarCaptura({}, QString());
            Printer::Reiniciar();
            g.cmdPrint->click();
            QCOMPARE(impresion.count(), 0);
            QCOMPARE(m.textos().last(), QStringLiteral("No se pudo imprimir: no hay impresora disponible"));
            ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
            Printer::Reiniciar();
            g.cmdPrint->click();
            QCOMPARE(impresion.count(), 1);
            QCOMPARE(m.cajas.size(), 2);
            ImpresionCruda::TerminarCaptura();
            Printer::Reiniciar();
        }
        g.Titulo1(0);
        g.TablaConsulta->setRow(0);
        g.TablaConsulta->setCol(1);
        QVERIFY(g.TablaConsulta->CellFontBold());
        QCOMPARE(g.TablaConsulta->CellFontSize(), 12.0);
    }
};

TEBRIN_TEST(TestFlexGridReport)
#include "tst_flexgridreport.moc"
