#pragma once
// Module Module2: moving the mouse pointer onto a control (a side of its rectangle on
// the screen, or its centre), so that a touch screen's next tap lands on it.

#include <QString>

class QWidget;

namespace Module2 {

// Moves the pointer to the point of ctl's rectangle on the screen that `lado` names,
// upper-cased: "T", "B", "L", "R" (the middle of that side, one pixel inside), "LT"/"TL",
// "LB"/"BL", "RT"/"TR", "RB"/"BR" (that corner, one pixel inside), anything else the
// centre; x0 and y0 are then added. A centre is rounded halves to even. A point outside
// the 32-bit range raises vb::Error 6 (overflow).
void MoverCursorA(QWidget* ctl, const QString& lado, qint32 y0, qint32 x0);

}  // namespace Module2
