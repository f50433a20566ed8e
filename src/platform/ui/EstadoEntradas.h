#pragma once
// What a user can change on a window, as text: the values of its boxes, checks, lists,
// number and date boxes and grid cells, one line per control, sorted. Two readings differ
// when something was typed or picked in between, so a window can tell whether leaving it
// would drop unsaved work; looking around does not count (a page shown raises its
// controls, which reorders the window's children, hence the sorting). Controls hidden on
// purpose (cell editors between uses) are left out, and so is a cell editor left open on
// its cell's own value. The text box of an editable list is read through its list, and an
// editable list by its text alone: its text is its value, and a drop closed without a pick
// may make current the entry that reads that text without changing it. Parts of a window
// that its own buttons save at once (not the window's closing or applying) can be left out.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace ui {

// The cell an editor was laid over, wherever the editor's parent is: the placement of cell
// editors records it, so that the editor left on that cell's own value is no change.
inline constexpr const char* PropiedadCeldaDelEditor = "tebrinCeldaDelEditor";

// A part of a window (and everything on it) that its own buttons save as it is used: what
// the user does there is no unsaved change of the window.
inline constexpr const char* PropiedadFueraDelEstado = "tebrinFueraDelEstado";

inline void FueraDelEstado(QWidget* parte)
{
    parte->setProperty(PropiedadFueraDelEstado, true);
}

inline bool EnParteFueraDelEstado(const QWidget* w, const QWidget* ventana)
{
    for (; w && w != ventana; w = w->parentWidget())
        if (w->property(PropiedadFueraDelEstado).toBool())
            return true;
    return false;
}

inline void MarcarEditorDeCelda(QWidget* editor, const QModelIndex& celda)
{
    editor->setProperty(PropiedadCeldaDelEditor, QVariant::fromValue(QPersistentModelIndex(celda)));
}

// Whether `w` is an editor laid over a grid's cell (marked with its cell, or a child of the
// grid or of its view over the cell) showing the cell's own value: opened and left alone it
// changes nothing, and what it writes into its cell the grid's own reading holds.
inline bool IgualASuCelda(const QWidget* w, const QString& valor)
{
    const QVariant marca = w->property(PropiedadCeldaDelEditor);
    QModelIndex celda;
    if (marca.isValid()) {
        // A cell gone (its row removed, its grid cleared or destroyed) is no longer its own.
        celda = marca.value<QPersistentModelIndex>();
    } else {
        const QWidget* padre = w->parentWidget();
        if (!padre)
            return false;
        QPoint centro = w->geometry().center();
        const auto* rejilla = qobject_cast<const QAbstractItemView*>(padre);
        if (rejilla) {
            centro = rejilla->viewport()->mapFrom(rejilla, centro);
        } else {
            rejilla = qobject_cast<const QAbstractItemView*>(padre->parentWidget());
            if (!rejilla || rejilla->viewport() != padre)
                return false;
        }
        celda = rejilla->indexAt(centro);
    }
    return celda.isValid() && celda.data(Qt::DisplayRole).toString() == valor;
}

inline QStringList EstadoEntradas(const QWidget* ventana)
{
    QStringList estado;
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        // Hidden by a call (not only because the window is not on screen yet).
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
        if (EnParteFueraDelEstado(w, ventana)) continue;
        const QString nombre =
            QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            // An editable list's own text box: its text is the list's current text.
            if (const auto* lista = qobject_cast<const QComboBox*>(e->parentWidget()); lista && lista->lineEdit() == e)
                continue;
            if (!e->isReadOnly() && !IgualASuCelda(e, e->text())) estado << nombre + QLatin1Char('=') + e->text();
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            // Pressed buttons that only pick a page are not values.
            estado << nombre + QLatin1Char('=') +
                          QString::number(static_cast<const QAbstractButton*>(w)->isChecked());
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            if (IgualASuCelda(c, c->currentText())) continue;
            if (c->isEditable()) {
                estado << nombre + QLatin1Char('=') + c->currentText();
                continue;
            }
            estado << nombre + QLatin1Char('=') + QString::number(c->currentIndex()) + QLatin1Char('|') +
                          c->currentText();
        } else if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
            estado << nombre + QLatin1Char('=') + s->text();
        } else if (const auto* t = qobject_cast<const QTextEdit*>(w)) {
            estado << nombre + QLatin1Char('=') + t->toPlainText();
        } else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
            estado << nombre + QLatin1Char('=') + p->toPlainText();
        } else if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
            // The lists of drop-down boxes are read through their boxes.
            if (qobject_cast<const QComboBox*>(v->parentWidget() ? v->parentWidget()->parentWidget()
                                                                 : nullptr))
                continue;
            const QAbstractItemModel* m = v->model();
            if (!m) continue;
            QStringList celdas;
            for (int f = 0; f < m->rowCount(); ++f)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex i = m->index(f, c);
                    celdas << i.data(Qt::DisplayRole).toString() + QLatin1Char('/') +
                                  i.data(Qt::CheckStateRole).toString();
                }
            estado << nombre + QLatin1Char('=') + celdas.join(QLatin1Char(';'));
        }
    }
    estado.sort();
    return estado;
}

}  // namespace ui
