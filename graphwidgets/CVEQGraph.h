#pragma once

#include "graphs/VEQParam.h"
#include "server/TMemProxy.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>

class CVEQ;
class TMemAPIBasic;

// The response display of the vintage-EQ editor: the whole response of one effect unit's
// six-band equaliser in white, every band that is on in its own colour (the band being dragged
// in its bright colour), a marker per band at its frequency and gain, a level and a frequency
// scale. Dragging a marker writes the band's frequency and gain to the console at once; the
// curves follow only when the console's change comes back, so what is drawn is always what the
// console holds.
class CVEQGraph : public QLabel, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    static constexpr int kBands = 6;
    // The console's 26 words of the vintage EQ start at this parameter of the effect element.
    static constexpr int kFirstParameter = 16;
    // Bright and dark colour of band b at 2b and 2b + 1; the whole response at 0.
    static const std::array<QColor, 14> kEqColor;
    // The graph's default plotting area inside the widget.
    static constexpr QRect kGraphRect{28, 21, 474, 140};

    explicit CVEQGraph(QWidget* parent = nullptr, const char* name = nullptr);
    ~CVEQGraph() override;

    QObject* proxyObject() override { return this; }

    // Builds the 26 scales once, from the console's ranges of the type the unit holds.
    void InitialiseEffect(TMemAPIBasic& server);
    // Reloads the "Init" setting into the model.
    void setDefault();

    void ZoomIn();
    void ZoomOut();
    void ShiftUp();
    void ShiftDown();
    // The right edge for the model's sampling rate.
    void ChangeHighFreq();

    void SetVolatileData(long tag, float value);
    void GetVolatileData(long& tag, float& value) const;
    // Writes the value being dragged to the console.
    void valueChanged();

    QSize sizeHint() const override;

    static short FreqToBin(double f, double low, double high, short bins);
    static double BinToFreq(short bin, double low, double high, short bins);
    static short LevToBin(double lev, double top, double bottom, short bins);
    static double BinToLev(short bin, double top, double bottom, short bins);
    // Effect indices of band 1 ... 6's frequency, gain and Q (Q of bands 2 ... 5); -1 otherwise.
    static int GetFreqTag(short band);
    static int GetLevTag(short band);
    static int GetQTag(short band);

    // The level label of scale line i of 0 ... 8 at the current zoom, and the row of its tick.
    QString levelLabel(int i) const;
    int levelLineY(int i) const;
    // One tick of the frequency scale: its column in the widget and its label, empty for a
    // short tick.
    struct FrequencyTick
    {
        int x;
        QString label;
    };
    QList<FrequencyTick> frequencyTicks() const;
    // Where a band's marker is centred in the widget, as drawn; the band must be 1 ... 6.
    QPoint markerCentre(int band) const;

    QRect graphRect() const { return m_graphRect; }
    double frequencyLow() const { return m_freqLow; }
    double frequencyHigh() const { return m_freqHigh; }
    double levelTop() const { return m_levelTop; }
    double levelBottom() const { return m_levelBottom; }
    int selectedBand() const { return m_selectedBand; }
    bool dragging() const { return m_dragging; }
    bool band1GainMarker() const { return m_band1GainMarker; }
    bool band6GainMarker() const { return m_band6GainMarker; }
    const CVEQ& model() const { return *m_model; }
    const QPixmap& markerImage() const { return m_markerImage; }
    // The scale of console index i (kEffectParam(i + 1)), null until built.
    const VEQParam* scale(int i) const;
    void setInputEnabled(bool on) { m_inputEnabled = on ? 1 : 0; }

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;

signals:
    void setEq1SelDisabled(bool disabled);
    void setEq6SelDisabled(bool disabled);

public slots:
    void process(const UINT8* data, int command, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void doFlat();
    void doDefault();
    void handle_sampleFreqChange(int);
    void doZoomIn();
    void doZoomOut();
    void setG1Status(int type);
    void setG6Status(int type);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool bound() const;
    int globalEffectElement() const;
    unsigned long observerKey(int consoleIndex) const;
    std::int32_t consoleValue(int consoleIndex) const;
    void write(int consoleIndex, std::int32_t value);
    // Writes value to the console word that carries effect index tag, through its scale.
    void writeEffectValue(long tag, float value);
    // The console word of effect index tag as it stood at the press.
    void restoreStartValue(long tag);
    void reload();
    void loadPreset();
    void drawLevelScale(QPainter& p) const;
    void drawFrequencyScale(QPainter& p) const;
    void drawCurves(QPainter& p) const;
    void drawMarkers(QPainter& p) const;
    // Band b's stored frequency, gain and on flag in the model.
    double bandFrequency(int band) const;
    double bandGain(int band) const;
    bool bandOn(int band) const;
    // The gain a band's marker shows: 0 dB for a band 1 or 6 that is not a shelf.
    double markerGain(int band) const;

    QRect m_graphRect = kGraphRect;
    double m_freqLow = 20.0;
    double m_freqHigh = 20000.0;
    double m_levelTop = 18.0;
    double m_levelBottom = -18.0;
    std::int16_t m_selectedBand = 0;
    std::unique_ptr<CVEQ> m_model;
    bool m_band1GainMarker = true;
    bool m_band6GainMarker = true;
    QPixmap m_markerImage;
    std::array<std::unique_ptr<VEQParam>, VEQParam::kConsoleParameters> m_scales;
    int m_scaleCount = 0;
    std::int32_t m_inputEnabled = 1;
    std::int32_t m_dragTag = -1;
    float m_dragValue = 0.0f;
    std::int32_t m_freqTag = -1;
    float m_frequency = 0.0f;
    std::int32_t m_gainTag = -1;
    float m_gain = 0.0f;
    std::int32_t m_qTag = -1;
    float m_q = 0.0f;
    bool m_gainDraggable = false;
    bool m_dragging = false;
    QPoint m_pressPoint;
    float m_startFrequency = 0.0f;
    float m_startGain = 0.0f;
    float m_startQ = 0.0f;
    // The console's words of the grabbed band's frequency and gain at the press: an axis the
    // pointer has not left gets them back as they were, not their round trip through a
    // physical value and a pixel, which can land one step off.
    std::int32_t m_startFrequencyWord = 0;
    std::int32_t m_startGainWord = 0;
};
