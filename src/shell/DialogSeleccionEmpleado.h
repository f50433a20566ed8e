#pragma once
// DialogSeleccionEmpleado ("Empleados"): picks one member of the staff by touching a button
// with the person's photo and name. The caller sets Accesos (labours separated by commas),
// shows the dialog modally (exec) and then reads idTercero: the person chosen, or 0 when
// the dialog was closed without a choice. The arrow keys move a red highlight through the
// buttons and Enter chooses the person under it.
//
// Accesos is emptied once the staff is read, so a showing without setting it again offers
// every user row that is neither a customer nor a supplier.

#include "foundation/ArregloBotones.h"
#include "foundation/ModuleComponentes.h"
#include "data/session/clsUsuario.h"

#include <QDialog>
#include <QList>
#include <memory>

class QFrame;
class QLabel;
class Dao_Pw;
class clasBackGround;
namespace ui {
class CajaTexto;
}

class DialogSeleccionEmpleado : public QDialog {
    Q_OBJECT
public:
    static DialogSeleccionEmpleado* instance();
    // Asks for an employee with one of the accesses given ("MESERO, CAJERO"): its id, 0 for none.
    static qint32 ElegirEmpleado(const QString& accesos);
    explicit DialogSeleccionEmpleado(QWidget* parent = nullptr);
    ~DialogSeleccionEmpleado() override;

    QString NombreEmpleado;
    qint32 idTercero = 0;
    QString Accesos;

    // State, for tests.
    const QList<clsUsuario>& Empleados() const { return ListaEmpleados; }
    qint16 Indice() const { return IndiceActual; }
    const ModuleComponentes::Matriz& Matriz() const { return MatrizIndices; }

    QFrame* Frame1 = nullptr;
    ArregloBotones* CommandFoto = nullptr;
    QLabel* PictureBuffer = nullptr;
    ui::CajaTexto* TextMov = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Line1 = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    void Form_Activate();
    void CommandFoto_Click(int Index);
    void TextMov_KeyDown(int& KeyCode);
    void Elegir(int posicion);

    QList<clsUsuario> ListaEmpleados;
    ModuleComponentes::Matriz MatrizIndices;
    qint16 IndiceActual = 0;
    std::unique_ptr<Dao_Pw> m_datos;
    std::unique_ptr<clasBackGround> PintorFoto;
};
