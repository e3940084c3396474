#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TMemAPIBasic;

// The question before a whole synchronisation: the direction (id 0 "Console -> PC", id 1
// "PC -> Console") and whether the libraries go too. It has no logic of its own; the
// re-synchronise command runs it and reads its controls.
class synchronization : public QDialog
{
    Q_OBJECT

public:
    explicit synchronization(QWidget* parent = nullptr, const char* name = nullptr,
                             bool modal = false, Qt3::WFlags fl = 0);
    ~synchronization() override;

    virtual void postInitialize(TMemAPIBasic& server);

    QFrame* frame4;
    QCheckBox* allLibs_item;
    QGroupBox* direction_item;
    QButtonGroup* direction_buttons;
    QRadioButton* console2pc_item;
    QRadioButton* pc2console_item;
    QPushButton* ok_item;
    QPushButton* cancel_item;

    // The id of the selected direction button, -1 for none.
    int selectedDirection() const;

protected slots:
    virtual void languageChange();

private:
    void init();

    QGridLayout* m_layout;
};
