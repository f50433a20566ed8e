#pragma once
// For the screen tests: the boxes a finger types in that are not finger-high, do not lie
// whole inside their parent, or lie under another control a finger hits. A box that is
// part of a drop-down or spin box, or that only shows (read only, disabled, a placeholder
// over another box), is left out; the box of a search or validating box is placed by the
// control that holds it.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include "platform/ui/Tactil.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"

namespace tebrin_test {

inline QStringList CajasNoTactiles(QWidget* raiz)
{
    QStringList faltas;
    for (QLineEdit* caja : raiz->findChildren<QLineEdit*>()) {
        QWidget* padre = caja->parentWidget();
        if (!caja->isVisibleTo(raiz) || !caja->isEnabled() || caja->isReadOnly() || caja->focusPolicy() == Qt::NoFocus ||
            caja->testAttribute(Qt::WA_TransparentForMouseEvents) || qobject_cast<QComboBox*>(padre) ||
            qobject_cast<QAbstractSpinBox*>(padre))
            continue;
        QWidget* control = (qobject_cast<TextSearch*>(padre) || qobject_cast<TextValidador*>(padre)) ? padre : caja;
        const QString nombre = control->objectName();
        if (caja->height() < ui::kLadoTactil)
            faltas << QStringLiteral("%1: %2 px").arg(nombre).arg(caja->height());
        QWidget* nivel = control->parentWidget();
        if (!nivel->rect().contains(control->geometry()) || (control != caja && !control->rect().contains(caja->geometry())))
            faltas << QStringLiteral("%1 fuera de %2").arg(nombre, nivel->objectName());
        for (QWidget* otro : nivel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (otro != control && otro->isVisibleTo(raiz) && !otro->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                (qobject_cast<QAbstractButton*>(otro) || qobject_cast<QComboBox*>(otro) ||
                 qobject_cast<QLineEdit*>(otro) || qobject_cast<TextSearch*>(otro) || qobject_cast<TextValidador*>(otro)) &&
                otro->geometry().intersects(control->geometry().adjusted(1, 1, -1, -1)))
                faltas << QStringLiteral("%1 (en %2,%3 de %4 px) bajo %5 (en %6,%7)")
                              .arg(nombre).arg(control->x()).arg(control->y()).arg(control->height())
                              .arg(otro->objectName()).arg(otro->x()).arg(otro->y());
    }
    return faltas;
}

}  // namespace tebrin_test
