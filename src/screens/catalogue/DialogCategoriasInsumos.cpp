/*
 * Walks a tree of category codes one level at a time, each level shown as a matrix of buttons.
 * MostrarNivel fills m_items and the captions from one query, and Pulsar turns a button's index
 * back into its item, to open the next level or to end with a choice. Both rely on item k and
 * button k being the same entry.
 */
#include "DialogCategoriasInsumos.h"

#include "widgets/controls/BotonCancelar.h"
#include "widgets/controls/MatrizBotones.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QVBoxLayout>

DialogCategoriasInsumos* DialogCategoriasInsumos::instance()
{
    return ui::InstanciaGlobal<DialogCategoriasInsumos>();
}

DialogCategoriasInsumos::DialogCategoriasInsumos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogCategoriasInsumos"));
    setWindowTitle(QStringLiteral("CATEGORIAS INSUMOS"));
    setModal(true);
    resize(ui::Px(9000), ui::Px(6500));
    auto* caja = new QVBoxLayout(this);
    MatrizBotones1 = new MatrizBotones(this);
    MatrizBotones1->setObjectName(QStringLiteral("MatrizBotones1"));
    caja->addWidget(MatrizBotones1);
    // The way out without a class, for a finger: as the window's close, Codigo and Nombre
    // stay empty.
    cmdCancelar = new BotonCancelar(this);
    caja->addWidget(cmdCancelar);
    connect(MatrizBotones1, &MatrizBotones::Click, this, &DialogCategoriasInsumos::Pulsar);
}

void DialogCategoriasInsumos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Codigo.clear();
    Nombre.clear();
    MostrarNivel(QString());
}

void DialogCategoriasInsumos::MostrarNivel(const QString& padre)
{
    setWindowIcon(QApplication::windowIcon());
    m_items.clear();
    Recordset rs = DAO_Inventar().listaCategorias(padre);
    while (!rs.isNothing() && !rs.Eof()) {
        m_items << Item{rs.Fields(QStringLiteral("Nombre")).toString(), rs.Fields(QStringLiteral("Codigo")).toString()};
        rs.MoveNext();
    }
    // The back button carries the code of the level it returns to, so Pulsar treats it like the
    // others. The parent loses its last character: "123" leads to "12", and "12" leads to the
    // empty code, the top.
    m_items << Item{QString(), padre.size() >= 3 ? padre.left(padre.size() - 1) : QString()};
    MatrizBotones1->setNumeroElementos(qint16(m_items.size()));
    MatrizBotones1->Distribuir(false);
    for (int k = 0; k < m_items.size() - 1; ++k)
        MatrizBotones1->setCaption(k, m_items[k].Nombre);
    MatrizBotones1->setCaption(int(m_items.size()) - 1, QStringLiteral("Regresar"));
    MatrizBotones1->setFocus();
}

void DialogCategoriasInsumos::Pulsar(int k)
{
    if (k < 0 || k >= m_items.size())
        return;
    // A copy, not a reference, because MostrarNivel empties m_items before it queries with the
    // code it was given.
    const Item item = m_items[k];
    if (item.Codigo.size() == gLongitudPrefijoInv) {
        Codigo = item.Codigo;
        Nombre = item.Nombre;
        // close() ends a QDialog as rejected, so the caller knows a choice by Codigo being filled,
        // not by the dialog's result.
        close();
        return;
    }
    MostrarNivel(item.Codigo);
}
