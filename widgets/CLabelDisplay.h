#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QString>

class QPainter;
class QRect;

// The small text field under a knob or fader. It shows what the form sends it (a value text,
// a picture, or a fixed text) and, for the length of a gesture, an alternative text, falling
// back to its normal one a moment after the gesture ends. It paints only into its erase
// pixmap, so that values streaming in do not flicker.
class CLabelDisplay : public QLabel
{
    Q_OBJECT

public:
    explicit CLabelDisplay(QWidget* parent = nullptr, const char* name = nullptr,
                           Qt3::WFlags f = 0);
    ~CLabelDisplay() override;

    // 0 the normal display, 1 and above the alternative one.
    int displayLevel() const { return m_level; }
    QString keptText(int slot) const { return m_texts[slotIndex(slot)]; }
    QPixmap keptPixmap(int slot) const { return m_pictures[slotIndex(slot)]; }

    // The cached-pixmap drawing.
    void polish();
    QPixmap lookupPixmapInCache() { return QPixmap(); }
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);

public slots:
    void altDisplayBegin();
    void altDisplayEnd();
    virtual void setText(const QString& text);
    virtual void setPixmap(const QPixmap& pm);
    virtual void setTextNoUnit(const QString& text);

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    virtual void fontChange(const QFont& old);
    // The contents live in the erase pixmap; the frame's paint draws none of them.
    virtual void drawContents(QPainter*) {}

private:
    // The slot of a level: 0 for the normal display, 1 for any level above.
    static int slotIndex(int level) { return level > 0 ? 1 : 0; }
    int currentSlot() const { return slotIndex(m_level); }
    // Shows the text of the current slot, whether or not it changed.
    void showSlotText();
    // What the label would draw of its text or picture, within its contents.
    void drawLabelContents(QPainter& p);

    int m_level = 0;
    QString m_texts[2];
    QPixmap m_pictures[2];
    bool m_lastWasPicture = false;
};
