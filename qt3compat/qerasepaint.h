#pragma once

#include "qt3compat/qt3compat_export.h"

#include <QObject>

#include <functional>

namespace Qt3 {

// A widget's paint over its erase pixmap waits, while the widget is hidden or a batch lives,
// until somebody reads the pixmap (the widget's paint event, a child drawing what lies behind
// it) or the last batch ends: a widget told of several changes before it is drawn, as when a
// window is built and bound and its values arrive one by one, paints its state once. Batches
// nest; they belong to the Qt thread, and paints asked for on another thread are made at once.
class QT3COMPAT_EXPORT ErasePaintBatch
{
public:
    ErasePaintBatch();
    ~ErasePaintBatch();
    ErasePaintBatch(const ErasePaintBatch&) = delete;
    ErasePaintBatch& operator=(const ErasePaintBatch&) = delete;

private:
    bool m_counted = false;
};

namespace detail {

using PendingPaint = std::function<void()>;

// Keeps paint for w when a batch is open or w is hidden (the one waiting before it goes: each
// paints the whole state) and answers true; false when paint is to be made now.
QT3COMPAT_EXPORT bool deferErasePaint(const QObject* w, bool hidden, PendingPaint paint);
// The paint waiting for w, taken away; empty when none waits or w has gone.
QT3COMPAT_EXPORT PendingPaint takeErasePaint(const QObject* w);

} // namespace detail
} // namespace Qt3
