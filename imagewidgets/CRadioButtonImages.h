#pragma once

#include "widgets/CRadioKey.h"

#include <QPixmap>

// One choice of a parameter drawn from a vertical strip of frames: it is on while the
// parameter holds its on-value and writes that value when it is chosen, so several of them on
// one parameter form the choice, and the parameter's echo switches the others off.
class CRadioButtonImages : public CRadioKey
{
    Q_OBJECT
    Q_PROPERTY(QPixmap image READ image WRITE setImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(bool clickFixed READ clickFixed WRITE setClickFixed)
    Q_PROPERTY(TTrigger trigger READ trigger WRITE setTrigger)

public:
    // Whether a click chooses at the release or already at the press.
    enum TTrigger
    {
        buttonRelease = 0,
        buttonPush = 1
    };
    Q_ENUM(TTrigger)

    explicit CRadioButtonImages(QWidget* parent = nullptr, const char* name = nullptr,
                                Qt3::WFlags f = 0);

    QPixmap image() const { return m_image; }
    int nSubImages() const { return m_nSubImages; }
    bool clickFixed() const { return m_clickFixed; }
    TTrigger trigger() const { return m_trigger; }
    bool isPressedShown() const { return m_pressed; }
    bool isOn() const { return isChecked(); }

    int onIndex() const { return m_onIndex; }
    int offIndex() const { return m_offIndex; }
    int pressedIndex() const { return m_pressedIndex; }
    // The frame the button shows now; -1 where the standard look stands in.
    int imageIndex() const;

    virtual void setState(int state);

    // The cached-pixmap drawing.
    void polish();
    QString classifyState() const;
    QPixmap lookupPixmapInCache();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);
    virtual void drawButton(QPainter* p);

public slots:
    void setImage(const QPixmap& pm);
    void setnSubImages(int n);
    void setClickFixed(bool on) { m_clickFixed = on; }
    void setTrigger(const CRadioButtonImages::TTrigger t) { m_trigger = t; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool showsPress() const override { return !m_image.isNull() && m_nSubImages >= 3; }
    void pressTaken() override;
    void releaseButton(QMouseEvent* e) override;
    void refreshLook() override;
    const QLoggingCategory& logCategory() const override;

private:
    void reAdjust();

    QPixmap m_image;
    int m_nSubImages = 3;
    bool m_clickFixed = false;
    TTrigger m_trigger = buttonRelease;
    int m_onIndex = 2;
    int m_offIndex = 0;
    int m_pressedIndex = 1;
};
