#pragma once

#include <QFrame>

class QAbstractButton;
class QButtonGroup;

// A frame of picture buttons numbered by the order they were added, as the effect editor's
// selectors are: it reports a click with the button's number and can select a button by it.
// The picture radio buttons never take their own check away, so the group keeps the choice
// exclusive itself when a button is selected through it.
class EffectButtonGroup : public QFrame
{
    Q_OBJECT

public:
    explicit EffectButtonGroup(QWidget* parent = nullptr, const char* name = nullptr);

    // Adds b under the next number (0 for the first).
    int insert(QAbstractButton* b);
    // The button of that number, or null.
    QAbstractButton* find(int id) const;
    // The first checked button, or null.
    QAbstractButton* selected() const;
    int selectedId() const;
    int count() const;
    // An exclusive group switches the other buttons off as soon as one is switched on, before
    // what was connected to that button after it joined the group learns of it; for buttons
    // that no parameter holds together. Off by default.
    void setExclusive(bool on) { m_exclusive = on; }
    // The group's title; the effect editor's groups show none.
    void setTitle(const QString& title) { m_title = title; }
    QString title() const { return m_title; }

public slots:
    // Checks the button of that number and clears the others; nothing for a number without a
    // button.
    void setButton(int id);

signals:
    void clicked(int id);

private:
    QButtonGroup* m_group;
    bool m_exclusive = false;
    QString m_title;
};
