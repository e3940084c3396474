#pragma once

#include "server/TMemAPIBasic.h"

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

private:
    static ReadHook s_readHook;
};
