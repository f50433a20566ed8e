#include "GuardarLibro.h"

#include "DialogoArchivo.h"

#include <QFileDialog>

namespace GuardarLibro {

QString Pedir(QWidget* padre, const QString& filtro)
{
    QFileDialog dialogo(padre);
    dialogo.setNameFilter(filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // A name without extension gets it before the dialog asks whether to replace a file.
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    DialogoArchivo::HacerTactil(dialogo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    const QString ruta = dialogo.selectedFiles().first();
    return ruta.isEmpty() ? QString() : ConExtension(ruta);
}

QString ConExtension(const QString& ruta)
{
    if (ruta.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return ruta;
    if (ruta.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return ruta + QLatin1Char('x');
    return ruta + QStringLiteral(".xlsx");
}

}  // namespace GuardarLibro
