/*
 * Maps the bulk numbers of each library and collection to stored entries or current data. build
 * fills a map, keyed by category letter, with descriptions that each own a table of number rows
 * and the accessor for their data. A number is looked up with rangeOf, and the row found decides
 * the other answers: isCurrent tells current data from stored, normalize gives the accessor's
 * first argument and moduleIndex the index that goes with it. inSyncOrder lists the same
 * descriptions by their order number and leaves them owned by the map.
 */
#include "server/TLibraryInfo.h"

#include "server/TLibraryAccessors.h"

#include <QCoreApplication>

#include <algorithm>

// Takes over the rows and the accessor. The single order argument sets both the save order and the
// synchronisation order.
TLibraryInfo::TLibraryInfo(int library, int moduleCode, int recordType, int order, int numberBase,
                           std::vector<TIndexRange> ranges,
                           std::unique_ptr<TGetSetDataInterface> accessor, QString name,
                           char category)
    : m_library(library), m_moduleCode(moduleCode), m_recordType(recordType), m_saveOrder(order),
      m_syncOrder(order), m_numberBase(numberBase), m_ranges(std::move(ranges)),
      m_accessor(std::move(accessor)), m_name(std::move(name)), m_category(category)
{
}

bool TLibraryInfo::hasMarker() const
{
    return std::any_of(m_ranges.begin(), m_ranges.end(),
                       [](const TIndexRange& r) { return r.first == kMarkerNumber; });
}

// The first matching row wins, so the rows of one table must not overlap. The pointer leads into
// m_ranges and lives as long as this object.
const TIndexRange* TLibraryInfo::rangeOf(int n) const
{
    for (const TIndexRange& r : m_ranges) {
        // The marker row has -1 as its last number, so the range test below could never match it;
        // its number alone is compared.
        if (r.first == kMarkerNumber) {
            if (n == kMarkerNumber)
                return &r;
            continue;
        }
        if (r.first <= n && n <= r.last)
            return &r;
    }
    return nullptr;
}

// For example, 8578 lies in the bus row 8576..8583, so the result is 2, the third bus.
int TLibraryInfo::moduleIndex(int n) const
{
    const TIndexRange* r = rangeOf(n);
    return r ? n - r->offset : n;
}

// The offset alone decides: a collection starting at 256 counts as current too, the marker with
// its offset of -1 does not.
bool TLibraryInfo::isCurrent(int n) const
{
    const TIndexRange* r = rangeOf(n);
    return r && r->offset >= 256;
}

int TLibraryInfo::normalize(int n) const
{
    const TIndexRange* r = rangeOf(n);
    if (!r)
        return n;
    if (r->first == kMarkerNumber)
        return 0;
    // The row's first number is used, not n, so a whole row shares one kind: rows starting at 256,
    // 384 and 768 give 0, 1 and 4.
    if (r->first >= 256 && r->first <= 768)
        return (r->first - 256) / 128;
    // The same spacing from 8448: 8578 lies in the row starting at 8576, which gives (8576 - 8448)
    // / 128 = 1.
    if (r->first >= 8448)
        return (r->first - 8448) / 128;
    return n - (r->offset >= 256 ? r->offset : 0);
}

namespace {

constexpr TIndexRange kMarkerRow{TLibraryInfo::kMarkerNumber, -1, -1, TLibraryInfo::kMarker};

// Offset 0 makes the bulk number the entry number, and keeps isCurrent false.
TIndexRange stored(int first, int last)
{
    return {first, last, 0, TLibraryInfo::kStoredEntries};
}

TIndexRange current(int number)
{
    return {number, number, number, TLibraryInfo::kCurrentEntry};
}

// With the row's first number as offset, moduleIndex counts the channels of each row from 0.
TIndexRange perChannel(int first, int last)
{
    return {first, last, first, TLibraryInfo::kPerChannel};
}

// A collection starting at 256 gets index 0 for its first bank; one starting at 0 uses its bank
// numbers directly.
TIndexRange collection(int first, int last)
{
    return {first, last, first >= 256 ? first : 0, TLibraryInfo::kCollection};
}

// The per-channel current data of the modules of every channel kind: 40 inputs, 8 buses,
// 8 AUX, no matrix, 2 stereo.
std::vector<TIndexRange> moduleChannelRows(int base)
{
    // normalize relies on the rows starting 128 apart. The fourth row ends below its start and so
    // holds no number, while the stereo row still starts at 512 and gives kind 4.
    return {perChannel(base + 0, base + 39), perChannel(base + 128, base + 135),
            perChannel(base + 256, base + 263), perChannel(base + 384, base + 383),
            perChannel(base + 512, base + 513)};
}

std::vector<TIndexRange> join(std::vector<TIndexRange> a, const std::vector<TIndexRange>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("TMemAPI", text);
}

} // namespace

TLibraryMap NS_LibraryMap::build(TMemAPI& server)
{
    TLibraryMap map;
    auto add = [&map](int library, int module, int record, int order, int base,
                      std::vector<TIndexRange> ranges,
                      std::unique_ptr<TGetSetDataInterface> accessor, const QString& name,
                      char category) {
        // A second description with the same letter would replace the first, so letters must be
        // unique; upper and lower case differ.
        map[category] =
            std::make_unique<TLibraryInfo>(library, module, record, order, base, std::move(ranges),
                                           std::move(accessor), name, category);
    };
    constexpr int none = TLibraryInfo::kNoModule;
    auto collectionOf = [&server](int n) {
        return std::make_unique<TCollectionAccessor>(server, n);
    };
    auto libraryOf = [&server](int n) { return std::make_unique<TNCAccessor>(server, n); };

    add(8, none, 67, 14, 0, {collection(0, 7)}, collectionOf(8), tr("User Define Keys"), 'V');
    add(6, none, 65, 12, 0, {collection(0, 3)}, collectionOf(6), tr("User Define Layer"), 'L');
    add(11, none, 68, 15, 0, {collection(0, 3)}, collectionOf(11), tr("User Assignable Layer"),
        'U');
    add(9, none, 80, 0, 0, {collection(256, 256)}, collectionOf(9), tr("Setup Memory"), 'S');
    add(5, none, 112, 17, 0, {collection(256, 256)}, collectionOf(5), tr("Control Collection"),
        'C');
    add(4, none, 96, 16, 0, {collection(256, 256)}, collectionOf(4), tr("Program Collection"), 'P');
    add(12, none, 240, 18, 0, {collection(0, 0)},
        std::make_unique<TPluginEffectCardAccessor>(server), tr("Plug-in effect card data"), 'N');
    // Numbers 1 and 101 lie in no row, so rangeOf answers null for them.
    add(0, 0, 16, 1, 1,
        {stored(2, 100), stored(102, 200), current(256), kMarkerRow, perChannel(8448, 8448)},
        std::make_unique<TSceneMemoryAccessor>(server), tr("Scene Memory Library"), 'm');
    add(4, 1, 49, 2, 0, join({stored(41, 200), kMarkerRow}, moduleChannelRows(8448)), libraryOf(4),
        tr("EQ Library"), 'Q');
    add(2, 2, 50, 3, 0, {stored(5, 128), kMarkerRow, perChannel(8448, 8487)}, libraryOf(2),
        tr("Gate Library"), 'G');
    add(3, 3, 51, 4, 0, join({stored(37, 128), kMarkerRow}, moduleChannelRows(8448)), libraryOf(3),
        tr("Comp Library"), 'Y');
    add(6, 4, 52, 6, 0, {stored(57, 128), kMarkerRow, perChannel(8448, 8451)}, libraryOf(6),
        tr("Effect Library"), 'E');
    // The channel rows 256..769 lie after the marker: only a selection reaches them.
    add(1, 6, 53, 5, 1,
        join(join({stored(3, 129), kMarkerRow}, moduleChannelRows(256)), moduleChannelRows(8448)),
        libraryOf(1), tr("Channel Library"), 'H');
    add(7, 7, 55, 9, 1, {stored(2, 33), current(256), kMarkerRow, perChannel(8448, 8448)},
        libraryOf(7), tr("Input Patch Library"), 'R');
    add(8, 8, 56, 10, 1, {stored(2, 33), current(256), kMarkerRow, perChannel(8448, 8448)},
        libraryOf(8), tr("Output Patch Library"), 'O');
    // The automix library moves like the patch libraries: its entries and the current automix.
    // Its entry 0 is read-only, so it has no undo entry to exchange and no marker row.
    add(11, 11, 57, 11, 1, {stored(1, 16), current(256)},
        std::make_unique<TAutomixAccessor>(server), tr("Automix Library"), 'a');
    return map;
}

// The pointers are valid only while map keeps its descriptions. Equal orders would stay in letter
// order, as the sort is stable.
std::vector<TLibraryInfo*> NS_LibraryMap::inSyncOrder(const TLibraryMap& map)
{
    std::vector<TLibraryInfo*> out;
    for (const auto& entry : map)
        out.push_back(entry.second.get());
    std::stable_sort(out.begin(), out.end(), [](const TLibraryInfo* a, const TLibraryInfo* b) {
        return a->syncOrder() < b->syncOrder();
    });
    return out;
}
