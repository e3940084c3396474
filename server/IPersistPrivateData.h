#pragma once

#include <QVariant>

// A window that keeps a little state of its own in the saved window layout.
class IPersistPrivateData
{
public:
    virtual ~IPersistPrivateData() = default;
    // Both answer 0 when done.
    virtual int ppd_save(QVariant& data) = 0;
    virtual int ppd_load(const QVariant& data) = 0;
};
