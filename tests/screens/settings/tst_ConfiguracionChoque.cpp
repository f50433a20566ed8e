// The settings panel killed half-way: a child process saves an agreement, then applies
// the panel with a regime change and three products moved to another tax. Killed before
// statements spread over the whole run and at random moments, the database holds the
// agreement old or new whole, and the keys, products, supplies, third parties and outbox
// rows of the "Aplicar" all old or all new (never new before the agreement is).
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <QtTest>

#include "Choque.h"
#include "PanelPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/vb/VB.h"
#include "platform/ui/CajaTexto.h"
#include "screens/settings/ConfiguracionConvenios.h"
#include "screens/settings/ConfiguracionEstablecimiento.h"
#include "screens/settings/ConfiguracionImpuestos.h"

namespace {

const QStringList kMovidos{QStringLiteral("21010001"), QStringLiteral("21010002"), QStringLiteral("21010003")};

DialogConfiguracion* AbrirPanel()
{
    // Nobody answers a box in the child: one that shows ends it, its text for the test.
    auto* vigia = new QTimer(qApp);
    QObject::connect(vigia, &QTimer::timeout, vigia, [] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stdout, "box: %s\n", qPrintable(m->text()));
            std::fflush(stdout);
            std::_Exit(1);
        }
    });
    vigia->start(50);
    // The station's settings in force, as after a sign-in.
    DAO_XX0100 dao;
    dao.VariablesEntorno();
    dao.VariablesEntorno2();
    gNombreEstablecimiento = QStringLiteral("Prueba");
    ImpresionCruda::IniciarCaptura({QStringLiteral("Caja")});
    return PanelPrueba::abrir();
}

// The agreement "CLUB SOCIAL" saved again: other days, another category.
void GuardarConvenio(DialogConfiguracion* p)
{
    auto* c = PanelPrueba::grupo<ConfiguracionConvenios>(p);
    FlexGrid* dias = c->msgDtoConvenioDia;
    for (int r = 1; r <= 7; ++r)
        for (int col = 1; col <= 3; ++col) dias->setTextMatrix(r, col, QStringLiteral("0"));
    dias->setTextMatrix(3, 1, QStringLiteral("18"));
    dias->setTextMatrix(3, 2, QStringLiteral("20"));
    dias->setTextMatrix(3, 3, QStringLiteral("10"));
    dias->setTextMatrix(7, 1, QStringLiteral("12"));
    dias->setTextMatrix(7, 2, QStringLiteral("14"));
    dias->setTextMatrix(7, 3, QStringLiteral("5"));
    FlexGrid* cats = c->msgDtoConvenioCategorias;
    for (int r = 1; r < cats->Rows(); ++r)
        cats->setTextMatrix(r, 1, cats->TextMatrix(r, 0) == QLatin1String("COCTELES") ? QStringLiteral("X") : QString());
    if (!c->GuardarDescuentoConvenio(QStringLiteral("CLUB SOCIAL"))) throw vb::Error(5, QStringLiteral("convenio"));
}

// "Comun" instead of "Simplificado", the three products moved one tax on, then "Aplicar".
void Aplicar(DialogConfiguracion* p)
{
    auto* e = PanelPrueba::grupo<ConfiguracionEstablecimiento>(p);
    e->ComboRegimen->setCurrentText(QStringLiteral("Comun"));
    e->TextNumeroIdentificacion->setText(QStringLiteral("900123456"));
    auto* t = PanelPrueba::grupo<ConfiguracionImpuestos>(p);
    t->Frame3_Click();
    FlexGrid* g = t->msgListaProductoImpuesto;
    for (int r = 1; r < g->Rows(); ++r)
        if (kMovidos.contains(g->TextMatrix(r, 0))) {
            g->setRow(r);
            g->setCol(1);
            t->msgListaProductoImpuesto_Click();
        }
    if (!p->Aplicar()) throw vb::Error(5, QStringLiteral("aplicar"));
}

TEBRIN_TRABAJO_CHOQUE_PANTALLAS(panel_abierto, [](const QString&) { AbrirPanel(); });
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(panel_convenio, [](const QString&) { GuardarConvenio(AbrirPanel()); });
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(panel_aplicar, [](const QString&) {
    DialogConfiguracion* p = AbrirPanel();
    GuardarConvenio(p);
    Aplicar(p);
});

QString Volcar(const QString& sql)
{
    QStringList filas;
    for (Recordset rs = Conexion().Consultar(sql); !rs.Eof(); rs.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.FieldCount(); ++i) campos << rs.Fields(i).Value().toString();
        filas << campos.join(QLatin1Char('|'));
    }
    // The moment a row was written (a third party's creation, its outbox copy) differs
    // from run to run; it is not part of what must be whole.
    static const QRegularExpression momento(QStringLiteral("\\d{4}-\\d{2}-\\d{2}[T ]\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?"));
    return filas.join(QLatin1Char('\n')).replace(momento, QStringLiteral("<momento>"));
}

// The agreement's rows, and everything else "Aplicar" may touch.
struct Foto {
    QString convenio, resto;
    bool operator==(const Foto&) const = default;
};

Foto Tomar()
{
    Foto f;
    f.convenio = Volcar(QStringLiteral("SELECT * FROM XX0100 WHERE Nombre LIKE 'DtoC_ CLUB SOCIAL' "
                                       "ORDER BY Nombre, Descripcion"));
    f.resto = Volcar(QStringLiteral("SELECT * FROM XX0100 WHERE Nombre NOT LIKE 'DtoC_ CLUB SOCIAL' "
                                    "ORDER BY Nombre, Descripcion, Vr")) +
              QStringLiteral("\n--\n") + Volcar(QStringLiteral("SELECT * FROM PRODUCTOS ORDER BY CodigoAB")) +
              QStringLiteral("\n--\n") + Volcar(QStringLiteral("SELECT * FROM INSUMOS ORDER BY Codigo")) +
              QStringLiteral("\n--\n") + Volcar(QStringLiteral("SELECT * FROM TERCEROS ORDER BY IdTercero")) +
              QStringLiteral("\n--\n") + Volcar(QStringLiteral("SELECT * FROM COMUNICACIONES ORDER BY id"));
    return f;
}

}  // namespace

class TestConfiguracionChoque : public QObject {
    Q_OBJECT

    // The steps are chosen from counts of whole runs (opening, agreement, "Aplicar"), and the
    // last ones must show "Aplicar" whole: the panel's reloads after the commit are reads.
    Choque::TodasLasSentencias m_todas;
    QString m_ruta, m_original;
    Foto m_antes, m_convenio, m_aplicado;

    Foto Leer()
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        Recordset ic = Conexion().Consultar(QStringLiteral("PRAGMA integrity_check"));
        if (ic.Fields(0).toString() != QLatin1String("ok"))
            qFatal("integrity_check: %s", qPrintable(ic.Fields(0).toString()));
        const Foto f = Tomar();
        gConexion->Cerrar();
        gConexion.reset();
        return f;
    }

    // 0 nothing written, 1 the agreement alone, 2 both; anything else is half a write.
    int Verificar()
    {
        const Foto f = Leer();
        if (f == m_antes) return 0;
        if (f == m_convenio) return 1;
        if (f == m_aplicado) return 2;
        if (f.convenio != m_antes.convenio && f.convenio != m_aplicado.convenio)
            qFatal("half an agreement:\n%s\n--- before:\n%s\n--- after:\n%s", qPrintable(f.convenio),
                   qPrintable(m_antes.convenio), qPrintable(m_aplicado.convenio));
        qFatal("half an \"Aplicar\":\n%s\n--- before:\n%s\n--- after:\n%s", qPrintable(f.resto),
               qPrintable(m_antes.resto), qPrintable(m_aplicado.resto));
        return -1;
    }

    int Contar(const QString& trabajo)
    {
        if (!Choque::RestaurarBase(m_original, m_ruta)) qFatal("the database could not be restored");
        return Choque::ContarSentencias(trabajo, m_ruta);
    }

    std::unique_ptr<TestDb> m_db;
    int m_abierto = 0, m_convenioFin = 0, m_sentencias = 0;

private slots:
    // The store, and the three runs to their end: where the agreement starts, where
    // "Aplicar" starts, and what each leaves.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        TestDb& db = *m_db;
        db.exec(QStringLiteral("UPDATE XX0100 SET Descripcion = 'Simplificado' WHERE Nombre = 'Regimen'"));
        db.exec(QStringLiteral("UPDATE XX0100 SET Descripcion = 'IMPOCONSUMO', Vr = '8' WHERE Nombre = 'Impuesto1'"));
        const QList<std::tuple<QString, QString, QString, double>> productos{
            {kMovidos[0], QStringLiteral("CERVEZA"), QStringLiteral("BEBIDAS"), 11900},
            {kMovidos[1], QStringLiteral("MOJITO"), QStringLiteral("COCTELES"), 18000},
            {kMovidos[2], QStringLiteral("AGUA"), QStringLiteral("BEBIDAS"), 3000},
            {QStringLiteral("21010004"), QStringLiteral("TINTO"), QStringLiteral("BEBIDAS"), 2000}};
        for (const auto& [codigo, nombre, categoria, precio] : productos) {
            db.exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, "
                                   "PrecioUnidad, ImpX, ImpVr, Actualiza) VALUES (?, ?, ?, 'BAR', ?, 1, 0, '')"),
                    {codigo, nombre, categoria, precio});
            db.exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, EsProducto) VALUES (?, ?, 1)"), {codigo, nombre});
        }
        db.exec(QStringLiteral("INSERT INTO PUAB (Codigo, Nombre) VALUES ('2101', 'BEBIDAS')"));
        // The agreement as it stands: Monday at 15 % on drinks.
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES "
                               "('DtoCD CLUB SOCIAL', '1', '22**02', 15), "
                               "('DtoCC CLUB SOCIAL', 'BEBIDAS', 'Aplica', 0)"));
        m_ruta = db.ruta();
        gConexion->Cerrar();
        gConexion.reset();
        // The station started once (its start-up stores the area printer it finds), so the
        // runs below start from a store that opening the panel leaves as it is.
        QVERIFY(Choque::ContarSentencias(QStringLiteral("panel_abierto"), m_ruta) > 0);
        m_antes = Leer();
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        m_original = Choque::GuardarOriginal(db);

        m_abierto = Contar(QStringLiteral("panel_abierto"));
        QVERIFY(Leer() == m_antes);
        m_convenioFin = Contar(QStringLiteral("panel_convenio"));
        m_convenio = Leer();
        m_sentencias = Contar(QStringLiteral("panel_aplicar"));
        m_aplicado = Leer();
        qInfo("statements: panel %d, agreement %d, whole run %d", m_abierto, m_convenioFin, m_sentencias);
        QVERIFY(m_convenioFin > m_abierto + 2 && m_sentencias > m_convenioFin + 20);
    }

    void cleanupTestCase()
    {
        if (!m_db) return;
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
        m_db.reset();
    }

    // What the whole run wrote: the agreement, then the regime on every product, the three
    // taxes moved (slot 2, the tax the price holds at 19 %), the establishment registered.
    void corridaCompleta()
    {
        QVERIFY(m_convenio.convenio != m_antes.convenio);
        QCOMPARE(m_convenio.resto, m_antes.resto);
        QCOMPARE(m_aplicado.convenio, m_convenio.convenio);
        QVERIFY(m_aplicado.resto != m_antes.resto);
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM XX0100 WHERE Nombre = 'DtoCD CLUB SOCIAL'")), 2);
        QCOMPARE(Uno(QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre = 'DtoCC CLUB SOCIAL'")).toString(),
                 QStringLiteral("COCTELES"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE Actualiza = 'X'")), 4);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE ImpX = 2")), 3);
        QCOMPARE(Uno(QStringLiteral("SELECT ImpVr FROM PRODUCTOS WHERE CodigoAB = '21010001'")).toDouble(), 1900.0);
        QCOMPARE(PanelPrueba::valor(QStringLiteral("Regimen")), QStringLiteral("Comun"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE IdDocumento = '900123456'")), 1);
        QVERIFY(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")) > 0);
        gConexion->Cerrar();
        gConexion.reset();
    }

    // Killed just before and just after each commit of the agreement and of "Aplicar", and
    // at points spread inside them (a child opens the whole panel, so each kill costs a
    // second or more); the opening of the panel writes nothing. Once a kill finds a write
    // whole, every later one does.
    void muerteEnCadaPaso()
    {
        QList<int> pasos;
        for (const int paso : Choque::Pasos(m_sentencias))
            if (paso > m_abierto) pasos << paso;
        const QSet<int> vistos = Choque::MatarEnPasos(QStringLiteral("panel_aplicar"), m_ruta, m_original, pasos,
                                                      [this] { return Verificar(); }, Choque::Orden::Creciente);
        QCOMPARE(vistos, (QSet<int>{0, 1, 2}));
    }

    void muerteAlAzar()
    {
        Choque::MatarAlAzar(QStringLiteral("panel_aplicar"), m_ruta, m_original, 6, 100000, 3000000,
                            [this] { return Verificar(); });
    }
};

TEBRIN_TEST(TestConfiguracionChoque)
#include "tst_ConfiguracionChoque.moc"
