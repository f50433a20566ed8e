#pragma once
// frmBloquearProductos ("Bloquear Productos"): blocks products one by one or all the
// listed ones at once (tab "Por Producto"), and keeps a daily hour range per category
// (tab "Por Categoria"). Marks live in the grids until "Aceptar" writes both tabs in one
// transaction; choosing another category in the filter first writes the product marks
// shown. Modal.

#include <QDialog>
#include <QString>

class BtnGeneral;
class FlexGrid;
class QComboBox;
class QPushButton;
class QTabWidget;

class frmBloquearProductos : public QDialog {
    Q_OBJECT
public:
    static frmBloquearProductos* instance();
    explicit frmBloquearProductos(QWidget* parent = nullptr);

    static const QString kMarcado;    // "☑", blocked
    static const QString kSinMarcar;  // "☐"

    QComboBox* cboBloqueo = nullptr;
    QPushButton* cmdTodo = nullptr;
    QTabWidget* stbProductosCategorias = nullptr;
    FlexGrid* TablaBloqueoProductos = nullptr;
    FlexGrid* msgBloqueoCategorias = nullptr;
    QComboBox* cboHoraBloqueo = nullptr;
    BtnGeneral* cmdAceptar = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    void CargarBloqueos();
    void CargarTablaBloqueo(const QString& filtro);
    void ClickProducto();
    void Todo();
    void CambiarFiltro(int indice);
    void ClickCategoria();
    void ElegirHora(int indice);
    void Aceptar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MarcarFila(int r, bool bloqueado, bool porUsuario);
    void ColorFila(FlexGrid* g, int r, quint32 color);
};
