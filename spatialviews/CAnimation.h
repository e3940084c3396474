#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QPainter;
class QWidget;

namespace AutoDopplerHelpers {

// The timing of a hover animation: the elapsed play time picks the frame, so a slow repaint
// skips frames rather than slowing the play. The owner draws it from its paint code; while it
// plays a 1 ms timer keeps the owner repainting, and after the last frame of its direction it
// stops and asks for one more repaint without it. Qt thread only.
class CAnimation : public QObject
{
    Q_OBJECT

public:
    static constexpr int RequestDrawInterval = 1;

    // The clock, in milliseconds of a monotonic time; tests set their own.
    using Clock = std::function<qint64()>;

    explicit CAnimation(QWidget* owner);
    ~CAnimation() override;

    bool isPlaying() const;

    // Starts a play of playTime ms over frames frames (fewer than 1 count as 1), or, while
    // playing, redirects it from where it stands.
    virtual void play(int playTime, int frames, bool reverse);
    // Advances the play and draws its frame; nothing while idle. A null painter advances the
    // play without drawing.
    virtual void draw(QPainter* painter);

    void setClock(Clock clock);

    int playTime() const { return m_playTime; }
    int frameCount() const { return m_frameCount; }
    int elapsed() const { return m_elapsed; }
    bool isReverse() const { return m_reverse; }
    QWidget* owner() const { return m_owner; }
    // The frame the elapsed time stands at, 0 to frameCount() - 1.
    int currentFrame() const;

protected:
    // Frame 0 to frameCount() - 1.
    virtual void drawFrame(QPainter* painter, int frame) = 0;

protected slots:
    void requestDraw();

private:
    qint64 now() const;

    QWidget* m_owner = nullptr;
    int m_playTime = 0;
    int m_frameCount = 0;
    qint64 m_lastStep = 0;
    QTimer m_timer;
    int m_elapsed = 0;
    bool m_reverse = false;
    Clock m_clock;
};

} // namespace AutoDopplerHelpers
