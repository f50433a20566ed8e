// The price list: the list and its door to the editor, a workbook written and read back
// unchanged, a workbook without a needed column or not a workbook at all, and the
// products for sale reloaded on closing.

#include "Apoyo.h"
#include "TeclasPrueba.h"
#include "TestRegistry.h"
#include "screens/catalogue/dlgProducto.h"
#include "screens/catalogue/dlgProductos.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "platform/workbook/Escritorio.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "widgets/reportgrid/modExcel.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QFileDialog>
#include <QScopeGuard>
#include <memory>

using apoyo::clic;

class TestDlgProductos : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;
    QStringList abiertos;

    // The file dialog answers with this path.
    void archivo(const QString& ruta)
    {
        cajas->acciones.insert(QStringLiteral("QFileDialog"), [ruta](QWidget* w) {
            auto* f = static_cast<QFileDialog*>(w);
            // The name typed into the dialog's box, then its accept button.
            auto* nombre = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nombre);
            nombre->setText(ruta);
            QMetaObject::invokeMethod(f, "accept");
        });
    }
    static QString producto(const QString& codigo)
    {
        return Uno(QStringLiteral("SELECT NombreProducto || '|' || PrecioUnidad || '|' || Categoria || '|' || Negocio || "
                                  "'|' || Precio1 FROM PRODUCTOS WHERE CodigoAB = ?"),
                   {codigo})
            .toString();
    }

    // A workbook in the data folder written from rows of texts (titles first), as the
    // screen's own export writes one; "" when it could not be written.
    QString libro(const QString& nombre, const QList<QStringList>& filas)
    {
        FlexGrid grilla;
        grilla.setCols(int(filas.first().size()));
        grilla.setRows(int(filas.size()));
        for (int f = 0; f < filas.size(); ++f)
            for (int c = 0; c < filas[f].size(); ++c)
                grilla.setTextMatrix(f, c, filas[f][c]);
        QString ruta = db->carpeta() + QLatin1Char('/') + nombre + QStringLiteral(".xlsx");
        QString titulo = QStringLiteral("Lista");
        return modExcel::ExportarTablaExcel(ruta, grilla, titulo) ? ruta : QString();
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        apoyo::ajustes();
        fixtura::insumo(*db, QStringLiteral("21010010"), QStringLiteral("CAFE"));
        fixtura::producto(*db, QStringLiteral("21010010"), QStringLiteral("CAFE"), 2500, 1, QStringLiteral("BEBIDAS"),
                          QStringLiteral("BAR"));
        db->exec(QStringLiteral("UPDATE PRODUCTOS SET Precio1 = 2000.5"));
        fixtura::insumo(*db, QStringLiteral("21010011"), QStringLiteral("AZUCAR"));
        cajas = std::make_unique<CajasModales>();
        abiertos.clear();
        Escritorio::EstablecerAbridor([this](const QString& ruta) { abiertos << ruta; return true; });
    }
    void cleanup()
    {
        Escritorio::EstablecerAbridor({});
        dlgProductos::instance()->close();
        cajas.reset();
        db.reset();
        apoyo::restaurarAjustes();
    }

    void listaYEditor()
    {
        dlgProductos* d = dlgProductos::instance();
        d->show();
        QCOMPARE(d->fgrListaPrecios->ContadorFilas(), 3);
        QCOMPARE(d->fgrListaPrecios->TextMatrix(1, 1), QStringLiteral("AZUCAR"));
        // The name is 4000 twips where the columns up to the preparation area fit the view;
        // on a narrower list it gives up the difference, so that they still fit.
        FlexGrid* t = d->fgrListaPrecios->TablaConsulta;
        auto hastaArea = [t] {
            int total = 0;
            for (int c = 0; c < t->Cols(); ++c) {
                if (!t->isColumnHidden(c))
                    total += t->columnWidth(c);
                if (t->TextMatrix(0, c) == QStringLiteral("Area de Preparación"))
                    return total;
            }
            return -1;
        };
        d->resize(2400, d->height());
        QCOMPARE(d->fgrListaPrecios->ColWidth(1), 4000);
        QVERIFY(hastaArea() > 0 && hastaArea() <= t->viewport()->width());
        // 100 px narrower than those columns need.
        d->resize(d->width() - (t->viewport()->width() - hastaArea()) - 100, d->height());
        QVERIFY2(d->fgrListaPrecios->ColWidth(1) < 4000, qPrintable(QString::number(d->fgrListaPrecios->ColWidth(1))));
        QVERIFY2(qAbs(hastaArea() - t->viewport()->width()) <= 1,
                 qPrintable(QStringLiteral("%1 en %2").arg(hastaArea()).arg(t->viewport()->width())));

        QString abierto;
        cajas->acciones.insert(QStringLiteral("dlgProducto"), [&abierto](QWidget* w) {
            auto* e = static_cast<dlgProducto*>(w);
            abierto = e->txtNombre->Text();
            clic(e->cmdSalir);
        });
        d->fgrListaPrecios->setRow(2);
        emit d->fgrListaPrecios->DblClick();
        QCOMPARE(abierto, QStringLiteral("CAFE"));
        QVERIFY(dlgProducto::instance()->Codigo.isEmpty());

        d->close();
        QCOMPARE(gProductosVenta.size(), 1);
        QCOMPARE(gProductosVenta.first().NombreProducto, QStringLiteral("CAFE"));
    }

    // A price-list workbook written by the screen and read back unchanged changes nothing.
    void exportarEImportar()
    {
        dlgProductos* d = dlgProductos::instance();
        d->show();
        const QString ruta = db->carpeta() + QStringLiteral("/lista.xls");
        archivo(ruta);
        clic(d->cmdExportarExcel);
        QCOMPARE(abiertos, QStringList{ruta + QLatin1Char('x')});
        QVERIFY(QFile::exists(ruta + QLatin1Char('x')));

        const QString antes = producto(QStringLiteral("21010010"));
        archivo(ruta + QLatin1Char('x'));
        clic(d->cmdImportarExcel);
        QCOMPARE(cajas->textos, QStringList{"Importacion terminada"});
        QCOMPARE(producto(QStringLiteral("21010010")), antes);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS")), 1);
    }

    // A row with a negative price (the sale price or a list price) is refused and named by
    // its sheet row; the rows around it are imported. Cells that are no number keep the
    // stored price.
    void precioNegativoRechazado()
    {
        const QString ruta = libro(
            QStringLiteral("negativos"),
            {{"CodigoAB", "Nombre Producto", "Precio", "Categoria", "Negocio", "Precio 1", "Precio 2", "Precio 3"},
             {"21010010", "CAFE", "-2500", "BEBIDAS", "BAR", "", "", ""},
             {"21010030", "TE", "3000", "BEBIDAS", "BAR", "x", "", ""},
             {"21010031", "AGUA", "1800", "BEBIDAS", "BAR", "", "-100", ""}});
        QVERIFY(!ruta.isEmpty());

        dlgProductos* d = dlgProductos::instance();
        d->show();
        const QString antes = producto(QStringLiteral("21010010"));
        archivo(ruta);
        clic(d->cmdImportarExcel);
        QCOMPARE(cajas->textos.size(), 2);
        QCOMPARE(cajas->textos.at(0),
                 QStringLiteral("Fila 8 del archivo (codigo 21010010): el precio no puede ser negativo; la fila no se "
                                "importo\nFila 10 del archivo (codigo 21010031): el precio no puede ser negativo; la "
                                "fila no se importo"));
        QCOMPARE(cajas->textos.at(1), QStringLiteral("Importacion terminada"));
        QCOMPARE(producto(QStringLiteral("21010010")), antes);
        QCOMPARE(Uno(QStringLiteral("SELECT PrecioUnidad FROM PRODUCTOS WHERE CodigoAB = '21010030'")).toDouble(), 3000.0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CodigoAB = '21010031'")), 0);
    }

    // The export by touch alone: a touch on the save dialog's name box opens the program's
    // keyboard, the name typed there without its extension gets ".xlsx", the keys' "ENTER"
    // saves as a Return would; a station with no program for workbooks says so.
    void exportarPorToque()
    {
        dlgProductos* d = dlgProductos::instance();
        d->show();
        const QString carpeta = db->carpeta();
        QString nombre;
        cajas->acciones.insert(QStringLiteral("QFileDialog"), [carpeta](QWidget* w) {
            auto* f = static_cast<QFileDialog*>(w);
            f->setDirectory(carpeta);
            auto* caja = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(caja);
            QTest::mouseClick(caja, Qt::LeftButton);
        });
        cajas->acciones.insert(QStringLiteral("DialogTeclado"),
                               [&nombre](QWidget* w) { TeclearEnTeclado(static_cast<DialogTeclado*>(w), nombre); });
        QStringList avisos;
        const auto manejador = Utilidades::EstablecerManejadorMensaje(
            [&avisos](const QString& texto, int, const QString&) { avisos << texto; });
        const auto restaurar = qScopeGuard([&manejador] { Utilidades::EstablecerManejadorMensaje(manejador); });
        for (const bool hayPrograma : {true, false}) {
            nombre = hayPrograma ? QStringLiteral("Precios-Dic") : QStringLiteral("precios_2");
            const QString ruta = carpeta + QLatin1Char('/') + nombre + QStringLiteral(".xlsx");
            abiertos.clear();
            avisos.clear();
            Escritorio::EstablecerAbridor([this, hayPrograma](const QString& r) {
                abiertos << r;
                return hayPrograma;
            });
            clic(d->cmdExportarExcel);
            QTRY_COMPARE(abiertos, QStringList{ruta});
            QVERIFY(QFile::exists(ruta));
            QCOMPARE(avisos, hayPrograma ? QStringList()
                                         : QStringList{QStringLiteral("No hay un programa instalado que abra el "
                                                                      "archivo \"precios_2.xlsx\". El archivo quedó "
                                                                      "guardado en:\n") +
                                                       QDir::toNativeSeparators(ruta)});
        }
    }

    void libroIncompletoODanado()
    {
        // A workbook whose titles lack "Negocio".
        const QString ruta =
            libro(QStringLiteral("sin-negocio"),
                  {{"CodigoAB", "Nombre Producto", "Precio", "Categoria", "Precio 1", "Precio 2", "Precio 3"},
                   {"21010010", "CAFE", "99", "BEBIDAS", "", "", ""}});
        QVERIFY(!ruta.isEmpty());

        dlgProductos* d = dlgProductos::instance();
        d->show();
        const QString antes = producto(QStringLiteral("21010010"));
        archivo(ruta);
        clic(d->cmdImportarExcel);
        QCOMPARE(cajas->textos.size(), 1);
        QVERIFY2(cajas->textos.first().contains(QStringLiteral("\"Negocio\"")), qPrintable(cajas->textos.first()));
        QCOMPARE(producto(QStringLiteral("21010010")), antes);

        // Not a workbook: the reader's own message, nothing imported.
        const QString roto = db->carpeta() + QStringLiteral("/roto.xlsx");
        QFile f(roto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("esto no es un libro");
        f.close();
        cajas->limpiar();
        archivo(roto);
        clic(d->cmdImportarExcel);
        QCOMPARE(cajas->textos.size(), 1);
        QVERIFY(!cajas->textos.first().contains(QStringLiteral("Importacion terminada")));
        QCOMPARE(producto(QStringLiteral("21010010")), antes);
    }
};

TEBRIN_TEST(TestDlgProductos)
#include "tst_dlgProductos.moc"
