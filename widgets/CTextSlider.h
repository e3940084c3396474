#pragma once

#include "qt3compat/qrangecontrol.h"
#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QString>
#include <QWidget>

#include <memory>

class CTextSliderPrivate;
class QPainter;
class QPixmap;
class QRect;

// A small value field that shows a parameter's value as text (a time, a level, an entry of
// a display-string table) and changes it by vertical drags, the wheel and the keys. The drag
// step grows with the range and with how far left the press falls, so that wide ranges such
// as delay times in samples stay reachable.
class CTextSlider : public QWidget, public QRangeControl, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(bool tracking READ tracking WRITE setTracking)
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int lineStep READ lineStep WRITE setLineStep)
    Q_PROPERTY(int pageStep READ pageStep WRITE setPageStep)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QString valueLabel READ valueLabel WRITE setValueLabel)
    Q_PROPERTY(int rangeDiv READ rangeDiv WRITE setRangeDiv)
    Q_PROPERTY(QString formatLabel READ formatLabel WRITE setFormatLabel)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(bool useTableId READ useTableId WRITE setUseTableId)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    using LookupFunc = bool (*)(QString&, int);

    explicit CTextSlider(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CTextSlider() override;

    QObject* proxyObject() override { return this; }

    void setLookupFunc(LookupFunc f) { m_lookup = f; }
    LookupFunc lookupFunc() const { return m_lookup; }
    bool valueLookup(QString& s, int v);
    void initWidget();

    void setMinValue(int v) { QRangeControl::setMinValue(v); }
    void setMaxValue(int v) { QRangeControl::setMaxValue(v); }
    void setLineStep(int v) { setSteps(v, pageStep()); }
    void setPageStep(int v) { setSteps(lineStep(), v); }

    // Starts a drag at (x, y) from the value.
    void setValueBase(int value, int x, int y);
    int valueFromPoint(const QPoint& p) const;

    QString text() const { return m_text; }
    QString valueLabel() const { return m_valueLabel; }
    QString formatLabel() const { return m_formatLabel; }
    int rangeDiv() const { return m_rangeDiv; }
    int tableId() const { return m_tableId; }
    bool useTableId() const { return m_useTableId; }
    bool tracking() const;
    bool isPressed() const;

    // The cached-pixmap drawing: the picture is the text, with no lookup.
    void polish();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    QPixmap lookupPixmapInCache();
    void updateErasePixmap(QPixmap* pm);
    virtual void repaintScreen(const QRect* r);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // TMemProxy
    void connectMemAPI() override;

signals:
    void valueChanged(int value);
    void dialPressed();
    void dialMoved(int value);
    void dialReleased();

public slots:
    void process(const UINT8* data, int kind, UInt32 arg) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setTableId(int table);
    void setUseTableId(bool on);
    void setValue(int v);
    void addLine();
    void subtractLine();
    void addPage();
    void subtractPage();
    void setValueText(QString s);
    void setTracking(bool on);
    void setValueLabel(const QString& label);
    void setFormatLabel(const QString& format);
    void setRangeDiv(int div);

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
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
    void stepBy(int step, void (QRangeControl::*plain)());
    bool boundToParameter() const;

    QString m_text;
    LookupFunc m_lookup = nullptr;
    QString m_valueLabel = QStringLiteral("ms");
    QString m_formatLabel = QStringLiteral("%0.1f");
    int m_rangeDiv = 10;
    int m_tableId = 5;
    bool m_useTableId = false;
    bool m_reload = false;
    // Set while a named address that names no parameter keeps the field disabled.
    bool m_disabledByAddress = false;
    std::unique_ptr<CTextSliderPrivate> d;
};
