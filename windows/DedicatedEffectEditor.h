#pragma once

#include "server/EEditorIdentifier.h"
#include "server/TMemAPIBasic.h"
#include "windows/EditorDispatch.h"

#include <QWidget>

#include <algorithm>

namespace EditorFactory {

// Opens, finds or closes the editor of class T (an effect editor frame) for an effect unit (a
// negative unit is the server's selected one) as identifier. Every editor handed back, new or
// found open, is evaluated at once, so that one asked for a unit that no longer holds its
// type closes straight away.
template <class T>
T* openDedicatedEffectEditor(EEditorIdentifier identifier, int action, int unit,
                             TMemAPIBasic& server)
{
    if (unit < 0)
        unit = server.selectedEffectUnit();
    int id = ~std::clamp(unit, 0, 3);
    T* editor = handleGenericHlvrdActions<T>(&id, identifier, action, server, nullptr, nullptr,
                                             nullptr, false);
    if (editor)
        editor->effectChanged();
    return editor;
}

} // namespace EditorFactory
