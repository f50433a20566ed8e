// The button matrix: layout, pivot overlay, arrow keys, Enter and clicks in both modes.
#include "DialogoModal.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/MatrizBotones.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "platform/vb/VB.h"

#include <QMessageBox>
#include <QTest>
#include <memory>

using ModuleComponentes::Matriz;

namespace {
// A matrix of 800 x 400 pixels (12000 x 6000 twips), shown, with n buttons.
std::unique_ptr<MatrizBotones> Crear(int n, bool componente = false, int filas = 0, int columnas = 0)
{
    auto m = std::make_unique<MatrizBotones>();
    m->resize(800, 400);
    m->setNumeroElementos(qint16(n));
    m->setFilas(qint16(filas));
    m->setColumnas(qint16(columnas));
    m->Distribuir(componente, 7);
    for (int i = 0; i < n; ++i)
        m->setCaption(i, QStringLiteral("Opcion %1").arg(i));
    m->show();
    return m;
}

void Tecla(MatrizBotones* m, Qt::Key k)
{
    QTest::keyClick(m->txtDesplazamiento, k);
}
}  // namespace

class TestMatrizBotones : public QObject {
    Q_OBJECT
private slots:
    void sieteBotonesDosFilasDeCuatro()
    {
        auto m = Crear(7);
        QCOMPARE(m->separador(), 100);
        QCOMPARE(m->Matriz(), Matriz({{0, 1, 2, 3, 0}, {4, 5, 6, 0, 0}, {0, 0, 0, 0, 0}}));
        // (12000 - 4 x 100) / 4 = 2900 twips wide, |6000 - 2 x 100| / 2 = 2900 high
        QCOMPARE(m->BtnMenu->Item(0)->geometry(), QRect(0, 0, 193, 193));
        QCOMPARE(m->BtnMenu->Item(3)->geometry(), QRect(600, 0, 193, 193));
        QCOMPARE(m->BtnMenu->Item(6)->geometry(), QRect(400, 200, 193, 193));
        QCOMPARE(m->BtnMenu->UBound(), 7);  // the overlay
        QAbstractButton* marca = m->Overlay();
        QCOMPARE(marca->geometry(), m->BtnMenu->Item(0)->geometry());
        QCOMPARE(marca->font().pointSizeF(), m->BtnMenu->Item(0)->font().pointSizeF() + 2);
        QCOMPARE(static_cast<BotonComando*>(marca)->colorFondo(), ui::ColorVB(33023));
        QCOMPARE(static_cast<BotonComando*>(m->BtnMenu->Item(4))->colorFondo(), ui::ColorVB(0x8000000D));
        // Nothing is chosen yet: the mark waits for a key or a press.
        QVERIFY(marca->isHidden());
        Tecla(m.get(), Qt::Key_Right);
        QVERIFY(!marca->isHidden());
    }

    void filasYColumnasDadas()
    {
        auto conFilas = Crear(7, false, 3, 5);  // columns ignored: 7 / 3 rounded up
        QCOMPARE(conFilas->Matriz().size(), 4);
        QCOMPARE(conFilas->Matriz().first().size(), 4);
        auto conColumnas = Crear(7, false, 0, 2);
        QCOMPARE(conColumnas->Matriz().size(), 5);
        QCOMPARE(conColumnas->Matriz().first().size(), 3);
        auto uno = Crear(1);
        QCOMPARE(uno->Matriz(), Matriz({{0, 0}, {0, 0}}));
        QCOMPARE(uno->BtnMenu->Item(0)->geometry(), QRect(0, 0, 793, 393));
        QCOMPARE(uno->Overlay()->geometry(), uno->BtnMenu->Item(0)->geometry());
    }

    void enterYFlechas_data()
    {
        QTest::addColumn<QList<int>>("teclas");
        QTest::addColumn<int>("pivote");
        QTest::addColumn<bool>("pulsa");  // whether the Return clicks the pivot
        // Nothing chosen yet (the overlay hidden): a Return clicks no option unseen.
        QTest::newRow("enter sin moverse") << QList<int>{} << 0 << false;
        QTest::newRow("derecha") << QList<int>{Qt::Key_Right} << 1 << true;
        QTest::newRow("fila incompleta da la vuelta") << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << 4 << true;
        QTest::newRow("izquierda a celda vacia") << QList<int>{Qt::Key_Down, Qt::Key_Left} << 0 << true;
        QTest::newRow("arriba desde fila 0") << QList<int>{Qt::Key_Right, Qt::Key_Up} << 5 << true;
        QTest::newRow("arriba a celda vacia") << QList<int>{Qt::Key_Left, Qt::Key_Up} << 0 << true;
        QTest::newRow("abajo desde la ultima fila") << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down} << 1 << true;
    }
    void enterYFlechas()
    {
        QFETCH(QList<int>, teclas);
        QFETCH(int, pivote);
        QFETCH(bool, pulsa);
        auto m = Crear(7);
        QList<int> clics;
        connect(m.get(), &MatrizBotones::Click, this, [&](int i) { clics << i; });
        for (int k : teclas)
            Tecla(m.get(), Qt::Key(k));
        QCOMPARE(int(m->Pivote()), pivote);
        QCOMPARE(m->Overlay()->text(), QStringLiteral("Opcion %1").arg(pivote));
        QCOMPARE(m->Overlay()->pos(), m->BtnMenu->Item(pivote)->pos());
        QCOMPARE(m->Overlay()->isHidden(), !pulsa);
        Tecla(m.get(), Qt::Key_Return);
        QCOMPARE(clics, pulsa ? QList<int>({pivote}) : QList<int>());
        Tecla(m.get(), Qt::Key_Enter);  // the keypad's Enter alike
        QCOMPARE(clics, pulsa ? QList<int>({pivote, pivote}) : QList<int>());
    }

    void keyDownPuedeAnularLaTecla()
    {
        auto m = Crear(7);
        QList<int> clics;
        QList<int> vistas;
        connect(m.get(), &MatrizBotones::Click, this, [&](int i) { clics << i; });
        connect(m.get(), &MatrizBotones::KeyDown, this, [&](qint16& KeyCode) {
            vistas << KeyCode;
            if (KeyCode == 13 || KeyCode == 39)
                KeyCode = 0;
            else if (KeyCode == 40)
                KeyCode = 39;  // the host turns down into right
        });
        Tecla(m.get(), Qt::Key_Right);
        Tecla(m.get(), Qt::Key_Return);
        QCOMPARE(clics, QList<int>());
        Tecla(m.get(), Qt::Key_Down);
        QCOMPARE(m->Pivote(), qint16(1));
        QCOMPARE(vistas, QList<int>({39, 13, 40}));
    }

    void clicConRatonYSobreLaMarca()
    {
        auto m = Crear(7);
        QList<int> clics;
        connect(m.get(), &MatrizBotones::Click, this, [&](int i) { clics << i; });
        QTest::mouseClick(m->BtnMenu->Item(5), Qt::LeftButton);
        QCOMPARE(m->Pivote(), qint16(5));
        QCOMPARE(m->Overlay()->geometry(), m->BtnMenu->Item(5)->geometry());
        QCOMPARE(m->Overlay()->text(), QStringLiteral("Opcion 5"));
        QTest::mouseClick(m->Overlay(), Qt::LeftButton);  // the overlay clicks the pivot
        QCOMPARE(clics, QList<int>({5, 5}));
        Tecla(m.get(), Qt::Key_Return);  // the option touched shows chosen: Return clicks it
        QCOMPARE(clics, QList<int>({5, 5, 5}));

        QList<int> derechos;
        connect(m.get(), &MatrizBotones::ClickRight, this, [&](int i) { derechos << i; });
        QTest::mouseClick(m->BtnMenu->Item(2), Qt::RightButton);
        QCOMPARE(derechos, QList<int>({2}));
        QCOMPARE(clics.size(), 3);  // a right click is no click
    }

    void captionCeroTambienEnLaMarca()
    {
        auto m = Crear(4);
        m->setCaption(0, QStringLiteral("Mesas"));
        QCOMPARE(m->Overlay()->text(), QStringLiteral("Mesas"));
        m->setCaption(2, QStringLiteral("Caja"));
        QCOMPARE(m->Overlay()->text(), QStringLiteral("Mesas"));
        QCOMPARE(m->Caption(2), QStringLiteral("Caja"));

        // Distribuir again rebuilds everything: captions reset, pivot 0.
        Tecla(m.get(), Qt::Key_Right);
        QCOMPARE(m->Pivote(), qint16(1));
        m->Distribuir(false, 7);
        QCOMPARE(m->Pivote(), qint16(0));
        QCOMPARE(m->Caption(2), QStringLiteral("Mesas"));  // a copy of element 0
        QCOMPARE(m->BtnMenu->UBound(), 4);
        // Rebuilt, nothing shows chosen again: a Return clicks nothing.
        QVERIFY(m->Overlay()->isHidden());
        QList<int> clics;
        connect(m.get(), &MatrizBotones::Click, this, [&](int i) { clics << i; });
        Tecla(m.get(), Qt::Key_Return);
        QCOMPARE(clics, QList<int>());
    }

    void imagenesEscaladas()
    {
        auto m = Crear(4);  // 2 x 2 buttons of 393 x 193 px
        QPixmap foto(400, 200);
        foto.fill(Qt::red);
        m->BtnMenu->Item(1)->setEnabled(false);
        m->setPicture(1, foto);
        QCOMPARE(m->escalaImagen(), 0.7);
        const QPixmap puesta = m->Picture(1);
        QCOMPARE(puesta.deviceIndependentSize().toSize(), QSize(275, 135));  // 70 % of the button
        QVERIFY(m->Enabled(1));
        // the picture is fitted inside, 32 px smaller: transparent at the border, red in the middle
        const QImage imagen = puesta.toImage();
        QCOMPARE(imagen.pixelColor(imagen.width() / 2, imagen.height() / 2), QColor(Qt::red));
        QCOMPARE(imagen.pixelColor(1, 1).alpha(), 0);
    }

    void modoImagenes()
    {
        auto m = Crear(6, true, 2);
        QVERIFY(m->Modo());
        QVERIFY(!m->BtnMenu->Item(0)->isVisible());
        QCOMPARE(m->BtnMenu2->UBound(), 6);
        QCOMPARE(m->Matriz(), Matriz({{0, 1, 2, 0}, {3, 4, 5, 0}, {0, 0, 0, 0}}));
        QPixmap icono(32, 32);
        icono.fill(Qt::blue);
        m->setPicture(3, icono);  // unchanged, at its own size
        QCOMPARE(m->BtnMenu2->Item(3)->iconSize(), QSize(32, 32));
        QCOMPARE(static_cast<BotonComando*>(m->BtnMenu2->Item(0))->posicionImagen(), 7);
        QList<int> clics;
        connect(m.get(), &MatrizBotones::Click, this, [&](int i) { clics << i; });
        Tecla(m.get(), Qt::Key_Down);
        Tecla(m.get(), Qt::Key_Return);
        QTest::mouseClick(m->BtnMenu2->Item(2), Qt::LeftButton);
        QCOMPARE(clics, QList<int>({3, 2}));
        // Enabled always addresses the standard buttons, of which only element 0 exists.
        QVERIFY_THROWS_EXCEPTION(vb::Error, m->Enabled(2));
    }

    void flechaAntesDeDistribuir()
    {
        MatrizBotones m;
        m.resize(400, 300);
        m.show();
        QString mensaje;
        AlAbrirModal<QMessageBox>([&mensaje](QMessageBox* caja) {
            mensaje = caja->text();
            caja->accept();
        });
        Tecla(&m, Qt::Key_Right);
        QVERIFY2(mensaje.startsWith(QStringLiteral("Error 9 (")), qPrintable(mensaje));
        QVERIFY(mensaje.endsWith(
            QStringLiteral(") in procedure DesplazamientoMatrizTeclado of Control de usuario MatrizBotones")));
        QCOMPARE(m.Pivote(), qint16(0));

        // A picture that names no button: the same kind of message and no picture.
        AlAbrirModal<QMessageBox>([&mensaje](QMessageBox* caja) {
            mensaje = caja->text();
            caja->accept();
        });
        QVERIFY(m.Picture(9).isNull());
        QVERIFY(mensaje.endsWith(QStringLiteral(") in procedure Picture of Control de usuario MatrizBotones")));
    }

    void redimensionarReacomodaSinMoverLaMarca()
    {
        auto m = Crear(7);
        Tecla(m.get(), Qt::Key_Right);
        const QRect marca = m->Overlay()->geometry();
        m->resize(400, 200);
        QCOMPARE(m->BtnMenu->Item(1)->geometry(), QRect(100, 0, 93, 93));
        QCOMPARE(m->Overlay()->geometry(), marca);
        // A count raised without a new Distribuir: the buttons that exist are laid out.
        m->setNumeroElementos(9);
        m->resize(800, 400);
        QCOMPARE(m->BtnMenu->UBound(), 7);
        QCOMPARE(m->BtnMenu->Item(6)->geometry(), QRect(400, 200, 193, 193));
    }

    // A host that builds the matrix before its layout sizes it (a dialog not shown yet):
    // the buttons follow the resize, and the overlay an arrow shows covers the whole of
    // the pivot, as a touch's does.
    void flechaMarcaElBotonEnteroTrasElAjusteDelHost()
    {
        MatrizBotones m;
        m.resize(100, 30);  // a child widget's size before any layout
        m.setNumeroElementos(3);
        m.Distribuir(false, 7);
        m.resize(600, 200);
        m.show();
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
            Tecla(&m, k);
            QCOMPARE(m.Overlay()->geometry(), m.BtnMenu->Item(m.Pivote())->geometry());
        }
        QCOMPARE(m.Pivote(), qint16(1));
        QCOMPARE(m.BtnMenu->Item(1)->geometry(), QRect(200, 0, 193, 193));
    }

    void propiedadesGuardadas()
    {
        MatrizBotones m;
        QList<QString> avisos;
        connect(&m, &MatrizBotones::PropertyChanged, this, [&](const QString& n) { avisos << n; });
        m.ReadProperties({{QStringLiteral("BgBotonNormal"), ui::RGB(0, 128, 0)}, {QStringLiteral("separador"), 60}});
        QCOMPARE(m.BgBotonNormal(), ui::RGB(0, 128, 0));
        QCOMPARE(m.BgBotonPivote(), 33023u);
        QCOMPARE(m.separador(), 60);
        QVERIFY(avisos.contains(QStringLiteral("BgBotonNormal")));
        ui::PropertyBag bolsa;
        m.WriteProperties(bolsa);
        QVERIFY(bolsa.Contains(QStringLiteral("BgBotonNormal")));
        QVERIFY(!bolsa.Contains(QStringLiteral("BgBotonPivote")));  // default, not stored
        m.InitProperties();
        QCOMPARE(m.NumeroElementos(), qint16(1));
        QCOMPARE(m.separador(), 50);
        QCOMPARE(m.escalaImagen(), 1.0);
    }
};

TEBRIN_TEST(TestMatrizBotones)
#include "tst_MatrizBotones.moc"
