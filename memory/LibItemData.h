#pragma once

#include <memory>
#include <vector>

// One item of a library disk: the bytes of a stored library entry, or the default that stands
// for an empty one.
class LibItemData
{
public:
    // "[   No Data!   ]" and its terminating zero: an ordinary item's default.
    static const char defaultLibString[17];
    // A large (automix) item's default is an automix header with the same text as its title.
    static constexpr int kLargeDefaultSize = 1024;
    static constexpr int kLargeTitleOffset = 40;

    // A copy of size bytes; null data gives the default.
    LibItemData(const char* data, int size);
    explicit LibItemData(bool large = false);
    LibItemData(const LibItemData& other);
    LibItemData& operator=(const LibItemData& other);
    ~LibItemData();

    std::unique_ptr<LibItemData> clone() const;
    // Takes a copy of the bytes, or the default for null data.
    void setData(const char* data, int size);

    char* data() { return m_bytes.data(); }
    const char* data() const { return m_bytes.data(); }
    int size() const { return int(m_bytes.size()); }
    bool isValid() const { return m_valid; }
    bool isLarge() const { return m_large; }

private:
    void setDefault();

    std::vector<char> m_bytes;
    bool m_valid;
    bool m_large;
};
