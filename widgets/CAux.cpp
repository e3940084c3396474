/*
 * Ties a horizontal bar to one value in the memory server, in both directions. The mouse turns x
 * into a value through the range control, whose valueChange hook writes it to the server and emits
 * the signals. Changes from the server arrive in process, which sets the same value with the
 * assignment count raised, so that valueChange does not write it back. Server access goes through
 * bound() first.
 */
#include "widgets/CAux.h"

#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

CAux::CAux(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    TMemProxy::setNumDefaultKind(2);
}

CAux::~CAux() = default;

// The element is tested for being negative before its cast. A negative channel needs no test of
// its own: -1 becomes 4294967295 and fails the comparison.
bool CAux::bound() const
{
    const int element = globalElement();
    if (!memAPIReady() || !m_server || element < 0)
        return false;
    // A fixed channel in the address may lie beyond the element's channels.
    return std::uint32_t(m_channel) < m_server->getNumChannels(std::uint32_t(element));
}

int CAux::barLength() const
{
    // Measured against width(), as setValueFromX does, so the bar's end and the mouse share one
    // scale.
    return positionFromValue(value(), width());
}

// --- drawing ---

void CAux::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CAux::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QString CAux::classifyState() const
{
    // The key takes the bar's length, not the value: values that round to the same length look the
    // same.
    return NS_PixmapProtocol::cacheKey("CAux/%1/%2", this, barLength());
}

QPixmap CAux::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void CAux::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CAux::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    const QWidget* parent = parentWidget();
    // The parent's background is shifted by this widget's position so that it lines up: at (30,
    // 12) it is drawn from (-30, -12).
    if (parent && Qt3::hasErasePixmap(parent))
        p.drawPixmap(-x(), -y(), Qt3::erasePixmap(parent));
    else
        p.eraseRect(rect());
    if (height() < 1 || m_thumbImage.isNull())
        return;
    p.save();
    p.setClipRect(0, 0, barLength(), height());
    p.drawPixmap(0, 0, m_thumbImage);
    p.restore();
}

void CAux::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    repaintScreenPrimitive(p, nullptr);
}

// --- binding ---

void CAux::connectMemAPI()
{
    if (!bound()) {
        if (m_server)
            qCDebug(lcWidgets) << "CAux" << objectName() << "named address" << namedAddress()
                               << "names no level";
        return;
    }
    // The new range can move the value and so reach valueChange; while the count is raised, that
    // is not written to the model.
    raiseAssignment();
    const int element = globalElement();
    setRange(m_server->getIndParamMin(element, m_index, m_channel),
             m_server->getIndParamMax(element, m_index, m_channel));
    m_server->registerObserver(this, uniqueKey());
    lowerAssignment();
    update();
}

void CAux::process(const UINT8* data, int kind, UInt32)
{
    // In this case the widget is left untouched and only an event is posted; data and kind do not
    // go with it.
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    if (!bound())
        return;
    const int element = globalElement();
    // Kind 4 has no alternative default here: it keeps the model's value.
    const int v = commandValue(data, kind, m_server->getIndParam(element, m_index, m_channel));
    // A value read from the model is shown, not written back.
    if (kind == 0)
        raiseAssignment();
    // For a kind other than 0 the count is not raised here, so valueChange may write the result to
    // the model.
    setValue(v);
    if (kind == 0)
        lowerAssignment();
}

void CAux::valueChange()
{
    const bool canWrite = bound();
    if (assignmentCount() == 0 && canWrite)
        m_server->setIndParam(m_kind, m_element, m_index, m_channel, value(),
                              TMemAPIBasic::dirtyAllFlags());
    emit valueChanged(value());
    if (m_alternativeDisplay && canWrite) {
        QString text;
        QPixmap picture;
        // The value goes in counted from the minimum: with a minimum of -10, a value of 5 is
        // passed as 15.
        m_server->getDisplayStringForValue(m_channel + m_rangeOffset, m_tableId, text, picture,
                                           value() - minValue(), 0);
        if (!picture.isNull())
            emit pixmapValueChange(picture);
        else
            emit textualValueChange(text);
    }
    update();
}

TMEMPROXY_SETTER_SLOTS(CAux)

void CAux::reloadMemoryAPIValues()
{
    // Kind 0 makes this a refresh from the model that writes nothing.
    process(nullptr, 0, 0);
}

void CAux::setMinValue(int v)
{
    QRangeControl::setMinValue(v);
    update();
}

void CAux::setMaxValue(int v)
{
    QRangeControl::setMaxValue(v);
    update();
}

void CAux::setThumbImage(const QPixmap& pm)
{
    // The widget takes the picture's size, so a bar of full width shows the whole picture.
    setFixedSize(pm.size());
    m_thumbImage = pm;
    updateGeometry();
}

void CAux::setTableId(int table)
{
    m_tableId = table;
}

// --- mouse ---

void CAux::setValueFromX(int x)
{
    setValue(valueFromPosition(x, width()));
}

void CAux::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // Set before the value moves, so that the press itself already reports its text.
    m_alternativeDisplay = true;
    emit alternativeDisplayBegin();
    setValueFromX(int(e->position().x()));
}

void CAux::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragging)
        setValueFromX(int(e->position().x()));
}

void CAux::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // Cleared before the last move, which therefore sets the value without reporting text.
    m_alternativeDisplay = false;
    if (!m_dragging)
        return;
    setValueFromX(int(e->position().x()));
    m_dragging = false;
    emit alternativeDisplayEnd();
}
