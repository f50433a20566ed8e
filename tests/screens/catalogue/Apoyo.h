#pragma once
// What the catalogue screen tests share: clicks on buttons and grid cells as a user makes
// them, and a small catalogue (classes, supplies, products) to work on.

#include "CajasModales.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"

#include <QAbstractButton>
#include <QtTest>

namespace apoyo {

inline void clic(BtnGeneral* b)
{
    QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
}

inline void clic(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// A click on a grid cell, where it is drawn now.
inline void clicCelda(FlexGrid* g, int fila, int col)
{
    const QRect celda = g->RectanguloCelda(fila, col);
    QVERIFY2(!celda.isEmpty(), "la celda no esta a la vista");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, celda.center()));
}

// The settings a catalogue works with: four-digit class prefixes and running numbers.
inline void ajustes()
{
    gLongitudPrefijoInv = 4;
    gDigitosCodigoInv = 4;
    gDigitosSubCategoriaInv = 4;
    gRegimen = QStringLiteral("Comun");
    gFechaTrabajo = QDate(2026, 3, 10);
    gNombreEstablecimiento = QStringLiteral("El Fogón");
    // The lists of the screens' drop-downs, as start-up installs them.
    DAO_Productos::RegistrarFuentesListas();
}

inline void restaurarAjustes()
{
    gLongitudPrefijoInv = 0;
    gDigitosCodigoInv = 0;
    gDigitosSubCategoriaInv = 0;
    gRegimen.clear();
    gFechaTrabajo = QDate();
    gNombreEstablecimiento.clear();
    gProductosVenta.clear();
}

}  // namespace apoyo
