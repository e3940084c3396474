#pragma once

#include "shell/IEditorScripting.h"
#include "shell/TComponent.h"

#include <QPointer>

#include <atomic>

class CompIMPInitialise;
class TMemAPIBasic;

// The stand-in host's scripting way into the editor: parameters by name through the
// memory server, the port preferences, whether anything still waits to go out, how many
// incoming messages reached the reader, and the libraries of the editor's console memory.
class CompIEditorScripting : public TComponent<IEditorScripting>
{
public:
    CompIEditorScripting(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory);

    // The aggregate whose server the calls reach; set by the outer object.
    void setInitialise(CompIMPInitialise* initialise) { m_initialise = initialise; }

    HRESULT ESSetParameter(const char* element, const char* parameter, std::int32_t channel,
                           std::int32_t value, std::int32_t* status, std::int32_t* stored) override;
    HRESULT ESGetParameter(const char* element, const char* parameter, std::int32_t channel,
                           std::int32_t* value) override;
    HRESULT ESSelectPorts(const CFUUIDBytes* input, const CFUUIDBytes* output) override;
    HRESULT ESSelectDevice(std::int32_t device) override;
    HRESULT ESPendingWork(std::int32_t* count) override;
    HRESULT ESPendingTransfers(std::int32_t* stores, std::int32_t* running) override;
    HRESULT ESReceivedMessages(std::uint32_t* count) override;
    HRESULT ESSelectedChannel(std::int32_t* channel, std::uint32_t* announcements) override;
    HRESULT ESLibrary(const char* command, std::int32_t* status, char* text, std::uint32_t size,
                      std::uint32_t* length) override;
    HRESULT ESSync(bool toConsole, bool libraries, std::int32_t* status, char* text,
                   std::uint32_t size, std::uint32_t* length, std::uint32_t* sent) override;
    HRESULT ESDocument(const char* command, const char* file, std::int32_t* status, char* text,
                       std::uint32_t size, std::uint32_t* length) override;
    HRESULT ESPairing(std::int32_t channel) override;
    HRESULT ESLibraryDrop(bool fromFile, const std::int32_t* rows, std::uint32_t count, bool toFile,
                          std::int32_t row, std::int32_t mode, std::int32_t* status) override;

private:
    CompIMPInitialise* m_initialise = nullptr;
    // The server whose announcements are counted; the connection goes with it.
    QPointer<TMemAPIBasic> m_countedServer;
    std::atomic<std::uint32_t> m_announcements{0};
};
