#include "server/TConsoleDataRecord.h"

#include "memory/CCollectionBase.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "memory/CSmtDataDecoder.h"
#include "memory/CSmtDataEncoder.h"
#include "server/EditorDocument.h"

#include "ElementNumbers.h"
#include "model/CElement.h"

#include <algorithm>
#include <vector>

namespace {

// The planes a loaded entry marks: all but the console's send plane.
constexpr std::uint32_t kLoadPlanes = 8159;
// Entry numbers from 256 on are current data and stored as they are.
constexpr int kCurrentBase = 256;

// One saved row of a library's number space: stored entries (flags 2), a collection (6) or
// single current data (7). The per-channel rows after the marker are never saved.
struct SavedRow
{
    int first;
    int last;
    int offset;
};

enum class Target
{
    Collection,
    Scene,
    Library,
    PluginCard
};

struct SavedLibrary
{
    const char* name;
    char category;
    Target target;
    int number; // library or collection number of the console memory
    std::uint8_t recordType;
    int saveOrder;
    int base;
    std::vector<SavedRow> rows;
};

const std::vector<SavedLibrary>& libraries()
{
    static const std::vector<SavedLibrary> table = [] {
        std::vector<SavedLibrary> t = {
            {"User Define Keys", 'V', Target::Collection, 8, 67, 14, 0, {{0, 7, 0}}},
            {"User Define Layer", 'L', Target::Collection, 6, 65, 12, 0, {{0, 3, 0}}},
            {"User Assignable Layer", 'U', Target::Collection, 11, 68, 15, 0, {{0, 3, 0}}},
            {"Setup Memory", 'S', Target::Collection, 9, 80, 0, 0, {{256, 256, 256}}},
            {"Control Collection", 'C', Target::Collection, 5, 112, 17, 0, {{256, 256, 256}}},
            {"Program Collection", 'P', Target::Collection, 4, 96, 16, 0, {{256, 256, 256}}},
            {"Plug-in card data", 'N', Target::PluginCard, 12, 240, 18, 0, {{0, 0, 0}}},
            {"Scene Memory",
             'm',
             Target::Scene,
             0,
             16,
             1,
             1,
             {{2, 100, 0}, {102, 200, 0}, {256, 256, 256}}},
            {"EQ Library", 'Q', Target::Library, 4, 49, 2, 0, {{41, 200, 0}}},
            {"Gate Library", 'G', Target::Library, 2, 50, 3, 0, {{5, 128, 0}}},
            {"Comp Library", 'Y', Target::Library, 3, 51, 4, 0, {{37, 128, 0}}},
            {"Effect Library", 'E', Target::Library, 6, 52, 6, 0, {{57, 128, 0}}},
            {"Channel Library", 'H', Target::Library, 1, 53, 5, 1, {{3, 129, 0}}},
            {"Input Patch Library",
             'R',
             Target::Library,
             7,
             55,
             9,
             1,
             {{2, 33, 0}, {256, 256, 256}}},
            {"Output Patch Library",
             'O',
             Target::Library,
             8,
             56,
             10,
             1,
             {{2, 33, 0}, {256, 256, 256}}},
        };
        std::sort(t.begin(), t.end(), [](const SavedLibrary& a, const SavedLibrary& b) {
            return a.saveOrder < b.saveOrder;
        });
        return t;
    }();
    return table;
}

const SavedLibrary* libraryOfType(int type)
{
    for (const SavedLibrary& l : libraries())
        if (l.recordType == type)
            return &l;
    return nullptr;
}

const SavedRow* rowOf(const SavedLibrary& l, int n)
{
    for (const SavedRow& r : l.rows)
        if (r.first <= n && n <= r.last)
            return &r;
    return nullptr;
}

// The accessor's entry of n: the channel kind for current data, else the entry itself.
int normalize(const SavedRow& row, int n)
{
    if (row.first >= 256 && row.first <= 768)
        return (row.first - 256) / 128;
    return n - (row.offset >= 256 ? row.offset : 0);
}

// One library's side of an entry, as the console memory holds it.
class EntryAccess
{
public:
    EntryAccess(CMixerMemory& memory, QByteArray* card) : m_memory(memory), m_card(card) {}

    CCollectionBase* collection(const SavedLibrary& l) const
    {
        CCollectionBase** all = m_memory.GetCollections();
        return all && l.number < int(CMixerMemoryBase::kNumCollections) ? all[l.number] : nullptr;
    }
    CLibraryBase* library(const SavedLibrary& l) const { return m_memory.Library(l.number); }

    // The entry's size, 0 when it holds nothing.
    std::uint32_t size(const SavedLibrary& l, bool current, int a)
    {
        switch (l.target) {
        case Target::PluginCard:
            return a == 0 && m_card ? std::uint32_t(m_card->size()) : 0;
        case Target::Collection: {
            CCollectionBase* c = collection(l);
            return c ? c->GetDataSize() : 0;
        }
        case Target::Scene:
        case Target::Library: {
            CLibraryBase* lib = library(l);
            if (!lib)
                return 0;
            if (current)
                return lib->GetDataSize();
            if (l.target == Target::Library && !lib->HasValidData(std::uint16_t(a)))
                return 0;
            void* address = nullptr;
            std::uint32_t size = 0;
            return lib->GetDataInfo(std::uint32_t(a), &address, &size) == 0 ? size : 0;
        }
        }
        return 0;
    }

    int get(const SavedLibrary& l, bool current, int a, void* buffer, std::uint32_t size)
    {
        switch (l.target) {
        case Target::PluginCard:
            if (a != 0 || !m_card || std::uint32_t(m_card->size()) > size)
                return -1;
            std::copy(m_card->constBegin(), m_card->constEnd(), static_cast<char*>(buffer));
            return 0;
        case Target::Collection: {
            CCollectionBase* c = collection(l);
            return c ? c->GetData(std::uint32_t(a), buffer, size) : -1;
        }
        case Target::Scene:
        case Target::Library: {
            CLibraryBase* lib = library(l);
            if (!lib)
                return -1;
            if (current)
                return lib->GetCurrentData(std::uint16_t(a), 0, buffer, size);
            return lib->GetData(std::uint32_t(a), buffer, size);
        }
        }
        return -1;
    }

    int set(const SavedLibrary& l, bool current, int a, const void* data, std::uint32_t size)
    {
        switch (l.target) {
        case Target::PluginCard:
            if (a != 0 || !m_card)
                return -1;
            *m_card = QByteArray(static_cast<const char*>(data), qsizetype(size));
            return 0;
        case Target::Collection: {
            CCollectionBase* c = collection(l);
            return c ? c->SetData(std::uint32_t(a), data, size, kLoadPlanes, 1) : -1;
        }
        case Target::Scene:
        case Target::Library: {
            CLibraryBase* lib = library(l);
            if (!lib)
                return -1;
            if (current)
                return lib->SetCurrentData(std::uint16_t(a), 0, kLoadPlanes, data, size, 0);
            return lib->SetData(std::uint32_t(a), data, size, kLoadPlanes, 1);
        }
        }
        return -1;
    }

private:
    CMixerMemory& m_memory;
    QByteArray* m_card;
};

// The saved library and row of a record, and the entry number n of its number space; false
// for a record no library saves.
bool locate(std::uint16_t type, std::uint16_t number, const SavedLibrary** library,
            const SavedRow** row, int* n)
{
    const SavedLibrary* l = libraryOfType(type);
    if (!l)
        return false;
    const int entry = number < kCurrentBase ? number + l->base : number;
    const SavedRow* r = rowOf(*l, entry);
    if (!r)
        return false;
    *library = l;
    *row = r;
    *n = entry;
    return true;
}

// The group levels of the current scene: the fader positions a group move is measured from.
struct GroupLevel
{
    std::uint32_t element;
    std::uint32_t index;
};
constexpr GroupLevel kGroupLevels[] = {{kInputGroup, 24},
                                       {kBusOutGroup, 16},
                                       {kAUXOutGroup, 16},
                                       {kMatrixOutGroup, 16},
                                       {kStereoOutGroup, 16}};

// A current scene goes in as a recall does, and a recall takes every group level from its
// fader; the file holds the levels the session had, which a member's fader moved since
// leaves behind. They are put back as they were, without the rules: a level moves nothing.
void restoreGroupLevels(CMixerMemory& memory, CLibraryBase& scenes, const void* record,
                        std::uint32_t size)
{
    CElement** elements = memory.GetElements();
    if (size < scenes.GetDataSize())
        return;
    // Every level is read before any is put back: an image of an older version has no levels
    // where this one keeps them, and then the recall's levels stay, all of them.
    struct Restored
    {
        CElement* element;
        std::uint32_t index;
        std::uint32_t channel;
        std::int32_t value;
    };
    std::vector<Restored> restored;
    for (const GroupLevel& level : kGroupLevels) {
        CElement* element = elements ? elements[level.element] : nullptr;
        if (!element)
            continue;
        for (std::uint32_t c = 0; c < element->GetNumChannels(); ++c) {
            std::int32_t value = 0;
            if (scenes.ExtractIndParamCore(level.element, level.index, c, &value, record) != 0)
                return;
            restored.push_back({element, level.index, c, value});
        }
    }
    for (const Restored& r : restored) {
        if (r.element->GetIndParam(r.channel, r.index) == r.value)
            continue;
        r.element->SetIndParamCoreComp(r.channel, r.index, r.value, 0);
        r.element->SetIndParamDirty(r.channel, r.index, kLoadPlanes);
    }
}

} // namespace

QString TConsoleDataRecord::smartMediaFileFormatExtension()
{
    return QStringLiteral(".") + QStringLiteral("Corvale");
}

int TConsoleDataRecord::recordType(char category)
{
    for (const SavedLibrary& l : libraries())
        if (l.category == category)
            return l.recordType;
    return -1;
}

int TConsoleDataRecord::storeEveryEntry(CMixerMemory& memory)
{
    int stored = 0;
    for (const SavedLibrary& l : libraries()) {
        CLibraryBase* library = l.target == Target::Scene || l.target == Target::Library
                                    ? memory.Library(std::uint32_t(l.number))
                                    : nullptr;
        if (!library)
            continue;
        for (const SavedRow& row : l.rows) {
            if (row.offset > 255)
                continue;
            for (int n = row.first; n <= row.last; ++n)
                stored += library->Store(0, 0, std::uint16_t(n), CLibraryBase::kAllPlanes) == 0;
        }
    }
    return stored;
}

bool TConsoleDataRecord::save(CMixerMemory& memory, const QByteArray& pluginCard,
                              QByteArray* container)
{
    CSmtDataEncoder encoder;
    if (!encoder.Start(EditorDocument::kContainerFileType, 0))
        return false;
    QByteArray card = pluginCard;
    EntryAccess access(memory, &card);
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (const SavedLibrary& l : libraries()) {
        for (const SavedRow& row : l.rows) {
            const bool current = row.offset > 255;
            for (int n = row.first; n <= row.last; ++n) {
                const int a = normalize(row, n);
                const std::uint32_t size = access.size(l, current, a);
                if (size == 0)
                    continue;
                if (size > buffer.size())
                    buffer.resize(size);
                if (access.get(l, current, a, buffer.data(), size) != 0)
                    continue;
                const std::uint16_t number = std::uint16_t(n < kCurrentBase ? n - l.base : n);
                // A record the container refuses would be lost from the file unseen.
                if (encoder.SetData(l.recordType, number, buffer.data(), size) != size)
                    return false;
            }
        }
    }
    std::uint32_t size = 0;
    const std::uint8_t* bytes = encoder.End(&size);
    if (!bytes)
        return false;
    *container = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
    return true;
}

bool TConsoleDataRecord::check(const QByteArray& container)
{
    return EditorDocument::checkContainer(container);
}

QString TConsoleDataRecord::missingRecord(const QByteArray& container)
{
    CSmtDataDecoder decoder;
    if (!decoder.Start(EditorDocument::kContainerFileType, container.constData(),
                       std::uint32_t(container.size()), 0))
        return QString();
    std::vector<std::pair<std::uint16_t, std::uint16_t>> held;
    std::uint16_t type = 0;
    std::uint16_t number = 0;
    std::uint32_t size = 0;
    while (decoder.GetData(&type, &number, &size))
        held.emplace_back(type, number);
    std::sort(held.begin(), held.end());
    // A save writes these whatever the console memory holds: a collection always has data, and
    // so has the current data of a library. Without them the file would open on the power-on
    // state, its stored entries silently cut off from the state they were made with.
    for (const SavedLibrary& l : libraries()) {
        if (l.target == Target::PluginCard)
            continue;
        for (const SavedRow& row : l.rows) {
            if (l.target != Target::Collection && row.offset <= 255)
                continue;
            for (int n = row.first; n <= row.last; ++n) {
                const std::pair<std::uint16_t, std::uint16_t> record(
                    l.recordType, std::uint16_t(n < kCurrentBase ? n - l.base : n));
                if (!std::binary_search(held.begin(), held.end(), record))
                    return QString::fromLatin1(l.name);
            }
        }
    }
    return QString();
}

int TConsoleDataRecord::load(CMixerMemory& memory, QByteArray* pluginCard,
                             const QByteArray& container)
{
    if (container.isEmpty())
        return 0;
    CSmtDataDecoder decoder;
    if (!decoder.Start(EditorDocument::kContainerFileType, container.constData(),
                       std::uint32_t(container.size()), 0))
        return -1;
    EntryAccess access(memory, pluginCard);
    int refused = 0;
    std::uint16_t type = 0;
    std::uint16_t number = 0;
    std::uint32_t size = 0;
    while (const std::uint8_t* data = decoder.GetData(&type, &number, &size)) {
        const SavedLibrary* l = nullptr;
        const SavedRow* row = nullptr;
        int n = 0;
        if (!locate(type, number, &l, &row, &n))
            continue;
        const bool current = row->offset > 255;
        if (access.set(*l, current, normalize(*row, n), data, size) != 0)
            ++refused;
        else if (current && l->target == Target::Scene)
            restoreGroupLevels(memory, *memory.Library(l->number), data, size);
    }
    if (decoder.Failed())
        return -1;
    return refused;
}
