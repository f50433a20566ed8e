#pragma once
// clsPicDrag: drags a picture box within its container with the left mouse button (see ArrastreControl).

#include "ArrastreControl.h"

class clsPicDrag : public ArrastreControl {
public:
    explicit clsPicDrag(QObject* parent = nullptr) : ArrastreControl(parent) {}
    // Binds the class to the picture box; a later call is ignored.
    void Class_Init(QWidget* PicBox) { Vincular(PicBox); }
};
