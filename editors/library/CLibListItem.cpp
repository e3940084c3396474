/*
 * Shows one library entry as a row whose number, title, mark and links are asked of the list at
 * each call, through the item's current row, so nothing shown is cached here. paint() draws the
 * two cells, then mark and links, then inverts the title cell of a focused selection, and last
 * lets paintDropMark() show a drop. Without a list the getters give empty text, "-", 0 or row -1,
 * and paint() draws nothing.
 */
#include "editors/library/CLibListItem.h"

#include "editors/library/CLibraryList.h"
#include "editors/library/LibListMarks.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Built on the first call, since a QPixmap needs the application object, which does not exist yet
// when namespace-scope objects are constructed.
const QPixmap& protectMark()
{
    static const QPixmap mark(protect_xpm);
    return mark;
}

const QPixmap& readOnlyMark()
{
    static const QPixmap mark(ReadOnly_xpm);
    return mark;
}

// Where the marks and the patch-link cells stand in a row.
constexpr int kMarkX = 214;
constexpr int kMarkY = 1;
// The positions count from the row's left edge, where paint() puts the origin. The input link
// fills 258 to 287 and the output link 308 to 337.
constexpr int kInputLinkX = 258;
constexpr int kOutputLinkX = 308;
constexpr int kLinkWidth = 30;

} // namespace

// The base constructor adds the item to the list when there is one. The text is only kept, and the
// entry is not renamed as setText() would do.
CLibListItem::CLibListItem(CLibraryList* list, const QString& text)
    : QListWidgetItem(list), m_list(list), m_text(text)
{
}

CLibListItem::~CLibListItem() = default;

int CLibListItem::row() const
{
    return m_list ? m_list->row(this) : -1;
}

// QListWidgetItem::text() is not virtual, so a call through a base pointer misses this one. It
// still gets the title, because the base reads the virtual data() with DisplayRole, which comes
// back here.
QString CLibListItem::text() const
{
    return m_list ? m_list->lib_GetTitle(row()) : QString();
}

QVariant CLibListItem::data(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text();
    case Qt::SizeHintRole:
        return QSize(width(), height());
    default:
        return QListWidgetItem::data(role);
    }
}

void CLibListItem::setText(const QString& text)
{
    // Kept whatever becomes of the renaming, so storedText() can differ from the title shown.
    m_text = text;
    if (m_list)
        m_list->setTitle(this, text);
}

QString CLibListItem::numberText() const
{
    return m_list ? QString::number(row() + m_list->indexOrigin()) : QString();
}

QString CLibListItem::linkText(bool input) const
{
    const int link = m_list ? m_list->lib_GetPatchLink(row(), input) : 0;
    // Links are held one higher than shown, which frees 0 for "none": 1 shows as 0 and 5 as 4.
    return link == 0 ? QStringLiteral("-") : QString::number(link - 1);
}

int CLibListItem::height() const
{
    return m_list ? m_list->rowHeight() : 0;
}

int CLibListItem::width() const
{
    return m_list ? m_list->viewport()->width() : 0;
}

void CLibListItem::paint(QPainter* p, const QRect& rect, bool onViewport) const
{
    if (!m_list)
        return;
    const CLibraryList& list = *m_list;
    const int r = row();
    const int h = rect.height();
    const int w = list.indexWidth();
    const int rowWidth = rect.width();
    const QPalette& pal = list.palette();
    const QColor base = pal.color(QPalette::Base);
    const QColor text = pal.color(QPalette::Text);
    const QColor background = pal.color(QPalette::Window);
    const bool selected = isSelected();
    const bool inverted = onViewport && selected && list.hasFocus();

    p->save();
    p->translate(rect.topLeft());
    // The inversion below maps the text colour and the base colour onto each other exactly; the
    // blended edge pixels of smoothed glyphs would turn into stray colours, so an inverted row's
    // text is drawn unsmoothed.
    QFont font = list.font();
    if (inverted)
        font.setStyleStrategy(QFont::NoAntialias);
    p->setFont(font);
    if (onViewport && selected)
        p->fillRect(0, 0, rowWidth, h, background);

    const QRect numberCell(0, 0, w, h);
    const QRect titleCell(w, 0, rowWidth - w, h);
    for (const QRect& cell : {numberCell, titleCell}) {
        p->fillRect(cell, base);
        p->setPen(background);
        // An outline one pixel wide reaches one pixel beyond the rectangle's size, so the right
        // and bottom edges are pulled in to stay inside the cell.
        p->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    p->setPen(text);
    p->drawText(numberCell.adjusted(1, 1, -1, -1), Qt::AlignCenter, numberText());
    p->drawText(titleCell.adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter,
                QLatin1Char(' ') + list.lib_GetTitle(r));

    // Mark and links are drawn before the inversion, so where they lie in the title cell they are
    // inverted with it.
    const int type = list.getItemType(r);
    if (type == CLibraryList::kItemProtected)
        p->drawPixmap(kMarkX, kMarkY, protectMark());
    else if (type == CLibraryList::kItemReadOnly)
        p->drawPixmap(kMarkX, kMarkY, readOnlyMark());

    if (list.patchLinkShow()) {
        p->drawText(QRect(kInputLinkX, 0, kLinkWidth, h), Qt::AlignCenter, linkText(true));
        p->drawText(QRect(kOutputLinkX, 0, kLinkWidth, h), Qt::AlignCenter, linkText(false));
    }

    // Inverting the title cell turns base into text and text into base: the selection, shown
    // only where the keyboard works.
    if (inverted) {
        // With black text on white the mask is 000000 xor FFFFFF, that is FFFFFF, which turns
        // white pixels black and black ones white.
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->fillRect(titleCell.adjusted(1, 1, -1, -1),
                    QColor(QRgb((text.rgb() ^ base.rgb()) & 0xFFFFFF)));
        // The drop mark is still to be painted before restore(), so the normal mode must return
        // here.
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    if (list.dropFeedback())
        paintDropMark(p, w, h);
    p->restore();
}

void CLibListItem::paintDropMark(QPainter* p, int w, int h) const
{
    const CLibraryList& list = *m_list;
    const int r = row();
    const int target = list.dropTargetRow();
    const int listWidth = list.width();
    if (list.dropInsertMode()) {
        p->setPen(list.palette().color(QPalette::Text));
        // Both rows that meet at the drop position draw the line: for target 4, row 4 draws it at
        // its top and row 3 just below its bottom.
        if (r == target) {
            p->drawLine(w, 0, listWidth, 0);
            p->drawLine(w - 4, 2, w - 2, 0);
            p->drawLine(w - 4, 3, w - 1, 0);
        } else if (r == target - 1) {
            p->drawLine(w, h + 1, listWidth, h + 1);
            p->drawLine(w - 4, h - 2, w - 2, h + 1);
            p->drawLine(w - 4, h - 1, w - 1, h + 1);
        }
        return;
    }
    if (r != target)
        return;
    const QPixmap& mark = list.isSwapMode() ? list.crossMarkImg() : list.triMarkImg();
    // The mark stands at the right end of the number cell, one pixel below the middle: with w 40,
    // a row 18 high and an 8 by 8 mark, it goes to (31, 6).
    if (!mark.isNull())
        p->drawPixmap(w - mark.width() - 1, (h - mark.height()) / 2 + 1, mark);
}
