#include "ControlesPanel.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/Utilidades.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "widgets/controls/TecladoEnPantalla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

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
    ui::CajaTactil(caja);
    auto* rotulo = new QLabel(etiqueta, padre);
    rotulo->setBuddy(caja);
    g->addWidget(rotulo, fila, 0);
    g->addWidget(caja, fila, 1);
    return caja;
}

QString numeroNoValido(const QString& etiqueta)
{
    return QStringLiteral("Debe digitar un numero valido en ") + etiqueta;
}

QString enteroEntre(const QString& texto, qint64 minimo, qint64 maximo, const QString& etiqueta)
{
    const qint64 n = Utilidades::EnteroEnCifras(texto);
    return n >= 0 && n >= minimo && n <= maximo ? QString() : numeroNoValido(etiqueta);
}

void tecladoNumero(QLineEdit* caja, const QString& pregunta, bool decimales)
{
    caja->setAccessibleName(pregunta);
    TecladoEnPantalla::AdjuntarNumerico(caja, nullptr, decimales);
}

FlexGrid* rejilla(QWidget* padre, QVBoxLayout* l, const char* nombre, int alto)
{
    auto* g = new FlexGrid(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setMinimumHeight(alto);
    g->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // rows a finger picks
    l->addWidget(g);
    return g;
}

QComboBox* comboHoras(QWidget* padre, const char* nombre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    for (int h = 0; h < 24; ++h)
        c->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    // The list drops beside its cell with a few rows that scroll: the style's own list of
    // a fixed box shows every hour at once, as high as the screen, from its top.
    c->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // Its rows a finger's size both ways: an hour's two digits alone make a row a third as
    // wide as a finger beside the list's scroll bar.
    ui::ListaTactil(c);
    c->view()->setStyleSheet(c->view()->styleSheet() +
                             QStringLiteral("QAbstractItemView::item { min-width: %1px; }").arg(ui::kLadoTactil));
    c->hide();
    return c;
}

void editarCeldaHora(FlexGrid* g, QComboBox* horas)
{
    const QString texto = g->TextMatrix(g->Row(), g->Col());
    if (texto.isEmpty() || horas->findText(texto, Qt::MatchFixedString) >= 0) {
        modTabla::EditarCeldaCombo(g, horas, g->Row(), g->Col());
        return;
    }
    // The list cannot show a text it does not hold: it shows the hour the text names.
    modTabla::UbicarControlEnCelda(g, horas, g->Row(), g->Col());
    bool numero = false;
    const int hora = texto.trimmed().toInt(&numero);
    horas->setCurrentIndex(numero ? horas->findText(QStringLiteral("%1").arg(hora, 2, 10, QLatin1Char('0'))) : -1);
}

void armarTablaDias(FlexGrid* g)
{
    static const char* dias[] = {"Domingo", "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado"};
    modTabla::LimpiarTabla(g);
    g->setRows(1);
    g->setCols(4);
    g->setTextMatrix(0, 0, QStringLiteral("Día"));
    g->setTextMatrix(0, 1, QStringLiteral("Hora Inicial"));
    g->setTextMatrix(0, 2, QStringLiteral("Hora Final"));
    g->setTextMatrix(0, 3, QStringLiteral("Descuento %"));
    for (const char* dia : dias)
        g->AddItem(QString::fromLatin1(dia) + QStringLiteral("\t00\t00\t00"));
    g->setFixedRows(1);
    modTabla::FormatoTabla(g, 8);
}

bool celdaEditableDia(const FlexGrid* g)
{
    // A click on a title or on a fixed day's name leaves a weekday's hour current: the
    // cell under the mouse tells them apart.
    return g->Row() >= 1 && g->Col() >= 1 && g->MouseRow() != 0 && g->MouseCol() != 0;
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
    c->setChecked(leer(clave) != kCero);
}

void cargarAplica(QCheckBox* c, const QString& clave)
{
    c->setChecked(leer(clave) == kAplica);
}

}  // namespace ControlesPanel
