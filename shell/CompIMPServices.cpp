/*
 * Answers the host's service calls by passing them to the memory server of the outer initialise
 * component. The server is looked up again on each call, so a call made while there is none gets
 * E_UNEXPECTED where the work depends on it. The picture and feature calls still give answers
 * without a server.
 */
#include "shell/CompIMPServices.h"

#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "shell/CompIMPInitialise.h"
#include "shell/THostSyncProgress.h"

#include <QUrl>

CompIMPServices::CompIMPServices(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory)
    : TComponent<IMPServices>(outer, factoryID, registerFactory, IID_IMPServices, "CompIMPServices")
{
    Init_CompIMPServices();
}

HRESULT CompIMPServices::Init_CompIMPServices()
{
    m_lock = new QRecursiveMutex;
    return S_OK;
}

CompIMPServices::~CompIMPServices()
{
    delete m_lock;
}

TMemAPIBasic* CompIMPServices::server() const
{
    auto* owner = dynamic_cast<CompIMPInitialise*>(outerUnknown());
    return owner ? owner->memoryServer() : nullptr;
}

HRESULT CompIMPServices::MPRecall(bool toConsole, IMPClientProgressHandler* progress, ULONG flags)
{
    // Fetched once, so that the check and the run use the same server.
    TMemAPIBasic* memory = server();
    if (!memory)
        return E_UNEXPECTED;
    // Bit 0 set leaves the library entries out.
    const bool libraries = (flags & 1u) == 0;
    // The adapter lives on this stack frame, so it can serve only while runSync is running.
    // Without a host handler the server is given null instead of an adapter around nothing.
    THostSyncProgress reports(progress, static_cast<IMPServices*>(this));
    return HRESULT(memory->runSync(toConsole, libraries, progress ? &reports : nullptr, nullptr));
}

HRESULT CompIMPServices::MPTranslateErrorCode(std::int32_t code, unsigned short** text)
{
    if (!text || !server())
        return E_UNEXPECTED;
    *text = CreateOLEString(QString::number(code));
    return S_OK;
}

HRESULT CompIMPServices::MPTerminateRecall()
{
    TMemAPIBasic* memory = server();
    if (!memory)
        return E_UNEXPECTED;
    memory->terminateBulkTask(kUserCancelled);
    // E_ABORT is the normal answer once the stop has been passed on; E_UNEXPECTED means there was
    // no server to stop.
    return E_ABORT;
}

QString CompIMPServices::imageURL(const QString& name) const
{
    // The pictures lie with the editor's other resources.
    const QUrl base = QUrl::fromLocalFile(moduleLocation() + QLatin1Char('/'));
    // The "/" added to the base matters: resolving "a.png" against ".../Resources/" gives
    // ".../Resources/a.png", while without it "Resources" itself would be replaced.
    return base.resolved(QUrl(name)).toString();
}

HRESULT CompIMPServices::MPImageURL(unsigned short** first, unsigned short** second)
{
    if (first)
        *first = CreateOLEString(imageURL(QStringLiteral("Briscai_01.png")));
    if (second)
        *second = CreateOLEString(imageURL(QStringLiteral("Briscai_02.png")));
    return S_OK;
}

HRESULT CompIMPServices::MPRecallFeatureSet(ULONG* count, unsigned short** names, ULONG* third,
                                            bool* offline, ULONG* fifth)
{
    if (names)
        *names = CreateOLEString(QStringLiteral("All;Current"));
    if (third)
        *third = 0;
    if (count)
        *count = 1;
    if (offline) {
        TMemAPIBasic* memory = server();
        *offline = memory && !memory->online();
    }
    if (fifth)
        *fifth = 0;
    return S_OK;
}

QString CompIMPServices::moduleLocation() const
{
    // Any address inside the bundle finds it.
    static const int anchor = 0;
    return NS_Utilities::moduleLocation(&anchor);
}
