#pragma once

#include "server/TMemProxy.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>

// The static transfer curve of an input channel's gate or ducker, one pixel per decibel.
// Display only; unlike the other curves it paints itself in its paint event.
class CGateCurve : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    // The gate element's parameters the curve reads besides the bound threshold.
    enum ParameterIndex
    {
        kGateType = 5,
        kGateRange = 7,
        kGateThreshold = 10
    };

    static const QColor curveOutline;

    explicit CGateCurve(QWidget* parent = nullptr, const char* name = nullptr);
    ~CGateCurve() override = default;

    QObject* proxyObject() override { return this; }

    // The output level in dB for input level x in dB, from the values last read.
    int outputLevel(int x) const;

    std::int16_t threshold() const { return m_threshold; }
    std::int16_t range() const { return m_range; }
    std::int16_t type() const { return m_type; }

    QSize sizeHint() const override;

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;

public slots:
    void process(const UINT8* data, int kind, UInt32 arg) override;
    void setNamedAddress(const QString& address) override { TMemProxy::setNamedAddress(address); }
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override { TMemProxy::setUndoEnable(on); }
    void setNumDefaultKind(int kind) override { TMemProxy::setNumDefaultKind(kind); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // A parameter of an existing console channel is bound.
    bool bound() const;

    std::int16_t m_threshold = 0;
    std::int16_t m_thresholdMin = 0;
    std::int16_t m_thresholdMax = 0;
    std::int16_t m_range = 0;
    std::int16_t m_rangeMin = 0;
    std::int16_t m_rangeMax = 0;
    std::int16_t m_type = 0;
};
