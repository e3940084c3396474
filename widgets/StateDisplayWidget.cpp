/*
 * Shows a parameter's value as one of a fixed set of pictures. The server calls process(), which
 * reads the value and hands it to setValue(); that picks the picture again and asks for a repaint.
 * The picture is drawn as the erase pixmap, so paintEvent() only copies it to the screen. A click
 * changes nothing here but is reported by signal, and setValueFromData() writes to the server
 * without touching the shown value.
 */
#include "widgets/StateDisplayWidget.h"

#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The names beyond the eighth have no slot of their own: the last slot is the placeholder's.
constexpr int kNamedSlots = 8;

} // namespace

QString StateDisplayWidget::placeholderName()
{
    return QStringLiteral("StateDisplayPlaceholder.png");
}

StateDisplayWidget::StateDisplayWidget(QWidget* parent, const char* name, Qt3::WFlags f)
    : QFrame(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    // The qualified calls go straight to the base class and not through this class's own setter
    // slots.
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
    setFocusPolicy(Qt::ClickFocus);
}

// --- pictures ---

void StateDisplayWidget::setImageList(const QString& list)
{
    if (list == imageList())
        return;
    // Empty parts are dropped, so the names after them move up a slot.
    m_imageList = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    adjustParams();
}

void StateDisplayWidget::setPathPrefix(const QString& prefix)
{
    if (prefix == m_pathPrefix)
        return;
    m_pathPrefix = prefix;
    adjustParams();
}

void StateDisplayWidget::adjustParams()
{
    // Names after the eighth are not loaded.
    const int n = std::min<int>(m_imageList.size(), kNamedSlots);
    // The names are looked up in the image library and the default folder, not under the
    // prefix: the forms give prefixes that other widgets need.
    int firstMissing = n;
    for (int i = 0; i < n; ++i) {
        m_pictures[i] = NS_Utilities::loadPixmap(m_imageList.at(i));
        if (m_pictures[i].isNull() && firstMissing == n)
            firstMissing = i;
    }
    QPixmap placeholder;
    // All slots before firstMissing have loaded, so filling can start there. With at most eight
    // names and nine slots the loop always reaches the last one. The placeholder is loaded when
    // the first empty slot needs it and then reused.
    for (int i = firstMissing; i < kPictures; ++i) {
        if (!m_pictures[i].isNull())
            continue;
        if (placeholder.isNull())
            placeholder = NS_Utilities::loadPixmap(placeholderName());
        m_pictures[i] = placeholder;
    }
}

const QPixmap& StateDisplayWidget::pixmapObject(int v) const
{
    // Any value but 0 takes slot 1, negative ones too.
    if (m_booleanLogic)
        return m_pictures[v != 0 ? 1 : 0];
    // Values outside the slots use the nearest end: 12 shows slot 8, and kNoValue, being negative,
    // shows slot 0.
    return m_pictures[std::clamp(v, 0, kPictures - 1)];
}

void StateDisplayWidget::setValue(int v)
{
    if (v == m_value)
        return;
    // Stored before the pixmap update, because lookupPixmapInCache() and repaintScreenPrimitive()
    // choose the picture by m_value.
    m_value = v;
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

// Only the first two pictures count; without either, the size is 15 by 15.
QSize StateDisplayWidget::sizeHint() const
{
    if (!m_pictures[0].isNull())
        return m_pictures[0].size();
    if (!m_pictures[1].isNull())
        return m_pictures[1].size();
    return QSize(15, 15);
}

// --- drawing ---

void StateDisplayWidget::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool StateDisplayWidget::event(QEvent* e)
{
    // Qt 6 has no virtual polish(), so the Polish event starts it, after the base class has
    // handled the event.
    const bool done = QFrame::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QPixmap StateDisplayWidget::lookupPixmapInCache()
{
    return pixmapObject(m_value);
}

void StateDisplayWidget::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    const QPixmap& pm = pixmapObject(m_value);
    if (!pm.isNull())
        p.drawPixmap(0, 0, pm);
}

void StateDisplayWidget::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void StateDisplayWidget::paintEvent(QPaintEvent* e)
{
    // Qt 6 does not erase with the erase pixmap on its own.
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
}

// --- the mouse ---

void StateDisplayWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
}

void StateDisplayWidget::mouseReleaseEvent(QMouseEvent* e)
{
    // A release counts only after a left press on this widget; where the pointer is by then is not
    // checked.
    if (e->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    emit clicked(m_channel + m_rangeOffset);
}

// --- binding ---

void StateDisplayWidget::process(const UINT8*, int kind, UInt32)
{
    if (kind != 0)
        return;
    // Widgets may be touched on the main thread only, so elsewhere the update is posted to this
    // observer and the value is read later.
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    const int global = globalElement();
    if (!memAPIReady() || !m_server || global < 0)
        return;
    setValue(m_server->getIndParam(global, m_index, m_channel));
}

void StateDisplayWidget::connectMemAPI()
{
    if (!memAPIReady() || !m_server)
        return;
    const int global = globalElement();
    if (global < 0) {
        qCDebug(lcWidgets) << "StateDisplayWidget" << objectName() << "named address"
                           << namedAddress() << "names no parameter";
        // With no parameter to show, the widget is disabled and never registered.
        setEnabled(false);
        return;
    }
    raiseAssignment();
    m_server->registerObserver(this, uniqueKey());
    // Reads the current value at once instead of waiting for the next change.
    process(nullptr, 0, 0);
    lowerAssignment();
}

void StateDisplayWidget::setValueFromData(int v)
{
    if (!memAPIReady() || !m_server || globalElement() < 0)
        return;
    // m_value stays as it is until process() reads the parameter again.
    m_server->setIndParam(m_kind, m_element, m_index, m_channel, v, TMemAPIBasic::dirtyAllFlags());
}

void StateDisplayWidget::reloadMemoryAPIValues()
{
    // Null data is fine, as process() looks only at the kind.
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(StateDisplayWidget)
