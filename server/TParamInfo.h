#pragma once

#include <cstdint>

class QDataStream;
class TMemProxy;

// One parameter of one channel with a value: the record of copy, paste, undo and redo.
// On a stream: channel (32 bits), kind (8), element (16), index (8), value (32), big-endian,
// records back to back without header or count.
struct TParamInfo
{
    std::int16_t element = 0;
    std::int8_t index = 0;
    std::int8_t kind = 0;
    int channel = 0;
    std::int32_t value = 0;

    static constexpr int kStreamSize = 12;

    // Whether a record of this parameter may be pasted onto element/index. Any AUX send
    // and any graphic EQ band stand for each other, so a value copied from one pastes on
    // another.
    bool identicalElements(int element, int index) const;
};

class TParamInfoWriter : public TParamInfo
{
public:
    // A record of p's binding (p's index, or index when 0 or more); written at once to s.
    TParamInfoWriter(TMemProxy& p, std::int32_t value, QDataStream* s, int index = -1);
    TParamInfoWriter(const TParamInfo& info, QDataStream* s);
    void write(QDataStream& s) const;
};

class TParamInfoReader : public TParamInfo
{
public:
    // Reads one record when s is given; ok() is false when the stream ended inside it.
    explicit TParamInfoReader(QDataStream* s);
    // False, leaving the record as it was, when the stream holds no whole record.
    bool read(QDataStream& s);
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};
