// The console server's library traffic: the function, pair and index-table messages it sends,
// and what the console's function messages, index tables and bulk dumps change in the
// libraries and collections.
#include "server/TMemAPI.h"

#include "ElementNumbers.h"

#include "memory/CAutomixLibrary.h"
#include "memory/CCollectionBase.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "server/NS_SysExLibraryCodes.h"
#include "server/NS_SysExMessages.h"

#include <QMutexLocker>
#include <QPointer>

#include <cstring>
#include <vector>

namespace {

using NS_SysExLibraryCodes::kAutomixLibrary;
using NS_SysExLibraryCodes::kEffectLibrary;
using NS_SysExLibraryCodes::kSceneLibrary;

// These codes select the operation in both directions: postFunctionRequest picks the operands by
// them, and applyConsoleFunction and applyAutomixFunction dispatch on them.
constexpr int kRecall = 0x1000;
constexpr int kStore = 0x1020;
constexpr int kTitle = 0x1040;
constexpr int kClear = 0x1060;
constexpr int kProtect = 0x1400;
constexpr int kPatchLink = 0x1420;
constexpr int kMove = 0x1440;
// The store's channel word that asks the editor to store the entry itself.
constexpr std::uint32_t kExternalStoreWord = 0x3FFF;
// Titles travel at this fixed length without a terminator, which is why the local buffers are one
// byte longer.
constexpr std::size_t kTitleLength = 16;

// The title bytes of a set-title as the libraries take them, with a terminator.
bool titleOf(const TSysExFunction& f, char (&title)[kTitleLength + 1])
{
    // The copy below reads exactly 16 bytes, so a title of another length has to be refused first.
    if (f.title.size() != kTitleLength)
        return false;
    std::memcpy(title, f.title.data(), kTitleLength);
    title[kTitleLength] = 0;
    return true;
}

} // namespace

// The common exit for outgoing messages. An empty message counts as a refused address, so callers
// can pass on a builder's result untested. A return of 0 means the transport took the bytes, not
// that the console answered.
int TMemAPI::sendToConsole(const std::vector<std::uint8_t>& message)
{
    if (message.empty())
        return kSendRefusedAddress;
    TMIDIProxyInOut* out = transport();
    if (!out)
        return kSendNoTransport;
    return out->write(static_cast<int>(message.size()), message.data()) ? 0 : kSendFailed;
}

int TMemAPI::postParamChangeMIDImsg(std::uint32_t e, std::uint32_t index, int channel,
                                    std::int32_t value)
{
    int kind = 0;
    std::uint32_t inKind = 0;
    // A negative channel must stop here: the cast to unsigned below would turn -1 into 4294967295.
    if (!getLibBaseInfo(e, &kind, &inKind) || channel < 0)
        return kSendRefusedAddress;
    return sendToConsole(
        NS_SysExMessages::parameterChange(midiCommunicationChannel(), kind, inKind, index,
                                          static_cast<std::uint32_t>(channel), value));
}

// Addresses the parameter just as postParamChangeMIDImsg does but carries no value. The call does
// not wait for the reply.
int TMemAPI::postParamRequestMIDImsg(std::uint32_t e, std::uint32_t index, int channel)
{
    int kind = 0;
    std::uint32_t inKind = 0;
    if (!getLibBaseInfo(e, &kind, &inKind) || channel < 0)
        return kSendRefusedAddress;
    return sendToConsole(NS_SysExMessages::parameterRequest(
        midiCommunicationChannel(), kind, inKind, index, static_cast<std::uint32_t>(channel)));
}

int TMemAPI::reqSampleFreq()
{
    return postParamRequestMIDImsg(kBackupCurrentFs, 0, 0);
}

int TMemAPI::reqAutomixSeqStatus()
{
    return postParamRequestMIDImsg(kAutomixInfo, 0, 0);
}

int TMemAPI::postPairMessage(int e, std::uint16_t first, std::uint16_t second, std::uint8_t flag)
{
    return sendToConsole(
        NS_SysExMessages::pair(midiCommunicationChannel(), e, first, second, flag));
}

// Builds the operands from the library's present state under the lock and sends after releasing
// it, so a slow transport does not hold up the model. For a title, protection or patch link the
// library must therefore already hold the new value when this is called.
int TMemAPI::postFunctionRequest(int library, unsigned short channelKind, unsigned short channel,
                                 unsigned short number, unsigned short code)
{
    // Combinations of code and library that have no module byte are refused before the lock is
    // taken.
    if (NS_SysExLibraryCodes::moduleByteFor(code, library) < 0)
        return kSendRefusedAddress;
    NS_SysExMessages::Bytes operands;
    {
        QMutexLocker<TMemAPI> guard(this);
        // The automix library is reached through m_automix and not through the memory, so its null
        // target here is no error. For another library a null target turns into -1 in the title
        // and protect cases and refuses the request.
        CLibraryBase* target = library == kAutomixLibrary ? nullptr : m_memory->Library(library);
        switch (code) {
        case kRecall:
        case kStore:
            operands = NS_SysExMessages::channelWordOperands(library, channelKind, channel);
            if (operands.empty())
                return kSendRefusedAddress;
            break;
        case kTitle: {
            char title[kTitleLength + 1] = {};
            const int result = library == kAutomixLibrary ? m_automix->GetTitle(number, title)
                               : target                   ? target->GetTitle(number, title)
                                                          : -1;
            if (result != 0)
                return kSendRefusedAddress;
            operands.assign(title, title + kTitleLength);
            break;
        }
        case kProtect: {
            const int protect = library == kAutomixLibrary ? int(m_automix->GetProtect(number))
                                : target                   ? target->GetProtect(number)
                                                           : -1;
            if (protect < 0)
                return kSendRefusedAddress;
            // Whatever non-zero value the library reports is sent as 1.
            operands = {0x00, std::uint8_t(protect != 0 ? 1 : 0)};
            break;
        }
        case kPatchLink: {
            CSceneMemory* scenes = m_memory->GetSceneMemory();
            std::uint8_t in = 0;
            std::uint8_t out = 0;
            if (!scenes || scenes->GetInPatch(number, &in) != 0 ||
                scenes->GetOutPatch(number, &out) != 0)
                return kSendRefusedAddress;
            // MIDI data bytes have only seven usable bits, so each patch number is split in two:
            // 200 goes out as 1 and 72, since 1 x 128 + 72 = 200.
            operands = {std::uint8_t(in >> 7), std::uint8_t(in & 0x7F), std::uint8_t(out >> 7),
                        std::uint8_t(out & 0x7F)};
            break;
        }
        // Codes without operands, such as clear and move, are sent with the entry number alone.
        default:
            break;
        }
    }
    return sendToConsole(NS_SysExMessages::functionRequest(midiCommunicationChannel(), library,
                                                           code, number, operands));
}

int TMemAPI::postSetLibIndexTable(int library)
{
    std::vector<std::uint16_t> table;
    std::size_t size = 0;
    {
        QMutexLocker<TMemAPI> guard(this);
        // A size of 0 marks a library without an index table. Past this test the library is the
        // automix or the scene library, and the latter has its scene memory, so the pointer used
        // below is not null.
        size = consoleIndexTableSize(library);
        if (size == 0)
            return kSendRefusedAddress;
        // The size counts bytes and the table holds 16-bit words, so the division rounds up: 5
        // bytes need 3 words.
        table.resize((size + 1) / 2);
        const int result = library == kAutomixLibrary
                               ? m_automix->GetLibIndexTable(table.data())
                               : m_memory->GetSceneMemory()->GetLibIndexTable(table.data());
        if (result != 0)
            return kSendRefusedAddress;
    }
    // The byte size is passed and not the word count, so a padding byte added by the rounding is
    // not sent.
    return sendToConsole(
        NS_SysExMessages::indexTable(midiCommunicationChannel(), std::uint8_t(library),
                                     reinterpret_cast<const std::uint8_t*>(table.data()), size));
}

std::vector<std::uint8_t> TMemAPI::pluginCardData() const
{
    // The first of the document's byte arrays: saved with the session as the console sent it.
    const QByteArray card = documentArray(0);
    return std::vector<std::uint8_t>(card.begin(), card.end());
}

// Connects the incoming function messages and index tables to the methods below. The handlers hold
// a plain pointer to this object, and the bool they return says whether the message was accepted.
void TMemAPI::connectLibraryInput()
{
    m_consoleInput.functionHandler = [this](const TSysExFunction& f) {
        return applyConsoleFunction(f);
    };
    m_consoleInput.indexTableSizeHandler = [this](int library) {
        return consoleIndexTableSize(library);
    };
    m_consoleInput.indexTableHandler = [this](int library, const std::uint8_t* table,
                                              std::size_t length) {
        return takeConsoleIndexTable(library, table, length);
    };
    // Bulk dumps go through the library map, which the synchronisation connects.
}

// Runs the work at once on the main thread and queues it from any other, so a caller cannot rely
// on it being done on return. The work must capture its data by value, because references to the
// caller's locals may be gone by the time it runs.
void TMemAPI::onQtThread(std::function<void()> work)
{
    if (terminating())
        return;
    if (mainThreadRunning()) {
        work();
        return;
    }
    QPointer<TMemAPI> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, work = std::move(work)] {
            // Tested again at this point because shutdown may begin between the queueing and the
            // call.
            if (self && !self->terminating())
                work();
        },
        Qt::QueuedConnection);
}

void TMemAPI::refreshLibraryWindows()
{
    onQtThread([this] { redrawLibList(); });
}

// Applies a function message from the console to the model and answers true when it was accepted.
// Store, title, clear, protect, patch link and move redraw the library lists at the common end; a
// recall and a store left to the later fetch return before that.
bool TMemAPI::applyConsoleFunction(const TSysExFunction& f)
{
    if (f.library == kAutomixLibrary)
        return applyAutomixFunction(f);
    CLibraryBase* library = m_memory->Library(std::uint32_t(f.library));
    if (!library)
        return false;
    int result = -1;
    switch (f.code) {
    case kRecall:
        result = library->Recall(f.channelKind, f.channel, f.entry, f.planes);
        if (result != 0)
            return false;
        // Done only after a successful recall, so a refused one leaves the undo history in place.
        killUndo();
        if (f.library == kEffectLibrary) {
            // The unit is copied out of the message because the lambda may run after the message
            // is gone.
            const int unit = f.channel;
            onQtThread([this, unit] { activateEffectUnitEditor(true, unit); });
        }
        // The recalled values reach the windows through their dirty planes.
        return true;
    case kStore:
        // The console stored the entry itself and the editor cannot repeat the store: the
        // entry is fetched from the console a little later.
        if (f.y == kExternalStoreWord) {
            pushSelectiveGroupElement(f.library, f.entry);
            return true;
        }
        result = library->Store(f.channelKind, f.channel, f.entry, f.planes);
        break;
    case kTitle: {
        char title[kTitleLength + 1] = {};
        if (!titleOf(f, title))
            return false;
        result = library->SetTitle(f.entry, title, f.planes);
        break;
    }
    case kClear:
        result = library->Clear(f.entry, f.planes);
        break;
    case kProtect:
        result = library->SetProtect(f.entry, f.y != 0 ? 1 : 0, f.planes);
        break;
    case kPatchLink: {
        CSceneMemory* scenes = m_memory->GetSceneMemory();
        // A patch number is one byte in the scene: a larger one would name another patch.
        if (f.library != kSceneLibrary || !scenes || f.y > 0xFF || f.z > 0xFF)
            return false;
        // The range test above makes the narrowing casts lossless; without it 260 would be stored
        // as patch 4. The second patch is set only if the first was accepted.
        result = scenes->SetInPatch(f.entry, std::uint8_t(f.y), f.planes);
        if (result == 0)
            result = scenes->SetOutPatch(f.entry, std::uint8_t(f.z), f.planes);
        break;
    }
    case kMove: {
        CSceneMemory* scenes = m_memory->GetSceneMemory();
        if (f.library != kSceneLibrary || !scenes)
            return false;
        result = scenes->SortScene(std::uint16_t(f.x), std::uint16_t(f.y), f.planes);
        break;
    }
    // An unknown code leaves here, before the lists are redrawn for nothing.
    default:
        return false;
    }
    if (result != 0)
        return false;
    refreshLibraryWindows();
    return true;
}

// The automix counterpart of applyConsoleFunction. The planes of the message are not used here,
// and a recall leaves the undo history alone.
bool TMemAPI::applyAutomixFunction(const TSysExFunction& f)
{
    int result = -1;
    switch (f.code) {
    case kRecall:
        return m_automix->Recall(f.entry) == 0;
    // No delay timer is involved, unlike the external stores of the other libraries: each automix
    // store starts its own fetch. True only says that the message was taken, since the fetch may
    // still be queued.
    case kStore: {
        // The console stored an automix: it is fetched at once, as one selective
        // synchronisation of the entry.
        const int entry = f.entry;
        onQtThread([this, entry] {
            TSyncSelection selection;
            // The selection is keyed by bulk category and then by entry, so this one names a
            // single automix.
            selection[QChar(NS_SysExLibraryCodes::getBulkCategoryID(kAutomixLibrary))][entry] =
                true;
            selectiveSync(false, &selection);
        });
        return true;
    }
    case kTitle: {
        char title[kTitleLength + 1] = {};
        if (!titleOf(f, title))
            return false;
        result = m_automix->SetTitle(f.entry, title);
        break;
    }
    case kClear:
        result = m_automix->Clear(f.entry);
        break;
    case kProtect:
        result = m_automix->SetProtect(f.entry, f.y != 0 ? 1 : 0);
        break;
    case kMove:
        // A move exchanges the entries and is the one case here that passes dirty flags on.
        result = m_automix->SwapLibrary(f.x, f.y, 1, dirtyAllFlags());
        break;
    default:
        return false;
    }
    if (result != 0)
        return false;
    refreshLibraryWindows();
    return true;
}

// Gives the table size in bytes, or 0 for a library that has no index table. postSetLibIndexTable
// and takeConsoleIndexTable both refuse on 0, and both rely on a non-zero answer meaning that the
// library's object exists.
std::size_t TMemAPI::consoleIndexTableSize(int library) const
{
    if (library == kAutomixLibrary)
        return m_automix->GetLibIndexTableSize();
    if (library == kSceneLibrary && m_memory->GetSceneMemory())
        return m_memory->GetSceneMemory()->GetLibIndexTableSize();
    return 0;
}

bool TMemAPI::takeConsoleIndexTable(int library, const std::uint8_t* table, std::size_t length)
{
    // The zero test is needed on its own: an empty table for a library without one would otherwise
    // match the size 0 and pass.
    if (length == 0 || length != consoleIndexTableSize(library))
        return false;
    // The bytes are copied into real 16-bit words because the incoming pointer need not be aligned
    // for them. With an odd length the spare last byte stays 0.
    std::vector<std::uint16_t> words((length + 1) / 2);
    std::memcpy(words.data(), table, length);
    const int result = library == kAutomixLibrary
                           ? m_automix->SetLibIndexTable(words.data())
                           : m_memory->GetSceneMemory()->SetLibIndexTable(words.data());
    // The lists are redrawn only when the library took the table.
    if (result != 0)
        return false;
    refreshLibraryWindows();
    return true;
}
