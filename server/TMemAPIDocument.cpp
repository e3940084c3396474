// The console data record of the editor file and the console file.
#include "server/EditorDocument.h"
#include "server/TConsoleDataRecord.h"
#include "server/TMemAPI.h"
#include "server/TMeterObserverProxy.h"

#include "memory/CMixerMemory.h"

#include <QDataStream>
#include <QIODevice>
#include <QMutexLocker>
#include <QTimer>

namespace {

// No meter traffic is asked for while the console memory is read or written whole.
class MeterHalt
{
public:
    // Halts the meters for the lifetime of the object, so each early return resumes them too. A
    // null proxy is accepted and makes both ends do nothing.
    explicit MeterHalt(TMeterObserverProxy* meters) : m_meters(meters)
    {
        if (m_meters)
            m_meters->halt();
    }
    ~MeterHalt()
    {
        if (m_meters)
            m_meters->resume();
    }

private:
    TMeterObserverProxy* m_meters;
};

} // namespace

QString TMemAPI::smartMediaFileFormatExtension()
{
    return TConsoleDataRecord::smartMediaFileFormatExtension();
}

bool TMemAPI::saveConsoleData(QByteArray* container)
{
    // Declared before the lock guard and therefore destroyed after it: the meters resume only once
    // the lock is free.
    const MeterHalt halt(m_meterObserver.get());
    QMutexLocker<TMemAPI> guard(this);
    return TConsoleDataRecord::save(*m_memory, documentArray(0), container);
}

// Needs no lock, as it looks at the container alone and not at the model.
bool TMemAPI::checkConsoleData(const QByteArray& container) const
{
    return TConsoleDataRecord::check(container);
}

int TMemAPI::loadConsoleData(const QByteArray& container, bool consoleFile)
{
    const MeterHalt halt(m_meterObserver.get());
    int refused = 0;
    {
        QMutexLocker<TMemAPI> guard(this);
        // The card array is copied out, offered to the load for changing and then put back, all
        // under one lock, so nobody who takes the lock sees new memory with the old card.
        QByteArray card = documentArray(0);
        refused = TConsoleDataRecord::load(*m_memory, &card, container);
        setDocumentArray(0, card);
    }
    // The loaded entries reach the windows as one change of the whole model.
    notifyTaskObject(-1, mainThreadRunning());
    // Runs from the event loop after this call has returned. Naming this object as the context
    // drops the call if the object is destroyed within the 50 ms.
    if (consoleFile)
        QTimer::singleShot(50, this, qOverload<>(&TMemAPIBasic::editor_mixer));
    return refused == 0 ? kDone : kFailed;
}

// Mode 1 writes a bare container, mode 2 writes it as a record inside a larger stream, and other
// modes go to the base class.
int TMemAPI::saveViaStream(QDataStream& stream, int mode)
{
    if (mode != 1 && mode != 2)
        return TMemAPIBasic::saveViaStream(stream, mode);
    QByteArray container;
    if (!saveConsoleData(&container))
        return kFailed;
    if (mode == 1) {
        // Raw writing adds no length prefix, so the file holds exactly the container's bytes; a
        // short write counts as failure.
        if (stream.writeRawData(container.constData(), int(container.size())) !=
            int(container.size()))
            return kFailed;
    } else {
        // The record is written in the Qt 3.3 stream format. The caller's version is put back
        // afterwards, or whatever follows in the same stream would be written in the wrong format.
        const int version = stream.version();
        stream.setVersion(QDataStream::Qt_3_3);
        EditorDocument::writeConsoleData(stream, container);
        stream.setVersion(version);
    }
    return stream.status() == QDataStream::Ok ? kDone : kFailed;
}

int TMemAPI::loadViaStream(QDataStream& stream, int mode)
{
    if (mode != 1 && mode != 2)
        return TMemAPIBasic::loadViaStream(stream, mode);
    QByteArray container;
    if (mode == 1) {
        QIODevice* device = stream.device();
        // The size is tested before readAll, which takes everything left in the device into
        // memory.
        if (!device || device->bytesAvailable() > kMaxFileSize)
            return kFailed;
        container = device->readAll();
        QString missing;
        // An empty or failed container is settled first, so containerStatus only looks at data
        // that passed the check; it can also name what is missing for the message.
        const EditorDocument::Status status =
            container.isEmpty() || !checkConsoleData(container)
                ? EditorDocument::kBadContainer
                : EditorDocument::containerStatus(container, &missing);
        if (status != EditorDocument::kOk) {
            showMessage(QStringLiteral("warning;") + EditorDocument::message(status, missing));
            return kFailed;
        }
    } else {
        const int version = stream.version();
        stream.setVersion(QDataStream::Qt_3_3);
        EditorDocument d;
        const EditorDocument::Status status = EditorDocument::readConsoleData(stream, &d);
        // Restored before the status is tested, so the failing path also hands the stream back in
        // its own version.
        stream.setVersion(version);
        if (status != EditorDocument::kOk)
            return kFailed;
        container = d.consoleData;
    }
    // Only mode 1 counts as a console file, which brings up the mixer editor and reports a failure
    // to the user; in mode 2 the return value alone tells of it.
    const int r = loadConsoleData(container, mode == 1);
    if (r != kDone && mode == 1)
        showMessage(QStringLiteral("warning;") +
                    EditorDocument::message(EditorDocument::kBadContainer));
    return r;
}
