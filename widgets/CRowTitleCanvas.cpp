#include "widgets/CRowTitleCanvas.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CMatrixCanvas.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPatchCommon.h"
#include "widgets/CPatchMatrix.h"
#include "widgets/CPopUpTitleDlg.h"
#include "widgets/NS_PatchTitle.h"
#include "widgets/PatchMatrixMemory.h"

#include <QMouseEvent>
#include <QPaintEvent>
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
    : QWidget(parent), m_common(common)
{
    Qt3::setName(this, name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    TMemProxy::setNumDefaultKind(0);
    m_dialog = new CPopUpTitleDlg(this, "rowTitleDialog");
    m_dialog->hide();
    m_dialog->resizeEditor(m_common->rowTitle2Width, m_common->cellSize);
    connect(m_dialog, &CPopUpTitleDlg::titleFixed, this, &CRowTitleCanvas::fixEditedTitle);
    connect(m_dialog, &CPopUpTitleDlg::titleAborted, this, &CRowTitleCanvas::cancelEditedTitle);
}

CRowTitleCanvas::~CRowTitleCanvas()
{
    delete m_dialog;
}

bool CRowTitleCanvas::bound() const
{
    return m_server && memAPIReady();
}

void CRowTitleCanvas::invalidate()
{
    m_bufferValid = false;
    update();
}

// --- descriptors ---

void CRowTitleCanvas::setRowTitles(const QString& text)
{
    m_rowTitles = text;
    if (m_server)
        parseTitleStringList(m_server, text.split(QStringLiteral(";;")), m_titles);
    invalidate();
}

void CRowTitleCanvas::setRowTitlesTableId(int id)
{
    if (id == m_tableId)
        return;
    m_tableId = id;
    if (!m_server)
        return;
    QStringList table;
    createDynamicStringList(m_server, id, table);
    setRowTitles(table.join(QStringLiteral(";;")));
}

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

// --- binding ---

void CRowTitleCanvas::connectMemAPI()
{
    if (!bound())
        return;
    if (m_tableId >= 0) {
        const int id = m_tableId;
        m_tableId = -id;
        setRowTitlesTableId(id);
    }
    raiseAssignment();
    regist_title_helper(m_server, m_titles, this);
    lowerAssignment();
    invalidate();
}

void CRowTitleCanvas::disconnectMemAPI()
{
    if (bound()) {
        raiseAssignment();
        unregist_title_helper(m_server, m_titles, this);
        lowerAssignment();
    }
    setFlag(kRegistered, false);
}

void CRowTitleCanvas::process(const UINT8*, int kind, UInt32)
{
    if (!registered() || !bound())
        return;
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    if (kind == 0)
        invalidate();
}

void CRowTitleCanvas::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

void CRowTitleCanvas::setNamedAddress(const QString& address)
{
    TMemProxy::setNamedAddress(address);
}

void CRowTitleCanvas::setUndoEnable(bool on)
{
    TMemProxy::setUndoEnable(on);
}

void CRowTitleCanvas::setNumDefaultKind(int kind)
{
    TMemProxy::setNumDefaultKind(kind);
}

// --- names ---

const MatrixTitleElement* CRowTitleCanvas::entryOf(unsigned row, int* indexInEntry) const
{
    unsigned start = 0;
    for (const MatrixTitleElement& entry : m_titles) {
        const unsigned count = unsigned(qMax(entry.count, 0));
        if (row < start + count) {
            *indexInEntry = int(row - start);
            return &entry;
        }
        start += count;
    }
    return nullptr;
}

QString CRowTitleCanvas::GetRowTitle(unsigned row) const
{
    int element = -1;
    int index = -1;
    int length = 0;
    int channel = 0;
    mapToMemAPI(m_titles, row, &element, &index, &length, &channel);
    if (element < 0 || index < 0 || !m_server)
        return QString();
    return GetChannelName(m_server, element, index, length, channel);
}

void CRowTitleCanvas::SetRowTitle(unsigned row, const QString& text)
{
    int element = -1;
    int index = -1;
    int length = 0;
    int channel = 0;
    mapToMemAPI(m_titles, row, &element, &index, &length, &channel);
    if (element < 0 || index < 0 || !m_server)
        return;
    SetChannelName(m_server, element, index, length, channel, text);
    m_bufferValid = false;
    repaint();
}

QString CRowTitleCanvas::labelText(unsigned row) const
{
    int i = 0;
    const MatrixTitleElement* entry = entryOf(row, &i);
    if (!entry)
        return QString();
    QString number;
    switch (entry->numbering) {
    case 1:
        number = leftRight(i);
        break;
    case 2:
        number = QString::number(i / 2 + 1) + leftRight(i);
        break;
    case 3:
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

bool CRowTitleCanvas::titleEditorShown() const
{
    return m_dialog && m_dialog->isVisible();
}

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
    if (this->y() == -y)
        return;
    move(0, -y);
    m_dialog->hide();
    m_editedIndex = -1;
}

// --- highlight ---

void CRowTitleCanvas::invertRow(QImage& image, int row) const
{
    if (row < 0 || row >= m_common->rowCount)
        return;
    const CPatchCommon& c = *m_common;
    const int top = c.cellTop(row);
    NS_PatchTitle::invertRect(image, QRect(1, top, c.rowTitle1Width, c.cellSize), m_bg1);
    NS_PatchTitle::invertRect(image, QRect(c.rowTitle1Width + 2, top, c.rowTitle2Width, c.cellSize),
                              m_bg2);
}

void CRowTitleCanvas::reverseTitle(QPainter& p, int row)
{
    if (auto* image = dynamic_cast<QImage*>(p.device()))
        invertRow(*image, row);
}

void CRowTitleCanvas::reDrawTitle(int, int newRow)
{
    if (!m_bufferValid) {
        invalidate();
        return;
    }
    // The buffer knows which row it shows inverted; that one goes back first, so that a
    // move to the same row keeps it highlighted.
    invertRow(m_buffer, m_shownRow);
    m_shownRow = newRow;
    invertRow(m_buffer, m_shownRow);
    update();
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
    for (int x : {0, w1 + 1, w1 + w2 + 2, w1 + w2 + 3})
        p.drawLine(x, 0, x, h);

    for (int r = 0; r < c.rowCount; ++r) {
        const int top = c.cellTop(r);
        p.setPen(penB);
        p.drawText(QRect(1, top, w1, cs), Qt::AlignCenter, labelText(unsigned(r)));
        p.setPen(QPen(m_fg2, 0));
        p.drawText(QRect(w1 + 2, top, w2, cs), Qt::AlignCenter, GetRowTitle(unsigned(r)));
        p.setPen(penA);
        const int y = c.cellBottom(r);
        p.drawLine(0, y, w1 + w2 + 3, y);
        p.drawLine(0, y + 1, w1 + w2 + 3, y + 1);
        if (r % 4 == 3) {
            p.drawLine(0, y + 2, w1 + w2 + 3, y + 2);
            p.drawLine(0, y + 3, w1 + w2 + 3, y + 3);
        }
    }
}

void CRowTitleCanvas::ensureBuffer()
{
    if (m_bufferValid && m_buffer.size() == size())
        return;
    m_buffer = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        QPainter p(&m_buffer);
        p.setFont(font());
        drawRowTitles(p);
    }
    m_shownRow = m_common->cursorRow;
    invertRow(m_buffer, m_shownRow);
    m_bufferValid = true;
}

QImage CRowTitleCanvas::titleImage()
{
    ensureBuffer();
    return m_buffer;
}

void CRowTitleCanvas::paintEvent(QPaintEvent* e)
{
    ensureBuffer();
    QPainter p(this);
    p.drawImage(e->rect(), m_buffer, e->rect());
}
