#pragma once

#include <QObject>

#include <cstdint>

// The ten position marks of the early-reflection editor: each a list of up to five room
// positions (LR, FR, 0 to 126) taken from the objects selected in a room view. One store serves
// the whole program, so every early-reflection window on screen shows the same marks and a mark
// outlives the window it was stored in. The marks are neither saved nor sent to the console.
class CRoomERPositionMark : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMarks = 10;
    static constexpr int kPositionsPerMark = 5;

    // The one store every room view shares; made on first use, gone when the editor is unloaded.
    static CRoomERPositionMark& shared();

    // A store of its own (for tests); the views use shared().
    CRoomERPositionMark();

    // Appends (lr, fr) to a mark 0 to 9 that holds fewer than five; emits markChanged(mark) in
    // every case, so that a view or button refreshed on the signal shows the mark as it is.
    void setMark(int mark, int lr, int fr);
    // Empties a mark 0 to 9; emits markChanged(mark) in every case.
    void clearMark(int mark);

    // The positions a mark holds; 0 for a mark outside 0 to 9.
    int getMarkCount(int mark) const;
    // Position k of a mark; -1 for a mark outside 0 to 9. k below the mark's count is the
    // caller's care: a position beyond it answers what the slot last held.
    int getMarkLR(int mark, int k) const;
    int getMarkFR(int mark, int k) const;

signals:
    void markChanged(int mark);

private:
    static bool isMark(int mark) { return mark >= 0 && mark < kMarks; }
    // Keeps a reading beyond the count inside the arrays.
    static int slot(int k)
    {
        return k < 0 ? 0 : (k >= kPositionsPerMark ? kPositionsPerMark - 1 : k);
    }

    std::int32_t m_count[kMarks];
    std::int32_t m_lr[kMarks][kPositionsPerMark];
    std::int32_t m_fr[kMarks][kPositionsPerMark];
};
