#pragma once

#include "imagewidgets/CFaderImages.h"

// A horizontal film-strip fader for a fine-tune parameter: the left half of its travel and
// of its strip covers the values from the minimum up to the centre, the right half the values
// above it, each half linear on its own.
class CFaderTune : public CFaderImages
{
    Q_OBJECT
    Q_PROPERTY(int center READ centerPoint WRITE setcenterPoint)

public:
    explicit CFaderTune(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CFaderTune() override;

    int centerPoint() const { return m_center; }
    void setcenterPoint(int center);

    // The frames of the strip, stacked vertically, each the widget's size.
    int frameCount() const override;
    // The frame value v shows: the first half of the strip up to the centre, the second half
    // above it; -1 for a value outside the range or a centre not above the minimum.
    int frameForValue(int v) const;

    void repaintScreenPrimitive(QPainter& p, const QRect* r) override;
    QPixmap lookupPixmapInCache() override;
    void updateErasePixmap(QPixmap* pm) override;

    int positionFromValue(int v) const override;
    int valueFromPosition(int position) const override;

protected:
    void valueChange() override;

private:
    // The pixels of the left half's travel, and of the right half's after its first pixel.
    int leftSpan() const;
    int rightSpan() const;

    int m_center = 0;
};
