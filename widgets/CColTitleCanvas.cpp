/*
 * Draws the headings above a patch matrix in three bands, from top to bottom group labels, column
 * numbers and upright names, and lets a name be edited in a popup. Texts are looked up per column:
 * a name from memory wins over the format in the title entry. A press opens the dialog, whose two
 * signals either store the text and repaint or just hide it. The canvas follows the horizontal
 * scroll by moving itself, and the cursor column is shown by inverting its number and name.
 */
#include "widgets/CColTitleCanvas.h"

#include "widgets/CNameEditor.h"
#include "widgets/CPatchCommon.h"
#include "widgets/CPopUpTitleDlg.h"
#include "widgets/FormLook.h"
#include "widgets/NS_PatchTitle.h"

#include <QMouseEvent>
#include <QPainter>

CColTitleCanvas::CColTitleCanvas(QWidget* parent, CPatchCommon* common, const char* name)
    : CPatchTitleCanvas(parent, common, name, "colTitleDialog")
{
    // The dialog has to exist once the base constructor is done, since it is connected here.
    connect(m_dialog, &CPopUpTitleDlg::titleFixed, this, &CColTitleCanvas::fixEditedTitle);
    connect(m_dialog, &CPopUpTitleDlg::titleAborted, this, &CColTitleCanvas::cancelEditedTitle);
}

CColTitleCanvas::~CColTitleCanvas()
{
    deleteTitleDialog();
}

// --- descriptors ---

void CColTitleCanvas::setColTitleFGColor(const QColor& c)
{
    m_fgColor = c;
    invalidate();
}

void CColTitleCanvas::setColTitleBGColor(const QColor& c)
{
    m_bgColor = c;
    invalidate();
}

// --- names ---

QString CColTitleCanvas::GetColTitle(unsigned column) const
{
    bool mapped = false;
    const QString name = memoryName(column, &mapped);
    // A mapped name is returned even when it is empty; the format below serves only unmapped
    // columns.
    if (mapped)
        return name;
    int i = 0;
    const MatrixTitleElement* entry = entryOf(column, &i);
    if (!entry)
        return QString();
    QString text = entry->nameFormat;
    if (text.isEmpty())
        return QStringLiteral("");
    // The number counts within the entry, from 1: "Aux %n" at i = 2 gives "Aux 3".
    return text.replace(QStringLiteral("%n"), QString::number(i + 1));
}

void CColTitleCanvas::SetColTitle(unsigned column, const QString& text)
{
    setMemoryName(column, text);
}

QString CColTitleCanvas::numberText(unsigned column) const
{
    int i = 0;
    const MatrixTitleElement* entry = entryOf(column, &i);
    if (!entry)
        return QString();
    // Sides alternate from the entry's first column: i = 0 is L, 1 is R, 2 is L again.
    if (entry->numbering == 1)
        return i % 2 == 0 ? QStringLiteral("L") : QStringLiteral("R");
    return NS_PatchTitle::channelNumber(*m_common, m_server, *entry, i);
}

// --- editing: column names are edited elsewhere ---

void CColTitleCanvas::mousePressEvent(QMouseEvent* e)
{
    openTitleDialog();
    // Goes straight to QWidget, past the direct base class; QWidget ignores the press, so it can
    // travel on to the parent.
    QWidget::mousePressEvent(e);
}

void CColTitleCanvas::fixEditedTitle()
{
    // A column of -1 must not get past this point, as the cast below would turn it into a huge
    // index.
    if (m_dialog->isHidden() || m_editedIndex == -1)
        return;
    SetColTitle(unsigned(m_editedIndex), m_dialog->editor()->text());
    m_dialog->hide();
    m_editedIndex = -1;
    // Marked stale before the repaint, which could otherwise show the buffered picture with the
    // old name.
    m_bufferValid = false;
    repaint();
}

void CColTitleCanvas::cancelEditedTitle()
{
    // m_editedIndex keeps its value; with the dialog hidden, fixEditedTitle returns before using
    // it.
    m_dialog->hide();
}

// --- scrolling ---

void CColTitleCanvas::sltHorScroll(int x)
{
    // An unchanged offset returns early and so leaves an open dialog alone.
    if (this->x() == -x)
        return;
    // The canvas slides under its parent: scrolled by 120, it sits at x = -120.
    move(-x, 0);
    m_dialog->hide();
}

// --- highlight ---

void CColTitleCanvas::invertLine(QImage& image, int column) const
{
    if (column < 0 || column >= m_common->columnCount)
        return;
    const int cs = m_common->cellSize;
    const int left = m_common->cellLeft(column);
    // The number cell and the name cell are inverted separately, leaving the lines between them
    // and the group label as they are. With cells of 16 they start at rows 20 and 38.
    NS_PatchTitle::invertRect(image, QRect(left, cs + 4, cs, cs), m_bgColor);
    NS_PatchTitle::invertRect(image, QRect(left, 2 * cs + 6, cs, m_common->colTitleHeight),
                              m_bgColor);
}

int CColTitleCanvas::cursorLine() const
{
    return m_common->cursorColumn;
}

void CColTitleCanvas::reDrawTitle(int oldColumn, int newColumn)
{
    // Without an old column there is no highlight to move, so everything is drawn anew.
    if (oldColumn == -1) {
        invalidate();
        return;
    }
    moveHighlight(newColumn);
}

QFont CColTitleCanvas::numberFont() const
{
    // All the numbers are measured together, so that one font size suits the whole band.
    QStringList texts;
    for (int column = 0; column < m_common->columnCount; ++column)
        texts.append(numberText(unsigned(column)));
    // A clear pixel on each side of the cell; the band is a cell high.
    const int cs = m_common->cellSize;
    return FormLook::fittingFont(font(), texts, QSize(cs - 2, cs));
}

// --- drawing ---

void CColTitleCanvas::drawColTitles(QPainter& p)
{
    const CPatchCommon& c = *m_common;
    const int cs = c.cellSize;
    const int width = c.matrixWidth();
    const int th = c.colTitleHeight;
    p.fillRect(rect(), m_bgColor);
    const QPen penA(palette().color(QPalette::WindowText), 1);
    const QPen penB(m_fgColor, 0);

    p.setPen(penA);
    // Double lines frame the bands. With cells of 16 and names 80 high they lie at rows 0, 18, 36
    // and 118, leaving 2 to 17 for labels, 20 to 35 for numbers and 38 to 117 for names.
    for (int y : {0, 1, cs + 2, cs + 3, 2 * cs + 4, 2 * cs + 5, th + 2 * cs + 6, th + 2 * cs + 7})
        p.drawLine(0, y, width, y);

    const QFont labelFont = p.font();
    const QFont digits = numberFont();
    // Runs on across the entries, while i starts again in each.
    int column = 0;
    for (const MatrixTitleElement& entry : m_titles) {
        const int first = column;
        p.setFont(digits);
        for (int i = 0; i < entry.count; ++i, ++column) {
            p.setPen(penB);
            p.drawText(QRect(c.cellLeft(column), cs + 4, cs, cs), Qt::AlignCenter,
                       numberText(unsigned(column)));
            p.setPen(penA);
            const int x = c.cellRight(column);
            p.drawLine(x, cs + 4, x, c.titleHeight());
            // Every second column of an entry gets a double line, which sets the columns off in
            // pairs.
            if (i % 2 == 1)
                p.drawLine(x + 1, cs + 4, x + 1, c.titleHeight());
        }
        // An entry without columns has no right edge of its own; column - 1 would belong to the
        // entry before it, or be -1.
        if (column == first)
            continue;
        const int x = c.cellRight(column - 1);
        p.setPen(penA);
        p.drawLine(x, 2, x, 2 * cs + 4);
        // column is already one past the group, so even means that the group's last column has an
        // odd index.
        if (column % 2 == 0)
            p.drawLine(x + 1, 2, x + 1, 2 * cs + 4);
        p.setPen(penB);
        p.setFont(labelFont);
        const int left = c.cellLeft(first);
        p.drawText(QRect(left, 2, x - left, cs), Qt::AlignCenter, entry.label);
    }

    // Band 2: the names, reading upwards.
    p.setFont(labelFont);
    p.setPen(penB);
    for (int col = 0; col < c.columnCount; ++col) {
        p.save();
        // The origin moves to the bottom left of the name cell; after the turn x runs upwards, so
        // the th by cs rectangle fills the cell from there. save and restore keep the turns from
        // adding up.
        p.translate(c.cellLeft(col), th + 2 * cs + 6);
        p.rotate(270);
        p.drawText(QRect(0, 0, th, cs), Qt::AlignCenter, GetColTitle(unsigned(col)));
        p.restore();
    }
}
