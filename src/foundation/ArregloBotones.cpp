/*
 * Keeps the buttons in a map from index to guarded pointer, so a button destroyed elsewhere counts
 * as absent. Loading clones element 0, which must therefore still exist, and Registrar ties each
 * button to the array through a click connection and an event filter. Both look up the index when
 * the event arrives and then emit the array's signal.
 */
#include "ArregloBotones.h"

#include "platform/vb/VB.h"

#include <QEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

ArregloBotones::ArregloBotones(QAbstractButton* elemento0, Fabrica fabrica, QObject* parent)
    : QObject(parent), m_fabrica(std::move(fabrica))
{
    // Callers must pass a real button: the assertion acts only in debug builds, and Registrar uses
    // the pointer at once.
    Q_ASSERT(elemento0);
    Registrar(0, elemento0);
}

// If the parent widget has already destroyed the copies, their guarded pointers are null and the
// loop skips them, so nothing is deleted twice.
ArregloBotones::~ArregloBotones()
{
    // Elements loaded at run time go with the array; element 0 belongs to its screen.
    for (auto it = m_elementos.begin(); it != m_elementos.end(); ++it)
        if (it.key() != 0 && it.value())
            delete it.value().data();
}

bool ArregloBotones::Existe(int Index) const
{
    const auto it = m_elementos.constFind(Index);
    return it != m_elementos.constEnd() && !it.value().isNull();
}

QAbstractButton* ArregloBotones::Item(int Index) const
{
    if (!Existe(Index))
        throw vb::Error(ErrElementoInexistente,
                        QStringLiteral("El elemento %1 de la matriz de controles no existe").arg(Index));
    return m_elementos.value(Index).data();
}

int ArregloBotones::LBound() const
{
    const QList<int> i = Indices();
    return i.isEmpty() ? 0 : i.first();
}

int ArregloBotones::UBound() const
{
    const QList<int> i = Indices();
    // An empty array gives bounds 0 and -1, so a loop between them does not run. With 0, 2 and 5
    // loaded the upper bound is 5 but Count is 3, so such loops must test Existe.
    return i.isEmpty() ? -1 : i.last();
}

int ArregloBotones::Count() const
{
    return int(Indices().size());
}

QList<int> ArregloBotones::Indices() const
{
    // The map iterates in ascending key order, which LBound and UBound depend on.
    QList<int> r;
    for (auto it = m_elementos.constBegin(); it != m_elementos.constEnd(); ++it)
        if (!it.value().isNull())
            r.append(it.key());
    return r;
}

int ArregloBotones::IndiceDe(const QObject* boton) const
{
    for (auto it = m_elementos.constBegin(); it != m_elementos.constEnd(); ++it)
        if (it.value() == boton)
            return it.key();
    return -1;
}

QAbstractButton* ArregloBotones::NuevoBoton(QWidget* parent) const
{
    if (m_fabrica)
        return m_fabrica(parent);
    const QAbstractButton* modelo = Item(0);
    const QMetaObject* meta = modelo->metaObject();
    // Compares the exact class, so a subclass of QPushButton goes on to newInstance and keeps its
    // own type.
    if (meta == &QPushButton::staticMetaObject)
        return new QPushButton(parent);
    if (meta == &QToolButton::staticMetaObject)
        return new QToolButton(parent);
    // Gives null when the class has no matching invokable constructor; a plain QPushButton is then
    // used.
    QObject* hecho = meta->newInstance(Q_ARG(QWidget*, parent));
    if (auto* b = qobject_cast<QAbstractButton*>(hecho))
        return b;
    delete hecho;
    return new QPushButton(parent);
}

QAbstractButton* ArregloBotones::Load(int Index)
{
    if (Existe(Index))
        throw vb::Error(ErrYaCargado, QStringLiteral("El objeto ya está cargado"));
    QAbstractButton* modelo = Item(0);
    QAbstractButton* b = NuevoBoton(modelo->parentWidget());
    b->setObjectName(modelo->objectName() + QLatin1Char('_') + QString::number(Index));
    // What the design gives element 0, the copy takes.
    b->setGeometry(modelo->geometry());
    b->setFont(modelo->font());
    b->setPalette(modelo->palette());
    b->setAutoFillBackground(modelo->autoFillBackground());
    b->setStyleSheet(modelo->styleSheet());
    b->setText(modelo->text());
    b->setIcon(modelo->icon());
    b->setIconSize(modelo->iconSize());
    b->setEnabled(modelo->isEnabled());
    b->setFocusPolicy(modelo->focusPolicy());
    b->setToolTip(modelo->toolTip());
    b->setCursor(modelo->cursor());
    b->setSizePolicy(modelo->sizePolicy());
    b->setCheckable(modelo->isCheckable());
    if (auto* tb = qobject_cast<QToolButton*>(b))
        if (auto* tm = qobject_cast<QToolButton*>(modelo))
            tb->setToolButtonStyle(tm->toolButtonStyle());
    if (auto* pb = qobject_cast<QPushButton*>(b))
        if (auto* pm = qobject_cast<QPushButton*>(modelo))
            pb->setFlat(pm->isFlat());
    // Properties a button class adds of its own (back colour, picture position...).
    const QMetaObject* meta = modelo->metaObject();
    // Property numbers match only between objects of the same class. The loop starts after those
    // QAbstractButton knows, so it covers just what derived classes add.
    if (b->metaObject() == meta) {
        for (int i = QAbstractButton::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (p.isWritable() && p.isStored())
                p.write(b, p.read(modelo));
        }
    }
    for (const QByteArray& nombre : modelo->dynamicPropertyNames())
        b->setProperty(nombre.constData(), modelo->property(nombre.constData()));
    // The copy has the geometry of element 0 and would cover it, so it stays hidden until the
    // caller has placed it.
    b->setVisible(false);
    Registrar(Index, b);
    return b;
}

void ArregloBotones::Unload(int Index)
{
    if (Index == 0 && Existe(0))
        throw vb::Error(ErrNoDescargable,
                        QStringLiteral("No se pueden descargar controles creados en tiempo de diseño"));
    // Raises the error for an absent element before anything has changed.
    QAbstractButton* b = Item(Index);
    m_elementos.remove(Index);
    b->hide();
    // Deletion waits for the event loop, since Unload may be called from this button's own click
    // handler. The index is already free and can be loaded again at once.
    b->deleteLater();
    b->removeEventFilter(this);
    disconnect(b, nullptr, this, nullptr);
}

void ArregloBotones::DescargarTodos()
{
    // Indices returns a separate list, so Unload can remove map entries during the loop.
    for (int i : Indices())
        if (i != 0)
            Unload(i);
}

void ArregloBotones::Registrar(int Index, QAbstractButton* boton)
{
    m_elementos.insert(Index, boton);
    boton->installEventFilter(this);
    // With the array as context object, the connection ends when the array is destroyed.
    connect(boton, &QAbstractButton::clicked, this, [this, boton] {
        const int i = IndiceDe(boton);
        if (i >= 0)
            emit Click(i);
    });
}

bool ArregloBotones::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        auto* b = static_cast<QAbstractButton*>(objeto);
        const auto* m = static_cast<QMouseEvent*>(evento);
        // A release outside the button, after dragging away, is not reported.
        if (b->rect().contains(m->position().toPoint())) {
            const int i = IndiceDe(objeto);
            if (i >= 0)
                emit MouseUp(i, m->button());
        }
    }
    // The event is passed on, so the button still handles it: a left click raises MouseUp first
    // and Click after it.
    return QObject::eventFilter(objeto, evento);
}
