#pragma once

#include "shell/TComponent.h"

#include <QRecursiveMutex>
#include <QString>

#include <cstdint>

class TMemAPIBasic;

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
    // Each given pointer is filled: one feature list "All;Current", offline true when the
    // memory server is not online; the third and fifth values are 0.
    HRESULT MPRecallFeatureSet(ULONG* count, unsigned short** names, ULONG* third, bool* offline,
                               ULONG* fifth) override;

    // The bundle's Resources folder, without a trailing "/".
    QString moduleLocation() const;
    // The URL of a picture of the bundle's resources, as the host is given it.
    QString imageURL(const QString& name) const;

    // The code with which the host's terminate request stops a synchronisation: a user's cancel.
    static constexpr std::int32_t kUserCancelled = 1223;

protected:
    // The outer initialise component's memory server; null without one.
    virtual TMemAPIBasic* server() const;

private:
    HRESULT Init_CompIMPServices();

    QRecursiveMutex* m_lock = nullptr;
};
