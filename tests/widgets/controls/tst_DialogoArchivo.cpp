// The file dialogs a finger uses: the open dialog (pictures, price lists) and the workbook's
// save dialog show every button, box and list row at least 40 px high, and a cancel gives
// no file.

#include "TestRegistry.h"
#include "platform/ui/Tactil.h"
#include "widgets/controls/DialogoArchivo.h"
#include "widgets/controls/GuardarLibro.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

class TestDialogoArchivo : public QObject {
    Q_OBJECT

    // Runs `pedir` while a timer looks at the dialog it opens: the controls under 40 px
    // high, each "name h px"; then cancels it.
    static QStringList Pequenos(const std::function<QString()>& pedir, QString& devuelto)
    {
        QStringList pequenos;
        bool visto = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QTest::qWait(50);
            visto = true;
            for (QWidget* w : d->findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
                    if (w->height() < ui::kLadoTactil)
                        pequenos << QStringLiteral("%1 %2 px").arg(w->objectName()).arg(w->height());
                } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model() && v->model()->rowCount(v->rootIndex()) > 0) {
                    // A view whose first row is not laid out (its rows scrolled or folded away) shows none.
                    const QRect fila = v->visualRect(v->model()->index(0, 0, v->rootIndex()));
                    const int alto = fila.height();
                    if (!fila.isEmpty() && alto < ui::kLadoTactil)
                        pequenos << QStringLiteral("%1 rows %2 px").arg(w->objectName()).arg(alto);
                }
            }
            d->reject();
        });
        devuelto = pedir();
        if (!visto) pequenos << QStringLiteral("no dialog");
        return pequenos;
    }

private slots:
    void dialogosTactiles_data()
    {
        QTest::addColumn<bool>("guardar");
        QTest::newRow("abrir") << false;
        QTest::newRow("guardar libro") << true;
    }
    void dialogosTactiles()
    {
        QFETCH(bool, guardar);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        QFile f(carpeta.filePath(QStringLiteral("foto.png")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QWidget dueno;
        dueno.resize(800, 600);
        dueno.show();
        QString devuelto = QStringLiteral("sin llamar");
        const QStringList pequenos = Pequenos(
            [&] {
                return guardar ? GuardarLibro::Pedir(&dueno, QStringLiteral("Libros (*.xlsx)"))
                               : DialogoArchivo::Abrir(&dueno, QStringLiteral("Abrir Imagen"), carpeta.path(),
                                                       QStringLiteral("Imágenes (*.png)"));
            },
            devuelto);
        QVERIFY2(pequenos.isEmpty(), qPrintable(pequenos.join(QStringLiteral(", "))));
        QCOMPARE(devuelto, QString());
    }
};

TEBRIN_TEST(TestDialogoArchivo)
#include "tst_DialogoArchivo.moc"
