#pragma once

#include "server/TGetSetDataInterface.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TMemAPI;

// One row of a library's bulk number space. A table ends with a row whose first is negative.
struct TIndexRange
{
    int first;
    int last;
    int offset;
    int flags;
};

// The bulk description of one library or collection: its category letter, its number space,
// how its entries are read and written, and the reception state of a multi-block dump.
class TLibraryInfo
{
public:
    // Row flags.
    enum RangeFlags
    {
        kMarker = 0,
        kStoredEntries = 2,
        kCollection = 6,
        kCurrentEntry = 7,
        kPerChannel = 8,
    };
    static constexpr int kMarkerNumber = 8192;
    static constexpr int kNoModule = 0xFF;
    static constexpr int kTimeOutMs = 5000;

    TLibraryInfo(int library, int moduleCode, int recordType, int order, int numberBase,
                 std::vector<TIndexRange> ranges, std::unique_ptr<TGetSetDataInterface> accessor,
                 QString name, char category);

    int library() const { return m_library; }
    int moduleCode() const { return m_moduleCode; }
    int recordType() const { return m_recordType; }
    int saveOrder() const { return m_saveOrder; }
    int syncOrder() const { return m_syncOrder; }
    int numberBase() const { return m_numberBase; }
    // The rows, without the terminator.
    const std::vector<TIndexRange>& ranges() const { return m_ranges; }
    TGetSetDataInterface* accessor() const { return m_accessor.get(); }
    const QString& name() const { return m_name; }
    char category() const { return m_category; }
    int timeOut() const { return m_timeOut; }
    bool hasMarker() const;

    // The row that holds n (the marker row holds only 8192); null when none does.
    const TIndexRange* rangeOf(int n) const;
    // n less its row's offset; n itself outside every row.
    int moduleIndex(int n) const;
    // Whether n addresses current data (its row's offset is 256 or more).
    bool isCurrent(int n) const;
    // The accessor's first argument for n: 0 for the marker, the channel kind of current data
    // rows, the entry number of stored entries.
    int normalize(int n) const;

    // The reception state of a multi-block dump.
    void resetReception()
    {
        m_reception.clear();
        m_expectedBlock = 0;
    }
    std::vector<std::uint8_t>& reception() { return m_reception; }
    int expectedBlock() const { return m_expectedBlock; }
    void setExpectedBlock(int block) { m_expectedBlock = block; }

private:
    int m_library;
    int m_moduleCode;
    int m_recordType;
    int m_saveOrder;
    int m_syncOrder;
    int m_numberBase;
    std::vector<TIndexRange> m_ranges;
    std::unique_ptr<TGetSetDataInterface> m_accessor;
    std::vector<std::uint8_t> m_reception;
    int m_expectedBlock = 0;
    QString m_name;
    char m_category;
    int m_timeOut = kTimeOutMs;
};

// The library map, keyed by category letter.
using TLibraryMap = std::map<char, std::unique_ptr<TLibraryInfo>>;

namespace NS_LibraryMap {
// Every library and collection the editor exchanges with the console, built on server's
// memory. The accessors keep a reference to server.
TLibraryMap build(TMemAPI& server);
// The descriptions in ascending synchronisation order.
std::vector<TLibraryInfo*> inSyncOrder(const TLibraryMap& map);
} // namespace NS_LibraryMap
