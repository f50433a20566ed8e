#pragma once
// DialogOpcionesComanda ("Opciones de Pedido"): the modal choice of one side item of an
// accompaniment group of a product. The caller sets Variable (the group's recipe type)
// and producto (the product code) and calls exec(); each showing reads the options
// afresh (one touch button per option; a blocked option, Actualiza "B", is disabled).
// A press sets CodigoAcompanamiento, NombreAcompanamiento and CantidadAcompanamiento and
// closes; "Salir" closes leaving them as they were, so the caller clears the five public
// values after each use. A group without options closes at once: nothing chosen.
//
// A key pressed on an option shows a highlighted copy of the first button 500 twips
// lower and to the right; moving the mouse over the options hides it; a press on the
// copy chooses nothing (code and quantity 0).

#include "foundation/TipoInsumo.h"

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QPushButton;
class BtnGeneral;

class DialogOpcionesComanda : public QDialog {
    Q_OBJECT
public:
    static DialogOpcionesComanda* instance();
    explicit DialogOpcionesComanda(QWidget* parent = nullptr);

    // ---- in ----
    QString Variable;
    QString producto;
    // ---- out ----
    qint32 CodigoAcompanamiento = 0;
    double CantidadAcompanamiento = 0;
    QString NombreAcompanamiento;

    // Loads the options, then shows the dialog modally (not at all when there is none).
    int exec() override;

    // ---- controls ----
    QLabel* LabelTitulo = nullptr;
    QFrame* frmOpciones = nullptr;
    QList<QPushButton*> CommandFoto;  // options 0..n-1, then the highlight copy n
    QPushButton* cmdSalir = nullptr;

    // Press of button Index (what a touch does).
    void CommandFoto_Click(int Index);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Cargar();
    QList<TipoLineaReceta> m_opciones;
};
