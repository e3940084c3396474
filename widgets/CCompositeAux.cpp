/*
 * Runs a column of send bars inside one widget, with the bars as plain child objects that it
 * places, paints and feeds with mouse events. setNumChildren creates the bars, setNamedAddress
 * gives each its numbered address, and layout sets their positions. A press goes through
 * findChild, which tells a bar from the switch area beside it; the result stays in m_pressedChild
 * and m_hitKind until the release. Child count, alternative address and start index have to be set
 * before the named address, since setting them later does not hand out addresses again.
 */
#include "widgets/CCompositeAux.h"

#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CAuxChild.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Bars come in groups of four with a little more room between the groups.
constexpr int kGroupSize = 4;
// Added to the normal step after every fourth bar.
constexpr int kGroupGap = 3;

// The hit test's point lies a pixel left of and three pixels above the mouse.
QPoint hitPoint(const QPointF& p)
{
    return p.toPoint() - QPoint(1, 3);
}

QRect barArea(const CAuxChild* c)
{
    // The hit area is one pixel taller above and two below, so a bar 5 pixels high takes hits over
    // 8 rows, which equals the default separation and leaves no dead rows between bars.
    return c->rect().adjusted(0, -1, 0, 2);
}

QRect switchArea(const CAuxChild* c, int leftArea)
{
    // This rectangle covers the bar as well as the strip to its left, so callers that need to tell
    // them apart must test barArea first.
    return barArea(c).adjusted(-leftArea, 0, 0, 0);
}

} // namespace

CAuxChild* findChild(const QObjectList& children, QMouseEvent* e, int& hitKind, int leftArea)
{
    hitKind = 0;
    if (!e)
        return nullptr;
    const QPoint p = hitPoint(e->position());
    for (int i = 0; i < children.size(); ++i) {
        auto* c = qobject_cast<CAuxChild*>(children.at(i));
        if (!c)
            continue;
        if (barArea(c).contains(p))
            return c;
        if (switchArea(c, leftArea).contains(p)) {
            // The index counts all child objects, not just bars; adding 1 keeps the first child
            // distinct from 0, which means the bar itself.
            hitKind = i + 1;
            return c;
        }
    }
    return nullptr;
}

CCompositeAux::CCompositeAux(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
}

CCompositeAux::~CCompositeAux() = default;

QList<CAuxChild*> CCompositeAux::auxChildren() const
{
    QList<CAuxChild*> list;
    for (QObject* o : children())
        if (auto* c = qobject_cast<CAuxChild*>(o))
            list.append(c);
    return list;
}

// The thumb image doubles as the picture for on and post-fader, and its size is the size of each
// bar in layout.
QPixmap CCompositeAux::pictureForState(int state) const
{
    switch (state) {
    case kOffPostFader:
        return m_offPostFader;
    case kOffPreFader:
        return m_offPreFader;
    case kOnPostFader:
        return m_thumbImage;
    case kOnPreFader:
        return m_onPreFader;
    default:
        return QPixmap();
    }
}

// --- drawing ---

void CCompositeAux::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CCompositeAux::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QString CCompositeAux::classifyState() const
{
    return NS_PixmapProtocol::cacheKey("CCompositeAux/%1/%2", this, 0);
}

QPixmap CCompositeAux::lookupPixmapInCache()
{
    return QPixmap();
}

void CCompositeAux::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CCompositeAux::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    const QWidget* parent = parentWidget();
    // The parent's picture is shifted back by this widget's position: at (30, 40) it is drawn at
    // (-30, -40), so the part behind the widget shows through.
    if (parent && Qt3::hasErasePixmap(parent))
        p.drawPixmap(-x(), -y(), Qt3::erasePixmap(parent));
    for (CAuxChild* c : auxChildren())
        c->paintEventPrimitive(p);
}

void CCompositeAux::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    repaintScreenPrimitive(p, nullptr);
}

void CCompositeAux::refresh()
{
    updateErasePixmap(nullptr);
    update();
}

// --- children and addresses ---

void CCompositeAux::setNumChildren(int n)
{
    if (n == m_numChildren)
        return;
    // Cleared before the bars are deleted, or it would point to a freed object.
    m_pressedChild = nullptr;
    // auxChildren returns a separate list, so deleting the bars, which removes them from
    // children(), does not disturb the loop.
    qDeleteAll(auxChildren());
    m_numChildren = n;
    for (int i = 0; i < n; ++i)
        new CAuxChild(this);
    layout();
}

namespace {

// An address with its send number; an address not given yet stays empty.
QString numbered(const QString& address, int number)
{
    // QString::arg on a text without a place marker logs a warning, hence the test for an empty
    // address.
    return address.isEmpty() ? address : address.arg(number);
}

} // namespace

void CCompositeAux::setNamedAddress(const QString& address)
{
    if (address == namedAddress())
        return;
    m_namedAddress = address;
    const QObjectList list = children();
    for (int i = 0; i < list.size(); ++i) {
        auto* c = qobject_cast<CAuxChild*>(list.at(i));
        if (!c)
            continue;
        // With bars as the only children and a start index of 9, the first bar gets number 9, the
        // second 10. The partner gets the same number in the alternative address.
        const int number = i + m_childIndexStart;
        c->setNamedAddress(numbered(address, number));
        c->partner()->setNamedAddress(numbered(m_altNamedAddress, number));
    }
    TMemProxy::setNamedAddress(numbered(address, 1));
    // The stack's own binding keeps the text it was given.
    m_namedAddress = address;
}

void CCompositeAux::parseSymbolicAddress() const
{
    // The stack itself binds nothing: it only follows the window.
    m_channel = -2;
}

void CCompositeAux::applyConnection(int)
{
    const QList<CAuxChild*> list = auxChildren();
    // The last bar stands for the whole stack; without bars the widget's own binding decides. If
    // nothing is registered and no address was given, visibility stays as it was.
    const TMemProxy* binding = list.isEmpty() ? static_cast<const TMemProxy*>(this) : list.last();
    if (binding->registered()) {
        show();
        // An address that names no send level leaves the bars drawn but out of reach.
        const bool usable = list.isEmpty() || list.last()->bound();
        if (!usable)
            qCDebug(lcWidgets) << "CCompositeAux" << objectName() << "named address"
                               << namedAddress() << "names no send level";
        setEnabled(usable);
    } else if (!namedAddress().isEmpty()) {
        hide();
    }
}

TMemProxy* CCompositeAux::realMemoryProxy(QMouseEvent* e)
{
    int kind = 0;
    CAuxChild* c = ::findChild(children(), e, kind, m_childLeftEdge);
    if (!c)
        return nullptr;
    // Over the switch area the partner is the parameter meant, over the bar the send level.
    if (kind != 0)
        return c->partner();
    return c;
}

void CCompositeAux::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

void CCompositeAux::setUndoEnable(bool on)
{
    TMemProxy::setUndoEnable(on);
}

void CCompositeAux::setNumDefaultKind(int kind)
{
    TMemProxy::setNumDefaultKind(kind);
}

void CCompositeAux::setAltNamedAddress(const QString& address)
{
    m_altNamedAddress = address;
}

void CCompositeAux::setThumbImage(const QPixmap& pm)
{
    m_thumbImage = pm;
    layout();
}

void CCompositeAux::setOffPreFader(const QPixmap& pm)
{
    m_offPreFader = pm;
    layout();
}

void CCompositeAux::setOnPreFader(const QPixmap& pm)
{
    m_onPreFader = pm;
    layout();
}

void CCompositeAux::setOffPostFader(const QPixmap& pm)
{
    m_offPostFader = pm;
    layout();
}

void CCompositeAux::setTableId(int table)
{
    m_tableId = table;
}

void CCompositeAux::setHeaderSpace(int space)
{
    if (space == m_headerSpace)
        return;
    m_headerSpace = space;
    layout();
}

void CCompositeAux::setSeparation(int step)
{
    // The step is measured from the top of one bar to the top of the next, not as the gap between
    // them.
    if (step < 0 || step == m_separation)
        return;
    m_separation = step;
    layout();
}

void CCompositeAux::setChildIndexStart(int start)
{
    if (start <= 0 || start == m_childIndexStart)
        return;
    // Only stored: bars that already have an address keep their number until setNamedAddress gets
    // a different text.
    m_childIndexStart = start;
}

void CCompositeAux::layout()
{
    QPoint pos(m_childLeftEdge, m_headerSpace);
    int placed = 0;
    for (CAuxChild* c : auxChildren()) {
        c->setPos(pos);
        c->setSize(m_thumbImage.size());
        // With the defaults the bars start at y = 0, 8, 16 and 24, and the fifth at 24 + 3 + 8 =
        // 35.
        if (++placed % kGroupSize == 0)
            pos.ry() += kGroupGap;
        pos.ry() += m_separation;
    }
    update();
}

void CCompositeAux::valueChange(int value)
{
    // The text is sent only while a bar is held; changes from elsewhere just repaint.
    if (m_pressedChild && m_hitKind == 0 && m_server) {
        QString text;
        QPixmap picture;
        m_server->getDisplayStringForValue(m_channel + m_rangeOffset, m_tableId, text, picture,
                                           value, 0);
        emit textualValueChange(text);
    }
    refresh();
}

// --- mouse ---

void CCompositeAux::mousePressEvent(QMouseEvent* e)
{
    m_hitKind = 0;
    m_pressedChild = nullptr;
    if (e->button() != Qt::LeftButton)
        return;
    m_pressedChild = ::findChild(children(), e, m_hitKind, m_childLeftEdge);
    // A press on the switch area changes nothing yet; the release decides.
    if (!m_pressedChild || m_hitKind != 0)
        return;
    // Sent before the bar handles the press, as the end signal is sent after it handles the
    // release, so the pair encloses the bar's own work.
    emit alternativeDisplayBegin();
    m_pressedChild->mousePressEvent(e);
}

void CCompositeAux::mouseMoveEvent(QMouseEvent* e)
{
    if (m_pressedChild && m_hitKind == 0)
        m_pressedChild->mouseMoveEvent(e);
}

void CCompositeAux::mouseReleaseEvent(QMouseEvent* e)
{
    CAuxChild* c = m_pressedChild;
    if (!c)
        return;
    if (m_hitKind != 0) {
        // Releasing elsewhere cancels the switch. The area includes the bar, so slipping onto it
        // still toggles.
        if (switchArea(c, m_childLeftEdge).contains(hitPoint(e->position()))) {
            CSimpleNotifier* partner = c->partner();
            partner->setValue(!partner->getValue());
        }
    } else {
        c->mouseReleaseEvent(e);
        emit alternativeDisplayEnd();
    }
    m_pressedChild = nullptr;
}
