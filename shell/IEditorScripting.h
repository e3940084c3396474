#pragma once

#include "shell/ComInterfaces.h"

#include <cstdint>

// Not part of the host's plug-in model: the stand-in host's way into a connected editor,
// for its scripts and tests. The editor answers it through its initialise component.
constexpr CFUUIDBytes IID_IEditorScripting =
    MakeCFUUIDBytes(0x5E7A1C42, 0x93D0, 0x4B8E, 0xA1, 0x6F, 0x2C, 0x4B, 0x71, 0xD3, 0x0E, 0x95);

struct IEditorScripting : IUnknown
{
    // A write as a bound object makes it (sent to the console), by the name map's element and
    // parameter names. *status: 0 or the model's negative code; *stored: the value held after.
    // E_INVALIDARG for unknown names or a channel the element lacks; E_UNEXPECTED when the
    // editor is not connected.
    virtual HRESULT ESSetParameter(const char* element, const char* parameter, std::int32_t channel,
                                   std::int32_t value, std::int32_t* status,
                                   std::int32_t* stored) = 0;
    virtual HRESULT ESGetParameter(const char* element, const char* parameter, std::int32_t channel,
                                   std::int32_t* value) = 0;
    // Sets the MIDI port preferences as the system setup dialog does; null keeps a direction.
    virtual HRESULT ESSelectPorts(const CFUUIDBytes* input, const CFUUIDBytes* output) = 0;
    // Sets the console device number (0 to 7) as the system setup dialog does; E_INVALIDARG for
    // another number, E_UNEXPECTED when the editor is not connected.
    virtual HRESULT ESSelectDevice(std::int32_t device) = 0;
    // The number of parameters still marked for the console; 0 when nothing waits.
    virtual HRESULT ESPendingWork(std::int32_t* count) = 0;
    // The console's own stores still to be fetched (their fetch waits for the stores to stop),
    // and whether a transfer with the console runs (1) or not (0).
    virtual HRESULT ESPendingTransfers(std::int32_t* stores, std::int32_t* running) = 0;
    // How many incoming messages the event filter has handed to the editor's reader since the
    // editor was made; the filter drops those of ports other than the selected input. Safe to
    // ask from the host's MIDI thread.
    virtual HRESULT ESReceivedMessages(std::uint32_t* count) = 0;
    // The console's selected channel strip as the editor's model holds it, and how many times
    // the server announced a change of it to the windows (its channelChanged signal) since
    // the first call for this server. E_UNEXPECTED when the editor is not connected.
    virtual HRESULT ESSelectedChannel(std::int32_t* channel, std::uint32_t* announcements) = 0;
    // A library command on the editor's console memory, as a user's store, recall or clear:
    // "list KIND", "clear KIND N" or "store|recall KIND N [[MODULE] CHANNEL]"
    // (memory/LibraryCommand.h).
    // *status: 0 or the library's negative code; text: the answer and a terminating zero, cut
    // to size, *length its whole length. S_OK when the words were understood, E_INVALIDARG
    // (text says which word was wrong) when not; E_UNEXPECTED when the editor is not connected.
    virtual HRESULT ESLibrary(const char* command, std::int32_t* status, char* text,
                              std::uint32_t size, std::uint32_t* length) = 0;
    // A whole synchronisation as the re-synchronise command runs it once its dialog was
    // answered: toConsole makes the console match the editor, libraries includes them; runs
    // under the editor's modal progress dialog and shows its outcome as the command does.
    // *status: the job's result (0, 1223 cancelled, else the failure); text: the message the
    // user was shown (empty for none), cut to size, *length its whole length; *sent: the
    // messages the editor sent for it. E_UNEXPECTED when the editor is not connected.
    virtual HRESULT ESSync(bool toConsole, bool libraries, std::int32_t* status, char* text,
                           std::uint32_t size, std::uint32_t* length, std::uint32_t* sent) = 0;
    // A document command of the File menu, run by the same code as the menu item: "new"
    // (New Session), "save" and "console-save" (Save Session As... with the editor file or the
    // console file kind chosen), "open" and "console-open" (Open Session... with that kind);
    // "library-save" and "library-open", the Save As and Open buttons of the library window's
    // file list on its current tab (E_ABORT when no library window is open).
    // The file dialog is answered with file, every question with its default button. *status:
    // the command's status (0 done, 0x80000007 not done or refused, 0x80000008 failed); text:
    // the messages the command showed, one a line, with a terminating zero, cut to size,
    // *length their whole length. E_INVALIDARG for an unknown command or a missing file;
    // E_UNEXPECTED when the editor is not connected.
    virtual HRESULT ESDocument(const char* command, const char* file, std::int32_t* status,
                               char* text, std::uint32_t size, std::uint32_t* length) = 0;

    // The pairing command of a channel (TMemAPIBasic::doPairingDialog over the editor's
    // windows), its questions running modally inside the call. S_OK when the pair was made or
    // broken, S_FALSE when the user declined; E_INVALIDARG for a channel the editor refuses
    // without a question (no pair switch covers it), E_ABORT when the editor cannot ask (no
    // pairing dialog, or not called on its main thread), E_FAIL when the pair switches refused
    // the change; E_UNEXPECTED when the editor is not connected.
    virtual HRESULT ESPairing(std::int32_t channel) = 0;

    // A drag of rows of the library window's file list (fromFile) or console list released
    // over row of one of its lists, through the list's drop seam: mode 0 copies, 1 swaps (as
    // with Shift held), 2 inserts the rows before row (within one list). Rows are the numbers
    // the lists show. *status: 0 done, 1 nothing attempted (ignored, declined, or refused by a
    // check whose message was shown), else the operator's code. E_ABORT when no library window
    // is open, E_INVALIDARG for a number the list does not show; E_UNEXPECTED when the editor
    // is not connected. The messages and questions are modal, inside the call.
    virtual HRESULT ESLibraryDrop(bool fromFile, const std::int32_t* rows, std::uint32_t count,
                                  bool toFile, std::int32_t row, std::int32_t mode,
                                  std::int32_t* status) = 0;

protected:
    ~IEditorScripting() = default;
};
