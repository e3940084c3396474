#include "server/TMemAPI.h"

#include "server/TReplySlot.h"

TMemAPI::ReadHook TMemAPI::s_readHook;

TMemAPI::TMemAPI(IMIDIPortAccessor* port)
    : TMemAPIBasic("Briscai", port), m_consoleInput(*this),
      m_reader(m_consoleInput, TReplySlot::of(this))
{
}

TMemAPI::~TMemAPI()
{
    TReplySlot::forget(this);
}

void TMemAPI::setReadHook(ReadHook hook)
{
    s_readHook = std::move(hook);
}

int TMemAPI::read(int length, const void* data)
{
    if (s_readHook)
        return s_readHook(this, length, data);
    m_reader.read(length, data);
    return length;
}

TMemAPIBasic* MemAPIBasicInstance(IMIDIPortAccessor* port)
{
    return new TMemAPI(port);
}
