#pragma once
// A scroll bar's state as its style sees it, to find its parts (slider, arrows, track)
// where a finger or the mouse would press them.
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

inline QStyleOptionSlider OpcionBarra(const QScrollBar* barra)
{
    QStyleOptionSlider o;
    o.initFrom(barra);
    o.subControls = QStyle::SC_All;
    o.orientation = barra->orientation();
    o.minimum = barra->minimum();
    o.maximum = barra->maximum();
    o.sliderPosition = barra->sliderPosition();
    o.sliderValue = barra->value();
    o.singleStep = barra->singleStep();
    o.pageStep = barra->pageStep();
    o.upsideDown = barra->invertedAppearance();
    return o;
}
