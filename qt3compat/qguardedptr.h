#pragma once

#include <QPointer>

// Qt 3's guarded pointer: becomes null by itself when the object is deleted.
template <class T>
using QGuardedPtr = QPointer<T>;
