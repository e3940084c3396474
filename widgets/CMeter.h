#pragma once

#include "qt3compat/qrangecontrol.h"
#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"
#include "widgets/CMeterWidget.h"
#include "widgets/MeterSubscription.h"

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>

class QImage;
class QRect;

// One console level meter as a segmented bar: a level with a peak-hold segment, or a gain
// reduction hanging from the top. The bar reveals part of one fully lit picture; the levels
// come from the server's meter observer, which the meter subscribes to while it is bound.
// Meters never write parameters.
class CMeter : public CMeterWidget, public QRangeControl
{
    Q_OBJECT
    Q_PROPERTY(QPixmap meterImage READ meterImage WRITE setMeterImage)
    Q_PROPERTY(int value READ value)
    Q_PROPERTY(QPixmap reductionImage READ reductionImage WRITE setReductionImage)
    Q_PROPERTY(bool reductionMode READ reductionMode WRITE setReductionMode)
    Q_PROPERTY(bool points32Mode READ points32Mode WRITE setPoints32Mode)
    Q_PROPERTY(meterChMode chMode READ chMode WRITE setChMode)

public:
    enum meterChMode
    {
        anyCh = 0,
        evenCh = 1,
        oddCh = 2
    };
    Q_ENUM(meterChMode)

    explicit CMeter(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CMeter() override;

    // Ascending raw values; the level index of v is the count of entries <= v.
    static const std::uint16_t s_db72[33];
    static const std::uint16_t s_db48[13];
    static const std::uint16_t s_db48gr[13];
    // The number of the first n entries of table at or below v.
    static int levelIndex(const std::uint16_t* table, int n, unsigned v);

    QPixmap meterImage() const { return m_meterImage; }
    QPixmap reductionImage() const { return m_reductionImage; }
    bool reductionMode() const { return m_reductionMode; }
    bool points32Mode() const { return m_points32Mode; }
    meterChMode chMode() const { return m_chMode; }
    bool isVertical() const { return m_vertical; }
    int peakIndex() const { return m_peakIndex; }
    int segmentSize() const { return m_segmentSize; }
    const std::uint16_t* levelTable() const { return m_table; }
    // The channel the meter asks the observer for.
    int requestChannel() const;

    // The cached-pixmap drawing; the picture is always rendered afresh.
    QString classifyState() const;
    QPixmap lookupPixmapInCache() override;
    void repaintScreenPrimitive(QPainter& p, const QRect* r) override;
    // The length the bar runs along.
    int available() const { return m_vertical ? height() : width(); }

    // TMemProxy
    virtual void connectMemAPI() override;
    virtual void disconnectMemAPI() override;

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setMeterImage(const QPixmap& pm);
    void setReductionImage(const QPixmap& pm);
    void setReductionMode(bool on);
    void setPoints32Mode(bool on);
    void setChMode(meterChMode mode);
    void resetMeter();
    void onlineChange(bool on);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void valueChange() override;

private:
    // What shows through where the bar is unlit: an ancestor's picture at offset from the
    // meter, or with none the meter's background brush from offset.
    struct Background
    {
        QPixmap picture;
        QPoint offset;
    };
    // What the installed picture was drawn from; 0 picture for none of the meter's own.
    struct Shown
    {
        qint64 picture = 0;
        QSize size;
        qint64 image = 0;
        int segmentSize = 0;
        bool reduction = false;
        qint64 background = 0;
        QPoint offset;
        qint64 palette = 0;
        int pos = 0;
        int peakPos = 0;

        // Drawn from the same pictures at the same places; the levels may differ.
        bool samePictureAs(const Shown& o) const
        {
            return picture == o.picture && size == o.size && image == o.image &&
                   segmentSize == o.segmentSize && reduction == o.reduction &&
                   background == o.background && offset == o.offset && palette == o.palette;
        }
    };

    Background background() const;
    // The lit bar and peak segment of the levels at pos and peakPos along the bar; empty
    // rectangles for what is not lit.
    void litAreas(int pos, int peakPos, QRect* bar, QRect* segment) const;
    Shown shownState(const Background& b) const;
    // Draws the state picture afresh and installs it.
    void installPicture();
    // Repaints, in the installed picture and on the screen, only the bands of the bar whose
    // pixels the new levels change; false when anything else changed as well.
    bool repaintChangedBands();
    static bool opaque(const QImage& image, const QRect& area);
    void setupMeterTable();
    // Ends the subscription with the arguments it was started with.
    void unsubscribe();

    std::uint16_t m_rawLevel = 0;
    std::uint16_t m_rawPeak = 0;
    std::uint16_t m_lastRawPeak = 0;
    int m_peakIndex = 0;
    bool m_eventPosted = false;
    bool m_changed = false;
    int m_segmentSize = 0;
    bool m_vertical = true;
    bool m_reductionPicture = false;
    bool m_reductionMode = false;
    bool m_points32Mode = false;
    meterChMode m_chMode = anyCh;
    QPixmap m_meterImage;
    QPixmap m_reductionImage;
    const std::uint16_t* m_table = nullptr;
    MeterSubscription m_subscription;
    Shown m_shown;
    bool m_installing = false;
};
