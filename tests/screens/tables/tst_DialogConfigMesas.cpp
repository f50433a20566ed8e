// The floor-plan editor driven as an administrator drives it: opening a new or a stored
// plan, adding, dragging, resizing, typing and renaming tables, filling a zone with a
// grid, removing zones, and saving (or not) the plan.

#include <QLayout>
#include <QScrollArea>

#include "DialogoModal.h"
#include "FilasMesas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Mesas.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "screens/tables/DialogConfigMesas.h"

#include <QGroupBox>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {


// Answers the next message box and keeps its text.
QString* AlMensaje()
{
    // Allocated on the heap because the box opens after this function has returned. The caller
    // reads the text once the click is over and then deletes it.
    auto* texto = new QString;
    AlAbrirModal<QMessageBox>([texto](QMessageBox* m) {
        *texto = m->text();
        // Closing the box ends its modal loop; until then the click that opened it does not
        // return.
        m->accept();
    });
    return texto;
}

// A stored plan: two zones, tables 1 and 2 in zone 0, table 9 in zone 1.
void PlanoGuardado(TestDb& db)
{
    // Insertion order matters to the tests: tables 1, 2 and 9 end up at indexes 0, 1 and 2 in the
    // editor, and the tests address them by index, not by number.
    ZonaFixture(db, QStringLiteral("0"), QStringLiteral("Salon"));
    ZonaFixture(db, QStringLiteral("1"), QStringLiteral("Bar"));
    // The numbers after the zone are top, left, width and height, so table 1 has left 600 and top
    // 300. They are twips, 15 to a pixel here.
    MesaFixture(db, QStringLiteral("1"), 0, 300, 600, 1200, 900);
    MesaFixture(db, QStringLiteral("2"), 0, 3000, 3000, 1200, 900);
    MesaFixture(db, QStringLiteral("9"), 1, 150, 150, 900, 900);
}

// A mouse event delivered straight to the control, as the window system would during a
// drag (the pressed control keeps receiving the pointer).
void Raton(QWidget* w, QEvent::Type tipo, QPoint pos)
{
    // In Qt a release event names the button that went up but no longer lists it as held, while a
    // press or a move lists it.
    const Qt::MouseButtons botones = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // pos is relative to the control, and the global point is worked out from where the control
    // stands at this moment.
    QMouseEvent e(tipo, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, botones, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QStringList Visibles(const DialogConfigMesas* d)
{
    QStringList l;
    // isHidden() reports only whether the button itself was hidden, so the answer does not depend
    // on the window being on screen.
    for (int i : d->ButtonMesa->Indices())
        if (!d->ButtonMesa->Item(i)->isHidden()) l << d->ButtonMesa->Item(i)->text();
    return l;
}

}  // namespace

// Each test stores its plan first and only then calls Abrir, because the editor shows what it
// finds in the database. The TestDb is local to the test, so it is already gone when cleanup
// destroys the editor. Positions are checked in twips through RectMesa and in pixels through
// geometry(). Any step that opens a message box needs its answer registered beforehand, since the
// box blocks the call that opens it.
class TestDialogConfigMesas : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogConfigMesas> m_d;

    DialogConfigMesas* Abrir()
    {
        m_d = std::make_unique<DialogConfigMesas>();
        // Stands in for the image choice so that no test waits for someone to pick a file.
        m_d->ElegirImagen = [](const QString&) { return QString(); };
        m_d->show();
        // m_d keeps ownership; the pointer is good until the next Abrir or until cleanup.
        return m_d.get();
    }

private slots:
    // Runs after a failed test too, so an editor left open does not reach the next one.
    void cleanup() { m_d.reset(); }

    void planNuevo()
    {
        TestDb db;
        ZonaFixture(db, QStringLiteral("0"), QStringLiteral("Vieja"));  // zones without tables: a new plan
        DialogConfigMesas* d = Abrir();
        // "Vieja" is not loaded: without tables there is no stored plan, and the editor starts
        // with one zone of its own.
        QCOMPARE(d->Zonas().size(), 1);
        QCOMPARE(d->ButtonZona->Item(0)->text(), QStringLiteral("Zona 1"));
        QVERIFY(Visibles(d).isEmpty());
        d->BtnAdMesa->click();
        QCOMPARE(Visibles(d), QStringList{"00"});
        // The first table added sits at index 1, although it is the only one visible. Its 1500
        // twips at 15 to a pixel give the 100 pixels checked next.
        QCOMPARE(d->RectMesa(1), QRectF(0, 0, 1500, 1500));
        QCOMPARE(d->ButtonMesa->Item(1)->geometry(), QRect(0, 0, 100, 100));

        QString* mensaje = AlMensaje();
        d->CommandGrabar->click();
        QCOMPARE(*mensaje, QStringLiteral("El mapa se ha guardado correctamente"));
        delete mensaje;
        QVERIFY(!d->isVisible());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ZONAS WHERE Nombre = 'Zona 1'")), 1);
        // Saving replaces the stored zones, so "Vieja" is gone and only the new one remains.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ZONAS")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MESAS WHERE idmesa = '00' AND ancho = 1500")), 1);
    }

    // The left column is whole on a 1024x768 station: under a title bar of about 25 px the
    // window has 743 px; it opens as tall as its column where the screen allows it.
    void columnaEnteraEnLaPantalla()
    {
        TestDb db;
        DialogConfigMesas* d = Abrir();
        auto* columna = d->findChild<QScrollArea*>(QStringLiteral("columna"));
        QVERIFY(columna && columna->widget());
        const QMargins m = d->layout()->contentsMargins();
        // The height needed is what the column asks for plus the layout's top and bottom margins.
        const int necesita = columna->widget()->sizeHint().height() + m.top() + m.bottom();
        QVERIFY2(necesita <= 743, qPrintable(QString::number(necesita)));
        const int libre = d->screen()->availableGeometry().height();
        // On a screen with less free height than the column needs, the window is only required to
        // reach that free height.
        QVERIFY2(d->height() >= qMin(necesita, libre), qPrintable(QStringLiteral("%1 de %2").arg(d->height()).arg(necesita)));
    }

    void cuadriculaYGrabar()
    {
        TestDb db;
        PlanoGuardado(db);
        DialogConfigMesas* d = Abrir();
        // The editor opens on the first zone, so table 9 of zone 1 is loaded but hidden.
        QCOMPARE(Visibles(d), (QStringList{"1", "2"}));
        // Three rows by two columns starting at 20 give six tables, 20 to 25, numbered along each
        // row.
        d->TextFilas->setText(QStringLiteral("3"));
        d->TextColumnas->setText(QStringLiteral("2"));
        d->TextMesaInicial->setText(QStringLiteral("20"));
        d->BtnCuadricula->click();
        QCOMPARE(Visibles(d), (QStringList{"20", "21", "22", "23", "24", "25"}));
        // The three stored tables keep indexes 0 to 2, so the grid starts at 3. Cells are 4500 by
        // 2500: index 4 is the second column of the first row, and index 8 is the second column of
        // the third, at left 4500 and top 2 x 2500 = 5000.
        QCOMPARE(d->RectMesa(3), QRectF(0, 0, 4500, 2500));
        QCOMPARE(d->RectMesa(4), QRectF(4500, 0, 4500, 2500));
        QCOMPARE(d->RectMesa(8), QRectF(4500, 5000, 4500, 2500));

        QString* mensaje = AlMensaje();
        d->CommandGrabar->click();
        delete mensaje;
        // Zone 1's table stays; zone 0 holds the grid, at its places (top in posicionX).
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MESAS")), 7);
        // Of the three stored tables, the grid replaces the two in zone 0 and adds six, which
        // makes the seven counted above.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MESAS WHERE idmesa IN ('1', '2')")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MESAS WHERE idmesa = '9' AND Zona = 1")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MESAS WHERE idmesa = '25' AND posicionX = 5000 AND posicionY = 4500 "
                                       "AND ancho = 4500 AND Alto = 2500 AND Zona = 0")),
                 1);
    }

    void cuadriculaRechazada_data()
    {
        QTest::addColumn<QString>("filas");
        QTest::addColumn<QString>("columnas");
        QTest::addColumn<QString>("inicial");
        QTest::newRow("letter") << "a" << "2" << "1";
        QTest::newRow("zero columns") << "2" << "0" << "1";
        // 40000 is beyond 32767, the largest signed 16-bit number.
        QTest::newRow("past 16 bits") << "40000" << "1" << "1";
        QTest::newRow("first not a number") << "2" << "2" << "x";
        // Each entry fits by itself, but four tables from 32766 would run up to 32769, past the
        // 16-bit limit.
        QTest::newRow("numbers past 16 bits") << "2" << "2" << "32766";
    }
    void cuadriculaRechazada()
    {
        QFETCH(QString, filas);
        QFETCH(QString, columnas);
        QFETCH(QString, inicial);
        TestDb db;
        PlanoGuardado(db);
        DialogConfigMesas* d = Abrir();
        d->TextFilas->setText(filas);
        d->TextColumnas->setText(columnas);
        d->TextMesaInicial->setText(inicial);
        QString* mensaje = AlMensaje();
        d->BtnCuadricula->click();
        QCOMPARE(*mensaje, QStringLiteral("Hay una insconsistencia en los datos suministrados"));
        delete mensaje;
        // Mesas() holds the tables of both zones, hidden ones included, so three means that the
        // refused grid neither added nor removed any.
        QCOMPARE(d->Mesas().size(), 3);
        QCOMPARE(Visibles(d), (QStringList{"1", "2"}));
    }

    void arrastrarYRedimensionar()
    {
        TestDb db;
        PlanoGuardado(db);
        DialogConfigMesas* d = Abrir();
        QAbstractButton* b = d->ButtonMesa->Item(1);  // table 2: left 3000, top 3000
        // The press selects the table and fixes the point from which the drag is measured.
        Raton(b, QEvent::MouseButtonPress, QPoint(10, 10));
        QCOMPARE(d->MesaSeleccionada(), 1);
        QCOMPARE(d->TextNombreMesa->text(), QStringLiteral("2"));
        QVERIFY(d->ComTamDer->isVisible());
        // The handle marks the bottom-right corner: 3000 + 1200 = 4200 across and 3000 + 900 =
        // 3900 down.
        QCOMPARE(d->RectAgarradera(d->ComTamDer).topLeft(), QPointF(4200, 3900));
        // Up past the top edge stops at 0; right past the edge keeps going.
        Raton(b, QEvent::MouseMove, QPoint(10 + 900, 10 - 900));
        // The release repeats the position of the move and must not add the distance a second
        // time. The 900 pixels count once, as 900 x 15 = 13500 twips to the right.
        Raton(b, QEvent::MouseButtonRelease, QPoint(10 + 900, 10 - 900));
        QCOMPARE(d->RectMesa(1), QRectF(3000 + 900 * 15, 0, 1200, 900));
        QCOMPARE(d->TxtY->text(), QStringLiteral("0"));

        // Bottom-right handle dropped above and left of the table: 50 x 50.
        d->TxtX->setText(QStringLiteral("3000"));
        // Enter applies the value typed in the box. Both coordinates are put back so that the
        // resizing below starts from round numbers.
        QTest::keyClick(d->TxtX, Qt::Key_Return);
        d->TxtY->setText(QStringLiteral("3000"));
        QTest::keyClick(d->TxtY, Qt::Key_Return);
        QCOMPARE(d->RectMesa(1), QRectF(3000, 3000, 1200, 900));
        // The target is a point of the plan; subtracting the handle's position turns it into the
        // handle's own coordinates, which a mouse event needs.
        const QPoint destino = ui::PointTw(1500, 1500) - d->ComTamDer->pos();
        Raton(d->ComTamDer, QEvent::MouseButtonPress, QPoint(3, 3));
        // No move is sent in between: the release position alone decides the size. The target lies
        // above and left of the table's corner, so both sides stop at the minimum of 50.
        Raton(d->ComTamDer, QEvent::MouseButtonRelease, destino);
        QCOMPARE(d->RectMesa(1), QRectF(3000, 3000, 50, 50));

        // Top-left handle: that corner moves, the bottom-right one stays.
        d->TxtAncho->setText(QStringLiteral("1200"));
        QTest::keyClick(d->TxtAncho, Qt::Key_Return);
        d->TxtAlto->setText(QStringLiteral("900"));
        QTest::keyClick(d->TxtAlto, Qt::Key_Return);
        // A centre of (2550, 2850) puts the corner at (2500, 2900). The opposite corner stays at
        // (4200, 3900), so the width becomes 4200 - 2500 = 1700 and the height 3900 - 2900 = 1000.
        d->SoltarAgarradera(d->ComTamIzq, QPointF(2550, 2850));  // handle centre
        QCOMPARE(d->RectMesa(1), QRectF(2500, 2900, 1700, 1000));

        // Enter in a box without a number changes nothing; the scroll bar sets the value.
        d->TxtAlto->setText(QString());
        QTest::keyClick(d->TxtAlto, Qt::Key_Return);
        QCOMPARE(d->RectMesa(1).height(), 1000.0);
        // Unlike the boxes, the bar acts at once, and the box beside it must follow.
        d->VScrollW->setValue(2000);
        QCOMPARE(d->RectMesa(1).width(), 2000.0);
        QCOMPARE(d->TxtAncho->text(), QStringLiteral("2000"));
    }

    void teclaRenombraYRepetidoRechazado()
    {
        TestDb db;
        PlanoGuardado(db);
        DialogConfigMesas* d = Abrir();
        QAbstractButton* b = d->ButtonMesa->Item(1);
        Raton(b, QEvent::MouseButtonPress, QPoint(5, 5));
        Raton(b, QEvent::MouseButtonRelease, QPoint(5, 5));
        // The first key after selecting a table replaces its name: "2" becomes "1", not "21".
        QTest::keyClick(b, Qt::Key_1);
        QCOMPARE(b->text(), QStringLiteral("1"));
        QCOMPARE(d->Mesas().at(1).IdMesa, QStringLiteral("1"));
        // Typing in the name box adds to what it holds, so "1" becomes "11", and the button
        // follows each change.
        QTest::keyClicks(d->TextNombreMesa, QStringLiteral("1"));
        QCOMPARE(b->text(), QStringLiteral("11"));
        d->TextNombreMesa->setText(QStringLiteral("1"));

        // Two tables "1": refused, naming it; nothing written; the editor stays open.
        QString* mensaje = AlMensaje();
        d->CommandGrabar->click();
        QCOMPARE(*mensaje, QStringLiteral("El número de mesa 1 está repetido: cada mesa debe tener su propio número."));
        delete mensaje;
        QVERIFY(d->isVisible());
        // Table 2 is still stored under its old number, which shows that the refused save did not
        // write the rename.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MESAS WHERE idmesa = '2'")), 1);
    }

    void eliminarZonaRenumera()
    {
        TestDb db;
        ZonaFixture(db, QStringLiteral("0"), QStringLiteral("Salon"));
        ZonaFixture(db, QStringLiteral("1"), QStringLiteral("Bar"));
        ZonaFixture(db, QStringLiteral("2"), QStringLiteral("Terraza"));
        MesaFixture(db, QStringLiteral("1"), 0, 0, 0, 900, 900);
        MesaFixture(db, QStringLiteral("5"), 1, 0, 0, 900, 900);
        MesaFixture(db, QStringLiteral("7"), 2, 0, 0, 900, 900);
        DialogConfigMesas* d = Abrir();
        // Switching zone matters twice: it changes the tables shown and selects the zone that the
        // name box and the removal act on.
        d->ButtonZona->Item(1)->click();
        QCOMPARE(Visibles(d), QStringList{"5"});
        d->TextNombrePiso->setText(QStringLiteral("Barra"));
        QCOMPARE(d->ButtonZona->Item(1)->text(), QStringLiteral("Barra"));
        d->cmdEliminarZona->click();
        QCOMPARE(d->Zonas().size(), 2);
        QCOMPARE(d->Zonas().at(1).Nombre, QStringLiteral("Terraza"));
        // Zone ids follow the position in the list. With "Barra" removed, "Terraza" drops from id
        // 2 to 1, and its table must change with it or it would point at a zone that no longer
        // exists.
        QCOMPARE(d->Zonas().at(1).Id, QStringLiteral("1"));
        QCOMPARE(d->Mesas().at(2).Zona, qint16(1));
        // The removed zone's table stays in the list, marked inactive, so the indexes of the
        // tables after it do not shift: table 7 is still at 2.
        QVERIFY(!d->Mesas().at(1).Activa);
        d->ButtonZona->Item(1)->click();
        QCOMPARE(Visibles(d), QStringList{"7"});

        // The only zone left cannot be removed.
        d->cmdEliminarZona->click();
        // Two zones remain before these clicks: the first removes one, and this one must be
        // refused.
        d->cmdEliminarZona->click();
        QCOMPARE(d->Zonas().size(), 1);
    }

    // "Salir" leaves as closing the window does, question and all.
    void cerrarSinGrabar_data()
    {
        QTest::addColumn<bool>("salir");
        QTest::newRow("cierre de la ventana") << false;
        QTest::newRow("Salir") << true;
    }
    void cerrarSinGrabar()
    {
        QFETCH(bool, salir);
        TestDb db;
        PlanoGuardado(db);
        DialogConfigMesas* d = Abrir();
        const auto cerrar = [d, salir] {
            if (salir)
                QTest::mouseClick(d->cmdSalir, Qt::LeftButton);
            else
                d->close();
        };
        QVERIFY(d->cmdSalir->width() >= ui::kLadoTactil && d->cmdSalir->height() >= ui::kLadoTactil);
        d->cmdAgregarZona->click();
        d->BtnAdMesa->click();
        // BtnDelMesa works on the selected table, so table 1 is pressed first. Once it is removed,
        // the handles have nothing to surround and must be hidden.
        Raton(d->ButtonMesa->Item(0), QEvent::MouseButtonPress, QPoint(5, 5));
        Raton(d->ButtonMesa->Item(0), QEvent::MouseButtonRelease, QPoint(5, 5));
        d->BtnDelMesa->click();
        QVERIFY(!d->ComTamIzq->isVisible());
        // Closing with changes asks first: "No" keeps the editor open with them, "Sí" drops them.
        const QString kPregunta = QStringLiteral("Hay cambios sin grabar en el mapa. ¿Desea salir sin guardarlos?");
        // "No" has to come first: it leaves the editor open with its changes, so the second pass
        // can ask the same question again.
        for (const QString& respuesta : {QStringLiteral("No"), QStringLiteral("Sí")}) {
            // Shared with the handler, so the text lives as long as either of them needs it.
            auto texto = std::make_shared<QString>();
            AlAbrirModal<QMessageBox>([texto, respuesta](QMessageBox* m) {
                *texto = m->text();
                // Buttons are found by their visible text; the ampersand that marks a shortcut key
                // is removed from a copy before comparing.
                for (QAbstractButton* b : m->buttons())
                    if (b->text().remove(QLatin1Char('&')) == respuesta) b->click();
            });
            cerrar();
            QCOMPARE(*texto, kPregunta);
            QCOMPARE(d->isVisible(), respuesta == QLatin1String("No"));
            // Three zones are still in memory even after "Sí". The changes are dropped when the
            // editor is next shown, as checked below.
            QCOMPARE(d->Zonas().size(), 3);
        }
        // Neither answer writes anything: the database keeps its two zones and three tables.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ZONAS")), 2);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MESAS")), 3);
        // Opening again shows the stored plan, not the discarded changes; untouched, it closes
        // without a question.
        d->show();
        QCOMPARE(d->Zonas().size(), 2);
        QCOMPARE(Visibles(d), (QStringList{"1", "2"}));
        cerrar();
        QVERIFY(!d->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }
};

TEBRIN_TEST(TestDialogConfigMesas)
#include "tst_DialogConfigMesas.moc"
