// An opening with a parent, a receipt with a two-line recipe and a save of three
// production lines, each driven through its screen in a child killed at every statement
// of its write and at random moments: afterwards the database holds the accept or the save
// whole, with its outbox rows, or nothing of it.
//
// The children count only the statements that may write (the screens' loading reads a
// lot and changes nothing), so the test stays short.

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
#include "screens/inventory/DialogProduccion.h"
#include "screens/inventory/FrmMInventarios.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "data/session/Sesion.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

const QDate kDia(2026, 3, 14);

void Entorno()
{
    gFechaTrabajo = kDia;
    gFechaTrabajoTexto = kDia.toString(QStringLiteral("dd/MM/yyyy"));
    gUsuario.setNombre(QStringLiteral("BODEGUERO"));
}

void Aceptar(int estado, const QString& codigo, const QString& nombre, const QString& cantidad)
{
    Entorno();
    CajasModales cajas;
    FrmMInventarios* f = FrmMInventarios::instance();
    f->show();
    f->optTraslado[estado]->click();
    emit f->txtNombreInsumo->SelectOption({codigo, nombre});
    f->txtCantidad->setText(cantidad);
    f->TxtDetalle->setText(f->TxtDetalle->text() + QStringLiteral(" prueba"));
    f->cmdAceptar->cmdGeneral->click();
    f->hide();
}

// Three lines of TRES LECHES (1, 2 and 3), saved.
void Producir()
{
    Entorno();
    CajasModales cajas;
    DialogProduccion* d = DialogProduccion::instance();
    d->show();
    for (int r = 1; r <= 3; ++r) {
        d->MSFlexGrid->setRow(r);
        emit d->TextNombreInsumo->SelectOption({QStringLiteral("21030001"), QStringLiteral("TRES LECHES"),
                                               QStringLiteral("Unidad"), QStringLiteral("100")});
        d->MSFlexGrid->setTextMatrix(r, 2, QString::number(r));
        d->MSFlexGrid->AddItem(QString());
    }
    d->ButtonGrabar->cmdGeneral->click();
    d->hide();
}

TEBRIN_TRABAJO_CHOQUE_PANTALLAS(abierto, [](const QString&) {
    Aceptar(0, QStringLiteral("11060002"), QStringLiteral("GASEOSA X12"), QStringLiteral("2"));
});
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(recibido, [](const QString&) {
    Aceptar(2, QStringLiteral("21030001"), QStringLiteral("TRES LECHES"), QStringLiteral("2"));
});
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(produccion, [](const QString&) { Producir(); });

// Everything an accept or a save writes, as one text.
QString Foto()
{
    QStringList partes;
    for (const char* sql : {"SELECT Codigo || '|' || Concepto || '|' || Cantidad FROM movinvhoy ORDER BY ID",
                            "SELECT IdProducto || '|' || Cantidad || '|' || Estado FROM PRODUCCION ORDER BY Cantidad",
                            "SELECT Tabla || '|' || Funcion || '|' || Campo1 FROM COMUNICACIONES ORDER BY id"}) {
        Recordset rs = Conexion().Consultar(QString::fromLatin1(sql));
        for (; !rs.Eof(); rs.MoveNext()) partes << rs.Fields(0).toString();
        partes << QStringLiteral("--");
    }
    return partes.join(QLatin1Char('\n'));
}

}  // namespace

class TestTrasladosChoque : public QObject {
    Q_OBJECT

    void Probar(const QString& trabajo, int filasEsperadas)
    {
        TestDb db;
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"), {kDia});
        fixtura::insumo(db, QStringLiteral("21030001"), QStringLiteral("TRES LECHES"), 1, 100, 0,
                        QStringLiteral("Unidad"), QStringLiteral("Producto Terminado"));
        fixtura::insumo(db, QStringLiteral("11030001"), QStringLiteral("LECHE"), 1, 0, 1, QStringLiteral("CC"));
        fixtura::insumo(db, QStringLiteral("11030002"), QStringLiteral("HUEVO"), 1, 0, 1, QStringLiteral("UNIDAD"));
        fixtura::linea(db, QStringLiteral("21030001"), QStringLiteral("11030001"), 0.2);
        fixtura::linea(db, QStringLiteral("21030001"), QStringLiteral("11030002"), 1.5);
        fixtura::insumo(db, QStringLiteral("11060001"), QStringLiteral("CAJA GASEOSA"), 1, 0, 1, QStringLiteral("CAJA"));
        fixtura::insumo(db, QStringLiteral("11060002"), QStringLiteral("GASEOSA X12"), 12, 0, 1,
                        QStringLiteral("PAQUETE"), QStringLiteral("Materia Prima"), QStringLiteral("11060001"));
        Choque::Fotos fotos(trabajo, Foto);
        fotos.Preparar(db);
        QVERIFY(fotos.Sentencias() > 2);
        fotos.Reabrir();
        QCOMPARE(Cuenta(QStringLiteral("SELECT (SELECT COUNT(*) FROM movinvhoy) + (SELECT COUNT(*) FROM PRODUCCION)")),
                 qint64(filasEsperadas));
        gConexion->Cerrar();
        gConexion.reset();

        fotos.MatarEn(Choque::Pasos(fotos.Sentencias()));
        QVERIFY(fotos.Vistos().contains(0));
        // At random moments of the job.
        const qint64 usTodo = fotos.Microsegundos();
        fotos.MatarAlAzar(4, 20000, qMax(qint64(20001), usTodo + usTodo / 4));
        fotos.Reabrir();  // the fixture closes it
    }

private slots:
    void abierto() { Probar(QStringLiteral("abierto"), 2); }
    void recibido() { Probar(QStringLiteral("recibido"), 3); }
    void produccion() { Probar(QStringLiteral("produccion"), 3); }
};

TEBRIN_TEST(TestTrasladosChoque)
#include "tst_TrasladosChoque.moc"
