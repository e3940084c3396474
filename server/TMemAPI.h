#pragma once

#include "server/TConsoleInputWriter.h"
#include "server/TMemAPIBasic.h"
#include "server/TSysExReader.h"

#include <functional>

// The console server of the Briscai console.
class TMemAPI : public TMemAPIBasic
{
    Q_OBJECT

public:
    explicit TMemAPI(IMIDIPortAccessor* port);
    ~TMemAPI() override;

    // One incoming System Exclusive message (first byte 0xF0), on the host's thread.
    int read(int length, const void* data) override;

    // Sees every message read hands on, before it is decoded; for diagnostics.
    using ReadHook = std::function<int(TMemAPI* server, int length, const void* data)>;
    static void setReadHook(ReadHook hook);

    // Where console input lands in the model, and the reader that decodes it.
    TConsoleInputWriter& consoleInput() { return m_consoleInput; }
    TSysExReader& sysExReader() { return m_reader; }

private:
    TConsoleInputWriter m_consoleInput;
    TSysExReader m_reader;

    static ReadHook s_readHook;
};
