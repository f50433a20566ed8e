#include "dlgCompactarBd.h"

#include "EsquemaBD.h"
#include "ModuleEjecutables.h"
#include "Variables.h"
#include "platform/ado/Connection.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

const QString kTitulo = QStringLiteral("Compactación de la Base de Datos");

// A database drawn as a stack of discs.
QPixmap DibujoBaseDatos()
{
    QPixmap imagen(64, 72);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x4e, 0x79), 2));
    for (int i = 2; i >= 0; --i) {
        const int arriba = 8 + i * 18;
        p.setBrush(QColor(0x5b, 0x9b, 0xd5));
        p.drawRect(QRectF(6, arriba + 6, 52, 18));
        p.drawEllipse(QRectF(6, arriba + 16, 52, 14));
        p.setBrush(QColor(0x9d, 0xc3, 0xe6));
        p.drawEllipse(QRectF(6, arriba, 52, 14));
    }
    return imagen;
}

// Raises the engine's error as the procedure's own.
void Ejecutar(ado::Connection& conn, const QString& sql, const QVariantList& valores = {})
{
    conn.execute(sql, valores);
}

// The one-row answer of PRAGMA integrity_check is "ok"; anything else describes damage.
void VerificarIntegridad(ado::Connection& conn)
{
    Recordset rs = conn.query(QStringLiteral("PRAGMA integrity_check"));
    QStringList problemas;
    for (; !rs.Eof(); rs.MoveNext())
        problemas << rs.Fields(0).Value().toString();
    if (problemas != QStringList{QStringLiteral("ok")})
        throw vb::Error(vb::ErrDatabase, QStringLiteral("La base de datos no está consistente: ") +
                                             problemas.mid(0, 5).join(QStringLiteral("; ")));
}

// Replaces `destino` by `origen` in one step (an older file of that name goes away).
void Reemplazar(const QString& origen, const QString& destino)
{
    if (std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) != 0)
        throw vb::Error(vb::ErrFileNotFound,
                        QStringLiteral("No se pudo guardar la copia de seguridad ") + destino);
}

// The file's bytes as they are, under the dated backup's name (a damaged file that the
// engine cannot copy, or cannot even open).
QString RespaldarBytes(const QString& rutaBase)
{
    const QString respaldo = dlgCompactarBd::RutaRespaldo(rutaBase, QDateTime::currentDateTime());
    const QString temporal = respaldo + QStringLiteral(".tmp");
    QFile::remove(temporal);
    if (!QFile::copy(rutaBase, temporal)) {
        QFile::remove(temporal);
        throw vb::Error(vb::ErrFileNotFound, QStringLiteral("No se pudo guardar la copia de seguridad ") + respaldo);
    }
    QFile::setPermissions(temporal, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Reemplazar(temporal, respaldo);
    return respaldo;
}

// The dated backup: a consistent copy written by the engine under a temporary name and
// given its dated name only once it is complete. A backup of the same hour is replaced.
QString Respaldar(ado::Connection& conn, const QString& rutaBase)
{
    const QString respaldo = dlgCompactarBd::RutaRespaldo(rutaBase, QDateTime::currentDateTime());
    const QString temporal = respaldo + QStringLiteral(".tmp");
    QFile::remove(temporal);
    Ejecutar(conn, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    try {
        Ejecutar(conn, QStringLiteral("VACUUM INTO ?"), {temporal});
    } catch (const vb::Error&) {
        QFile::remove(temporal);
        // A damaged file may not copy through the engine: keep its bytes as they are.
        return RespaldarBytes(rutaBase);
    }
    // A backup holds the same data as the database: for the program's account only.
    QFile::setPermissions(temporal, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Reemplazar(temporal, respaldo);
    return respaldo;
}

}  // namespace

dlgCompactarBd* dlgCompactarBd::instance()
{
    return ui::InstanciaGlobal<dlgCompactarBd>();
}

dlgCompactarBd::dlgCompactarBd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgCompactarBd"));
    setWindowTitle(QStringLiteral("Compactar Base de Datos"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    imgBd = new QLabel(this);
    imgBd->setObjectName(QStringLiteral("imgBd"));
    imgBd->setPixmap(DibujoBaseDatos());
    imgBd->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    lblText->setFont(QFont(QStringLiteral("Arial"), 12));
    // A fixed width lets the wrapped text take the height it needs.
    lblText->setFixedWidth(460);

    lblAvance = new QLabel(this);
    lblAvance->setObjectName(QStringLiteral("lblAvance"));
    lblAvance->setStyleSheet(QStringLiteral("color: #455a64;"));

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setMinimumSize(150, 56);
    cmdAceptar->setFont(QFont(QStringLiteral("Arial"), 12));
    cmdAceptar->setAutoDefault(false);
    connect(cmdAceptar, &QPushButton::clicked, this, &dlgCompactarBd::cmdAceptar_Click);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(20);
    cuerpo->addWidget(imgBd);
    cuerpo->addWidget(lblText, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(lblAvance, 1);
    botones->addWidget(cmdAceptar);
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(24, 24, 24, 18);
    principal->setSpacing(20);
    principal->addLayout(cuerpo);
    principal->addLayout(botones);
    principal->setSizeConstraint(QLayout::SetFixedSize);
}

QString dlgCompactarBd::RutaRespaldo(const QString& rutaBase, const QDateTime& momento)
{
    const QFileInfo info(QDir::fromNativeSeparators(rutaBase));
    const QString extension = info.suffix().isEmpty() ? QStringLiteral("db") : info.suffix();
    return info.absolutePath() + QLatin1Char('/') + momento.toString(QStringLiteral("yyyyMMddHH")) +
           QLatin1Char('.') + extension;
}

void dlgCompactarBd::Avance(const QString& paso)
{
    lblAvance->setText(paso);
    vb::DoEvents();
}

void dlgCompactarBd::showEvent(QShowEvent* evento)
{
    Form_Load();
    QDialog::showEvent(evento);
}

void dlgCompactarBd::Form_Load()
{
    exito = false;
    lblAvance->clear();
    cmdAceptar->setText(QStringLiteral("Aceptar"));
    cmdAceptar->setEnabled(true);
    lblText->setText(tipo ? QStringLiteral("El tamaño de la base de datos a excedido el limite, por favor, cierre "
                                           "todas las instancias de TebrinPOS en computadores terminales y haga "
                                           "clic en 'Aceptar' para reparar la base de datos")
                          : QStringLiteral("La base de datos no esta consistente, haga clic en 'Aceptar' para "
                                           "reparar la base de datos"));
    adjustSize();
}

void dlgCompactarBd::cmdAceptar_Click()
{
    cmdAceptar->setText(QStringLiteral("Procesando..."));
    cmdAceptar->setEnabled(false);
    vb::DoEvents();
    TerminarSincronizador();
    exito = tipo ? CompactarBase() : RepararBd();
    if (exito)
        ui::MsgBox(QStringLiteral("Proceso finalizado con exito"), ui::vbInformation);
    accept();
}

bool dlgCompactarBd::TerminarSincronizador()
{
    return ModuleEjecutables::TerminarProgramaIniciado(ModuleEjecutables::kRegistroSincronizador);
}

bool dlgCompactarBd::CompactarBase()
{
    return Trabajar(true);
}

bool dlgCompactarBd::RepararBd()
{
    return Trabajar(false);
}

bool dlgCompactarBd::Trabajar(bool compactar)
{
    const QString procedimiento = compactar ? QStringLiteral("CompactarBase") : QStringLiteral("RepararBd");
    const QString ruta = QDir::fromNativeSeparators(gRutaBaseDatos);
    std::shared_ptr<ado::Connection> conn;
    try {
        if (!QFileInfo(ruta).isFile())
            throw vb::Error(vb::ErrFileNotFound, QStringLiteral("No se encontró la base de datos ") + ruta);
        try {
            // Only this program's own database is compacted: any other file is left as it is.
            conn = ado::Connection::open(ruta, [](ado::Connection& c) { EsquemaBD::Verificar(c); });
        } catch (const vb::Error&) {
            // A file the engine cannot open is still kept as it is before anything else.
            if (!compactar)
                RespaldarBytes(ruta);
            throw;
        }
        Avance(QStringLiteral("Guardando la copia de seguridad..."));
        Respaldar(*conn, ruta);
        if (!compactar) {
            Avance(QStringLiteral("Reconstruyendo los índices..."));
            Ejecutar(*conn, QStringLiteral("REINDEX"));
        }
        Avance(QStringLiteral("Compactando la base de datos..."));
        Ejecutar(*conn, QStringLiteral("VACUUM"));
        Avance(QStringLiteral("Verificando la base de datos..."));
        VerificarIntegridad(*conn);
        conn->close();
        Avance(QString());
    } catch (const vb::Error& e) {
        if (conn)
            conn->close();
        Avance(QString());
        ui::MsgBox(QStringLiteral("Error %1 (%2) in procedure %3 of Formulario dlgCompactarBd")
                       .arg(e.Number())
                       .arg(e.Description(), procedimiento),
                   ui::vbCritical);
        return false;
    }
    ui::MsgBox(compactar ? QStringLiteral("La compactación de la Base de Datos ha finalizado con exito, el sistema "
                                          "se cerrara")
                         : QStringLiteral("La reparación de la Base de Datos ha finalizado con exito, el sistema "
                                          "se cerrara"),
               ui::vbInformation, kTitulo);
    return true;
}
