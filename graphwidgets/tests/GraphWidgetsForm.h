#pragma once

#include <QWidget>

class CVEQGraph;
class TMemAPIBasic;

// A test form with the response graphs of the effect editors, each bound to an effect unit as
// its editor binds it: the vintage-EQ graph on unit 1 (channel 0), which holds the vintage EQ.
// The right half of the form is the reverb graph's place.
class GraphWidgetsForm : public QWidget
{
    Q_OBJECT

public:
    // The effect unit the vintage-EQ graph follows, and the console's type number of the
    // vintage EQ.
    static constexpr int kVEQUnit = 0;
    static constexpr int kVintageEQType = 56;

    explicit GraphWidgetsForm(QWidget* parent = nullptr);
    ~GraphWidgetsForm() override;

    // Binds every graph to the server; the vintage-EQ graph builds its scales when its unit
    // holds the vintage EQ.
    void bind(TMemAPIBasic& server);

    CVEQGraph* veqGraph() const { return m_veqGraph; }

private:
    void addVEQGraph();

    CVEQGraph* m_veqGraph = nullptr;
};
