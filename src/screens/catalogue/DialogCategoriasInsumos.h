#pragma once
// DialogCategoriasInsumos ("CATEGORIAS INSUMOS"): picks a supply category by walking down
// the category tree on a touch button matrix. A button opens the level below its
// category until a category of the full prefix length (gLongitudPrefijoInv) is pressed:
// then Codigo and Nombre take it and the dialog closes. The last button, "Regresar",
// goes back one level. Under the buttons, "Cancelar" leaves without a choice at any
// level, as the window's close does. Shown modal; each showing starts at the top with
// Codigo and Nombre empty, and they stay empty when the window is closed without a choice.

#include <QDialog>
#include <QList>
#include <QString>

class BotonCancelar;
class MatrizBotones;

class DialogCategoriasInsumos : public QDialog {
    Q_OBJECT
public:
    static DialogCategoriasInsumos* instance();
    explicit DialogCategoriasInsumos(QWidget* parent = nullptr);

    QString Codigo;
    QString Nombre;

    struct Item {
        QString Nombre;
        QString Codigo;
    };
    // The buttons shown, in order; the last is "Regresar".
    const QList<Item>& Items() const { return m_items; }

    MatrizBotones* MatrizBotones1 = nullptr;
    BotonCancelar* cmdCancelar = nullptr;

    // Shows the categories one level below `padre` (the top when empty).
    void MostrarNivel(const QString& padre);
    // A press of button k.
    void Pulsar(int k);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QList<Item> m_items;
};
