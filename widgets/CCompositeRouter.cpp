/*
 * Lays out a grid of routing buttons as child objects of one widget and picks their pictures
 * according to the console's surround mode. setNumChildren creates the buttons, connectMemAPI
 * gives them address, server and channel, and layout places them and fixes the widget's size.
 * applyConnection creates the notifiers for surround mode and bus assignments, whose changes come
 * back through handle_surroundModeChange and redraw the grid. getImage reads mode and assignment
 * from the server at the time of the call, so a repaint is enough to show a change.
 */
#include "widgets/CCompositeRouter.h"

#include "ElementNumbers.h"

#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CRouterChild.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace {

// Bounds the first index of s_maps and kSurroundLimit; getImage rejects modes outside it before
// touching either table.
constexpr int kSurroundModes = 4;
// Bounds the second index of s_maps. A longer row needs this number raised too, as getImage checks
// assignments against it.
constexpr int kAssignments = 8;

// By surround mode and then by a bus's surround assignment: the picture of the surround
// channel in the surround lists, or -k for plain picture k. Stereo has no map.
constexpr int s_maps[kSurroundModes][kAssignments] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 4, 7, -4, -5, -6, -7},
    {0, 1, 2, 3, 4, 6, -6, -7},
    {0, 1, 2, 3, 4, 5, 6, -7},
};
// The highest child index that carries a surround channel, by mode.
constexpr int kSurroundLimit[kSurroundModes] = {-1, 3, 5, 6};

const char* const kSurroundModeAddress = "00kSceneSurroundMode/kSurroundMode";
// One parameter for each mode above stereo, in mode order; getImage addresses the same parameter
// by number as mode - 1.
const char* const kBusAssignAddresses[] = {"kSetupSurrBusAssign/kSurr31BusAssign",
                                           "kSetupSurrBusAssign/kSurr51BusAssign",
                                           "kSetupSurrBusAssign/kSurr61BusAssign"};
constexpr int kBuses = 8;

QPixmap pictureAt(const QList<QPixmap>& list, int index)
{
    // A list shorter than the number of buttons gives a null picture instead of an access past its
    // end.
    return index >= 0 && index < list.size() ? list.at(index) : QPixmap();
}

} // namespace

CRouterChild* findChild(const QObjectList& children, QMouseEvent* e)
{
    if (!e)
        return nullptr;
    // Buttons are hit exactly within their rectangle; the first match in child order wins.
    const QPoint p = e->position().toPoint();
    for (QObject* o : children) {
        auto* c = qobject_cast<CRouterChild*>(o);
        if (c && c->rect().contains(p))
            return c;
    }
    return nullptr;
}

void observer_helper(TMemAPIBasic& server, const QString& address, QObject* composite)
{
    // The bus number goes in front of the address as two hex digits, so bus 0 gives a text
    // starting with 00 and bus 7 one starting with 07. The slot is looked up by its text at run
    // time, so renaming handle_surroundModeChange would still compile but no longer connect.
    for (int i = 0; i < kBuses; ++i)
        CSimpleNotifier::Create(server, composite, QString::asprintf("%02X", i) + address, i,
                                SLOT(handle_surroundModeChange(int)));
}

CCompositeRouter::CCompositeRouter(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
}

CCompositeRouter::~CCompositeRouter() = default;

QList<CRouterChild*> CCompositeRouter::routerChildren() const
{
    QList<CRouterChild*> list;
    for (QObject* o : children())
        if (auto* c = qobject_cast<CRouterChild*>(o))
            list.append(c);
    return list;
}

// Tracking takes precedence over the on state when the lists are chosen. In mode 1 a bus with
// assignment 2 maps to 4 and shows surround picture 4, while assignment 4 maps to -4 and shows
// plain picture 4.
QPixmap CCompositeRouter::getImage(bool on, bool tracking, int index) const
{
    const QList<QPixmap>& plain =
        tracking ? m_trackingPictures : (on ? m_onPictures : m_offPictures);
    const QList<QPixmap>& surround =
        tracking ? m_trackingPictures2 : (on ? m_onPictures2 : m_offPictures2);
    // Without a server neither mode nor assignment can be read, so the button shows its plain
    // picture.
    if (!m_server)
        return pictureAt(plain, index);
    const int mode = m_server->getIndParam(kSceneSurroundMode, 0, 0);
    // Stereo, unknown modes and buttons past the mode's surround channels use the plain lists. In
    // mode 1 the limit of 3 lets buttons 0 to 3 carry a surround channel.
    if (mode <= 0 || mode >= kSurroundModes || index > kSurroundLimit[mode])
        return pictureAt(plain, index);
    // The button's index serves as the channel of the assignment parameter, so button and bus
    // share one number.
    const int assignment = m_server->getIndParam(kSetupSurrBusAssign, mode - 1, index);
    // An assignment the map does not know shows the bus itself.
    if (assignment < 0 || assignment >= kAssignments)
        return pictureAt(plain, index);
    const int p = s_maps[mode][assignment];
    // Zero counts as a surround picture, so the map can name any plain picture except number 0.
    return p >= 0 ? pictureAt(surround, p) : pictureAt(plain, -p);
}

// --- drawing ---

void CCompositeRouter::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CCompositeRouter::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QString CCompositeRouter::classifyState() const
{
    return NS_PixmapProtocol::cacheKey("CCompositeRouter/%1/%2", this, 0);
}

QPixmap CCompositeRouter::lookupPixmapInCache()
{
    return QPixmap();
}

void CCompositeRouter::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CCompositeRouter::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    const QWidget* parent = parentWidget();
    // Drawn at the negated widget position, the parent's picture lines up with what surrounds the
    // grid.
    if (parent && Qt3::hasErasePixmap(parent))
        p.drawPixmap(-x(), -y(), Qt3::erasePixmap(parent));
    for (CRouterChild* c : routerChildren())
        c->paintEventPrimitive(p);
}

void CCompositeRouter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Only the buttons are drawn here; the parent's picture is added in repaintScreenPrimitive.
    for (CRouterChild* c : routerChildren())
        c->paintEventPrimitive(p);
}

void CCompositeRouter::refresh()
{
    updateErasePixmap(nullptr);
    update();
}

void CCompositeRouter::valueChange(int)
{
    refresh();
}

void CCompositeRouter::handle_surroundModeChange(int)
{
    // While applyConnection is still creating notifiers, a change is only noted, and the drawing
    // follows once at its end.
    if (m_makingNotifiers) {
        m_notifierChanged = true;
        return;
    }
    refresh();
}

// --- children and addresses ---

void CCompositeRouter::setNumChildren(int n)
{
    if (n == m_numChildren)
        return;
    // Reset first, since the button it points to is about to be deleted.
    m_pressedChild = nullptr;
    qDeleteAll(routerChildren());
    m_numChildren = n;
    // Each button receives its zero-based place, while addresses count from 1, so button 0 has the
    // address with number 1.
    for (int i = 0; i < n; ++i)
        new CRouterChild(this, i);
    layout();
}

void CCompositeRouter::setNamedAddress(const QString& address)
{
    if (address == namedAddress())
        return;
    // Only text for the children: the grid's own binding never resolves.
    m_namedAddress = address;
    int k = 0;
    // The addresses are text joined from the grid's address and the numbered prefix. The buttons
    // are not connected here; that happens in connectMemAPI.
    for (CRouterChild* c : routerChildren())
        c->setNamedAddress(address + childAddress(++k));
}

QString CCompositeRouter::childAddress(int k) const
{
    // A prefix not given yet adds nothing.
    return m_childPrefix.isEmpty() ? QString() : m_childPrefix.arg(k);
}

void CCompositeRouter::setChildNamedAddressPrefix(const QString& prefix)
{
    if (prefix != m_childPrefix)
        m_childPrefix = prefix;
}

void CCompositeRouter::connectMemAPI()
{
    // Leaves before raiseAssignment, so the raise and lower calls stay paired.
    if (!memAPIReady() || !m_server)
        return;
    raiseAssignment();
    int k = 0;
    for (CRouterChild* c : routerChildren()) {
        // Address, server and channel have to be in place before the button connects with them.
        c->setNamedAddress(namedAddress() + childAddress(++k));
        c->assignServer(m_server, m_channel);
        c->connectMemAPI();
    }
    lowerAssignment();
    refresh();
}

void CCompositeRouter::applyConnection(int windowChannel)
{
    bool notifierChanged = false;
    // The mode notifier also marks that the whole set exists, so repeated calls do not create a
    // second one.
    if (m_server && !m_surroundModeNotifier) {
        // Each of the 25 notifiers reads its value as it is made: the grid is drawn once for
        // all of them rather than once for each.
        m_makingNotifiers = true;
        // Cleared before the first notifier is made, because a note left from earlier would cause
        // a needless redraw.
        m_notifierChanged = false;
        m_surroundModeNotifier =
            CSimpleNotifier::Create(*m_server, this, QString::fromLatin1(kSurroundModeAddress),
                                    windowChannel, SLOT(handle_surroundModeChange(int)));
        for (const char* address : kBusAssignAddresses)
            observer_helper(*m_server, QString::fromLatin1(address), this);
        m_makingNotifiers = false;
        notifierChanged = m_notifierChanged;
    }
    const QList<CRouterChild*> list = routerChildren();
    // The last button answers for the grid, or the grid's own binding if it has no buttons.
    const TMemProxy* binding = list.isEmpty() ? static_cast<const TMemProxy*>(this) : list.last();
    // With a registered binding valueChange redraws further down; this covers the other case, so
    // noted changes lead to one redraw either way.
    if (notifierChanged && !binding->registered())
        refresh();
    if (binding->registered()) {
        show();
        // An address that names no routing switch leaves the grid drawn but out of reach.
        const bool usable = list.isEmpty() || list.last()->bound();
        if (!usable)
            qCDebug(lcWidgets) << "CCompositeRouter" << objectName() << "named address"
                               << namedAddress() << "names no routing switch";
        setEnabled(usable);
        valueChange(0);
    } else if (!namedAddress().isEmpty()) {
        hide();
    }
}

TMemProxy* CCompositeRouter::realMemoryProxy(QMouseEvent* e)
{
    // A null result means the mouse is over a gap or margin.
    return ::findChild(children(), e);
}

void CCompositeRouter::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

void CCompositeRouter::setUndoEnable(bool on)
{
    TMemProxy::setUndoEnable(on);
}

void CCompositeRouter::setNumDefaultKind(int kind)
{
    TMemProxy::setNumDefaultKind(kind);
}

// --- geometry ---

void CCompositeRouter::setTableId(int table)
{
    m_tableId = table;
}

void CCompositeRouter::setHeaderSpace(int space)
{
    if (space < 0 || space == m_headerSpace)
        return;
    m_headerSpace = space;
    layout();
}

void CCompositeRouter::setMargin(int margin)
{
    if (margin < 0 || margin == m_margin)
        return;
    m_margin = margin;
    layout();
}

void CCompositeRouter::setPaddingH(int padding)
{
    if (padding < 0 || padding == m_paddingH)
        return;
    m_paddingH = padding;
    layout();
}

void CCompositeRouter::setPaddingV(int padding)
{
    if (padding < 0 || padding == m_paddingV)
        return;
    m_paddingV = padding;
    layout();
}

void CCompositeRouter::setNumColumns(int n)
{
    // At least one column is required, because layout divides by this number.
    if (n < 1 || n == m_numColumns)
        return;
    m_numColumns = n;
    layout();
}

// Fills rows from left to right, then fixes the widget's size to the grid. With 5 buttons 20
// pixels wide, 4 columns, padding 2 and margin 3, they start at x = 3, 25, 47 and 69, the fifth at
// x = 3 in the next row, and the width is 4 * 20 + 3 * 2 + 2 * 3 = 92.
void CCompositeRouter::layout()
{
    QPoint pos(m_margin, m_headerSpace);
    int column = 1;
    for (CRouterChild* c : routerChildren()) {
        c->setPos(pos);
        c->setSize(m_childSize);
        if (column < m_numColumns) {
            pos.rx() += m_childSize.width() + m_paddingH;
            ++column;
        } else {
            pos.setX(m_margin);
            pos.ry() += m_childSize.height() + m_paddingV;
            column = 1;
        }
    }
    // Fewer buttons than columns narrow the grid to the buttons there are.
    const int columns = std::min(m_numColumns, m_numChildren);
    // Rounds up: 5 buttons in 4 columns need (5 + 4 - 1) / 4 = 2 rows.
    const int rows = m_numChildren > 0 ? (m_numChildren + m_numColumns - 1) / m_numColumns : 0;
    // An empty grid keeps only its margins and header.
    const int width =
        columns * m_childSize.width() + std::max(columns - 1, 0) * m_paddingH + 2 * m_margin;
    // The margin counts only sideways; vertically there is the header space on top and nothing
    // below the last row.
    const int height =
        rows * m_childSize.height() + std::max(rows - 1, 0) * m_paddingV + m_headerSpace;
    setFixedSize(std::max(width, 0), std::max(height, 0));
    refresh();
}

// --- pictures ---

bool CCompositeRouter::setNames(QStringList& names, QList<QPixmap>& pictures, const QString& text)
{
    // Unchanged text returns false, which spares loading the pictures and laying out the grid
    // again.
    if (text == names.join(QLatin1Char(';')))
        return false;
    // Empty entries are dropped and the following names move up, so a;;b yields pictures 0 and 1.
    names = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    pictures.clear();
    // Each name appends exactly one entry, which keeps picture numbers equal to positions in the
    // name list.
    for (const QString& name : std::as_const(names))
        pictures.append(NS_Utilities::loadPixmap(name));
    return true;
}

void CCompositeRouter::takeChildSizeFrom(const QList<QPixmap>& pictures)
{
    // An empty list or a first picture without width leaves the current button size alone, so the
    // grid does not collapse.
    if (pictures.isEmpty() || pictures.first().width() == 0)
        return;
    // The first picture sets the size for all buttons, and of the three plain lists the one
    // changed last decides.
    m_childSize = pictures.first().size();
    layout();
}

void CCompositeRouter::setOffImageList(const QString& names)
{
    if (setNames(m_offNames, m_offPictures, names))
        takeChildSizeFrom(m_offPictures);
}

void CCompositeRouter::setTrackingImageList(const QString& names)
{
    if (setNames(m_trackingNames, m_trackingPictures, names))
        takeChildSizeFrom(m_trackingPictures);
}

void CCompositeRouter::setOnImageList(const QString& names)
{
    if (setNames(m_onNames, m_onPictures, names))
        takeChildSizeFrom(m_onPictures);
}

void CCompositeRouter::setOffImageList2(const QString& names)
{
    // The surround lists leave size and layout alone, so their pictures should match the plain
    // ones in size.
    setNames(m_offNames2, m_offPictures2, names);
}

void CCompositeRouter::setTrackingImageList2(const QString& names)
{
    setNames(m_trackingNames2, m_trackingPictures2, names);
}

void CCompositeRouter::setOnImageList2(const QString& names)
{
    setNames(m_onNames2, m_onPictures2, names);
}

// --- modes ---

void CCompositeRouter::setSelectMode(bool on)
{
    m_selectMode = on;
}

void CCompositeRouter::setInvertedLogic(bool on)
{
    m_invertedLogic = on;
}

void CCompositeRouter::setBoolClipValue(int v)
{
    m_boolClipValue = v;
}

void CCompositeRouter::setBitMask(int mask)
{
    m_bitMask = mask;
}

void CCompositeRouter::setClickDelay(int ms)
{
    m_clickDelay = ms;
}

void CCompositeRouter::setChildSize(QSize size)
{
    // Positions follow at the next layout, and a plain picture list loaded later replaces this
    // size with its own.
    m_childSize = size;
}

// --- mouse ---

void CCompositeRouter::mousePressEvent(QMouseEvent* e)
{
    // Forgets an earlier press even when this one is with another button or hits no child.
    m_pressedChild = nullptr;
    if (e->button() != Qt::LeftButton)
        return;
    m_pressedChild = ::findChild(children(), e);
    if (m_pressedChild)
        m_pressedChild->mousePressEvent(e);
}

void CCompositeRouter::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_pressedChild)
        return;
    // The release goes to the button that took the press, wherever the mouse is by then, so press
    // and release reach the same child.
    m_pressedChild->mouseReleaseEvent(e);
    m_pressedChild = nullptr;
}
