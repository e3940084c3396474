#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TMemAPIBasic;

// Three console-wide settings in one modal dialog: the surround mode, the input channels' pair
// mode and the parameters the console's channel copy carries. It shows the console's values
// when it opens; OK writes to the console each setting the user changed there, Cancel (or the
// close box) writes nothing. A setting left as it was shown is never written, so that a value
// the dialog cannot show as it is (a pair mode the model holds beyond vertical, say) stays as
// the console has it.
class consoleSetup : public QDialog
{
    Q_OBJECT

public:
    explicit consoleSetup(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                          Qt3::WFlags fl = 0);
    ~consoleSetup() override;

    // Stores the server and shows the console's settings; only the first call counts.
    virtual void postInitialize(TMemAPIBasic& server);

    QPushButton* ok_item;
    QPushButton* cancel_item;
    QFrame* frame4;
    QGroupBox* cs_surround_item;
    QRadioButton* cs_radio_0;
    QRadioButton* cs_radio_1;
    QRadioButton* cs_radio_2;
    QRadioButton* cs_radio_3;
    QGroupBox* cs_pair_item;
    QRadioButton* cs_pair_Hor;
    QRadioButton* cs_pair_Ver;
    // Gone once the server is known: this console has no channels 49 to 96.
    QGroupBox* cs_pair_karstel;
    QRadioButton* cs_pair_Hor_2;
    QRadioButton* cs_pair_Ver_2;
    QGroupBox* cs_ch_copy;
    QCheckBox* cs_ch_copy_all;
    QCheckBox* cs_ch_copy_fader;
    QCheckBox* cs_ch_copy_on;
    QCheckBox* cs_ch_copy_pan;
    QCheckBox* cs_ch_copy_surr;
    QCheckBox* cs_ch_copy_aux;
    QCheckBox* cs_ch_copy_aux_on;
    QCheckBox* cs_ch_copy_eq;

    // The exclusive radio buttons of the surround group (ids 0 to 3) and of the pair group
    // (ids 0 and 1).
    QButtonGroup* surroundButtons() const { return m_surroundButtons; }
    QButtonGroup* pairButtons() const { return m_pairButtons; }

public slots:
    virtual void handle_cancel();
    virtual void handle_ok();
    virtual void cs_ch_copy_all_clicked();
    virtual void cs_ch_copy_else_clicked();

protected slots:
    virtual void languageChange();

protected:
    QGridLayout* consoleSetupLayout;
    QGridLayout* frame4Layout;

private:
    // The channel-copy boxes in the order of their preference channels, "ALL : " first.
    std::array<QCheckBox*, 8> copyBoxes() const;
    std::array<bool, 8> copyStates() const;

    void init();

    TMemAPIBasic* m_server = nullptr;
    QButtonGroup* m_surroundButtons = nullptr;
    QButtonGroup* m_pairButtons = nullptr;
    QButtonGroup* m_pairButtons2 = nullptr;
    // What the dialog showed when it opened, to tell the settings the user changed.
    int m_shownSurround = -1;
    int m_shownPair = -1;
    std::array<bool, 8> m_shownCopy{};
};
