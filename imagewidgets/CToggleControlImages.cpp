/*
 * Draws a two-state control from a strip whose frames are grouped in rows, one row per look.
 * updateInternal turns the state and the row into a resting frame, while drags come in through
 * updateState and animation steps through UpdateAnim. Frames to be shown go to repaintImage, which
 * stores the number and asks for a paint that drawContents carries out. m_frame counts within the
 * row, m_drawnFrame across the whole strip.
 */
#include "imagewidgets/CToggleControlImages.h"

#include "imagewidgets/ImageStrip.h"
#include "imagewidgets/ImageWidgetsLog.h"
#include "qt3compat/qerasepixmap.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

CToggleControlImages::CToggleControlImages(QWidget* parent, const char* name, Qt3::WFlags f)
    : CToggleSwitch(parent, name, f)
{
    setFocusPolicy(Qt::ClickFocus);
}

const QLoggingCategory& CToggleControlImages::logCategory() const
{
    return lcImageWidgets();
}

// --- frames and drawing ---

int CToggleControlImages::framesPerCategory() const
{
    // Whole division drops a remainder: 10 frames in 3 rows give 3 each. The lower bound of 1
    // prevents a division by zero.
    return m_nSubImages / std::max(1, m_nImageCategories);
}

void CToggleControlImages::setImage(const QPixmap& pm)
{
    m_image = pm;
    updateInternal();
}

void CToggleControlImages::setnSubImages(int n)
{
    m_nSubImages = n;
    updateInternal();
}

void CToggleControlImages::updateInternal()
{
    const int p = std::max(1, framesPerRow());
    // Off rests on the row's first frame and on rests on its last. With 4 frames per row, row 1
    // rests at 4 or 7, and m_frame becomes 0 or 3.
    const int frame = m_state ? m_category * p + p - 1 : m_category * p;
    m_frame = frame % p;
    if (m_image.isNull())
        return;
    if (m_nSubImages < 1)
        setFixedSize(m_image.size());
    else if (const int h = ImageStrip::frameHeight(m_image, m_nSubImages); h > 0)
        setFixedSize(m_image.width(), h);
    repaintImage(frame);
}

void CToggleControlImages::repaintImage(int frame)
{
    m_drawnFrame = frame;
    m_showTrackingPicture = false;
    update();
}

void CToggleControlImages::showTrackingPicture()
{
    m_showTrackingPicture = true;
    update();
}

void CToggleControlImages::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CToggleControlImages::event(QEvent* e)
{
    const bool done = QLabel::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CToggleControlImages::drawContents(QPainter* p)
{
    if (!p)
        return;
    // Tested before the strip, so the tracking picture shows even when no strip is set.
    if (m_showTrackingPicture && !m_trackingState.isNull()) {
        p->drawPixmap(0, 0, m_trackingState);
        return;
    }
    if (m_image.isNull()) {
        ImageStrip::drawPlaceholder(*p, rect());
        return;
    }
    ImageStrip::drawVerticalFrame(*p, 0, 0, m_image, m_nSubImages, m_drawnFrame);
}

void CToggleControlImages::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
    drawContents(&p);
}

void CToggleControlImages::resizeEvent(QResizeEvent* e)
{
    // An empty size would make a null pixmap, so the former erase picture is kept.
    if (!e->size().isEmpty()) {
        QPixmap erase(e->size());
        erase.fill(Qt::transparent);
        Qt3::setErasePixmap(this, erase);
    }
    QLabel::resizeEvent(e);
}

// --- drags and animation ---

void CToggleControlImages::updateState(int r)
{
    const int last = framesPerRow() - 1;
    if (r < 0) {
        setState(false);
    } else if (r > last) {
        // With 4 frames per row, positions 1 and 2 only draw a frame, 0 and 3 settle the state,
        // and a position beyond an end sets the state of that end.
        setState(true);
    } else if (r > 0 && r < last) {
        m_frame = r;
        repaintImage(r);
    } else {
        setState(r != 0);
        repaintImage(r);
    }
}

void CToggleControlImages::UpdateAnim(int i)
{
    const int p = framesPerRow();
    // Steps between the ends only draw. With 4 frames, 1 and 2 travel on, 0 ends the travel as off
    // and 3 ends it as on.
    if (i > 0 && i < p - 1) {
        // The position stays counted within the row, so that every row travels the whole way.
        m_frame = i;
        repaintImage(i + m_category * p);
        return;
    }
    stopAnimation();
    setState(i >= 1);
    // A state that stood already still drops the travel's frame.
    updateInternal();
}

void CToggleControlImages::UpdateAnimToTrackingState(int i)
{
    reachedTrackingFrame(i);
    // The step counts within the row, so the row's offset is added: step 2 in row 1 of 4 frames
    // each is strip frame 6.
    repaintImage(i + m_category * framesPerRow());
}
