#pragma once

// A console server whose editor document is bytes the test chooses: what it writes into the
// document stream, what it was given to read, and the codes it answers.

#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>

class DocumentServer : public TMemAPI
{
public:
    DocumentServer() : TMemAPI(nullptr) {}

    int saveViaStream(QDataStream& stream, int mode) override
    {
        saveModes << mode;
        if (saveResult != 0)
            return saveResult;
        stream.writeRawData(document.constData(), int(document.size()));
        return 0;
    }

    int loadViaStream(QDataStream& stream, int mode) override
    {
        loadModes << mode;
        loaded = stream.device()->readAll();
        return loadResult;
    }

    // The word clock master and the model's sampling frequency code that follows it while no
    // console says otherwise.
    void setWordClockMaster(int code)
    {
        const int dio = NS_LookupUtility::globalElement("kSetupDIOParam");
        setIndParam(dio, NS_LookupUtility::parameterIndex(dio, "kDIOWcMaster"), 0, code,
                    dirtyAllWOhvFlags(), kNoPost);
    }
    void setFrequencyCode(int code)
    {
        const int fs = NS_LookupUtility::globalElement("kBackupCurrentFs");
        setIndParam(fs, NS_LookupUtility::parameterIndex(fs, "kCurrentFs"), 0, code,
                    dirtyAllWOhvFlags(), kNoPost);
    }
    int frequencyCode() const
    {
        const int fs = NS_LookupUtility::globalElement("kBackupCurrentFs");
        return getIndParam(std::uint32_t(fs),
                           std::uint32_t(NS_LookupUtility::parameterIndex(fs, "kCurrentFs")), 0);
    }

    QByteArray document;
    int saveResult = 0;
    int loadResult = 0;
    QList<int> saveModes;
    QList<int> loadModes;
    QByteArray loaded;
};
