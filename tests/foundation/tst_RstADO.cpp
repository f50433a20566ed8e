// RstADO: the end-of-data test, closing, and pictures and files moved between long
// binary fields and the screen, byte for byte.

#include <QBuffer>
#include <QLabel>
#include <QRandomGenerator>
#include <QtTest>

#include "ErrorOf.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/RstADO.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

namespace {

// A picture whose PNG form is large (noise does not compress).
QImage ruido(int lado, quint32 semilla)
{
    QImage img(lado, lado, QImage::Format_RGB32);
    QRandomGenerator gen(semilla);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) img.setPixel(x, y, gen.generate() | 0xff000000u);
    return img;
}

QByteArray png(const QImage& img)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

}  // namespace

class TestRstADO : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;

    // Stores bytes in the picture column of a new row and returns its id.
    qint64 guardarBytes(const QByteArray& bytes)
    {
        db->exec(QStringLiteral("INSERT INTO fotos (Imagen) VALUES (?)"), {bytes});
        return db->conn().connection().lastInsertId();
    }
    Recordset fila(qint64 id)
    {
        return db->conn().Query(QStringLiteral("SELECT * FROM fotos WHERE Id = ?"), {id});
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        db->exec(QStringLiteral(
            "CREATE TABLE fotos (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT, Imagen BLOB)"));
    }
    void cleanup() { db.reset(); }

    void rstFinDatos()
    {
        Recordset vacio = db->conn().Query(QStringLiteral("SELECT * FROM fotos"));
        QVERIFY(RstADO::RstFinDatos(vacio));
        db->exec(QStringLiteral("INSERT INTO fotos (Nombre) VALUES ('x')"));
        Recordset uno = db->conn().Query(QStringLiteral("SELECT * FROM fotos"));
        QVERIFY(!RstADO::RstFinDatos(uno));
        uno.MoveNext();
        QVERIFY(RstADO::RstFinDatos(uno));
        uno.MoveFirst();
        uno.MovePrevious();
        QVERIFY(RstADO::RstFinDatos(uno));  // BOF counts too
        Recordset nada;
        QCOMPARE(errorOf([&] { RstADO::RstFinDatos(nada); }), int(vb::ErrObjectNotSet));
        uno.Close();
        QCOMPARE(errorOf([&] { RstADO::RstFinDatos(uno); }), int(vb::ErrClosedObject));
    }

    void rstCerrarIgnoresEverything()
    {
        Recordset rs = db->conn().Query(QStringLiteral("SELECT * FROM fotos"));
        Recordset copia = rs;
        RstADO::RstCerrar(rs);
        QVERIFY(rs.isNothing());
        QCOMPARE(copia.State(), ado::adStateClosed);
        RstADO::RstCerrar(copia);  // already closed
        RstADO::RstCerrar(rs);     // Nothing
        QVERIFY(copia.isNothing() && rs.isNothing());
    }

    void pictureThroughTheFieldByteForByte()
    {
        const QImage original = ruido(120, 7);
        const QByteArray esperado = png(original);
        QVERIFY(esperado.size() > 2 * RstADO::TamanoBloque);
        Recordset rs = db->conn().QueryUpdate(QStringLiteral("fotos"));
        rs.AddNew();
        rs[QStringLiteral("Nombre")] = QStringLiteral("ruido");
        RstADO::GuardarImagenCampo(rs[QStringLiteral("Imagen")], original);
        rs.Update();
        Recordset leido = fila(rs.LastInsertId());
        QCOMPARE(leido[QStringLiteral("Imagen")].Value().toByteArray(), esperado);

        QLabel etiqueta;
        RstADO::CargarImagenCampo(leido[QStringLiteral("Imagen")], &etiqueta);
        QCOMPARE(etiqueta.pixmap().toImage().convertToFormat(QImage::Format_RGB32), original);
        // A second load of the same row starts from the first byte again.
        QPixmap otra;
        RstADO::CargarImagenCampo(leido[QStringLiteral("Imagen")], otra);
        QCOMPARE(otra.toImage().convertToFormat(QImage::Format_RGB32), original);

        QPixmap porStream;
        QVERIFY(RstADO::CargarImagenStream(leido[QStringLiteral("Imagen")], porStream));
        QCOMPARE(porStream.toImage().convertToFormat(QImage::Format_RGB32), original);
    }

    void chunkBoundaries_data()
    {
        QTest::addColumn<int>("tamano");
        QTest::newRow("40000: 7232 + 2 x 16384") << 40000;
        QTest::newRow("32768: exactly two pieces") << 32768;
        QTest::newRow("16384: one piece") << 16384;
        QTest::newRow("less than a piece") << 1000;
    }
    void chunkBoundaries()
    {
        QFETCH(int, tamano);
        // A small PNG padded with trailing bytes to the exact size: any piece out of order
        // or lost makes it unreadable or different.
        const QImage original = ruido(8, quint32(tamano));
        QByteArray bytes = png(original);
        QVERIFY(bytes.size() < tamano);
        bytes.append(QByteArray(tamano - bytes.size(), '\x5a'));
        const qint64 id = guardarBytes(bytes);
        Recordset rs = fila(id);
        Field f = rs[QStringLiteral("Imagen")];
        QCOMPARE(f.ActualSize(), qint64(tamano));
        QPixmap leida;
        RstADO::CargarImagenCampo(f, leida);
        QCOMPARE(leida.toImage().convertToFormat(QImage::Format_RGB32), original);
        // The pieces the load reads: the remainder first, then whole pieces.
        f.ActualSize();
        const int resto = tamano % RstADO::TamanoBloque;
        QByteArray juntos = f.GetChunk(resto);
        QCOMPARE(juntos.size(), resto);
        for (int i = 0; i < tamano / RstADO::TamanoBloque; ++i) {
            const QByteArray trozo = f.GetChunk(RstADO::TamanoBloque);
            QCOMPARE(trozo.size(), RstADO::TamanoBloque);
            juntos += trozo;
        }
        QCOMPARE(juntos, bytes);
    }

    void savingAndLoadingFailures()
    {
        const qint64 nulo =
            db->conn().Insert(QStringLiteral("INSERT INTO fotos (Nombre) VALUES ('sin foto')"));
        const qint64 basura = guardarBytes(QByteArray("esto no es una imagen"));
        QPixmap antes(3, 3);
        antes.fill(Qt::red);
        QPixmap p = antes;
        Recordset rs = fila(nulo);
        QVERIFY(!RstADO::CargarImagenStream(rs[QStringLiteral("Imagen")], p));
        QCOMPARE(p.toImage(), antes.toImage());
        QCOMPARE(errorOf([&] { RstADO::CargarImagenCampo(rs[QStringLiteral("Imagen")], p); }),
                 RstADO::ErrImagenNoValida);
        Recordset mala = fila(basura);
        QVERIFY(!RstADO::CargarImagenStream(mala[QStringLiteral("Imagen")], p));
        QCOMPARE(p.toImage(), antes.toImage());
        QCOMPARE(errorOf([&] { RstADO::CargarImagenCampo(mala[QStringLiteral("Imagen")], p); }),
                 RstADO::ErrImagenNoValida);
        mala.MoveNext();  // at EOF: no current row, still no exception out of the stream load
        QVERIFY(!RstADO::CargarImagenStream(mala[QStringLiteral("Imagen")], p));

        // An empty picture stores nothing: the field keeps its bytes.
        Recordset editar =
            db->conn().QueryUpdate(QStringLiteral("SELECT * FROM fotos WHERE Id = %1").arg(basura));
        RstADO::GuardarImagenCampo(editar[QStringLiteral("Imagen")], QImage());
        QCOMPARE(editar.editMode(), ado::adEditNone);
        // A read-only row set refuses the picture.
        QCOMPARE(
            errorOf([&] { RstADO::GuardarImagenCampo(fila(basura)[QStringLiteral("Imagen")], ruido(4, 1)); }),
            int(ado::adErrNotUpdatable));
    }

    void guardarArchivoCampo()
    {
        const qint64 id = db->conn().Insert(QStringLiteral("INSERT INTO fotos (Nombre) VALUES ('archivo')"));
        const QString sql = QStringLiteral("SELECT * FROM fotos WHERE Id = %1").arg(id);
        // An empty file name only opens and closes the row set.
        QVERIFY(RstADO::GuardarArchivoCampo(sql, QStringLiteral("Imagen"), QString()));
        QVERIFY(fila(id)[QStringLiteral("Imagen")].IsNull());

        const QString ruta = db->carpeta() + QStringLiteral("/logo.bin");
        QByteArray contenido(50000, '\0');
        for (int i = 0; i < contenido.size(); ++i) contenido[i] = char(i * 7);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        QVERIFY(RstADO::GuardarArchivoCampo(sql, QStringLiteral("imagen"), ruta));
        QCOMPARE(fila(id)[QStringLiteral("Imagen")].Value().toByteArray(), contenido);
        QCOMPARE(db->conn().Query(QStringLiteral("SELECT count(*) FROM fotos")).Fields(0).Value(),
                 QVariant(1));

        QCOMPARE(errorOf([&] {
                     RstADO::GuardarArchivoCampo(sql, QStringLiteral("Imagen"), ruta + QStringLiteral("x"));
                 }),
                 int(vb::ErrFileNotFound));
        QCOMPARE(errorOf([&] {
                     RstADO::GuardarArchivoCampo(QStringLiteral("SELECT * FROM fotos WHERE Id = -1"),
                                                 QStringLiteral("Imagen"), ruta);
                 }),
                 int(vb::ErrNoCurrentRow));
    }
};

TEBRIN_TEST(TestRstADO)
#include "tst_RstADO.moc"
