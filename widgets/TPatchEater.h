#pragma once

#include <QObject>

class CPatchMatrix;

// Watches the parent of a patch matrix: an anchored matrix follows every resize of its
// parent, keeping its right and bottom margins. It never consumes an event.
class TPatchEater : public QObject
{
    Q_OBJECT

public:
    explicit TPatchEater(CPatchMatrix* matrix);
    ~TPatchEater() override;

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CPatchMatrix* m_matrix = nullptr;
};
