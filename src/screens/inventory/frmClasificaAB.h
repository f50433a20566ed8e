#pragma once
// frmClasificaAB ("Clasificacion Alimentos y Bebidas"): the food and beverage
// classification as a tree with a check box at every node. Codes of 2 characters are
// groups; each longer code, down to 6 characters, hangs under the code formed by its
// first characters. A level is read when its parent is expanded the first time; the first
// child of every node is a caption naming the level below ("Grupo", "SubGrupo", "Clases",
// "Sub Clases", "Linea", "Sub Linea"). Checking a node checks its loaded descendants and
// its ancestors; unchecking it unchecks its descendants and every ancestor left without a
// checked child. Reads only; nothing reads the checks. No menu option opens it.

#include <QStringList>
#include <QWidget>

class FlexGrid;
class QTreeWidget;
class QTreeWidgetItem;

class frmClasificaAB : public QWidget {
    Q_OBJECT
public:
    static frmClasificaAB* instance();
    explicit frmClasificaAB(QWidget* parent = nullptr);

    QTreeWidget* TreeView1 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;  // the keys of the nodes already expanded, one a row

    void NodeParentsCheck(QTreeWidgetItem* nodo);
    void NodeChildrenCheck(QTreeWidgetItem* nodo);
    void NodeSelectedCheck(QTreeWidgetItem* nodo);

    // The node of a key ("raiz", or code, two blanks and name); null when none is loaded.
    QTreeWidgetItem* Nodo(const QString& clave) const;
    static QString Clave(const QTreeWidgetItem* nodo);

    void Cargar();
    void Expandir(QTreeWidgetItem* nodo);
    void CambioMarca(QTreeWidgetItem* nodo);

private:
    QTreeWidgetItem* NuevoNodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto);
    bool Expandido(const QString& clave) const;

    // Set while the screen changes checks itself: the tree's own change events for those
    // changes are not carried again.
    bool m_propagando = false;
};
