/*
 * A push button that shows the label of its current choice and opens a window of all choices when
 * pressed. Internally a choice is a position in the label list; calculateValueFromIndex and
 * positionOfValue translate between positions and parameter values. User choices and server
 * notifications both end in setSelection, which either passes the position to a hardware widget or
 * writes the parameter. The assignment count separates the two: while it is raised, a selection is
 * shown and signalled but not written. Labels from a server table are loaded only when first
 * needed, by createDynamicStringList.
 */
#include "widgets/CPopup.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CPopupItem.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

const QString kDisabledText = QStringLiteral("---");

} // namespace

CPopup::CPopup(QWidget* parent, const char* name, Qt3::WFlags f) : QPushButton(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    connect(this, &QAbstractButton::pressed, this, &CPopup::dynamicPopup);
    setFocusPolicy(Qt::NoFocus);
    // Undo stays enabled; a reset takes the first choice's kind of default.
    TMemProxy::setNumDefaultKind(0);
}

CPopup::~CPopup()
{
    // m_window is a QPointer and turns null when the window is destroyed elsewhere, so this cannot
    // delete it twice.
    delete m_window;
}

// --- labels and values ---

void CPopup::setLabels(const QString& text)
{
    if (text == labels())
        return;
    m_labels = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void CPopup::setColumnsCount(int n)
{
    m_columnsCount = n;
}

void CPopup::setLabelSize(const QSize& size)
{
    m_labelSize = size;
}

void CPopup::setCellMargin(int margin)
{
    m_cellMargin = margin;
}

void CPopup::setCellSpacing(int spacing)
{
    m_cellSpacing = spacing;
}

void CPopup::setGrouping(bool on)
{
    m_grouping = on;
}

void CPopup::setgroupMatchCnt(int n)
{
    m_groupMatchCnt = n;
}

void CPopup::setGroupOverride(const QString& sizes)
{
    m_groupOverride = sizes;
    m_groupSizes.clear();
    // Empty parts are dropped and text that is no number becomes 0: "4; 8;;x" gives 4, 8, 0.
    for (const QString& s : sizes.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_groupSizes.append(s.trimmed().toUShort());
}

void CPopup::setTableId(int table)
{
    if (table != m_tableId)
        m_tableId = table;
}

void CPopup::createDynamicStringList()
{
    // A connected form may change the table at the last moment.
    emit updateTableId(m_tableId);
    if (m_tableId >= 1 && m_server) {
        QStringList table;
        m_server->stringTable(m_tableId, table);
        // The sign marks the table as loaded: after table 7 the id is -7, so later calls keep the
        // labels, and setTableId(7) counts as a change and loads them again.
        m_labels = table;
        // Loaded once: a later positive number loads again.
        m_tableId = -m_tableId;
    }
}

int CPopup::calculateValueFromIndex(int position) const
{
    // A position without a label falls back to the first choice. With the values 0, 2, 3 and three
    // labels, position 1 gives 2 and position 9 gives 0.
    if (position < 0 || position >= m_labels.size())
        position = 0;
    if (!m_values)
        return position;
    return position < m_values->size() ? m_values->at(position) : position;
}

int CPopup::positionOfValue(int value) const
{
    // A value missing from the list gives -1. Without a list the value comes back unchecked, so
    // callers must test the range themselves.
    return m_values ? int(m_values->indexOf(value)) : value;
}

void CPopup::removeMenuEntry(int position)
{
    createDynamicStringList();
    if (position < 0 || position >= m_labels.size())
        return;
    // Until the first removal, values equal positions. Writing them out keeps the remaining labels
    // on their old values: removing position 1 of four leaves 0, 2, 3, so the second label now
    // stands for value 2.
    if (!m_values) {
        m_values = std::make_unique<QList<int>>();
        for (int k = 0; k < m_labels.size(); ++k)
            m_values->append(k);
    }
    if (!m_values->contains(position) || position >= m_values->size())
        return;
    m_values->removeAt(position);
    m_labels.removeAt(position);
}

void CPopup::reMapping(int from, int to, int base)
{
    if (from >= to || !m_values || m_values->isEmpty())
        return;
    // Renumbers the values from "from" to "to" in list order, starting at base, and stops after
    // "to" itself. With 0, 2, 3, 5 and the arguments 2, 5, 10 the list becomes 0, 10, 11, 12.
    int k = 0;
    for (int& v : *m_values) {
        if (v < from || v > to)
            continue;
        // Must be read before v is overwritten on the next line.
        const bool last = v == to;
        v = base + k++;
        if (last)
            break;
    }
}

void CPopup::mappingsDelete()
{
    m_values.reset();
}

// --- choosing ---

void CPopup::showLabelOf(int position)
{
    if (m_labels.isEmpty())
        return;
    // A position outside the list, such as the -1 of an unknown value, shows the first label.
    setText(position >= 0 && position < m_labels.size() ? m_labels.at(position) : m_labels.first());
}

void CPopup::setSelection(int position)
{
    createDynamicStringList();
    // Choosing the current position again ends here, with no write and no signal.
    if (position < 0 || position >= m_labels.size() || position == m_selection || !isEnabled())
        return;
    // Set before the proxy is told, so that a channelChanged coming back with the same position
    // stops at the check above.
    m_selection = position;
    setText(m_labels.at(position));
    if (m_proxy) {
        // With a proxy the button selects a channel and leaves its own parameter alone.
        m_proxy->changeChannel(position);
    } else if (memAPIReady() && m_server && globalElement() >= 0 && !m_server->blocked() &&
               assignmentCount() == 0) {
        m_server->setIndParam(static_cast<unsigned char>(m_kind), m_element, m_index, m_channel,
                              calculateValueFromIndex(position), TMemAPIBasic::dirtyAllFlags());
    }
    emit selectionChanged(position);
    emit selectionChanged(position, this);
}

void CPopup::setSelectText(int value)
{
    if (!isEnabled())
        return;
    // Takes a parameter value, not a position, and only updates the display: nothing is written or
    // signalled.
    m_selection = positionOfValue(value);
    createDynamicStringList();
    showLabelOf(m_selection);
}

void CPopup::setHardwareProxy(CHardwareWidget* w)
{
    if (w == m_proxy)
        return;
    if (m_proxy)
        disconnect(m_proxy, &CHardwareWidget::channelChanged, this, &CPopup::setSelection);
    m_proxy = w;
    if (w)
        connect(w, &CHardwareWidget::channelChanged, this, &CPopup::setSelection);
}

// --- binding ---

TMEMPROXY_SETTER_SLOTS(CPopup)

void CPopup::connectMemAPI()
{
    if (memAPIReady() && m_server && globalElement() >= 0) {
        // Only a button that was disabled here is enabled again; one disabled by its form stays
        // so.
        if (m_disabledByAddress) {
            m_disabledByAddress = false;
            setEnabled(true);
        }
        // Keeps a selection made during registration from being written back to the server.
        raiseAssignment();
        m_server->registerObserver(this, uniqueKey(), nullptr, false);
        lowerAssignment();
    } else if (m_server && !namedAddress().isEmpty()) {
        // The button stays on its form, greyed, so that the broken address shows.
        qCDebug(lcWidgets) << "CPopup" << objectName() << "named address" << namedAddress()
                           << "names no parameter";
        m_disabledByAddress = true;
        setEnabled(false);
    }
}

void CPopup::process(const UINT8* data, int kind, UInt32)
{
    if (!memAPIReady() || !m_server || globalElement() < 0 || m_proxy)
        return;
    // Widgets may be touched only on the main thread, so elsewhere the update is handed over as an
    // event.
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    const int v =
        commandValue(data, kind, m_server->getIndParam(globalElement(), m_index, m_channel));
    // A notified change only shows the model's value; a reset or paste writes its own.
    if (kind == 0)
        raiseAssignment();
    const int position = positionOfValue(v);
    setSelection(position);
    // Done even when setSelection returned early, so an open window still marks the right cell.
    if (m_window && position >= 0 && position < m_labels.size())
        m_window->updateSelected(position);
    if (kind == 0)
        lowerAssignment();
}

void CPopup::reloadMemoryAPIValues()
{
    // Kind 0 makes this a display update that writes nothing back.
    process(nullptr, 0, 0);
}

// --- the window ---

void CPopup::dynamicPopup()
{
    // At most one window exists for each button; pressing again replaces it with one built from
    // the current labels.
    delete m_window;
    createDynamicStringList();
    m_window = new CPopupItem(this, m_labels, parentWidget());
    m_window->setSelectedItem(m_selection);
    m_window->popup();
}

void CPopup::mouseReleaseEvent(QMouseEvent* e)
{
    if (isEnabled())
        emit closePopup();
    QPushButton::mouseReleaseEvent(e);
}

void CPopup::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    // Qt sends this event after the state has changed, so the negation gives the old state.
    if (e->type() == QEvent::EnabledChange)
        enabledChange(!isEnabled());
}

void CPopup::enabledChange(bool)
{
    // Only the text is replaced; m_selection survives, and its label returns when the button is
    // enabled.
    if (!isEnabled())
        setText(kDisabledText);
    else if (!m_labels.isEmpty())
        showLabelOf(m_selection);
    else
        setText(QString());
    update();
}

// --- drawing ---

void CPopup::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CPopup::event(QEvent* e)
{
    const bool done = QPushButton::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CPopup::drawAll(QPainter* p)
{
    if (!p)
        return;
    // Erasing on the button shows its erase pixmap, as Qt 3 erased it.
    if (p->device() == this && Qt3::hasErasePixmap(this))
        Qt3::drawErasePixmap(*p, this, rect());
    else
        p->eraseRect(rect());
    p->setPen(QPen(m_buttonTextColor, 0, Qt::SolidLine));
    p->drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

void CPopup::drawButton(QPainter* p)
{
    drawAll(p);
}

void CPopup::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    drawAll(&p);
}

void CPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // eraseRect in drawAll fills with this brush when there is no erase pixmap. QPushButton's own
    // painting is not called, so no button frame appears.
    p.setBackground(palette().brush(backgroundRole()));
    drawButton(&p);
}

QPixmap CPopup::lookupPixmapInCache()
{
    return QPixmap();
}

void CPopup::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CPopup::updateErasePixmapBridge()
{
    updateErasePixmap(nullptr);
    update();
}

void CPopup::setButtonTextColor(const QColor& color)
{
    if (color == m_buttonTextColor)
        return;
    m_buttonTextColor = color;
    // The text is drawn over the erase pixmap on every paint; painting it into the erase
    // pixmap as well would leave this text behind under every later one.
    update();
}
