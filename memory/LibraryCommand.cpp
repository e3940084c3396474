#include "memory/LibraryCommand.h"

#include "memory/CLibraryBase.h"
#include "memory/CMixerMemoryBase.h"
#include "model/MemStatus.h"

#include <cstring>
#include <sstream>

namespace {

struct Word
{
    const char* word;
    std::uint16_t number;
};

// The library array's index of each kind; kinds 5, 9 and 10 hold no library a person reaches.
constexpr Word kKinds[] = {
    {"scene", 0}, {"channel", 1}, {"gate", 2},    {"comp", 3},
    {"eq", 4},    {"effect", 6},  {"inpatch", 7}, {"outpatch", 8},
};

// The element-table selector of the channel-strip libraries.
constexpr Word kModules[] = {
    {"input", 0}, {"bus", 1}, {"aux", 2}, {"matrix", 3}, {"stereo", 4},
};

constexpr Word kOperations[] = {
    {"list", LibraryCommand::kList},
    {"store", LibraryCommand::kStore},
    {"recall", LibraryCommand::kRecall},
    {"clear", LibraryCommand::kClear},
};

const char kUsage[] =
    "library takes list KIND, or store, recall or clear KIND N [[MODULE] CHANNEL]";

template <std::size_t Count>
bool Find(const Word (&words)[Count], const std::string& word, std::uint16_t* number)
{
    for (const Word& w : words) {
        if (word == w.word) {
            *number = w.number;
            return true;
        }
    }
    return false;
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

} // namespace

int LibraryCommand::KindOfWord(const std::string& word)
{
    std::uint16_t kind = 0;
    return Find(kKinds, word, &kind) ? int(kind) : -1;
}

std::string LibraryCommand::KindWords()
{
    std::string out;
    for (const Word& w : kKinds) {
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

LibraryCommand::Answer LibraryCommand::Run(CMixerMemoryBase& memory, const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return Run(memory, words);
}

LibraryCommand::Answer LibraryCommand::Run(CMixerMemoryBase& memory,
                                           const std::vector<std::string>& words)
{
    std::uint16_t operation = 0;
    if (words.empty())
        return Refuse(kUsage);
    if (!Find(kOperations, words[0], &operation))
        return Refuse("no library operation " + Quoted(words[0]) + " (" + kUsage + ")");
    const bool list = operation == kList;
    if (list ? words.size() != 2 : (words.size() < 3 || words.size() > 5))
        return Refuse(kUsage);
    const int kind = KindOfWord(words[1]);
    if (kind < 0)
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
        if (words.size() == 5 && !Find(kModules, words[3], &table))
            return Refuse("no module " + Quoted(words[3]) +
                          " (the modules are input, bus, aux, matrix, stereo)");
        if (words.size() >= 4 && (!Digits(words.back(), &channel) || channel > 0xFFFF))
            return Refuse("bad channel " + Quoted(words.back()));
    }

    CLibraryBase** libraries = memory.GetLibraries();
    CLibraryBase* library = libraries != nullptr ? libraries[kind] : nullptr;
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
    const auto ch = static_cast<std::uint16_t>(channel);
    int status = kMemStatusOK;
    switch (operation) {
    case kStore:
        status = library->Store(table, ch, entry, CLibraryBase::kAllPlanes);
        break;
    case kRecall:
        status = library->Recall(table, ch, entry, CLibraryBase::kAllPlanes);
        break;
    default:
        status = library->Clear(entry, CLibraryBase::kAllPlanes);
        break;
    }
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
        std::string shown(title, strnlen(title, CLibraryBase::kTitleLength));
        while (!shown.empty() && shown.back() == ' ')
            shown.pop_back();
        lines += "\n  " + ShownNumber(library, entry) + ' ' + Quoted(shown) +
                 (library.GetProtect(entry) == 1 ? " protected" : " unprotected") +
                 (library.IsReadOnly(entry) ? " read-only" : "");
        ++count;
    }
    Answer answer = Finish(kMemStatusOK);
    answer.text += ", " + std::to_string(count) + (count == 1 ? " entry" : " entries") + lines;
    return answer;
}
