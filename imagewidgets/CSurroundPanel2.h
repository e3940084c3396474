/*
 * Declares a panel that keeps one strip and four frame numbers in place of four pictures, with the
 * mode enum shared with CSurroundPanel. The mode selects an entry of the table and the entry
 * selects the frame, so modes can share a picture. The strip and its frame count together decide
 * the widget's size.
 */
#pragma once

#include "imagewidgets/CSurroundPanel.h"

#include <QPixmap>
#include <QWidget>

class QPainter;
class QRect;

// The surround panel drawn from one picture strip, a frame per mode.
class CSurroundPanel2 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(SurroundMode::TSorroundMode sorroundMode READ sorroundMode WRITE setSorroundMode)
    Q_PROPERTY(QPixmap image READ image WRITE setImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(int indexSt READ indexSt WRITE setIndexSt)
    Q_PROPERTY(int index31 READ index31 WRITE setIndex31)
    Q_PROPERTY(int index51 READ index51 WRITE setIndex51)
    Q_PROPERTY(int index61 READ index61 WRITE setIndex61)

public:
    using TSorroundMode = SurroundMode::TSorroundMode;

    explicit CSurroundPanel2(QWidget* parent = nullptr, const char* name = nullptr);
    ~CSurroundPanel2() override;

    TSorroundMode sorroundMode() const { return m_mode; }
    QPixmap image() const { return m_image; }
    int nSubImages() const { return m_nSubImages; }
    int indexSt() const { return m_index[SurroundMode::TStereo]; }
    int index31() const { return m_index[SurroundMode::T3_1Channel]; }
    int index51() const { return m_index[SurroundMode::T5_1Channel]; }
    int index61() const { return m_index[SurroundMode::T6_1Channel]; }
    // The index setters only store the number; the new frame appears with the next repaint.
    void setIndexSt(int i) { m_index[SurroundMode::TStereo] = i; }
    void setIndex31(int i) { m_index[SurroundMode::T3_1Channel] = i; }
    void setIndex51(int i) { m_index[SurroundMode::T5_1Channel] = i; }
    void setIndex61(int i) { m_index[SurroundMode::T6_1Channel] = i; }

    virtual void setSorroundMode(TSorroundMode mode);
    // The frame the current mode shows.
    int currentFrame() const;

    // The cached-pixmap drawing.
    void polish();
    QString classifyState() const;
    QPixmap lookupPixmapInCache();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);

signals:
    // Sent by changeSurroundMode with true for mode 3.
    void is61CH(bool on);

public slots:
    void changeSurroundMode(int mode);
    void setImage(const QPixmap& pm);
    void setnSubImages(int n);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Runs after a new strip or a new count, since the frame height depends on both.
    void reSize();

    TSorroundMode m_mode = SurroundMode::TStereo;
    QPixmap m_image;
    int m_nSubImages = 3;
    // Indexed by mode: stereo and 5.1 both show frame 1, 3.1 shows frame 0 and 6.1 frame 2, which
    // is why three frames are enough for four modes.
    int m_index[4] = {1, 0, 1, 2};
};
