#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class TMemAPIBasic;

// The question asked before two neighbouring channels are paired: whose settings the pair
// takes. The first button copies the first channel onto the second, the second the reverse,
// the third resets both; Cancel leaves everything. "%1" and "%2" in the two copy buttons'
// texts stand for the channels' names, which the pairing fills in. The dialog writes nothing
// itself: the pairing reads actionKind once it was accepted.
class SelectedEffectUnit : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int actionKind READ actionKind)

public:
    // The choices as actionKind answers them.
    enum
    {
        kNoAction = 0,
        kLeftToRight = 1,
        kRightToLeft = 2,
        kResetBoth = 3
    };

    explicit SelectedEffectUnit(QWidget* parent = nullptr, const char* name = nullptr,
                                bool modal = false, Qt3::WFlags fl = 0);
    ~SelectedEffectUnit() override;

    int actionKind() const { return m_action; }

    QGroupBox* groupBox1;
    QPushButton* left2right_button;
    QPushButton* right2left_button;
    QPushButton* resetBoth_button;
    QPushButton* cancel_button;

public slots:
    virtual void postInitialize(TMemAPIBasic& server);
    virtual void setLeft2Right();
    virtual void setRight2Left();
    virtual void setResetBoth();

protected slots:
    virtual void languageChange();

private:
    void init();
    void choose(int action);

    TMemAPIBasic* m_server = nullptr;
    int m_action = kNoAction;
};
