#include "imagewidgets/COnOffButtonImages.h"

#include "imagewidgets/ImageStrip.h"
#include "imagewidgets/ImageWidgetsLog.h"
#include "server/CSimpleNotifier.h"
#include "server/TParamInfo.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/NS_SelectKey.h"

#include <QDataStream>
#include <QPainter>
#include <QPointer>

COnOffButtonImages::COnOffButtonImages(QWidget* parent, const char* name, Qt3::WFlags f)
    : COnOffKey(parent, name, f)
{
    setFocusPolicy(Qt::ClickFocus);
    m_stereoKeyShowsBoth = true;
}

const QLoggingCategory& COnOffButtonImages::logCategory() const
{
    return lcImageWidgets();
}

// --- frames and drawing ---

void COnOffButtonImages::setImage(const QPixmap& pm)
{
    m_image = pm;
    if (!pm.isNull()) {
        QPixmap erase(pm.size());
        erase.fill(Qt::transparent);
        Qt3::setErasePixmap(this, erase);
    }
    reAdjust();
}

void COnOffButtonImages::setnSubImages(int n)
{
    m_nSubImages = n;
    reAdjust();
}

void COnOffButtonImages::setReverse(bool on)
{
    if (on == m_reverse)
        return;
    m_reverse = on;
    reAdjust();
}

void COnOffButtonImages::setPictureIndex(int n)
{
    m_offIndex = 0;
    if (n % 2 != 0) {
        m_onIndex = n - 1;
        m_pressedOnIndex = m_pressedOffIndex = (n - 1) / 2;
    } else {
        m_onIndex = n / 2;
        m_pressedOnIndex = (n / 2) / 2;
        m_pressedOffIndex = n / 2 + (n / 2) / 2;
    }
    if (m_reverse) {
        std::swap(m_onIndex, m_offIndex);
        std::swap(m_pressedOnIndex, m_pressedOffIndex);
    }
}

void COnOffButtonImages::reAdjust()
{
    if (!m_image.isNull() && m_nSubImages < 1) {
        setFixedSize(m_image.size());
    } else {
        setPictureIndex(m_nSubImages);
        // A missing strip keeps the size the form gave, so that its placeholder shows.
        if (const int h = ImageStrip::frameHeight(m_image, m_nSubImages); h > 0)
            setFixedSize(m_image.width(), h);
    }
    updateGeometry();
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

int COnOffButtonImages::imageIndex() const
{
    if (m_pressed)
        return isChecked() ? m_pressedOnIndex : m_pressedOffIndex;
    if (blinking())
        return blinkShowsOn() ? m_onIndex : m_offIndex;
    return isChecked() ? m_onIndex : m_offIndex;
}

QString COnOffButtonImages::classifyState() const
{
    return NS_PixmapProtocol::cacheKey("COnOffButtonImages/%1/%2", this, imageIndex());
}

QPixmap COnOffButtonImages::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void COnOffButtonImages::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    if (m_image.isNull()) {
        ImageStrip::drawPlaceholder(p, rect());
        return;
    }
    ImageStrip::drawVerticalFrame(p, 0, 0, m_image, m_nSubImages, imageIndex());
}

// --- the mouse ---

bool COnOffButtonImages::outsideEffective(const QPoint& pos) const
{
    return m_effective.isValid() && !m_effective.contains(pos);
}

// --- reading ---

bool COnOffButtonImages::processOther(const UINT8* data, int kind)
{
    if (m_referList.isEmpty())
        return false;
    switch (kind) {
    case 1:
        emit reset2Defaults();
        break;
    case 2: {
        std::int32_t value = 0;
        bool found = false;
        if (auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data))) {
            TParamInfoReader record(stream);
            if (record.ok() && record.identicalElements(m_element, m_index)) {
                value = record.value;
                found = true;
            }
        }
        if (!found)
            break;
        if (bitMask() != 0)
            value = NS_SelectKey::maskedRead(value, bitMask(), ownChannelBit());
        // Nothing is written: the group's own entries paste their parameters.
        raiseAssignment();
        setOn((value == onValue()) != invertedLogic());
        lowerAssignment();
        break;
    }
    case 3:
        if (auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data)))
            for (const QPointer<CSimpleNotifier>& n : std::as_const(m_referNotifiers))
                if (n && n->memAPIReady())
                    TParamInfoWriter(*n, n->getValue(), stream);
        break;
    default:
        break;
    }
    return true;
}

void COnOffButtonImages::setReferNamedAddressList(const QString& list)
{
    m_referList = list;
    if (namedAddress().isEmpty())
        TMemProxy::setNamedAddress(QStringLiteral("FEkEffect/"));
    if (memAPIReady())
        rebuildReferNotifiers();
}

void COnOffButtonImages::rebuildReferNotifiers()
{
    for (const QPointer<CSimpleNotifier>& n : std::as_const(m_referNotifiers))
        delete n.data();
    m_referNotifiers.clear();
    if (!m_server)
        return;
    const QStringList entries = m_referList.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries)
        m_referNotifiers.append(
            CSimpleNotifier::Create(*m_server, this, entry, m_channel, nullptr));
}
