/*
 * Lights one of a list of pictures by comparing a meter level with a threshold. The server's
 * observer call delivers the level to process, while two notifiers deliver the on state and the
 * threshold to changeState and changeThreshold. Each of these stores its input, lets
 * thresholdState derive a picture number and hands that to setCurrentImage, which installs the
 * picture for the paint event. connectMemAPI sets up table, subscription and notifiers, and
 * disconnectMemAPI or the destructor takes the last two down.
 */
#include "widgets/CThresholdMeter.h"

#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/WidgetsLog.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

CThresholdMeter::CThresholdMeter(QWidget* parent, const char* name, Qt3::WFlags f) : CMeterWidget(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
    setFocusPolicy(Qt::ClickFocus);
}

CThresholdMeter::~CThresholdMeter()
{
    // The subscription and the notifiers refer to this object, so both must end before it is gone.
    if (registered())
        m_subscription.end(m_server, this);
    deleteNotifiers();
}

void CThresholdMeter::setupMeterThresholdTable()
{
    TMemAPIBasic* server = m_server;
    // By default the table is the object's own m_thresholdLevel, seen as an array of one entry.
    // m_table and m_highestIndex must change together, because thresholdState limits its index by
    // the second before reading the first.
    m_table = &m_thresholdLevel;
    m_highestIndex = 0;
    if (memAPIReady() && server && m_tableId != 0) {
        int n = 0;
        const std::uint16_t* table = server->meterTable(m_tableId, n);
        if (table && n > 0) {
            m_table = table;
            m_highestIndex = n - 1;
        }
    }
    // The old threshold indexed the previous table; 0 is valid in either one until the notifier
    // reports.
    m_threshold = 0;
}

int CThresholdMeter::thresholdState() const
{
    if (!m_online || m_state == 0)
        return 0;
    // The sign of the threshold is dropped and the result is limited to the table: with a highest
    // index of 127, -20 reads entry 20 and -200 reads entry 127. A level equal to the entry counts
    // as reached and gives 1.
    const int i = std::min(std::abs(m_threshold), m_highestIndex);
    return m_rawLevel < m_table[i] ? 2 : 1;
}

// --- drawing ---

QString CThresholdMeter::classifyState() const
{
    // The picture number is part of the name, so a lamp's different states get different names.
    return QStringLiteral("CThresholdMeter/%1/%2").arg(objectName()).arg(m_currentImage);
}

QPixmap CThresholdMeter::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void CThresholdMeter::paintEvent(QPaintEvent* e)
{
    // The lamp is the erase pixmap; Qt 6 does not erase with it on its own.
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
}

void CThresholdMeter::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    if (m_pictures.isEmpty())
        return;
    // While adjustParams reloads the list the current number may lie past its end; picture 0
    // stands in.
    const int i = m_currentImage >= 0 && m_currentImage < m_pictures.size() ? m_currentImage : 0;
    p.drawPixmap(0, 0, m_pictures.at(i));
}

void CThresholdMeter::setCurrentImage(int index)
{
    // A number without a picture leaves the lamp as it is. With two pictures loaded, state 2
    // therefore keeps the earlier picture.
    if (index < 0 || index >= m_pictures.size())
        return;
    m_currentImage = index;
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

void CThresholdMeter::adjustParams()
{
    m_pictures.clear();
    for (const QString& name : std::as_const(m_imageNames))
        m_pictures.append(NS_Utilities::loadPixmap(name, &m_pathPrefix));
    // The first picture sets the size of the lamp. If it failed to load, its width is 0 and the
    // widget keeps its size.
    if (!m_pictures.isEmpty() && m_pictures.first().width() != 0)
        setFixedSize(m_pictures.first().size());
    setCurrentImage(0);
}

// --- reading ---

void CThresholdMeter::process(const UINT8* data, int kind, UInt32)
{
    if (kind != 0)
        return;
    // The first byte carries the upper bits: bytes 2 and 5 give 2 * 128 + 5 = 261. The level is
    // stored before the thread check, so the posted event can work from it; null data keeps the
    // last level.
    if (data)
        m_rawLevel = data[0] << 7 | data[1];
    if (!mainThreadRunning()) {
        // One event is pending at a time. Levels that arrive meanwhile overwrite m_rawLevel, so
        // the event sees the newest one.
        if (!m_eventPosted && m_server) {
            m_eventPosted = true;
            m_server->postObserverEvent(this);
        }
        return;
    }
    // Reset before the state is computed, so that a level arriving during the rest of this call
    // posts an event of its own.
    m_eventPosted = false;
    const int state = thresholdState();
    if (state != m_currentImage)
        setCurrentImage(state);
}

void CThresholdMeter::triggerUpdate()
{
    setCurrentImage(thresholdState());
}

void CThresholdMeter::changeState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    triggerUpdate();
}

void CThresholdMeter::changeThreshold(int threshold)
{
    if (threshold == m_threshold)
        return;
    m_threshold = threshold;
    triggerUpdate();
}

void CThresholdMeter::onlineChange(bool on)
{
    // The level is cleared in both directions, so a lamp coming online does not show a reading
    // from before.
    m_rawLevel = 0;
    m_online = on;
    triggerUpdate();
}

void CThresholdMeter::resetMeter()
{
    // Unlike triggerUpdate this shows picture 0 whatever the on state says; the next reading
    // decides anew.
    m_rawLevel = 0;
    setCurrentImage(0);
}

// --- binding ---

// A notifier is unregistered from the server before it goes, so that the server never calls
// a deleted one.
void CThresholdMeter::deleteNotifiers()
{
    // Working on the addresses of both pointers lets the loop null them, so a repeated call does
    // nothing.
    for (CSimpleNotifier** n : {&m_stateNotifier, &m_thresholdNotifier}) {
        if (*n) {
            (*n)->disconnectMemAPI();
            delete *n;
            *n = nullptr;
        }
    }
}

void CThresholdMeter::connectMemAPI()
{
    setupMeterThresholdTable();
    TMemAPIBasic* server = m_server;
    if (memAPIReady() && server) {
        if (registered()) {
            m_subscription.start(server, this, m_channel);
            m_online = server->online();
            // Connecting again replaces the notifiers, since the addresses or the channel may have
            // changed. An empty address gets none, and its input then keeps its present value.
            deleteNotifiers();
            if (!m_stateAddress.isEmpty())
                m_stateNotifier = CSimpleNotifier::Create(*server, this, m_stateAddress, m_channel,
                                                          SLOT(changeState(int)));
            if (!m_thresholdAddress.isEmpty())
                m_thresholdNotifier = CSimpleNotifier::Create(
                    *server, this, m_thresholdAddress, m_channel, SLOT(changeThreshold(int)));
        }
    } else if (server) {
        qCDebug(lcWidgets) << "CThresholdMeter" << objectName() << "named address" << namedAddress()
                           << "names no meter";
    }
    m_rawLevel = 0;
    setCurrentImage(0);
}

void CThresholdMeter::disconnectMemAPI()
{
    if (memAPIReady() && m_server) {
        if (registered()) {
            m_subscription.end(m_server, this);
            m_online = false;
            deleteNotifiers();
        }
        m_rawLevel = 0;
        setCurrentImage(0);
    }
    // Cleared last, because the registered() test above must still see the old flag to end the
    // subscription.
    setFlag(kRegistered, false);
}

// --- properties ---

void CThresholdMeter::setImageList(const QString& list)
{
    // The position in the list is the state number. Empty entries are skipped, so "a;;b" makes b
    // picture 1.
    const QStringList names = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names == m_imageNames)
        return;
    m_imageNames = names;
    adjustParams();
}

void CThresholdMeter::setPathPrefix(const QString& prefix)
{
    if (prefix == m_pathPrefix)
        return;
    m_pathPrefix = prefix;
    adjustParams();
}

void CThresholdMeter::setStateNamedAddress(const QString& address)
{
    // Just stored; connectMemAPI reads it when it next creates the notifiers.
    m_stateAddress = address;
}

void CThresholdMeter::setThresholdNamedAddress(const QString& address)
{
    m_thresholdAddress = address;
}

void CThresholdMeter::setThresholdLevel(int level)
{
    // Limited before the cast, which would otherwise wrap: 70000 becomes 65535 and not 4464.
    m_thresholdLevel = std::uint16_t(std::clamp(level, 0, 65535));
}

void CThresholdMeter::setMeterThresholdTableId(int id)
{
    // Takes effect at the next connectMemAPI; 0 selects the single level of setThresholdLevel.
    m_tableId = id;
}
