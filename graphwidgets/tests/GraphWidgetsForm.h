#pragma once

#include <QWidget>

class CReverbGraph;
class CVEQGraph;
class QComboBox;
class TMemAPIBasic;

// A test form with the response graphs of the effect editors, each bound to an effect unit as
// its editor binds it: the vintage-EQ graph on unit 1 (channel 0), which holds the vintage EQ.
// The right half holds the reverb graph on unit 2 (channel 1), which holds the hall reverb, with
// the zoom pull-down and auto-zoom switch of the reverb editors.
class GraphWidgetsForm : public QWidget
{
    Q_OBJECT

public:
    // The effect unit the vintage-EQ graph follows, and the console's type number of the
    // vintage EQ.
    static constexpr int kVEQUnit = 0;
    static constexpr int kVintageEQType = 56;
    // The effect unit the reverb graph follows, and the console's type number of the hall reverb
    // the graph draws.
    static constexpr int kReverbUnit = 1;
    static constexpr int kHallReverbType = 58;

    explicit GraphWidgetsForm(QWidget* parent = nullptr);
    ~GraphWidgetsForm() override;

    // Binds every graph to the server; the vintage-EQ graph builds its scales when its unit
    // holds the vintage EQ.
    void bind(TMemAPIBasic& server);

    CVEQGraph* veqGraph() const { return m_veqGraph; }
    CReverbGraph* reverbGraph() const { return m_reverbGraph; }
    QComboBox* reverbZoom() const { return m_reverbZoom; }

private:
    void addVEQGraph();
    void addReverbGraph();

    CVEQGraph* m_veqGraph = nullptr;
    CReverbGraph* m_reverbGraph = nullptr;
    QComboBox* m_reverbZoom = nullptr;
};
