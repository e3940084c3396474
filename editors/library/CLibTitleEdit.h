#pragma once

#include "widgets/CNameEditor.h"

// The editor that opens over a row of a library list to rename its entry: no frame, a white
// field of at most 16 characters.
class CLibTitleEdit : public CNameEditor
{
    Q_OBJECT

public:
    explicit CLibTitleEdit(QWidget* parent = nullptr, const char* name = nullptr);

signals:
    // Tab was pressed; true when Shift was the only modifier held.
    void tabPressed(bool backwards);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
