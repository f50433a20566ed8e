/*
 * Reloads the zone and table lists, then sizes, labels and shows a button for each entry, working
 * in twips. CargarMapaMesas picks one of two layouts by a setting, and both go through Boton,
 * which reuses or loads array elements. Button i and gMesas element i stay paired by index alone;
 * MostrarZonaMesas depends on that pairing and on the lists, so it belongs after a load.
 */
#include "ModuleMesas.h"

#include "foundation/ArregloBotones.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Mesas.h"
#include "data/orders/DAO_Zonas.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtMath>
#include <exception>

namespace ModuleMesas {

namespace {

// Element i of the array, loaded when it does not exist yet.
QAbstractButton* Boton(ArregloBotones& botones, int i)
{
    return botones.Existe(i) ? botones.Item(i) : botones.Load(i);
}

// Hides the elements after `ultimo`.
void OcultarDesde(ArregloBotones& botones, int ultimo)
{
    for (int i : botones.Indices())
        if (i > ultimo) botones.Item(i)->setVisible(false);
}

// n buttons side by side filling the strip, in one row.
void FilaDeZonas(QWidget* frmZonas, ArregloBotones& cmdZona, int n)
{
    // Dividing as double keeps the fraction of each width, so rounding does not add up along the
    // strip. `n` must be at least 1: one caller passes 1, the other the size of a list it has
    // found not empty.
    const double ancho = double(ui::Tw(frmZonas->width())) / n;
    const double alto = ui::Tw(frmZonas->height());
    for (int i = 0; i < n; ++i) {
        QAbstractButton* b = Boton(cmdZona, i);
        b->setGeometry(ui::RectTw(ancho * i, 0, ancho, alto));
        b->setVisible(true);
    }
    OcultarDesde(cmdZona, n - 1);
}

void MapaVariable(QWidget* pctZona, ArregloBotones& cmdMesa, QWidget* frmZonas, ArregloBotones& cmdZona)
{
    cmdMesa.DescargarTodos();
    gMesas = DAO_Mesas().getMesasOcupadas();
    FilaDeZonas(frmZonas, cmdZona, 1);
    cmdZona.Item(0)->setText(QStringLiteral("Agregar Mesa"));

    const int n = int(gMesas.size());
    // The column count is the square root rounded up, and the rows are a ceiling division. Five
    // tables give 3 columns and (5 + 2) / 3 = 2 rows, so button 4 lands in column 1 of row 1,
    // counting from 0.
    const int columnas = int(std::ceil(std::sqrt(double(n))));
    const int filas = (n + columnas - 1) / columnas;
    const double ancho = double(ui::Tw(pctZona->width())) / columnas;
    const double alto = double(ui::Tw(pctZona->height())) / filas;
    for (int i = 0; i < n; ++i) {
        QAbstractButton* b = Boton(cmdMesa, i);
        b->setGeometry(ui::RectTw(ancho * (i % columnas), alto * (i / columnas), ancho, alto));
        b->setText(gMesas.at(i).IdMesa);
        b->setVisible(true);
    }
}

void MapaPlano(QWidget* pctZona, ArregloBotones& cmdMesa, QWidget* frmZonas, ArregloBotones& cmdZona)
{
    gMesas = DAO_Mesas().getMesas();
    // Separate factors stretch the plan to the picture without keeping its proportions. A picture
    // 4500 twips wide gives fx = 0.5, so a table with PosicionY 2000 starts 1000 twips from the
    // left.
    const double fy = ui::Tw(pctZona->height()) / kAltoDiseno;
    const double fx = ui::Tw(pctZona->width()) / kAnchoDiseno;
    if (gZonas.isEmpty() || gZonas.first().Nombre.isEmpty()) return;

    const int zonas = int(gZonas.size());
    FilaDeZonas(frmZonas, cmdZona, zonas);
    for (int i = 0; i < zonas; ++i)
        cmdZona.Item(i)->setText(gZonas.at(i).Nombre);

    for (int i = 0; i < gMesas.size(); ++i) {
        const TipoPosicionMesa& m = gMesas.at(i);
        QAbstractButton* b = Boton(cmdMesa, i);
        b->setText(m.IdMesa);
        b->setGeometry(ui::RectTw(fx * m.PosicionY, fy * m.PosicionX, fx * m.Ancho, fy * m.Alto));
        b->setVisible(true);
    }
    OcultarDesde(cmdMesa, int(gMesas.size()) - 1);
}

}  // namespace

void CargarMapaMesas(QWidget* pctZona, ArregloBotones& cmdMesa, QWidget* frmZonas, ArregloBotones& cmdZona)
{
    try {
        if (!pctZona || !frmZonas) throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Falta el mapa de mesas"));
        // Loaded in both modes, since MostrarZonaMesas takes its pictures from this list.
        gZonas = DAO_Zonas().ListaZonas();
        if (gComandaMesaVariable)
            MapaVariable(pctZona, cmdMesa, frmZonas, cmdZona);
        else
            MapaPlano(pctZona, cmdMesa, frmZonas, cmdZona);
    } catch (const std::exception& e) {
        qWarning("Mapa de mesas: %s", e.what());
    }
}

void MostrarZonaMesas(const QString& zona, ArregloBotones& cmdMesa, QLabel* pctZona)
{
    // Text that is not a number becomes -1, which leaves the picture alone and shows only tables
    // whose Zona is -1.
    const int z = vb::IsNumeric(zona) ? vb::CInt(zona) : -1;
    // The zone's picture, stretched to the map; a zone beyond the list keeps the picture.
    if (pctZona && z >= 0 && z < gZonas.size()) {
        pctZona->setScaledContents(true);
        pctZona->setPixmap(gZonas.at(z).Imagen);
    }
    for (int i = 0; i < gMesas.size(); ++i) {
        // Item is asked only for buttons known to exist, because gMesas can be filled before its
        // buttons are loaded.
        if (!cmdMesa.Existe(i)) continue;
        cmdMesa.Item(i)->setVisible(gMesas.at(i).Zona == z);
    }
}

}  // namespace ModuleMesas
