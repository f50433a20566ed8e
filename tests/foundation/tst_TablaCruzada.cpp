// The crosstab every month and day report is built with: row order, column order, the
// header function and which cells stay empty.

#include <QtTest>

#include "TestRegistry.h"
#include "foundation/TablaCruzada.h"

namespace {

// A source of (Mesa, Zona, Dia, Valor) rows.
ado::Recordset Fuente(const QList<QVariantList>& filas)
{
    ado::Recordset rs;
    rs.AppendField(QStringLiteral("Mesa"), ado::adVarWChar, 50);
    rs.AppendField(QStringLiteral("Zona"), ado::adVarWChar, 50);
    rs.AppendField(QStringLiteral("Dia"), ado::adVarWChar, 50);
    rs.AppendField(QStringLiteral("Valor"), ado::adDouble);
    rs.Open();
    for (const QVariantList& f : filas) {
        rs.AddNew();
        for (int c = 0; c < f.size(); ++c)
            rs.Fields(c).setValue(f[c]);
        rs.Update();
    }
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    return rs;
}

QList<QStringList> Tabla(ado::Recordset rs)
{
    QList<QStringList> t;
    QStringList cabecera;
    for (int c = 0; c < rs.FieldCount(); ++c)
        cabecera << rs.Fields(c).Name();
    t << cabecera;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fila;
        for (int c = 0; c < rs.FieldCount(); ++c)
            fila << (rs.Fields(c).IsNull() ? QStringLiteral("<null>") : rs.Fields(c).toString());
        t << fila;
    }
    return t;
}

const QVariant kNulo = QVariant(QMetaType::fromType<QString>());

}  // namespace

class TestTablaCruzada : public QObject {
    Q_OBJECT

private slots:
    void filasYColumnas()
    {
        // Rows keyed on two columns (a Null zone is a key of its own) in order of first
        // appearance; listed values first, even one no row holds; found values after them,
        // sorted without case; a Null value leaves its cell empty; the last row of a cell wins.
        const ado::Recordset datos = Fuente({
            {"M2", "SALON", "B", 10.0},
            {"M1", "SALON", "B", 2.5},
            {"M2", kNulo, "a", 7.0},
            {"M1", "SALON", "x", QVariant()},
            {"M2", "SALON", "B", 11.0},
            {"M2", "SALON", "c", 1.0},
        });
        QCOMPARE(Tabla(TablaCruzada::Pivotar(datos,
                                             {{QStringLiteral("Mesa"), QStringLiteral("MESA")},
                                              {QStringLiteral("Zona"), QStringLiteral("ZONA")}},
                                             QStringLiteral("Dia"), QStringLiteral("Valor"),
                                             {QStringLiteral("c"), QStringLiteral("z")},
                                             [](const QString& v) { return QStringLiteral("Dia ") + v; })),
                 (QList<QStringList>{
                     {"MESA", "ZONA", "Dia c", "Dia z", "Dia a", "Dia B", "Dia x"},
                     {"M2", "SALON", "1", "<null>", "<null>", "11", "<null>"},
                     {"M1", "SALON", "<null>", "<null>", "<null>", "2,5", "<null>"},
                     {"M2", "<null>", "<null>", "<null>", "7", "<null>", "<null>"},
                 }));
    }

    void sinFilas()
    {
        // No rows: the row headings and the listed columns only, even for a source whose
        // columns are not those named.
        ado::Recordset vacio;
        vacio.AppendField(QStringLiteral("Otra"), ado::adVarWChar, 10);
        vacio.Open();
        QCOMPARE(Tabla(TablaCruzada::Pivotar(vacio, {{QStringLiteral("Mesa"), QStringLiteral("MESA")}},
                                             QStringLiteral("Dia"), QStringLiteral("Valor"),
                                             {QStringLiteral("01")})),
                 (QList<QStringList>{{"MESA", "01"}}));
    }
};

TEBRIN_TEST(TestTablaCruzada)
#include "tst_TablaCruzada.moc"
