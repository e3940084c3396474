/*
 * Paints one frame of a vertical strip, which the mode picks through a table of frame numbers.
 * Setting the strip or its frame count also sizes the widget to one frame. Painting draws straight
 * from the strip, while changeSurroundMode first hands a state picture to NS_PixmapProtocol as
 * well.
 */
#include "imagewidgets/CSurroundPanel2.h"

#include "imagewidgets/ImageStrip.h"
#include "qt3compat/qerasepixmap.h"
#include "qt3compat/qt3widgetflags.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QEvent>
#include <QPainter>

CSurroundPanel2::CSurroundPanel2(QWidget* parent, const char* name) : QWidget(parent)
{
    Qt3::setName(this, name);
    setFocusPolicy(Qt::ClickFocus);
    Qt3::setBackgroundMode(this, Qt3::NoBackground);
}

CSurroundPanel2::~CSurroundPanel2() = default;

void CSurroundPanel2::setSorroundMode(TSorroundMode mode)
{
    m_mode = mode;
    update();
}

void CSurroundPanel2::changeSurroundMode(int mode)
{
    if (mode >= SurroundMode::TStereo && mode <= SurroundMode::T6_1Channel)
        m_mode = TSorroundMode(mode);
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
    // Sent at the change itself, not from painting; setSorroundMode changes the mode without it.
    emit is61CH(mode == SurroundMode::T6_1Channel);
}

void CSurroundPanel2::setImage(const QPixmap& pm)
{
    m_image = pm;
    reSize();
}

void CSurroundPanel2::setnSubImages(int n)
{
    m_nSubImages = n;
    reSize();
}

void CSurroundPanel2::reSize()
{
    const int h = ImageStrip::frameHeight(m_image, m_nSubImages);
    // Without a usable frame height the widget keeps the size it has.
    if (h > 0)
        setFixedSize(m_image.width(), h);
    update();
}

int CSurroundPanel2::currentFrame() const
{
    // The mode is checked before it indexes the table. With the default table mode 3 gives frame
    // 2, and a mode outside the enum gives frame 0.
    const int mode = int(m_mode);
    if (mode < SurroundMode::TStereo || mode > SurroundMode::T6_1Channel)
        return 0;
    return m_index[mode];
}

void CSurroundPanel2::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CSurroundPanel2::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QString CSurroundPanel2::classifyState() const
{
    return NS_PixmapProtocol::cacheKey("CSurroundPanel2/%1/%2", this, long(m_mode));
}

QPixmap CSurroundPanel2::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void CSurroundPanel2::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CSurroundPanel2::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    // verticalFrame refuses a frame outside the strip or less than a pixel high.
    ImageStrip::drawVerticalFrame(p, 0, 0, m_image, m_nSubImages, currentFrame());
}

void CSurroundPanel2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The null rectangle does no harm, as repaintScreenPrimitive ignores that parameter.
    repaintScreenPrimitive(p, nullptr);
}
