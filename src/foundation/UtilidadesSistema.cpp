#include "UtilidadesSistema.h"

#include "Utilidades.h"
#include "Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "platform/workbook/Escritorio.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QGuiApplication>
#include <QTime>

namespace Utilidades {

namespace {

QString& ultimoReporte()
{
    static QString ruta;
    return ruta;
}

}  // namespace

bool ImprimirArchivo(const QString& ruta, QWidget*)
{
    const QFileInfo archivo(ruta);
    if (!archivo.isFile())
        return false;
    const QString sufijo = archivo.suffix().toLower();
    const bool libro = sufijo == QLatin1String("xlsx") || sufijo == QLatin1String("xls");
    // Captured jobs (tests, demos) record the file itself.
    if (!libro || ImpresionCruda::EnCaptura())
        return ImpresionCruda::ImprimirArchivo(ruta);

    QString oficina = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (oficina.isEmpty())
        oficina = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (oficina.isEmpty())
        return false;
    // Arguments as a list: the path is never read by a shell.
    QProcess conversion;
    conversion.start(oficina, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                               QStringLiteral("--outdir"), archivo.absolutePath(), archivo.absoluteFilePath()});
    if (!conversion.waitForFinished(120000) || conversion.exitStatus() != QProcess::NormalExit ||
        conversion.exitCode() != 0) {
        conversion.kill();
        return false;
    }
    const QString pdf = archivo.absolutePath() + QLatin1Char('/') + archivo.completeBaseName() + QStringLiteral(".pdf");
    if (!QFileInfo(pdf).isFile())
        return false;
    return ImpresionCruda::ImprimirArchivo(pdf);
}

bool AbrirArchivo(const QString& ruta, QWidget*)
{
    if (Escritorio::AbrirArchivo(ruta))
        return true;
    MostrarMensajePlataforma(QStringLiteral("No hay un programa instalado que abra el archivo \"%1\". "
                                            "El archivo quedó guardado en:\n%2")
                                 .arg(QFileInfo(ruta).fileName(), QDir::toNativeSeparators(ruta)),
                             ui::vbExclamation, gNombreEstablecimiento);
    return false;
}

QString MostrarReporteHTML(const QString& html)
{
    // A unique, private file: another user of the temporary folder can neither read the
    // report nor put a file of their own in its place.
    const QString ruta = ArchivoTemporalUnico(QStringLiteral("ReportTebrinPOS ")
                                              + QTime::currentTime().toString(QStringLiteral("HHmmss"))
                                              + QStringLiteral(".html"));
    QFile archivo(ruta);
    if (ruta.isEmpty() || !archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vb::Error(75, QStringLiteral("Path/File access error"));
    // UTF-8 with its mark, so that the browser reads the accents right.
    archivo.write("\xEF\xBB\xBF");
    archivo.write((html + QStringLiteral("\r\n")).toUtf8());
    archivo.close();
    ultimoReporte() = ruta;
    AbrirArchivo(ruta);
    return QString();
}

QString UltimoReporteHTML()
{
    return ultimoReporte();
}

void CopiarFlexGrid(FlexGrid* grid)
{
    if (grid->Rows() == 0) {
        ui::MsgBox(QStringLiteral(" No hay datos en el FlexGrid para copiar"), ui::vbExclamation);
        return;
    }
    QString texto;
    for (int r = 0; r < grid->Rows(); ++r) {
        for (int c = 0; c < grid->Cols(); ++c) {
            try {
                QString celda = grid->TextMatrix(r, c);
                if (vb::IsNumeric(celda))
                    celda = vb::CStr(vb::CDbl(celda));
                celda.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                texto += celda;
            } catch (const std::exception&) {
                // an unreadable cell is copied empty
            }
            texto += QLatin1Char('\t');
        }
        texto += QStringLiteral("\r\n");
    }
    QClipboard* portapapeles = QGuiApplication::clipboard();
    portapapeles->clear();
    portapapeles->setText(texto);
    ui::MsgBox(QStringLiteral("Las filas del Flexgrid se copiaron al portapapeles "), ui::vbInformation);
}

QByteArray PulsoCajon()
{
    return QByteArray("\x1B\x70\x00\x19\xFA", 5);
}

bool AbrirCajonMonedero()
{
    // Every make gets the printer's own drawer command: the control fonts that carried it
    // belong to one desktop's printer drivers.
    try {
        ImpresionCruda::EnviarCrudo(ImpresionCruda::Resolver(gImprimirFacturaEn), PulsoCajon());
        return true;
    } catch (const std::exception& e) {
        // A drawer that does not open stops nothing: the sale or payment around it goes on.
        qWarning("No se pudo abrir el cajón monedero (impresora \"%s\"): %s", qPrintable(gImprimirFacturaEn),
                 e.what());
        MostrarMensajePlataforma(QStringLiteral("No se pudo abrir el cajón monedero: revise la impresora de facturas"),
                                 ui::vbExclamation, gNombreEstablecimiento);
        return false;
    }
}

}  // namespace Utilidades
