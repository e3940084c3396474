/*
 * Writes the power-on values into the console memory's elements. Each step finds its parameters by
 * element and parameter name through CDefaultParam, then writes channel by channel, from the
 * constant tables or from a short series computed on the spot. mem_SetDefault runs the steps in a
 * fixed order within one name scope and finishes with the scene's edit flag. Results of writes are
 * dropped, except for the latch of a remote bank.
 */
#include "model/PowerOnDefaults.h"

#include "model/CDefaultParam.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"
#include "model/PowerOnDefaultSteps.h"
#include "model/PowerOnDefaultTables.h"

namespace {

constexpr std::uint32_t kAll = CElement::kAllDirtyKinds;

// All short names of a port-name element first, then all its long names.
template <std::size_t N>
void WritePortNames(CElement** elements, const char* element, const char* shortFirst,
                    const char* longFirst, const std::array<ShortNameRecord, N>& shortNames,
                    const std::array<LongNameRecord, N>& longNames)
{
    // The name given is that of the first character's parameter; the last argument of Set counts
    // on from there, so character i lands i parameters further. The port is the channel.
    const CDefaultParam shortName(elements, element, shortFirst);
    const CDefaultParam longName(elements, element, longFirst);
    // N is deduced from both tables, so a port cannot have a short name without a long one. The
    // character loops stop before the records' terminating zero.
    for (std::uint32_t c = 0; c < N; ++c) {
        for (std::uint32_t i = 0; i < kShortNameLength; ++i)
            shortName.Set(c, shortNames[c].text[i], i);
    }
    for (std::uint32_t c = 0; c < N; ++c) {
        for (std::uint32_t i = 0; i < kLongNameLength; ++i)
            longName.Set(c, longNames[c].text[i], i);
    }
}

// Writes a message format of the remote from the given parameter on, entry by entry.
template <std::size_t N>
void WriteFormat(const CDefaultParam& format, std::uint32_t channel, const int (&entries)[N])
{
    // Entries from N on keep what they held, so the caller has to blank the format first.
    for (std::uint32_t i = 0; i < N; ++i)
        format.SetAndDirty(channel, entries[i], i);
}

// Message format entries: 256 stands for the control's value, 257 is empty, 258 ends.
constexpr int kFormatValue = 256;
// All three codes lie above 255, so none can be mistaken for a byte of the message itself.
constexpr int kFormatEmpty = 257;
constexpr int kFormatEnd = 258;
// Entries in one format. The longest default, the system-exclusive one, uses 10 of them with its
// end code.
constexpr std::uint32_t kFormatLength = 16;

} // namespace

void setDefault_Preference(CElement** elements)
{
    const CDefaultParam preference(elements, "kSetupPreference", "kPreference");
    // Applied in table order, which is not the order of the channels.
    for (const PreferenceDefault& entry : PreferenceDefaultTable)
        preference.Set(entry.channel, entry.value);
}

void setDefault_InPortName(CElement** elements)
{
    WritePortNames(elements, "kSetupPortNameAD", "kNameADShort1", "kNameADLong1",
                   InputNameShortTable, InputNameLongTable);
    WritePortNames(elements, "kSetupPortNameSlotIn", "kNameSlotInShort1", "kNameSlotInLong1",
                   SlotNameShortTable, SlotInNameLongTable);
    WritePortNames(elements, "kSetupPortNameD2TrIn", "kNameD2TrInShort1", "kNameD2TrInLong1",
                   D2TrNameShortTable, D2TrInNameLongTable);
}

void setDefault_OutPortName(CElement** elements)
{
    WritePortNames(elements, "kSetupPortNameSlotOut", "kNameSlotOutShort1", "kNameSlotOutLong1",
                   SlotNameShortTable, SlotOutNameLongTable);
    WritePortNames(elements, "kSetupPortNameOmniOut", "kNameOmniOutShort1", "kNameOmniOutLong1",
                   OmniNameShortTable, OmniNameLongTable);
    WritePortNames(elements, "kSetupPortNameD2TrOut", "kNameD2TrOutShort1", "kNameD2TrOutLong1",
                   D2TrNameShortTable, D2TrOutNameLongTable);
}

int setDefault_RemoteUDEFBank(CElement** elements, std::uint32_t bank)
{
    // Refused before the table is indexed and before anything is written.
    if (bank >= kRemoteBanks)
        return kMemStatusOutOfRange;
    const RmtBankRecord& record = RmtDefault[bank];
    const CDefaultParam title(elements, "kSetupRemoteUDFBank", "kRemoteUDFBTitle1");
    const CDefaultParam latch(elements, "kSetupRemoteUDFBank", "kRemoteSwOnLatch");
    const CDefaultParam shortName(elements, "kSetupRemoteUDFBCName", "kRemoteCNameShort1");
    const CDefaultParam longName(elements, "kSetupRemoteUDFBCName", "kRemoteCNameLong1");
    const CDefaultParam onFormat(elements, "kSetupRemoteUDFBDForm", "kRemoteDFormOnFormat1");
    const CDefaultParam faderFormat(elements, "kSetupRemoteUDFBDForm", "kRemoteDFormFadFormat1");
    const CDefaultParam encoderFormat(elements, "kSetupRemoteUDFBDForm", "kRemoteDFormEncFormat1");

    // The title in the record has no terminating zero, so the copy goes by count.
    for (std::uint32_t i = 0; i < 16; ++i)
        title.SetAndDirty(bank, record.title[i], i);

    // The remote channels of all banks follow one another in the same elements: bank 2 owns
    // channels 32 to 47. Title and latch are addressed by the bank itself.
    const std::uint32_t firstChannel = bank * kRemoteChannelsPerBank;
    for (std::uint32_t k = 0; k < kRemoteChannelsPerBank; ++k) {
        const RmtChannelRecord& names = record.channels[k];
        for (std::uint32_t i = 0; i < kShortNameLength; ++i)
            shortName.SetAndDirty(firstChannel + k, names.shortName[i], i);
        for (std::uint32_t i = 0; i < kLongNameLength; ++i)
            longName.SetAndDirty(firstChannel + k, names.longName[i], i);
    }

    // Blanks all three formats before any message is written: the end code in entry 0 and empties
    // in 1 to 15. A shorter message then leaves nothing of an older one behind it, and a format
    // that gets no message below, such as the on format of banks 0 to 2, ends at once.
    for (std::uint32_t k = 0; k < kRemoteChannelsPerBank; ++k) {
        for (const CDefaultParam* format : {&onFormat, &faderFormat, &encoderFormat}) {
            format->SetAndDirty(firstChannel + k, kFormatEnd);
            for (std::uint32_t i = 1; i < kFormatLength; ++i)
                format->SetAndDirty(firstChannel + k, kFormatEmpty, i);
        }
    }

    for (std::uint32_t k = 0; k < kRemoteChannelsPerBank; ++k) {
        const std::uint32_t channel = firstChannel + k;
        // A control change on MIDI channel k + 1.
        const int cc = 176 + static_cast<int>(k);
        // Remote channel k serves MIDI channel k + 1 in every bank. The number is zero-based on
        // the wire: k = 15 gives the status byte 191 for MIDI channel 16.
        const int midiChannel = static_cast<int>(k);
        switch (bank) {
        case 0:
            // Controller 10 is pan and controller 7 is channel volume in the MIDI standard, so the
            // encoder pans and the fader sets the level.
            WriteFormat(encoderFormat, channel, {cc, 10, kFormatValue, kFormatEnd});
            WriteFormat(faderFormat, channel, {cc, 7, kFormatValue, kFormatEnd});
            break;
        case 1:
            // Encoder and fader both send controller 91, the effect depth that the bank's long
            // names announce.
            WriteFormat(encoderFormat, channel, {cc, 91, kFormatValue, kFormatEnd});
            WriteFormat(faderFormat, channel, {cc, 91, kFormatValue, kFormatEnd});
            break;
        case 2:
            // A system-exclusive message, opened by 240 and closed by 247. The MIDI channel
            // travels as a data byte here instead of in the status byte. Encoder and fader differ
            // only in the byte before the value, 14 against 11.
            WriteFormat(encoderFormat, channel,
                        {240, 67, 16, 76, 8, midiChannel, 14, kFormatValue, 247, kFormatEnd});
            WriteFormat(faderFormat, channel,
                        {240, 67, 16, 76, 8, midiChannel, 11, kFormatValue, 247, kFormatEnd});
            break;
        default:
            // Only bank 3 gets here, since larger numbers were refused above. It is the one bank
            // whose on switches send a message.
            WriteFormat(encoderFormat, channel, {cc, 10, kFormatValue, kFormatEnd});
            WriteFormat(faderFormat, channel, {cc, 7, kFormatValue, kFormatEnd});
            WriteFormat(onFormat, channel, {cc, 64, kFormatValue, kFormatEnd});
            break;
        }
    }

    // The latch comes last and alone decides the result; a refused name or format write goes
    // unreported. It is marked dirty only after the write has succeeded.
    const int result = latch.Set(bank, record.latch);
    if (result != 0)
        return result;
    return latch.MarkDirty(bank, kAll);
}

void setDefault_RemoteUDEF(CElement** elements)
{
    for (std::uint32_t bank = 0; bank < kRemoteBanks; ++bank)
        setDefault_RemoteUDEFBank(elements, bank);
}

void setDefault_UndoTitle(CElement** elements)
{
    static const char* const kTitleElements[] = {
        "kBackupInPatchTitle",    "kBackupOutPatchTitle",   "kBackupChLibraryTitle",
        "kBackupEQLibraryTitle",  "kBackupGtLibraryTitle",  "kBackupCoLibraryTitle",
        "kBackupEfLibraryTitle",  "kBackupGEQLibraryTitle", "kBackupB2SLibraryTitle",
        "kBackupMonLibraryTitle",
    };
    static const char kUndoTitle[] = "   New Data     ";
    // Leaves out the terminating zero. The text carries its own spaces on both sides: 3 + 8 + 5 =
    // 16 characters.
    constexpr std::uint32_t kTitleLength = sizeof(kUndoTitle) - 1;
    static_assert(kTitleLength == 16, "library titles have 16 characters");

    constexpr std::size_t kCount = sizeof(kTitleElements) / sizeof(kTitleElements[0]);
    // All ten titles are looked up once before writing, because the loop below goes through every
    // library for each character position.
    CDefaultParam titles[kCount];
    for (std::size_t e = 0; e < kCount; ++e)
        titles[e] = CDefaultParam(elements, kTitleElements[e], "kTitle1");
    for (std::uint32_t i = 0; i < kTitleLength; ++i) {
        for (const CDefaultParam& title : titles)
            title.Set(0, kUndoTitle[i], i);
    }
}

void setDefault_SetupUserDefine(CElement** elements, std::uint32_t bank)
{
    // An unknown bank is ignored without an answer, unlike in setDefault_RemoteUDEFBank.
    if (bank >= kUserDefineBanks)
        return;
    const UserDefineBankDefault& keys = UserDefineDefaultTable[bank];
    const CDefaultParam name(elements, "kSetupUserDefine", "kUserDefineBankName1");
    const CDefaultParam function(elements, "kSetupUserDefine", "kUserDefineBankCh1");
    const CDefaultParam parameter(elements, "kSetupUserDefine", "kUserDefineBankMem1");
    // Name, functions and parameters of a bank share one channel, the bank number, and are told
    // apart by the parameter offset.
    for (std::uint32_t i = 0; i < 16; ++i)
        name.SetAndDirty(bank, keys.name[i], i);
    for (std::uint32_t k = 0; k < kUserDefineFunctionKeys; ++k)
        function.SetAndDirty(bank, keys.functions[k], k);
    // The count comes from the table, 8 or 12 keys; the parameters of later keys are not touched.
    for (std::uint32_t k = 0; k < keys.parameterKeys; ++k)
        parameter.SetAndDirty(bank, keys.parameters[k], k);
}

void setDefault_StereoOut(CElement** elements)
{
    const CDefaultParam stereoOut(elements, "kStereoOut", "kStereoOutIndex");
    stereoOut.Set(0, 9);
    stereoOut.Set(1, 10);
}

void setDefault_SetupEncoderFunc(CElement** elements)
{
    const CDefaultParam encoder(elements, "kSetupEncoderFunc", "kEncoderFunc");
    const int functions[] = {2, 5, 40, 41};
    for (std::uint32_t c = 0; c < 4; ++c)
        encoder.Set(c, functions[c]);
}

void setDefault_SetupRemote(CElement** elements)
{
    // Channels 1 to 3 exist on larger consoles only; here their writes are refused.
    const CDefaultParam target(elements, "kSetupRemote", "kSetupRemoteTarget");
    target.Set(0, 2);
    for (std::uint32_t c = 1; c < 4; ++c)
        target.Set(c, 1);
}

void setDefault_CursorPosition(CElement** elements)
{
    const CDefaultParam cursor(elements, "kBackupLCDCursorPos", "kLCDCp");
    // The element itself says how many channels there are, so the loop needs no count of its own.
    const std::uint32_t channels = cursor.NumChannels();
    for (std::uint32_t c = 0; c < channels; ++c) {
        const int position = mem_GetLCDInitCursor(c);
        // 0 means that no start position is given for this page; the stored value is then left
        // alone.
        if (position != 0)
            cursor.Set(c, position);
    }
}

// Sets the target in kRemote, a different element from the kSetupRemote that
// setDefault_SetupRemote writes. Both get 2 on channel 0 and have to be changed together if they
// are to agree.
void setDefault_RemoteTarget(CElement** elements)
{
    const CDefaultParam target(elements, "kRemote", "kRemoteTarget");
    target.Set(0, 2);
}

void setDefault_OpeLockPassword(CElement** elements)
{
    const CDefaultParam password(elements, "kOperationLock", "kOpeLockPassword1");
    // Stores the characters themselves, not the digits' values, one per parameter and without the
    // terminating zero.
    for (std::uint32_t i = 0; i < 4; ++i)
        password.Set(0, kFactoryOpeLockPassword[i], i);
}

void setDefault_SurrBusSetup(CElement** elements)
{
    // Surround channel k takes bus k in each of the 3.1, 5.1 and 6.1 modes.
    const CDefaultParam assign31(elements, "kSetupSurrBusAssign", "kSurr31BusAssign");
    const CDefaultParam assign51(elements, "kSetupSurrBusAssign", "kSurr51BusAssign");
    const CDefaultParam assign61(elements, "kSetupSurrBusAssign", "kSurr61BusAssign");
    // The counts are the channels of each mode, the low-frequency one included: 4 for 3.1, 6 for
    // 5.1 and 7 for 6.1.
    for (std::uint32_t k = 0; k < 4; ++k)
        assign31.Set(k, static_cast<int>(k));
    for (std::uint32_t k = 0; k < 6; ++k)
        assign51.Set(k, static_cast<int>(k));
    for (std::uint32_t k = 0; k < 7; ++k)
        assign61.Set(k, static_cast<int>(k));
}

void setDefault_MidiPrgChng(CElement** elements)
{
    const CDefaultParam program(elements, "kSetupPGMChangeTable", "kPGMChangeTable");
    const std::uint32_t channels = program.NumChannels();
    for (std::uint32_t p = 0; p < channels; ++p) {
        // Programs 0 to 98 recall the number one higher, so 0 gives 1 and 98 gives 99. Program 99
        // gives 0, and from 100 on the value stays at 100.
        int value = 100;
        if (p < 99)
            value = static_cast<int>(p) + 1;
        else if (p == 99)
            value = 0;
        program.SetAndDirty(p, value);
    }
}

void setDefault_MidiCntrlChngChannel(CElement** elements, std::uint32_t midiChannel)
{
    // Has to come before the table access below, which is not checked.
    if (midiChannel >= kMidiChannels)
        return;
    const CDefaultParam table(elements, "kSetupCntrlChangeTable", "kCntrlChangeTable0_1");
    // Each MIDI channel owns three parameters in a row, for kind, sub-code and channel, while the
    // controller slot is the element's channel. For midiChannel 5 they are offsets 15, 16 and 17.
    const std::uint32_t first = 3 * midiChannel;
    const MidiCtlRecord& record = MidiCtlDefault[midiChannel];
    for (std::uint32_t slot = 0; slot < kControlSlots; ++slot) {
        const MidiCtlEntry& entry = record.slots[slot];
        table.SetAndDirty(slot, entry.kind, first);
        table.SetAndDirty(slot, entry.subCode, first + 1);
        table.SetAndDirty(slot, entry.channel, first + 2);
    }
}

void setDefault_MidiCntrlChng(CElement** elements)
{
    for (std::uint32_t m = 0; m < kMidiChannels; ++m)
        setDefault_MidiCntrlChngChannel(elements, m);
}

void setDefault_PluginUDEFBank(CElement**, std::uint32_t) {}

void setDefault_PluginUDEF(CElement**) {}

void setDefault_StereoToMatrixPan(CElement** elements)
{
    const CDefaultParam pan(elements, "kStereoToMatrixPan", "kBusToMatrixPan0102");
    for (std::uint32_t i = 0; i < 4; ++i) {
        // The two sides go to opposite ends of the range, channel 0 to the minimum and channel 1
        // to the maximum. The limits are asked for each parameter, so no fixed pan range is
        // assumed here.
        pan.Set(0, pan.Min(i), i);
        pan.Set(1, pan.Max(i), i);
    }
}

void mem_SetDefault(CElement** elements)
{
    // Declared first so that it lives until the function returns and spans every lookup by name
    // made in the steps below.
    const CDefaultParam::NameScope names;
    setDefault_Preference(elements);
    setDefault_InPortName(elements);
    setDefault_OutPortName(elements);
    for (std::uint32_t bank = 0; bank < kRemoteBanks; ++bank)
        setDefault_RemoteUDEFBank(elements, bank);
    setDefault_UndoTitle(elements);
    for (std::uint32_t bank = 0; bank < kUserDefineBanks; ++bank)
        setDefault_SetupUserDefine(elements, bank);
    setDefault_StereoOut(elements);
    setDefault_SetupEncoderFunc(elements);
    setDefault_SetupRemote(elements);
    setDefault_CursorPosition(elements);
    setDefault_RemoteTarget(elements);
    setDefault_OpeLockPassword(elements);
    setDefault_SurrBusSetup(elements);
    setDefault_MidiPrgChng(elements);
    for (std::uint32_t m = 0; m < kMidiChannels; ++m)
        setDefault_MidiCntrlChngChannel(elements, m);
    // The defaults are no edit of the scene: stored without rule or dirty marking.
    const CDefaultParam editFlag(elements, "kBackupMemoryScene", "kMemSceneEditFlag");
    // Has to stay behind all the steps, so that the flag ends at 0 whatever they left in it.
    editFlag.Store(0, 0);
}
