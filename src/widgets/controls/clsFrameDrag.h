#pragma once
// clsFrameDrag: drags a frame within its container with the left mouse button (see ArrastreControl).

#include "ArrastreControl.h"

class clsFrameDrag : public ArrastreControl {
public:
    explicit clsFrameDrag(QObject* parent = nullptr) : ArrastreControl(parent) {}
    // Binds the class to the frame; a later call is ignored.
    void Class_Init(QWidget* ControlFrame) { Vincular(ControlFrame); }
};
