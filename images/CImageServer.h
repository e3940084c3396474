#pragma once

#include "images/imagelib_export.h"

class QRecursiveMutex;

// Keeps the embedded pictures registered while editors use them. One per process,
// counted by use and release.
class IMAGELIB_EXPORT CImageServer
{
public:
    // Called only while the framework starts, so it takes no lock of its own.
    static CImageServer* Instance();

    void use();
    void release();
    int usageCount() const;

private:
    CImageServer();
    ~CImageServer();

    int m_useCount = 1;

    static CImageServer* s_singleton;
    static QRecursiveMutex* s_lock;
};
