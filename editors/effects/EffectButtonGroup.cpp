/*
 * Wraps a QButtonGroup with Qt's own exclusivity switched off and passes its clicks on by number.
 * Selecting through setButton() changes the checks without reporting a click.
 */
#include "editors/effects/EffectButtonGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

EffectButtonGroup::EffectButtonGroup(QWidget* parent, const char* name)
    : QFrame(parent), m_group(new QButtonGroup(this))
{
    setObjectName(QString::fromLatin1(name ? name : "EffectButtonGroup"));
    m_group->setExclusive(false);
    connect(m_group, &QButtonGroup::idClicked, this, &EffectButtonGroup::clicked);
}

int EffectButtonGroup::insert(QAbstractButton* b)
{
    if (!b)
        return -1;
    // The count serves as the next number, so numbers run without gaps as long as no button
    // leaves. The loops in selected() and setButton() rely on that.
    const int id = count();
    m_group->addButton(b, id);
    // The picture buttons never take their own check away, so the group does it.
    connect(b, &QAbstractButton::toggled, this, [this, b](bool on) {
        // Unchecking the others brings this handler back with on false, and it ends here.
        if (!on || !m_exclusive)
            return;
        for (QAbstractButton* other : m_group->buttons())
            if (other != b && other->isChecked())
                other->setChecked(false);
    });
    return id;
}

QAbstractButton* EffectButtonGroup::find(int id) const
{
    // Qt uses negative ids for itself, -1 meaning none.
    return id < 0 ? nullptr : m_group->button(id);
}

QAbstractButton* EffectButtonGroup::selected() const
{
    for (int id = 0; id < count(); ++id)
        if (QAbstractButton* b = m_group->button(id); b && b->isChecked())
            return b;
    return nullptr;
}

int EffectButtonGroup::selectedId() const
{
    QAbstractButton* b = selected();
    return b ? m_group->id(b) : -1;
}

int EffectButtonGroup::count() const
{
    return int(m_group->buttons().size());
}

void EffectButtonGroup::setButton(int id)
{
    if (!find(id))
        return;
    for (int i = 0; i < count(); ++i)
        if (QAbstractButton* b = m_group->button(i))
            b->setChecked(i == id);
}
