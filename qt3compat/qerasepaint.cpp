#include "qt3compat/qerasepaint.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThread>

#include <vector>

namespace Qt3 {

namespace {

struct Waiting
{
    QPointer<const QObject> widget;
    detail::PendingPaint paint;
};

// The paints waiting in the order they were first asked for, and where each widget's is; the
// Qt thread's alone.
struct WaitingPaints
{
    int depth = 0;
    bool flushing = false;
    std::vector<Waiting> order;
    QHash<const QObject*, std::size_t> place;
};

WaitingPaints& waiting()
{
    static WaitingPaints paints;
    return paints;
}

bool onQtThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void flushAll(WaitingPaints& paints)
{
    paints.flushing = true;
    // A paint may read another widget's pixmap (which takes its paint first) or open a batch
    // of its own: the list is walked as it stands at each step.
    for (std::size_t i = 0; i < paints.order.size(); ++i) {
        Waiting& entry = paints.order[i];
        if (!entry.paint)
            continue;
        const QPointer<const QObject> widget = entry.widget;
        detail::PendingPaint paint = std::move(entry.paint);
        entry.paint = nullptr;
        paints.place.remove(widget.data());
        if (widget)
            paint();
    }
    paints.order.clear();
    paints.place.clear();
    paints.flushing = false;
}

} // namespace

ErasePaintBatch::ErasePaintBatch()
{
    if (onQtThread())
        ++waiting().depth;
}

ErasePaintBatch::~ErasePaintBatch()
{
    if (!onQtThread())
        return;
    WaitingPaints& paints = waiting();
    if (--paints.depth == 0 && !paints.flushing)
        flushAll(paints);
}

namespace detail {

bool deferErasePaint(const QObject* w, PendingPaint paint)
{
    WaitingPaints& paints = waiting();
    if (paints.depth == 0 || !w || !paint || w->thread() != QThread::currentThread() ||
        !onQtThread())
        return false;
    const auto it = paints.place.constFind(w);
    if (it != paints.place.cend() && paints.order[*it].widget == w) {
        paints.order[*it].paint = std::move(paint);
        return true;
    }
    paints.place.insert(w, paints.order.size());
    paints.order.push_back({w, std::move(paint)});
    return true;
}

PendingPaint takeErasePaint(const QObject* w)
{
    WaitingPaints& paints = waiting();
    if (paints.place.isEmpty() || !w || !onQtThread())
        return {};
    const auto it = paints.place.constFind(w);
    if (it == paints.place.cend())
        return {};
    Waiting& entry = paints.order[*it];
    paints.place.erase(it);
    PendingPaint paint = std::move(entry.paint);
    entry.paint = nullptr;
    return entry.widget == w ? paint : PendingPaint();
}

} // namespace detail
} // namespace Qt3
