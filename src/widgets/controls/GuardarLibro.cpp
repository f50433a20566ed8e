#include "GuardarLibro.h"

#include "TecladoEnPantalla.h"

#include "platform/ui/Tactil.h"

#include <QFileDialog>

namespace GuardarLibro {

QString Pedir(QWidget* padre, const QString& filtro)
{
    QFileDialog dialogo(padre);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setNameFilter(filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // A name without extension gets it before the dialog asks whether to replace a file.
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    // Everything a finger hits is finger-sized: buttons, boxes, lists and their rows.
    dialogo.setStyleSheet(QStringLiteral("QToolButton, QPushButton { min-width: %1px; min-height: %1px; }"
                                         "QComboBox, QLineEdit { min-height: %1px; }"
                                         "QAbstractItemView::item { min-height: %1px; }")
                              .arg(ui::kLadoTactil));
    TecladoEnPantalla::AdjuntarCajas(&dialogo);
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
