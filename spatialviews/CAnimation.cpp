/*
 * Turns elapsed milliseconds into a frame number and keeps the owner repainting while a play runs.
 * play() sets length, direction and starting point and starts the timer, whose ticks merely ask
 * for a repaint; draw(), called from the owner's painting, moves the time on and stops the timer.
 * The timer's active state is the single record of whether a play is running.
 */
#include "spatialviews/CAnimation.h"

#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace AutoDopplerHelpers {

namespace {

// A monotonic clock: a wall-clock time would jump at midnight or when the clock is set and
// leave a play stuck half-way.
qint64 monotonicMilliseconds()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

} // namespace

CAnimation::CAnimation(QWidget* owner) : m_owner(owner)
{
    connect(&m_timer, &QTimer::timeout, this, &CAnimation::requestDraw);
}

CAnimation::~CAnimation() = default;

bool CAnimation::isPlaying() const
{
    return m_timer.isActive();
}

void CAnimation::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

qint64 CAnimation::now() const
{
    return m_clock ? m_clock() : monotonicMilliseconds();
}

void CAnimation::play(int playTime, int frames, bool reverse)
{
    m_playTime = std::max(0, playTime);
    m_reverse = reverse;
    m_frameCount = std::max(1, frames);
    m_lastStep = now();
    if (!isPlaying())
        m_elapsed = reverse ? m_playTime : 0;
    else
        m_elapsed = std::clamp(m_elapsed, 0, m_playTime);
    m_timer.start(RequestDrawInterval);
    requestDraw();
}

int CAnimation::currentFrame() const
{
    // A play of no time stands at once on the last frame of its direction.
    if (m_playTime <= 0)
        return m_reverse ? 0 : m_frameCount - 1;
    const double perFrame = double(m_playTime) / double(m_frameCount);
    // With 100 ms over 5 frames a frame lasts 20 ms: 20 gives 0, 21 gives 1 and 100 gives 4, while
    // 0 gives -1 and needs the clamp.
    const int f = int(std::ceil(double(m_elapsed) / perFrame)) - 1;
    return std::clamp(f, 0, m_frameCount - 1);
}

void CAnimation::draw(QPainter* painter)
{
    if (!isPlaying())
        return;
    const qint64 t = now();
    // A newly set clock may read earlier than m_lastStep; the step then counts as zero instead of
    // moving the play the wrong way.
    const qint64 d = std::max<qint64>(0, t - m_lastStep);
    m_lastStep = t;
    const qint64 moved = m_reverse ? qint64(m_elapsed) - d : qint64(m_elapsed) + d;
    m_elapsed = int(std::clamp<qint64>(moved, 0, m_playTime));
    const int f = currentFrame();
    if (painter)
        drawFrame(painter, f);
    if (f == (m_reverse ? 0 : m_frameCount - 1)) {
        m_timer.stop();
        requestDraw();
    }
}

void CAnimation::requestDraw()
{
    if (m_owner)
        m_owner->update();
}

} // namespace AutoDopplerHelpers
