#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/MIDIPortList.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <array>
#include <utility>

class IMIDIPortAccessor;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMemAPIBasic;

// The system setup dialog: the MIDI ports to the console, the console's device number,
// the confirmations, which selections follow between editor and console, window control
// from the console and the level meters. It keeps nothing from one run to the next: each run
// loads from the server's preferences and the transport, and OK writes everything back.
class SystemSetup : public QDialog
{
    Q_OBJECT

public:
    explicit SystemSetup(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                         Qt3::WFlags fl = 0);
    ~SystemSetup() override;

    // Stores the server and connects Help; only the first call counts.
    virtual void postInitialize(TMemAPIBasic& server);

    // The halves of execute around the modal run. load fills the controls and the port lists
    // (false, and the dialog closed, without a server); finish applies an Accepted result and
    // frees the port lists whatever the result.
    bool load(IMIDIPortAccessor* accessor);
    void finish(int result);

    // The port choice as OK applies it: stores identities and names and selects the ports on
    // the server's transport.
    static void applyPorts(TMemAPIBasic& server, const QUuid& input, const QString& inputName,
                           const QUuid& output, const QString& outputName);
    // The same with the names the server's port list gives the two ports; a port it does not
    // list keeps its stored name when it is the stored port, else gets an empty one.
    static void applyPorts(TMemAPIBasic& server, const QUuid& input, const QUuid& output);

    QLabel* textLabel2;
    QComboBox* combobox_inp_item;
    QLabel* textLabel2_2;
    QComboBox* combobox_iout_tem;
    QGroupBox* console_device_id;
    QRadioButton* radio_1;
    QRadioButton* radio_2;
    QRadioButton* radio_3;
    QRadioButton* radio_4;
    QRadioButton* radio_5;
    QRadioButton* radio_6;
    QRadioButton* radio_7;
    QRadioButton* radio_8;
    QGroupBox* ChannelSelect;
    QCheckBox* cs_pc2console;
    QCheckBox* cs_console2pc;
    QGroupBox* LayerSelect;
    QCheckBox* ls_pc2console;
    QCheckBox* ls_console2pc;
    QGroupBox* Confirmation;
    QCheckBox* confirmation_store;
    QCheckBox* confirmation_recall;
    QCheckBox* confirmation_patch;
    QGroupBox* ss_wc_group;
    QCheckBox* window_control_from_console;
    QGroupBox* ss_lm_group;
    QCheckBox* level_meter;
    QPushButton* buttonHelp;
    QPushButton* buttonOk;
    QPushButton* buttonCancel;

    // The exclusive buttons of the device group, ids 0 to 7.
    QButtonGroup* deviceButtons() const { return m_deviceButtons; }

public slots:
    virtual void execute(IMIDIPortAccessor* accessor);

protected slots:
    virtual void languageChange();

protected:
    QGridLayout* SystemSetupLayout;

private:
    std::array<std::pair<int, QCheckBox*>, 8> preferenceBoxes() const;
    // One direction's port list and the port it starts from.
    struct PortChoice
    {
        MIDIPortList ports;
        QUuid current;
        QString storedName;
        int listed = 0;            // ports shown, items 1..listed
        int notAvailableItem = -1; // the item of a current port not listed, or -1
    };

    void init();
    void fillPortList(QComboBox* box, PortChoice& choice, bool output);
    void takeChoice(const QComboBox* box, const PortChoice& choice, QUuid& identity,
                    QString& name) const;
    void releasePortLists();

    QButtonGroup* m_deviceButtons = nullptr;
    QPointer<TMemAPIBasic> m_server;
    PortChoice m_input;
    PortChoice m_output;
};
