#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "widgets/CValueField.h"

#include <QString>

#include <memory>

class CTextSliderPrivate;
class QPainter;
class QPixmap;
class QRect;

// A small value field that shows a parameter's value as text (a time, a level, an entry of
// a display-string table) and changes it by vertical drags, the wheel and the keys. The drag
// step grows with the range and with how far left the press falls, so that wide ranges such
// as delay times in samples stay reachable.
class CTextSlider : public CValueField
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    using LookupFunc = bool (*)(QString&, int);

    explicit CTextSlider(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CTextSlider() override;

    void setLookupFunc(LookupFunc f) { m_lookup = f; }
    LookupFunc lookupFunc() const { return m_lookup; }
    bool valueLookup(QString& s, int v);
    void initWidget();

    // Starts a drag at (x, y) from the value.
    void setValueBase(int value, int x, int y);
    int valueFromPoint(const QPoint& p) const;

    bool isPressed() const;

    // The cached-pixmap drawing: the picture is the text.
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);
    void repaintScreen(const QRect* r) override;

    // TMemProxy
    void connectMemAPI() override;

public slots:
    void process(const UINT8* data, int kind, UInt32 arg) override;
    void setValue(int v) override;
    void setValueText(QString s) override;
    void setValueLabel(const QString& label) override;
    void setFormatLabel(const QString& format) override;
    void setRangeDiv(int div) override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The look does not change with the window's activation.
    void windowActivationChange(bool) {}

    void valueChange() override;
    void rangeChange() override;

private:
    // The number text of v: the format with the unit, v divided by the divisor.
    QString formattedValue(int v) const;
    // Steps of a time in samples move by tenths of a millisecond at the console's rate.
    void stepBy(int step, void (QRangeControl::*plain)()) override;
    bool boundToParameter() const;

    LookupFunc m_lookup = nullptr;
    // Set while a named address that names no parameter keeps the field disabled.
    bool m_disabledByAddress = false;
    std::unique_ptr<CTextSliderPrivate> d;
};
