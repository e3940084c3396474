#pragma once

#include "server/TMemProxy.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdint>

// The frequency response of one channel's four-band EQ, dragged by the user: sideways moves
// the frequency of the band nearest to the press, up and down sets its gain so that the curve
// passes through the dragged level. Each band adds a tabulated shape, shifted to its
// frequency and scaled by its gain; the sum is shown in whole decibels on 128 points.
class CEqCurve : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    enum ParameterIndex
    {
        kEQMode = 0,
        kEQLowQ = 1,
        kEQLowF = 2,
        kEQLowG = 3,
        kEQHPFOn = 4,
        kEQLowMidQ = 5,
        kEQLowMidF = 6,
        kEQLowMidG = 7,
        kEQHiMidQ = 8,
        kEQHiMidF = 9,
        kEQHiMidG = 10,
        kEQHiQ = 11,
        kEQHiF = 12,
        kEQHiG = 13,
        kEQLPFOn = 14
    };
    static constexpr int kBands = 4;
    static constexpr int kPoints = 128;
    // The parameters the curve follows, copies, pastes and resets: indexes 0 to 14.
    static constexpr int kParameters = 15;

    static const QColor curveFill;
    static const QColor curveOutline;

    explicit CEqCurve(QWidget* parent = nullptr, const char* name = nullptr);
    ~CEqCurve() override;

    QObject* proxyObject() override { return this; }

    // The response maths, on the values last read.
    void lcd_eq_tbl(int q, int f, int g, int band);
    void lcd_eq_curve(long);
    std::int16_t getGainFromEq(short target) const;
    // A deferred redraw.
    static void ForceUpdateRecalc_bridge(QObject* object);

    std::int16_t bandCurve(int band, int point) const;
    std::int8_t displayValue(int point) const;
    int selectedBand() const { return m_selectedBand; }
    bool dragging() const { return m_dragging; }
    bool redrawPending() const { return m_redrawPending; }
    std::int16_t bandFrequency(int band) const;
    std::int16_t bandGain(int band) const;
    // For the maths without a server: the parameters as if read.
    void setBand(int band, int q, int frequency, int gain);
    void setLimits(int frequencyMin, int frequencyMax, int gainMin, int gainMax);
    void setFilters(bool hpfOn, bool lpfOn) { m_filters = (hpfOn ? 1 : 0) | (lpfOn ? 2 : 0); }
    void setMode(int mode) { m_mode = static_cast<std::int16_t>(mode); }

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
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    struct Band
    {
        std::int16_t q = 0;
        std::int16_t frequency = 0;
        std::int16_t gain = 0;
    };

    // A parameter of an existing console channel is bound.
    bool bound() const;
    void readParameters();
    // The parameters read and the response computed from them over the background.
    void computeResponse();
    void scheduleRedraw();
    // The gain factor in half decibels of a band, the filters standing in for Q 43 and 44.
    int filterFactor(int q, int fallback) const;

    Band m_bands[kBands];
    std::int16_t m_frequencyMin = 0;
    std::int16_t m_frequencyMax = 0;
    std::int16_t m_gainMin = 0;
    std::int16_t m_gainMax = 0;
    // Bit 0 HPF on, bit 1 LPF on.
    std::uint8_t m_filters = 0;
    std::int16_t m_mode = 0;
    // In 1/512 dB.
    std::int16_t m_bandCurves[kBands][kPoints] = {};
    // In whole decibels, -25 to +25.
    std::int8_t m_display[kPoints] = {};

    bool m_dragging = false;
    QPoint m_pressPoint;
    int m_selectedBand = 0;
    std::int16_t m_dragFrequency = 0;
    std::int16_t m_dragLevel = 0;

    QPixmap m_background;
    bool m_redrawPending = false;
};
