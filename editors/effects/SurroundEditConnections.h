#pragma once

#include "imagewidgets/CEditSlider.h"

#include <initializer_list>

// The surround editors tie groups of value edits to one slot each: the four digits of a time
// code, the two edits of a position.
template <class Editor>
void connectValueChanges(std::initializer_list<CEditSlider*> edits, Editor* editor,
                         void (Editor::*slot)())
{
    for (CEditSlider* e : edits)
        QObject::connect(e, &CValueField::valueChanged, editor, slot);
}

template <class Editor>
void connectResets(std::initializer_list<CEditSlider*> edits, Editor* editor,
                   void (Editor::*slot)())
{
    for (CEditSlider* e : edits)
        QObject::connect(e, &CEditSlider::reset2Defaults, editor, slot);
}
