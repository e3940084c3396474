#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

// The console's running time code (hours, minutes, seconds, frames) or its date, as the console
// reports them. While it is shown it has the console stream its time-code counter; the
// messages arrive through the binding's observer callback and the display repaints at a
// limited rate, refreshed by the server after every observer event it delivers.
class QTimer;

class CTimeDisplay : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(int updateFrequency READ updateFrequency WRITE setUpdateFrequency)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)

public:
    using TimeBytes = std::array<std::uint8_t, 5>;

    // Where the mode byte and the four fields sit in a time-code message.
    static constexpr int kTimeBytesOffset = 6;
    // The console stops its stream unless it is asked again within this time.
    static constexpr qint64 kRenewalMs = 8000;

    explicit CTimeDisplay(QWidget* parent = nullptr, const char* name = nullptr);
    ~CTimeDisplay() override;

    QObject* proxyObject() override { return this; }

    int updateFrequency() const { return m_updateFrequency < 1 ? 25 : m_updateFrequency; }
    int pendingUpdates() const { return m_pendingUpdates; }
    int paintCount() const { return m_paintCount; }
    int rejectedMessages() const { return m_rejected; }
    QString text() const { return m_text; }
    const TimeBytes& timeBytes() const { return m_time; }
    QElapsedTimer& renewalClock() { return m_renewalClock; }

    // The refresh interval in milliseconds of an updateFrequency setting.
    static int refreshInterval(int updateFrequency);
    // Whether the rate rule paints: the interval has passed since the mark and a message waits.
    static bool paintDue(qint64 sinceMarkMs, int updateFrequency, int pendingUpdates);
    // Whether the five bytes are a time code or a date the display can show.
    static bool plausible(const TimeBytes& t);
    // The text of a time code (frameSetting 1 and 3 add a full stop) or of a date.
    static QString format(const TimeBytes& t, int frameSetting);

    void reqTimeCodeCounter(bool on);

    QSize sizeHint() const override;

    // TMemProxy
    void connectMemAPI() override {}
    // Bound to no parameter: binding it neither shows nor hides it, its owner does.
    bool disableAutoHide() const override { return true; }

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setUpdateFrequency(int frequency) { m_updateFrequency = frequency; }
    void updateIfNeeded();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void renewIfDue();
    // The console's frame setting; -1 without a server.
    int frameSetting() const;

    int m_updateFrequency = 20;
    int m_pendingUpdates = 0;
    int m_paintCount = 0;
    int m_rejected = 0;
    mutable QString m_text;
    mutable QPixmap m_buffer;
    TimeBytes m_time{};
    QElapsedTimer m_renewalClock;
    // Paints a reading that waited for the interval when no later message comes to do it.
    QTimer* m_catchUp = nullptr;
    mutable int m_dateOffset = 0;
    mutable int m_baseline = 0;
};

// Carries a stream request made off the Qt thread over to it.
void reqTimeCodeCounter_bridge(QObject* object, int on);
