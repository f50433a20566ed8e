// The key groups of the settings panel that the billing, printer and payment-means tests
// leave out, driven as a user drives them on fresh databases: the establishment and its
// regime, the bill layout and its long texts, the close printouts and their couplings,
// the happy hour, the agreements, the taxes and the product tax list, the inventory lists
// and the supply grid, the document numbers, courtesies, delivery, price lists and notices.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "PanelPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/EstiloTactil.h"
#include "screens/settings/ConfiguracionCierre.h"
#include "screens/settings/ConfiguracionConvenios.h"
#include "screens/settings/ConfiguracionDescuentos.h"
#include "screens/settings/ConfiguracionEstablecimiento.h"
#include "screens/settings/ConfiguracionEstructuraFactura.h"
#include "screens/settings/ConfiguracionImpuestos.h"
#include "screens/settings/ConfiguracionInventario.h"
#include "screens/settings/ConfiguracionNotificaciones.h"
#include "screens/settings/ConfiguracionVarios.h"

namespace {

void producto(const QString& codigo, const QString& nombre, double precio, int impx, double impvr, bool conInsumo = true)
{
    Conexion().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, PrecioUnidad, "
                                       "ImpX, ImpVr, Actualiza) VALUES (?, ?, 'BEBIDAS', 'BAR', ?, ?, ?, '')"),
                        {codigo, nombre, precio, impx, impvr});
    if (conInsumo)
        Conexion().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, EsProducto) VALUES (?, ?, 1)"), {codigo, nombre});
}

// The row of a grid whose column holds the text; -1 when none.
int filaCon(FlexGrid* g, int columna, const QString& texto)
{
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, columna) == texto)
            return r;
    return -1;
}

// Every message box shown while the list lives, answered with its first button; the texts
// in the order shown.
std::shared_ptr<QStringList> contestarMensajes()
{
    auto textos = std::make_shared<QStringList>();
    auto* reloj = new QTimer(qApp);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, vivo = std::weak_ptr<QStringList>(textos)] {
        const auto lista = vivo.lock();
        if (!lista) {
            reloj->stop();
            reloj->deleteLater();
            return;
        }
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (caja && caja->isVisible()) {
            *lista << caja->text();
            caja->buttons().first()->click();
        }
    });
    reloj->start(10);
    return textos;
}

// Puts a view in place of the table, whose column cannot be read (an integer overflow) in
// the rows that meet the condition; every other column reads as before.
void columnaIlegible(TestDb& db, const QString& tabla, const QString& columna, const QString& filas)
{
    const QString guardada = tabla + QStringLiteral("_LEIDA");
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(tabla, guardada));
    QStringList campos;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {guardada});
    while (!rs.Eof()) {
        const QString nombre = rs.Fields(0).toString();
        // A value the engine cannot compute: an integer overflow on the file engine; on the
        // server a real one, made of the row's own value (the server works out a constant
        // before reading any row, so a constant would fail every read of the table).
        const QString desborde =
            TestDb::EnServidor()
                ? QStringLiteral("CAST(exp(CAST(length(%1) + 1000 AS double precision)) AS text)").arg(nombre)
                : QStringLiteral("abs(-9223372036854775807 - 1)");
        campos << (nombre.compare(columna, Qt::CaseInsensitive) == 0
                       ? QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END AS %3").arg(filas, desborde, nombre)
                       : nombre);
        rs.MoveNext();
    }
    // The server lists no hidden row number among the columns; the reads that order by it
    // still find it in the view.
    if (TestDb::EnServidor()) campos << QStringLiteral("rowid");
    db.exec(QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3").arg(tabla, campos.join(QStringLiteral(", ")), guardada));
}

// A group with no steps, standing in for one whose reads a test must keep out of the load.
class GrupoSinPasos : public GrupoConfiguracion {
public:
    QList<PasoConfiguracion> PasosCarga() override { return {}; }
    QList<PasoConfiguracion> PasosGuardado() override { return {}; }
};

}  // namespace

class TestGruposConfiguracion : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;

private slots:
    // The program's touch style, as the stations run it: its finger-wide scroll bars are
    // what a narrow drop-down's list must make room for.
    void initTestCase() { ui::InstalarEstiloTactil(); }

    void init()
    {
        db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura({QStringLiteral("Caja")});
        gNombreEstablecimiento = QStringLiteral("Prueba");
        gListasPrecio.clear();
    }

    void cleanup()
    {
        cerrarPanel();
        ConfiguracionImpuestos::Registrar();
        ImpresionCruda::TerminarCaptura();
        db.reset();
    }

    void establecimientoYRegimen()
    {
        db->exec(QStringLiteral("UPDATE XX0100 SET Descripcion = 'Simplificado' WHERE Nombre = 'Regimen'"));
        producto(QStringLiteral("21010001"), QStringLiteral("LIMONADA"), 5000, 0, 0);
        producto(QStringLiteral("21010002"), QStringLiteral("TINTO"), 2000, 0, 0);

        // Unchanged regime: no product is written.
        DialogConfiguracion* p = abrir();
        auto* e = grupo<ConfiguracionEstablecimiento>(p);
        QCOMPARE(e->RegimenInicial, QStringLiteral("Simplificado"));
        // A missing resolution date shows 01/01/1976 and is stored day/month/year.
        QCOMPARE(e->DTPFechaResolucion->date(), QDate(1976, 1, 1));
        e->TextNombreEstablecimiento->setText(QStringLiteral("La Terraza d'Oro"));
        e->TextNumeroIdentificacion->setText(QStringLiteral("900123456"));
        QVERIFY(p->Aplicar());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE Actualiza = 'X'")), 0);
        QCOMPARE(valor(QStringLiteral("Nombre Establecimiento")), QStringLiteral("La Terraza d'Oro"));
        QCOMPARE(valor(QStringLiteral("Resolucion Dian Fecha")), QStringLiteral("01/01/1976"));
        // "Aplicar" registered the establishment by its identification (a new party is not
        // yet marked as a branch; the next save finds and marks it).
        QCOMPARE(Uno(QStringLiteral("SELECT Nombre || '|' || SyA || '|' || OTRO FROM TERCEROS WHERE IdDocumento = '900123456'"))
                     .toString(),
                 QStringLiteral("LA TERRAZA D'ORO|0|1"));

        // From "Simplificado" to "Comun": every product gets tax 1 and is marked.
        e = grupo<ConfiguracionEstablecimiento>(reabrir());
        e->ComboRegimen->setCurrentText(QStringLiteral("Comun"));
        e->DTPFechaResolucion->setDate(QDate(2026, 3, 5));
        QVERIFY(DialogConfiguracion::instance()->Aplicar());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE ImpX = 1 AND Actualiza = 'X'")), 2);
        QCOMPARE(valor(QStringLiteral("Resolucion Dian Fecha")), QStringLiteral("05/03/2026"));
        QCOMPARE(gRegimen, QStringLiteral("Comun"));
    }

    void fechaDeResolucionGuardada_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QDate>("mostrada");
        QTest::newRow("dia/mes/año") << "05/03/2026" << QDate(2026, 3, 5);
        QTest::newRow("sin ceros") << "5/3/2026" << QDate(2026, 3, 5);
        QTest::newRow("iso") << "2026-03-05" << QDate(2026, 3, 5);
        QTest::newRow("no es fecha") << "pendiente de firma" << QDate(1976, 1, 1);
        QTest::newRow("vacia") << "" << QDate(1976, 1, 1);
    }

    void fechaDeResolucionGuardada()
    {
        QFETCH(QString, guardada);
        QFETCH(QDate, mostrada);
        QCOMPARE(ConfiguracionEstablecimiento::FechaResolucion(guardada), mostrada);
    }

    void estructuraDeFacturaYTextosLargos()
    {
        DialogConfiguracion* p = abrir();
        auto* f = grupo<ConfiguracionEstructuraFactura>(p);
        QCOMPARE(f->txtTituloVendedor->text(), QStringLiteral("Mesero"));
        const QString pie = QString(50, QLatin1Char('a')) + QString(50, QLatin1Char('b')) + QString(30, QLatin1Char('c'));
        f->TextPieFactura->setPlainText(pie);
        f->txtTituloVendedor->clear();
        f->TablaPresentacionProdcutos2_Click();
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Pie de Factura 1")), QString(50, QLatin1Char('a')));
        QCOMPARE(valor(QStringLiteral("Pie de Factura 2")), QString(50, QLatin1Char('b')));
        QCOMPARE(valor(QStringLiteral("Pie de Factura 3")), QString(30, QLatin1Char('c')));
        QCOMPARE(valor(QStringLiteral("Titulo del Vendedor")), QStringLiteral("Mesero"));
        QCOMPARE(valor(QStringLiteral("Presentacion Productos Cuenta")), QStringLiteral("Compuesto"));

        f = grupo<ConfiguracionEstructuraFactura>(reabrir());
        QCOMPARE(f->TextPieFactura->toPlainText(), pie);
        QVERIFY(f->FrameBorde[0]->isHidden());
        QCOMPARE(f->TablaPresentacionProdcutos2->TextMatrix(3, 3), QStringLiteral("150.000"));
        f->TextPieFactura->clear();
        QVERIFY(DialogConfiguracion::instance()->Aplicar());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre LIKE 'Pie de Factura %'")), 0);
    }

    void cierreAcoplaVentasYSubopciones()
    {
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES "
                                "('Imprimir Consolidado Cierre Negocio', '0'), "
                                "('Imprimir Consolidado Cierre Negocio Impuestos', '1'), "
                                "('Actualizar Saldo Entrega', '1')"));
        DialogConfiguracion* p = abrir();
        auto* c = grupo<ConfiguracionCierre>(p);
        // A stored sub-option under a parent that is off opens both ticked.
        QVERIFY(c->chkImprimeCierreVentasNegocio->isChecked());
        QVERIFY(c->chkImprimeCierreImpuestosNegocio->isChecked());
        QVERIFY(!c->chkActualizarSaldoEntrega->isChecked());
        // Ticking a sub-option ticks its parent.
        QVERIFY(!c->chkImprimeCierreVentasCategorias->isChecked());
        QTest::mouseClick(c->chkImprimeCierreImpuestosCategorias, Qt::LeftButton);
        QVERIFY(c->chkImprimeCierreVentasCategorias->isChecked());
        // Unticking a parent unticks both of its sub-options.
        c->chkImprimeCierreDescuentosNegocio->setChecked(true);
        QTest::mouseClick(c->chkImprimeCierreVentasNegocio, Qt::LeftButton);
        QVERIFY(!c->chkImprimeCierreImpuestosNegocio->isChecked());
        QVERIFY(!c->chkImprimeCierreDescuentosNegocio->isChecked());
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Imprimir Consolidado Cierre Negocio")), QStringLiteral("0"));
        QCOMPARE(valor(QStringLiteral("Imprimir Consolidado Cierre Negocio Impuestos")), QStringLiteral("0"));
        QCOMPARE(valor(QStringLiteral("Imprimir Consolidado Cierre Categorias")), QStringLiteral("1"));
        QCOMPARE(valor(QStringLiteral("Imprimir Consolidado Cierre Categorias Impuestos")), QStringLiteral("1"));
        QCOMPARE(valor(QStringLiteral("Actualizar Saldo Entrega")), QStringLiteral("No Aplica"));
    }

    // The hours' list of a day's cell drops beside the cell with a few rows that scroll,
    // not every hour at once as high as the screen, and every hour reads whole beside the
    // list's scroll bar although the cell's box is narrow.
    void listaDeHorasJuntoALaCelda()
    {
        DialogConfiguracion* p = abrir();
        auto* d = grupo<ConfiguracionDescuentos>(p);
        FlexGrid* dias = d->msgHoraFelizDiaSemana;
        mostrar(dias);
        clicCelda(dias, 6, 1);
        QComboBox* horas = d->cboHoraFeliz;
        QVERIFY(horas->isVisible());
        QTest::mouseClick(horas, Qt::LeftButton, {}, horas->rect().center());
        QAbstractItemView* vista = horas->view();
        QTRY_VERIFY(vista->window()->isVisible());
        const int filas = vista->viewport()->height() / vista->sizeHintForRow(0);
        const int ancho = vista->viewport()->width(), texto = vista->sizeHintForColumn(0);
        const QSize hora = vista->visualRect(vista->model()->index(5, 0)).size();
        const bool enPantalla =
            vista->window()->screen()->availableGeometry().contains(vista->window()->frameGeometry());
        horas->hidePopup();
        QVERIFY2(filas <= horas->maxVisibleItems(), qPrintable(QString::number(filas)));
        QVERIFY2(ancho >= texto, qPrintable(QStringLiteral("lista de %1 px, horas de %2 px").arg(ancho).arg(texto)));
        QVERIFY(enPantalla);
        // Each hour a finger's size both ways.
        QVERIFY2(hora.width() >= ui::kLadoTactil && hora.height() >= ui::kLadoTactil,
                 qPrintable(QStringLiteral("%1x%2").arg(hora.width()).arg(hora.height())));
    }

    void horaFelizSinFilasPrevias()
    {
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Hora Feliz%'"));
        producto(QStringLiteral("21010001"), QStringLiteral("CERVEZA"), 5000, 1, 0);
        DialogConfiguracion* p = abrir();
        auto* d = grupo<ConfiguracionDescuentos>(p);
        QCOMPARE(d->chkHoraFeliz->text(), ConfiguracionDescuentos::kHabilitar);
        QCOMPARE(d->TxtDesde->text(), QStringLiteral("00"));
        QCOMPARE(d->msgHoraFelizDiaSemana->TextMatrix(7, 0), QStringLiteral("Sabado"));
        QCOMPARE(d->msgHoraFelizDiaSemana->TextMatrix(7, 3), QStringLiteral("00"));
        // With nothing switched on, the button still switches the happy hour on.
        QTest::mouseClick(d->chkHoraFeliz, Qt::LeftButton);
        QCOMPARE(d->chkHoraFeliz->text(), ConfiguracionDescuentos::kDeshabilitar);
        d->TxtDesde->setText(QStringLiteral("07"));
        d->TxtHasta->setText(QStringLiteral("09"));
        d->TxtHFDcto->setText(QStringLiteral("12"));
        d->TxtDetalleHoraFeliz->setText(QStringLiteral(" coctel de la casa "));
        QCOMPARE(d->LblCon->text(), QStringLiteral("Caracteres 17"));
        // Friday from 17 to 19 at 15 %, by clicks on its cells.
        FlexGrid* dias = d->msgHoraFelizDiaSemana;
        mostrar(dias);
        clicCelda(dias, 6, 1);
        QVERIFY(d->cboHoraFeliz->isVisible());
        QVERIFY(!d->txtHoraFelizTabla->isVisible());
        elegirEnLista(d->cboHoraFeliz, QStringLiteral("17"));
        QCOMPARE(dias->TextMatrix(6, 1), QStringLiteral("17"));
        QVERIFY(!d->cboHoraFeliz->isVisible());
        clicCelda(dias, 6, 2);
        elegirEnLista(d->cboHoraFeliz, QStringLiteral("19"));
        clicCelda(dias, 6, 3);
        QVERIFY(d->txtHoraFelizTabla->isVisible());
        QVERIFY(!d->cboHoraFeliz->isVisible());
        QTest::keyClicks(d->txtHoraFelizTabla, QStringLiteral("15"));
        QTest::keyClick(d->txtHoraFelizTabla, Qt::Key_Return);
        QVERIFY(!d->txtHoraFelizTabla->isVisible());
        QCOMPARE(dias->TextMatrix(6, 2), QStringLiteral("19"));
        QCOMPARE(dias->TextMatrix(6, 3), QStringLiteral("15"));
        // A click on the day's name or on a title opens no editor and closes the one left open.
        clicCelda(dias, 2, 3);
        QVERIFY(d->txtHoraFelizTabla->isVisible());
        clicCelda(dias, 2, 0);
        QVERIFY(!d->txtHoraFelizTabla->isVisible());
        QVERIFY(!d->cboHoraFeliz->isVisible());
        QCOMPARE(dias->TextMatrix(2, 0), QStringLiteral("Lunes"));
        clicCelda(dias, 0, 1);
        QVERIFY(!d->cboHoraFeliz->isVisible());
        // The beverages marked by a click on their name.
        FlexGrid* cats = d->msgHoraFelizCategorias;
        mostrar(cats);
        const int bebidas = filaCon(cats, 0, QStringLiteral("BEBIDAS"));
        QVERIFY(bebidas > 0);
        clicCelda(cats, bebidas, 0);
        QCOMPARE(cats->TextMatrix(bebidas, 1), QStringLiteral("X"));
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Hora Feliz Rango")), QStringLiteral("07:00:00**09:00:00"));
        QCOMPARE(valor(QStringLiteral("Hora Feliz Descuento")), QStringLiteral("12"));
        QCOMPARE(valor(QStringLiteral("Hora Feliz Aplica A")), QStringLiteral("coctel de la casa"));
        QVERIFY(DAO_XX0100().EsVisible(QStringLiteral("Hora Feliz Aplica A")));
        QCOMPARE(valor(QStringLiteral("Hora Feliz Dia 6")), QStringLiteral("17**19"));
        QCOMPARE(DAO_XX0100().getValor(QStringLiteral("Hora Feliz Dia 6")), QStringLiteral("15"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre LIKE 'Hora Feliz Dia%'")), 1);
        QCOMPARE(valor(QStringLiteral("HFC BEBIDAS")), QStringLiteral("Aplica"));
    }

    void horaFelizSinRangoConservaSusValores()
    {
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Hora Feliz%'"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Hora Feliz Descuento', '10'), "
                                "('Hora Feliz Aplica A', 'VINOS'), ('Valor Descuento', 'diez')"));
        DialogConfiguracion* p = abrir();
        auto* d = grupo<ConfiguracionDescuentos>(p);
        QCOMPARE(d->TextValorDescuento->text(), QStringLiteral("0"));
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Hora Feliz Descuento")), QStringLiteral("10"));
        QCOMPARE(valor(QStringLiteral("Hora Feliz Aplica A")), QStringLiteral("VINOS"));
        QCOMPARE(valor(QStringLiteral("Valor Descuento")), QStringLiteral("0"));
    }

    void valoresQueNoSePuedenGuardar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("descuento") << "descuento" << "Debe digitar un numero valido en Porcentaje tope de Descuentos";
        QTest::newRow("tasa en uso") << "tasa" << "Debe digitar un numero valido en Impuesto Nº 2";
        QTest::newRow("remision letras") << "remision" << "Debe digitar un numero valido en Numero de Remision";
        QTest::newRow("recibo menor") << "recibo" << "Debe digitar un numero valido en Numero de Recibo ";
    }

    void valoresQueNoSePuedenGuardar()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero de Recibo Productos y/o Insumos', '7')"));
        const QStringList antes = volcado();
        DialogConfiguracion* p = abrir();
        if (caso == QLatin1String("descuento"))
            grupo<ConfiguracionDescuentos>(p)->TextValorDescuento->setText(QStringLiteral("abc"));
        else if (caso == QLatin1String("tasa"))
            grupo<ConfiguracionImpuestos>(p)->TxTax[1]->clear();
        else if (caso == QLatin1String("remision"))
            grupo<ConfiguracionVarios>(p)->txtNumeroRemision->setText(QStringLiteral("12a"));
        else
            grupo<ConfiguracionVarios>(p)->txtNumeroRecibo->setText(QStringLiteral("6"));
        auto texto = capturarMensaje();
        QVERIFY(!p->Aplicar());
        QTRY_COMPARE(*texto, mensaje);
        QCOMPARE(volcado(), antes);
        QVERIFY(DialogConfiguracion::Abierto());
    }

    void numerosDeDocumento()
    {
        DialogConfiguracion* p = abrir();
        auto* v = grupo<ConfiguracionVarios>(p);
        QCOMPARE(v->txtNumeroRemision->text(), QStringLiteral("0"));
        QCOMPARE(v->txtNumeroRecibo->text(), QStringLiteral("0"));
        v->txtNumeroRemision->setText(QStringLiteral("11"));
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Numerador 5")), QStringLiteral("11"));
        QCOMPARE(valor(QStringLiteral("Numero de Remision")), QStringLiteral("11"));
        // The receipt counter, untouched, is not created.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'Numero de Recibo Productos y/o Insumos'")), 0);
        QCOMPARE(DAO_MovInv().NuevoNumeroRemision(), 12);
        QCOMPARE(grupo<ConfiguracionVarios>(reabrir())->txtNumeroRemision->text(), QStringLiteral("11"));
    }

    void numerosDeDocumentoContraLosGuardadosAlAplicar_data()
    {
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("remision") << "Numero de Remision" << "Numero de Remision";
        QTest::newRow("recibo") << "Numero de Recibo Productos y/o Insumos" << "Numero de Recibo ";
    }

    void numerosDeDocumentoContraLosGuardadosAlAplicar()
    {
        // The panel opens on 11; another station then issues documents up to 15.
        QFETCH(QString, contador);
        QFETCH(QString, etiqueta);
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES (?, '11')"), {contador});
        DialogConfiguracion* p = abrir();
        auto* v = grupo<ConfiguracionVarios>(p);
        ui::CajaTexto* caja = contador == etiqueta ? v->txtNumeroRemision : v->txtNumeroRecibo;
        QCOMPARE(caja->text(), QStringLiteral("11"));
        db->exec(QStringLiteral("UPDATE XX0100 SET Descripcion = '15' WHERE Nombre = ?"), {contador});
        const QStringList antes = volcado();
        // 13 is above what the panel showed but below what is stored now.
        caja->setText(QStringLiteral("13"));
        auto texto = capturarMensaje();
        QVERIFY(!p->Aplicar());
        QTRY_VERIFY2(texto->endsWith(QStringLiteral("Debe digitar un numero valido en ") + etiqueta), qPrintable(*texto));
        QCOMPARE(volcado(), antes);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        // The stored number itself is accepted and leaves the counter as it is.
        caja->setText(QStringLiteral("15"));
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(contador), QStringLiteral("15"));
    }

    void cortesiasDomicilioListasYCredito()
    {
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Cortesia%' OR Nombre IN ('Valor Domicilio', "
                                "'Concepto Domicilio')"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Valor Domicilio', 'abc'), "
                                "('Cupo Crediticio Clientes', '1')"));
        gListasPrecio = {QStringLiteral("Mostrador"), QString(), QStringLiteral("Eventos")};
        DialogConfiguracion* p = abrir();
        auto* v = grupo<ConfiguracionVarios>(p);
        QCOMPARE(v->msgCortesias->TextMatrix(2, 1), QStringLiteral("Consumo Administrativo"));
        QCOMPARE(v->TextDomicilio->text(), QStringLiteral("3000"));
        QCOMPARE(v->TextConceptoDomicio->text(), QStringLiteral("Domicilio"));
        QCOMPARE(v->txtPrecio[1]->text(), QStringLiteral("Precio 1"));
        QCOMPARE(v->txtPrecio[2]->text(), QStringLiteral("Eventos"));
        QVERIFY(v->chkCupoCrediticioClientes->isChecked());
        // A concept typed in row 6 keeps that row's number.
        clicCelda(v->msgCortesias, 6, 1);
        QTest::keyClicks(v->txtConceptoCortesia, QStringLiteral("socios"));
        QTest::keyClick(v->txtConceptoCortesia, Qt::Key_Return);
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Cortesia1")), QStringLiteral("CORTESIA"));
        QCOMPARE(valor(QStringLiteral("Cortesia3")), QStringLiteral("CONSUMO EMPLEADOS"));
        QCOMPARE(valor(QStringLiteral("Cortesia6")), QStringLiteral("SOCIOS"));
        QCOMPARE(valor(QStringLiteral("Precio0")), QStringLiteral("Mostrador"));
        QCOMPARE(valor(QStringLiteral("Concepto Domicilio")), QStringLiteral("Domicilio"));
        QCOMPARE(valor(QStringLiteral("Cupo Crediticio Clientes")), QStringLiteral("1"));
        QCOMPARE(valor(QStringLiteral("Fecha Pago Credito Ventas")), QStringLiteral("0"));
    }

    void notificacionesSoloConUno()
    {
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Email Cierre', 'True'), "
                                "('Imprimir Notificaciones Compras', '1')"));
        DialogConfiguracion* p = abrir();
        auto* n = grupo<ConfiguracionNotificaciones>(p);
        QVERIFY(!n->chkEmailCierreDiario->isChecked());
        QVERIFY(n->chkImprimirNotificacionesCompras->isChecked());
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Email Cierre")), QStringLiteral("0"));
        QCOMPARE(valor(QStringLiteral("Imprimir Notificaciones Compras")), QStringLiteral("1"));
        QCOMPARE(valor(QStringLiteral("Email Reversion Facturas")), QStringLiteral("0"));
    }

    void convenios()
    {
        producto(QStringLiteral("21010001"), QStringLiteral("MOJITO"), 18000, 1, 0);
        db->exec(QStringLiteral("UPDATE PRODUCTOS SET Categoria = 'COCTELES' WHERE CodigoAB = '21010001'"));
        producto(QStringLiteral("21010002"), QStringLiteral("TINTO"), 2000, 1, 0);
        DialogConfiguracion* p = abrir();
        auto* c = grupo<ConfiguracionConvenios>(p);
        FlexGrid* dias = c->msgDtoConvenioDia;
        FlexGrid* cats = c->msgDtoConvenioCategorias;
        QCOMPARE(cats->Rows(), 3);
        // Sunday from 22 to 02 at 15 %, Saturday at 10 %, by clicks on their cells.
        mostrar(dias);
        clicCelda(dias, 1, 2);
        QVERIFY(c->cboDtoConvenio->isVisible());
        elegirEnLista(c->cboDtoConvenio, QStringLiteral("02"));
        clicCelda(dias, 1, 1);
        elegirEnLista(c->cboDtoConvenio, QStringLiteral("22"));
        clicCelda(dias, 1, 3);
        QVERIFY(c->txtDtoConvenio->isVisible());
        QVERIFY(!c->cboDtoConvenio->isVisible());
        // The percent box stands over the cell a finger high, as the row is.
        QVERIFY2(c->txtDtoConvenio->height() >= ui::kLadoTactil && c->txtDtoConvenio->TextPrincipal->height() >= ui::kLadoTactil,
                 qPrintable(QString::number(c->txtDtoConvenio->height())));
        QTest::keyClicks(c->txtDtoConvenio->TextPrincipal, QStringLiteral("15"));
        QTest::keyClick(c->txtDtoConvenio->TextPrincipal, Qt::Key_Return);
        QVERIFY(!c->txtDtoConvenio->isVisible());
        clicCelda(dias, 7, 3);
        QTest::keyClicks(c->txtDtoConvenio->TextPrincipal, QStringLiteral("10"));
        QTest::keyClick(c->txtDtoConvenio->TextPrincipal, Qt::Key_Return);
        QCOMPARE(dias->TextMatrix(1, 1), QStringLiteral("22"));
        QCOMPARE(dias->TextMatrix(1, 2), QStringLiteral("02"));
        QCOMPARE(dias->TextMatrix(1, 3), QStringLiteral("15"));
        QCOMPARE(dias->TextMatrix(7, 3), QStringLiteral("10"));
        // The day's name (a fixed column) opens no editor.
        clicCelda(dias, 4, 0);
        QVERIFY(!c->cboDtoConvenio->isVisible());
        QVERIFY(!c->txtDtoConvenio->isVisible());
        clicCelda(cats, 1, 1);
        clicCelda(cats, 2, 1);
        QVERIFY(c->GuardarDescuentoConvenio(QStringLiteral(" club social ")));
        QCOMPARE(c->msgDtoConvenioNombres->count(), 1);
        QCOMPARE(c->msgDtoConvenioNombres->item(0)->text(), QStringLiteral("CLUB SOCIAL"));
        const QString dia1 = QStringLiteral("SELECT Vr || '|' || CAST(Vr2 AS INTEGER) FROM XX0100 WHERE Nombre = 'DtoCD CLUB SOCIAL' AND Descripcion = '1'");
        QCOMPARE(Uno(dia1).toString(), QStringLiteral("22**02|15"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'DtoCC CLUB SOCIAL' AND Vr = 'Aplica'")), 2);
        const QStringList antes = volcado();

        // A percent beyond what the store holds is refused before anything is deleted.
        dias->setTextMatrix(2, 3, QStringLiteral("40000"));
        auto texto = capturarMensaje();
        QVERIFY(!c->GuardarDescuentoConvenio(QStringLiteral("CLUB SOCIAL")));
        QTRY_COMPARE(*texto, QStringLiteral("Debe digitar un numero valido en Descuento %"));
        QCOMPARE(volcado(), antes);

        // A store that fails half-way keeps the old agreement.
        dias->setTextMatrix(2, 3, QStringLiteral("5"));
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON XX0100 WHEN NEW.Nombre = 'DtoCD CLUB SOCIAL' "
                                "AND NEW.Descripcion = '2' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        texto = capturarMensaje();
        QVERIFY(!c->GuardarDescuentoConvenio(QStringLiteral("club social")));
        QTRY_VERIFY(texto->startsWith(QStringLiteral("No se pudo guardar el convenio")));
        QCOMPARE(volcado(), antes);
        db->exec(QStringLiteral("DROP TRIGGER falla"));

        // An agreement without categories clears every mark when shown.
        for (int r = 1; r <= 7; ++r)
            dias->setTextMatrix(r, 3, QStringLiteral("0"));
        dias->setTextMatrix(3, 3, QStringLiteral("20"));
        cats->setTextMatrix(1, 1, QString());
        cats->setTextMatrix(2, 1, QString());
        QVERIFY(c->GuardarDescuentoConvenio(QStringLiteral("empresa")));
        clicElemento(c->msgDtoConvenioNombres, 0);  // CLUB SOCIAL
        QCOMPARE(cats->TextMatrix(1, 1), QStringLiteral("X"));
        QCOMPARE(dias->TextMatrix(7, 3), QStringLiteral("10"));
        QCOMPARE(dias->TextMatrix(3, 3), QStringLiteral("0"));
        QTest::qWait(QApplication::doubleClickInterval() + 50);  // two separate presses, not a double one
        clicElemento(c->msgDtoConvenioNombres, 1);  // EMPRESA
        QCOMPARE(cats->TextMatrix(1, 1), QString());
        QCOMPARE(cats->TextMatrix(2, 1), QString());
        // Deleting EMPRESA leaves CLUB SOCIAL.
        c->msgDtoConvenioNombres->setCurrentRow(1);
        c->cmdDtoConvenioEliminar_Click();
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre LIKE 'Dto%EMPRESA'")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre LIKE 'Dto%CLUB SOCIAL'")), 4);
    }

    // A shown agreement's day without discount reads "0" in its hour cells, a text the hour
    // list does not hold: a touch on such a cell still opens the list, and the hours picked
    // there are what "Modificar" stores.
    void convenioDiaSinDescuentoEligeHoras()
    {
        DAO_XX0100 dao;
        dao.setVariable(QStringLiteral("DtoCD EMPRESA"), QStringLiteral("2"), QStringLiteral("12**15"), 10);
        DialogConfiguracion* p = abrir();
        auto* c = grupo<ConfiguracionConvenios>(p);
        FlexGrid* dias = c->msgDtoConvenioDia;
        mostrar(c->msgDtoConvenioNombres);
        clicElemento(c->msgDtoConvenioNombres, 0);
        QCOMPARE(dias->TextMatrix(4, 1), QStringLiteral("0"));
        QCOMPARE(dias->TextMatrix(2, 1), QStringLiteral("12"));
        mostrar(dias);
        clicCelda(dias, 4, 1);
        QVERIFY(c->cboDtoConvenio->isVisible());
        QCOMPARE(c->cboDtoConvenio->currentText(), QStringLiteral("00"));
        QCOMPARE(dias->TextMatrix(4, 1), QStringLiteral("0"));  // nothing picked yet
        elegirEnLista(c->cboDtoConvenio, QStringLiteral("08"));
        clicCelda(dias, 4, 2);
        QVERIFY(c->cboDtoConvenio->isVisible());
        elegirEnLista(c->cboDtoConvenio, QStringLiteral("11"));
        clicCelda(dias, 4, 3);
        QTest::keyClicks(c->txtDtoConvenio->TextPrincipal, QStringLiteral("20"));
        QTest::keyClick(c->txtDtoConvenio->TextPrincipal, Qt::Key_Return);
        QCOMPARE(dias->TextMatrix(4, 1), QStringLiteral("08"));
        QCOMPARE(dias->TextMatrix(4, 2), QStringLiteral("11"));
        // A day left at "0" keeps it: the list opened on it and closed without a pick.
        clicCelda(dias, 5, 2);
        QVERIFY(c->cboDtoConvenio->isVisible());
        clicCelda(dias, 5, 0);
        QVERIFY(!c->cboDtoConvenio->isVisible());
        QCOMPARE(dias->TextMatrix(5, 2), QStringLiteral("0"));

        // The name stays selected since it was shown.
        auto texto = capturarMensaje();
        QTest::mouseClick(c->cmdDtoConvenioModificar, Qt::LeftButton);
        QTRY_COMPARE(*texto, QStringLiteral("Convenio Modificado correctamente"));
        const QString dias4 = QStringLiteral("SELECT Descripcion || '=' || Vr || '|' || CAST(Vr2 AS INTEGER) FROM XX0100 "
                                             "WHERE Nombre = 'DtoCD EMPRESA' ORDER BY Descripcion");
        QStringList filas;
        Recordset rs = Conexion().Consultar(dias4);
        for (; !rs.Eof(); rs.MoveNext())
            filas << rs.Fields(0).toString();
        QCOMPARE(filas, QStringList({QStringLiteral("2=12**15|10"), QStringLiteral("4=08**11|20")}));
    }

    // The day's percent box takes what its number kind takes, key by key as typed: digits,
    // Backspace and "," ("." becomes ","); letters, a quote, "-" and "%" do nothing. Return
    // closes the box; "Modificar" stores a whole percent and leaves out a cell that is no
    // number.
    void convenioPorcentajeSoloDigitos_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<QStringList>("guardados");  // weekday=percent of the stored days
        QTest::newRow("letras") << QStringLiteral("abc'%x") << QString() << QStringList{QStringLiteral("2=10")};
        QTest::newRow("signo") << QStringLiteral("-5") << QStringLiteral("5")
                               << QStringList({QStringLiteral("2=10"), QStringLiteral("3=5")});
        QTest::newRow("miles con punto") << QStringLiteral("1.000,50") << QStringLiteral("1,000,50")
                                         << QStringList{QStringLiteral("2=10")};
        QTest::newRow("entero") << QStringLiteral("20") << QStringLiteral("20")
                                << QStringList({QStringLiteral("2=10"), QStringLiteral("3=20")});
    }
    void convenioPorcentajeSoloDigitos()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, celda);
        QFETCH(QStringList, guardados);
        DAO_XX0100().setVariable(QStringLiteral("DtoCD EMPRESA"), QStringLiteral("2"), QStringLiteral("12**15"), 10);
        DialogConfiguracion* p = abrir();
        auto* c = grupo<ConfiguracionConvenios>(p);
        FlexGrid* dias = c->msgDtoConvenioDia;
        mostrar(c->msgDtoConvenioNombres);
        clicElemento(c->msgDtoConvenioNombres, 0);
        mostrar(dias);
        clicCelda(dias, 3, 3);
        QVERIFY(c->txtDtoConvenio->isVisible());
        QTest::keyClick(c->txtDtoConvenio->TextPrincipal, Qt::Key_Backspace);  // the loaded "0" goes
        QTest::keyClicks(c->txtDtoConvenio->TextPrincipal, teclas);
        QCOMPARE(c->txtDtoConvenio->TextPrincipal->text(), celda);
        QTest::keyClick(c->txtDtoConvenio->TextPrincipal, Qt::Key_Return);
        QVERIFY(!c->txtDtoConvenio->isVisible());
        QCOMPARE(dias->TextMatrix(3, 3), celda);

        auto texto = capturarMensaje();
        QTest::mouseClick(c->cmdDtoConvenioModificar, Qt::LeftButton);
        QTRY_COMPARE(*texto, QStringLiteral("Convenio Modificado correctamente"));
        QStringList filas;
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Descripcion, Vr2 FROM XX0100 WHERE Nombre = "
                                                           "'DtoCD EMPRESA' ORDER BY Descripcion"));
        for (; !rs.Eof(); rs.MoveNext())
            filas << rs.Fields(0).toString() + QLatin1Char('=') + QString::number(qRound64(rs.Fields(1).Value().toDouble()));
        QCOMPARE(filas, guardados);
    }

    // On a 1024x768 station the agreement page, reached by touches on the discount tabs
    // (buttons a finger's height, drawn whole), shows its three buttons without scrolling,
    // however tall the panel's tallest page makes it.
    void botonesDeConveniosALaVista()
    {
        DialogConfiguracion* p = abrir();
        p->resize(1000, 700);
        QCoreApplication::processEvents();
        auto pulsar = [p](const QString& fila, const QString& texto) {
            QWidget* botones = p->findChild<QWidget*>(fila);
            QVERIFY2(botones, qPrintable(fila));
            for (QPushButton* b : botones->findChildren<QPushButton*>()) {
                QVERIFY2(b->height() >= ui::kLadoTactil, qPrintable(b->text()));
                if (b->text() == texto)
                    QTest::mouseClick(b, Qt::LeftButton);
            }
        };
        pulsar(QStringLiteral("SSTab1Botones"), QStringLiteral("Descuentos"));
        pulsar(QStringLiteral("sstabDescuentosBotones"), QStringLiteral("Convenios"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!p->sstabDescuentos->tabBar()->isVisible());
        QCOMPARE(p->sstabDescuentos->tabText(p->sstabDescuentos->currentIndex()), QStringLiteral("Convenios"));
        QCoreApplication::processEvents();
        auto* desplazable = p->findChild<QScrollArea*>(QStringLiteral("desplazable"));
        QVERIFY(desplazable->verticalScrollBar()->maximum() > 0);  // the panel does scroll
        const QRect vista = desplazable->viewport()->rect();
        auto* c = grupo<ConfiguracionConvenios>(p);
        for (QPushButton* b : {c->cmdDtoConvenioSumar, c->cmdDtoConvenioEliminar, c->cmdDtoConvenioModificar}) {
            const QRect r(b->mapTo(desplazable->viewport(), QPoint(0, 0)), b->size());
            QVERIFY2(b->isVisible() && vista.contains(r),
                     qPrintable(QStringLiteral("%1 en %2,%3 (vista de %4 px)").arg(b->text()).arg(r.top()).arg(r.bottom()).arg(vista.height())));
        }
    }

    void impuestosDeProductos()
    {
        db->exec(QStringLiteral("UPDATE XX0100 SET Descripcion = 'IMPOCONSUMO' WHERE Nombre = 'Impuesto1'"));
        producto(QStringLiteral("21010001"), QStringLiteral("CERVEZA"), 11900, 1, 881.48);
        producto(QStringLiteral("21010002"), QStringLiteral("VINO CASA"), 20000, 1, 1481.48, false);
        producto(QStringLiteral("21010003"), QStringLiteral("AGUA"), 3000, 1, 222.22);
        DialogConfiguracion* p = abrir();
        auto* t = grupo<ConfiguracionImpuestos>(p);
        QCOMPARE(t->TxtImpuesto[1]->text(), QStringLiteral("IVA"));
        QVERIFY(!t->TxtImpuesto[1]->isEnabled());
        QTest::mouseClick(t->Lblxc[1], Qt::LeftButton);
        QVERIFY(t->TxtImpuesto[1]->isEnabled() && !t->TxtImpuesto[0]->isEnabled());
        QTest::mouseClick(t->Frame3, Qt::LeftButton);
        FlexGrid* g = t->msgListaProductoImpuesto;
        const int cerveza = filaCon(g, 0, QStringLiteral("21010001"));
        const int vino = filaCon(g, 0, QStringLiteral("21010002"));
        QVERIFY(cerveza > 0 && vino > 0);
        QCOMPARE(g->TextMatrix(cerveza, 5), QStringLiteral("IMPOCONSUMO"));
        // Slots 1 and 2 are defined (3 is "Ninguno"): IVA, then back to IMPOCONSUMO, then IVA.
        clicCelda(g, cerveza, 1);
        QCOMPARE(g->TextMatrix(cerveza, 5), QStringLiteral("IVA"));
        clicCelda(g, cerveza, 1);
        QCOMPARE(g->TextMatrix(cerveza, 5), QStringLiteral("IMPOCONSUMO"));
        clicCelda(g, cerveza, 1);
        QCOMPARE(g->TextMatrix(cerveza, 4), QStringLiteral("2"));
        clicCelda(g, vino, 1);
        auto texto = capturarMensaje();
        QVERIFY(p->Aplicar());
        QTRY_COMPARE(*texto, QStringLiteral("No se cambio el impuesto de: VINO CASA"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT ImpX FROM PRODUCTOS WHERE CodigoAB = '21010001'")), 2);
        QCOMPARE(Uno(QStringLiteral("SELECT ImpVr FROM PRODUCTOS WHERE CodigoAB = '21010001'")).toDouble(), 1900.0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT ImpX FROM PRODUCTOS WHERE CodigoAB = '21010002'")), 1);
        // An unmarked product is not written.
        QCOMPARE(Uno(QStringLiteral("SELECT Actualiza FROM PRODUCTOS WHERE CodigoAB = '21010003'")).toString(), QString());
        QCOMPARE(Uno(QStringLiteral("SELECT Vr FROM XX0100 WHERE Nombre = 'Impuesto2'")).toString(), QStringLiteral("19"));
    }

    void unAplicarFallidoNoRepiteLosProductosSinCambio()
    {
        producto(QStringLiteral("21010002"), QStringLiteral("VINO CASA"), 20000, 1, 1481.48, false);
        DialogConfiguracion* p = abrir();
        auto* t = grupo<ConfiguracionImpuestos>(p);
        QTest::mouseClick(t->Frame3, Qt::LeftButton);
        FlexGrid* g = t->msgListaProductoImpuesto;
        const int vino = filaCon(g, 0, QStringLiteral("21010002"));
        QVERIFY(vino > 0);
        clicCelda(g, vino, 1);
        // The first "Aplicar" fails after the products were tried, and rolls back.
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON COMUNICACIONES "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        auto fallo = capturarMensaje();
        QVERIFY(!p->Aplicar());
        QTRY_VERIFY2(fallo->contains(QStringLiteral("disco lleno")), qPrintable(*fallo));
        db->exec(QStringLiteral("DROP TRIGGER falla"));
        auto texto = capturarMensaje();
        QVERIFY(p->Aplicar());
        QTRY_COMPARE(*texto, QStringLiteral("No se cambio el impuesto de: VINO CASA"));
    }

    void impuestosEnSuPropioNumero()
    {
        // No row for slot 1; the close's "Impuestos por Categoria" also starts with "Impuesto".
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre IN ('Impuesto1', 'Impuestos por Categoria')"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Impuestos por Categoria', '1')"));
        producto(QStringLiteral("21010001"), QStringLiteral("CERVEZA"), 11900, 2, 1900);
        DialogConfiguracion* p = abrir();
        auto* t = grupo<ConfiguracionImpuestos>(p);
        QCOMPARE(t->TxtImpuesto[0]->text(), QString());
        QCOMPARE(t->TxtImpuesto[1]->text(), QStringLiteral("IVA"));
        QCOMPARE(t->TxTax[1]->text(), QStringLiteral("19"));
        QCOMPARE(t->TxtImpuesto[7]->text(), QStringLiteral("Ninguno"));
        QTest::mouseClick(t->Frame3, Qt::LeftButton);
        QCOMPARE(t->msgListaProductoImpuesto->TextMatrix(filaCon(t->msgListaProductoImpuesto, 0, QStringLiteral("21010001")), 5),
                 QStringLiteral("IVA"));
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Impuesto2")), QStringLiteral("IVA"));
        QCOMPARE(Uno(QStringLiteral("SELECT Vr FROM XX0100 WHERE Nombre = 'Impuesto2'")).toString(), QStringLiteral("19"));
        QCOMPARE(valor(QStringLiteral("Impuesto8")), QStringLiteral("Ninguno"));
    }

    void unaLecturaFallidaDeImpuestosOCategoriasNoDejaAplicar_data()
    {
        QTest::addColumn<bool>("impuestos");
        QTest::newRow("impuestos") << true;
        QTest::newRow("categorias") << false;
    }

    void unaLecturaFallidaDeImpuestosOCategoriasNoDejaAplicar()
    {
        // Only the one read fails: saving what the rest of the panel loaded would store
        // empty tax names, or delete every happy-hour category.
        QFETCH(bool, impuestos);
        if (impuestos) {
            columnaIlegible(*db, QStringLiteral("XX0100"), QStringLiteral("Vr"),
                            QStringLiteral("Nombre IN ('Impuesto1', 'Impuesto2', 'Impuesto3', 'Impuesto4', "
                                           "'Impuesto5', 'Impuesto6', 'Impuesto7', 'Impuesto8')"));
        } else {
            producto(QStringLiteral("21010001"), QStringLiteral("MOJITO"), 18000, 1, 0);
            // The product tax list reads the categories too: its group stays out of this load.
            DialogConfiguracion::RegistrarGrupo(ConfiguracionImpuestos::kNombre,
                                                [](DialogConfiguracion&) { return std::make_unique<GrupoSinPasos>(); });
            columnaIlegible(*db, QStringLiteral("PRODUCTOS"), QStringLiteral("Categoria"), QStringLiteral("1 = 1"));
        }
        auto mensajes = contestarMensajes();
        DialogConfiguracion* p = abrir();
        QTRY_VERIFY(!mensajes->isEmpty());
        // The panel's own message, naming the failed read.
        QCOMPARE(mensajes->size(), 1);
        QVERIFY2(mensajes->first().startsWith(QStringLiteral("No se pudo leer la configuración")) &&
                     mensajes->first().contains(QStringLiteral("overflow")),
                 qPrintable(mensajes->first()));
        QVERIFY(!p->ButtonAplicar->Enabled());
        QVERIFY(!p->Aplicar());
    }

    void muestrasDePresentacionDeLaCuenta()
    {
        DialogConfiguracion* p = abrir();
        auto* f = grupo<ConfiguracionEstructuraFactura>(p);
        FlexGrid* simple = f->TablaPresentacionProdcutos1;
        FlexGrid* compuesta = f->TablaPresentacionProdcutos2;
        QCOMPARE(simple->FixedCols(), 0);
        QCOMPARE(compuesta->Cols(), 4);
        QCOMPARE(compuesta->FixedCols(), 1);
        QCOMPARE(compuesta->TextMatrix(2, 0), QStringLiteral("Nombre producto 2"));
        // The fixed product column still picks the composite layout.
        mostrar(compuesta);
        clicCelda(compuesta, 2, 0);
        QVERIFY(f->FrameBorde[0]->isHidden() && !f->FrameBorde[1]->isHidden());
        clicCelda(simple, 2, 0);
        QVERIFY(!f->FrameBorde[0]->isHidden() && f->FrameBorde[1]->isHidden());
    }

    void listasDeInventarioConservanSuNumero()
    {
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Inventario%'"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Inventario1', 'COCINA'), "
                                "('Inventario2', 'BAR'), ('Inventario4', 'CAVA')"));
        db->exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, Inventario) VALUES ('11010001', 'ARROZ', 4), "
                                "('11010002', 'AZUCAR', 0), ('110100', 'GRUPO', 0)"));
        DialogConfiguracion* p = abrir();
        auto* i = grupo<ConfiguracionInventario>(p);
        QCOMPARE(i->msgTipoInv->TextMatrix(3, 1), QString());
        QCOMPARE(i->msgTipoInv->TextMatrix(4, 1), QStringLiteral("CAVA"));
        QCOMPARE(i->msgTipoInv->Rows(), 102);
        // A name typed in lower case is stored upper-cased, in its own row.
        clicCelda(i->msgTipoInv, 3, 1);
        QTest::keyClicks(i->TxtInventario, QStringLiteral("bodega"));
        QTest::keyClick(i->TxtInventario, Qt::Key_Return);

        QTest::mouseClick(i->Command2, Qt::LeftButton);
        FlexGrid* g = i->FlexInsumos;
        QCOMPARE(g->Rows(), 3);  // header, ARROZ, AZUCAR: a 6-character code is left out
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("CAVA"));
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("Ninguno"));
        // AZUCAR into CAVA (list 4), ARROZ out of every list: both written at once.
        clicCelda(g, 2, 0);
        i->CmboInv->setCurrentIndex(i->CmboInv->findText(QStringLiteral("CAVA")));
        i->CmboInv_Click();
        clicCelda(g, 1, 0);
        i->CmboInv->setCurrentIndex(i->CmboInv->findText(QStringLiteral("Ninguno")));
        i->CmboInv_Click();
        QCOMPARE(Cuenta(QStringLiteral("SELECT Inventario FROM INSUMOS WHERE Codigo = '11010002'")), 4);
        QCOMPARE(Cuenta(QStringLiteral("SELECT Inventario FROM INSUMOS WHERE Codigo = '11010001'")), 0);

        QVERIFY(p->Aplicar());
        QCOMPARE(valor(QStringLiteral("Inventario3")), QStringLiteral("BODEGA"));
        QCOMPARE(valor(QStringLiteral("Inventario4")), QStringLiteral("CAVA"));
        // A stored count of digits that is no number loads as its default.
        db->exec(QStringLiteral("UPDATE XX0100 SET Descripcion = 'x' WHERE Nombre = 'Digitos Codigo Inv'"));
        i = grupo<ConfiguracionInventario>(reabrir());
        QCOMPARE(i->msgTipoInv->TextMatrix(1, 1), QStringLiteral("COCINA"));
        QCOMPARE(i->msgTipoInv->TextMatrix(4, 1), QStringLiteral("CAVA"));
        QCOMPARE(i->txtDigitosCodigoInv->Text(), QStringLiteral("4"));
    }
};

TEBRIN_TEST(TestGruposConfiguracion)
#include "tst_GruposConfiguracion.moc"
