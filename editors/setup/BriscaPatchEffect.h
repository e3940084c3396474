#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QMap>
#include <QWidget>

class COnOffButton;
class CPopup;
class CSimpleNotifier;
class PatchMatrix;
class QFrame;
class QLabel;
class TMemAPIBasic;

// The effect page of the patch editor: the console's four internal effect units, each with two
// inputs and two outputs, patched with pop-ups. An input pop-up is bound to its effect input's
// source parameter. An effect output has no parameter of its own: the console patches it by
// holding the output's source code in the destination's patch parameter, so an output pop-up
// lists destinations and the page writes a choice into them and reads the choice back from them.
class BriscaPatchEffect : public QWidget
{
    Q_OBJECT

public:
    explicit BriscaPatchEffect(QWidget* parent = nullptr, const char* name = nullptr,
                               Qt3::WFlags fl = 0);
    ~BriscaPatchEffect() override;

    // The first output source code: an effect output's index k patches as code 121 + k.
    static constexpr int kFirstOutputCode = 121;
    // The number of output (and input) indices of the effect units.
    static constexpr int kPortCount = 28;

    QFrame* ep_effectPatch_background;
    COnOffButton* open_effect_library_button;
    CPopup* ep_ef1_out1;
    CPopup* ep_ef1_out2;
    CPopup* ep_ef2_out1;
    CPopup* ep_ef2_out2;
    CPopup* ep_ef2_out4;
    CPopup* ep_ef2_out5;
    CPopup* ep_ef2_out7;
    CPopup* ep_ef2_out8;
    QFrame* quillon_unit2_4;
    CPopup* ep_ef1_insert_2_2;
    CPopup* ep_ef1_insert_3_2;
    CPopup* ep_ef1_insert_4_2;
    CPopup* ep_ef1_insert_5_2;
    CPopup* ep_ef1_insert_6_2;
    CPopup* ep_ef1_insert_7_2;
    QLabel* quillon_effect2_name;
    QLabel* quillon_effect3_name;
    QLabel* quillon_effect4_name;
    QLabel* effect1_name;
    CPopup* ep_ef1_insert;
    CPopup* ep_ef2_insert;

    // The output pop-ups by the source code of their output, the input pop-ups by their input's
    // position (0 to 27), the type name labels by effect unit (0 to 3).
    const QMap<int, CPopup*>& outputPopups() const { return m_outputs; }
    const QMap<int, CPopup*>& inputPopups() const { return m_inputs; }
    const QMap<int, QLabel*>& nameLabels() const { return m_names; }

    // Fills the three maps and gives the pop-ups their ports, colour and questions.
    virtual void setupEffectWidgetMap();

public slots:
    // Binds the page to the server and follows the console from then on. The patch editor
    // calls it again after each synchronisation: the page then only shows the console anew.
    virtual void postInitialize(TMemAPIBasic& server, PatchMatrix* editor);
    // One notifier on every channel of the element the address names, each calling slot on a
    // change; target is not used, as no notifier of the page reports another object.
    virtual void helpAssign(QObject* target, const char* namedAddress, const char* slot);
    // Patches the output of popup to the destination of menu entry index, releasing the
    // destinations it fed.
    virtual void selectEffOut(int index, CPopup* popup);
    // The refreshes; their arguments are not used.
    virtual void effectTypeChange(int value, CSimpleNotifier* notifier);
    virtual void handle_pairModeChange(int value);
    virtual void setEffectInLabel(int value, CSimpleNotifier* notifier);
    virtual void setEffectOutLabel(int value, CSimpleNotifier* notifier);

protected slots:
    virtual void languageChange();

protected:
    TMemAPIBasic* server() const { return m_server; }
    PatchMatrix* editor() const { return m_editor; }
    // The console's pair mode as the string tables number their variants: channel 0's pairing
    // plus twice channel 1's.
    int pairMode() const;

private:
    QList<CPopup*> outputPopupsInOrder() const;
    QList<CPopup*> inputPopupsInOrder() const;

    TMemAPIBasic* m_server = nullptr;
    PatchMatrix* m_editor = nullptr;
    QMap<int, CPopup*> m_outputs;
    QMap<int, CPopup*> m_inputs;
    QMap<int, QLabel*> m_names;
};
