#pragma once
// clsLabelDrag: drags a label within its container with the left mouse button (see ArrastreControl).

#include "ArrastreControl.h"

class clsLabelDrag : public ArrastreControl {
public:
    explicit clsLabelDrag(QObject* parent = nullptr) : ArrastreControl(parent) {}
    // Binds the class to the label; a later call is ignored.
    void Class_Init(QWidget* ControlLabel) { Vincular(ControlLabel); }
};
