#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

// A display-only row of digit pictures for a value that changes often, such as a running
// time: however often the value is set, the row repaints at most once per update interval.
class CShowDigit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPixmap digitImage READ digitImage WRITE setDigitImage)
    Q_PROPERTY(int digits READ digits WRITE setDigits)
    Q_PROPERTY(int digitInterval READ digitInterval WRITE setDigitInterval)
    Q_PROPERTY(int updateInterval READ updateInterval WRITE setUpdateInterval)
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit CShowDigit(QWidget* parent = nullptr, const char* name = nullptr);
    ~CShowDigit() override;

    QPixmap digitImage() const { return m_digitImage; }
    void setDigitImage(const QPixmap& pm);
    int digits() const { return m_digits; }
    void setDigits(int n);
    int digitInterval() const { return m_digitInterval; }
    void setDigitInterval(int n);
    int updateInterval() const { return m_updateInterval; }
    void setUpdateInterval(int ms);
    int value() const { return m_value; }
    bool isDirty() const { return m_dirty; }
    QTimer* updateTimer() const { return m_timer; }

    // The cached-pixmap drawing: the row draws its picture itself, nothing is cached.
    void polish();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    QPixmap lookupPixmapInCache() { return QPixmap(); }
    void updateErasePixmap(QPixmap* pm);

public slots:
    virtual void setValue(int v);
    void timerUpdate();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void refresh();

    QPixmap m_digitImage;
    QTimer* m_timer;
    bool m_dirty = false;
    int m_digits = 2;
    int m_digitInterval = 1;
    int m_updateInterval = 30;
    int m_value = 0;
};
