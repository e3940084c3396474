#pragma once

#include <QWidget>

class CCircleButton;
class CDecorationPanel;
class CIndicator;
class CShowDigit;
class CSurroundPanel;
class CSurroundPanel2;
class CSwGuard;
class QLabel;
class TMemAPIBasic;

// A test form with one of each picture-strip control of the effect and channel editors, on
// the decoration panel of an editor window, bound to parameters of the first input channel,
// the first effect unit and the scene, as the editors bind theirs.
class ImageWidgetsForm : public QWidget
{
    Q_OBJECT

public:
    explicit ImageWidgetsForm(QWidget* parent = nullptr);
    ~ImageWidgetsForm() override;

    // Binds every control to the server.
    void bind(TMemAPIBasic& server);
    // Pops every readout up, as the pointer over its control would.
    void showReadouts();

    CDecorationPanel* decoration() const { return m_decoration; }
    CIndicator* faderReadout() const { return m_faderReadout; }
    CIndicator* panReadout() const { return m_panReadout; }
    CSurroundPanel2* surround() const { return m_surround; }
    CSurroundPanel* surroundPictures() const { return m_surroundPictures; }
    // The round keys: 0 of two halves, 1 of four quarters.
    CCircleButton* circleKey(int i) const { return m_circleKeys[i]; }

private:
    // A caption above the control's place, in the panel's legend colour.
    QLabel* caption(const QString& text, const QRect& control);
    void addKeysAndFaders();
    void addKnobsAndBoxes();
    void addChoices();
    void addSurroundPictures();
    void addCircleKeys();

    CDecorationPanel* m_decoration = nullptr;
    CIndicator* m_faderReadout = nullptr;
    CIndicator* m_panReadout = nullptr;
    CSurroundPanel2* m_surround = nullptr;
    CSurroundPanel* m_surroundPictures = nullptr;
    CCircleButton* m_circleKeys[2] = {};
    CSwGuard* m_smallGuard = nullptr;
    CSwGuard* m_bigGuard = nullptr;
    CShowDigit* m_showDigit = nullptr;
};
