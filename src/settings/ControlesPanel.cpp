/*
 * Builds settings controls and moves their values between check boxes and the settings store.
 * Loading and saving go in pairs, since each loader compares with its own constant: cargarUno and
 * cargarSalvoCero read what unoCero gives, cargarAplica what aplica gives.
 */
#include "settings/ControlesPanel.h"

#include "foundation/DAO_XX0100.h"
#include "platform/ui/CajaTexto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace ControlesPanel {

QCheckBox* caja(QWidget* padre, QLayout* l, const char* nombre, const QString& caption, const QString& ayuda)
{
    auto* c = new QCheckBox(caption, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    if (!ayuda.isEmpty())
        c->setToolTip(ayuda);
    l->addWidget(c);
    return c;
}

ui::CajaTexto* cajaTexto(QWidget* padre, QGridLayout* g, int fila, const char* nombre, const QString& etiqueta)
{
    auto* caja = new ui::CajaTexto(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    auto* rotulo = new QLabel(etiqueta, padre);
    // With a "&" in the label text, the buddy makes its shortcut move the focus to the box.
    rotulo->setBuddy(caja);
    g->addWidget(rotulo, fila, 0);
    g->addWidget(caja, fila, 1);
    return caja;
}

QString leer(const QString& clave)
{
    return DAO_XX0100().ObtenerVariable(clave);
}

void escribir(const QString& clave, const QString& valor)
{
    DAO_XX0100().setVariable(clave, valor);
}

QString unoCero(const QCheckBox* c)
{
    return c->isChecked() ? kUno : kCero;
}

QString aplica(const QCheckBox* c)
{
    return c->isChecked() ? kAplica : kNoAplica;
}

void cargarUno(QCheckBox* c, const QString& clave)
{
    c->setChecked(leer(clave) == kUno);
}

void cargarSalvoCero(QCheckBox* c, const QString& clave)
{
    // Checked unless the stored text is exactly kCero, so an unexpected value leaves this box on
    // where cargarUno would leave it off.
    c->setChecked(leer(clave) != kCero);
}

void cargarAplica(QCheckBox* c, const QString& clave)
{
    c->setChecked(leer(clave) == kAplica);
}

}  // namespace ControlesPanel
