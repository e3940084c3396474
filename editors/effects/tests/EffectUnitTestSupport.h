#pragma once

#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "server/TMemAPI.h"

#include <QApplication>
#include <QWheelEvent>

// A write to the editor's model as the console's change of it arrives: the windows follow it,
// nothing goes to the console.
inline void writeModel(TMemAPI& server, int element, int index, int channel, int value)
{
    server.setIndParam(element, index, channel, value, TMemAPI::dirtyAllWOhvFlags(),
                       TMemAPI::kNoPost);
}

// Loads an effect type into a unit with its utility flag; an add-on type goes in only while
// it is enabled, so its enable is set first. True when the unit then holds the type.
inline bool loadEffect(TMemAPI& server, int unit, int type, int utility = 1)
{
    constexpr int kEffectTypeIndex = 49;
    constexpr int kEffectUtilityIndex = 53;
    writeModel(server, kEffectAddOnEnable, 0, type & 0xFF, 1);
    writeModel(server, kEffect, kEffectTypeIndex, unit, type);
    writeModel(server, kEffect, kEffectUtilityIndex, unit, utility);
    return (server.getIndParam(kEffect, kEffectTypeIndex, unit) & 0xFF) == (type & 0xFF);
}

// Attaches an editor to a unit as its opener does: binds it to the unit's channel, gives it the
// server while the server answers that unit, shows it and evaluates it; then lets the loop run
// for the first reports.
template <class Editor>
void attachToUnit(TMemAPI& server, Editor& editor, int unit)
{
    server.assignServerChannel(&editor, unit);
    server.setUnitUnderConstruction(unit);
    editor.postInitialize(server);
    server.setUnitUnderConstruction(-1);
    editor.show();
    editor.effectChanged();
    runHostLoopFor(20);
}

// A turn of the mouse wheel by steps notches over the point of a knob, as one event.
inline void turnWheel(QWidget* w, int steps, const QPointF& at)
{
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}
