#pragma once

#include "widgets/NS_Saturate.h"

#include <QPointer>
#include <QWheelEvent>

#include <cmath>
#include <cstdint>

// The wheel of the sliders: the value moves by whole steps only, and what a turn leaves over
// waits for the next one, as long as no other control takes a wheel event in between. A turn
// across the slider counts only over the slider itself.
namespace NS_WheelTurn {

// The leftover steps, with the control they belong to. Touched on the Qt thread only.
struct State
{
    QPointer<QObject> owner;
    float offset = 0;
};

// W needs rect(), value() and setValue(int); stepsOf(delta) gives a turn of delta eighths of a
// degree in steps of the value. An event that adds no whole step is ignored.
template <class W, class StepsOf>
void turn(W& w, QWheelEvent* e, Qt::Orientation orientation, State& state, StepsOf stepsOf)
{
    const QPoint angle = e->angleDelta();
    const Qt::Orientation turned = angle.y() != 0 ? Qt::Vertical : Qt::Horizontal;
    const int delta = turned == Qt::Vertical ? angle.y() : angle.x();
    if (turned != orientation && !w.rect().contains(e->position().toPoint())) {
        e->ignore();
        return;
    }
    if (state.owner != &w) {
        state.owner = &w;
        state.offset = 0;
    }
    state.offset += stepsOf(delta);
    if (std::fabs(state.offset) < 1) {
        e->ignore();
        return;
    }
    const int whole = int(std::trunc(state.offset));
    w.setValue(NS_Saturate::toInt(std::int64_t(w.value()) + whole));
    state.offset -= float(whole);
    e->accept();
}

} // namespace NS_WheelTurn
