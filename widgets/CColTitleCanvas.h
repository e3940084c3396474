#pragma once

#include "widgets/CPatchTitleCanvas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class CPatchCommon;
class QPainter;

// The column titles of a patch matrix: per column a group label, a number and a vertical
// port name, the names that live in console memory read from the parameters the title
// descriptors name and repainted when they change. The line cursor's column shows inverted.
// The canvas is as wide as all cells; its clip window shows the part the cells scroll to.
class CColTitleCanvas : public CPatchTitleCanvas
{
    Q_OBJECT

public:
    CColTitleCanvas(QWidget* parent, CPatchCommon* common, const char* name = nullptr);
    ~CColTitleCanvas() override;

    QColor colTitleFGColor() const { return m_fgColor; }
    QColor colTitleBGColor() const { return m_bgColor; }
    void setColTitleFGColor(const QColor& c);
    void setColTitleBGColor(const QColor& c);

    QString colTitles() const { return titleText(); }
    void setColTitles(const QString& text) { setTitleText(text); }
    int colTitlesTableId() const { return titleTableId(); }
    void setColTitlesTableId(int id) { setTitleTableId(id); }

    // The port name of a column: from console memory, or the entry's format with its number;
    // a null text past the last entry.
    QString GetColTitle(unsigned column) const;
    void SetColTitle(unsigned column, const QString& text);
    // The number text band 1 shows for a column.
    QString numberText(unsigned column) const;
    // The font band 1 draws the numbers in: the canvas's own, narrowed and then made smaller
    // until the widest number leaves a clear pixel on each side of its cell.
    QFont numberFont() const;

    // Column names are not edited from the matrix.
    void openTitleDialog() {}

    // Moves the column highlight from old to new; old -1 redraws the whole title.
    void reDrawTitle(int oldColumn, int newColumn);
    void drawColTitles(QPainter& p);

signals:
    void mousePress();

public slots:
    void sltHorScroll(int x);
    void fixEditedTitle();
    void cancelEditedTitle();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void drawTitles(QPainter& p) override { drawColTitles(p); }
    void invertLine(QImage& image, int column) const override;
    int cursorLine() const override;

    QColor m_fgColor{0xDE, 0xDF, 0xDE};
    QColor m_bgColor{0x39, 0x38, 0x39};
};
