/*
 * Picks the operator class from the library kind and the side it serves. The scene and automix
 * kinds have classes of their own, while the kinds between kChannelKind and kOutPatchKind share
 * one general pair. The caller owns the result and has to expect null.
 */
#include "editors/library/LibOperatorFactory.h"

#include "editors/library/CLibOperatorFileAmx.h"
#include "editors/library/CLibOperatorFileScene.h"
#include "editors/library/CLibOperatorIntAmx.h"
#include "editors/library/CLibOperatorIntScene.h"

std::unique_ptr<CLibOperatorBasic> createLibOperator(ILibraryOperatorOwner* list, int kind,
                                                     bool consoleSide)
{
    // Tested before the cast, which would turn -1 into a huge unsigned number.
    if (kind < 0)
        return nullptr;
    const auto k = static_cast<unsigned long>(kind);
    if (k == CLibOperatorBasic::kSceneKind) {
        if (consoleSide)
            return std::make_unique<CLibOperatorIntScene>(list, k);
        return std::make_unique<CLibOperatorFileScene>(list, k);
    }
    // Both ends of the range belong to the general pair.
    if (k >= CLibOperatorBasic::kChannelKind && k <= CLibOperatorBasic::kOutPatchKind) {
        if (consoleSide)
            return std::make_unique<CLibOperatorIntGen>(list, k);
        return std::make_unique<CLibOperatorFileGen>(list, k);
    }
    if (k == CLibOperatorBasic::kAutomixKind) {
        if (consoleSide)
            return std::make_unique<CLibOperatorIntAmx>(list, k);
        return std::make_unique<CLibOperatorFileAmx>(list, k);
    }
    return nullptr;
}
