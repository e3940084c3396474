// The field rotation editor's handlers: the surround mode, the edit keys, the round step keys and
// the degree step.
#include "editors/effects/FieldRotation.h"

#include "editors/effects/FieldRotationTexts.h"
#include "effectdisplay/FxSurroundMath.h"
#include "imagewidgets/CCircleButton.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CEditPan.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CRadioButtonImages.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "spatialviews/CFrotFieldScope.h"
#include "spatialviews/CFrotPreview.h"
#include "widgets/FormLook.h"

#include <QDebug>

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint32_t kSurroundModeElement = 19;
constexpr int k61Mode = 3;
// This limit and the next repeat the ranges of the edits made in the constructor in
// FieldRotation.cpp and have to change with them.
constexpr int kRadiusMax = 62;
constexpr int kRratioMax = 18;
// The offsets are held as 0 to 126 and shown as -63 to +63, so 63 is the centre.
constexpr int kOffsetMax = 126;
constexpr int kDegrees = 360;
// Taken from the table itself, so the index checks below follow when an entry is added.
constexpr int kStepCount = int(std::size(aStepTbl));

const QColor kText(174, 199, 255);
const QColor kKeyDegreeText(0, 0, 0);

// The parameters of each value set: the values being edited, key 1, key 2.
constexpr int kRadiusParam[3] = {5, 12, 13};
// The index is the number selectedSet returns. Set 2, for example, gives ratio parameter 17, the
// address of rratioKey2Edit.
constexpr int kRratioParam[3] = {6, 16, 17};
constexpr int kOffsetXParam[3] = {7, 20, 24};
constexpr int kOffsetYParam[3] = {8, 21, 25};

QString effectWord(int parameter)
{
    return QStringLiteral("FEkEffect/kEffectParam%1").arg(parameter);
}

} // namespace

// Sets the display once from the console's current mode, then registers for changes: one notifier
// for the mode and 24 for the bus assignments, three modes for each of eight buses. They all lead
// to surroundModeChanged.
void FieldRotation::postInitializeForm(TMemAPIBasic& server)
{
    surroundModeChanged(server.getIndParam(kSurroundModeElement, 0, 0));
    CSimpleNotifier::Create(server, this, QStringLiteral("00kSceneSurroundMode/kSurroundMode"), 0,
                            SLOT(surroundModeChanged(int)));
    // The layout of a mode changes with the buses assigned to its channels.
    for (int bus = 0; bus < 8; ++bus) {
        // Two hexadecimal digits in capitals, padded with zero: bus 7 gives "07" and so
        // "07kSetupSurrBusAssign/kSurr51BusAssign".
        const QString prefix = QStringLiteral("%1").arg(bus, 2, 16, QLatin1Char('0')).toUpper();
        for (const char* mode : {"kSurr31BusAssign", "kSurr51BusAssign", "kSurr61BusAssign"})
            CSimpleNotifier::Create(
                server, this, prefix + QStringLiteral("kSetupSurrBusAssign/") + QLatin1String(mode),
                0, SLOT(surroundModeChanged(int)));
    }
}

void FieldRotation::surroundModeChanged(int)
{
    TMemAPIBasic* server = memoryServer();
    if (!server)
        return;
    // The mode is read afresh and the argument ignored, because the bus assignment notifiers call
    // this slot too and their value is not a mode. The panel and the scope are told even when the
    // mode is unchanged, since the buses behind it may differ.
    const int mode = server->getIndParam(kSurroundModeElement, 0, 0);
    surroundPanel->changeSurroundMode(mode);
    fieldScope->setSurrMode(mode);
    // What the rear divergence and the link show follows the mode the console holds now, not
    // the last mode that was valid: only 6.1 has them.
    const bool rear = mode == k61Mode;
    // The list's type is spelled out because the three pointers have different classes and no
    // common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{surrLinkButton, divRDial, divREdit})
        w->setVisible(rear);
}

// Returns the position of the first checked key, which is also the index into the parameter
// arrays, or -1 when none is checked.
int FieldRotation::selectedSet() const
{
    const CRadioButtonImages* keys[] = {btnEdit, btnKey1, btnKey2};
    for (int set = 0; set < 3; ++set)
        if (keys[set]->isChecked())
            return set;
    return -1;
}

// Lets go of the old parameter, sets the new address and only then asks the server to assign the
// widget. It uses memoryServer() unchecked, so callers must have made sure there is one, as
// editKeyChangeSlot does.
void FieldRotation::rebind(TMemProxy* widget, const QString& address)
{
    widget->disconnectMemAPI();
    widget->setNamedAddress(address);
    memoryServer()->assignServerChannel(widget->proxyObject(), effectUnit());
}

// The argument is ignored in favour of selectedSet. Without a server or a checked key the controls
// keep their present binding.
void FieldRotation::editKeyChangeSlot(int)
{
    if (!memoryServer())
        return;
    const int set = selectedSet();
    if (set < 0)
        return;
    fieldScope->setEditMode(set);
    rebind(radiusButton, effectWord(kRadiusParam[set]));
    rebind(radiusEdit, effectWord(kRadiusParam[set]));
    rebind(rratioButton, effectWord(kRratioParam[set]));
    rebind(rratioEdit, effectWord(kRratioParam[set]));
    // The offset key holds no parameter of its own; it stands for the pair of the set.
    offsetButton->disconnectMemAPI();
    offsetButton->setNamedAddress(tr("FEkEffect/"));
    offsetButton->setReferNamedAddressList(effectWord(kOffsetXParam[set]) + QLatin1Char(';') +
                                           effectWord(kOffsetYParam[set]));
    memoryServer()->assignServerChannel(offsetButton, effectUnit());
    rebind(offsetHEdit, effectWord(kOffsetXParam[set]));
    rebind(offsetVEdit, effectWord(kOffsetYParam[set]));
    rebindDegree(set);
}

void FieldRotation::rebindDegree(int set)
{
    if (set == 0) {
        FormLook::setTextColour(degreeEdit, kText);
        // Back to 0 before the parameter is bound again: after key 2 the offset is still 360, and
        // a degree of 90 would read 450.
        degreeEdit->setRangeOffset(0);
        rebind(degreeEdit, tr("FEkEffect/kEffectParam1"));
        degreeButton->setEnabled(true);
        degreeEdit->setEnabled(true);
        return;
    }
    // The keys have no degree of their own: key 1 starts at 0 and key 2 ends a turn later. The
    // edit shows that, bound to nothing, in black.
    FormLook::setTextColour(degreeEdit, kKeyDegreeText);
    // Unbound before the value is set below, so that the 0 put into the edit is not meant for the
    // degree parameter it was bound to.
    rebind(degreeEdit, QString());
    // The edit holds 0 for both keys, and the offset makes the difference: key 1 shows 0 and key 2
    // shows 0 + 360 = 360.
    degreeEdit->setRangeOffset(set == 1 ? 0 : kDegrees);
    degreeEdit->setValue(0);
    degreeButton->setEnabled(false);
    degreeEdit->setEnabled(false);
}

// Direction 1 steps up and 2 steps down, stopping at the ends. The step goes to whichever set the
// edit is bound to, so with key 1 chosen it is key 1's radius that changes. rratioButtonSlot works
// the same way.
void FieldRotation::radiusButtonSlot(int direction)
{
    int v = radiusEdit->value();
    if (direction == 1)
        v = std::min(v + 1, kRadiusMax);
    else if (direction == 2)
        v = std::max(v - 1, 0);
    radiusEdit->setValue(v);
}

void FieldRotation::rratioButtonSlot(int direction)
{
    int v = rratioEdit->value();
    if (direction == 1)
        v = std::min(v + 1, kRratioMax);
    else if (direction == 2)
        v = std::max(v - 1, 0);
    rratioEdit->setValue(v);
}

void FieldRotation::degreeButtonSlot(int direction)
{
    int d = degreeEdit->value();
    const int s = stepEdit->value();
    // The step edit's value is used as a table index, so one outside the table leaves the degree
    // as it is.
    if (s < 0 || s >= kStepCount)
        return;
    const int step = aStepTbl[s];
    // With a step of 15, 350 goes up to 365 and becomes 5, and 10 goes down to -5 and becomes 355.
    // A single correction is enough as long as no step in the table exceeds a full turn.
    if (direction == 1) {
        d += step;
        if (d > kDegrees - 1)
            d -= kDegrees;
    } else if (direction == 2) {
        d -= step;
        if (d < 0)
            d += kDegrees;
    }
    degreeEdit->setValue(d);
}

void FieldRotation::offsetButtonSlot(int direction)
{
    const int v = offsetVEdit->value();
    const int h = offsetHEdit->value();
    // Directions 1 and 2 move the vertical offset up and down, 3 and 4 the horizontal one down and
    // up. Offsets stop at 0 and 126 instead of wrapping as the degree does.
    switch (direction) {
    case 1:
        offsetVEdit->setValue(std::min(v + 1, kOffsetMax));
        break;
    case 2:
        offsetVEdit->setValue(std::max(v - 1, 0));
        break;
    case 3:
        offsetHEdit->setValue(std::max(h - 1, 0));
        break;
    case 4:
        offsetHEdit->setValue(std::min(h + 1, kOffsetMax));
        break;
    default:
        qWarning("FieldRotation::offsetButtonSlot(int): Not implemented yet");
        break;
    }
}

void FieldRotation::stepEditValueChangeSlot(int)
{
    const int i = stepEdit->value();
    if (i < 0 || i >= kStepCount)
        return;
    // The same index reads both tables, so degPageStepTable needs an entry for every one in
    // aStepTbl. Both views get the step in degrees, not the index.
    const int step = aStepTbl[i];
    degreeEdit->setLineStep(step);
    degreeEdit->setPageStep(degPageStepTable[i]);
    fieldScope->setDegreeStep(step);
    prevScope->setDegreeStep(step);
}
