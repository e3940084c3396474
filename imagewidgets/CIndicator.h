#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QFrame>
#include <QPixmap>
#include <QPoint>
#include <QString>

class QPainter;
class QRect;

// The small pop-up readout beside a control. It stays hidden until a value arrives or a
// display is asked for, shows the value as text (from a glyph strip or with its font) or as a
// frame of a picture strip, and hides again a while after the last change. Its hide timers
// belong to the widget itself, so none of them can fire after it is gone.
class CIndicator : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QPixmap image READ image WRITE setImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(bool ignoreFirstSet READ ignoreFirstSet WRITE setIgnoreFirstSet)
    Q_PROPERTY(QPixmap fontImage READ fontImage WRITE setFontImage)
    Q_PROPERTY(QString fontLetter READ fontLetter WRITE setFontLetter)
    Q_PROPERTY(QPoint fontOffset READ fontOffset WRITE setFontOffset)
    Q_PROPERTY(bool fontOffsetRight READ fontOffsetRight WRITE setFontOffsetRight)
    Q_PROPERTY(int displayTime READ displayTime WRITE setDisplayTime)
    Q_PROPERTY(QString valueFormat READ valueFormat WRITE setValueFormat)
    Q_PROPERTY(int valueDiv READ valueDiv WRITE setValueDiv)
    Q_PROPERTY(int valueOffset READ valueOffset WRITE setValueOffset)
    // What the read-out holds and the text it shows for it, for those who read widgets by
    // their properties.
    Q_PROPERTY(int value READ value)
    Q_PROPERTY(QString text READ valueText)

public:
    // Texts a format cannot produce: fills text for value and answers true, or answers false
    // to leave it to the format.
    using LookupFunc = bool (*)(QString& text, int value);

    explicit CIndicator(QWidget* parent = nullptr, const char* name = nullptr);
    ~CIndicator() override;

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);
    int nSubImages() const { return m_nSubImages; }
    void setnSubImages(int n);
    bool ignoreFirstSet() const { return m_ignoreFirstSet; }
    void setIgnoreFirstSet(bool on) { m_ignoreFirstSet = on; }
    QPixmap fontImage() const { return m_fontImage; }
    void setFontImage(const QPixmap& image);
    QString fontLetter() const { return m_fontLetter; }
    void setFontLetter(const QString& letters);
    QPoint fontOffset() const { return m_fontOffset; }
    void setFontOffset(const QPoint& offset);
    bool fontOffsetRight() const { return m_fontOffsetRight; }
    void setFontOffsetRight(bool on);
    int displayTime() const { return m_displayTime; }
    void setDisplayTime(int ms) { m_displayTime = ms; }
    QString valueFormat() const { return m_valueFormat; }
    void setValueFormat(const QString& format);
    int valueDiv() const { return m_valueDiv; }
    void setValueDiv(int div);
    int valueOffset() const { return m_valueOffset; }
    void setValueOffset(int offset);
    void setLookupFunc(LookupFunc f) { m_lookup = f; }

    int value() const { return m_value; }
    // Hide timers started and not yet fired.
    int pendingTimers() const { return m_pendingTimers; }
    bool hoverDisplay() const { return m_hoverDisplay; }
    bool pressDisplay() const { return m_pressDisplay; }
    // The text the value shows when no picture frame stands for it.
    QString valueText() const;
    // A format the readout accepts: one floating-point conversion and nothing else that
    // printf would read an argument for.
    static bool isSafeFormat(const QString& format);

    // The cached-pixmap drawing.
    void polish();
    QPixmap lookupPixmapInCache() { return QPixmap(); }
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);
    void repaintScreen();

    void setVisible(bool visible) override;

public slots:
    void setValue(int value);
    void setPosition(const QPoint& offset);
    void show();
    void setGeometry(const QRect& r);
    void setGeometry(int x, int y, int w, int h);
    void absDisplayBegin();
    void absDisplayEnd();
    void altDisplayBegin();
    void altDisplayEnd();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void updateInternal();
    void startHideTimer();
    void lowerPending() { m_pendingTimers = m_pendingTimers > 0 ? m_pendingTimers - 1 : 0; }
    void drawText(QPainter& p, const QString& text);

    QPixmap m_image;
    int m_nSubImages = 1;
    bool m_ignoreFirstSet = false;
    bool m_fontOffsetRight = false;
    QPixmap m_fontImage;
    QString m_fontLetter = QStringLiteral("0123456789 .,=/*-+><");
    QPoint m_fontOffset;
    QPoint m_basePosition;
    QPoint m_positionOffset;
    int m_displayTime = 700;
    QString m_valueFormat = QStringLiteral("%0.0f");
    int m_valueDiv = 1;
    int m_valueOffset = 0;
    int m_value = 0;
    bool m_hoverDisplay = false;
    bool m_pressDisplay = false;
    bool m_valueSetOnce = false;
    bool m_showPending = false;
    int m_pendingTimers = 0;
    LookupFunc m_lookup = nullptr;
};
