// The product editor driven as a user drives it: a new item under a picked class with a
// recipe, reopened and changed; the frames and the scrolling the flags bring; a failed
// save that keeps the editor open; deleting; a code that names nothing.

#include "Apoyo.h"
#include "CajasTactiles.h"
#include "DialogoModal.h"
#include "OpcionBarra.h"
#include "TestRegistry.h"
#include "screens/catalogue/PanelAcompanamientos.h"
#include "screens/catalogue/dlgProducto.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "screens/catalogue/DialogCategoriasInsumos.h"
#include "platform/ui/EstiloTactil.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>
#include <memory>

using apoyo::clic;
using apoyo::clicCelda;

class TestDlgProducto : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;

    // The editor as an opener shows it, without its modal loop.
    dlgProducto* abrir(const QString& codigo)
    {
        dlgProducto* e = dlgProducto::instance();
        e->Codigo = codigo;
        e->Form_Load();
        e->show();
        e->Activar();
        return e;
    }

    void lineaReceta(dlgProducto* e, const QString& codigo, const QString& nombre, const QString& cantidad)
    {
        clic(e->cmdAddRz);
        emit e->txtInusmoRz->SelectOption({codigo, nombre});
        e->txtCantidadRz->setText(cantidad);
        clic(e->cmdAceptarRz);
    }

    static int filaDe(FlexGrid* g, const QString& nombre)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == nombre)
                return r;
        return -1;
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        apoyo::ajustes();
        fixtura::categoria(*db, QStringLiteral("2101"), QStringLiteral("COCINA CALIENTE"));
        fixtura::insumo(*db, QStringLiteral("21010005"), QStringLiteral("CEBOLLA"), 1, 3);
        fixtura::insumo(*db, QStringLiteral("21010006"), QStringLiteral("HUEVO"), 1, 450);
        cajas = std::make_unique<CajasModales>();
    }
    void cleanup()
    {
        dlgProducto::instance()->hide();
        cajas.reset();
        db.reset();
        apoyo::restaurarAjustes();
    }

    void nuevoConRecetaYReabierto()
    {
        // The class picker comes first; its only category is final and closes it.
        cajas->acciones.insert(QStringLiteral("DialogCategoriasInsumos"), [](QWidget* w) {
            auto* d = static_cast<DialogCategoriasInsumos*>(w);
            QCOMPARE(d->MatrizBotones1->Caption(1), QStringLiteral("Regresar"));
            d->Pulsar(0);
        });
        dlgProducto* e = abrir(QString());
        QCOMPARE(e->Codigo, QStringLiteral("2101"));
        QCOMPARE(e->cboUnidadMedidida->currentText(), QStringLiteral("Unidad"));
        QCOMPARE(e->cboArea->currentText(), QStringLiteral("Seleccione Uno"));
        QVERIFY(!e->frmVenta->isVisible());

        clic(e->cmdGrabar);
        QCOMPARE(cajas->textos, QStringList{"Debe escribir un nombr de producto"});
        QVERIFY(e->isVisible());

        e->txtNombre->setText(QStringLiteral("arepa de choclo"));
        clic(e->chkVendo);
        QVERIFY(e->frmVenta->isVisible());
        e->txtPrecio->setText(QStringLiteral("6500"));
        e->cboArea->setCurrentText(QStringLiteral("COCINA"));
        e->cboCategoria->setCurrentText(QStringLiteral("ENTRADAS"));
        clic(e->chkPreparo);
        lineaReceta(e, QStringLiteral("21010005"), QStringLiteral("CEBOLLA"), QStringLiteral("20"));
        lineaReceta(e, QStringLiteral("21010006"), QStringLiteral("HUEVO"), QStringLiteral("1"));
        QCOMPARE(e->lblTotalReceta->text(), QStringLiteral("510,00"));
        // A second accept without a new pick adds nothing.
        clic(e->cmdAceptarRz);
        QCOMPARE(e->msgReceta->Rows(), 3);

        cajas->limpiar();
        clic(e->cmdGrabar);
        QCOMPARE(cajas->textos, QStringList{"Registro Correcto"});
        QVERIFY(!e->isVisible());
        QVERIFY(e->Codigo.isEmpty());
        const QString codigo =
            Uno(QStringLiteral("SELECT Codigo FROM INSUMOS WHERE Nombre = 'AREPA DE CHOCLO'")).toString();
        QVERIFY(codigo.startsWith(QStringLiteral("2101")));
        QCOMPARE(Uno(QStringLiteral("SELECT Costo FROM INSUMOS WHERE Codigo = ?"), {codigo}).toDouble(), 510.0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdProducto = ? AND tipo = 'FIJO'"), {codigo}), 2);
        QCOMPARE(Uno(QStringLiteral("SELECT PrecioUnidad FROM PRODUCTOS WHERE CodigoAB = ?"), {codigo}).toDouble(),
                 6500.0);

        // Reopened: the onion goes, the label follows at once and the save stores it.
        e = abrir(codigo);
        QVERIFY(e->chkVendo->isChecked());
        QVERIFY(e->chkPreparo->isChecked());
        QCOMPARE(e->lblCodigo->text(), QStringLiteral("Producto Codigo") + codigo);
        const int cebolla = filaDe(e->msgReceta, QStringLiteral("CEBOLLA"));
        QVERIFY(cebolla > 0);
        cajas->limpiar();
        clicCelda(e->msgReceta, cebolla, 6);
        QCOMPARE(cajas->titulos, QStringList{"Eliminar Registro"});
        QCOMPARE(e->msgReceta->Rows(), 2);
        QCOMPARE(e->lblTotalReceta->text(), QStringLiteral("450,00"));
        clic(e->cmdGrabar);
        QCOMPARE(Uno(QStringLiteral("SELECT Costo FROM INSUMOS WHERE Codigo = ?"), {codigo}).toDouble(), 450.0);
    }

    void marcosYDesplazamiento()
    {
        fixtura::insumo(*db, QStringLiteral("21010010"), QStringLiteral("RON BLANCO"), 1, 0, 0);
        dlgProducto* e = abrir(QStringLiteral("21010010"));
        QVERIFY(e->chkCompro->isChecked());  // a raw material
        QVERIFY(e->frmCompra->isVisible());
        QVERIFY(!e->VScroll->isVisible());
        for (QCheckBox* c : {e->chkVendo, e->chkCuento, e->chkPreparo, e->chkPresentacion})
            clic(c);
        clic(e->chkCombo);
        // "Lo preparo" clears "Lo compro"; the unit frame stays.
        QVERIFY(!e->chkCompro->isChecked());
        QVERIFY(e->frmCompra->isVisible());
        QVERIFY(e->VScroll->isVisible());
        // (options - viewport) / 480 twips, rounded, steps down from the top; the frames
        // stacked one under the other.
        QCOMPARE(e->VScroll->maximum(),
                 int(std::lround(double(e->frmOpciones->height() - e->frmContenedor->height()) / ui::Px(480))));
        QCOMPARE(e->VScroll->minimum(), 0);
        QVERIFY(e->VScroll->maximum() > 1);
        QCOMPARE(e->VScroll->value(), 0);
        e->VScroll->setValue(2);
        QCOMPARE(e->frmOpciones->y(), ui::Px(-960));
        // As a finger moves it: the slider starts at the top, and the arrow at the bar's foot
        // moves the options up, one step at a time.
        e->VScroll->setValue(0);
        const QStyleOptionSlider barra = OpcionBarra(e->VScroll);
        const QRect corredera = e->VScroll->style()->subControlRect(QStyle::CC_ScrollBar, &barra,
                                                                    QStyle::SC_ScrollBarSlider, e->VScroll);
        const QRect flecha = e->VScroll->style()->subControlRect(QStyle::CC_ScrollBar, &barra,
                                                                 QStyle::SC_ScrollBarAddLine, e->VScroll);
        QVERIFY2(corredera.top() < e->VScroll->height() / 4, qPrintable(QString::number(corredera.top())));
        QTest::mouseClick(e->VScroll, Qt::LeftButton, {}, flecha.center());
        QCOMPARE(e->frmOpciones->y(), -ui::Px(480));
        QTest::mouseClick(e->VScroll, Qt::LeftButton, {}, flecha.center());
        QCOMPARE(e->frmOpciones->y(), -ui::Px(960));
        QCOMPARE(e->frmVenta->y(), e->frmCompra->height());
        QCOMPARE(e->frmPresentacion->y(), e->frmRz->y() + e->frmRz->height());

        // "Lo vendo" cleared takes "Combo" with it; ticked again it does not bring it back.
        clic(e->chkVendo);
        QVERIFY(!e->chkCombo->isChecked());
        clic(e->chkVendo);
        QVERIFY(!e->chkCombo->isChecked());
        for (QCheckBox* c : {e->chkVendo, e->chkPreparo, e->chkPresentacion})
            clic(c);
        QVERIFY(!e->VScroll->isVisible());
        QCOMPARE(e->frmOpciones->y(), 0);
    }

    // With the program's touch style, every frame the flags show is as high as its controls
    // at a finger's size need: each control a finger hits or types in is 40 px high and lies inside its
    // frame, and the scroll bar's last step shows the last frame whole.
    void marcosTactiles()
    {
        const QString estilo = QApplication::style()->name();
        ui::InstalarEstiloTactil();
        fixtura::insumo(*db, QStringLiteral("21010010"), QStringLiteral("RON BLANCO"), 1, 0, 0);
        dlgProducto* e = abrir(QStringLiteral("21010010"));
        for (QCheckBox* c : {e->chkVendo, e->chkCuento, e->chkPreparo, e->chkPresentacion, e->chkCombo})
            clic(c);
        // The entry panels open too: a side item's, a recipe line's, a presentation's.
        clic(e->cmdAddAdicional);
        clic(e->cmdAddRz);
        clic(e->cmdAddPresentacion);
        QVERIFY(e->Adicionales->cpxDatoAcompanamiento->isVisible() && e->cpxRz->isVisible() &&
                e->cpxPresentacion->isVisible());
        QStringList faltas;
        for (QGroupBox* m : {e->frmCompra, e->frmVenta, e->frmAdicionales, e->frmInventario, e->frmRz, e->frmPresentacion}) {
            QVERIFY(m->isVisibleTo(e));
            for (QWidget* w : m->findChildren<QWidget*>()) {
                const bool dedo = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                                  qobject_cast<TextValidador*>(w);
                if (!dedo || !w->isVisibleTo(e) || w->parentWidget() != m)
                    continue;
                if (w->height() < ui::kLadoTactil)
                    faltas << QStringLiteral("%1 de %2 px en %3").arg(w->objectName(), QString::number(w->height()), m->title());
                if (!m->rect().contains(w->geometry()))
                    faltas << QStringLiteral("%1 fuera de %2").arg(w->objectName(), m->title());
            }
        }
        faltas << tebrin_test::CajasNoTactiles(e);
        e->VScroll->setValue(e->VScroll->maximum());
        const int fin = e->frmOpciones->y() + e->frmPresentacion->geometry().bottom();
        if (fin >= e->frmContenedor->height())
            faltas << QStringLiteral("el ultimo marco termina en %1 de %2 px").arg(fin).arg(e->frmContenedor->height());
        QApplication::setStyle(estilo);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // A Return typed in a box of the entry panels presses no button of the editor: none of
    // them opens a dialog ("Cargar Imagen" would ask for a file).
    void returnEnLosPanelesNoPulsaBotones()
    {
        dlgProducto* e = abrir(QStringLiteral("21010005"));
        for (QCheckBox* c : {e->chkVendo, e->chkPreparo, e->chkPresentacion, e->chkCombo})
            if (!c->isChecked())
                clic(c);
        clic(e->cmdAddAdicional);
        clic(e->cmdAddRz);
        clic(e->cmdAddPresentacion);
        QList<QPointer<QLineEdit>> cajas;
        for (QWidget* panel : {static_cast<QWidget*>(e->Adicionales->cpxDatoAcompanamiento), static_cast<QWidget*>(e->cpxRz),
                               static_cast<QWidget*>(e->cpxPresentacion)}) {
            QVERIFY(panel->isVisible());
            for (QLineEdit* caja : panel->findChildren<QLineEdit*>())
                if (caja->isVisible() && caja->isEnabled() && !caja->isReadOnly())
                    cajas << caja;
        }
        QVERIFY(cajas.size() >= 4);
        // A dialog over the editor is noted and closed.
        QStringList abiertos;
        QString caja;
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, this, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (d && d != e && d->isVisible()) {
                abiertos << caja + QStringLiteral(": ") + QString::fromLatin1(d->metaObject()->className());
                d->close();
            }
        });
        vigia.start(20);
        for (const QPointer<QLineEdit>& c : cajas) {
            if (!c || !c->isVisible())
                continue;
            caja = c->parentWidget()->objectName();
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Return);
            QTest::qWait(60);
        }
        QVERIFY2(abiertos.isEmpty(), qPrintable(abiertos.join(QLatin1Char('\n'))));
    }

    // A save that fails half way says so and keeps the editor open with the user's data.
    void grabarFallidoNoCierra()
    {
        fixtura::insumo(*db, QStringLiteral("21010010"), QStringLiteral("RON BLANCO"), 1, 30000);
        db->exec(QStringLiteral("CREATE TRIGGER t_falla BEFORE INSERT ON PRODUCTOS BEGIN SELECT RAISE(ABORT, "
                                "'sin espacio'); END"));
        dlgProducto* e = abrir(QStringLiteral("21010010"));
        e->txtNombre->setText(QStringLiteral("RON BLANCO 750"));
        clic(e->chkVendo);
        e->txtPrecio->setText(QStringLiteral("abc"));
        e->cboArea->setCurrentText(QStringLiteral("BAR"));
        e->cboCategoria->setCurrentText(QStringLiteral("LICORES"));
        clic(e->cmdGrabar);
        // Letters in the price read 0: no product row is asked for, the save goes through.
        QCOMPARE(e->txtPrecio->Text(), QStringLiteral("0"));
        QCOMPARE(cajas->textos, QStringList{"Registro Correcto"});
        QCOMPARE(Uno(QStringLiteral("SELECT Nombre FROM INSUMOS WHERE Codigo = '21010010'")).toString(),
                 QStringLiteral("RON BLANCO 750"));

        e = abrir(QStringLiteral("21010010"));
        cajas->limpiar();
        clic(e->chkVendo);
        e->txtPrecio->setText(QStringLiteral("90000"));
        e->cboArea->setCurrentText(QStringLiteral("BAR"));
        e->cboCategoria->setCurrentText(QStringLiteral("LICORES"));
        e->txtNombre->setText(QStringLiteral("RON"));
        clic(e->cmdGrabar);
        QCOMPARE(cajas->textos.size(), 1);
        QVERIFY2(cajas->textos.first().contains(QStringLiteral("sin espacio")), qPrintable(cajas->textos.first()));
        QVERIFY(e->isVisible());
        QCOMPARE(e->txtNombre->Text(), QStringLiteral("RON"));
        QCOMPARE(Uno(QStringLiteral("SELECT Nombre FROM INSUMOS WHERE Codigo = '21010010'")).toString(),
                 QStringLiteral("RON BLANCO 750"));
    }

    void eliminar()
    {
        fixtura::insumo(*db, QStringLiteral("21010020"), QStringLiteral("ARROZ CON LECHE"));
        fixtura::producto(*db, QStringLiteral("21010020"), QStringLiteral("ARROZ CON LECHE"), 7000);
        fixtura::linea(*db, QStringLiteral("21010020"), QStringLiteral("21010006"), 1);
        db->exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, CodigoAB) VALUES ('3', 'ARROZ CON "
                                "LECHE', '21010020')"));
        dlgProducto* e = abrir(QStringLiteral("21010020"));
        clic(e->cmdEliminar);
        QCOMPARE(cajas->textos, QStringList{"No se puede eliminar, el insumo se encuentra en uso "});
        QVERIFY(e->isVisible());

        db->exec(QStringLiteral("DELETE FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'"));
        cajas->limpiar();
        clic(e->cmdEliminar);
        QCOMPARE(cajas->textos, (QStringList{"Esta seguro de eliminar el insumo ARROZ CON LECHE",
                                             "El insumo se ha eliminado correctamente"}));
        QVERIFY(!e->isVisible());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM INSUMOS WHERE Codigo = '21010020'")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CodigoAB = '21010020'")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdProducto = '21010020'")), 0);
    }

    void codigoSinInsumo()
    {
        dlgProducto* e = abrir(QStringLiteral("21019999"));
        QCOMPARE(cajas->textos, QStringList{"No existe un insumo con el codigo 21019999"});
        QVERIFY(!e->isVisible());
        QVERIFY(e->Codigo.isEmpty());
    }
};

TEBRIN_TEST(TestDlgProducto)
#include "tst_dlgProducto.moc"
