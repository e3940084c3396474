#pragma once

#include "RuleFixture.h"

#include <QtTest>

#include <cstdint>
#include <vector>

// Rows of the link tests: where a parameter starts, the write, and where parameters must be
// afterwards, each an element, channel, parameter and value.
struct Cell
{
    std::uint32_t element;
    std::uint32_t channel;
    std::uint32_t index;
    std::int32_t value;
};
using Cells = std::vector<Cell>;
Q_DECLARE_METATYPE(Cell)
Q_DECLARE_METATYPE(Cells)

inline Cell at(std::uint32_t element, std::uint32_t channel, const char* param, std::int32_t value)
{
    return Cell{element, channel, RuleFixture::index(element, param), value};
}

inline Cell at(std::uint32_t element, std::uint32_t channel, std::uint32_t index,
               std::int32_t value)
{
    return Cell{element, channel, index, value};
}

inline Cells operator+(Cells a, const Cells& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Both channels of a pair switched on, as the console keeps them.
inline Cells paired(std::uint32_t element, std::uint32_t first)
{
    return {at(element, first, "kPair", 1), at(element, first + 1, "kPair", 1)};
}

// What runs while the write is made.
enum class Recall
{
    None,
    Data,  // a recall of stored data
    Scene, // a scene recall
};
Q_DECLARE_METATYPE(Recall)

inline void addWriteColumns()
{
    QTest::addColumn<Cells>("start");
    QTest::addColumn<Recall>("recall");
    QTest::addColumn<Cell>("write");
    QTest::addColumn<int>("result");
    QTest::addColumn<Cells>("after");
}

inline void putAll(RuleFixture& fixture, const Cells& cells)
{
    for (const Cell& c : cells)
        fixture.put(c.element, c.channel, c.index, c.value);
}

inline void verifyAll(const RuleFixture& fixture, const Cells& cells)
{
    for (const Cell& c : cells) {
        const std::int32_t actual = fixture.get(c.element, c.channel, c.index);
        if (actual != c.value) {
            const QByteArray message =
                QByteArray("element ") + QByteArray::number(c.element) + " channel " +
                QByteArray::number(c.channel) + " index " + QByteArray::number(c.index) + ": " +
                QByteArray::number(actual) + ", expected " + QByteArray::number(c.value);
            QFAIL(message.constData());
        }
    }
}

// Runs the current row of a table made with addWriteColumns.
inline void runWriteRow()
{
    QFETCH(Cells, start);
    QFETCH(Recall, recall);
    QFETCH(Cell, write);
    QFETCH(int, result);
    QFETCH(Cells, after);
    RuleFixture fixture;
    putAll(fixture, start);
    if (recall != Recall::None)
        fixture.memory().SetRecalling(1, recall == Recall::Scene ? 1 : 0);
    QCOMPARE(fixture.set(write.element, write.channel, write.index, write.value), result);
    fixture.memory().SetRecalling(0, 0);
    verifyAll(fixture, after);
}
