#pragma once
// DialogDetalleComanda ("Detalles Pedido"): builds the preparation note of an order line.
// The caller sets NombreProducto and NombreCategoria and calls exec(); each showing offers
// one button per note stored for the product or its category (by text); a press appends
// the text on a line of its own to TextDetalle; "Mas Detalles" opens the on-screen
// keyboard and appends what was typed directly (no separator). "Cargar" puts the note in
// `detalle` and closes; closed any other way `detalle` keeps what it held (the caller
// empties it after each reading). Writes nothing to the database.

#include <QDialog>
#include <QList>

class QFrame;
class QPlainTextEdit;
class QPushButton;

class DialogDetalleComanda : public QDialog {
    Q_OBJECT
public:
    static DialogDetalleComanda* instance();
    explicit DialogDetalleComanda(QWidget* parent = nullptr);

    // ---- in ----
    QString NombreProducto;
    QString NombreCategoria;
    // ---- out ----
    QString detalle;

    int exec() override;

    // ---- controls ----
    QFrame* frmOpciones = nullptr;
    QList<QPushButton*> CommandDetalle;
    QPlainTextEdit* TextDetalle = nullptr;
    QPushButton* cmdCargar = nullptr;
    QPushButton* cmdDetalles = nullptr;

    void CommandDetalle_Click(int Index);
    void cmdDetalles_Click();
    void cmdCargar_Click();

private:
    void Cargar();
};
