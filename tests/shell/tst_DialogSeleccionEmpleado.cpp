// The employee picker: the staff of the labours asked, as photo buttons; a touch or Enter
// chooses, the arrows move the highlight, closing without a choice gives 0.
#include "CajasModales.h"
#include "DialogoModal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Twips.h"
#include "shell/DialogSeleccionEmpleado.h"

#include <QBuffer>
#include <QFrame>
#include <QTest>

namespace {

QByteArray Foto(QColor color)
{
    QImage imagen(40, 60, QImage::Format_RGB32);
    imagen.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

class TestDialogSeleccionEmpleado : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<CajasModales> m_cajas;
    DialogSeleccionEmpleado* d = nullptr;

    void persona(int id, const QString& nombre, const QString& labor, const QString& acceso = QStringLiteral("MESERO"),
                 bool conFoto = true)
    {
        m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, pw, acceso, labor, Imagen) "
                                  "VALUES (?, ?, ?, 'x', ?, ?, ?)"),
                   {200 + id, id, nombre, acceso, labor, conFoto ? QVariant(Foto(Qt::blue)) : QVariant()});
    }

    // Shows the dialog modally; `accion` runs on it once it is up.
    qint32 Elegir(const QString& accesos, std::function<void(DialogSeleccionEmpleado*)> accion, bool fijar = true)
    {
        if (fijar)
            d->Accesos = accesos;
        AlAbrirModal<DialogSeleccionEmpleado>(std::move(accion));
        d->exec();
        return d->idTercero;
    }

    static void Tecla(DialogSeleccionEmpleado* d, int tecla)
    {
        QTest::keyClick(d->TextMov, Qt::Key(tecla));
    }

    static QAbstractButton* Marca(DialogSeleccionEmpleado* d) { return d->CommandFoto->Item(d->CommandFoto->UBound()); }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        m_db->exec(QStringLiteral("DELETE FROM PW"));
        m_cajas = std::make_unique<CajasModales>();
        d = DialogSeleccionEmpleado::instance();
    }

    void cleanup()
    {
        m_cajas.reset();
        m_db.reset();
    }

    void unaPersona()
    {
        persona(11, QStringLiteral("ANA"), QStringLiteral("MESERO"));
        persona(12, QStringLiteral("LUIS"), QStringLiteral("COCINA"));
        QSize tamano;
        const qint32 id = Elegir(QStringLiteral("MESERO"), [&](DialogSeleccionEmpleado* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Empleados"));
            QCOMPARE(d->Empleados().size(), 1);
            QAbstractButton* boton = d->CommandFoto->Item(0);
            QCOMPARE(boton->text(), QStringLiteral("ANA"));
            QCOMPARE(boton->width(), d->Frame1->width() - ui::Px(100));
            QCOMPARE(boton->height(), d->Frame1->height() - ui::Px(100));
            QCOMPARE(Marca(d)->geometry(), boton->geometry());  // the highlight covers it
            QVERIFY(!static_cast<BotonComando*>(boton)->picture().isNull());
            tamano = d->size();
            Tecla(d, Qt::Key_Return);
        });
        QCOMPARE(id, 11);
        QCOMPARE(d->NombreEmpleado, QStringLiteral("ANA"));
        QVERIFY(d->Accesos.isEmpty());
        QVERIFY(m_cajas->textos.isEmpty());
        const QSize pantalla = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(tamano, QSize(pantalla.width() * 9 / 10, pantalla.height() * 9 / 10));
    }

    // Five people: two columns of three rows (the button layout's rule: columns = whole part
    // of the square root); the arrows wrap and a touch on the highlight chooses the person
    // under it.
    void cincoPersonasYFlechas()
    {
        for (int i = 1; i <= 5; ++i)
            persona(i, QStringLiteral("P%1").arg(i), i % 2 ? QStringLiteral("MESERO") : QStringLiteral("CAJERO"),
                    QStringLiteral("MESERO"), i != 3);
        const qint32 id = Elegir(QStringLiteral("MESERO, CAJERO"), [](DialogSeleccionEmpleado* d) {
            QCOMPARE(d->Empleados().size(), 5);
            QCOMPARE(d->Matriz().size(), 4);         // rows 0..3
            QCOMPARE(d->Matriz().first().size(), 3);  // columns 0..2
            QAbstractButton* cuarto = d->CommandFoto->Item(3);
            QCOMPARE(cuarto->x(), d->CommandFoto->Item(1)->x());
            QVERIFY(cuarto->y() > d->CommandFoto->Item(1)->y());
            // The third has no photo: only the name.
            QVERIFY(static_cast<BotonComando*>(d->CommandFoto->Item(2))->picture().isNull());
            Tecla(d, Qt::Key_Down);
            Tecla(d, Qt::Key_Down);
            QCOMPARE(d->Indice(), qint16(4));
            Tecla(d, Qt::Key_Down);  // below the last row: back to the top
            QCOMPARE(d->Indice(), qint16(0));
            Tecla(d, Qt::Key_Right);
            QCOMPARE(d->Indice(), qint16(1));
            Tecla(d, Qt::Key_Right);  // wraps within the row
            QCOMPARE(d->Indice(), qint16(0));
            Tecla(d, Qt::Key_Left);
            Tecla(d, Qt::Key_Down);
            QCOMPARE(d->Indice(), qint16(3));
            QCOMPARE(Marca(d)->text(), d->CommandFoto->Item(3)->text());
            QCOMPARE(Marca(d)->pos(), d->CommandFoto->Item(3)->pos());
            QVERIFY(Marca(d)->font().bold());
            QTest::mouseClick(Marca(d), Qt::LeftButton);
        });
        QCOMPARE(id, 4);
        QCOMPARE(d->NombreEmpleado, QStringLiteral("P4"));
    }

    void listasDeLabores()
    {
        persona(1, QStringLiteral("MESERA"), QStringLiteral("MESERO"));
        persona(2, QStringLiteral("CAJERA"), QStringLiteral("CAJERO"));
        persona(3, QStringLiteral("COCINERO"), QStringLiteral("COCINA"));
        persona(4, QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"));
        const auto nombres = [&](const QString& accesos, bool fijar) {
            QStringList l;
            Elegir(accesos, [&](DialogSeleccionEmpleado* d) {
                for (const clsUsuario& u : d->Empleados())
                    l << u.Nombre();
                QTest::mouseClick(d->CommandFoto->Item(0), Qt::LeftButton);
            }, fijar);
            l.sort();
            return l;
        };
        QCOMPARE(nombres(QStringLiteral("MESERO, CAJERO"), true), QStringList({"CAJERA", "MESERA"}));
        QCOMPARE(nombres(QStringLiteral("MESERO,CAJERO"), true), QStringList({"CAJERA", "MESERA"}));
        // Not set again: every staff row that is neither a customer nor a supplier.
        QCOMPARE(nombres(QString(), false), QStringList({"CAJERA", "COCINERO", "MESERA"}));
    }

    void cerrarSinElegir()
    {
        persona(1, QStringLiteral("ANA"), QStringLiteral("MESERO"));
        persona(2, QStringLiteral("LUIS"), QStringLiteral("MESERO"));
        QCOMPARE(Elegir(QStringLiteral("MESERO"), [](DialogSeleccionEmpleado* d) { QTest::mouseClick(d->CommandFoto->Item(1), Qt::LeftButton); }),
                 2);
        QCOMPARE(Elegir(QStringLiteral("MESERO"), [](DialogSeleccionEmpleado* d) { d->close(); }), 0);
        QVERIFY(d->NombreEmpleado.isEmpty());
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("Seleccione el empleado por favor")});
        // A new showing starts on the first person again.
        QCOMPARE(Elegir(QStringLiteral("MESERO"), [](DialogSeleccionEmpleado* d) {
                     QCOMPARE(d->Indice(), qint16(0));
                     Tecla(d, Qt::Key_Return);
                 }),
                 1);
        // The buttons of a showing go away when it closes.
        QCOMPARE(d->CommandFoto->Count(), 1);
    }

    void nadieAQuienOfrecer()
    {
        persona(1, QStringLiteral("ANA"), QStringLiteral("MESERO"));
        const qint32 id = Elegir(QStringLiteral("BODEGA"), [](DialogSeleccionEmpleado* d) {
            QVERIFY(d->Empleados().isEmpty());
            QCOMPARE(d->CommandFoto->Item(0)->text(), QStringLiteral("Nombre Y Foto del Empleado"));
            Tecla(d, Qt::Key_Down);
            Tecla(d, Qt::Key_Return);
            QTest::mouseClick(Marca(d), Qt::LeftButton);
            QVERIFY(d->isVisible());  // nobody to return
            d->close();
        });
        QCOMPARE(id, 0);
    }
};

TEBRIN_TEST(TestDialogSeleccionEmpleado)
#include "tst_DialogSeleccionEmpleado.moc"
