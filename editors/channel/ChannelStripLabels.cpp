/*
 * Builds the entries of the two patch pop-ups and the address strings for a strip's on switch and
 * fader. A trim restores the complete list, deletes ranges by position and then renumbers two
 * blocks, in that order because deletion relies on untouched values. ChannelStrip trims both
 * pop-ups each time setChNames runs.
 */
#include "editors/channel/ChannelStripLabels.h"

#include "widgets/CHardwareWidget.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    // A translation must keep the number and order of the semicolon-separated labels, since
    // trimming goes by position.
    return QCoreApplication::translate("ChannelStrip", text);
}

} // namespace

namespace ChannelStripLabels {

void removeRanges(CPopup& popup, std::initializer_list<std::pair<int, int>> highLow)
{
    // The pairs must also come highest first: taking out 17 to 24 before 49 to 56 would move S2-9
    // from position 49 to 41.
    for (const auto& [high, low] : highLow)
        for (int v = high; v >= low; --v)
            popup.removeMenuEntry(v);
}

void resetEntries(CPopup& popup, const QString& labels)
{
    // Clears what an earlier trim left, so that removeRanges again finds values equal to
    // positions.
    popup.mappingsDelete();
    popup.setLabels(QString());
    popup.setLabels(labels);
}

QString inputPatchLabels()
{
    return tr("NONE;AD1;AD2;AD3;AD4;AD5;AD6;AD7;AD8;AD9;AD10;AD11;AD12;AD13;AD14;AD15;AD16;AD17;"
              "AD18;AD19;AD20;AD21;AD22;AD23;AD24;ADAT1;ADAT2;ADAT3;ADAT4;ADAT5;ADAT6;ADAT7;"
              "ADAT8;S1-1;S1-2;S1-3;S1-4;S1-5;S1-6;S1-7;S1-8;S1-9;S1-10;S1-11;S1-12;S1-13;S1-14;"
              "S1-15;S1-16;S2-9;S2-10;S2-11;S2-12;S2-13;S2-14;S2-15;S2-16;USB-1;USB-2;USB-3;"
              "USB-4;USB-5;USB-6;USB-7;USB-8;USB-9;USB-10;USB-11;USB-12;USB-13;USB-14;USB-15;"
              "USB-16;S4-1;S4-2;S4-3;S4-4;S4-5;S4-6;S4-7;S4-8;S4-9;S4-10;S4-11;S4-12;S4-13;"
              "S4-14;S4-15;S4-16;S5-1;S5-2;S5-3;S5-4;S5-5;S5-6;S5-7;S5-8;S5-9;S5-10;S5-11;S5-12;"
              "S5-13;S5-14;S5-15;S5-16;S6-1;S6-2;S6-3;S6-4;S6-5;S6-6;S6-7;S6-8;S6-9;S6-10;S6-11;"
              "S6-12;S6-13;S6-14;S6-15;S6-16;FX1-1;FX1-2;FX1-3;FX1-4;FX1-5;FX1-6;FX1-7;FX1-8;"
              "FX2-1;FX2-2;FX2-3;FX2-4;FX2-5;FX2-6;FX2-7;FX2-8;FX3-1;FX3-2;FX4-1;FX4-2;FX5-1;"
              "FX5-2;FX6-1;FX6-2;FX7-1;FX7-2;FX8-1;FX8-2;2TD-L;2TD-R");
}

QString directOutLabels()
{
    return tr("NONE;ADAT-1;ADAT-2;ADAT-3;ADAT-4;ADAT-5;ADAT-6;ADAT-7;ADAT-8;S1-1;S1-2;S1-3;S1-4;"
              "S1-5;S1-6;S1-7;S1-8;S1-9;S1-10;S1-11;S1-12;S1-13;S1-14;S1-15;S1-16;S2-9;S2-10;"
              "S2-11;S2-12;S2-13;S2-14;S2-15;S2-16;USB-1;USB-2;USB-3;USB-4;USB-5;USB-6;USB-7;"
              "USB-8;USB-9;USB-10;USB-11;USB-12;USB-13;USB-14;USB-15;USB-16;S4-1;S4-2;S4-3;"
              "S4-4;S4-5;S4-6;S4-7;S4-8;S4-9;S4-10;S4-11;S4-12;S4-13;S4-14;S4-15;S4-16;S5-1;"
              "S5-2;S5-3;S5-4;S5-5;S5-6;S5-7;S5-8;S5-9;S5-10;S5-11;S5-12;S5-13;S5-14;S5-15;"
              "S5-16;S6-1;S6-2;S6-3;S6-4;S6-5;S6-6;S6-7;S6-8;S6-9;S6-10;S6-11;S6-12;S6-13;"
              "S6-14;S6-15;S6-16;OMNI1;OMNI2;OMNI3;OMNI4;OMNI5;OMNI6;OMNI7;OMNI8;2TDL;2TDR");
}

void trimInputPatch(CPopup& popup)
{
    resetEntries(popup, inputPatchLabels());
    // Of 151 labels, 0 to 150, 67 stay: NONE, AD1 to 16, ADAT, S1, USB, the first two entries of
    // FX1 to FX4, and the 2TD pair.
    removeRanges(popup,
                 {{178, 151}, {148, 141}, {136, 131}, {128, 123}, {120, 73}, {56, 49}, {24, 17}});
    // Each renumbering stops at its last value, so the second one reaches only the entries
    // before the first one's.
    popup.reMapping(33, 48, 25);
    // S1, at 33 to 48, is numbered from 25 to 40, and ADAT, at 25 to 32, follows from 41 to 48.
    popup.reMapping(25, 32, 41);
}

void trimDirectOut(CPopup& popup)
{
    resetEntries(popup, directOutLabels());
    // Of 107 labels, 0 to 106, 47 stay; S2, S4 to S6 and OMNI5 to 8 go.
    removeRanges(popup, {{114, 107}, {104, 101}, {96, 49}, {32, 25}});
    popup.reMapping(9, 24, 1);
    popup.reMapping(1, 8, 17);
}

QString channelOnAddress()
{
    // One string covers the mix channels and the remote ones, so setChNames need not choose by
    // kind.
    return QStringLiteral("FEkInputChannelOn;08FEkBusChannelOn;0CFEkAUXChannelOn;"
                          "08FEkMatrixChannelOn;02FEkStereoChannelOn;60FE#kRemote/"
                          "kRemoteChannelOn1");
}

QString channelFaderAddress()
{
    // The segments match channelOnAddress one for one; change both together, or switch and fader
    // would address different channels.
    return QStringLiteral("FEkInputFader;08FEkBusFader;0CFEkAUXFader;08FEkMatrixFader;"
                          "02FEkStereoFader;60FE#kRemote/kRemoteFader1");
}

} // namespace ChannelStripLabels
