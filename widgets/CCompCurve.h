#pragma once

#include "server/TMemProxy.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>

// Static levels of the dynamics processor, in whole decibels, truncated toward zero.
int compress(int in, double slope, int threshold, unsigned short knee);
int expand(int in, double slope, int threshold, unsigned short knee);
int expand_comp_limit(int in, double slope, int threshold, double expandSlope, int expandWidth,
                      int offset);

// The static transfer curve (output against input level) of one channel's compressor,
// expander or compander. Display only: it follows threshold, gain, knee, ratio and type of the
// bound element and writes nothing.
class CCompCurve : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    // The compressor element's parameters the curve reads besides the bound threshold.
    enum ParameterIndex
    {
        kCompType = 3,
        kCompRatio = 6,
        kCompGain = 7,
        kCompKnee = 8,
        kCompThreshold = 9
    };

    // The output slope (1 / ratio) of each ratio step.
    static const double dratio[16];
    static const QColor curveOutline;

    explicit CCompCurve(QWidget* parent = nullptr, const char* name = nullptr);
    ~CCompCurve() override;

    QObject* proxyObject() override { return this; }

    // The output level in dB for input level x in dB, from the values last read.
    int outputLevel(int x) const;

    std::int16_t threshold() const { return m_threshold; }
    std::int16_t gain() const { return m_gain; }
    std::int16_t knee() const { return m_knee; }
    std::int16_t ratio() const { return m_ratio; }
    std::int16_t type() const { return m_type; }

    // The cached-pixmap drawing.
    void polish();
    QString classifyState() const;
    QPixmap lookupPixmapInCache();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);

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
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // A parameter of an existing console channel is bound.
    bool bound() const;
    // Reads the five parameters and their limits; answers whether any of them changed.
    bool readParameters();
    void refresh();

    std::int16_t m_threshold = 0;
    std::int16_t m_thresholdMin = 0;
    std::int16_t m_thresholdMax = 0;
    std::int16_t m_gain = 0;
    std::int16_t m_gainMin = 0;
    std::int16_t m_gainMax = 0;
    std::int16_t m_knee = 0;
    std::int16_t m_kneeMin = 0;
    std::int16_t m_kneeMax = 0;
    std::int16_t m_ratio = 0;
    std::int16_t m_ratioMin = 0;
    std::int16_t m_ratioMax = 0;
    std::int16_t m_type = 0;
    QPixmap m_background;
};
