#include "memory/LibraryCommand.h"

#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemoryBase.h"
#include "model/MemStatus.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace {

struct Word
{
    const char* word;
    std::uint16_t number;
};

// What a library's store and recall act on.
enum class Reach
{
    Whole,       // the whole scene or patch: no module, no channel
    InputStrip,  // a channel of the input module
    ModuleStrip, // a channel of any module
    EffectUnit,  // an effect unit
    Automix,     // the automix library beside the memory: the current automix
};

struct Kind
{
    const char* word;
    std::uint16_t number; // the library array's index
    Reach reach;
};

// Kinds 5, 9 and 10 hold no library a person reaches; 11 is the automix library, which the
// console memory does not own.
constexpr Kind kKinds[] = {
    {"scene", 0, Reach::Whole},      {"channel", 1, Reach::ModuleStrip},
    {"gate", 2, Reach::InputStrip},  {"comp", 3, Reach::ModuleStrip},
    {"eq", 4, Reach::ModuleStrip},   {"effect", 6, Reach::EffectUnit},
    {"inpatch", 7, Reach::Whole},    {"outpatch", 8, Reach::Whole},
    {"automix", 11, Reach::Automix},
};

// The console's channels of each module kind, by table selector (input, bus, AUX, matrix,
// stereo), and its effect units: the module counts the console memory starts with.
constexpr std::uint32_t kModuleChannels[] = {40, 8, 8, 0, 2};
constexpr std::uint32_t kEffectUnits = 4;

// The element-table selector of the channel-strip libraries.
constexpr Word kModules[] = {
    {"input", 0}, {"bus", 1}, {"aux", 2}, {"matrix", 3}, {"stereo", 4},
};

constexpr Word kOperations[] = {
    {"list", LibraryCommand::kList},       {"store", LibraryCommand::kStore},
    {"recall", LibraryCommand::kRecall},   {"clear", LibraryCommand::kClear},
    {"protect", LibraryCommand::kProtect}, {"unprotect", LibraryCommand::kUnprotect},
};

const char kUsage[] = "library takes list KIND, clear, protect or unprotect KIND N, or store or "
                      "recall KIND N [[MODULE] CHANNEL]";

template <typename Entry, std::size_t Count>
const Entry* Find(const Entry (&entries)[Count], const std::string& word)
{
    for (const Entry& e : entries) {
        if (word == e.word)
            return &e;
    }
    return nullptr;
}

// Digits only, at most nine of them, so that the value fits without overflow.
bool Digits(const std::string& word, std::uint32_t* value)
{
    if (word.empty() || word.size() > 9)
        return false;
    std::uint32_t v = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + std::uint32_t(c - '0');
    }
    *value = v;
    return true;
}

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// The number as the console shows it, without its padding and dot: "U", "1", "128".
std::string ShownNumber(CLibraryBase& library, std::uint16_t entry)
{
    char text[8] = {};
    if (library.GetNumberString(entry, text) != kMemStatusOK)
        return std::to_string(entry);
    std::string shown(text);
    while (!shown.empty() && (shown.front() == ' '))
        shown.erase(shown.begin());
    while (!shown.empty() && (shown.back() == '.' || shown.back() == ' '))
        shown.pop_back();
    return shown;
}

// One entry of a list: its number, title (trailing blanks left out), protection and whether
// it is read-only.
std::string EntryLine(const std::string& shown, const char* title, bool protect, bool readOnly)
{
    std::string text(title, strnlen(title, CLibraryBase::kTitleLength));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return "\n  " + shown + ' ' + Quoted(text) + (protect ? " protected" : " unprotected") +
           (readOnly ? " read-only" : "");
}

// The module (table selector) and channel that the words after a store's or recall's entry
// give, for a library of that reach; an empty answer when they fit, else why not. The channel
// is checked against the console's module counts later.
std::string Target(const Kind& kind, const std::vector<std::string>& extra, std::uint16_t* table,
                   std::uint32_t* channel)
{
    const std::string library = std::string("the ") + kind.word + " library";
    if (kind.reach == Reach::Whole || kind.reach == Reach::Automix) {
        if (!extra.empty())
            return library + " takes no module or channel";
        return std::string();
    }
    if (extra.size() == 2) {
        if (kind.reach == Reach::EffectUnit)
            return library + " takes an effect unit, not a module";
        const Word* module = Find(kModules, extra[0]);
        if (module == nullptr)
            return "no module " + Quoted(extra[0]) +
                   " (the modules are input, bus, aux, matrix, stereo)";
        if (kind.reach == Reach::InputStrip && module->number != 0)
            return library + " holds input channels only";
        *table = module->number;
    }
    if (!extra.empty() && (!Digits(extra.back(), channel) || *channel > 0xFFFF))
        return (kind.reach == Reach::EffectUnit ? "bad effect unit " : "bad channel ") +
               Quoted(extra.back());
    return std::string();
}

} // namespace

int LibraryCommand::KindOfWord(const std::string& word)
{
    const Kind* kind = Find(kKinds, word);
    return kind != nullptr ? int(kind->number) : -1;
}

std::string LibraryCommand::KindWords()
{
    std::string out;
    for (const Kind& w : kKinds) {
        if (!out.empty())
            out += ", ";
        out += w.word;
    }
    return out;
}

std::string LibraryCommand::StatusText(int status)
{
    const char* text = status == kMemStatusOK ? "ok" : GetErrorText(status);
    return text != nullptr ? std::to_string(status) + ' ' + text : std::to_string(status);
}

LibraryCommand::Answer LibraryCommand::Refuse(const std::string& why)
{
    Answer answer;
    answer.text = why;
    return answer;
}

LibraryCommand::Answer LibraryCommand::Finish(int status)
{
    Answer answer;
    answer.understood = true;
    answer.status = status;
    answer.text = StatusText(status);
    return answer;
}

LibraryCommand::Answer LibraryCommand::Empty(int status, const std::string& shown)
{
    Answer answer;
    answer.understood = true;
    answer.status = status;
    answer.text = std::to_string(status) + " entry " + shown + " is empty";
    return answer;
}

LibraryCommand::Answer LibraryCommand::Run(CMixerMemoryBase& memory, const std::string& line,
                                           CAutomixLibrary* automix)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return Run(memory, words, automix);
}

LibraryCommand::Answer LibraryCommand::Run(CMixerMemoryBase& memory,
                                           const std::vector<std::string>& words,
                                           CAutomixLibrary* automix)
{
    if (words.empty())
        return Refuse(kUsage);
    const Word* found = Find(kOperations, words[0]);
    if (found == nullptr)
        return Refuse("no library operation " + Quoted(words[0]) + " (" + kUsage + ")");
    const auto operation = Operation(found->number);
    const bool list = operation == kList;
    const std::size_t most = operation == kStore || operation == kRecall ? 5 : 3;
    if (list ? words.size() != 2 : (words.size() < 3 || words.size() > most))
        return Refuse(kUsage);
    const Kind* kind = Find(kKinds, words[1]);
    if (kind == nullptr)
        return Refuse("no library " + Quoted(words[1]) + " (the kinds are " + KindWords() + ")");

    bool undo = false;
    std::uint32_t number = 0;
    std::uint16_t table = 0;
    std::uint32_t channel = 0;
    if (!list) {
        undo = words[2] == "U" || words[2] == "u";
        if (!undo && !Digits(words[2], &number))
            return Refuse("bad entry number " + Quoted(words[2]) +
                          " (the number the console shows, or U for the undo entry)");
        const std::string why = Target(
            *kind, std::vector<std::string>(words.begin() + 3, words.end()), &table, &channel);
        if (!why.empty())
            return Refuse(why);
    }

    if (kind->reach == Reach::Automix) {
        // A library that is not there is as unavailable as one that is not initialised.
        if (automix == nullptr)
            return Finish(kMemStatusNotAvailable);
        return list ? ListAutomix(*automix) : RunAutomix(*automix, operation, undo, number);
    }
    CLibraryBase** libraries = memory.GetLibraries();
    CLibraryBase* library = libraries != nullptr ? libraries[kind->number] : nullptr;
    // A kind the memory has not built is as unavailable as one that is not initialised.
    if (library == nullptr)
        return Finish(kMemStatusNotAvailable);
    if (list)
        return List(*library);

    // Display numbers start at the library's first display number with entry 1; the library
    // itself would wrap a number below that round to the top of its 16-bit entries.
    const std::uint32_t first = library->GetFirstDisplayNumber();
    if (!undo && (number < first || number - first + 1 > 0xFFFF))
        return Finish(kMemStatusOutOfRange);
    const auto entry = static_cast<std::uint16_t>(undo ? 0 : number - first + 1);
    // A channel the module does not have (an effect unit beyond the console's) is an argument
    // out of range; the library would collect and store the defaults of a channel that is not
    // there.
    if (kind->reach != Reach::Whole && (operation == kStore || operation == kRecall)) {
        const std::uint32_t count =
            kind->reach == Reach::EffectUnit ? kEffectUnits : kModuleChannels[table];
        if (channel >= count)
            return Finish(kMemStatusOutOfRange);
    }
    const auto ch = static_cast<std::uint16_t>(channel);
    // The library answers an entry without data as one without valid data, whose text speaks
    // of a checksum: the answer says what it is.
    const bool empty = entry < library->GetNumLibrary() && !library->HasValidData(entry);
    int status = kMemStatusOK;
    switch (operation) {
    case kStore:
        status = library->Store(table, ch, entry, CLibraryBase::kAllPlanes);
        break;
    case kRecall:
        status = library->Recall(table, ch, entry, CLibraryBase::kAllPlanes);
        break;
    case kProtect:
    case kUnprotect:
        status =
            library->SetProtect(entry, operation == kProtect ? 1 : 0, CLibraryBase::kAllPlanes);
        break;
    default:
        status = library->Clear(entry, CLibraryBase::kAllPlanes);
        break;
    }
    if (empty && operation != kStore &&
        (status == kMemStatusInvalidCheckSum || status == kMemStatusNotAvailable))
        return Empty(status, ShownNumber(*library, entry));
    Answer answer = Finish(status);
    answer.changed = status == kMemStatusOK;
    return answer;
}

LibraryCommand::Answer LibraryCommand::List(CLibraryBase& library)
{
    // An entry's title tells a library that is not initialised (-3); entry 0 always exists.
    char title[CLibraryBase::kTitleLength + 1] = {};
    const int status = library.GetTitle(0, title);
    if (status != kMemStatusOK)
        return Finish(status);
    std::string lines;
    std::uint32_t count = 0;
    const std::uint32_t entries = library.GetNumLibrary();
    for (std::uint32_t e = 0; e < entries && e <= 0xFFFF; ++e) {
        const auto entry = static_cast<std::uint16_t>(e);
        if (!library.HasValidData(entry) || library.GetTitle(entry, title) != kMemStatusOK)
            continue;
        lines += EntryLine(ShownNumber(library, entry), title, library.GetProtect(entry) == 1,
                           library.IsReadOnly(entry));
        ++count;
    }
    Answer answer = Finish(kMemStatusOK);
    answer.text += ", " + std::to_string(count) + (count == 1 ? " entry" : " entries") + lines;
    return answer;
}

LibraryCommand::Answer LibraryCommand::RunAutomix(CAutomixLibrary& automix, Operation operation,
                                                  bool undo, std::uint32_t number)
{
    // The console numbers its automixes 1 to 16 as they are stored; 0 is the undo entry.
    if (!undo && (number == 0 || number >= automix.GetNumLibrary()))
        return Finish(kMemStatusOutOfRange);
    const std::uint32_t entry = undo ? 0 : number;
    const std::string shown = undo ? "U" : std::to_string(number);
    int status = kMemStatusOK;
    switch (operation) {
    case kStore: {
        const std::uint32_t size = automix.GetCurrentDataSize();
        if (size == 0) {
            Answer answer = Finish(kMemStatusNoData);
            answer.text = std::to_string(kMemStatusNoData) + " no current automix to store";
            return answer;
        }
        std::vector<std::uint8_t> packed(std::size_t(CAutomixLibrary::GetPackedSizeBound(size)));
        std::uint32_t packedSize = 0;
        status = automix.GetCurrentDataWithCompress(packed.data(), std::uint32_t(packed.size()),
                                                    &packedSize);
        if (status == kMemStatusOK)
            status = automix.Store(entry, packed.data(), packedSize);
        break;
    }
    case kRecall:
        status = automix.Recall(entry);
        break;
    case kProtect:
    case kUnprotect:
        status = automix.SetProtect(entry, operation == kProtect ? 1 : 0);
        break;
    default:
        status = automix.Clear(entry);
        break;
    }
    if (status == kMemStatusNoData)
        return Empty(status, shown);
    Answer answer = Finish(status);
    answer.changed = status == kMemStatusOK;
    return answer;
}

LibraryCommand::Answer LibraryCommand::ListAutomix(CAutomixLibrary& automix)
{
    std::string lines;
    std::uint32_t count = 0;
    for (std::uint32_t entry = 0; entry < automix.GetNumLibrary(); ++entry) {
        char title[CAutomixLibrary::kTitleLength + 1] = {};
        if (!automix.HasValidData(entry) || automix.GetTitle(entry, title) != kMemStatusOK)
            continue;
        lines += EntryLine(entry == 0 ? std::string("U") : std::to_string(entry), title,
                           automix.GetProtect(entry) == 1, automix.IsReadOnly(entry));
        ++count;
    }
    Answer answer = Finish(kMemStatusOK);
    answer.text += ", " + std::to_string(count) + (count == 1 ? " entry" : " entries") + lines;
    return answer;
}
