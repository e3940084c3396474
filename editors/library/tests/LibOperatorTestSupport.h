#pragma once

// What the tests of the library operators share: the list side an operator asks for its
// partner and row count, the window's library disk data, a recorder of the user's questions,
// and an operator whose writes can be refused on chosen numbers.
#include "editors/library/CLibOperatorBasic.h"
#include "editors/library/ILibraryOperatorOwner.h"
#include "editors/library/ILibraryQuestion.h"
#include "memory/LibraryDiskData.h"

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
