// The purchase screens driven as a user drives them: the supplier registered under
// another name by document, the total after the withholdings typed, the single expense
// form, the expense items register and the supplier editor's tax data.

#include "CajasTactiles.h"
#include "ClicCelda.h"
#include "DialogoModal.h"
#include "TeclasPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/accounting/DAO_Konta.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/EnterDeLaCaja.h"
#include "platform/vb/VB.h"
#include "screens/purchasing/DialogCyG.h"
#include "screens/accounting/DialogEgresos.h"
#include "screens/purchasing/FrmCyG.h"
#include "screens/purchasing/dlgProveedor.h"
#include "data/session/Sesion.h"
#include "data/session/clsAccesoUsuario.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// Answers the next message box with the button of that caption; its text is kept.
void Responder(const QString& boton, QString* texto = nullptr)
{
    AlAbrirModal<QMessageBox>([boton, texto](QMessageBox* m) {
        if (texto) *texto = m->text();
        for (QAbstractButton* b : m->buttons())
            if (b->text() == boton) {
                b->click();
                return;
            }
        m->buttons().first()->click();
    });
}

void Derechos(const QStringList& funciones)
{
    auto perfil = std::make_shared<clsAccesoUsuario>();
    perfil->setFunciones(std::make_shared<ColeccionFunciones>());
    for (const QString& f : funciones) {
        clsFuncion funcion;
        funcion.setFuncion(f);
        funcion.setHabilitado(true);
        perfil->addFuncion(funcion);
    }
    gUsuario.setAcceso(perfil);
}

qint32 Proveedor(const QString& nombre, const QString& documento, bool autorretenedor = false, double rte = 0,
                 double cree = 0)
{
    TipoTercero t;
    t.Sangre = cree;
    t.Nombre = nombre;
    t.IdDocumento = documento;
    t.proveedor = true;
    t.regimen = QStringLiteral("Comun");
    t.Autorretenedor = autorretenedor;
    t.PorcentajeRteFte = rte;
    return DAO_Terceros().RegistrarTercero(t);
}

}  // namespace

class TestPantallasCompras : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { ui::InstalarEnterDeLaCaja(); }

    void init()
    {
        m_db = std::make_unique<TestDb>();
        FijarFechaTrabajo(QDate(2026, 3, 2));
        gUsuario.setNombre(QStringLiteral("ANA"));
        gRegimen = QStringLiteral("Comun");
        Derechos({QStringLiteral("Registrar Proveedores")});
    }
    void cleanup() { m_db.reset(); }

    void proveedorPorDocumentoConOtroNombre()
    {
        const qint32 id = Proveedor(QStringLiteral("VIEJO NOMBRE"), QStringLiteral("800"));
        DialogCyG dialogo;
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        dialogo.OptionEspecie[2]->click();
        QCOMPARE(dialogo.especie, QStringLiteral("Crédito"));
        QVERIFY(dialogo.FrameProveedor->isVisible());
        dialogo.txtProveedor->setText(QStringLiteral("NUEVO NOMBRE"));
        int enter = 13;
        dialogo.txtProveedor_KeyPress(enter);
        QVERIFY(dialogo.txtDocumento->isVisible());
        QVERIFY(dialogo.LabelAviso->isVisible());

        QString pregunta;
        dialogo.txtDocumento->setText(QStringLiteral("8a"));
        Responder(QStringLiteral("Aceptar"), &pregunta);
        qint16 tecla = 13;
        dialogo.txtDocumento_KeyPress(tecla);
        QCOMPARE(pregunta, QStringLiteral("El numero de documento no es valido"));

        dialogo.txtDocumento->setText(QStringLiteral("800"));
        Responder(QStringLiteral("Sí"), &pregunta);
        tecla = 13;
        dialogo.txtDocumento_KeyPress(tecla);
        QCOMPARE(pregunta, QStringLiteral("El documento esta registrado otro proveedor ¿Desa modificar la información?"));
        QCOMPARE(dialogo.LblTercero->text(), QStringLiteral("NUEVO NOMBRE\r\n800"));
        QCOMPARE(dialogo.tercero.idTercero, id);
        QVERIFY(dialogo.FrameNumeroFactura->isVisible());
        QVERIFY(!dialogo.FrameProveedor->isVisible());
        // The register keeps its name until the document is saved.
        QCOMPARE(DAO_Terceros().CargarTercero(id).Nombre, QStringLiteral("VIEJO NOMBRE"));

        // Saving without an invoice number keeps the screen.
        Responder(QStringLiteral("Aceptar"), &pregunta);
        QVERIFY(!dialogo.GrabarCompra());
        QCOMPARE(pregunta, QStringLiteral("Debe escribir un numero de factura"));

        dialogo.TextIdFactura->setText(QStringLiteral("A-7"));
        tecla = 13;
        dialogo.TextIdFactura_KeyPress(tecla);
        QVERIFY(dialogo.FrameRegistro->isVisible());
        ReglasCompra::Linea l;
        l.Nombre = QStringLiteral("PAPEL");
        l.Cantidad = QStringLiteral("1");
        l.Base = QStringLiteral("1000");
        l.Total = QStringLiteral("1000");
        l.Impuesto = QStringLiteral("Excento");
        dialogo.EscribirLinea(1, l);
        QVERIFY(dialogo.GrabarCompra());
        QCOMPARE(DAO_Terceros().CargarTercero(id).Nombre, QStringLiteral("NUEVO NOMBRE"));
        QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM CXPG WHERE IdFactura = 'A-7'")).toDouble(), -1000.0);
    }

    // "Salir" drops the half-entered document and unloads the screen: the next opening, by
    // another user too, starts empty; Escape leaves it the same way.
    void salirYVolverEmpiezaVacio_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Salir") << false;
        QTest::newRow("Escape") << true;
    }
    void salirYVolverEmpiezaVacio()
    {
        QFETCH(bool, escape);
        DialogCyG* d = DialogCyG::instance();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QTest::mouseClick(d->OptionEspecie[0], Qt::LeftButton, {}, QPoint(8, d->OptionEspecie[0]->height() / 2));
        QCOMPARE(d->especie, QStringLiteral("Efectivo"));
        d->TextIdFactura->setText(QStringLiteral("F-31"));
        qint16 tecla = 13;
        d->TextIdFactura_KeyPress(tecla);
        QVERIFY(d->FrameRegistro->isVisible());
        ReglasCompra::Linea l{.Nombre = "PAPEL", .Medida = "Unidad", .Cantidad = "2", .Impuesto = "Excento",
                              .Base = "1000", .Total = "2000"};
        d->EscribirLinea(1, l);
        const QVariant antes = Uno(QStringLiteral("SELECT COUNT(*) FROM CXPG"));

        if (escape) {
            QWidget* foco = d->focusWidget();
            QTest::keyClick(foco && foco->isEnabled() ? foco : d, Qt::Key_Escape);
        }
        else {
            QTest::mouseClick(d->cmdSalir->cmdGeneral, Qt::LeftButton);
        }
        QVERIFY(!d->isVisible());
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM CXPG")), antes);  // nothing saved

        gUsuario.setNombre(QStringLiteral("BEATRIZ"));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(d->TablaFactura->Rows(), 2);
        for (int c = 0; c < d->TablaFactura->Cols(); ++c) QCOMPARE(d->TablaFactura->TextMatrix(1, c), QString());
        QVERIFY(d->especie.isEmpty());
        QVERIFY(d->TextIdFactura->Text().isEmpty());
        QVERIFY(d->TextIdFactura->isEnabled());
        QVERIFY(!d->FrameRegistro->isVisible());
        QVERIFY(!d->FrameProveedor->isVisible());
        for (QRadioButton* o : d->OptionEspecie) QVERIFY(!o->isChecked());
        d->close();
    }

    void resumenSigueAlBorrarUnaLinea()
    {
        DialogCyG dialogo;
        dialogo.show();
        ReglasCompra::Linea l;
        l.Nombre = QStringLiteral("PAPEL");
        l.Impuesto = QStringLiteral("IVA");
        l.Base = QStringLiteral("1000");
        l.Total = QStringLiteral("1190");
        dialogo.TablaFactura->setRows(3);
        dialogo.EscribirLinea(1, l);
        dialogo.EscribirLinea(2, l);
        dialogo.CalcularTotalesImpuestos();
        QCOMPARE(dialogo.LabelTotal->text(), QStringLiteral("2.380"));
        dialogo.TablaFactura->setRow(1);
        dialogo.TablaFactura_DblClick();
        QCOMPARE(dialogo.LabelTotal->text(), QStringLiteral("1.190"));
        // The reset leaves no withholding behind.
        dialogo.txtReteFuente->setText(QStringLiteral("500"));
        dialogo.NuevoRegistro();
        QCOMPARE(dialogo.txtReteFuente->Text(), QStringLiteral("0"));
        QCOMPARE(dialogo.txtReteICA->Text(), QStringLiteral("0"));
    }

    // The withholdings typed after the lines, as a user types them: on the keyboard ending
    // with Enter, on the on-screen keypad ending with its "Enter", or leaving the box. Each
    // commit brings "Total cuenta" to the lines' total less both withholdings (the CREE
    // form for a supplier with that rate) without proposing Ret. Fuente again; the figure
    // shown is the invoice's stored net and, on credit, its payable.
    void totalSigueLasRetenciones_data()
    {
        QTest::addColumn<int>("especie");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<double>("tasaRteFte");
        QTest::addColumn<double>("cree");
        QTest::addColumn<double>("base");  // of the first line; the second's is a quarter of it
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QString>("ica");
        QTest::addColumn<QString>("total");
        QTest::newRow("contado, teclado y Enter") << 0 << "enter" << 0.0 << 0.0 << 100000.0 << "3125" << "518"
                                                  << "145.107";
        // A taxable base above the threshold: Ret. Fuente is proposed (21.875) before the
        // user types the amount withheld.
        QTest::newRow("credito, teclas en pantalla") << 2 << "teclas" << 0.025 << 0.0 << 700000.0 << "20000" << "4140"
                                                     << "1.017.110";
        QTest::newRow("contado, saliendo de la caja") << 0 << "foco" << 0.025 << 0.0 << 700000.0 << "20000" << "4140"
                                                      << "1.017.110";
        QTest::newRow("contado, proveedor con CREE") << 0 << "enter" << 0.0 << 0.01 << 100000.0 << "3125" << "518"
                                                     << "CREE 1%\r\n143.656";
    }
    void totalSigueLasRetenciones()
    {
        QFETCH(int, especie);
        QFETCH(QString, entrada);
        QFETCH(double, tasaRteFte);
        QFETCH(double, cree);
        QFETCH(double, base);
        QFETCH(QString, fuente);
        QFETCH(QString, ica);
        QFETCH(QString, total);
        gImprimirNotificacionesCompras = false;
        const qint32 id = Proveedor(QStringLiteral("LACTEOS DEL NORTE"), QStringLiteral("900"), false, tasaRteFte, cree);
        DialogCyG dialogo;
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        QTest::mouseClick(dialogo.OptionEspecie[especie], Qt::LeftButton);
        QTest::keyClicks(dialogo.txtProveedor->TextBuscar, QStringLiteral("LACTEOS"));
        QTest::keyClick(dialogo.txtProveedor->TextBuscar, Qt::Key_Return);
        QCOMPARE(dialogo.tercero.idTercero, id);
        QTest::keyClicks(dialogo.TextIdFactura->TextPrincipal, QStringLiteral("F-31"));
        QTest::keyClick(dialogo.TextIdFactura->TextPrincipal, Qt::Key_Return);
        QVERIFY(dialogo.FrameRegistro->isVisible());

        // Two lines with IVA 19%, the second of 1/4 the first's base, committed.
        dialogo.TablaFactura->setRows(4);
        double lineas = 0;
        for (int r = 1; r <= 2; ++r) {
            const double b = r == 1 ? base : base / 4;
            ReglasCompra::Linea l;
            l.Nombre = QStringLiteral("LECHE %1").arg(r);
            l.Medida = QStringLiteral("Unidad");
            l.Cantidad = QStringLiteral("1");
            l.Impuesto = QStringLiteral("IVA");
            l.VrImp = QStringLiteral("19");
            l.ImpX = QStringLiteral("True");
            l.Base = vb::CStr(b);
            l.Total = vb::CStr(b * 119 / 100);
            l.Codigo = QStringLiteral("0");
            l.CodigoC = QStringLiteral("143010001");
            dialogo.EscribirLinea(r, l);
            lineas += b * 119 / 100;
        }
        dialogo.CalcularTotalesImpuestos();
        const QString propuesta = dialogo.txtReteFuente->Text();
        QCOMPARE(propuesta, tasaRteFte > 0 ? vb::FormatNumber(base * 1.25 * tasaRteFte, 0) : QStringLiteral("0"));

        // What the user types into one box, by the row's way of entering it.
        const auto escribir = [&](TextValidador* caja, const QString& monto) {
            if (entrada == QLatin1String("teclas")) {
                QString pregunta;
                bool abierto = false;
                AlAbrirModal<ClaveTactil>([&](ClaveTactil* clave) {
                    abierto = true;
                    pregunta = clave->lblPregunta->text();
                    TeclearEnClave(clave, monto, false);
                });
                QTest::mouseClick(caja->TextPrincipal, Qt::LeftButton);
                QTRY_VERIFY(abierto);
                QCOMPARE(pregunta, caja == dialogo.txtReteFuente ? QStringLiteral("Ret. Fuente") : QStringLiteral("Ret. ICA"));
                QTRY_VERIFY(!QApplication::activeModalWidget());
                QTest::qWait(20);
                return;
            }
            // Tabbing into a box selects its text: the amount typed replaces it.
            caja->TextPrincipal->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(caja->TextPrincipal->hasFocus());
            QCOMPARE(caja->TextPrincipal->selectedText(), caja->TextPrincipal->text());
            QTest::keyClicks(caja->TextPrincipal, monto);
            if (entrada == QLatin1String("enter"))
                QTest::keyClick(caja->TextPrincipal, Qt::Key_Return);
            else
                QTest::keyClick(caja->TextPrincipal, Qt::Key_Tab);  // on to the next control
        };
        escribir(dialogo.txtReteFuente, fuente);
        // The Ret. Fuente alone is already off the total.
        const double sinIca = lineas - vb::CDbl(fuente);
        QCOMPARE(dialogo.LabelTotal->text().section(QStringLiteral("\r\n"), -1),
                 vb::FormatNumber((1 - cree) * sinIca, 0));
        escribir(dialogo.txtReteICA, ica);
        QCOMPARE(dialogo.LabelTotal->text(), total);
        // The amount typed stays: no new proposal replaced it.
        QCOMPARE(dialogo.txtReteFuente->Text(), vb::FormatNumber(vb::CDbl(fuente), 0));
        QCOMPARE(dialogo.txtReteICA->Text(), vb::FormatNumber(vb::CDbl(ica), 0));

        QTest::mouseClick(dialogo.CmdGrabarSeguir->cmdGeneral, Qt::LeftButton);
        const qint64 mostrado = qRound64(vb::CDbl(total.section(QStringLiteral("\r\n"), -1)));
        QCOMPARE(Cuenta(QStringLiteral("SELECT SUM(Valor) FROM COMANCYG WHERE IdFactura = 'F-31'")), mostrado);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = 'F-31' "
                                       "AND NombreProducto IN ('RETENCION FUENTE', 'RETENCION ICA')")),
                 2);
        QCOMPARE(Cuenta(QStringLiteral("SELECT -SUM(Valor) FROM CXPG WHERE IdFactura = 'F-31'")),
                 especie == 2 ? mostrado : 0);
    }

    // A cell's editor takes the cell's number and the focus: the digit typed next replaces
    // the number, as it would in the cell itself (a quantity; a base, whole or with
    // decimals).
    void editorDeCeldaCedeALaPrimeraTecla_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<bool>("decimales");
        QTest::newRow("cantidad") << ReglasCompra::kCantidad << false;
        QTest::newRow("base entera") << ReglasCompra::kBase << false;
        QTest::newRow("base con decimales") << ReglasCompra::kBase << true;
    }
    void editorDeCeldaCedeALaPrimeraTecla()
    {
        QFETCH(QString, columna);
        QFETCH(bool, decimales);
        const bool antes = gFacturacionDecimales;
        gFacturacionDecimales = decimales;
        DialogCyG dialogo;
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        dialogo.TextIdFactura->setText(QStringLiteral("A-9"));
        qint16 tecla = 13;
        dialogo.TextIdFactura_KeyPress(tecla);
        FlexGrid* t = dialogo.TablaFactura;
        t->setRows(3);
        dialogo.EscribirLinea(1, {.Nombre = "PAPEL", .Medida = "Unidad", .Cantidad = "2", .Impuesto = "Excento",
                                  .Base = "1.000", .Total = "1.000"});
        const QString celda = t->TextMatrix(1, dialogo.Columna(columna));
        clicCelda(t, 1, dialogo.Columna(columna));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialogo.TextPivote->TextPrincipal));
        QCOMPARE(dialogo.TextPivote->Text(), celda);
        QTest::qWait(50);  // the focus settled
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        gFacturacionDecimales = antes;
        QCOMPARE(dialogo.TextPivote->Text(), QStringLiteral("5"));
    }

    // The invoice lines driven by clicks: each cell opens its own editor where it was
    // clicked, and a double click on a cell without one deletes the row.
    void lineasConClics()
    {
        DialogCyG dialogo;
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        dialogo.TextIdFactura->setText(QStringLiteral("A-9"));
        qint16 tecla = 13;
        dialogo.TextIdFactura_KeyPress(tecla);
        QVERIFY(dialogo.FrameRegistro->isVisible());
        FlexGrid* t = dialogo.TablaFactura;
        ReglasCompra::Linea l{.Nombre = "PAPEL", .Medida = "Unidad", .Cantidad = "2", .Impuesto = "Excento",
                              .Base = "1000", .Total = "1000"};
        t->setRows(3);
        dialogo.EscribirLinea(1, l);
        l.Nombre = QStringLiteral("TINTA");
        dialogo.EscribirLinea(2, l);

        clicCelda(t, 1, dialogo.Columna(ReglasCompra::kCantidad));
        QVERIFY(dialogo.TextPivote->isVisible());
        QCOMPARE(dialogo.TextPivote->Text(), QStringLiteral("2"));
        QVERIFY(!dialogo.txtInsumo->isVisible());
        clicCelda(t, 2, dialogo.Columna(ReglasCompra::kMedida));
        QVERIFY(dialogo.ComboImpuesto->isVisible());
        QVERIFY(!dialogo.TextPivote->isVisible());
        QCOMPARE(t->Row(), 2);
        clicCelda(t, 1, dialogo.Columna(ReglasCompra::kNombre));
        QVERIFY(dialogo.txtInsumo->isVisible());
        QVERIFY(!dialogo.ComboImpuesto->isVisible());
        QCOMPARE(dialogo.txtInsumo->Text(), QStringLiteral("PAPEL"));

        QTest::qWait(QApplication::doubleClickInterval() + 50);
        dobleClicCelda(t, 1, dialogo.Columna(QStringLiteral("Vr Unitario")));
        QCOMPARE(t->Rows(), 2);
        QCOMPARE(t->TextMatrix(1, dialogo.Columna(ReglasCompra::kNombre)), QStringLiteral("TINTA"));
    }

    void gastoSencillo_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cheque") << "2" << "5000" << "Registro Completo";
        QTest::newRow("cantidad 0") << "0" << "5000" << "Debe esribir una cantidad valida";
        QTest::newRow("ambos mal") << "" << "x" << "Debe esribir una cantidad valida";
        QTest::newRow("valor mal") << "2" << "" << "Debe esribir un valor valido";
    }
    void gastoSencillo()
    {
        QFETCH(QString, cantidad);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        FrmCyG* f = FrmCyG::instance();
        f->show();
        f->txtConcepto_SelectOption({"0", "PAPELERIA", "519530001", "Unidad", "2"});
        f->txtCantidad->setText(cantidad);
        f->txtValor->setText(valor);
        f->MatOp1[1]->click();
        QString visto;
        Responder(QStringLiteral("Aceptar"), &visto);
        f->CmdGrabarSeguir->click();
        QCOMPARE(visto, mensaje);
        const bool grabado = mensaje == QLatin1String("Registro Completo");
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE NombreProducto = 'PAPELERIA'")),
                 grabado ? 1 : 0);
        if (grabado) {
            QCOMPARE(Uno(QStringLiteral("SELECT Especie || '|' || IdFactura || '|' || ImpX || '|' || Medida || '|' || "
                                        "Tercero || '|' || CodigoC FROM COMANCYG WHERE NombreProducto = 'PAPELERIA'"))
                         .toString(),
                     QStringLiteral("Tarjeta|0|0|Unidad|0|519530001"));
            QCOMPARE(Uno(QStringLiteral("SELECT ImpVr FROM COMANCYG WHERE NombreProducto = 'PAPELERIA'")).toDouble(), 0.0);
        }
        f->close();
    }

    // Enter in "Detalle" is the box's: only the two save buttons store the expense.
    void gastoSencilloEnterEnDetalle()
    {
        FrmCyG* f = FrmCyG::instance();
        f->show();
        f->txtConcepto_SelectOption({"0", "PAPELERIA", "519530001", "Unidad", "2"});
        f->txtCantidad->setText(QStringLiteral("2"));
        f->txtValor->setText(QStringLiteral("5000"));
        QTest::mouseClick(f->MatOp1[0], Qt::LeftButton, {}, QPoint(8, f->MatOp1[0]->height() / 2));
        QVERIFY(f->CmdGrabarSeguir->isEnabled());
        f->TxtDetalle->setFocus();
        QTest::keyClicks(f->TxtDetalle, QStringLiteral("resma"));
        const QStringList abiertos = ModalesAbiertosDurante(f, [f] { QTest::keyClick(f->TxtDetalle, Qt::Key_Return); });
        QVERIFY2(abiertos.isEmpty(), qPrintable(abiertos.join(QLatin1Char(' '))));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE NombreProducto = 'PAPELERIA'")), 0);
        QCOMPARE(f->TxtDetalle->text(), QStringLiteral("resma"));
        f->close();
    }

    void egresoSeArchivaBajoSubcuenta_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<qint64>("guardado");
        QTest::newRow("subcuenta de 6") << "ACTIVOS" << "110505" << qint64(110505001);
        QTest::newRow("auxiliar de 9") << "ACTIVOS" << "110505001" << qint64(110505001);
        QTest::newRow("gasto") << "GASTOS" << "519530" << qint64(519530001);
        QTest::newRow("encabezado") << "ACTIVOS" << "1105" << qint64(0);
    }
    void egresoSeArchivaBajoSubcuenta()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        QFETCH(qint64, guardado);
        DialogEgresos d;
        d.show();
        d.txtNombre->setText(QStringLiteral("aseo general"));
        d.AceptarNombre();
        QCOMPARE(d.modo, QStringLiteral("Inventario"));
        d.ComboTipoGasto->setCurrentText(tipo);
        d.ComboTipoGasto_Click();
        int fila = -1;
        for (int r = 1; r < d.listaCodigoContable->Rows(); ++r)
            if (d.listaCodigoContable->TextMatrix(r, 0) == codigo) fila = r;
        QVERIFY(fila > 0);
        d.listaCodigoContable->setRow(fila);
        QString visto;
        if (guardado == 0) Responder(QStringLiteral("Aceptar"), &visto);  // only a heading is refused
        d.listaCodigoContable_Click();
        if (guardado == 0) QCOMPARE(visto, QStringLiteral("Debe seleccionar una sub-cuenta"));
        Responder(QStringLiteral("Aceptar"), &visto);
        d.ButtonGrabar_Click();
        QCOMPARE(Cuenta(QStringLiteral("SELECT COALESCE(MAX(Codigo), 0) FROM INVENTAR WHERE Nombre = 'ASEO GENERAL'")),
                 guardado);
        if (guardado == 0) QCOMPARE(visto, QStringLiteral("Debe seleccionar una sub-cuenta"));
        else QCOMPARE(visto, QStringLiteral("Regsitro de Inventario Correcto"));

        // "Grabar" with no item accepted since the reset.
        Responder(QStringLiteral("Aceptar"), &visto);
        d.modo.clear();
        d.ButtonGrabar_Click();
        QCOMPARE(visto, QStringLiteral("faltan  datos no hay registro"));
    }

    void planDeCuentasEnOrdenDeTexto()
    {
        ado::Recordset rs = DAO_Konta().CuentasArbolPuc(QStringLiteral("11"));
        QStringList codigos;
        for (; !rs.Eof(); rs.MoveNext()) codigos << rs.Fields(0).Value().toString();
        QCOMPARE(codigos.mid(0, 5), (QStringList{"11", "1105", "110505", "110505001", "1110"}));
        QVERIFY(DAO_Konta().CuentasArbolPuc(QStringLiteral("1%")).Eof());
    }

    // A purchase by touch alone: the supplier and "Factura Numero" typed on the program's
    // keyboard, whose "ENTER" does what a Return does there (the supplier found, the lines
    // opened), and a tax picked with a finger from the cell's list, written into the line
    // at once (the next cell is edited).
    void compraPorToque()
    {
        Proveedor(QStringLiteral("LACTEOS"), QStringLiteral("700"));
        DialogCyG dialogo;
        dialogo.resize(1366, 768);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        dialogo.OptionEspecie[0]->click();
        auto teclear = [](QWidget* caja, const QString& texto) {
            bool abierto = false;
            AlAbrirModal<DialogTeclado>([&](DialogTeclado* t) {
                abierto = true;
                TeclearEnTeclado(t, texto);
            });
            QTest::mouseClick(caja, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return abierto && !QApplication::activeModalWidget(); }, 5000));
            QTest::qWait(20);
        };
        // The exact name of a registered supplier asks to take it as a supplier, as a Return
        // typed on a keyboard does.
        QString pregunta;
        Responder(QStringLiteral("Sí"), &pregunta);
        teclear(dialogo.txtProveedor->TextBuscar, QStringLiteral("LACTEOS"));
        QCOMPARE(pregunta, QStringLiteral("El proveedor existe como un tercero, ¿Desea convertirlo en proveedor?"));
        QCOMPARE(dialogo.LblTercero->text(), QStringLiteral("LACTEOS\r\n700"));
        QVERIFY(dialogo.FrameNumeroFactura->isVisible());

        teclear(dialogo.TextIdFactura->TextPrincipal, QStringLiteral("FV-2210"));
        QCOMPARE(dialogo.TextIdFactura->Text(), QStringLiteral("FV-2210"));
        QVERIFY(dialogo.FrameRegistro->isVisible());
        QVERIFY(!dialogo.TextIdFactura->Enabled());

        ReglasCompra::Linea l;
        l.Nombre = QStringLiteral("LECHE");
        l.Cantidad = QStringLiteral("1");
        l.Base = QStringLiteral("1000");
        l.Total = QStringLiteral("1000");
        dialogo.EscribirLinea(1, l);
        FlexGrid* g = dialogo.TablaFactura;
        const int columna = dialogo.Columna(ReglasCompra::kImpuesto);
        g->setRow(1);
        const QRect celda = g->RectanguloCelda(1, columna);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, celda.center()));
        QComboBox* lista = dialogo.ComboImpuesto;
        QTRY_VERIFY(lista->isVisible());
        QVERIFY(lista->count() > 1);
        QTest::mouseClick(lista, Qt::LeftButton);
        QTRY_VERIFY(lista->view()->isVisible());
        const int elegido = lista->count() - 1;
        const QString impuesto = lista->itemText(elegido);
        QAbstractItemView* v = lista->view();
        // A finger lifts later than the press that opened the list (the list ignores a release
        // that comes within a double click's time of its opening).
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(elegido, 0)).center());
        QTRY_VERIFY(!lista->isVisible());
        QCOMPARE(g->TextMatrix(1, columna), impuesto);
        QVERIFY(g->Col() != columna);
        QVERIFY(dialogo.TextPivote->isVisible());
    }

    // A shown purchase history follows a unit change of the line: quantities converted by
    // the registered conversion (1 without one), unit prices over the new quantity, the label
    // naming the new unit. An item never bought shows no history.
    void historialEnOtraUnidad()
    {
        gFacturacionDecimales = true;
        const QDate hoy(2026, 3, 2);
        m_db->exec(QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Cantidad, Valor, ImpVr, Fecha, Concepto) "
                                  "VALUES ('HARINA', 2, 10000, 0, ?, 'Compras y Gastos'), "
                                  "('HARINA', 4, 6000, 1000, ?, 'Compras y Gastos')"),
                   {hoy, hoy.addDays(-1)});
        m_db->exec(QStringLiteral("INSERT INTO CONVERSION (Codigo, Unidad, Cantidad, Medida) VALUES (0, 'KILO', 1000, 'GRAMOS')"));
        DialogCyG dialogo;
        dialogo.show();
        dialogo.CargarHistorico(QStringLiteral("AZUCAR"));
        QVERIFY(dialogo.TablaHistorico->isHidden());
        dialogo.CargarHistorico(QStringLiteral("HARINA"));
        FlexGrid* h = dialogo.TablaHistorico;
        QVERIFY(!h->isHidden());
        QCOMPARE(h->Rows(), 3);

        auto cambiarUnidad = [&](const QString& nueva) {
            dialogo.TablaFactura->setRow(1);
            dialogo.TablaFactura->setCol(dialogo.Columna(ReglasCompra::kMedida));
            dialogo.ComboImpuesto->clear();
            dialogo.ComboImpuesto->addItems({QStringLiteral("KILO"), QStringLiteral("GRAMOS"), QStringLiteral("LIBRA")});
            dialogo.ComboImpuesto->setCurrentText(nueva);
            dialogo.ComboImpuesto_Enter();
            QCOMPARE(dialogo.TablaFactura->TextMatrix(1, dialogo.Columna(ReglasCompra::kMedida)), nueva);
        };
        auto historial = [h] {
            QStringList filas;
            for (int r = 1; r < h->Rows(); ++r) filas << h->TextMatrix(r, 1) + QLatin1Char('|') + h->TextMatrix(r, 3);
            return filas;
        };
        cambiarUnidad(QStringLiteral("KILO"));  // from an empty cell: no conversion registered
        QCOMPARE(historial(), (QStringList{QStringLiteral("2|5.000,00"), QStringLiteral("4|1.250,00")}));
        cambiarUnidad(QStringLiteral("GRAMOS"));
        QCOMPARE(historial(), (QStringList{QStringLiteral("2000|5,00"), QStringLiteral("4000|1,25")}));
        QCOMPARE(dialogo.LabelMedidaHistorico->text(), QStringLiteral("La cantidad mostrada en la tabla esta en GRAMOS"));
        cambiarUnidad(QStringLiteral("LIBRA"));  // no conversion from GRAMOS: the figures stay
        QCOMPARE(historial(), (QStringList{QStringLiteral("2000|5,00"), QStringLiteral("4000|1,25")}));
        QCOMPARE(dialogo.LabelMedidaHistorico->text(), QStringLiteral("La cantidad mostrada en la tabla esta en LIBRA"));
        gFacturacionDecimales = false;
    }

    // The lines grid as a user first meets it, in the window as it opens (its size on a
    // 1024x768 and a 1366x768 screen) and maximized: every column whole inside the grid's
    // view with nothing to scroll sideways, and the item editor over the first line showing
    // its placeholder whole.
    void lineasEnterasEnLaVentana_data()
    {
        QTest::addColumn<QSize>("tam");
        QTest::newRow("como abre") << QSize();
        QTest::newRow("maximizada") << QSize(1366, 740);
    }
    void lineasEnterasEnLaVentana()
    {
        QFETCH(QSize, tam);
        // A long name: the supplier's label beside the lines takes no room from them.
        Proveedor(QStringLiteral("DISTRIBUIDORA DE CARNES DEL SUR SAS"), QStringLiteral("900123456-7"));
        DialogCyG dialogo;
        if (tam.isValid()) dialogo.resize(tam);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        // With only the payment area shown, it and the buttons already stand where they stay
        // once the lines open beside them.
        const auto lugares = [&dialogo] {
            QList<QRect> r{dialogo.FrameEspeciePago->geometry()};
            for (BtnGeneral* b : {dialogo.cmdTraslados, dialogo.CmdGrabarSeguir, dialogo.cmdSalir})
                r << b->geometry();
            return r;
        };
        const QList<QRect> alAbrir = lugares();
        QVERIFY(dialogo.FrameEspeciePago->width() < dialogo.width() / 3);
        QTest::mouseClick(dialogo.OptionEspecie[0], Qt::LeftButton, {},
                          QPoint(8, dialogo.OptionEspecie[0]->height() / 2));
        QTest::keyClicks(dialogo.txtProveedor->TextBuscar, QStringLiteral("DISTRIB"));
        QTest::keyClick(dialogo.txtProveedor->TextBuscar, Qt::Key_Return);
        QVERIFY(dialogo.FrameNumeroFactura->isVisible());
        QTest::keyClicks(dialogo.TextIdFactura->TextPrincipal, QStringLiteral("FV-2210"));
        QTest::keyClick(dialogo.TextIdFactura->TextPrincipal, Qt::Key_Return);
        QVERIFY(dialogo.FrameRegistro->isVisible());
        QTest::qWait(50);
        QCOMPARE(lugares(), alAbrir);
        QVERIFY(dialogo.FrameRegistro->geometry().left() > dialogo.FrameEspeciePago->geometry().right());

        FlexGrid* g = dialogo.TablaFactura;
        const int vista = g->viewport()->width();
        for (int c = 0; c < g->Cols(); ++c) {
            if (g->columnWidth(c) == 0) continue;
            const int x = g->columnViewportPosition(c);
            QVERIFY2(x >= 0 && x + g->columnWidth(c) <= vista,
                     qPrintable(QStringLiteral("\"%1\" en %2..%3, la vista mide %4")
                                    .arg(g->TextMatrix(0, c)).arg(x).arg(x + g->columnWidth(c)).arg(vista)));
        }
        QCOMPARE(g->horizontalScrollBar()->maximum(), 0);

        QVERIFY(dialogo.txtInsumo->isVisible());
        QLineEdit* marca = dialogo.txtInsumo->TextCaption;
        QVERIFY(marca->isVisible());
        const int necesita = marca->fontMetrics().horizontalAdvance(marca->text());
        QVERIFY2(necesita + 4 <= marca->width(),  // the line edit's own margins
                 qPrintable(QStringLiteral("\"%1\" necesita %2 px, el editor le da %3").arg(marca->text()).arg(necesita)
                                .arg(marca->width())));
        // The editor lies over the first line's name cell, whole.
        QCOMPARE(dialogo.txtInsumo->width(), g->columnWidth(0));
        QCOMPARE(dialogo.txtInsumo->x(), g->columnViewportPosition(0));

        // The unit's caption a picked supply writes under the taxes moves nothing.
        const auto abajo = [&dialogo] {
            return QList<QRect>{dialogo.TablaImpuestos->geometry(), dialogo.txtReteFuente->geometry(),
                                dialogo.LabelTotal->geometry()};
        };
        const QList<QRect> antes = abajo();
        dialogo.LabelMedidaHistorico->setText(QStringLiteral("La cantidad mostrada en la tabla esta en UNIDADES DE EMPAQUE"));
        QTest::qWait(50);
        QCOMPARE(abajo(), antes);
        // A taxed line's summary under the lines shows its three columns whole, the value
        // of the tax too (it was cut to "3.80" for 3.800).
        dialogo.EscribirLinea(1, ReglasCompra::Linea{.Nombre = "CEBOLLA", .Impuesto = "IVA", .Base = "20000", .Total = "23800"});
        dialogo.CalcularTotalesImpuestos();
        QTest::qWait(50);
        FlexGrid* t = dialogo.TablaImpuestos;
        QVERIFY(t->isVisible());
        QCOMPARE(t->TextMatrix(1, 2), QStringLiteral("3.800"));
        for (int c = 0; c < t->Cols(); ++c) {
            const int x = t->columnViewportPosition(c);
            QVERIFY2(x >= 0 && x + t->columnWidth(c) <= t->viewport()->width(),
                     qPrintable(QStringLiteral("\"%1\" en %2..%3, la vista mide %4")
                                    .arg(t->TextMatrix(0, c)).arg(x).arg(x + t->columnWidth(c)).arg(t->viewport()->width())));
        }
        QCOMPARE(t->horizontalScrollBar()->maximum(), 0);
        // Its boxes, the item editor's among them, are typed in by a finger.
        const QStringList faltas = tebrin_test::CajasNoTactiles(&dialogo);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // A supplier with an address, of the common regime (its taxes shown): every box of its
    // record is typed in by a finger, and the record fits a 1024x768 screen.
    void proveedorConCajasTactiles()
    {
        const qint32 id = Proveedor(QStringLiteral("LACTEOS"), QStringLiteral("700"), true, 0.035);
        dlgProveedor* d = dlgProveedor::instance();
        d->idCliente = id;
        d->Form_Load();
        d->cboRegimen->setCurrentText(QStringLiteral("Comun"));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(d->frmImpuestos->isVisible());
        const QStringList faltas = tebrin_test::CajasNoTactiles(d);
        d->hide();
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        QVERIFY(d->height() <= 768 - 40);
    }

    void proveedorConsusImpuestos()
    {
        const qint32 id = Proveedor(QStringLiteral("LACTEOS"), QStringLiteral("700"), true, 0.035);
        m_db->exec(QStringLiteral("UPDATE TERCEROS SET PorcentajeIca = 4.14 WHERE idTercero = ?"), {id});
        dlgProveedor* d = dlgProveedor::instance();
        d->idCliente = id;
        d->Form_Load();
        QVERIFY(d->chkAutorretenedor->isChecked());
        QCOMPARE(d->txtRteFteP->Text(), QStringLiteral("3,5"));
        d->txtRteFteP->setText(QStringLiteral("2,5"));
        d->txtIcaP->setText(QStringLiteral("abc"));  // no number: the stored rate stays
        Responder(QStringLiteral("Aceptar"));
        d->cmdAceptar_Click();
        const TipoTercero t = DAO_Terceros().CargarTercero(id);
        QCOMPARE(t.PorcentajeRteFte, 0.025);
        QCOMPARE(t.PorcentajeIca, 4.14);
        QVERIFY(t.Autorretenedor);
        QVERIFY(t.proveedor);

        // A supplier with pending ledger rows is kept.
        m_db->exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, Estado, Valor, Concepto) VALUES (?, 'Pendiente', -10, 'x')"),
                   {id});
        d->idCliente = id;
        d->Form_Load();
        QString visto;
        AlAbrirModal<QMessageBox>([&visto](QMessageBox* pregunta) {
            Responder(QStringLiteral("Aceptar"), &visto);
            for (QAbstractButton* b : pregunta->buttons())
                if (b->text() == QStringLiteral("Sí")) b->click();
        });
        d->cmdEliminar_Click();
        QCOMPARE(visto, QStringLiteral("El proveedor tiene cuentas pendientes"));
        QVERIFY(!DAO_Terceros().CargarTercero(id).Nombre.isEmpty());
    }
};

TEBRIN_TEST(TestPantallasCompras)
#include "tst_PantallasCompras.moc"
