/*
 * Shows eight buttons in a panel and lays them out again when the window is activated or shown by
 * the program. The constructor makes only the first button; Organizar relies on OrganizarBotones
 * for the rest and then writes the captions.
 */
#include "FrmPuc.h"

#include "foundation/ArregloBotones.h"
#include "foundation/ModuleComponentes.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

FrmPuc* FrmPuc::instance()
{
    return ui::InstanciaGlobal<FrmPuc>();
}

FrmPuc::FrmPuc(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmPuc"));
    setWindowTitle(QStringLiteral("Puc"));
    resize(ui::SizeTw(8000, 7000));
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* caja = new QVBoxLayout(this);
    caja->addWidget(Frame1);
    auto* boton0 = new QPushButton(Frame1);
    boton0->setObjectName(QStringLiteral("Boton"));
    Boton = new ArregloBotones(boton0, {}, this);
}

bool FrmPuc::event(QEvent* e)
{
    const bool r = QWidget::event(e);
    // A spontaneous show comes from the window system, as on a restore, and does not by itself lay
    // the buttons out.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !e->spontaneous()))
        Organizar();
    return r;
}

void FrmPuc::Organizar()
{
    Frame1->setVisible(true);
    Frame1->ensurePolished();
    qint16 filas = 4;
    // Existe(1) tells whether an earlier layout already made buttons beyond the first. The loops
    // below need items 0 to 7, so this call comes before them.
    ModuleComponentes::OrganizarBotones(*Boton, Frame1, 8, 60, filas, Boton->Existe(1) ? 1 : 0, QVariant(), 0);
    // A button that is not pressed reads "False".
    for (int k = 0; k < 8; ++k) {
        Boton->Item(k)->setText(QStringLiteral("False"));
        Boton->Item(k)->setVisible(true);
    }
    const QStringList pasos{QStringLiteral("Nuevo Insumo"),       QStringLiteral("Receta"),
                            QStringLiteral("Gestion de Produccion"), QStringLiteral("Remision Productos"),
                            QStringLiteral("Recepcion Insumos"),  QStringLiteral("Cierre"),
                            QStringLiteral("Dinamica")};
    // Seven captions for eight buttons: button 7 keeps the "False" set above.
    for (int k = 0; k < pasos.size(); ++k)
        Boton->Item(k)->setText(pasos[k]);
}
