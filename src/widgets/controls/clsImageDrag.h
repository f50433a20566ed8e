#pragma once
// clsImageDrag: drags an image within its container with the left mouse button (see ArrastreControl).

#include "ArrastreControl.h"

class clsImageDrag : public ArrastreControl {
public:
    explicit clsImageDrag(QObject* parent = nullptr) : ArrastreControl(parent) {}
    // Binds the class to the image control; a later call is ignored.
    void Class_Init(QWidget* ElImage) { Vincular(ElImage); }
};
