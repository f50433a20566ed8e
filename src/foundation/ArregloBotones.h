#pragma once
// A control array of buttons: element 0 exists from the start (placed by the screen), the
// others are loaded at run time as copies of element 0 (same parent, size, font, colours,
// picture and caption; hidden until shown) and unloaded again. Indexes need not be
// contiguous. A click on any element raises Click(Index); a mouse button released over an
// element raises MouseUp(Index, button).

#include <QAbstractButton>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>

class ArregloBotones : public QObject {
    Q_OBJECT
public:
    // Makes a new, empty button of the array's kind under the given parent. Without one,
    // copies are made of the same class as element 0 when it is a QPushButton or a
    // QToolButton, else through the class's invokable constructor (QWidget* parent).
    using Fabrica = std::function<QAbstractButton*(QWidget* parent)>;

    // Run-time error numbers of control arrays.
    static constexpr int ErrElementoInexistente = 340;  // control array element doesn't exist
    static constexpr int ErrYaCargado = 360;            // object already loaded
    static constexpr int ErrNoDescargable = 362;        // can't unload an element placed at design

    explicit ArregloBotones(QAbstractButton* elemento0, Fabrica fabrica = {}, QObject* parent = nullptr);
    ~ArregloBotones() override;

    // Element Index; raises vb::Error 340 when it is not loaded.
    QAbstractButton* Item(int Index) const;
    QAbstractButton* operator[](int Index) const { return Item(Index); }
    bool Existe(int Index) const;
    int LBound() const;
    int UBound() const;
    int Count() const;
    QList<int> Indices() const;
    // The index of a button of the array, -1 for any other object.
    int IndiceDe(const QObject* boton) const;

    // Loads element Index as a copy of element 0 (raises 360 when it is already loaded).
    QAbstractButton* Load(int Index);
    // Unloads element Index (raises 340 when absent, 362 for element 0).
    void Unload(int Index);
    // Unloads every element above 0.
    void DescargarTodos();

signals:
    void Click(int Index);
    void MouseUp(int Index, Qt::MouseButton Button);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Registrar(int Index, QAbstractButton* boton);
    QAbstractButton* NuevoBoton(QWidget* parent) const;

    QMap<int, QPointer<QAbstractButton>> m_elementos;
    Fabrica m_fabrica;
};
