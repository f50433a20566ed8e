#pragma once
// dlgPreferencias: the ready-made preparation notes of a product or a category. The caller
// sets producto (a product name, "" for a category's notes) and Categoria, then calls
// exec(). The grid lists the notes stored under either, by text, each with a delete
// picture, and a last row "Incluir uno Nuevo" that opens an entry box; Enter in it stores
// the note under the key (producto when given, else Categoria). The delete picture
// removes the note under the key at once. Closing empties both variables.

#include <QDialog>

class QLabel;
class QLineEdit;
class FlexGrid;

class dlgPreferencias : public QDialog {
    Q_OBJECT
public:
    static dlgPreferencias* instance();
    explicit dlgPreferencias(QWidget* parent = nullptr);

    QString producto;
    QString Categoria;

    int exec() override;

    QLabel* lblTitulo = nullptr;
    FlexGrid* mfgPreferencias = nullptr;
    QLineEdit* txtPreferencia = nullptr;

    static inline const QString kNuevo = QStringLiteral("Incluir uno Nuevo");

    // A click on the grid's current cell.
    void mfgPreferencias_Click();
    // Enter in the entry box.
    void txtPreferencia_Enter();

private:
    void CargarPreferencias();
    QString Clave() const { return producto.isEmpty() ? Categoria : producto; }
};
