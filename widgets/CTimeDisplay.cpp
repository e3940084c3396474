/*
 * Shows a running time code or a date that the console streams while the widget is visible.
 * process checks and stores the five bytes and counts a changed reading as pending; updateIfNeeded
 * then repaints at once if the refresh interval has passed, or starts a timer for the remainder.
 * The paint event clears the count and restarts the server's time mark, from which the next
 * interval is measured. Showing and hiding switch the stream on and off, and renewIfDue repeats
 * the request to keep it alive.
 */
#include "widgets/CTimeDisplay.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPIBasic.h"
#include "widgets/WidgetsLog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The widest text: a time code with its full stop.
const QString kWidestText = QStringLiteral("00:00:00.00.");
// Measured to line the date up with the right edge of the wider time code.
const QString kDateWidth = QStringLiteral("0000.00.00");

struct FrameSettingAddress
{
    int element = -1;
    int index = -1;
};

// Looked up on the first call and kept for the life of the program, including a failure, which
// stays -1.
const FrameSettingAddress& frameSettingAddress()
{
    static const FrameSettingAddress address = [] {
        FrameSettingAddress a;
        a.element = NS_LookupUtility::globalElement("kSetupTimeReference");
        if (a.element >= 0)
            a.index = NS_LookupUtility::parameterIndex(a.element, "kTimeRefFrames");
        return a;
    }();
    return address;
}

} // namespace

void reqTimeCodeCounter_bridge(QObject* object, int on)
{
    if (auto* display = qobject_cast<CTimeDisplay*>(object))
        display->reqTimeCodeCounter(on != 0);
}

CTimeDisplay::CTimeDisplay(QWidget* parent, const char* name) : QWidget(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, Qt3::WStaticContents | Qt3::WNoAutoErase | Qt3::WStyle_StaysOnTop);
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
    m_renewalClock.start();
    m_catchUp = new QTimer(this);
    m_catchUp->setSingleShot(true);
    connect(m_catchUp, &QTimer::timeout, this, &CTimeDisplay::updateIfNeeded);
}

CTimeDisplay::~CTimeDisplay()
{
    // A shown window that is deleted is hidden only once this part of it is gone: the console
    // would go on streaming with no display to show it.
    if (isVisible())
        reqTimeCodeCounter(false);
}

// --- the rate rule and the text ---

int CTimeDisplay::refreshInterval(int updateFrequency)
{
    // A quarter of the setting is the number of paints a second: 20 gives 5 and so 200 ms. A
    // setting of 0 or less uses 6, which gives 166 ms.
    int divisor = updateFrequency > 0 ? updateFrequency >> 2 : 6;
    // Settings of 1 to 3 would divide by 0: they refresh once a second.
    if (divisor < 1)
        divisor = 1;
    return 1000 / divisor;
}

bool CTimeDisplay::paintDue(qint64 sinceMarkMs, int updateFrequency, int pendingUpdates)
{
    // The comparison is strict: at an interval of 200 ms a reading is due after 201.
    return pendingUpdates > 0 && sinceMarkMs > refreshInterval(updateFrequency);
}

// Each byte must fit in 7 bits. A first byte other than 0 marks a date, where month and day are
// checked; 0 marks a time code, which ends at 23:59:59 and frame 29.
bool CTimeDisplay::plausible(const TimeBytes& t)
{
    for (const std::uint8_t b : t)
        if (b > 0x7F)
            return false;
    if (t[0] != 0)
        return t[3] >= 1 && t[3] <= 12 && t[4] >= 1 && t[4] <= 31;
    return t[1] <= 23 && t[2] <= 59 && t[3] <= 59 && t[4] <= 29;
}

QString CTimeDisplay::format(const TimeBytes& t, int frameSetting)
{
    // The year comes in two 7-bit parts: 15 and 104 give 15 * 128 + 104 = 2024.
    if (t[0] != 0)
        return QString::asprintf("%04d.%02d.%02d", int(t[1]) * 128 + int(t[2]), int(t[3]),
                                 int(t[4]));
    const bool point = frameSetting == 1 || frameSetting == 3;
    return QString::asprintf(point ? "%02d:%02d:%02d.%02d." : "%02d:%02d:%02d.%02d", int(t[1]),
                             int(t[2]), int(t[3]), int(t[4]));
}

int CTimeDisplay::frameSetting() const
{
    const FrameSettingAddress& a = frameSettingAddress();
    if (!m_server || a.element < 0 || a.index < 0)
        return -1;
    return m_server->getIndParam(std::uint32_t(a.element), std::uint32_t(a.index), 0);
}

// --- the stream ---

void CTimeDisplay::reqTimeCodeCounter(bool on)
{
    if (!m_server)
        return;
    // Off the main thread the request travels as an event and comes back in through the bridge.
    // Without a target object it is dropped.
    if (!mainThreadRunning()) {
        if (QObject* target = CAppServer::MS())
            QApplication::postEvent(target,
                                    new TMarshallEvent(this, &reqTimeCodeCounter_bridge, on));
        return;
    }
    if (on) {
        m_renewalClock.restart();
        // The server is told which display to serve before the stream is requested.
        m_server->setTimeDisplay(this);
    }
    m_server->reqTimeCodeCounter(on, this);
}

void CTimeDisplay::renewIfDue()
{
    if (m_renewalClock.elapsed() <= kRenewalMs)
        return;
    m_renewalClock.restart();
    if (m_server)
        m_server->reqTimeCodeCounter(true, this);
}

void CTimeDisplay::process(const UINT8* data, int kind, UInt32)
{
    if (data && kind == 0) {
        TimeBytes t;
        // No length comes with the data, so a kind 0 message must hold at least 11 bytes: the
        // offset of 6 plus these five.
        std::memcpy(t.data(), data + kTimeBytesOffset, t.size());
        if (!plausible(t)) {
            // A damaged message would show a time that never was; the last one stays.
            ++m_rejected;
            qCDebug(lcWidgets) << "CTimeDisplay" << objectName() << "ignores the time bytes" << t[0]
                               << t[1] << t[2] << t[3] << t[4];
        } else if (t != m_time) {
            m_time = t;
            ++m_pendingUpdates;
        }
    }
    // The bytes are stored by now, so the posted event needs no data to show them.
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    updateIfNeeded();
    renewIfDue();
}

void CTimeDisplay::updateIfNeeded()
{
    if (!isVisible())
        return;
    renewIfDue();
    // Without a valid mark the largest number stands for "long ago", which makes a pending reading
    // due at once.
    qint64 sinceMark = std::numeric_limits<qint64>::max();
    if (m_server && m_server->timeDisplayMark().isValid())
        sinceMark = m_server->timeDisplayMark().elapsed();
    if (paintDue(sinceMark, m_updateFrequency, m_pendingUpdates)) {
        // repaint() paints before it returns, so the count is cleared and the mark restarted by
        // then; update() would leave both for later.
        repaint();
        return;
    }
    // The last reading of a counter that stopped would otherwise stay unshown until the next
    // message, which may never come.
    if (m_pendingUpdates > 0 && !m_catchUp->isActive())
        m_catchUp->start(int(std::max<qint64>(1, refreshInterval(m_updateFrequency) + 1 -
                                                     std::min<qint64>(sinceMark, 1 << 20))));
}

// --- drawing ---

QSize CTimeDisplay::sizeHint() const
{
    // Although const, this prepares the drawing: it sets the baseline, the buffer and the date
    // offset that paintEvent uses. It also puts the widest text into m_text, which stays there
    // until a paint replaces it.
    m_text = kWidestText;
    const QFontMetrics fm(font());
    const int w = fm.boundingRect(m_text).width();
    m_baseline = fm.ascent() * 80 / 100;
    const QSize size(w + 10, m_baseline + 10);
    if (m_buffer.size() != size)
        m_buffer = QPixmap(size);
    m_dateOffset = w - fm.boundingRect(kDateWidth).width();
    return size;
}

void CTimeDisplay::paintEvent(QPaintEvent*)
{
    // Any paint shows the newest reading, whatever caused it, so nothing is pending afterwards and
    // the interval starts over.
    m_pendingUpdates = 0;
    ++m_paintCount;
    if (m_server)
        m_server->timeDisplayMark().restart();
    // The widget may be painted before a layout has asked for its size, and then there is no
    // buffer yet.
    if (m_buffer.isNull())
        sizeHint();
    int x = 5;
    if (m_time[0] != 0) {
        m_text = format(m_time, 0);
        x = m_dateOffset + 5;
    } else if (m_server) {
        // The frame setting is fetched at each paint of a time code, so a change on the console
        // appears with the next one.
        m_text = format(m_time, frameSetting());
    }
    {
        // The enclosing block ends this painter before the buffer is drawn to the widget.
        QPainter p(&m_buffer);
        p.fillRect(m_buffer.rect(), palette().brush(backgroundRole()));
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        p.drawText(x, m_baseline + 7, m_text);
    }
    QPainter w(this);
    w.drawPixmap(0, 0, m_buffer);
}

void CTimeDisplay::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    reqTimeCodeCounter(true);
}

void CTimeDisplay::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    reqTimeCodeCounter(false);
}

// --- binding accessors ---

void CTimeDisplay::reloadMemoryAPIValues()
{
    // With null data process stores nothing and goes on to paint a pending reading and renew the
    // request.
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CTimeDisplay)
