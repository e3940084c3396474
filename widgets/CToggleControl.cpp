/*
 * Gives the toggle switch its face from a list of pictures, split into categories of equal length.
 * New names or a new path prefix reload the pictures and redraw. After that the base class's mouse
 * and timer code calls in with a frame number, which listEntry turns into a list index and
 * showEntry puts on the label. The base class steps m_frame on its timers while drags set it here,
 * so both share the one counter.
 */
#include "widgets/CToggleControl.h"

#include "server/NS_Utilities.h"
#include "widgets/WidgetsLog.h"

#include <algorithm>

CToggleControl::CToggleControl(QWidget* parent, const char* name, Qt3::WFlags f)
    : CToggleSwitch(parent, name, f)
{
    m_releaseStopsTracking = true;
}

// --- pictures ---

int CToggleControl::framesPerCategory() const
{
    // No categories counts as one: the whole list is then one travel.
    return int(m_pictures.size()) / std::max(1, m_nImageCategories);
}

int CToggleControl::listEntry(int frame) const
{
    const int frames = framesPerCategory();
    if (frame < 0 || frame >= frames || m_category < 0)
        return -1;
    // With 12 pictures in 3 categories, frames is 4, and frame 1 of category 2 is entry 4 * 2 + 1
    // = 9. Category 3 would give 13, past the list, and so -1.
    const int i = frames * m_category + frame;
    return i < m_pictures.size() ? i : -1;
}

bool CToggleControl::showEntry(int i)
{
    if (i < 0 || i >= m_pictures.size() || m_pictures.at(i).isNull())
        return false;
    setPixmap(m_pictures.at(i));
    m_shownEntry = i;
    return true;
}

void CToggleControl::showTrackingPicture()
{
    setPixmap(m_trackingState);
    m_shownEntry = -1;
}

void CToggleControl::setImageList(const QString& list)
{
    if (list == imageList())
        return;
    m_imageList = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    adjustParams();
}

void CToggleControl::setPathPrefix(const QString& prefix)
{
    if (prefix == m_pathPrefix)
        return;
    m_pathPrefix = prefix;
    adjustParams();
}

void CToggleControl::adjustParams()
{
    m_pictures.clear();
    for (const QString& name : std::as_const(m_imageList))
        m_pictures.append(NS_Utilities::loadPixmap(name, &m_pathPrefix));
    if (m_nImageCategories > 0 && m_pictures.size() < m_nImageCategories)
        qCDebug(lcWidgets) << "CToggleControl" << objectName() << "has" << m_pictures.size()
                           << "pictures for" << m_nImageCategories << "categories";
    updateInternal();
}

void CToggleControl::updateInternal()
{
    // With no frames this asks for frame -1 or 0, both of which listEntry refuses, so the picture,
    // the size and m_frame stay as they were.
    const int frame = m_state ? framesPerCategory() - 1 : 0;
    const int i = listEntry(frame);
    if (!showEntry(i))
        return;
    m_frame = frame;
    setFixedSize(m_pictures.at(i).size());
}

// --- drags and animation ---

void CToggleControl::updateState(int region)
{
    const int frames = framesPerCategory();
    // Of 5 frames, regions 1 to 3 only show a step of the travel, while 0 and 4 are settled states
    // that go through setState with its signal and write.
    if (region <= 0 || region >= frames - 1) {
        const bool on = region > 0;
        if (on == m_state)
            updateInternal(); // back at the end it stands at: the in-between picture goes
        else
            setState(on);
        return;
    }
    if (showEntry(listEntry(region)))
        m_frame = region;
}

void CToggleControl::UpdateAnim(int frame)
{
    const int last = framesPerCategory() - 1;
    if (frame <= 0 || frame >= last) {
        if (stopAnimation()) {
            setState(frame > 0);
            // A state that stood already still drops the travel's picture.
            updateInternal();
        }
        return;
    }
    // The frame stays counted within its category, so that every category travels the whole
    // way and not only category 0.
    if (showEntry(listEntry(frame)))
        m_frame = frame;
}

void CToggleControl::UpdateAnimToTrackingState(int frame)
{
    reachedTrackingFrame(frame);
    showEntry(listEntry(frame));
}
