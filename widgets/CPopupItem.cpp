/*
 * Shows a selector's choices as a window of cells and turns the chosen one into a selection or a
 * channel change. The constructor lays the cells out from the owner's settings, and popup() places
 * and shows the window; the arrow keys and the mouse then move one shared highlight. A choice runs
 * through the cell's customPressed(), which may ask a patch question composed here, and returns to
 * customClose() or cancelClose(). Selection, highlight and grid rows all hold positions in
 * m_labels. The owner may vanish first, so its pointer is tested before use.
 */
#include "widgets/CPopupItem.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupLabel.h"
#include "widgets/PatchNames.h"
#include "widgets/WidgetsLog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The first row of rows that holds id: pos = (column, row); (0, 0) when none holds it.
bool gridPos(const QList<QList<int>>& rows, int id, QPoint& pos)
{
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).contains(id)) {
            // Rows hold consecutive positions from column 0, so the distance from the first is the
            // column: 9 in the row 7, 8, 9 is in column 2. An id of -1 matches the padding of a
            // short row and gives a negative column, which verticalStep() clamps.
            pos = QPoint(id - rows.at(row).first(), row);
            return true;
        }
    }
    pos = QPoint(0, 0);
    return false;
}

} // namespace

CPopupItem::CPopupItem(CPopup* owner, const QStringList& labels, QWidget* parent)
    : QLabel(parent, Qt::Popup | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      m_labels(labels), m_owner(owner)
{
    // The open grid is found by this name (the host's scripts choose in it by keys).
    setObjectName(QStringLiteral("popupItem"));
    setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    if (owner)
        m_selected = owner->currentSelection();
    // Kept apart from m_selected, which moves with later choices: the patch questions depend on
    // what was selected at opening. Both stay -1 without an owner.
    m_openingSelection = m_selected;
    layOut();
}

CPopupItem::~CPopupItem() = default;

int CPopupItem::columns() const
{
    // A column count below 1 would divide by zero: one column stands for it.
    return m_owner ? std::max(1, m_owner->columnsCount()) : 1;
}

CPopupLabel* CPopupItem::cell(int k) const
{
    if (k < 0)
        return nullptr;
    const QObjectList& kids = children();
    return k + 1 < kids.size() ? qobject_cast<CPopupLabel*>(kids.at(k + 1)) : nullptr;
}

// Counts an unbroken run only: with A1, A2, B1, A3 and the prefix A from 0 the result is 2, and A3
// later starts a group of its own.
int CPopupItem::countLabels(const QString& prefix, int from) const
{
    int n = 0;
    for (int i = std::max(0, from); i < m_labels.size() && m_labels.at(i).startsWith(prefix); ++i)
        ++n;
    return n;
}

int CPopupItem::textToNo(QString text) const
{
    const int at = int(m_labels.indexOf(text));
    return at < 0 ? int(m_labels.size()) : at;
}

// Splits the labels into consecutive groups whose sizes add up to the label count. Overrides size
// the first groups, and the last override stays in force after them: 10 labels with the single
// override 3 give 3, 3, 3, 1. A size of 0 makes the group as long as the run of labels that share
// their first matchCount characters, at least one.
void CPopupItem::initGrouping(QList<int>& sizes, bool, int matchCount,
                              const QList<quint16>& overrides) const
{
    sizes.clear();
    const int n = int(m_labels.size());
    int size = 0;
    for (int p = 0, group = 0; p < n; ++group) {
        if (group < overrides.size())
            size = overrides.at(group);
        int s = size;
        if (s < 1)
            s = countLabels(m_labels.at(p).left(std::max(1, matchCount)), p);
        // A group never reaches past the last label, and always holds one.
        s = std::clamp(s, 1, n - p);
        sizes.append(s);
        p += s;
    }
}

void CPopupItem::layOut()
{
    const int n = int(m_labels.size());
    const int c = columns();
    const QSize cellSize = m_owner ? m_owner->labelSize() : QSize(37, 16);
    // The layout must become the window's first child, before any cell is made, because cell()
    // skips exactly one child to reach position 0.
    auto* grid = new QGridLayout(this);
    if (m_owner) {
        grid->setContentsMargins(m_owner->cellMargin(), m_owner->cellMargin(),
                                 m_owner->cellMargin(), m_owner->cellMargin());
        grid->setSpacing(m_owner->cellSpacing());
    }
    m_grid.clear();

    QList<QPoint> places;
    if (!m_owner || !m_owner->grouping()) {
        for (int k = 0; k < n; ++k)
            places.append(QPoint(k % c, k / c));
    } else {
        QList<int> sizes;
        initGrouping(sizes, true, m_owner->groupMatchCnt(), m_owner->getGroupOverride());
        int next = 0;
        for (const int s : std::as_const(sizes)) {
            int labelsLeft = s;
            // A group takes as few rows as it needs, and each row an even share of the labels
            // left. Five labels in 4 columns need (5 + 3) / 4 = 2 rows: ceil(5 / 2) = 3 labels,
            // then ceil(2 / 1) = 2. The unused columns stay -1.
            for (int rowsLeft = (s + c - 1) / c; rowsLeft > 0; --rowsLeft) {
                const int inRow = int(std::ceil(float(labelsLeft) / float(rowsLeft)));
                QList<int> row(c, -1);
                for (int col = 0; col < inRow && col < c; ++col) {
                    row[col] = next;
                    places.append(QPoint(col, int(m_grid.size())));
                    ++next;
                }
                labelsLeft -= std::min(inRow, c);
                m_grid.append(row);
            }
        }
    }

    for (int k = 0; k < n && k < places.size(); ++k) {
        CPopupLabel* label = createLabel(cellSize, m_labels.at(k));
        grid->addWidget(label, places.at(k).y(), places.at(k).x());
        if (k == m_selected)
            label->setSelectedPalette();
    }
}

CPopupLabel* CPopupItem::createLabel(const QSize& size, const QString& text)
{
    auto* label = new CPopupLabel(this);
    label->setFixedSize(size);
    label->ensurePolished();
    if (m_owner)
        label->setFont(m_owner->font());
    label->setText(text);
    connect(label, &QAbstractButton::clicked, label, &CPopupLabel::customPressed);
    label->show();
    return label;
}

// Only the pointer changes: cells already laid out keep the columns, size and font they were built
// with.
void CPopupItem::setPopupParent(CPopup* owner)
{
    m_owner = owner;
}

CPopup* CPopupItem::getPopupParent() const
{
    return m_owner;
}

// Moves the opening selection too, unlike updateSelected(), and changes no palette; popup()
// installs those.
void CPopupItem::setSelectedItem(int position)
{
    m_selected = position;
    m_openingSelection = position;
}

void CPopupItem::updateSelected(int position)
{
    if (CPopupLabel* old = cell(m_selected))
        old->setNormalPalette();
    if (CPopupLabel* now = cell(position))
        now->setSelectedPalette();
    m_selected = position;
}

void CPopupItem::popup()
{
    if (m_owner)
        move(m_owner->mapToGlobal(m_owner->rect().bottomLeft()));
    for (int k = 0; k < m_labels.size(); ++k) {
        if (CPopupLabel* c = cell(k)) {
            if (k == m_selected)
                c->setSelectedPalette();
            else
                c->setNormalPalette();
        }
    }
    // Shown before the fit to the screen, because the layout gives the window its final size only
    // when it is shown.
    show();
    adjustPositionToRect();
}

void CPopupItem::adjustPositionToRect()
{
    const QRect w = frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(w.topLeft());
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (area.contains(w))
        return;
    int dx = 0;
    int dy = 0;
    if (w.left() < area.left())
        dx = area.left() - w.left();
    // On an area from 0 to 999, a window from 900 to 1099 gets dx = 999 - 1099 = -100. One from 0
    // to 1199 gets -200 here, which the later check turns back to 0.
    if (w.right() > area.right())
        dx = area.right() - w.right();
    if (w.top() < area.top())
        dy = area.top() - w.top();
    if (w.bottom() > area.bottom())
        dy = area.bottom() - w.bottom();
    // A window wider or taller than the area keeps its start inside it.
    if (w.left() + dx < area.left())
        dx = area.left() - w.left();
    else if (w.left() + dx > area.right())
        dx = area.right() - w.right();
    if (w.top() + dy < area.top())
        dy = area.top() - w.top();
    else if (w.top() + dy > area.bottom())
        dy = area.bottom() - w.bottom();
    if (dx != 0 || dy != 0)
        move(pos() + QPoint(dx, dy));
}

// Takes the highlight off the old cell before putting it on the new one. If both are the same
// cell, the other order would save the hover palette as the one to return to. A null w only clears
// the highlight.
void CPopupItem::setHighlightedItem(QWidget* w)
{
    auto* entered = qobject_cast<CPopupLabel*>(w);
    if (CPopupLabel* old = cell(m_highlighted))
        old->popPalette();
    if (!entered) {
        m_highlighted = -1;
        return;
    }
    entered->setHoverPalette();
    m_highlighted = int(children().indexOf(entered)) - 1;
}

// Only the grouped layout fills m_grid, so with plain rows this gives false and (0, 0);
// verticalStep() searches walkRows() instead.
bool CPopupItem::findGridPos(int id, QPoint& pos) const
{
    return gridPos(m_grid, id, pos);
}

// Ten labels in 4 plain columns give the rows 0 1 2 3, 4 5 6 7 and 8 9 -1 -1, padded like the
// grouped ones.
QList<QList<int>> CPopupItem::walkRows() const
{
    if (!m_grid.isEmpty())
        return m_grid;
    const int c = columns();
    QList<QList<int>> rows;
    for (int k = 0; k < m_labels.size(); ++k) {
        if (k % c == 0)
            rows.append(QList<int>(c, -1));
        rows.last()[k % c] = k;
    }
    return rows;
}

// Walks along a column, 1 for down and -1 for up, passing over gaps; leaving the grid at the
// bottom moves one column right, at the top one column left. With ten labels in 4 columns, Down
// from 6 meets a gap, wraps to the top of column 3 and returns 3. If as many steps as there are
// rows find no label, the result is -1 and the key moves nothing.
int CPopupItem::verticalStep(int id, int direction) const
{
    const QList<QList<int>> rows = walkRows();
    if (rows.isEmpty())
        return -1;
    // Read from the owner now, so it can differ from the count m_grid was built with: it is 1 once
    // the owner is gone. Hence the clamp and the size test below.
    const int c = columns();
    QPoint pos;
    gridPos(rows, id, pos);
    int col = std::clamp(pos.x(), 0, c - 1);
    int row = pos.y();
    const int n = int(rows.size());
    for (int step = 0; step < n; ++step) {
        row += direction;
        if (row >= n) {
            row = 0;
            col = col + 1 < c ? col + 1 : 0;
        } else if (row < 0) {
            row = n - 1;
            col = col > 0 ? col - 1 : c - 1;
        }
        const QList<int>& r = rows.at(row);
        const int found = col < r.size() ? r.at(col) : -1;
        if (found != -1)
            return found;
    }
    return -1;
}

int CPopupItem::nextDown(int id) const
{
    return verticalStep(id, 1);
}

int CPopupItem::nextUp(int id) const
{
    return verticalStep(id, -1);
}

// Steps back in label order, across rows; 0, -1 and ids past the labels go to the last one.
// Without labels the result is -1, which keyPressEvent() drops.
int CPopupItem::nextLeft(int id) const
{
    const int n = int(m_labels.size());
    return id > 0 && id <= n ? id - 1 : n - 1;
}

int CPopupItem::nextRight(int id) const
{
    const int n = int(m_labels.size());
    return id >= 0 && id < n - 1 ? id + 1 : 0;
}

void CPopupItem::keyPressEvent(QKeyEvent* e)
{
    const int from = m_highlighted >= 0 ? m_highlighted : m_selected;
    int to = -1;
    bool choose = false;
    switch (e->key()) {
    case Qt::Key_Left:
        to = nextLeft(from);
        break;
    case Qt::Key_Right:
        to = nextRight(from);
        break;
    case Qt::Key_Up:
        to = nextUp(from);
        break;
    case Qt::Key_Down:
        to = nextDown(from);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        to = from;
        choose = true;
        break;
    default:
        QLabel::keyPressEvent(e);
        return;
    }
    if (to >= 0 && to < m_labels.size()) {
        CPopupLabel* target = cell(to);
        setHighlightedItem(target);
        if (choose && target) {
            // The window may be gone once the cell is chosen.
            QPointer<CPopupItem> self(this);
            target->customPressed();
            if (!self)
                return;
        }
    }
    QLabel::keyPressEvent(e);
}

void CPopupItem::applyPopupItemLabel(CPopupLabel* c)
{
    if (!c)
        return;
    c->setSelectedPalette();
    const int position = textToNo(c->text());
    m_selected = position;
    CPopup* owner = m_owner;
    if (!owner)
        return;
    // For this kind the position becomes a value for the follower's changeChannel(), and the
    // owner's setSelection() is not called.
    if (owner->popupKind == CPopup::kChannelSelector) {
        CHardwareWidget* follower = TMemAPIBasic::Server(owner->parentWidget());
        if (follower)
            follower->changeChannel(owner->calculateValueFromIndex(position));
        else
            qCDebug(lcWidgets) << "CPopup" << owner->objectName()
                               << "picks channels but its window follows none";
        return;
    }
    owner->setSelection(position);
}

void CPopupItem::customClose(CPopupLabel* c, bool apply)
{
    if (apply)
        applyPopupItemLabel(c);
    close();
    // Deferred, because the call comes from a cell of this window whose own code still has to
    // return.
    deleteLater();
}

void CPopupItem::cancelClose()
{
    close();
    deleteLater();
}

void CPopupItem::closeEvent(QCloseEvent* e)
{
    e->accept();
    // The button stayed down since it opened the window: a release brings it up.
    if (CPopup* owner = m_owner) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0),
                            owner->mapToGlobal(QPointF(0, 0)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(owner, &release);
    }
}

namespace {

// The source of an insert-out question: the channel whose insert out is patched.
void channelName(char* name, int channel)
{
    // The names count from 1 in each range: 0 is CH1, 41 is AUX2, 48 is BUS1. Negative numbers, 32
    // to 39 and those above 57 get the last text.
    if (channel >= 0 && channel <= 31)
        std::snprintf(name, kPatchNameSize, "CH%d", channel + 1);
    else if (channel >= 40 && channel <= 47)
        std::snprintf(name, kPatchNameSize, "AUX%d", channel - 39);
    else if (channel >= 48 && channel <= 55)
        std::snprintf(name, kPatchNameSize, "BUS%d", channel - 47);
    else if (channel == 56 || channel == 57)
        std::snprintf(name, kPatchNameSize, "STEREO-%c", channel == 56 ? 'L' : 'R');
    else
        std::snprintf(name, kPatchNameSize, "Illigal");
}

} // namespace

// Writes the question even when it returns 0, because customPressed() may still ask it on account
// of the preference. The buffer must hold kQuestionSize bytes, and cancelFormat must take exactly
// one string. An opening selection of 0 or -1 counts as no existing patch.
int CPopupItem::composePatchQuestion(char* text, const char* source, const char* insertOut,
                                     CPopupLabel* c, int occupied, const char* occupant,
                                     const char* cancelFormat)
{
    const QByteArray cellText = c ? c->text().toLatin1() : QByteArray();
    if (occupied != 0)
        std::snprintf(text, kQuestionSize, "Change Patch? %s%s : %s\n%s Already Patched to %s.",
                      source, insertOut, cellText.constData(), occupant, cellText.constData());
    else
        std::snprintf(text, kQuestionSize, "Change Patch? %s%s : %s", source, insertOut,
                      cellText.constData());
    if (m_openingSelection > 0) {
        // The port is patched already: the question also tells that patch goes.
        const std::size_t used = std::strlen(text);
        // snprintf has ended the text inside the buffer, so used is below kQuestionSize and at
        // least one byte is left.
        std::snprintf(text + used, kQuestionSize - used, cancelFormat, source);
        return 1;
    }
    return occupied != 0 ? 1 : 0;
}

int CPopupItem::charInsOutPatchConfirm(char* text, int channel, CPopupLabel* c,
                                       TMemAPIBasic& server)
{
    char source[kPatchNameSize];
    channelName(source, channel);
    const int port = m_owner && c ? m_owner->calculateValueFromIndex(textToNo(c->text())) : 0;
    char occupant[kPatchNameSize] = "NONE";
    const int occupied = checkInsOutPatch(port, server, occupant);
    return composePatchQuestion(text, source, " Insert OUT", c, occupied, occupant,
                                "\n\nCancel the Existing %s Insert-Out Patch.");
}

int CPopupItem::charFxOutPatchConfirm(char* text, int output, CPopupLabel* c, TMemAPIBasic& server)
{
    char source[kPatchNameSize];
    // The tens of output give the effect and the units its output: 12 becomes FX2-OUT3.
    std::snprintf(source, kPatchNameSize, "FX%d-OUT%d", output / 10 + 1, output % 10 + 1);
    const int port = m_owner && c ? m_owner->calculateValueFromIndex(textToNo(c->text())) : 0;
    char occupant[kPatchNameSize] = "NONE";
    const int occupied = checkFxOutPatch(port, server, occupant);
    return composePatchQuestion(text, source, "", c, occupied, occupant,
                                "\n\nCancel the Existing %s Patch.");
}
