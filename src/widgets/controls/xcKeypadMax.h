#pragma once
// xcKeypadMax: the large numeric keypad (sign-in key, number dialog): the same keys and
// KeyPress values as xcKeypad, with keys 1800 x 1200 twips in Arial 20.25 points.
// Created at 5800 x 6600 twips.

#include "xcKeypad.h"

class xcKeypadMax : public xcKeypad {
    Q_OBJECT
public:
    explicit xcKeypadMax(QWidget* parent = nullptr);

private:
    static Medidas MedidasGrandes();
};
