#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CAutomixLibrary;
class CLibraryBase;
class CMixerMemoryBase;

// Store, recall, clear, protect and list on the libraries of a console memory and its automix
// library, by the words a person types: an operation, a library kind, an entry as the console
// shows its number, and for the libraries that act on a channel strip or an effect unit the
// module and channel:
//
//   list KIND
//   clear|protect|unprotect KIND N
//   store|recall KIND N [[MODULE] CHANNEL]
//
// KIND is scene, channel, gate, comp, eq, effect, inpatch, outpatch or automix; N a display
// number (the number the console shows, so scene 0 is the initial scene and gate 1 its first
// preset) or U for the undo entry. The channel, compressor and EQ libraries take a MODULE, input
// (the default), bus, aux, matrix or stereo, and a CHANNEL of it; the gate library an input
// channel; the effect library an effect unit as CHANNEL; the scene, patch and automix libraries
// neither. CHANNEL is 0 unless given, and one the module does not have answers -1. Store and
// recall act as a user's at the console do, on every plane; an automix is stored from the
// current automix and recalled into it. The editor's model and the emulated console both answer
// their scripts through this one class, so both speak alike.
class LibraryCommand
{
public:
    enum Operation
    {
        kList,
        kStore,
        kRecall,
        kClear,
        kProtect,
        kUnprotect,
    };

    struct Answer
    {
        // False when the words named no operation, library, entry or channel: nothing was done
        // and text says which word was wrong.
        bool understood = false;
        // 0 or the library's negative status code (model/MemStatus.h).
        int status = 0;
        // "0 ok", "-5 MEM:Read Only" (the status and its text); for a list, after the status,
        // the count of entries and a line for each entry that holds data.
        std::string text;
        // A store, recall or clear that succeeded: the memory changed.
        bool changed = false;
    };

    // The library kind a word names, -1 for none.
    static int KindOfWord(const std::string& word);
    // The words of the kinds, in kind order, separated by ", ".
    static std::string KindWords();

    // words: the operation and its arguments, as above. Without an automix library the
    // automix kind answers as a library the memory has not built.
    static Answer Run(CMixerMemoryBase& memory, const std::vector<std::string>& words,
                      CAutomixLibrary* automix = nullptr);
    // The same on a line of words separated by blanks.
    static Answer Run(CMixerMemoryBase& memory, const std::string& line,
                      CAutomixLibrary* automix = nullptr);

    // The status and its text: "0 ok", "-5 MEM:Read Only"; a code without a text stands alone.
    static std::string StatusText(int status);

private:
    static Answer Refuse(const std::string& why);
    static Answer Finish(int status);
    // A refusal because the entry holds no data: the status, and that the entry is empty.
    static Answer Empty(int status, const std::string& shown);
    static Answer List(CLibraryBase& library);
    static Answer RunAutomix(CAutomixLibrary& automix, Operation operation, bool undo,
                             std::uint32_t number);
    static Answer ListAutomix(CAutomixLibrary& automix);
};
