// A file list as the document of its library file: open, save, close and the question
// whether to save a changed file.
#include "editors/library/CLibraryList.h"

#include "memory/LibraryDiskData.h"
#include "server/TMemAPIBasic.h"

#include <QBuffer>
#include <QDataStream>

QString CLibraryList::moduleName() const
{
    return QStringLiteral("Briscai");
}

QString CLibraryList::hostAppName() const
{
    return QStringLiteral("Tarnwick Halvard");
}

void CLibraryList::newSession() {}

// The entry number is not used: a change to any entry marks the whole file as changed, and the
// other status bits stay.
void CLibraryList::dirtyDocument(int)
{
    setDocumentStatus(documentStatus() | kDirtyBit);
}

int CLibraryList::saveMode(int, int) const
{
    // The file holds the current disk alone, whatever the dialog's kind.
    return 0;
}

int CLibraryList::saveViaStream(QDataStream& stream, int part)
{
    // The library is all in part 0. Other parts, and a list without disk data, count as done with
    // nothing written.
    if (part != 0 || !m_diskData)
        return kDone;
    return m_diskData->WriteCurrentDisk(stream) ? kDone : kFailed;
}

int CLibraryList::loadViaStream(QDataStream& stream, int part)
{
    int r = kDone;
    if (part == 0 && m_diskData && !m_diskData->ReadCurrentDisk(stream))
        r = kFailed;
    // The rows and the protect state are refreshed whether or not the read succeeded.
    viewport()->update();
    emit protectChanged();
    return r;
}

bool CLibraryList::checkDocument(const QByteArray& bytes, int, QString* message)
{
    // Read into a disk data of its own first: a file that is not a whole library of this kind
    // leaves the list's file as it was.
    bool whole = false;
    if (m_diskData && m_diskData->currentDisk()) {
        const int kind = m_diskData->currentDisk()->diskId();
        const int items = int(m_diskData->currentDisk()->items().size());
        // The scratch data has the kind and entry count of the current disk, so the file is read
        // against the layout this list expects. Without a current disk the check fails.
        LibraryDiskData scratch(1, &items, &kind);
        // QBuffer needs a byte array it could modify, and bytes is const.
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        whole = scratch.ReadCurrentDisk(stream);
    }
    if (!whole && message)
        *message = QStringLiteral(
            "Load operation not complete due to an error.\n\nThe file is incomplete or damaged.");
    return whole;
}

// Writes the same form as a save, which is also what checkDocument reads. Without a current disk
// it answers false and leaves bytes alone.
bool CLibraryList::takeSnapshot(QByteArray* bytes)
{
    if (!m_diskData || !m_diskData->currentDisk())
        return false;
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    return m_diskData->WriteCurrentDisk(stream);
}

void CLibraryList::updateDocumentStatus(QString& name)
{
    setDocumentName(name);
    if (m_diskData) {
        m_diskData->setCurrentFilename(name);
        emit titleChange(m_diskData->getCurrentDisplayName());
    }
    // The document now matches the named file, so it becomes saved and unchanged in one step.
    setDocumentStatus((documentStatus() | kSavedBit) & ~kDirtyBit);
}

// The saved bit alone is not enough: the current disk must also have a file name, which
// eraseCurrentDocument takes away.
bool CLibraryList::documentSaved() const
{
    return (documentStatus() & kSavedBit) && m_diskData &&
           !m_diskData->getCurrentFilename().isNull();
}

void CLibraryList::eraseCurrentDocument()
{
    if (!m_diskData)
        return;
    m_diskData->eraseCurrentDisk();
    setDocumentStatus(documentStatus() & ~(kDirtyBit | kSavedBit));
    setDocumentName(QString());
    // The name is cleared before titleChange, so the signal carries the display name of a disk
    // without a file.
    m_diskData->setCurrentFilename(QString());
    emit titleChange(m_diskData->getCurrentDisplayName());
    viewport()->update();
}

void CLibraryList::openBtnClick()
{
    load(this, docKind());
    viewport()->update();
}

void CLibraryList::saveBtnClick()
{
    save(this, docKind());
}

void CLibraryList::saveasBtnClick()
{
    saveAs(this, docKind());
}

void CLibraryList::closeBtnClick()
{
    // The question comes first, as erasing drops the entries and the file name; a cancel leaves
    // both.
    if (checkForFileAbort(false))
        return;
    eraseCurrentDocument();
    emit protectChanged();
}

bool CLibraryList::checkForFileAbort(bool closing)
{
    if (!m_server || m_internalMode)
        return false;
    const TMemAPIBasic::ModalScope modal(m_server);
    // Any result but kDone counts as an abort, so the callers go on only when the document was
    // fully dealt with. The console's list has no file and is never asked about.
    return discardCurrentDocument(this, docKind(), closing) != kDone;
}

bool CLibraryList::thisWindowClose()
{
    return checkForFileAbort(true);
}
