/*
 * Gives the text value fields their shared event handling and takes over the bound parameter's
 * range and value; stepping and drawing stay with the subclass.
 */
#include "widgets/CValueField.h"

#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QEvent>

void CValueField::polish()
{
    NS_PixmapProtocol::polish(this);
}

QSize CValueField::sizeHint() const
{
    return QSize(33, 14);
}

QSize CValueField::minimumSizeHint() const
{
    return QSize(33, 14);
}

bool CValueField::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

// Focus shows in the picture.
void CValueField::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    repaintScreen(nullptr);
}

void CValueField::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    repaintScreen(nullptr);
}

int CValueField::takeRangeAndValue(const UINT8* data, int kind)
{
    const int element = globalElement();
    // Raised before the range is set, since a new range may itself change the value the field
    // holds.
    raiseAssignment();
    setRange(m_server->getIndParamMin(element, m_index, m_channel),
             m_server->getIndParamMax(element, m_index, m_channel));
    const int v = commandValue(data, kind, m_server->getIndParam(element, m_index, m_channel));
    // A notified change only shows the model's value; a reset or paste writes its own.
    if (kind != 0)
        lowerAssignment();
    return v;
}

void CValueField::reloadMemoryAPIValues()
{
    // Must come before process, so that the flag already stands when the value is shown again.
    m_reload = true;
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CValueField)
