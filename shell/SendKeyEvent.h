#pragma once

#include "platform/CarbonEvents.h"

class QWidget;

// Turns a platform keyboard event into a Qt key press and delivers it to target; true
// when it was delivered and taken.
bool SendKeyEvent(EventRef event, QWidget* target);
