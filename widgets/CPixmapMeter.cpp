/*
 * Shows a meter as one frame of a picture strip, chosen by looking the incoming level up in a
 * table of bounds. The table is the server's when the meter is bound and its table id yields one,
 * otherwise the widget's own. process() turns level bytes into a frame index, and painting draws
 * the strip from that frame's offset. The frame count ties this together: it divides the strip,
 * sizes the widget's own table and limits the index.
 */
#include "widgets/CPixmapMeter.h"

#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CMeter.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/WidgetsLog.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

// A bound no 14-bit level reaches.
constexpr std::uint16_t kUnreached = 65535;

} // namespace

CPixmapMeter::CPixmapMeter(QWidget* parent, const char* name, Qt3::WFlags f) : CMeterWidget(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
    setupMeterTable();
}

CPixmapMeter::~CPixmapMeter()
{
    if (registered())
        unsubscribe();
}

void CPixmapMeter::setupMeterTable()
{
    TMemAPIBasic* server = m_server;
    if (memAPIReady() && server && m_meterTableId != 0) {
        int n = 0;
        const std::uint16_t* table = server->meterTable(m_meterTableId, n);
        if (table && n > 0) {
            m_usesBoundTable = false;
            m_table = table;
            // Capped at the last frame: 10 frames and a table of 20 entries give 9. m_table only
            // points at the server's data here; the widget does not own it.
            m_highestLevelIndex = std::max(0, std::min(n, m_nSubImages - 1));
            return;
        }
    }
    // The search stays within the bound table's entries.
    m_usesBoundTable = true;
    m_table = m_boundTable.data();
    m_highestLevelIndex = int(m_boundTable.size()) - 1;
}

// --- drawing ---

void CPixmapMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    repaintScreenPrimitive(p, nullptr);
}

QString CPixmapMeter::classifyState() const
{
    return QStringLiteral("CPixmapMeter/%1/%2").arg(objectName()).arg(m_currentFrame);
}

QPixmap CPixmapMeter::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

bool CPixmapMeter::validPicture() const
{
    // The width test rejects a null pixmap, so an image that did not load is neither drawn nor
    // used for sizing.
    return m_currentImage >= 0 && m_currentImage < m_pictures.size() &&
           m_pictures.at(m_currentImage).width() != 0;
}

void CPixmapMeter::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    if (!validPicture())
        return;
    const QPixmap& pm = m_pictures.at(m_currentImage);
    const int frames = std::max(1, m_nSubImages);
    QPoint source;
    // The division comes first, so each frame starts on a whole pixel: a strip 305 high with 10
    // frames has a step of 30, and frame 4 starts at 120. The 5 pixels left over lie past the last
    // frame.
    if (m_subDirection == ColImages)
        source.setY(pm.height() / frames * m_currentFrame);
    else
        source.setX(pm.width() / frames * m_currentFrame);
    // The source runs to the end of the strip, not of the frame; the fixed size set in
    // adjustParams() clips the later frames away.
    p.drawPixmap(QPoint(0, 0), pm, QRect(source, pm.rect().bottomRight()));
}

void CPixmapMeter::adjustParams()
{
    // Reloads every picture, then fixes the widget to one frame of the current one. Without a
    // valid picture the earlier size stays.
    m_pictures.clear();
    for (const QString& name : std::as_const(m_imageNames))
        m_pictures.append(NS_Utilities::loadPixmap(name, &m_pathPrefix));
    if (!validPicture())
        return;
    const QPixmap& pm = m_pictures.at(m_currentImage);
    const int frames = std::max(1, m_nSubImages);
    if (m_subDirection == RowImages)
        setFixedSize(pm.width() / frames, pm.height());
    else
        setFixedSize(pm.width(), pm.height() / frames);
}

// --- reading ---

void CPixmapMeter::process(const UINT8* data, int kind, UInt32)
{
    if (kind != 0)
        return;
    if (data)
        m_levelIndex =
            CMeter::levelIndex(m_table, m_highestLevelIndex, unsigned(data[0] << 7 | data[1]));
    if (m_levelIndex == m_currentFrame)
        return;
    // Here only the index has been stored; the frame and the widget stay untouched, since Qt
    // widgets may be updated only from the GUI thread. m_eventPosted keeps a burst of levels from
    // posting an event each.
    if (!mainThreadRunning()) {
        if (!m_eventPosted && m_server) {
            m_eventPosted = true;
            m_server->postObserverEvent(this);
        }
        return;
    }
    m_eventPosted = false;
    if (m_levelIndex < m_nSubImages) {
        m_currentFrame = m_levelIndex;
    } else {
        // An index past the last frame falls back to frame 0 rather than to the last one.
        m_currentFrame = 0;
        m_levelIndex = 0;
    }
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

void CPixmapMeter::resetMeter()
{
    m_levelIndex = 0;
    // Null data keeps the zero just stored; if frame 0 is already shown, process() returns without
    // a repaint.
    process(nullptr, 0, 0);
}

void CPixmapMeter::onlineChange(bool)
{
    resetMeter();
}

void CPixmapMeter::setCurrentImage(int index)
{
    if (index < 0 || index >= m_pictures.size())
        return;
    m_currentImage = index;
    // Pictures may differ in size, so the widget is fitted again before it is redrawn.
    adjustParams();
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

// --- binding ---

void CPixmapMeter::connectMemAPI()
{
    // The table is chosen again first, as the server's can be used only once the address is ready;
    // levels that arrive after the subscription then meet the right bounds.
    setupMeterTable();
    TMemAPIBasic* server = m_server;
    if (registered() && memAPIReady() && server)
        m_subscription.start(server, this, m_channel);
    else if (server && !memAPIReady())
        qCDebug(lcWidgets) << "CPixmapMeter" << objectName() << "named address" << namedAddress()
                           << "names no meter";
    resetMeter();
}

void CPixmapMeter::unsubscribe()
{
    m_subscription.end(m_server, this);
}

void CPixmapMeter::disconnectMemAPI()
{
    if (memAPIReady() && m_server && registered())
        unsubscribe();
    // Cleared last, because the test above needs registered() to still hold in order to end the
    // subscription.
    setFlag(kRegistered, false);
}

// --- properties ---

void CPixmapMeter::setImageList(const QString& list)
{
    const QStringList names = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names == m_imageNames)
        return;
    m_imageNames = names;
    adjustParams();
}

void CPixmapMeter::setPathPrefix(const QString& prefix)
{
    if (prefix == m_pathPrefix)
        return;
    m_pathPrefix = prefix;
    adjustParams();
}

void CPixmapMeter::applyBoundList()
{
    // Empty entries are kept here, unlike in the image list, because position matters: in "10;;20"
    // the 20 belongs to index 2. The values are hexadecimal, so "200" is 512, and larger ones are
    // capped at 65535. An entry that does not parse leaves its bound as it was, and entries beyond
    // the table are ignored.
    const QStringList entries = m_boundList.split(QLatin1Char(';'));
    const int n = std::min<int>(entries.size(), int(m_boundTable.size()));
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        const uint v = entries.at(i).trimmed().toUInt(&ok, 16);
        if (ok)
            m_boundTable[std::size_t(i)] = std::uint16_t(std::min<uint>(v, kUnreached));
    }
}

void CPixmapMeter::setBoundList(const QString& list)
{
    if (list == m_boundList)
        return;
    m_boundList = list;
    applyBoundList();
}

void CPixmapMeter::setMeterTableId(int id)
{
    // Only stores the id; setupMeterTable() looks the table up when the meter next connects.
    m_meterTableId = id;
}

void CPixmapMeter::setSubDirection(SubDirection direction)
{
    if (direction == m_subDirection)
        return;
    m_subDirection = direction;
    adjustParams();
}

void CPixmapMeter::setnSubImages(int n)
{
    // At least one frame keeps the bound table from being empty and its highest index from going
    // below 0.
    n = std::max(n, 1);
    if (n == m_nSubImages)
        return;
    m_boundTable.assign(std::size_t(n), kUnreached);
    m_nSubImages = n;
    // The resize reset every bound, so the stored list is applied again; the list and the frame
    // count can therefore be set in either order.
    applyBoundList();
    // The bound table has moved with the resize; the search keeps within its entries.
    if (m_usesBoundTable) {
        m_table = m_boundTable.data();
        m_highestLevelIndex = int(m_boundTable.size()) - 1;
    }
    adjustParams();
}
