#pragma once

#include "qt3compat/qrangecontrol.h"
#include "server/TMemProxy.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

// What the text value fields share, however they step, draw and edit their value: one bound
// parameter's value within its range, shown as text in a unit, a format and a divisor or as an
// entry of a display-string table, the signals of a drag, and the binding. A field keeps how it
// steps, formats and draws.
class CValueField : public QWidget, public QRangeControl, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(bool tracking READ tracking WRITE setTracking)
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int lineStep READ lineStep WRITE setLineStep)
    Q_PROPERTY(int pageStep READ pageStep WRITE setPageStep)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(QString valueLabel READ valueLabel WRITE setValueLabel)
    Q_PROPERTY(int rangeDiv READ rangeDiv WRITE setRangeDiv)
    Q_PROPERTY(QString formatLabel READ formatLabel WRITE setFormatLabel)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(bool useTableId READ useTableId WRITE setUseTableId)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    QObject* proxyObject() override { return this; }

    void setMinValue(int v) { QRangeControl::setMinValue(v); }
    void setMaxValue(int v) { QRangeControl::setMaxValue(v); }
    void setLineStep(int v) { setSteps(v, pageStep()); }
    void setPageStep(int v) { setSteps(lineStep(), v); }

    QString text() const { return m_text; }
    QString valueLabel() const { return m_valueLabel; }
    QString formatLabel() const { return m_formatLabel; }
    int rangeDiv() const { return m_rangeDiv; }
    int tableId() const { return m_tableId; }
    bool useTableId() const { return m_useTableId; }
    bool tracking() const { return m_tracking; }

    // The cached-pixmap drawing: the field draws its picture itself, nothing is cached.
    void polish();
    QPixmap lookupPixmapInCache() { return QPixmap(); }
    virtual void repaintScreen(const QRect* r) = 0;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(int value);
    void dialPressed();
    void dialMoved(int value);
    void dialReleased();

public slots:
    void setNamedAddress(const QString& address) override;
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    // Shows the model's value again, and draws its text afresh even where the value stays.
    void reloadMemoryAPIValues();
    void setTableId(int table) { m_tableId = table; }
    void setUseTableId(bool on) { m_useTableId = on; }
    virtual void setValue(int v) = 0;
    void addLine() { stepBy(lineStep(), &QRangeControl::addLine); }
    void subtractLine() { stepBy(-lineStep(), &QRangeControl::subtractLine); }
    void addPage() { stepBy(pageStep(), &QRangeControl::addPage); }
    void subtractPage() { stepBy(-pageStep(), &QRangeControl::subtractPage); }
    virtual void setValueText(QString s) = 0;
    void setTracking(bool on) { m_tracking = on; }
    virtual void setValueLabel(const QString& label) = 0;
    virtual void setFormatLabel(const QString& format) = 0;
    virtual void setRangeDiv(int div) = 0;

protected:
    explicit CValueField(QWidget* parent) : QWidget(parent) {}
    CValueField(int minValue, int maxValue, int lineStep, int pageStep, int value, QWidget* parent)
        : QWidget(parent), QRangeControl(minValue, maxValue, lineStep, pageStep, value)
    {
    }

    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // The value a notice, reset or paste gives the bound field, whose range first becomes the
    // parameter's. A notice leaves the assignment raised, so that showing its value writes
    // nothing back: the caller lowers it once the value is shown.
    int takeRangeAndValue(const UINT8* data, int kind);

    // Steps the value by step from the keys, plain being the range's own step of that size.
    virtual void stepBy(int step, void (QRangeControl::*plain)()) = 0;

    QString m_text;
    QString m_valueLabel = QStringLiteral("ms");
    QString m_formatLabel = QStringLiteral("%0.1f");
    int m_rangeDiv = 10;
    int m_tableId = 5;
    bool m_useTableId = false;
    // Whether a drag sets the value as it moves, or only at its end.
    bool m_tracking = true;
    // Set by a reload until the text is next brought up to the value.
    bool m_reload = false;
};
