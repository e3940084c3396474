#include "qt3compat/qerasepaint.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThread>

#include <algorithm>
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
    std::size_t sweepAt = 1024;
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

// Hidden widgets that went or were painted meanwhile leave their places behind.
void sweep(WaitingPaints& paints)
{
    std::vector<Waiting> kept;
    paints.place.clear();
    for (Waiting& entry : paints.order) {
        if (!entry.paint || !entry.widget)
            continue;
        paints.place.insert(entry.widget.data(), kept.size());
        kept.push_back(std::move(entry));
    }
    paints.order = std::move(kept);
    paints.sweepAt = std::max<std::size_t>(1024, paints.order.size() * 2);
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

ErasePaintBatch::ErasePaintBatch() : m_counted(onQtThread())
{
    if (m_counted)
        ++waiting().depth;
}

ErasePaintBatch::~ErasePaintBatch()
{
    if (!m_counted)
        return;
    WaitingPaints& paints = waiting();
    if (--paints.depth == 0 && !paints.flushing)
        flushAll(paints);
}

namespace detail {

bool deferErasePaint(const QObject* w, bool hidden, PendingPaint paint)
{
    WaitingPaints& paints = waiting();
    if ((paints.depth == 0 && !hidden) || !w || !paint || w->thread() != QThread::currentThread() ||
        !onQtThread())
        return false;
    const auto it = paints.place.constFind(w);
    if (it != paints.place.cend() && paints.order[*it].widget == w) {
        paints.order[*it].paint = std::move(paint);
        return true;
    }
    if (paints.order.size() >= paints.sweepAt && !paints.flushing)
        sweep(paints);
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
