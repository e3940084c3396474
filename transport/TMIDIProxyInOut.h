#pragma once

#include "transport/TMIDIReaderRefConInterface.h"

#include <QUuid>

// A transport: sends System Exclusive messages to the console and knows which ports
// carry them. Whoever holds one as its transport deletes it when it is replaced.
class TMIDIProxyInOut : public TMIDIReaderRefConInterface
{
public:
    virtual ~TMIDIProxyInOut() = default;
    // data: length bytes, the first of them 0xF0. True when the message went out.
    virtual bool write(int length, const void* data) = 0;
    // The selected port: direction 0 input, 1 output.
    virtual QUuid portIdentity(int direction) const = 0;
    virtual int selectPorts(const QUuid& input, const QUuid& output) = 0;
};
