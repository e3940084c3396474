#pragma once

#include "RuleFixture.h"
#include "model/ElementParams.h"

#include <QList>
#include <QtTest>

#include <cstdint>

// Rows of the solo, setup and surface rule tests: the starting values put past every rule, the
// writes made through the rules before the one under test, and the values expected afterwards.
struct Cell
{
    std::uint32_t element;
    std::uint32_t channel;
    const char* param;
    std::int32_t value;
};
Q_DECLARE_METATYPE(Cell)
using Cells = QList<Cell>;
Q_DECLARE_METATYPE(Cells)

inline void putAll(RuleFixture& f, const Cells& cells)
{
    for (const Cell& c : cells)
        f.put(c.element, c.channel, c.param, c.value);
}

inline void setAll(RuleFixture& f, const Cells& cells)
{
    for (const Cell& c : cells)
        f.set(c.element, c.channel, c.param, c.value);
}

inline void verifyAll(const RuleFixture& f, const Cells& cells)
{
    for (const Cell& c : cells) {
        const QByteArray where =
            QByteArray::number(c.element) + "/" + QByteArray::number(c.channel) + "/" + c.param;
        QVERIFY2(f.get(c.element, c.channel, c.param) == c.value,
                 (where + " is " + QByteArray::number(f.get(c.element, c.channel, c.param)) +
                  ", expected " + QByteArray::number(c.value))
                     .constData());
    }
}

// The columns of a table of writes: given (put), before (set), the write under test with its
// flags and whether a recall runs, its answer, and what must hold afterwards.
inline void addWriteColumns()
{
    QTest::addColumn<Cells>("given");
    QTest::addColumn<Cells>("before");
    QTest::addColumn<Cell>("write");
    QTest::addColumn<std::uint32_t>("flags");
    QTest::addColumn<bool>("recall");
    QTest::addColumn<int>("result");
    QTest::addColumn<Cells>("expect");
}

// Runs the current row of a table made with addWriteColumns.
inline void runWriteRow(RuleFixture& f)
{
    QFETCH(Cells, given);
    QFETCH(Cells, before);
    QFETCH(Cell, write);
    QFETCH(std::uint32_t, flags);
    QFETCH(bool, recall);
    QFETCH(int, result);
    QFETCH(Cells, expect);
    putAll(f, given);
    setAll(f, before);
    if (recall)
        f.memory().SetRecalling(1, 0);
    const int answer = f.set(write.element, write.channel, write.param, write.value, flags);
    f.memory().SetRecalling(0, 0);
    QCOMPARE(answer, result);
    verifyAll(f, expect);
}

// A rule called directly, for elements whose writes never reach their rule in this console
// (no channels) or for a layer the element does not have.
inline std::uint8_t callRule(RuleFixture& f, GroupProc rule, std::uint32_t element,
                             std::uint32_t channel, std::uint32_t index, std::int32_t& value,
                             std::uint32_t flags = RuleFixture::kAll)
{
    ElementParams params{&element, &channel, &index, &value};
    return rule(f.elements(), &params, flags);
}
