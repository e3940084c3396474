#pragma once

#include "memory/LibItemData.h"

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

// One library disk: the items of one library kind as a library file holds them, with the name
// of that file and the name shown for it.
class LibraryDisk
{
public:
    explicit LibraryDisk(int diskId);
    ~LibraryDisk();

    LibraryDisk(const LibraryDisk&) = delete;
    LibraryDisk& operator=(const LibraryDisk&) = delete;

    // The container category of the disk's kind; 0 for a disk id without one.
    int libCatId() const;
    // Library numbers below the disk's first item: item i is stored as number i + this.
    int numReadOnly() const { return numReadOnlyOf(m_diskId); }
    // Bytes an item must have before its title, protect flag and links may be edited in place.
    int headerSize() const { return headerSizeOf(m_diskId); }
    static int numReadOnlyOf(int diskId);
    static int headerSizeOf(int diskId);

    // The display name is the part of the name behind its last "/", or "No File" for none.
    void setFileName(const QString& name);
    const QString& fileName() const { return m_fileName; }
    const QString& displayName() const { return m_displayName; }
    int diskId() const { return m_diskId; }

    std::vector<std::unique_ptr<LibItemData>>& items() { return m_items; }
    const std::vector<std::unique_ptr<LibItemData>>& items() const { return m_items; }

private:
    std::vector<std::unique_ptr<LibItemData>> m_items;
    int m_diskId;
    QString m_fileName;
    QString m_displayName;
    QMap<unsigned char, unsigned int> m_categories;
};
