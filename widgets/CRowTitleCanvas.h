#pragma once

#include "widgets/CPatchTitleCanvas.h"

#include <QColor>
#include <QImage>
#include <QString>

class CPatchCommon;
class QPainter;

// The row titles of a patch matrix: per row the group label with its number and the channel
// or module name from console memory, repainted when the name changes. A click on a name
// opens the name editor over it; an accepted edit goes to the console. The line cursor's row
// shows inverted. The canvas is as high as all cells; its clip window shows the part the
// cells scroll to.
class CRowTitleCanvas : public CPatchTitleCanvas
{
    Q_OBJECT

public:
    CRowTitleCanvas(QWidget* parent, CPatchCommon* common, const char* name = nullptr);
    ~CRowTitleCanvas() override;

    QColor rowTitle1FGColor() const { return m_fg1; }
    QColor rowTitle1BGColor() const { return m_bg1; }
    QColor rowTitle2FGColor() const { return m_fg2; }
    QColor rowTitle2BGColor() const { return m_bg2; }
    void setRowTitle1FGColor(const QColor& c);
    void setRowTitle1BGColor(const QColor& c);
    void setRowTitle2FGColor(const QColor& c);
    void setRowTitle2BGColor(const QColor& c);

    QString rowTitles() const { return titleText(); }
    void setRowTitles(const QString& text) { setTitleText(text); }
    int rowTitlesTableId() const { return titleTableId(); }
    void setRowTitlesTableId(int id) { setTitleTableId(id); }

    // The name of a row from console memory; a null text for a row without one.
    QString GetRowTitle(unsigned row) const { return memoryName(row); }
    void SetRowTitle(unsigned row, const QString& text) { setMemoryName(row, text); }
    // The label and number band 0 shows for a row ("CH1", "STEREO1L").
    QString labelText(unsigned row) const;

    // Opens the name editor over the name at pos, a point of the canvas.
    void openTitleDialog(const QPoint& pos);

    // Moves the row highlight from old to new.
    void reDrawTitle(int oldRow, int newRow);
    void drawRowTitles(QPainter& p);

public slots:
    void sltVerScroll(int y);
    void fixEditedTitle();
    void cancelEditedTitle();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void drawTitles(QPainter& p) override { drawRowTitles(p); }
    void invertLine(QImage& image, int row) const override;
    int cursorLine() const override;

    QColor m_fg1{0xC6, 0x82, 0x00};
    QColor m_bg1{0x18, 0x1C, 0x21};
    QColor m_fg2{0xA5, 0xD3, 0xDE};
    QColor m_bg2{0x31, 0x30, 0x73};
};
