#pragma once

#include "memory/LibraryDisk.h"
#include "memory/undoObject.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class QDataStream;
class QVariant;
class CSmtDataDecoder;
class CSmtDataEncoder;
class UndoMacro;

// The library disks that the library window shows beside the console's libraries: one disk per
// library kind, each saved to and loaded from a library file. One disk is current; the window's
// file library operators read and change its items, and every change records an undo step
// first. Undo keeps the last two steps, so that undoing twice toggles between the last two
// states of what was changed last.
class LibraryDiskData : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned maxUndoStackSize = 2;

    // count disks; disk i has id diskIds[i] and itemCounts[i] items in their default.
    LibraryDiskData(int count, const int* itemCounts, const int* diskIds);
    ~LibraryDiskData() override;

    // Current disk.
    void setCurrentDisk(int diskId);
    void setCurrentDiskInternal(unsigned index);
    bool setCurrentDiskByCatId(int code);
    LibraryDisk* currentDisk() const;
    int currentDiskIndex() const { return m_currentIndex; }
    int numDisks() const { return int(m_disks.size()); }
    LibraryDisk* disk(unsigned index) const;

    QString getCurrentFilename() const;
    QString getCurrentDisplayName() const;
    void setCurrentFilename(const QString& name);
    int getCurrentNumReadOnly() const;

    // Items of the current disk.
    LibItemData* getItem(unsigned index) const;
    int getItemSize(unsigned index) const;
    const char* getItemData(unsigned index) const;
    bool isValidItem(unsigned index) const;
    void setItemData(unsigned index, const char* data, unsigned size);
    // The item's bytes for a change in place, after its undo step; null for an index without
    // item and for an item too short for its kind's header.
    char* getRawItemDataForWrite(unsigned index);
    void pushItemUndo(unsigned index);
    void eraseCurrentDisk();

    // Undo.
    bool hasUndo() const { return !m_undoStack.empty(); }
    undoObject* popUndo() const;
    void UndoCurrentDisk();
    void pushUndo(std::unique_ptr<undoObject> step);
    void startUndoMacro();
    void endUndoMacro();
    // Drops the innermost open macro with what it recorded: the change it stood for did not
    // happen.
    void abandonUndoMacro();
    void flushUndos();
    unsigned numUndos() const { return unsigned(m_undoStack.size()); }

    // Files. The readers answer whether the file was read; a file that is damaged anywhere is
    // refused as a whole and leaves every disk as it was.
    bool WriteCurrentDisk(QDataStream& stream);
    bool ReadCurrentDisk(QDataStream& stream);
    bool WriteAllDisks(QDataStream& stream);
    bool ReadAllDisks(QDataStream& stream);
    bool WriteCurrentDisk(QVariant& variant, unsigned code);
    bool ReadCurrentDisk(QVariant& variant, unsigned code);
    bool WriteAllDisks(QVariant& variant);
    bool ReadAllDisks(QVariant& variant);

    void encodeData(CSmtDataEncoder& encoder, unsigned code);
    bool decodeData(CSmtDataDecoder& decoder, unsigned code, bool allDisks);

    static void destroyDiskData(LibraryDisk& disk);

signals:
    void dataChanged(int index);

private:
    struct DecodedItem
    {
        std::uint16_t category;
        std::uint16_t number;
        const std::uint8_t* data;
        std::uint32_t size;
    };
    using DecodedItems = std::vector<DecodedItem>;

    void createDiskData(std::uint32_t itemCount, int diskId);
    // Every item of a started decoder, or false when the container is damaged anywhere.
    static bool collectItems(CSmtDataDecoder& decoder, DecodedItems& items);
    void applyItems(const DecodedItems& items, unsigned code, bool allDisks);
    // The items of a whole block, or false when it is no container or is damaged.
    static bool collectBlock(const QByteArray& block, DecodedItems& items);
    static QByteArray readDevice(QDataStream& stream);
    QByteArray encodeCurrentDisk(unsigned code, bool* ok);

    std::vector<std::unique_ptr<LibraryDisk>> m_disks;
    LibraryDisk* m_currentDisk;
    int m_currentIndex;
    std::deque<std::unique_ptr<undoObject>> m_undoStack;
    // Open macros, innermost last: a macro's execution opens one while the window may have
    // one open already.
    std::vector<std::unique_ptr<UndoMacro>> m_openMacros;
    // Counts every change of the stack itself, so that an undo knows whether the steps were
    // flushed while it ran.
    unsigned m_flushes;
    unsigned m_pushes;
};
