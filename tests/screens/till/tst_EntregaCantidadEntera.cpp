// The cash hand-over's count is a whole number of pieces: a count with a "," or a "." is
// refused with its reason, typed into "Cantidad" or through its keypad, and stays there to
// be corrected; the hand-over saved holds the rows the screen shows. Also the screen's
// finger targets: the pictures of its buttons and the height of "Cantidad".

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "CajasTactiles.h"
#include "DialogoModal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/till/FrmCaja.h"
#include "screens/till/FrmEntregaDCaja.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/xcKeypadMax.h"
#include "foundation/Variables.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Tactil.h"

namespace {

const QDate kDia(2026, 3, 14);
const QString kNoEntera =
    QStringLiteral("La cantidad debe ser un numero entero, escrito solo con cifras (sin comas ni puntos)");

QStringList lineas(FlexGrid* g)
{
    QStringList r;
    for (int f = 1; f < g->Rows(); ++f)
        r << g->TextMatrix(f, 0) + QLatin1Char('|') + g->TextMatrix(f, 1) + QLatin1Char('|') +
                 g->TextMatrix(f, 2);
    return r;
}

// Answers the next message box with "Aceptar" and keeps its text.
void responder(QString* texto)
{
    AlAbrirModal<QMessageBox>([texto](QMessageBox* m) {
        if (texto) *texto = m->text();
        for (QAbstractButton* b : m->buttons())
            if (b->text() == QLatin1String("Aceptar")) {
                b->click();
                return;
            }
        m->reject();
    });
}

QImage imagen(const QIcon& icono)
{
    return icono.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestEntregaCantidadEntera : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    FrmEntregaDCaja* m_form = nullptr;
    int m_terminado = 0;

    // Points at a picture and opens its "Cantidad" with a click on the picture button.
    void abrirCantidad(int indice)
    {
        QEvent entrar(QEvent::Enter);
        QApplication::sendEvent(m_form->Image1[indice], &entrar);
        QCOMPARE(m_form->seleccion(), indice);
        QTest::mouseClick(m_form->Command1, Qt::LeftButton);
        QVERIFY(m_form->Text1->isVisible());
    }

    // Enters `texto` as the cashier does: typed into the box and Return, or typed on a
    // keyboard into the keypad a touch on the box opens and its "Enter". With `mensaje`, a
    // message is awaited and answered, and `mensaje` gets its text.
    void ingresar(const QString& texto, bool teclado, QString* mensaje)
    {
        if (mensaje)
            responder(mensaje);
        if (!teclado) {
            QTest::keyClicks(m_form->Text1, texto);
            QTest::keyClick(m_form->Text1, Qt::Key_Return);
            return;
        }
        bool cerrado = false;
        AlAbrirModal<ClaveTactil>([texto, &cerrado](ClaveTactil* d) {
            if (texto.contains(QRegularExpression(QStringLiteral("^[0-9]*$"))))
                for (const QChar c : texto)
                    QTest::mouseClick(d->teclado->cmdNum[c.digitValue()], Qt::LeftButton);
            else
                QTest::keyClicks(d->txtClave, texto);  // the keys hold no "," nor "."
            QTest::mouseClick(d->teclado->cmdSign, Qt::LeftButton);
            cerrado = true;
        });
        QTest::mouseClick(m_form->Text1, Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kDia);
        ServiciosCompras::RegistrarServiciosCaja();
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("CAJERA"));
        gActualizarSaldoEntrega = false;
        m_terminado = 0;
        FrmCaja::terminarPrograma = [this] { ++m_terminado; };
        m_form = new FrmEntregaDCaja();
        m_form->show();
    }
    void cleanup()
    {
        delete m_form;
        m_form = nullptr;
        FrmCaja::terminarPrograma = nullptr;
        gUsuario = clsUsuario();
        m_db.reset();
    }

    // A count with a "," or a "." registers nothing (no line, the total unchanged), says
    // why, and stays in the box; corrected to "12" it registers 12, and "Registro Final"
    // saves exactly the rows shown.
    void cantidadNoEnteraRechazada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("teclado");
        for (const char* t : {"12.5", "1.5", "1,5", "1,2,3", "1.000"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 en la caja").arg(QLatin1String(t))))
                << QString::fromLatin1(t) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 en el teclado").arg(QLatin1String(t))))
                << QString::fromLatin1(t) << true;
        }
    }
    void cantidadNoEnteraRechazada()
    {
        QFETCH(QString, texto);
        QFETCH(bool, teclado);
        abrirCantidad(0);
        ingresar(QStringLiteral("3"), teclado, nullptr);
        QTRY_COMPARE(lineas(m_form->MSFlexGrid1), QStringList{QStringLiteral("50.000|3|150.000")});

        abrirCantidad(2);
        QString mensaje;
        ingresar(texto, teclado, &mensaje);
        QTRY_COMPARE(mensaje, kNoEntera);
        QCOMPARE(lineas(m_form->MSFlexGrid1), QStringList{QStringLiteral("50.000|3|150.000")});
        QCOMPARE(m_form->totalContado(), 150000.0);
        QCOMPARE(m_form->lblTotalRegistrado->text(), QStringLiteral("$ 150.000"));
        // Left in the box, as typed, for the cashier to correct.
        QVERIFY(m_form->Text1->isVisible());
        QCOMPARE(m_form->Text1->text(), texto);

        ingresar(QStringLiteral("12"), teclado, nullptr);
        QTRY_COMPARE(lineas(m_form->MSFlexGrid1), (QStringList{"50.000|3|150.000", "10.000|12|120.000"}));
        QCOMPARE(m_form->totalContado(), 270000.0);
        QCOMPARE(m_form->lblTotalRegistrado->text(), QStringLiteral("$ 270.000"));

        QString final;
        responder(&final);
        QTest::mouseClick(m_form->cmdRegistroFinal->cmdGeneral, Qt::LeftButton);
        QVERIFY2(final.startsWith(QStringLiteral("Registrados $270.000")), qPrintable(final));
        QCOMPARE(m_terminado, 1);
        for (const auto& [concepto, cantidad, valor] :
             {std::tuple{QStringLiteral("50.000"), QStringLiteral("3"), 150000.0},
              std::tuple{QStringLiteral("10.000"), QStringLiteral("12"), 120000.0}}) {
            QCOMPARE(Uno(QStringLiteral("SELECT Cantidad FROM ENTREFECTIVO WHERE Concepto = ?"), {concepto})
                         .toString(),
                     cantidad);
            QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM ENTREFECTIVO WHERE Concepto = ?"), {concepto}).toDouble(),
                     valor);
        }
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ENTREFECTIVO WHERE Concepto LIKE '%.000' OR "
                                       "Concepto IN ('500', '200', '100', '50')")),
                 2);
        QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM ENTREFECTIVO WHERE Concepto = 'Saldo Registrado'")).toDouble(),
                 270000.0);
    }

    // The buttons show pictures of what they do, none the delete picture; "Cantidad" is as
    // high as a finger's target and lies clear of the picture button.
    void botonesYCantidadTactiles()
    {
        const QImage eliminar = imagen(QIcon(BtnGeneral::ImagenDeTipo(0)));
        QVERIFY(!eliminar.isNull());
        for (BtnGeneral* b :
             {m_form->cmdRegistrar, m_form->cmdRegistroFinal, m_form->cmdParcial, m_form->cmdHistorialEntregas}) {
            const QImage propia = imagen(b->cmdGeneral->icon());
            QVERIFY2(!propia.isNull(), qPrintable(b->objectName()));
            QVERIFY2(propia != eliminar, qPrintable(b->objectName()));
        }
        abrirCantidad(0);
        QVERIFY2(m_form->Text1->height() >= ui::kLadoTactil, qPrintable(QString::number(m_form->Text1->height())));
        const QStringList faltas =
            tebrin_test::CajasNoTactiles(m_form->Frame1).filter(QRegularExpression(QStringLiteral("^Text1")));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }
};

TEBRIN_TEST(TestEntregaCantidadEntera)
#include "tst_EntregaCantidadEntera.moc"
