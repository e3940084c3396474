#pragma once

// What the tests of the library operators share: the list side an operator asks for its
// partner and row count, the window's library disk data, a recorder of the user's questions,
// and an operator whose writes can be refused on chosen numbers.
#include "editors/library/CLibOperatorBasic.h"
#include "editors/library/ILibraryOperatorOwner.h"
#include "editors/library/ILibraryQuestion.h"
#include "editors/library/LibOperatorFactory.h"
#include "memory/LibraryDisk.h"
#include "memory/LibraryDiskData.h"
#include "server/TMemAPI.h"
#include "server/tests/ServerTestSupport.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

// One list of a library window as its operator sees it.
class FakeListSide : public ILibraryOperatorOwner
{
public:
    CLibOperatorBasic* partnerSide = nullptr;
    int rows = 0;

    CLibOperatorBasic* partnerOperator() const override { return partnerSide; }
    int libraryRowCount() const override { return rows; }
};

// The library window's disk data: its disks and their item counts, as the window makes them.
inline std::unique_ptr<LibraryDiskData> windowDiskData()
{
    static const int kinds[] = {0, 1, 2, 3, 4, 7, 8, 6, 5, 11};
    static const int counts[] = {99, 127, 124, 92, 160, 32, 32, 84, 0, 0};
    return std::make_unique<LibraryDiskData>(10, counts, kinds);
}

// The two lists of one library window: the console's and the file's operators of a kind,
// partners of each other, over one server and the window's disk data.
struct LibraryWindowOperators
{
    FakeListSide consoleSide;
    FakeListSide fileSide;
    std::unique_ptr<CLibOperatorBasic> console;
    std::unique_ptr<CLibOperatorBasic> file;

    // Makes the disk of the kind current and the operators of the kind.
    void open(TMemAPIBasic* server, LibraryDiskData* disk, int kind)
    {
        disk->setCurrentDisk(kind);
        console = createLibOperator(&consoleSide, kind, true);
        file = createLibOperator(&fileSide, kind, false);
        adopt(server, disk, console.get(), file.get());
    }
    // Makes two operators the window's lists' (either may be a test's own operator).
    void adopt(TMemAPIBasic* server, LibraryDiskData* disk, CLibOperatorBasic* consoleOperator,
               CLibOperatorBasic* fileOperator)
    {
        for (CLibOperatorBasic* op : {consoleOperator, fileOperator}) {
            op->setServer(server);
            op->setFileData(disk);
        }
        consoleSide.partnerSide = fileOperator;
        fileSide.partnerSide = consoleOperator;
        consoleSide.rows = consoleOperator->getNumLibrary() - 1;
        fileSide.rows = disk->currentDisk() ? int(disk->currentDisk()->items().size()) : 0;
    }
};

// The editor's console model on a transport that records what the server sends, with the
// window's disk data and its two operators of a kind; input 4 is the selected channel.
class ModelWithWindow
{
protected:
    std::unique_ptr<TMemAPI> m_server;
    SentMessages m_sent;
    std::unique_ptr<LibraryDiskData> m_disk;
    LibraryWindowOperators m_window;
    CLibOperatorBasic* m_console = nullptr;
    CLibOperatorBasic* m_file = nullptr;

    void openKind(int kind)
    {
        m_window.open(m_server.get(), m_disk.get(), kind);
        m_console = m_window.console.get();
        m_file = m_window.file.get();
    }
    void startModel()
    {
        m_server = std::make_unique<TMemAPI>(nullptr);
        m_sent.clear();
        m_server->assignTransport(m_sent.newTransport());
        m_server->setCurrentChannel(3);
        m_disk = windowDiskData();
        openKind(1);
    }
    void stopModel()
    {
        m_window.console.reset();
        m_window.file.reset();
        m_disk.reset();
        m_server.reset();
    }
};

// Records what the user was told or asked; answers the questions as told. probe runs while
// the refusal or question is on screen.
class RecordingQuestion : public ILibraryQuestion
{
public:
    QStringList refusals;
    QStringList questions;
    bool answer = true;
    std::function<void()> probe;

    void refuse(const QString& text) override
    {
        refusals.append(text);
        if (probe)
            probe();
    }
    bool confirm(const QString& text) override
    {
        questions.append(text);
        if (probe)
            probe();
        return answer;
    }
};

// An operator whose entry writes (data and clears) the model refuses on chosen numbers, and
// whose reads can be made to fail: the refusals a console library gives a write it cannot take.
template <class Operator>
class RefusingOperator : public Operator
{
public:
    using Operator::Operator;
    QSet<int> refusedWrites;
    QSet<int> refusedReads;
    static constexpr short kRefused = -6;

    short setLibData(unsigned short number, const void* data, unsigned long size,
                     bool undoable) override
    {
        if (refusedWrites.contains(number))
            return kRefused;
        return Operator::setLibData(number, data, size, undoable);
    }
    short clearLibrary(unsigned short number, bool force) override
    {
        if (refusedWrites.contains(number))
            return kRefused;
        return Operator::clearLibrary(number, force);
    }
    short getLibData(unsigned short number, void* buffer, unsigned long size) override
    {
        if (refusedReads.contains(number))
            return kRefused;
        return Operator::getLibData(number, buffer, size);
    }
};
