// The settings panel driven as a user drives it, on fresh databases with a captured
// printer list: load and save rules of the billing, order-taking, printer and payment
// means keys, the tip boxes, the area printer grid, the payment-means editor, what
// "Aplicar" and "Salir" leave in the store, the outbox and the running program, and (under a
// window manager) the tabs the panel keeps while its own windows come and go.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "ClicCelda.h"
#include "DialogoModal.h"
#include "FilasComandas.h"
#include "TeclasPrueba.h"
#include "PanelPrueba.h"
#include "ClicReal.h"
#include "PantallaReal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "foundation/TipoTercero.h"
#include "data/orders/DAO_Comandas.h"
#include "data/purchasing/ServiciosCompras.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Tactil.h"
#include "screens/settings/ConfiguracionEstablecimiento.h"
#include "screens/settings/ConfiguracionFacturacion.h"
#include "screens/settings/ConfiguracionImpresoras.h"
#include "screens/settings/ConfiguracionDescuentos.h"
#include "screens/settings/ConfiguracionMediosPago.h"
#include "screens/settings/DialogConfiguracion.h"

namespace {

const QStringList kImpresoras{QStringLiteral("Cocina-1"), QStringLiteral("Barra")};

// The establishment's data as a group of the panel would hand them over.
class GrupoEstablecimientoPrueba : public GrupoConfiguracion {
public:
    QString documento;
    QString nombre;
    QList<PasoConfiguracion> PasosCarga() override { return {}; }
    QList<PasoConfiguracion> PasosGuardado() override { return {}; }
    QString DocumentoEstablecimiento() const override { return documento; }
    void LlenarTerceroEstablecimiento(TipoTercero& t) const override
    {
        t.Nombre = nombre;
        t.Direccion = QStringLiteral("Calle 1");
        t.regimen = QStringLiteral("Comun");
    }
};

// A touch on the tab of `tabs` with that caption: on its button, where the strip shows its
// tabs as rows of buttons, else on the tab itself.
bool tocarPestana(QTabWidget* tabs, const QString& caption)
{
    if (auto* botones = tabs->parentWidget()->findChild<QWidget*>(tabs->objectName() + QStringLiteral("Botones")))
        for (QPushButton* b : botones->findChildren<QPushButton*>())
            if (b->text() == caption)
                return ClicReal::Clic(b) && QTest::qWaitFor([&] { return tabs->tabText(tabs->currentIndex()) == caption; });
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            return ClicReal::Clic(tabs->tabBar(), tabs->tabBar()->tabRect(i).center()) &&
                   QTest::qWaitFor([&] { return tabs->currentIndex() == i; });
    return false;
}

// The point of a list box's arrow, at its right end.
QPoint flechaDe(const QComboBox* c)
{
    return QPoint(c->width() - 6, c->height() / 2);
}

// A touch on the entry `texto` of the open list of `c`, brought into its view first.
bool tocarEntrada(QComboBox* c, const QString& texto)
{
    QAbstractItemView* v = c->view();
    const int fila = c->findText(texto);
    if (fila < 0 || !v->isVisible())
        return false;
    const QModelIndex i = c->model()->index(fila, c->modelColumn());
    v->scrollTo(i);
    return ClicReal::Clic(v->viewport(), v->visualRect(i).center());
}

// Under the window manager: the panel opened at the front, on "Manejo de Impresoras" >
// "Impresoras de Comandas" reached by touches; its printers' group, or null when not reached.
ConfiguracionImpresoras* impresorasDeComandasAlFrente()
{
    DialogConfiguracion* p = abrir();
    TecladoEnPantalla::AdjuntarCajas(p);
    if (!PantallaReal::AlFrente(p) || !tocarPestana(p->SSTab1, QStringLiteral("Manejo de Impresoras")) ||
        !tocarPestana(p->SSTab2, QStringLiteral("Impresoras de Comandas")))
        return nullptr;
    return impresoras(p);
}

// How many times a window (a list box's dropped list) was shown and hidden since this was made.
class Apariciones : public QObject {
public:
    explicit Apariciones(QWidget* ventana) { ventana->installEventFilter(this); }
    int mostrada = 0;
    int oculta = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++mostrada;
        else if (e->type() == QEvent::Hide)
            ++oculta;
        return false;
    }
};

}  // namespace

class TestDialogConfiguracion : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura(kImpresoras);
        ServiciosCarga::impresorasInstaladas = [] { return ImpresionCruda::Impresoras(); };
        ServiciosCarga::impresorasArea = nullptr;
        gNombreEstablecimiento = QStringLiteral("Prueba");
        gServicio = 0;
        gMediosPago.clear();
        gImpresorasArea.clear();
    }

    void cleanup()
    {
        cerrarPanel();
        DialogConfiguracion::QuitarGrupo(QStringLiteral("EstablecimientoPrueba"));
        gIdCliente.clear();
        ImpresionCruda::TerminarCaptura();
        ServiciosCarga::impresorasInstaladas = ServiciosCarga::impresorasInstaladasSistema;
        ServiciosCarga::impresorasArea = nullptr;
        db.reset();
    }

    void tablaVaciaAbreConLosValoresPorDefectoYGuardaUnaFilaPorClave()
    {
        db->exec(QStringLiteral("DELETE FROM XX0100"));
        DialogConfiguracion* p = abrir();
        ConfiguracionFacturacion* f = facturacion(p);
        for (QCheckBox* c : {f->ChkRegistroComandasAbierto, f->chkNumeroPersonasComanda, f->chkRedondearValores,
                             f->chkImprimecomandaMesa, f->CheckAgruparProductosComanda})
            QVERIFY2(c->isChecked(), qPrintable(c->objectName()));
        for (QCheckBox* c : {f->chkPropina, f->chkOpcionPropina5y10, f->CheckImprimirGe, f->chkMensajes,
                             f->chkImprimeTurno, f->chkFacturacionDecimales, f->chkAbrirCajonPorPagoEfectivo})
            QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
        QVERIFY(!f->txtNumcomandas->isEnabled());
        QVERIFY(f->OptionImpresionFiscal->isChecked());
        QCOMPARE(f->txrNumeroCopiasFacturas->text(), QStringLiteral("1"));
        QCOMPARE(f->TxtServicio->text(), QString());
        QCOMPARE(impresoras(p)->cboMarcaImpresora->currentText(), QStringLiteral("Bixolon"));
        ConfiguracionMediosPago* m = medios(p);
        QCOMPARE(m->FlexMediosDP->Rows(), 1);
        QCOMPARE(m->FlexMediosDP->Cols(), 8);
        QCOMPARE(m->ListAccesos->item(0)->text(), QStringLiteral("CLIENTE"));

        // Every page of every strip has its controls: none says "Opción no disponible".
        QVERIFY(p->findChildren<QLabel*>(QStringLiteral("NoDisponible")).isEmpty());

        QVERIFY(p->Aplicar());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = ?"), {QStringLiteral("Numero Copias Facturas")}), 1);
        QCOMPARE(valor(QStringLiteral("Numero Copias Facturas")), QStringLiteral("1"));
        QCOMPARE(valor(QStringLiteral("Marca Impresora")), QStringLiteral("Bixolon"));
        QCOMPARE(valor(QStringLiteral("Tamaño de Factura")), QStringLiteral("rollo"));
        QCOMPARE(valor(QStringLiteral("Imprimir Comanda")), QStringLiteral("Impresora"));
        QCOMPARE(valor(QStringLiteral("Propina")), QStringLiteral("No Aplica"));
        QCOMPARE(valor(QStringLiteral("Agrupar productos comanda")), QStringLiteral("1"));

        // A second save adds no row. The ticket count, stored empty while its box was off,
        // now stands in an enabled box that refuses to stay empty: it is given one.
        cerrarPanel();
        const qint64 filas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100"));
        p = abrir();
        f = facturacion(p);
        QVERIFY(f->txtNumcomandas->isEnabled());
        QCOMPARE(f->txtNumcomandas->text(), QString());
        QTest::keyClicks(f->txtNumcomandas, QStringLiteral("1"));
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Numero De Comandas")), QStringLiteral("1"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100")), filas);
    }

    void cadaValorGuardadoVuelveSegunSuRegla_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QVariant>("guardado");  // null: no row
        QTest::addColumn<QString>("esperado");
        const QVariant sinFila;
        QTest::newRow("comanda impresora") << "Imprimir Comanda" << QVariant("Impresora") << "Impresora";
        QTest::newRow("comanda pantalla") << "Imprimir Comanda" << QVariant("Pantalla") << "Pantalla";
        QTest::newRow("comanda otra palabra") << "Imprimir Comanda" << QVariant("impresora") << "Impresora";
        QTest::newRow("papel carta") << "Tamaño de Factura" << QVariant("carta") << "carta";
        QTest::newRow("papel media carta") << "Tamaño de Factura" << QVariant("media carta") << "media carta";
        QTest::newRow("papel Carta mayuscula") << "Tamaño de Factura" << QVariant("Carta") << "rollo";
        QTest::newRow("copias numero") << "Numero Copias Facturas" << QVariant("3") << "3";
        QTest::newRow("copias letras") << "Numero Copias Facturas" << QVariant("dos") << "1";
        QTest::newRow("comandas cero") << "Numero De Comandas" << QVariant("0") << "1";
        QTest::newRow("propina aplica") << "Propina" << QVariant("Aplica") << "Aplica";
        QTest::newRow("propina minuscula") << "Propina" << QVariant("aplica") << "No Aplica";
        QTest::newRow("agrupar sin fila") << "Agrupar productos comanda" << sinFila << "1";
        QTest::newRow("agrupar cero") << "Agrupar productos comanda" << QVariant("0") << "0";
        QTest::newRow("redondear sin fila") << "Redondear Valores" << sinFila << "1";
        QTest::newRow("mensajes uno") << "Activar envio de mensajes" << QVariant("1") << "1";
        QTest::newRow("mensajes texto") << "Activar envio de mensajes" << QVariant("si") << "0";
        QTest::newRow("servicio") << "Servicio" << QVariant("15") << "15";
        QTest::newRow("marca epson") << "Marca Impresora" << QVariant("Epson") << "Epson";
        QTest::newRow("marca vacia") << "Marca Impresora" << QVariant("") << "Bixolon";
        QTest::newRow("remision") << "Imprimir Remision En" << QVariant("Predeterminada Carta") << "Predeterminada Carta";
        QTest::newRow("factura con comilla") << "Imprimir Factura En" << QVariant("Caja d'Luxe") << "Caja d'Luxe";
        QTest::newRow("respaldo") << "Imprimir Copia Comanda Respaldo" << QVariant("1") << "1";
    }

    void cadaValorGuardadoVuelveSegunSuRegla()
    {
        QFETCH(QString, clave);
        QFETCH(QVariant, guardado);
        QFETCH(QString, esperado);
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre = ?"), {clave});
        if (!guardado.isNull())
            db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES (?, ?)"), {clave, guardado});
        QVERIFY(abrir()->Aplicar());
        QCOMPARE(valor(clave), esperado);
    }

    void imprimirComandaHabilitaElNumeroDeComandas_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("Impresora") << "Impresora" << true << true;
        QTest::newRow("Pantalla") << "Pantalla" << false << false;
        QTest::newRow("otro texto") << "Cocina" << true << false;
    }

    void imprimirComandaHabilitaElNumeroDeComandas()
    {
        QFETCH(QString, guardado);
        QFETCH(bool, marcada);
        QFETCH(bool, habilitado);
        DAO_XX0100().setVariable(QStringLiteral("Imprimir Comanda"), guardado);
        ConfiguracionFacturacion* f = facturacion(abrir());
        QCOMPARE(f->chkImprimecomandaMesa->isChecked(), marcada);
        QCOMPARE(f->txtNumcomandas->isEnabled(), habilitado);
        // The user's click follows the box.
        f->chkImprimecomandaMesa->click();
        QCOMPARE(f->txtNumcomandas->isEnabled(), !marcada);
        f->chkImprimecomandaMesa->click();
        QCOMPARE(f->txtNumcomandas->isEnabled(), marcada);
    }

    void laOpcionCincoYDiezMarcaLaPropinaYElServicioGuardadoGana()
    {
        DAO_XX0100 dao;
        dao.setVariable(QStringLiteral("Opcion Propina 5% y 10%"), QStringLiteral("1"));
        dao.setVariable(QStringLiteral("Propina"), QStringLiteral("No Aplica"));
        dao.setVariable(QStringLiteral("Servicio"), QStringLiteral("8"));
        DialogConfiguracion* p = abrir();
        ConfiguracionFacturacion* f = facturacion(p);
        QVERIFY(f->chkOpcionPropina5y10->isChecked());
        QVERIFY(f->chkPropina->isChecked());
        QCOMPARE(f->TxtServicio->text(), QStringLiteral("8"));
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Propina")), QStringLiteral("Aplica"));
        QCOMPARE(gServicio, qint16(8));
    }

    void lasPropinasAManoYSalirSinGuardar()
    {
        DAO_XX0100().setVariable(QStringLiteral("Servicio"), QStringLiteral("5"));
        const QStringList antes = volcado();
        DialogConfiguracion* p = abrir();
        ConfiguracionFacturacion* f = facturacion(p);
        QVERIFY(!f->chkPropina->isChecked());

        f->chkOpcionPropina5y10->click();
        QVERIFY(f->chkPropina->isChecked());
        QCOMPARE(f->TxtServicio->text(), QStringLiteral("10"));
        f->chkPropina->click();
        QCOMPARE(f->TxtServicio->text(), QStringLiteral("0"));

        // The percentage takes digits and the decimal comma only.
        f->TxtServicio->clear();
        QTest::keyClicks(f->TxtServicio, QStringLiteral("1a2.5"));
        QCOMPARE(f->TxtServicio->text(), QStringLiteral("12,5"));

        // "Salir" asks first, since the values typed were not applied, and keeps nothing of them.
        QString pregunta;
        AlAbrirModal<QMessageBox>([&pregunta](QMessageBox* m) {
            pregunta = m->text();
            for (QAbstractButton* b : m->buttons())
                if (b->text() == QStringLiteral("Sí"))
                    b->click();
        });
        QTest::mouseClick(p->ButtonSalir->cmdGeneral, Qt::LeftButton);
        QCOMPARE(pregunta, QStringLiteral("Hay cambios sin aplicar. ¿Desea salir sin guardarlos?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!DialogConfiguracion::Abierto());
        QCOMPARE(volcado(), antes);
        QCOMPARE(gServicio, qint16(0));
    }

    // Looking is not changing: every tab visited and a keyboard opened on a box and left by
    // Escape, "Salir" closes the panel without a question; a value changed on the way, it asks.
    void salirPreguntaSoloSiCambioUnValor_data()
    {
        QTest::addColumn<bool>("cambiar");
        QTest::newRow("solo mirar") << false;
        QTest::newRow("un valor cambiado") << true;
    }
    void salirPreguntaSoloSiCambioUnValor()
    {
        QFETCH(bool, cambiar);
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);  // the boxes' keys, as the program gives them
        // Every tab pressed (a strip of tabs, or its rows of buttons); nested strips are
        // reached once their page shows.
        std::function<void(QTabWidget*)> visitar = [&](QTabWidget* t) {
            QWidget* fila = t->parentWidget()->findChild<QWidget*>(t->objectName() + QStringLiteral("Botones"));
            const QList<QPushButton*> botones = fila ? fila->findChildren<QPushButton*>() : QList<QPushButton*>();
            for (int i = 0; i < t->count(); ++i) {
                if (fila)
                    QTest::mouseClick(botones.value(i), Qt::LeftButton);
                else
                    QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(i).center());
                QCOMPARE(t->currentIndex(), i);
                for (QTabWidget* hija : t->widget(i)->findChildren<QTabWidget*>()) {
                    QWidget* dueno = hija->parentWidget();
                    while (dueno && !qobject_cast<QTabWidget*>(dueno)) dueno = dueno->parentWidget();
                    if (dueno == t) visitar(hija);
                }
            }
        };
        visitar(p->SSTab1);

        // A touch on the first box of the billing tab opens its keys; Escape leaves them.
        ConfiguracionFacturacion* f = facturacion(p);
        QTest::mouseClick(p->findChild<QWidget*>(QStringLiteral("SSTab1Botones"))->findChildren<QPushButton*>().at(1),
                          Qt::LeftButton);
        QVERIFY(f->TxtServicio->isVisible());
        const QString antes = f->TxtServicio->text();
        bool abierto = false;
        AlAbrirModal<QDialog>([&abierto](QDialog* d) {
            abierto = true;
            if (auto* c = qobject_cast<ClaveTactil*>(d))
                TeclearEnClave(c, QStringLiteral("9"), true);
            else if (auto* t = qobject_cast<DialogTeclado*>(d))
                TeclearABEnTeclado(t, true);
            else
                d->reject();
        });
        QTest::mouseClick(f->TxtServicio, Qt::LeftButton);
        QTRY_VERIFY(abierto);
        QCOMPARE(f->TxtServicio->text(), antes);
        // A touch on a day's hour in the happy hour's grid opens its drop-down box on the
        // cell, left there with the cell's own hour.
        auto* dias = p->findChild<FlexGrid*>(QStringLiteral("msgHoraFelizDiaSemana"));
        QVERIFY(dias);
        for (QWidget* pagina = dias; pagina && pagina->parentWidget(); pagina = pagina->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(pagina->parentWidget() ? pagina->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(pagina) >= 0) tabs->setCurrentWidget(pagina);
        QCoreApplication::processEvents();
        clicCelda(dias, 2, 1);
        auto* horas = p->findChild<QComboBox*>(QStringLiteral("cboHoraFeliz"));
        QVERIFY(horas && horas->isVisible());
        QCOMPARE(horas->currentText(), dias->TextMatrix(2, 1));

        if (cambiar) {
            f->TxtServicio->clear();
            QTest::keyClicks(f->TxtServicio, antes == QStringLiteral("7") ? QStringLiteral("8") : QStringLiteral("7"));
            QVERIFY2(f->TxtServicio->text() != antes, qPrintable(antes + QStringLiteral(" -> ") + f->TxtServicio->text()));
        }
        salirDelPanel(p, cambiar);
    }

    void unAreaPorNegocioYReiniciarDescartaLasEdiciones()
    {
        db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Negocio) VALUES "
                                "('1', 'Sopa', 'COCINA'), ('2', 'Cerveza', 'BAR'), ('3', 'Agua', 'NN'), ('4', 'Caldo', 'COCINA')"));
        DialogConfiguracion* p = abrir();
        // Opening a store without area rows created them at once.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre LIKE 'IMPRIME%'")), 2);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre IN ('IMPRIME BAR', 'IMPRIME COCINA') "
                                       "AND Descripcion = 'Cocina-1' AND Vr = 'Cocina-1'")),
                 2);
        ConfiguracionImpresoras* i = impresoras(p);
        FlexGrid* g = i->TablaAsignacionImpresoras;
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(0, 0), QStringLiteral("Sus categorias"));
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("Impresora primaria"));
        QCOMPARE(g->TextMatrix(0, 2), QStringLiteral("Impresora secundaria"));
        QCOMPARE(g->ColWidth(1), 2000);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("BAR"));

        // The cell editor: opens on the printer columns with the cell's text, picks, hides.
        p->SSTab1->setCurrentWidget(p->Pagina(p->SSTab1, QStringLiteral("Manejo de Impresoras")));
        p->SSTab2->setCurrentIndex(1);
        clicCelda(g, 1, 2);
        QVERIFY(i->cboImpres->isVisible());
        QCOMPARE(i->cboImpres->currentText(), QStringLiteral("Cocina-1"));
        clicCelda(g, 1, 0);
        QVERIFY(!i->cboImpres->isVisible());
        clicCelda(g, 1, 1);
        const int barra = i->cboImpres->findText(QStringLiteral("Barra"));
        i->cboImpres->setCurrentIndex(barra);
        emit i->cboImpres->activated(barra);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Barra"));
        QVERIFY(!i->cboImpres->isVisible());

        // A stored assignment and the grid's edit both go with the reset, at once.
        db->exec(QStringLiteral("UPDATE XX0100 SET Descripcion = 'Barra' WHERE Nombre = 'IMPRIME COCINA'"));
        i->btnReiniciarImpresoras->click();
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Cocina-1"));
        // Leaving with the panel's edits asks first; "Sí" drops them.
        AlAbrirModal<QMessageBox>([](QMessageBox* m) {
            for (QAbstractButton* b : m->buttons())
                if (b->text() == QStringLiteral("Sí"))
                    b->click();
        });
        p->Salir();
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre LIKE 'IMPRIME%' AND Descripcion = 'Cocina-1'")), 2);
    }

    void guardarAreasConRespaldoVacioYRecargarLaTablaDeImpresion()
    {
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES "
                                "('IMPRIME BAR', 'Barra', '', 3), ('IMPRIME D''LUXE', 'Cocina-1', 'Barra', 3)"));
        // The printing side builds its table from the rows when the program reloads.
        ServiciosCarga::impresorasArea = [] {
            QList<TipoImpresoraArea> l;
            Recordset rs = DAO_XX0100().RsListaImpresoras();
            while (!rs.Eof()) {
                TipoImpresoraArea a;
                a.Area = rs.Fields(0).Value().toString();
                a.Impresora = rs.Fields(1).Value().toString();
                a.ImpresoraRespaldo = rs.Fields(2).Value().toString();
                l << a;
                rs.MoveNext();
            }
            return l;
        };
        DialogConfiguracion* p = abrir();
        ConfiguracionImpresoras* i = impresoras(p);
        FlexGrid* g = i->TablaAsignacionImpresoras;
        QCOMPARE(g->TextMatrix(1, 2), QString());
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("D'LUXE"));
        g->setTextMatrix(1, 1, QStringLiteral("Cocina-1"));
        i->ComboImprFact->setCurrentIndex(i->ComboImprFact->findText(QStringLiteral("Ninguna")));
        QVERIFY(p->Aplicar());

        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'IMPRIME BAR' AND Descripcion = 'Cocina-1' "
                                       "AND Vr = ' ' AND Vr2 = 0")),
                 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = ? AND Descripcion = 'Cocina-1' "
                                       "AND Vr = 'Barra' AND Vr2 = 0"),
                        {QStringLiteral("IMPRIME D'LUXE")}),
                 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre LIKE 'IMPRIME%'")), 2);
        QCOMPARE(valor(QStringLiteral("Imprimir Factura En")), QStringLiteral("Ninguna"));
        QCOMPARE(gImprimirFacturaEn, QStringLiteral("Ninguna"));
        QCOMPARE(gImpresorasArea.size(), 2);
        QCOMPARE(gImpresorasArea.at(0).Impresora, QStringLiteral("Cocina-1"));
    }

    void sinImpresorasLasAreasQuedanEnNinguna()
    {
        ImpresionCruda::IniciarCaptura({});
        db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Negocio) VALUES ('1', 'Sopa', 'COCINA')"));
        DialogConfiguracion* p = abrir();
        QVERIFY(p->ButtonAplicar->Enabled());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'IMPRIME COCINA' AND Descripcion = 'Ninguna' "
                                       "AND Vr = 'Ninguna'")),
                 1);
        QCOMPARE(impresoras(p)->ComboImprFact->count(), 1);
    }

    void gridDeMediosDePago()
    {
        db->exec(QStringLiteral("UPDATE XX0100 SET Vr2 = 12.5 WHERE Nombre = 'Medios de Pago Tarjeta' AND Vr = '1'"));
        DialogConfiguracion* p = abrir();
        FlexGrid* g = medios(p)->FlexMediosDP;
        QCOMPARE(g->Cols(), 8);
        QCOMPARE(g->Rows(), 10);
        const QStringList titulos{"", "Nombre", "Usuarios", "% Descuento", "Imagen", "Acceso Cajero", "Estado", "urlImg"};
        for (int c = 0; c < 8; ++c)
            QCOMPARE(g->TextMatrix(0, c), titulos.at(c));
        QCOMPARE(g->ColWidth(0), 0);
        QCOMPARE(g->ColWidth(7), 0);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Efectivo"));
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("Permanente"));
        QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("12,5"));
        QCOMPARE(g->TextMatrix(2, 6), QStringLiteral("Activo"));
        QCOMPARE(g->TextMatrix(4, 2), QStringLiteral("CLIENTE, "));
        QCOMPARE(g->TextMatrix(6, 1), QStringLiteral("Cupo Credito"));
        QCOMPARE(g->TextMatrix(6, 6), QStringLiteral("Inactivo"));

        // State and cashier access toggle on a click.
        p->SSTab1->setCurrentWidget(p->Pagina(p->SSTab1, QStringLiteral("Medios de Pago Facturacion")));
        clicCelda(g, 1, 6);
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("Activo"));
        clicCelda(g, 1, 6);
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("Inactivo"));
        clicCelda(g, 2, 5);
        QCOMPARE(g->TextMatrix(2, 5), QString());
        clicCelda(g, 2, 5);
        QCOMPARE(g->TextMatrix(2, 5), QStringLiteral("X"));
    }

    void descuento_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("enCaja");
        QTest::addColumn<bool>("aceptado");
        QTest::newRow("decimal con coma") << "99,5" << "99,5" << true;
        QTest::newRow("punto se vuelve coma") << "9a.5" << "9,5" << true;
        QTest::newRow("cien") << "100" << "100" << false;
        QTest::newRow("mas de cien") << "150,5" << "150,5" << false;
        QTest::newRow("vacio") << "" << "" << false;
        QTest::newRow("solo coma") << "," << "," << false;
    }

    void descuento()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, enCaja);
        QFETCH(bool, aceptado);
        DialogConfiguracion* p = abrir();
        ConfiguracionMediosPago* m = medios(p);
        FlexGrid* g = m->FlexMediosDP;
        p->SSTab1->setCurrentWidget(p->Pagina(p->SSTab1, QStringLiteral("Medios de Pago Facturacion")));
        clicCelda(g, 2, 3);
        QVERIFY(m->TxtMp->isVisible());
        m->TxtMp->clear();
        QTest::keyClicks(m->TxtMp, tecleado);
        QCOMPARE(m->TxtMp->text(), enCaja);
        auto mensaje = aceptado ? nullptr : capturarMensaje();
        QTest::keyClick(m->TxtMp, Qt::Key_Return);
        if (aceptado) {
            QCOMPARE(g->TextMatrix(2, 3), enCaja);
            QVERIFY(!m->TxtMp->isVisible());
        } else {
            QTRY_COMPARE(*mensaje, ConfiguracionMediosPago::kMensajeDescuento);
            QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("0"));
            QVERIFY(m->TxtMp->isVisible());
        }
    }

    void usuariosEnOrdenInverso()
    {
        db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, Nombre, acceso, labor) VALUES (150, 'LUIS', 'MESERO', 'MESERO')"));
        DialogConfiguracion* p = abrir();
        ConfiguracionMediosPago* m = medios(p);
        FlexGrid* g = m->FlexMediosDP;
        QListWidget* l = m->ListAccesos;
        QCOMPARE(l->count(), 3);
        QCOMPARE(l->item(1)->text(), QStringLiteral("ADMINISTRADOR"));
        QCOMPARE(l->item(2)->text(), QStringLiteral("MESERO"));
        p->SSTab1->setCurrentWidget(p->Pagina(p->SSTab1, QStringLiteral("Medios de Pago Facturacion")));

        // Picked third, then second: written from the last entry to the first.
        clicCelda(g, 2, 2);
        QVERIFY(l->isVisible());
        clicElemento(l, 2);
        clicElemento(l, 1);
        QTest::keyClick(l, Qt::Key_Return);
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("MESERO, ADMINISTRADOR, "));
        QVERIFY(!l->isVisible());

        // Opening it again selects them again; Enter with nothing selected empties the cell.
        clicCelda(g, 2, 2);
        QVERIFY(!l->item(0)->isSelected());
        QVERIFY(l->item(1)->isSelected());
        QVERIFY(l->item(2)->isSelected());
        clicElemento(l, 1);
        clicElemento(l, 2);
        QTest::keyClick(l, Qt::Key_Return);
        QCOMPARE(g->TextMatrix(2, 2), QString());
    }

    void soloUnNombreNingunoSeEdita()
    {
        DialogConfiguracion* p = abrir();
        ConfiguracionMediosPago* m = medios(p);
        FlexGrid* g = m->FlexMediosDP;
        p->SSTab1->setCurrentWidget(p->Pagina(p->SSTab1, QStringLiteral("Medios de Pago Facturacion")));
        QCOMPARE(g->TextMatrix(7, 1), QStringLiteral("Ninguno"));
        clicCelda(g, 7, 1);
        QVERIFY(m->TxtMp->isVisible());
        m->TxtMp->clear();
        QTest::keyClicks(m->TxtMp, QStringLiteral("Bono d'Oro"));
        QTest::keyClick(m->TxtMp, Qt::Key_Return);
        QCOMPARE(g->TextMatrix(7, 1), QStringLiteral("Bono d'Oro"));
        QVERIFY(!m->TxtMp->isVisible());
        clicCelda(g, 7, 1);
        QVERIFY(!m->TxtMp->isVisible());
        clicCelda(g, 2, 1);
        QVERIFY(!m->TxtMp->isVisible());

        QVERIFY(p->Aplicar());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'Medios de Pago Tarjeta' AND Vr = '6' "
                                       "AND Descripcion = ?"),
                        {QStringLiteral("Bono d'Oro")}),
                 1);
    }

    void cadaFilaSeGuardaEnSuPropioMedio()
    {
        DialogConfiguracion* p = abrir();
        FlexGrid* g = medios(p)->FlexMediosDP;
        // The first row (the permanent cash means, not a card) and two card rows.
        g->setTextMatrix(1, 3, QStringLiteral("5"));
        g->setTextMatrix(6, 6, QStringLiteral("Activo"));
        g->setTextMatrix(3, 6, QStringLiteral("Inactivo"));
        g->setTextMatrix(3, 2, QStringLiteral("CLIENTE, "));
        QVERIFY(p->Aplicar());

        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'Medios de Pago Efectivo' AND Vr2 = 5 "
                                       "AND Visible = 1")),
                 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Descripcion = 'Cupo Credito' AND Visible = 1")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Descripcion = 'Tarjeta Debito' AND Visible = 0 "
                                       "AND Usuario = 'CLIENTE, '")),
                 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre LIKE 'Medios de Pago%'")), 9);
        // The running program offers the new list at once.
        QStringList ofrecidos;
        for (const TipoMedioPago& mp : gMediosPago)
            ofrecidos << mp.Descripcion;
        QVERIFY(ofrecidos.contains(QStringLiteral("Cupo Credito")));
        QVERIFY(!ofrecidos.contains(QStringLiteral("Tarjeta Debito")));
        QCOMPARE(gMediosPago.first().Vr2, 5.0);
    }

    void imagenDeUnMedio()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("visa.png"));
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(png));
        const QString roto = dir.filePath(QStringLiteral("roto.png"));
        QFile f(roto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no es una imagen");
        f.close();

        DialogConfiguracion* p = abrir();
        ConfiguracionMediosPago* m = medios(p);
        FlexGrid* g = m->FlexMediosDP;
        p->SSTab1->setCurrentWidget(p->Pagina(p->SSTab1, QStringLiteral("Medios de Pago Facturacion")));
        QString elegido = png;
        m->ElegirImagen = [&elegido] { return elegido; };
        QVERIFY(m->ImagenFila(2).isNull());
        clicCelda(g, 2, 4);
        QVERIFY(!m->ImagenFila(2).isNull());
        QCOMPARE(m->ImagenFila(2).size(), m->PictureMedioPago->size());
        QCOMPARE(g->TextMatrix(2, 7), png);

        // An unreadable file keeps the picture and the path there were, and says so.
        const QImage antes = m->ImagenFila(2).toImage();
        elegido = roto;
        auto mensaje = capturarMensaje();
        clicCelda(g, 2, 4);
        QTRY_VERIFY(mensaje->contains(QStringLiteral("roto.png")));
        QCOMPARE(m->ImagenFila(2).toImage(), antes);
        QCOMPARE(g->TextMatrix(2, 7), png);

        QVERIFY(p->Aplicar());
        QFile archivo(png);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Imagen FROM XX0100 WHERE Nombre = 'Medios de Pago Tarjeta' AND Vr = '1'"));
        QCOMPARE(rs.Fields(0).Value().toByteArray(), archivo.readAll());
    }

    void aplicarEncolaLaConfiguracionSinLasClaves()
    {
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Clave Adicional Maestro', 'secreta'), "
                                "('Clave Inicial Usuarios', '1234')"));
        DialogConfiguracion* p = abrir();
        facturacion(p)->TxtServicio->setText(QStringLiteral("15"));
        QTest::mouseClick(p->ButtonAplicar->cmdGeneral, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!DialogConfiguracion::Abierto());
        QCOMPARE(gServicio, qint16(15));

        const QString servidor = DAO_Comunicaciones::kServidor;
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Servicio = 1 AND Tabla = 26 AND Funcion = 'E' "
                                       "AND Destino = ?"),
                        {servidor}),
                 1);
        // The request comes first, then every row but the keys.
        QCOMPARE(Cuenta(QStringLiteral("SELECT Servicio FROM COMUNICACIONES ORDER BY id LIMIT 1")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Servicio = 2 AND Tabla = 26 AND Funcion = 'A' "
                                       "AND Destino = ?"),
                        {servidor}),
                 Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre NOT IN ('Clave Adicional Maestro', "
                                       "'Clave Inicial Usuarios')")));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Campo1 IN ('Clave Adicional Maestro', "
                                       "'Clave Inicial Usuarios') OR Campo2 IN ('secreta', '1234', '0472')")),
                 0);
    }

    void unaFallaEnMedioDelGuardadoNoDejaNada()
    {
        gServicio = 3;
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON XX0100 WHEN NEW.Nombre = 'Imprimir Comanda Mostrador' "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        const QStringList antes = volcado();
        DialogConfiguracion* p = abrir();
        ConfiguracionFacturacion* f = facturacion(p);
        f->chkPropina->setChecked(true);
        f->TxtServicio->setText(QStringLiteral("15"));
        auto mensaje = capturarMensaje();
        QVERIFY(!p->Aplicar());
        QTRY_VERIFY(mensaje->startsWith(QStringLiteral("No se pudo guardar la configuración")));
        QCOMPARE(volcado(), antes);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        QCOMPARE(gServicio, qint16(3));
        // The panel stays with what was typed.
        QVERIFY(DialogConfiguracion::Abierto());
        QVERIFY(p->isVisible());
        QCOMPARE(f->TxtServicio->text(), QStringLiteral("15"));
    }

    void unaLecturaFallidaNoDejaGuardar()
    {
        // A store that cannot be read opens the panel with a message and nothing to save.
        db->exec(QStringLiteral("ALTER TABLE XX0100 RENAME TO XX0100_OTRA"));
        auto mensaje = capturarMensaje();
        DialogConfiguracion* p = abrir();
        QTRY_VERIFY(mensaje->startsWith(QStringLiteral("No se pudo leer la configuración")));
        QVERIFY(!p->ButtonAplicar->Enabled());
        QVERIFY(!p->Aplicar());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
    }

    void elEstablecimientoSeRegistraComoTercero()
    {
        auto grupo = std::make_shared<GrupoEstablecimientoPrueba>();
        DialogConfiguracion::RegistrarGrupo(QStringLiteral("EstablecimientoPrueba"), [grupo](DialogConfiguracion&) {
            auto g = std::make_unique<GrupoEstablecimientoPrueba>();
            g->documento = grupo->documento;
            g->nombre = grupo->nombre;
            return g;
        });
        // The installation's client code, as the program holds it after every reload.
        DAO_XX0100().setVariable(QStringLiteral("Clave"), QStringLiteral("CLI07"));
        gIdCliente = QStringLiteral("CLI07");
        const qint64 terceros = Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS"));

        // No document: no party is looked up or added.
        QVERIFY(abrir()->Aplicar());
        cerrarPanel();
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS")), terceros);

        grupo->documento = QStringLiteral("900123456");
        grupo->nombre = QStringLiteral("La Terraza");
        QVERIFY(abrir()->Aplicar());
        cerrarPanel();
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE IdDocumento = '900123456' AND Nombre = 'La Terraza' "
                                       "AND OTRO = 1 AND idCliente = 'CLI07'")),
                 1);
        grupo->nombre = QStringLiteral("La Terraza SAS");
        QVERIFY(abrir()->Aplicar());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE IdDocumento = '900123456'")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE IdDocumento = '900123456' AND "
                                       "Nombre = 'La Terraza SAS' AND SyA = 1 AND OTRO = 1")),
                 1);
    }

    void subirCatalogoYPedirSucursales()
    {
        DialogConfiguracion* p = abrir();
        auto mensaje = capturarMensaje();
        p->SubirCatalogo();
        QTRY_COMPARE(*mensaje, QStringLiteral("Datos Subidos Correctamente"));
        p->SolicitarSucursales();
        QStringList filas;
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Servicio, Tabla, Funcion, Destino FROM COMUNICACIONES ORDER BY id"));
        while (!rs.Eof()) {
            filas << QStringLiteral("%1 %2 %3 %4")
                         .arg(rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString(),
                              rs.Fields(2).Value().toString(), rs.Fields(3).Value().toString());
            rs.MoveNext();
        }
        const QString s = DAO_Comunicaciones::kServidor;
        QCOMPARE(filas, QStringList({"1 1 E " + s, "1 2 E " + s, "1 3 E " + s, "1 13 A " + s}));
    }

private:
    // "Salir" touched on the panel: it asks about unsaved changes exactly when `pregunta`
    // (answered "Sí"), closes, and stores nothing.
    void salirDelPanel(DialogConfiguracion* p, bool pregunta)
    {
        auto texto = std::make_shared<QString>();
        AlAbrirModal<QMessageBox>(
            [texto](QMessageBox* m) {
                *texto = m->text();
                for (QAbstractButton* b : m->buttons())
                    if (b->text() == QStringLiteral("Sí"))
                        b->click();
            },
            300);
        const QStringList guardado = volcado();
        QTest::mouseClick(p->ButtonSalir->cmdGeneral, Qt::LeftButton);
        QTest::qWait(350);  // the watch for a question is over before the next case
        QCOMPARE(*texto, pregunta ? QStringLiteral("Hay cambios sin aplicar. ¿Desea salir sin guardarlos?") : QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!DialogConfiguracion::Abierto());
        QCOMPARE(volcado(), guardado);
    }

    // The panel's number boxes: how to bring each up ("boton:name", "lista:name:row",
    // "celda:grid:row:column", steps split by ";"), its name, and whether its keypad has a ",".
    struct CajaNumero {
        const char* preparar;
        const char* caja;
        bool coma;
    };
    static QList<CajaNumero> cajasDeNumero()
    {
        return {
            {"", "TextCedula", false},
            {"", "TextFacturaInicial", false},
            {"", "TextFacturaFinal", false},
            {"", "TextCodigoActividad", false},
            {"", "TxtServicio", false},
            {"", "txtNumcomandas", false},
            {"", "txrNumeroCopiasFacturas", false},
            {"", "TextValorDescuento", true},
            {"", "TxtDesde", false},
            {"", "TxtHasta", false},
            {"", "TxtHFDcto", false},
            {"celda:msgHoraFelizDiaSemana:1:3", "txtHoraFelizTabla", true},
            {"lista:msgDtoConvenioNombres:0;celda:msgDtoConvenioDia:3:3", "txtDtoConvenio", false},
            {"celda:FlexMediosDP:1:3", "TxtMp", true},
            {"", "TextDomicilio", true},
            {"", "txtNumeroRemision", false},
            {"", "txtNumeroRecibo", false},
            {"boton:Lblxc0", "TxTax0", true},
            {"", "txtDigitosGrupoInv", false},
        };
    }

    // The panel opened with what brings its number boxes up, and the box `caja` brought up
    // by `preparar` (nothing when it is not found).
    QLineEdit* cajaDeNumero(const QString& preparar, const QString& caja)
    {
        DAO_XX0100 dao;
        dao.setVariable(QStringLiteral("Imprimir Comanda"), QStringLiteral("Impresora"));  // the ticket count open
        dao.setVariable(QStringLiteral("DtoCD EMPRESA"), QStringLiteral("2"), QStringLiteral("12**15"), 10);
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);  // the boxes' keys, as the program gives them
        for (const QString& paso : preparar.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList partes = paso.split(QLatin1Char(':'));
            QWidget* w = p->findChild<QWidget*>(partes.value(1));
            if (!w)
                return nullptr;
            mostrar(w);
            if (partes[0] == QLatin1String("boton"))
                QTest::mouseClick(w, Qt::LeftButton);
            else if (auto* l = qobject_cast<QListWidget*>(w))
                clicElemento(l, partes.value(2).toInt());
            else
                clicCelda(qobject_cast<FlexGrid*>(w), partes.value(2).toInt(), partes.value(3).toInt());
        }
        QWidget* control = p->findChild<QWidget*>(caja);
        if (!control)
            return nullptr;
        auto* validador = qobject_cast<TextValidador*>(control);
        QLineEdit* e = validador ? validador->TextPrincipal : qobject_cast<QLineEdit*>(control);
        if (e)
            mostrar(e);
        return e;
    }

private slots:

    // A touch on each number box of the panel opens the numeric keypad, with its "," only
    // where the number takes decimals; the editors a grid brings up over a number cell too.
    void cadaNumeroAbreElTecladoNumerico_data()
    {
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<bool>("coma");
        for (const auto& c : cajasDeNumero())
            QTest::newRow(c.caja) << QString::fromLatin1(c.preparar) << QString::fromLatin1(c.caja) << c.coma;
    }
    void cadaNumeroAbreElTecladoNumerico()
    {
        QFETCH(QString, preparar);
        QFETCH(QString, caja);
        QFETCH(bool, coma);
        QLineEdit* e = cajaDeNumero(preparar, caja);
        QVERIFY2(e, qPrintable(caja));
        QVERIFY2(e->isVisible() && e->isEnabled(), "la caja no se puede tocar");

        QString abierto;
        bool conComa = false;
        AlAbrirModal<QDialog>([&](QDialog* d) {
            if (auto* c = qobject_cast<ClaveTactil*>(d)) {
                abierto = QStringLiteral("teclado numerico");
                conComa = c->teclado->cmdDot->isVisible();
            } else {
                abierto = QString::fromLatin1(d->metaObject()->className());
            }
            d->reject();
        });
        QTest::mouseClick(e, Qt::LeftButton);
        QTRY_VERIFY(!abierto.isEmpty());
        QCOMPARE(abierto, QStringLiteral("teclado numerico"));
        QCOMPARE(conComa, coma);
    }

    // Every box of the panel whose keypad has no ",": a number typed on a keyboard into that
    // keypad leaves in the box what the same keys typed straight into the box leave (the
    // box's own filter decides: it keeps the ",", makes a "." its ",", or answers with its
    // message), with the same messages; never the digits joined into another number.
    void enteroPorElTecladoNumericoComoEnLaCaja_data()
    {
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("escrito");
        for (const auto& c : cajasDeNumero())
            if (!c.coma)
                for (const char* escrito : {"1,5", "12.5"})
                    QTest::addRow("%s, %s", c.caja, escrito)
                        << QString::fromLatin1(c.preparar) << QString::fromLatin1(c.caja) << QString::fromLatin1(escrito);
    }
    void enteroPorElTecladoNumericoComoEnLaCaja()
    {
        QFETCH(QString, preparar);
        QFETCH(QString, caja);
        QFETCH(QString, escrito);
        QLineEdit* e = cajaDeNumero(preparar, caja);
        QVERIFY2(e, qPrintable(caja));
        // A happy hour from 00 to 23: an hour typed is never out of order (a message of the
        // hours' own, shown when the box loses the focus, which is not what is compared here).
        for (const auto& [nombre, hora] : {std::pair{"TxtDesde", "00"}, std::pair{"TxtHasta", "23"}})
            if (nombre != caja)
                e->window()->findChild<QLineEdit*>(QLatin1String(nombre))->setText(QLatin1String(hora));
        // The messages a box's filter shows, each answered as soon as it is up.
        QStringList mensajes;
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, &vigia, [&mensajes] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); m && m->isVisible()) {
                mensajes << m->text();
                m->buttons().first()->click();
            }
        });
        vigia.start(10);

        e->clear();
        e->setFocus();
        QTest::keyClicks(e, escrito);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        const QString enLaCaja = e->text();
        const QStringList mensajesEnLaCaja = mensajes;
        mensajes.clear();

        e->clear();
        QString mostrado;
        bool coma = true;
        AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
            coma = d->teclado->cmdDot->isVisible();
            QTest::keyClicks(d->txtClave, escrito);
            mostrado = d->txtClave->text();
            QTest::mouseClick(d->teclado->cmdSign, Qt::LeftButton);
        });
        QTest::mouseClick(e, Qt::LeftButton);
        QTRY_VERIFY(!mostrado.isEmpty());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!coma);
        QCOMPARE(mostrado, escrito);
        QCOMPARE(e->text(), enLaCaja);
        QCOMPARE(mensajes, mensajesEnLaCaja);
        // Neither way joins the digits: what is left holds the "," unless the box said why not.
        QVERIFY2(enLaCaja.contains(QLatin1Char(',')) || enLaCaja.contains(QLatin1Char('.')) ||
                     !mensajesEnLaCaja.isEmpty(),
                 qPrintable(enLaCaja));
    }

    // The service percentage is written on the keypad of a whole number; letters typed on a
    // keyboard reach neither it nor the invoice range.
    void servicioYRangoDeFacturasSoloNumeros()
    {
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);
        ConfiguracionFacturacion* f = facturacion(p);
        auto* e = grupo<ConfiguracionEstablecimiento>(p);
        mostrar(f->TxtServicio);
        QVERIFY2(f->TxtServicio->height() >= ui::kLadoTactil, qPrintable(QString::number(f->TxtServicio->height())));
        AlAbrirModal<ClaveTactil>([](ClaveTactil* d) { TeclearEnClave(d, QStringLiteral("15"), false); });
        QTest::mouseClick(f->TxtServicio, Qt::LeftButton);
        QTRY_COMPARE(f->TxtServicio->text(), QStringLiteral("15"));
        QTRY_VERIFY(!QApplication::activeModalWidget());

        const QList<QPair<QLineEdit*, QString>> tecleos{
            {f->TxtServicio, QStringLiteral("AB1")}, {e->TextFacturaInicial, QStringLiteral("AB1")},
            {e->TextFacturaFinal, QStringLiteral("Z500")}};
        e->TextFacturaInicial->clear();
        e->TextFacturaFinal->clear();
        for (const auto& [caja, teclas] : tecleos) {
            caja->setFocus();
            QTest::keyClicks(caja, teclas);
        }
        QCOMPARE(f->TxtServicio->text(), QStringLiteral("151"));
        QCOMPARE(e->TextFacturaInicial->text(), QStringLiteral("1"));
        QCOMPARE(e->TextFacturaFinal->text(), QStringLiteral("500"));
        QTest::keyClick(f->TxtServicio, Qt::Key_Backspace);

        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Servicio")), QStringLiteral("15"));
        QCOMPARE(valor(QStringLiteral("Factura Inicial")), QStringLiteral("1"));
        QCOMPARE(valor(QStringLiteral("Factura Final")), QStringLiteral("500"));
    }

    // The bills charge the service as a whole percentage: a decimal or a number past 100 in
    // "Porcentaje Servicio", typed on a keyboard, written by the keypad's keys or typed on a
    // keyboard into the keypad, stops "Aplicar" with the panel's refusal, and nothing of that
    // apply is stored or put in force (not the other value changed with it either). The
    // keypad has no "," to press; a "," typed into it reaches the box as typed there.
    void servicioQueNoEsEnteroNoSeAplica_data()
    {
        QTest::addColumn<QString>("teclas");
        // "teclado": a keyboard's keys into the box; "teclas": the keypad's, touched;
        // "teclado al teclado numerico": a keyboard's keys into the keypad.
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("enCaja");
        QTest::newRow("12,5 por teclado") << "12,5" << "teclado" << "12,5";
        QTest::newRow("12.5 por teclado") << "12.5" << "teclado" << "12,5";
        QTest::newRow("1,5 por teclado") << "1,5" << "teclado" << "1,5";
        QTest::newRow("99999999999 por teclado") << "99999999999" << "teclado" << "99999999999";
        QTest::newRow("12,5 por las teclas") << "12,5" << "teclas" << "125";
        QTest::newRow("99999999999 por las teclas") << "99999999999" << "teclas" << "99999999999";
        QTest::newRow("101 por las teclas") << "101" << "teclas" << "101";
        QTest::newRow("1,5 por teclado al teclado numerico") << "1,5" << "teclado al teclado numerico" << "1,5";
        QTest::newRow("1.5 por teclado al teclado numerico") << "1.5" << "teclado al teclado numerico" << "1,5";
        QTest::newRow("12,5 por teclado al teclado numerico") << "12,5" << "teclado al teclado numerico" << "12,5";
    }
    void servicioQueNoEsEnteroNoSeAplica()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, como);
        QFETCH(QString, enCaja);
        DAO_XX0100().setVariable(QStringLiteral("Servicio"), QStringLiteral("8"));
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);
        ConfiguracionFacturacion* f = facturacion(p);
        const QString turno = valor(QStringLiteral("Imprimir Turno"));
        f->chkImprimeTurno->click();  // another value of the same apply
        mostrar(f->TxtServicio);
        bool tecleado = false;
        bool coma = false;
        if (como == QLatin1String("teclado")) {
            f->TxtServicio->setFocus();
            QTest::keyClick(f->TxtServicio, Qt::Key_End);
            QTest::keyClick(f->TxtServicio, Qt::Key_Backspace);
            QTest::keyClicks(f->TxtServicio, teclas);
        } else {
            const bool porTeclado = como != QLatin1String("teclas");
            QString mostrado;
            AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
                coma = d->teclado->cmdDot->isVisible();  // a finger finds no such key
                if (porTeclado)
                    QTest::keyClicks(d->txtClave, teclas);
                else
                    for (const QChar c : teclas)
                        if (c != QLatin1Char(','))
                            QTest::mouseClick(d->teclado->cmdNum[c.digitValue()], Qt::LeftButton);
                mostrado = d->txtClave->text();
                QTest::mouseClick(d->teclado->cmdSign, Qt::LeftButton);
                tecleado = true;
            });
            QTest::mouseClick(f->TxtServicio, Qt::LeftButton);
            QTRY_VERIFY(tecleado);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY(!coma);
            if (porTeclado)
                QCOMPARE(mostrado, teclas);
        }
        QTRY_COMPARE(f->TxtServicio->text(), enCaja);

        const QStringList antes = volcado();
        const qint64 salidas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
        auto mensaje = capturarMensaje();
        QTest::mouseClick(p->ButtonAplicar->cmdGeneral, Qt::LeftButton);
        QTRY_COMPARE(*mensaje, QStringLiteral("Debe digitar un numero valido en Porcentaje Servicio"));
        QVERIFY(DialogConfiguracion::Abierto() && p->isVisible());
        QCOMPARE(volcado(), antes);
        QCOMPARE(valor(QStringLiteral("Servicio")), QStringLiteral("8"));
        QCOMPARE(valor(QStringLiteral("Imprimir Turno")), turno);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), salidas);
        QCOMPARE(gServicio, qint16(0));  // nothing reloaded
    }

    // A "12,5" stored before the panel refused it is charged as 12 % (the settings loader
    // rounds it). The panel shows it as stored and refuses to apply it; corrected to "10" on
    // the keypad it is stored, put in force, and the bill of a table charges 10 %: 10.000 on
    // a taxable base of 100.000 (the establishment is of the common regime).
    void servicioGuardadoConDecimalesYElQueSeCobra()
    {
        ServiciosCompras::RegistrarServiciosCaja();  // the bill reads the till's ledger, as in the program
        db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria) VALUES ('10', 'Bandeja', 'COCINA')"));
        Linea(*db, QStringLiteral("8"), 119000,
              {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("NombreProducto"), QStringLiteral("Bandeja")},
               {QStringLiteral("Mesero"), QStringLiteral("ANA")}, {QStringLiteral("Impx"), QStringLiteral("IVA 19")},
               {QStringLiteral("BImp"), 100000.0}, {QStringLiteral("ImpVr"), 19000.0}});
        const auto propinaDeLaMesa = [] {
            qint32 n = 0;
            QString mesa = QStringLiteral("8");
            return DAO_Comandas().getDatosFactura(n, mesa, 0).valorPropina;
        };
        DAO_XX0100 dao;
        dao.setVariable(QStringLiteral("Servicio"), QStringLiteral("12,5"));
        dao.VariablesEntorno();
        dao.VariablesEntorno2();
        QCOMPARE(gServicio, qint16(12));
        QCOMPARE(propinaDeLaMesa(), 12000.0);

        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);
        ConfiguracionFacturacion* f = facturacion(p);
        mostrar(f->TxtServicio);
        QCOMPARE(f->TxtServicio->text(), QStringLiteral("12,5"));
        auto mensaje = capturarMensaje();
        QTest::mouseClick(p->ButtonAplicar->cmdGeneral, Qt::LeftButton);
        QTRY_COMPARE(*mensaje, QStringLiteral("Debe digitar un numero valido en Porcentaje Servicio"));
        QCOMPARE(valor(QStringLiteral("Servicio")), QStringLiteral("12,5"));

        AlAbrirModal<ClaveTactil>([](ClaveTactil* d) { TeclearEnClave(d, QStringLiteral("10"), false); });
        QTest::mouseClick(f->TxtServicio, Qt::LeftButton);
        QTRY_COMPARE(f->TxtServicio->text(), QStringLiteral("10"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::mouseClick(p->ButtonAplicar->cmdGeneral, Qt::LeftButton);
        QTRY_VERIFY(!DialogConfiguracion::Abierto());
        QCOMPARE(valor(QStringLiteral("Servicio")), QStringLiteral("10"));
        QCOMPARE(gServicio, qint16(10));
        QCOMPARE(propinaDeLaMesa(), 10000.0);
    }

    // Under a window manager the keypad is a window of its own: its closing is no return to
    // the panel from elsewhere, so the tab the user was on stays, showing the number typed.
    void servicioEnElTecladoBajoGestorDeVentanas()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);
        ConfiguracionFacturacion* f = facturacion(p);
        QVERIFY(PantallaReal::AlFrente(p));
        mostrar(f->TxtServicio);
        QVERIFY(f->TxtServicio->isVisibleTo(p));
        // The keypad typed on once the window manager has made it the active window, as the
        // user sees it: the panel was left, and its being active again is the sign the
        // keypad's closing has come back from the window system.
        bool tecladoActivo = false;
        AlAbrirModal<ClaveTactil>([&tecladoActivo](ClaveTactil* d) {
            tecladoActivo = QTest::qWaitForWindowActive(d, 5000);
            TeclearEnClave(d, QStringLiteral("15"), false);
        });
        QTest::mouseClick(f->TxtServicio, Qt::LeftButton);
        QTRY_COMPARE(f->TxtServicio->text(), QStringLiteral("15"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(tecladoActivo);
        QTRY_VERIFY(p->isActiveWindow());
        QTest::qWait(200);  // time for a late activation to show the first tab, were it taken as one
        QVERIFY(f->TxtServicio->isVisibleTo(p));
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Servicio")), QStringLiteral("15"));
    }

    // Under a window manager, by touches the window system delivers: the first drop of a
    // printer list of "Impresoras de Comandas" (at its arrow), and a drop over a cell whose
    // printer is not the one picked last (at its text), drop the list; the panel stays on its
    // tab, and the printers touched in the lists are the ones stored.
    void listaDeImpresorasCaeEnSuPestana()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TEBRIN_CON_CLICS_REALES();
        db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Negocio) VALUES "
                                "('1', 'Sopa', 'COCINA'), ('2', 'Cerveza', 'BAR')"));
        ConfiguracionImpresoras* i = impresorasDeComandasAlFrente();
        QVERIFY(i);
        DialogConfiguracion* p = DialogConfiguracion::instance();
        FlexGrid* g = i->TablaAsignacionImpresoras;
        QComboBox* c = i->cboImpres;
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("BAR"));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("COCINA"));

        // BAR's primary printer at the list's arrow, COCINA's backup at the list's text.
        for (const auto& [fila, columna, enLaFlecha] : {std::tuple{1, 1, true}, std::tuple{2, 2, false}}) {
            const QString celda = QStringLiteral("%1,%2").arg(fila).arg(columna);
            QCOMPARE(g->TextMatrix(fila, columna), QStringLiteral("Cocina-1"));
            QVERIFY(ClicReal::Clic(g->viewport(), puntoCelda(g, fila, columna)));
            QTRY_VERIFY(c->isVisible());
            ClicReal::Recibidos recibidos;
            QVERIFY(ClicReal::Clic(c, enLaFlecha ? flechaDe(c) : QPoint(10, c->height() / 2)));
            // The list dropped and the touch's release taken; then a moment for what the
            // window system sends after the drop (the activation handed to the list).
            QTRY_VERIFY2(c->view()->isVisible() && recibidos.soltados >= 1, qPrintable(celda));
            QTest::qWait(200);
            QCOMPARE(p->SSTab1->tabText(p->SSTab1->currentIndex()), QStringLiteral("Manejo de Impresoras"));
            QCOMPARE(p->SSTab2->currentIndex(), 1);
            QVERIFY2(c->view()->isVisible(), qPrintable(celda));

            QVERIFY(tocarEntrada(c, QStringLiteral("Barra")));
            QTRY_VERIFY(!c->isVisible());
            QCOMPARE(g->TextMatrix(fila, columna), QStringLiteral("Barra"));
            QTest::qWait(200);  // the activation handed back from the list gone
            QCOMPARE(p->SSTab1->tabText(p->SSTab1->currentIndex()), QStringLiteral("Manejo de Impresoras"));
            QCOMPARE(p->SSTab2->currentIndex(), 1);
        }
        QVERIFY(ClicReal::Clic(p->ButtonAplicar->cmdGeneral));
        QTRY_VERIFY(!DialogConfiguracion::Abierto());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'IMPRIME BAR' AND Descripcion = 'Barra'")),
                 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'IMPRIME COCINA' "
                                       "AND Descripcion = 'Cocina-1' AND Vr = 'Barra'")),
                 1);
    }

    // The hour lists of "Hora Fefiz" > "Día de la semana" by touches: hours picked, and a
    // list dropped and closed again at once by a quick second touch (the window system then
    // hands the activation to the list gone and back to the panel), leave the panel on its
    // tab; the hours picked are stored.
    void horasDeLaHoraFelizEnSuPestana()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TEBRIN_CON_CLICS_REALES();
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Hora Feliz Dia 2', '12**14', '20', 0)"));
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);
        QVERIFY(PantallaReal::AlFrente(p));
        QVERIFY(tocarPestana(p->SSTab1, QStringLiteral("Descuentos")));
        QVERIFY(tocarPestana(p->sstabDescuentos, QStringLiteral("Hora Fefiz")));
        auto* d = grupo<ConfiguracionDescuentos>(p);
        FlexGrid* g = d->msgHoraFelizDiaSemana;
        QComboBox* c = d->cboHoraFeliz;
        QVERIFY(g->isVisible());
        const auto enSuPestana = [p] {
            return p->SSTab1->tabText(p->SSTab1->currentIndex()) == QLatin1String("Descuentos") &&
                   p->sstabDescuentos->currentIndex() == 1 && p->stbDescuentos->currentIndex() == 0;
        };
        QVERIFY(enSuPestana());

        // Monday: from 17 to 19.
        for (const auto& [columna, hora] : {std::pair{1, QStringLiteral("17")}, std::pair{2, QStringLiteral("19")}}) {
            QVERIFY(ClicReal::Clic(g->viewport(), puntoCelda(g, 2, columna)));
            QTRY_VERIFY(c->isVisible());
            QVERIFY(ClicReal::Clic(c, flechaDe(c)));
            QTRY_VERIFY(c->view()->isVisible());
            QVERIFY(tocarEntrada(c, hora));
            QTRY_VERIFY(!c->isVisible());
            QCOMPARE(g->TextMatrix(2, columna), hora);
            QTest::qWait(200);  // the activation handed back from the list gone
            QVERIFY2(enSuPestana(), qPrintable(hora));
        }

        // Tuesday's first hour: its list dropped and closed by two quick touches on its arrow.
        QVERIFY(ClicReal::Clic(g->viewport(), puntoCelda(g, 3, 1)));
        QTRY_VERIFY(c->isVisible());
        Apariciones lista(c->view()->window());
        ClicReal::Recibidos recibidos;
        QVERIFY(ClicReal::Clic(c, flechaDe(c), 2));
        // Both touches taken, the list dropped by the first and closed by the second; then a
        // moment for the activation handed back, and for anything that would open it again.
        // A heavily loaded machine may take seconds to deliver them: the counts say which
        // part never came.
        QTRY_VERIFY2_WITH_TIMEOUT(recibidos.pulsados >= 2 && recibidos.soltados >= 2 && lista.mostrada >= 1 &&
                                      lista.oculta >= 1,
                                  qPrintable(QStringLiteral("pulsados %1, soltados %2, lista mostrada %3, oculta %4")
                                                 .arg(recibidos.pulsados)
                                                 .arg(recibidos.soltados)
                                                 .arg(lista.mostrada)
                                                 .arg(lista.oculta)),
                                  30000);
        QTest::qWait(200);
        QVERIFY(!c->view()->isVisible());
        QVERIFY(enSuPestana());
        QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("00"));

        QVERIFY(ClicReal::Clic(p->ButtonAplicar->cmdGeneral));
        QTRY_VERIFY(!DialogConfiguracion::Abierto());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'Hora Feliz Dia 2' "
                                       "AND Descripcion = '17**19' AND Vr = '20'")),
                 1);
    }

    // Under a window manager: the panel's own file chooser (a payment mean's picture) closed
    // leaves the panel on its tab; another window of the program touched, then the panel,
    // shows its first tabs (the discounts' strips keep theirs).
    void vueltaDeSuSelectorYDeOtraVentana()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TEBRIN_CON_CLICS_REALES();
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);
        QVERIFY(PantallaReal::AlFrente(p));
        QVERIFY(tocarPestana(p->SSTab1, QStringLiteral("Medios de Pago Facturacion")));
        ConfiguracionMediosPago* m = medios(p);
        FlexGrid* g = m->FlexMediosDP;
        bool cerrado = false;
        AlAbrirModal<QFileDialog>([&cerrado](QFileDialog* f) {
            cerrado = QTest::qWaitForWindowActive(f, 5000) && ClicReal::Tecla(QStringLiteral("Escape"));
        });
        QVERIFY(ClicReal::Clic(g->viewport(), puntoCelda(g, 2, 4)));
        QTRY_VERIFY(cerrado);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(p->isActiveWindow());
        QTest::qWait(200);  // time for a late activation to show the first tab, were it taken as one
        QCOMPARE(p->SSTab1->tabText(p->SSTab1->currentIndex()), QStringLiteral("Medios de Pago Facturacion"));
        QVERIFY(m->ImagenFila(2).isNull());

        p->SSTab1->setCurrentIndex(6);
        p->SSTab2->setCurrentIndex(1);
        p->SSTabEstructuraFactura->setCurrentIndex(3);
        p->sstabDescuentos->setCurrentIndex(2);
        QWidget otra;
        otra.setWindowTitle(QStringLiteral("Otra ventana"));
        otra.setGeometry(p->frameGeometry().right() + 40, 100, 200, 200);
        otra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&otra));
        QVERIFY(ClicReal::Clic(&otra));
        QTRY_VERIFY(otra.isActiveWindow());
        QCOMPARE(p->SSTab1->currentIndex(), 6);
        // A touch on the panel's title bar.
        QVERIFY(ClicReal::ClicEn(QPoint(p->geometry().center().x(), (p->frameGeometry().top() + p->geometry().top()) / 2)));
        QTRY_VERIFY(p->isActiveWindow());
        QTRY_COMPARE(p->SSTab1->currentIndex(), 0);
        QCOMPARE(p->SSTab2->currentIndex(), 0);
        QCOMPARE(p->SSTabEstructuraFactura->currentIndex(), 0);
        QCOMPARE(p->sstabDescuentos->currentIndex(), 2);
    }

    void volverAlPanelMuestraLasPrimerasPestanas()
    {
        DialogConfiguracion* p = abrir();
        p->SSTab1->setCurrentIndex(6);
        p->SSTab2->setCurrentIndex(1);
        p->SSTabEstructuraFactura->setCurrentIndex(3);
        p->sstabDescuentos->setCurrentIndex(2);
        QEvent fuera(QEvent::WindowDeactivate);
        QApplication::sendEvent(p, &fuera);
        QEvent activa(QEvent::WindowActivate);
        QApplication::sendEvent(p, &activa);
        QCOMPARE(p->SSTab1->currentIndex(), 0);
        QCOMPARE(p->SSTab2->currentIndex(), 0);
        QCOMPARE(p->SSTabEstructuraFactura->currentIndex(), 0);
        QCOMPARE(p->sstabDescuentos->currentIndex(), 2);
    }

    // A printer cell of "Impresoras de Comandas" touched: its list, laid over the cell on the
    // cell's own printer (even in other capitals), its list dropped or not and left by
    // Escape, is no change, and "Salir" closes the panel without a question; another printer
    // picked, or another text typed in the list, is one, and "Salir" asks.
    void salirTrasTocarUnaCeldaDeImpresora_data()
    {
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("pregunta");
        QTest::newRow("tocar y Escape") << QStringLiteral("Cocina-1") << QStringLiteral("tocar") << false;
        QTest::newRow("soltar y Escape") << QStringLiteral("Cocina-1") << QStringLiteral("soltar") << false;
        QTest::newRow("otras mayusculas") << QStringLiteral("cocina-1") << QStringLiteral("soltar") << false;
        QTest::newRow("otra impresora") << QStringLiteral("Cocina-1") << QStringLiteral("elegir") << true;
        QTest::newRow("otro texto") << QStringLiteral("Cocina-1") << QStringLiteral("escribir") << true;
    }
    void salirTrasTocarUnaCeldaDeImpresora()
    {
        QFETCH(QString, impresora);
        QFETCH(QString, accion);
        QFETCH(bool, pregunta);
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('IMPRIME COCINA', ?, '', 3)"),
                 {impresora});
        DialogConfiguracion* p = abrir();
        // The tabs by touches on their buttons (or tabs).
        for (const auto& [tabs, titulo] : {std::pair{p->SSTab1, QStringLiteral("Manejo de Impresoras")},
                                           std::pair{p->SSTab2, QStringLiteral("Impresoras de Comandas")}}) {
            const QWidget* fila = tabs->parentWidget()->findChild<QWidget*>(tabs->objectName() + QStringLiteral("Botones"));
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == titulo) {
                    if (fila)
                        QTest::mouseClick(fila->findChildren<QPushButton*>().value(i), Qt::LeftButton);
                    else
                        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                }
            QCOMPARE(tabs->tabText(tabs->currentIndex()), titulo);
        }
        ConfiguracionImpresoras* i = impresoras(p);
        FlexGrid* g = i->TablaAsignacionImpresoras;
        QComboBox* c = i->cboImpres;
        QVERIFY(g->isVisible());
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("COCINA"));
        QCOMPARE(g->TextMatrix(1, 1), impresora);

        clicCelda(g, 1, 1);
        QVERIFY(c->isVisible());
        QCOMPARE(c->currentText(), impresora);
        if (accion != QLatin1String("tocar") && accion != QLatin1String("escribir")) {
            QTest::mouseClick(c, Qt::LeftButton, {}, flechaDe(c));
            QTRY_VERIFY(c->view()->isVisible());
            QCOMPARE(g->TextMatrix(1, 1), impresora);
        }
        if (accion == QLatin1String("elegir")) {
            QAbstractItemView* v = c->view();
            const int barra = c->findText(QStringLiteral("Barra"));
            for (int n = 0; v->currentIndex().row() != barra && n < c->count(); ++n)
                QTest::keyClick(v, v->currentIndex().row() < barra ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(v, Qt::Key_Return);
            QTRY_VERIFY(!c->isVisible());
            QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Barra"));
        } else if (accion == QLatin1String("escribir")) {
            c->lineEdit()->selectAll();
            QTest::keyClicks(c->lineEdit(), QStringLiteral("Caja"));
            QCOMPARE(c->currentText(), QStringLiteral("Caja"));
        } else {
            QTest::keyClick(c->view()->isVisible() ? static_cast<QWidget*>(c->view()) : c, Qt::Key_Escape);
            QTRY_VERIFY(!c->view()->isVisible());
            QVERIFY(c->isVisible());
            QCOMPARE(c->currentText(), impresora);
            QCOMPARE(g->TextMatrix(1, 1), impresora);
        }

        salirDelPanel(p, pregunta);
    }

    // Only what "Aplicar" would store is an unsaved change: an agreement chosen (its grids
    // filled) or saved by its own "Modificar", and the invoice printer's or the printer
    // make's list dropped and closed by Escape, leave "Salir" without a question; another
    // entry picked in either list is a change, and "Salir" asks.
    void salirTrasElegirConvenioOSoltarUnaLista_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("elegir");
        QTest::addColumn<bool>("pregunta");
        QTest::newRow("convenio elegido") << QStringLiteral("convenio") << QString() << QString() << false;
        QTest::newRow("convenio modificado") << QStringLiteral("modificar") << QString() << QString() << false;
        QTest::newRow("factura, Escape") << QStringLiteral("soltar") << QStringLiteral("ComboImprFact") << QString() << false;
        QTest::newRow("marca, Escape") << QStringLiteral("soltar") << QStringLiteral("cboMarcaImpresora") << QString() << false;
        QTest::newRow("factura, otra") << QStringLiteral("soltar") << QStringLiteral("ComboImprFact")
                                       << QStringLiteral("Cocina-1") << true;
        QTest::newRow("marca, otra") << QStringLiteral("soltar") << QStringLiteral("cboMarcaImpresora")
                                     << QStringLiteral("Bixolon") << true;
    }
    void salirTrasElegirConvenioOSoltarUnaLista()
    {
        QFETCH(QString, accion);
        QFETCH(QString, lista);
        QFETCH(QString, elegir);
        QFETCH(bool, pregunta);
        DAO_XX0100 dao;
        // Stored texts that are not the lists' first entries.
        dao.setVariable(QStringLiteral("Imprimir Factura En"), QStringLiteral("Barra"));
        dao.setVariable(QStringLiteral("Marca Impresora"), QStringLiteral("Epson"));
        dao.setVariable(QStringLiteral("DtoCD EMPRESA"), QStringLiteral("2"), QStringLiteral("12**15"), 10);
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);

        if (accion != QLatin1String("soltar")) {
            auto* nombres = p->findChild<QListWidget*>(QStringLiteral("msgDtoConvenioNombres"));
            auto* dia = p->findChild<FlexGrid*>(QStringLiteral("msgDtoConvenioDia"));
            QVERIFY(nombres && dia && nombres->count() == 1);
            mostrar(nombres);
            QCOMPARE(dia->TextMatrix(2, 1), QStringLiteral("00"));
            clicElemento(nombres, 0);
            // The agreement's Monday shows in its grid.
            QCOMPARE(dia->TextMatrix(2, 1), QStringLiteral("12"));
            QCOMPARE(dia->TextMatrix(2, 3), QStringLiteral("10"));
            if (accion == QLatin1String("modificar")) {
                auto texto = capturarMensaje();
                QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("cmdDtoConvenioModificar")), Qt::LeftButton);
                QTRY_COMPARE(*texto, QStringLiteral("Convenio Modificado correctamente"));
            }
        } else {
            auto* c = p->findChild<QComboBox*>(lista);
            QVERIFY(c);
            mostrar(c);
            const QString guardado = c->currentText();
            QVERIFY2(guardado == QLatin1String("Barra") || guardado == QLatin1String("Epson"), qPrintable(guardado));
            QTest::mouseClick(c, Qt::LeftButton, {}, flechaDe(c));
            QAbstractItemView* v = c->view();
            QTRY_VERIFY(v->isVisible());
            if (elegir.isEmpty()) {
                QTest::keyClick(v, Qt::Key_Escape);
                QTRY_VERIFY(!v->isVisible());
                QCOMPARE(c->currentText(), guardado);
            } else {
                const int fila = c->findText(elegir);
                QVERIFY(fila >= 0);
                for (int n = 0; v->currentIndex().row() != fila && n < c->count(); ++n)
                    QTest::keyClick(v, v->currentIndex().row() < fila ? Qt::Key_Down : Qt::Key_Up);
                QTest::keyClick(v, Qt::Key_Return);
                QTRY_VERIFY(!v->isVisible());
                QCOMPARE(c->currentText(), elegir);
            }
        }
        salirDelPanel(p, pregunta);
    }

    // Under a window manager, by touches the window system delivers: a printer cell whose
    // printer reads an entry of the list in other capitals drops the list at a touch on its
    // arrow; Escape leaves the cell as it was, and "Salir" closes the panel without a question.
    void listaSobreImpresoraEnOtrasMayusculas()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TEBRIN_CON_CLICS_REALES();
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES "
                                "('IMPRIME COCINA', 'cocina-1', '', 3)"));
        ConfiguracionImpresoras* i = impresorasDeComandasAlFrente();
        QVERIFY(i);
        DialogConfiguracion* p = DialogConfiguracion::instance();
        FlexGrid* g = i->TablaAsignacionImpresoras;
        QComboBox* c = i->cboImpres;
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("cocina-1"));

        QVERIFY(ClicReal::Clic(g->viewport(), puntoCelda(g, 1, 1)));
        QTRY_VERIFY(c->isVisible());
        QVERIFY(ClicReal::Clic(c, flechaDe(c)));
        QTRY_VERIFY(c->view()->isVisible());
        QVERIFY(ClicReal::Tecla(QStringLiteral("Escape")));
        QTRY_VERIFY(!c->view()->isVisible());
        QVERIFY(c->isVisible());
        QCOMPARE(c->currentText(), QStringLiteral("cocina-1"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("cocina-1"));

        auto texto = std::make_shared<QString>();
        AlAbrirModal<QMessageBox>([texto](QMessageBox* m) {
            *texto = m->text();
            for (QAbstractButton* b : m->buttons())
                if (b->text() == QStringLiteral("Sí"))
                    b->click();
        });
        QVERIFY(ClicReal::Clic(p->ButtonSalir->cmdGeneral));
        QTRY_VERIFY(!DialogConfiguracion::Abierto());
        QCOMPARE(*texto, QString());
    }
};

TEBRIN_TEST(TestDialogConfiguracion)
#include "tst_DialogConfiguracion.moc"
