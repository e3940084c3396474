#pragma once

#include <QLineEdit>

// The in-place line editor of a value box. It has no context menu, and it reports losing the
// focus as Qt 3's line editor did, so that the box can take the typed value.
class CEditSliderEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CEditSliderEdit(QWidget* parent = nullptr, const char* name = nullptr);

signals:
    void lostFocus();

protected:
    void contextMenuEvent(QContextMenuEvent*) override {}
    void focusOutEvent(QFocusEvent* e) override;
};
