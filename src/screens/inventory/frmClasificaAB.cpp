/*
 * Builds a classification tree with check boxes, reading each level only when its parent is first
 * opened. Each branch starts with a heading as its first child, and that heading's text tells
 * Expandir which code length to read next. The hidden grid serves as the list of keys already
 * expanded. Marks spread from the changed node down to its children and up to its ancestors. Since
 * those changes raise itemChanged again, m_propagando is set while the code itself alters the
 * tree, and CambioMarca returns at once when it finds it set.
 */
#include "frmClasificaAB.h"

#include "data/inventory/DAO_PUCAB.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

constexpr int kRolClave = Qt::UserRole;

// Per caption: the code length of the level it heads and the caption of the level below.
struct Nivel {
    QString caption;
    int longitud;
    QString siguiente;
};
// Each siguiente has to equal the caption of the next entry, or expansion stops there. "Sub Linea"
// has no entry, so a node with a six-character code gets its heading and nothing more.
const QList<Nivel> kNiveles{
    {QStringLiteral("Grupo"), 2, QStringLiteral("SubGrupo")},
    {QStringLiteral("SubGrupo"), 3, QStringLiteral("Clases")},
    {QStringLiteral("Clases"), 4, QStringLiteral("Sub Clases")},
    {QStringLiteral("Sub Clases"), 5, QStringLiteral("Linea")},
    {QStringLiteral("Linea"), 6, QStringLiteral("Sub Linea")},
};

}  // namespace

frmClasificaAB* frmClasificaAB::instance()
{
    return ui::InstanciaGlobal<frmClasificaAB>();
}

frmClasificaAB::frmClasificaAB(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmClasificaAB"));
    setWindowTitle(QStringLiteral("Clasificacion Alimentos y Bebidas"));
    resize(ui::SizeTw(8000, 9000));
    auto* caja = new QVBoxLayout(this);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    caja->addWidget(TreeView1);
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->hide();
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &frmClasificaAB::Expandir);
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* nodo, int) { CambioMarca(nodo); });
    Cargar();
}

QString frmClasificaAB::Clave(const QTreeWidgetItem* nodo)
{
    return nodo ? nodo->data(0, kRolClave).toString() : QString();
}

// Walks the whole tree and returns the first exact match, or null. Headings made by Expandir have
// an empty key, so an empty clave finds one of them if any is loaded.
QTreeWidgetItem* frmClasificaAB::Nodo(const QString& clave) const
{
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if (Clave(*it) == clave)
            return *it;
    return nullptr;
}

// Key, flags and mark are set before the node joins the tree, so they raise no itemChanged. The
// parent or the tree then owns the node.
QTreeWidgetItem* frmClasificaAB::NuevoNodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto)
{
    auto* nodo = new QTreeWidgetItem(QStringList{texto});
    nodo->setData(0, kRolClave, clave);
    nodo->setFlags(nodo->flags() | Qt::ItemIsUserCheckable);
    nodo->setCheckState(0, Qt::Unchecked);
    if (padre)
        padre->addChild(nodo);
    else
        TreeView1->addTopLevelItem(nodo);
    return nodo;
}

void frmClasificaAB::Cargar()
{
    const bool antes = m_propagando;
    m_propagando = true;
    // Grid and tree must be emptied together: a leftover "raiz" in the grid would make Expandir
    // treat the new root as loaded and read nothing.
    MSFlexGrid1->Clear();
    MSFlexGrid1->setFixedRows(0);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setRows(0);
    MSFlexGrid1->setCols(1);
    TreeView1->clear();
    QTreeWidgetItem* raiz = NuevoNodo(nullptr, QStringLiteral("raiz"), QStringLiteral("Alimentos Y Bebidas"));
    NuevoNodo(raiz, QStringLiteral("Grupo"), QStringLiteral("Grupo"));
    m_propagando = antes;
}

bool frmClasificaAB::Expandido(const QString& clave) const
{
    for (int r = 0; r < MSFlexGrid1->Rows(); ++r)
        if (MSFlexGrid1->TextMatrix(r, 0) == clave)
            return true;
    return false;
}

void frmClasificaAB::Expandir(QTreeWidgetItem* nodo)
{
    // Clave accepts null, so the key can be read before the null test.
    const QString clave = Clave(nodo);
    if (!nodo || nodo->childCount() == 0 || Expandido(clave))
        return;
    // Recorded before the query, so a branch that yields no rows is not read again at the next
    // opening.
    MSFlexGrid1->AddItem(clave);
    // For the root this is "Grupo", which selects codes of length 2. Each of those nodes gets the
    // heading "SubGrupo", so opening one reads codes of length 3. The heading must therefore
    // remain child 0.
    const QString caption = nodo->child(0)->text(0);
    for (const Nivel& n : kNiveles) {
        if (n.caption != caption)
            continue;
        const QList<TipoPuab> filas = DAO_PUCAB().getHijosClasificacion(clave, n.longitud);
        const bool antes = m_propagando;
        m_propagando = true;
        for (const TipoPuab& p : filas) {
            if (p.Codigo.size() != n.longitud)
                continue;
            const QString texto = p.Codigo + QStringLiteral("  ") + p.Nombre;
            // Code and name together form the key, and this whole text is what the next query
            // receives as its parent.
            QTreeWidgetItem* hijo = NuevoNodo(nodo, texto, texto);
            NuevoNodo(hijo, QString(), n.siguiente);
        }
        m_propagando = antes;
        return;
    }
}

void frmClasificaAB::CambioMarca(QTreeWidgetItem* nodo)
{
    if (m_propagando || !nodo)
        return;
    m_propagando = true;
    if (nodo->childCount() > 0)
        NodeChildrenCheck(nodo);
    // A checked node marks all its ancestors. A cleared one may leave them marked, because another
    // child can still need them.
    if (QTreeWidgetItem* padre = nodo->parent()) {
        if (nodo->checkState(0) == Qt::Checked)
            NodeParentsCheck(nodo);
        else
            NodeSelectedCheck(padre);
    }
    m_propagando = false;
}

void frmClasificaAB::NodeParentsCheck(QTreeWidgetItem* nodo)
{
    // The earlier value is put back instead of false, so that a call made from CambioMarca does
    // not lift the guard too soon.
    const bool antes = m_propagando;
    m_propagando = true;
    for (QTreeWidgetItem* p = nodo ? nodo->parent() : nullptr; p; p = p->parent())
        p->setCheckState(0, nodo->checkState(0));
    m_propagando = antes;
}

void frmClasificaAB::NodeChildrenCheck(QTreeWidgetItem* nodo)
{
    if (!nodo)
        return;
    const bool antes = m_propagando;
    m_propagando = true;
    // Goes down through every loaded level, headings included. Branches not yet expanded have only
    // their heading to mark.
    for (int k = 0; k < nodo->childCount(); ++k) {
        nodo->child(k)->setCheckState(0, nodo->checkState(0));
        NodeChildrenCheck(nodo->child(k));
    }
    m_propagando = antes;
}

void frmClasificaAB::NodeSelectedCheck(QTreeWidgetItem* nodo)
{
    const bool antes = m_propagando;
    m_propagando = true;
    // Climbs until an ancestor still has a checked child. With A and B checked under P, clearing A
    // leaves P marked; clearing B as well clears P, and the check moves on to P's parent.
    for (QTreeWidgetItem* n = nodo; n; n = n->parent()) {
        bool alguno = false;
        for (int k = 0; k < n->childCount() && !alguno; ++k)
            alguno = n->child(k)->checkState(0) == Qt::Checked;
        if (alguno)
            break;
        n->setCheckState(0, Qt::Unchecked);
    }
    m_propagando = antes;
}
