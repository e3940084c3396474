/*
 * Draws two bands of text for the rows of a patch matrix, a numbered label and a name, and lets
 * the name be edited in a popup. A click runs openTitleDialog, which notes the row in
 * m_editedIndex; accepting the edit stores the text for that row, while cancelling or scrolling
 * drops it. An index of -1 means that no edit is open. Scrolling moves the whole canvas within its
 * parent.
 */
#include "widgets/CRowTitleCanvas.h"

#include "widgets/CMatrixCanvas.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPatchCommon.h"
#include "widgets/CPatchMatrix.h"
#include "widgets/CPopUpTitleDlg.h"
#include "widgets/NS_PatchTitle.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const char* const s_surr8[8] = {"L", "R", "Ls", "Rs", "C", "SW", "Ls2", "Rs2"};
const char* const s_mmx7[7] = {"L", "R", "Ls", "Rs", "C", "Bs", "LFE"};

QString leftRight(int i)
{
    return i % 2 == 0 ? QStringLiteral("L") : QStringLiteral("R");
}

} // namespace

CRowTitleCanvas::CRowTitleCanvas(QWidget* parent, CPatchCommon* common, const char* name)
    : CPatchTitleCanvas(parent, common, name, "rowTitleDialog")
{
    TMemProxy::setNumDefaultKind(0);
    connect(m_dialog, &CPopUpTitleDlg::titleFixed, this, &CRowTitleCanvas::fixEditedTitle);
    connect(m_dialog, &CPopUpTitleDlg::titleAborted, this, &CRowTitleCanvas::cancelEditedTitle);
}

CRowTitleCanvas::~CRowTitleCanvas()
{
    deleteTitleDialog();
}

// --- descriptors ---

void CRowTitleCanvas::setRowTitle1FGColor(const QColor& c)
{
    m_fg1 = c;
    invalidate();
}

void CRowTitleCanvas::setRowTitle1BGColor(const QColor& c)
{
    m_bg1 = c;
    invalidate();
}

void CRowTitleCanvas::setRowTitle2FGColor(const QColor& c)
{
    m_fg2 = c;
    invalidate();
}

void CRowTitleCanvas::setRowTitle2BGColor(const QColor& c)
{
    m_bg2 = c;
    invalidate();
}

// --- names ---

QString CRowTitleCanvas::labelText(unsigned row) const
{
    int i = 0;
    // entryOf finds the group that the row belongs to and sets i, from which the number is made. A
    // row without a group gets a null text.
    const MatrixTitleElement* entry = entryOf(row, &i);
    if (!entry)
        return QString();
    QString number;
    switch (entry->numbering) {
    case 1:
        number = leftRight(i);
        break;
    case 2:
        // Numbers go by pairs: i of 4 gives 3L and i of 5 gives 3R.
        number = QString::number(i / 2 + 1) + leftRight(i);
        break;
    case 3:
        // The remainder keeps the index inside the table, so a group longer than eight rows starts
        // again at L.
        number = QLatin1String(s_surr8[i % 8]);
        break;
    case 4:
        number = QLatin1String(s_mmx7[i % 7]);
        break;
    default:
        number = NS_PatchTitle::channelNumber(*m_common, m_server, *entry, i);
        break;
    }
    return entry->label + number;
}

// --- editing a name ---

void CRowTitleCanvas::mousePressEvent(QMouseEvent* e)
{
    openTitleDialog(e->position().toPoint());
    QWidget::mousePressEvent(e);
}

void CRowTitleCanvas::openTitleDialog(const QPoint& pos)
{
    const CPatchCommon& c = *m_common;
    const int x = pos.x();
    const int y = pos.y();
    // Only the name band opens the editor: with band widths of 50 and 80, x must lie from 53 to
    // 133.
    if (x <= c.rowTitle1Width + 2 || x >= c.rowTitle1Width + c.rowTitle2Width + 4)
        return;
    const QWidget* clip = parentWidget();
    const int shownTop = -this->y();
    const int shownBottom = shownTop + (clip ? clip->height() : height());
    if (y < shownTop || y >= shownBottom)
        return;
    const int row = c.pixelToIndexY(y);
    // Below the last row there is no name and no row to move the cursor to.
    if (row < 0 || row >= c.rowCount)
        return;
    if (auto* matrix = qobject_cast<CPatchMatrix*>(c.owner))
        if (CMatrixCanvas* cells = matrix->matrixCanvas())
            cells->moveToHLineCursor(row);
    // The row is noted before the name is known to exist, so a row with a null name leaves the
    // index set and no dialog showing.
    m_editedIndex = row;
    const QString name = GetRowTitle(unsigned(row));
    if (name.isNull())
        return;
    m_dialog->resizeEditor(c.rowTitle2Width, c.cellSize);
    m_dialog->editor()->setText(name);
    m_dialog->editor()->selectAll();
    m_dialog->move(mapToGlobal(QPoint(c.rowTitle1Width + 2, c.cellTop(row))));
    m_dialog->show();
    m_dialog->activateWindow();
    m_dialog->editor()->setFocus();
}

void CRowTitleCanvas::fixEditedTitle()
{
    // Both tests are needed: the index can be set while the dialog is hidden, and it is already -1
    // when the accept arrives a second time.
    if (m_dialog->isHidden() || m_editedIndex == -1)
        return;
    const int row = m_editedIndex;
    // Hidden first: the editor's focus-out reports the accept once more.
    m_editedIndex = -1;
    const QString text = m_dialog->editor()->text();
    m_dialog->hide();
    SetRowTitle(unsigned(row), text);
}

void CRowTitleCanvas::cancelEditedTitle()
{
    m_dialog->hide();
    m_editedIndex = -1;
}

// --- scrolling ---

void CRowTitleCanvas::sltVerScroll(int y)
{
    // An unchanged position must not go on, or it would close an open editor without need.
    if (this->y() == -y)
        return;
    move(0, -y);
    // The dialog was placed in screen coordinates and would not follow its row, so the edit is
    // dropped without being stored.
    m_dialog->hide();
    m_editedIndex = -1;
}

// --- highlight ---

void CRowTitleCanvas::invertLine(QImage& image, int row) const
{
    if (row < 0 || row >= m_common->rowCount)
        return;
    const CPatchCommon& c = *m_common;
    const int top = c.cellTop(row);
    // Each band is inverted against its own background, and the column between them, which holds a
    // separator line, is left out.
    NS_PatchTitle::invertRect(image, QRect(1, top, c.rowTitle1Width, c.cellSize), m_bg1);
    NS_PatchTitle::invertRect(image, QRect(c.rowTitle1Width + 2, top, c.rowTitle2Width, c.cellSize),
                              m_bg2);
}

int CRowTitleCanvas::cursorLine() const
{
    return m_common->cursorRow;
}

void CRowTitleCanvas::reDrawTitle(int, int newRow)
{
    // Only the new row is passed on; the old one given by the caller is not used.
    moveHighlight(newRow);
}

// --- drawing ---

void CRowTitleCanvas::drawRowTitles(QPainter& p)
{
    const CPatchCommon& c = *m_common;
    const int cs = c.cellSize;
    const int w1 = c.rowTitle1Width;
    const int w2 = c.rowTitle2Width;
    const int h = height();
    const QPen penA(palette().color(QPalette::WindowText), 1);
    const QPen penB(m_fg1, 0);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.fillRect(QRect(1, 0, w1, h), m_bg1);
    p.fillRect(QRect(w1 + 2, 0, w2, h), m_bg2);

    p.setPen(penA);
    // With widths of 50 and 80 the bands fill x 1 to 50 and 52 to 131, and the lines stand at 0,
    // 51, 132 and 133.
    for (int x : {0, w1 + 1, w1 + w2 + 2, w1 + w2 + 3})
        p.drawLine(x, 0, x, h);

    for (int r = 0; r < c.rowCount; ++r) {
        const int top = c.cellTop(r);
        // The pen is set anew for each part, since the label, the name and the separator lines
        // share one painter.
        p.setPen(penB);
        p.drawText(QRect(1, top, w1, cs), Qt::AlignCenter, labelText(unsigned(r)));
        p.setPen(QPen(m_fg2, 0));
        p.drawText(QRect(w1 + 2, top, w2, cs), Qt::AlignCenter, GetRowTitle(unsigned(r)));
        p.setPen(penA);
        const int y = c.cellBottom(r);
        p.drawLine(0, y, w1 + w2 + 3, y);
        p.drawLine(0, y + 1, w1 + w2 + 3, y + 1);
        // Rows 3, 7, 11 and so on close a block of four, and their separator grows from two pixels
        // to four.
        if (r % 4 == 3) {
            p.drawLine(0, y + 2, w1 + w2 + 3, y + 2);
            p.drawLine(0, y + 3, w1 + w2 + 3, y + 3);
        }
    }
}
