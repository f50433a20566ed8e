/*
 * Supplies a larger set of key measures, in twips, to the base keypad's protected constructor.
 */
#include "xcKeypadMax.h"

xcKeypad::Medidas xcKeypadMax::MedidasGrandes()
{
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(20.25);
    letra.setBold(false);
    return {1800, 1200, 1920, 1320, 3735, 3720, 5800, 6600, letra};
}

xcKeypadMax::xcKeypadMax(QWidget* parent) : xcKeypad(MedidasGrandes(), parent) {}
