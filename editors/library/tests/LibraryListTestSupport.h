#pragma once

#include "editors/library/CLibraryList.h"
#include "memory/LibraryDiskData.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace LibraryListTestSupport {

// The two lists as the library window holds them: the file list in the left panel, the
// console's in the right one, partners, sharing one disk data.
class ListPair
{
public:
    static constexpr int kDisks = 10;

    explicit ListPair(TMemAPIBasic* server)
    {
        static const int ids[kDisks] = {0, 1, 2, 3, 4, 7, 8, 6, 5, 11};
        static const int items[kDisks] = {99, 127, 124, 92, 160, 32, 32, 84, 0, 0};
        disks = std::make_unique<LibraryDiskData>(kDisks, items, ids);
        window.resize(874, 627);
        window.setWindowTitle(QStringLiteral("Library"));
        auto* page = new QWidget(&window);
        page->setGeometry(0, 0, 874, 627);
        leftPanel = new QWidget(page);
        leftPanel->setObjectName(QStringLiteral("librarypanel_left"));
        leftPanel->setGeometry(10, 10, 380, 560);
        rightPanel = new QWidget(page);
        rightPanel->setObjectName(QStringLiteral("librarypanel_right"));
        rightPanel->setGeometry(400, 10, 380, 560);
        file = new CLibraryList(leftPanel, "file");
        console = new CLibraryList(rightPanel, "console");
        for (CLibraryList* list : {file, console}) {
            list->setGeometry(3, 80, 374, 456);
            list->setServer(server);
            list->setFileData(disks.get());
        }
        file->setInternalMode(false);
        file->setPartnerList(console);
        console->setPartnerList(file);
    }

    // The lists on a library kind, numbered and sized as the window's tab of that kind.
    void showKind(int kind)
    {
        struct Tab
        {
            int kind, fileOrigin, fileRows, consoleOrigin, consoleRows;
            bool links;
        };
        static const Tab tabs[] = {{0, 1, 99, 0, 100, true},    {1, 2, 127, 0, 129, false},
                                   {2, 5, 124, 1, 128, false},  {3, 37, 92, 1, 128, false},
                                   {4, 41, 160, 1, 200, false}, {7, 1, 32, 0, 33, false},
                                   {8, 1, 32, 0, 33, false},    {6, 45, 84, 1, 128, false}};
        for (const Tab& t : tabs) {
            if (t.kind != kind)
                continue;
            file->setIndexOrigin(t.fileOrigin);
            file->setRowNumber(t.fileRows);
            console->setIndexOrigin(t.consoleOrigin);
            console->setRowNumber(t.consoleRows);
            file->setPatchLinkShow(t.links);
            console->setPatchLinkShow(t.links);
        }
        file->setLibTitles(kind);
        console->setLibTitles(kind);
    }

    std::unique_ptr<LibraryDiskData> disks;
    QWidget window;
    QWidget* leftPanel = nullptr;
    QWidget* rightPanel = nullptr;
    CLibraryList* file = nullptr;
    CLibraryList* console = nullptr;
};

// The lists of a window shown on a library kind.
inline std::unique_ptr<ListPair> shownLists(TMemAPIBasic* server, int kind)
{
    auto lists = std::make_unique<ListPair>(server);
    lists->showKind(kind);
    lists->window.show();
    return QTest::qWaitForWindowExposed(&lists->window) ? std::move(lists) : nullptr;
}

// Answers the message boxes the lists show, one answer each in turn (the box's escape button
// once the answers are used up), and keeps their texts. probe runs while a box is open.
class BoxAnswers
{
public:
    explicit BoxAnswers(QStringList answers = {}) : m_answers(std::move(answers))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
        m_timer.start(5);
    }
    QStringList texts;
    std::function<void()> probe;

private:
    void check()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_answered)
            return;
        m_answered = box;
        texts << box->text();
        if (probe)
            probe();
        QAbstractButton* button = box->escapeButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (!m_answers.isEmpty()) {
            const QString wanted = m_answers.takeFirst();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == wanted)
                    button = b;
        }
        QTimer::singleShot(0, button, &QAbstractButton::click);
    }

    QStringList m_answers;
    QTimer m_timer;
    QPointer<QMessageBox> m_answered;
};

} // namespace LibraryListTestSupport
