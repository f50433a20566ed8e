// The station's log: warnings, errors and event entries with time, level and source;
// rotation by size; private modes; nothing secret written.
#include "TestRegistry.h"
#include "MensajesPrueba.h"
#include "foundation/Registro.h"
#include "foundation/Utilidades.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

QString Leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int Modo(const QString& ruta)
{
    struct stat info {};
    return ::stat(QFile::encodeName(ruta).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

}  // namespace

class TestRegistro : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        Registro::Detener();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        m_dir.reset();
    }

    // What reaches the log: Qt warnings (as zReportError and a windowless program's message
    // box write them) and the program's own entries; each with time, level and source.
    void entradas()
    {
        QVERIFY(Registro::Iniciar(m_dir->path()));
        const QString ruta = m_dir->path() + QStringLiteral("/log/tebrin.log");
        QCOMPARE(Registro::RutaArchivo(), ruta);
        QCOMPARE(Modo(m_dir->path() + QStringLiteral("/log")), 0700);
        QCOMPARE(Modo(ruta), 0600);

        QTest::ignoreMessage(QtWarningMsg, "FlexGrid.zAddMsg: Message &H0200 not found");
        qWarning("FlexGrid.zAddMsg: Message &H0200 not found");
        Registro::Escribir(Registro::Nivel::Error, QStringLiteral("Cierre diario"), QStringLiteral("Sin conexión"));
        qDebug("no se guarda");

        const QStringList lineas = Leer(ruta).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lineas.size(), 2);
        static const QRegularExpression forma(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} (ADVERTENCIA|ERROR) \\[[^\\]]+\\] .+$"));
        for (const QString& l : lineas)
            QVERIFY2(forma.match(l).hasMatch(), qPrintable(l));
        QVERIFY(lineas[0].endsWith(QStringLiteral("FlexGrid.zAddMsg: Message &H0200 not found")));
        QVERIFY(lineas[1].contains(QStringLiteral("ERROR [Cierre diario] Sin conexión")));

        // After Detener nothing more is written.
        Registro::Detener();
        QTest::ignoreMessage(QtWarningMsg, "despues");
        qWarning("despues");
        QCOMPARE(Leer(ruta).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2);
    }

    // Past the size limit the file moves to .1, .1 to .2; the oldest beyond the kept
    // copies is dropped, so the log never grows without bound.
    void rotacion()
    {
        QVERIFY(Registro::Iniciar(m_dir->path(), 2000, 2));
        const QString ruta = m_dir->path() + QStringLiteral("/log/tebrin.log");
        for (int i = 0; i < 100; ++i)
            Registro::Escribir(Registro::Nivel::Advertencia, QStringLiteral("prueba"),
                               QStringLiteral("entrada %1 ").arg(i, 3, 10, QLatin1Char('0')) + QString(60, QLatin1Char('x')));
        QVERIFY(QFile::exists(ruta + QStringLiteral(".1")));
        QVERIFY(QFile::exists(ruta + QStringLiteral(".2")));
        QVERIFY(!QFile::exists(ruta + QStringLiteral(".3")));
        for (const QString& f : {ruta, ruta + QStringLiteral(".1"), ruta + QStringLiteral(".2")})
            QVERIFY(QFileInfo(f).size() <= 2000 + 200);
        QVERIFY(Leer(ruta).contains(QStringLiteral("entrada 099")) ||
                Leer(ruta + QStringLiteral(".1")).contains(QStringLiteral("entrada 099")));
        QVERIFY(!Leer(ruta + QStringLiteral(".2")).contains(QStringLiteral("entrada 000")));
    }

    void sinSecretos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("secreto");
        QTest::newRow("clave inicial") << "Clave Inicial Usuarios: 0472" << "0472";
        QTest::newRow("pin") << "PIN=1234 rechazado" << "1234";
        QTest::newRow("contraseña") << "contraseña 'secreta9' inválida" << "secreta9";
        QTest::newRow("password") << "password: hunter2" << "hunter2";
        QTest::newRow("hash") << "pw = pbkdf2-sha256$200000$c2Fs$ZGVy" << "c2Fs";
        QTest::newRow("uri con parametro") << "postgres://servidor/tebrin?user=tebrin&password=LA-CLAVE&sslmode=require"
                                           << "LA-CLAVE";
        QTest::newRow("cadena de conexion") << "host=servidor user=tebrin password='LA CLAVE' dbname=tebrin"
                                            << "CLAVE";
    }
    void sinSecretos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, secreto);
        QVERIFY(Registro::Iniciar(m_dir->path()));
        Registro::Escribir(Registro::Nivel::Error, QStringLiteral("prueba"), texto);
        const QString escrito = Leer(Registro::RutaArchivo());
        QVERIFY2(!escrito.contains(secreto), qPrintable(escrito));
        QVERIFY(escrito.contains(QStringLiteral("***")));
        QVERIFY(!Registro::SinSecretos(texto).contains(secreto));
        // Texts without a secret are kept whole.
        QCOMPARE(Registro::SinSecretos(QStringLiteral("Mesa 12: 3 productos")), QStringLiteral("Mesa 12: 3 productos"));
    }

    // A connection URI's password has no word before it that gives it away: the URI is
    // written without it, however it is written, and keeps the user, the server and the
    // database, which say where. The text around it, and ordinary text that names a
    // password, are left as they are.
    void uriSinClave_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("limpio");
        QTest::newRow("usuario y clave")
            << "No se pudo abrir la base de datos postgresql://tebrin:LA-CLAVE@servidor:5432/tebrin."
            << "No se pudo abrir la base de datos postgresql://tebrin@servidor:5432/tebrin.";
        QTest::newRow("clave codificada") << "Detalle: postgresql://tebrin:LA%2DCLAVE%3F%40@servidor/tebrin"
                                          << "Detalle: postgresql://tebrin@servidor/tebrin";
        QTest::newRow("clave con dos puntos y blanco") << "postgres://u:LA-CLAVE:b c@h/d" << "postgres://u@h/d";
        QTest::newRow("sin clave") << "postgresql://tebrin@servidor/tebrin?host=/tmp"
                                   << "postgresql://tebrin@servidor/tebrin?host=/tmp";
        QTest::newRow("puerto sin usuario") << "postgresql://servidor:5432/tebrin" << "postgresql://servidor:5432/tebrin";
        QTest::newRow("clave con barra") << "Detalle: postgresql://tebrin:LA-CLAVE/b@servidor/tebrin."
                                         << "Detalle: postgresql://tebrin@servidor/tebrin.";
        QTest::newRow("clave con arroba") << "(postgresql://tebrin:LA-CLAVE@b@servidor:5432/tebrin) falló"
                                          << "(postgresql://tebrin@servidor:5432/tebrin) falló";
        QTest::newRow("clave con barra y arroba") << "postgres://u:LA-CLAVE@/x@h/d y sigue"
                                                  << "postgres://u@h/d y sigue";
        QTest::newRow("parametro y punto") << "No se pudo abrir postgresql://servidor/tebrin?password=LA-CLAVE. Revise"
                                           << "No se pudo abrir postgresql://servidor/tebrin?password=***. Revise";
        QTest::newRow("parametro y dos puntos") << "(postgresql://servidor/tebrin?password=LA-CLAVE): sin respuesta"
                                                << "(postgresql://servidor/tebrin?password=***): sin respuesta";
        QTest::newRow("parametro y otro parametro") << "postgresql:///tebrin?password=LA-CLAVE&host=/tmp."
                                                    << "postgresql:///tebrin?password=***&host=/tmp.";
        QTest::newRow("cadena de conexion y punto") << "Con host=servidor password=LA-CLAVE. Otra frase"
                                                    << "Con host=servidor password=***. Otra frase";
        QTest::newRow("cadena de conexion entre comillas") << "password = 'LA-CLAVE x': rechazada"
                                                           << "password = ***: rechazada";
        QTest::newRow("texto del servidor") << "FATAL:  password authentication failed for user \"tebrin\""
                                            << "FATAL:  password authentication failed for user \"tebrin\"";
        QTest::newRow("texto del programa")
            << "Revise la variable PGPASSWORD de este equipo. (FATAL:  password authentication failed)"
            << "Revise la variable PGPASSWORD de este equipo. (FATAL:  password authentication failed)";
        QTest::newRow("clave en una frase") << "La clave del administrador cambió." << "La clave del administrador cambió.";
    }
    void uriSinClave()
    {
        QFETCH(QString, texto);
        QFETCH(QString, limpio);
        QCOMPARE(Registro::SinSecretos(texto), limpio);
        QVERIFY(Registro::Iniciar(m_dir->path()));
        Registro::Escribir(Registro::Nivel::Error, QStringLiteral("prueba"), texto);
        const QString escrito = Leer(Registro::RutaArchivo());
        QVERIFY2(escrito.contains(limpio) && !escrito.contains(QStringLiteral("LA-CLAVE")) &&
                     !escrito.contains(QStringLiteral("LA%2DCLAVE")),
                 qPrintable(escrito));
    }
};

TEBRIN_TEST(TestRegistro)
#include "tst_Registro.moc"
