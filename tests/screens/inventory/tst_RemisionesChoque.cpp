// A three-line remission and the confirmation of a three-line receipt with one line not
// received, each driven through the remission screen in a child killed at every statement
// that may write and at random moments: afterwards the database holds the document whole
// (lines, outbox rows, payable, costs, counter) or nothing of it.

#include <QtTest>

#include "CajasModales.h"
#include "Choque.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "screens/inventory/frmRemision.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/grid/FlexGrid.h"
#include "data/session/Sesion.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// Checks that the remission screen writes a document as a unit, even when its process dies
// halfway. Remitir and Confirmar drive the screen as a user would and are registered as named
// jobs. Probar seeds a database, checks the result of a complete run and then has the same job
// killed at chosen statements and at random moments. Foto turns the tables a document touches into
// one text, the form in which database states are compared.
const QDate kDia(2026, 3, 14);

// Sets the global day, user and client the screen works with, then shows it. The day is kept both
// as a date and as text, and the two must agree.
frmRemision* Abrir()
{
    gFechaTrabajo = kDia;
    gFechaTrabajoTexto = kDia.toString(QStringLiteral("dd/MM/yyyy"));
    gUsuario.setNombre(QStringLiteral("BODEGUERO"));
    gIdCliente = QStringLiteral("CLI01");
    // Replaces the choice of a third party, so no dialog waits for an answer. The id is looked up
    // when the choice is made, so the party 900123 must already be in the database.
    frmRemision::elegirTercero = [] {
        const qint32 id = DAO_Terceros().getTerceroPorDocumento(QStringLiteral("900123")).idTercero;
        return frmRemision::EleccionTercero{true, id, QStringLiteral("1100100001")};
    };
    frmRemision* f = frmRemision::instance();
    f->show();
    return f;
}

void Remitir()
{
    CajasModales cajas;
    frmRemision* f = Abrir();
    f->BtnCliente->click();
    f->Option1[0]->click();
    for (int r = 1; r <= 3; ++r) {
        // The row is selected first because SelectOption carries no row number. Row 2, for
        // example, gets code 202, 2 in column 2 and 2000 in column 4.
        f->TablaRemisiones->setRow(r);
        const QString codigo = QString::number(200 + r);
        emit f->TextNombre->SelectOption({codigo, QStringLiteral("INSUMO"), QString(), QStringLiteral("Unidad")});
        f->TablaRemisiones->setTextMatrix(r, 2, QString::number(r));
        f->TablaRemisiones->setTextMatrix(r, 4, QString::number(r * 1000));
        // Adds a row, so the next pass has one to select.
        f->TablaRemisiones->AddItem(QString());
    }
    f->BtnRegistrar->cmdGeneral->click();
    f->close();
}

// Calls up receipt 55, the number Probar gives its seeded lines, by typing it and pressing Return.
// Rows 1 and 3 are clicked and row 2 is left alone as the line not received.
void Confirmar()
{
    CajasModales cajas;
    frmRemision* f = Abrir();
    f->Option1[1]->click();
    QLineEdit* numero = f->TextNRemision->findChild<QLineEdit*>();
    QTest::keyClicks(numero, QStringLiteral("55"));
    QTest::keyClick(numero, Qt::Key_Return);
    for (int r : {1, 3}) {
        f->TablaRemisiones->setRow(r);
        emit f->TablaRemisiones->Click();
    }
    f->BtnRegistrar->cmdGeneral->click();
    f->close();
}

// The job names must match the texts the test slots pass to Probar.
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(remision, [](const QString&) { Remitir(); });
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(confirmacion, [](const QString&) { Confirmar(); });

// Everything a document writes, as one text.
QString Foto()
{
    // Every query has an ORDER BY, so equal contents give equal text. Control goes through
    // COALESCE because joining a NULL with || would turn the whole row into NULL.
    QStringList partes;
    for (const char* sql :
         {"SELECT Codigo || '|' || Concepto || '|' || Cantidad || '|' || COALESCE(Control, '-') || '|' || Confirmado "
          "FROM movinvhoy ORDER BY ID",
          "SELECT Tabla || '|' || Funcion || '|' || Destino || '|' || Campo1 FROM COMUNICACIONES ORDER BY id",
          "SELECT Valor || '|' || IdFactura FROM CXPG ORDER BY IdComanda",
          "SELECT Codigo || '|' || Costo FROM INSUMOS ORDER BY Codigo",
          "SELECT Nombre || '|' || Descripcion FROM XX0100 WHERE Nombre LIKE 'Numero de Re%' ORDER BY Nombre"}) {
        Recordset rs = Conexion().Consultar(QString::fromLatin1(sql));
        for (; !rs.Eof(); rs.MoveNext())
            partes << rs.Fields(0).toString();
        // Closes each query's section, even an empty one, so a row cannot be taken for one of the
        // next table.
        partes << QStringLiteral("--");
    }
    return partes.join(QLatin1Char('\n'));
}

}  // namespace

class TestRemisionesChoque : public QObject {
    Q_OBJECT

    void Probar(const QString& trabajo, int filasEsperadas)
    {
        TestDb db;
        // Moves the control record to the same day the screen is opened with.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"), {kDia});
        db.exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, proveedor) VALUES ('900123', "
                               "'LACTEOS DEL VALLE', 1)"));
        db.exec(QStringLiteral("INSERT INTO SUCYAGEN (IdSyA, idTercero, Tercero, Nombre) SELECT '1100100001', "
                               "idTercero, IdDocumento, 'Planta Norte' FROM TERCEROS WHERE IdDocumento = '900123'"));
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero de Remision', '4'), "
                               "('Numero de Recibo Productos y/o Insumos', '9')"));
        // Both jobs start with these three unconfirmed receipt lines, so they are part of the
        // expected row counts.
        for (const char* c : {"201", "202", "203"}) {
            fixtura::insumo(db, QString::fromLatin1(c), QStringLiteral("INSUMO ") + QLatin1String(c), 1, 100);
            db.exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Fecha, Cantidad, Unidad, "
                                   "Confirmado, IdTercero, SyA, NumeroRR, Costo) VALUES (?, 'X', 'Recibo', ?, 6, "
                                   "'Unidad', 0, '900123', '1100100001', '55', 100)"),
                    {QString::fromLatin1(c), kDia});
        }
        Choque::Fotos fotos(trabajo, Foto);
        fotos.Preparar(db);
        QVERIFY(fotos.Sentencias() > 2);
        fotos.Reabrir();
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), qint64(filasEsperadas));
        // The connection is closed and released before the killing runs begin.
        gConexion->Cerrar();
        gConexion.reset();

        fotos.MatarEn(Choque::Pasos(fotos.Sentencias()));
        QVERIFY(fotos.Vistos().contains(0));
        const qint64 usTodo = fotos.Microsegundos();
        // The range reaches a quarter past the measured time, so a kill can also fall near or
        // after the end. For a job of 100000 the limit is 125000; for one of 10000 it is 20001,
        // which keeps it above the lower bound of 20000.
        fotos.MatarAlAzar(4, 20000, qMax(qint64(20001), usTodo + usTodo / 4));
        fotos.Reabrir();  // the fixture closes it
    }

private slots:
    // Three seeded lines plus the three remitted make 6. The confirmation ends with 4, one more
    // than the seeded three.
    void remision() { Probar(QStringLiteral("remision"), 6); }
    void confirmacion() { Probar(QStringLiteral("confirmacion"), 4); }
};

TEBRIN_TEST(TestRemisionesChoque)
#include "tst_RemisionesChoque.moc"
