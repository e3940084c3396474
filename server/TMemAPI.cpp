#include "server/TMemAPI.h"

#include <QDebug>

TMemAPI::ReadHook TMemAPI::s_readHook;

TMemAPI::TMemAPI(IMIDIPortAccessor* port) : TMemAPIBasic("Briscai", port) {}

TMemAPI::~TMemAPI() = default;

void TMemAPI::setReadHook(ReadHook hook)
{
    s_readHook = std::move(hook);
}

int TMemAPI::read(int length, const void* data)
{
    if (s_readHook)
        return s_readHook(this, length, data);
    const auto* bytes = static_cast<const unsigned char*>(data);
    qDebug("TMemAPI::read: %d bytes, first 0x%02X", length,
           length > 0 && bytes ? unsigned(bytes[0]) : 0u);
    return 0;
}

TMemAPIBasic* MemAPIBasicInstance(IMIDIPortAccessor* port)
{
    return new TMemAPI(port);
}
