#pragma once

#include "shell/TComponent.h"

#include <QRecursiveMutex>
#include <QString>

// The host's services of the editor: whole synchronisation, error texts, the editor's
// pictures and its feature set.
class CompIMPServices : public TComponent<IMPServices>
{
public:
    CompIMPServices(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory);
    ~CompIMPServices() override;

    HRESULT MPRecall(bool toConsole, IMPClientProgressHandler* progress, ULONG flags) override;
    HRESULT MPTranslateErrorCode(std::int32_t code, unsigned short** text) override;
    HRESULT MPTerminateRecall() override;
    HRESULT MPImageURL(unsigned short** first, unsigned short** second) override;
    HRESULT MPRecallFeatureSet(ULONG* count, unsigned short** names, ULONG* flags, bool* enabled,
                               ULONG* defaults) override;

    // The bundle's Resources folder, without a trailing "/".
    QString moduleLocation() const;

private:
    HRESULT Init_CompIMPServices();

    QRecursiveMutex* m_lock = nullptr;
};
