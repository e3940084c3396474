/*
 * Instance creates the server on the first call, with a count of one, and otherwise adds one
 * through use; release takes one away, and the last release destroys the object and unregisters
 * the picture factory.
 */
#include "images/CImageServer.h"

#include "images/MimeSourceFactory_hv2_briscai_resources.h"

#include <QRecursiveMutex>

CImageServer* CImageServer::s_singleton = nullptr;
QRecursiveMutex* CImageServer::s_lock = nullptr;

CImageServer::CImageServer()
{
    s_lock = new QRecursiveMutex;
    QMutexLocker guard(s_lock);
    s_singleton = this;
    qInitImages_hv2_briscai_resources();
}

CImageServer::~CImageServer()
{
    s_singleton = nullptr;
    {
        QMutexLocker guard(s_lock);
        qCleanupImages_hv2_briscai_resources();
    }
    delete s_lock;
    s_lock = nullptr;
}

CImageServer* CImageServer::Instance()
{
    if (s_singleton)
        s_singleton->use();
    else
        new CImageServer;
    return s_singleton;
}

void CImageServer::use()
{
    QMutexLocker guard(s_lock);
    ++m_useCount;
}

void CImageServer::release()
{
    bool last = false;
    {
        QMutexLocker guard(s_lock);
        last = m_useCount-- == 1;
    }
    // Deleted only after the guard is gone, since the destructor deletes the mutex that the guard
    // would still unlock.
    if (last)
        delete this;
}

int CImageServer::usageCount() const
{
    QMutexLocker guard(s_lock);
    return m_useCount;
}
