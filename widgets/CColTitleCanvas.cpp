#include "widgets/CColTitleCanvas.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPatchCommon.h"
#include "widgets/CPopUpTitleDlg.h"
#include "widgets/NS_PatchTitle.h"
#include "widgets/PatchMatrixMemory.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

CColTitleCanvas::CColTitleCanvas(QWidget* parent, CPatchCommon* common, const char* name)
    : QWidget(parent), m_common(common)
{
    Qt3::setName(this, name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    m_dialog = new CPopUpTitleDlg(this, "colTitleDialog");
    m_dialog->hide();
    m_dialog->resizeEditor(m_common->rowTitle2Width, m_common->cellSize);
    connect(m_dialog, &CPopUpTitleDlg::titleFixed, this, &CColTitleCanvas::fixEditedTitle);
    connect(m_dialog, &CPopUpTitleDlg::titleAborted, this, &CColTitleCanvas::cancelEditedTitle);
}

CColTitleCanvas::~CColTitleCanvas()
{
    delete m_dialog;
}

bool CColTitleCanvas::bound() const
{
    return m_server && memAPIReady();
}

void CColTitleCanvas::invalidate()
{
    m_bufferValid = false;
    update();
}

// --- descriptors ---

void CColTitleCanvas::setColTitles(const QString& text)
{
    m_colTitles = text;
    if (m_server)
        parseTitleStringList(m_server, text.split(QStringLiteral(";;")), m_titles);
    invalidate();
}

void CColTitleCanvas::setColTitlesTableId(int id)
{
    if (id == m_tableId)
        return;
    m_tableId = id;
    if (!m_server)
        return;
    QStringList table;
    createDynamicStringList(m_server, id, table);
    setColTitles(table.join(QStringLiteral(";;")));
}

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

// --- binding ---

void CColTitleCanvas::connectMemAPI()
{
    if (!bound())
        return;
    if (m_tableId >= 0) {
        // Read the table again, now that there is a server to give it.
        const int id = m_tableId;
        m_tableId = -id;
        setColTitlesTableId(id);
    }
    raiseAssignment();
    regist_title_helper(m_server, m_titles, this);
    lowerAssignment();
    invalidate();
}

void CColTitleCanvas::disconnectMemAPI()
{
    if (bound()) {
        raiseAssignment();
        unregist_title_helper(m_server, m_titles, this);
        lowerAssignment();
    }
    setFlag(kRegistered, false);
}

void CColTitleCanvas::process(const UINT8*, int kind, UInt32)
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

void CColTitleCanvas::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

void CColTitleCanvas::setNamedAddress(const QString& address)
{
    TMemProxy::setNamedAddress(address);
}

void CColTitleCanvas::setUndoEnable(bool on)
{
    TMemProxy::setUndoEnable(on);
}

void CColTitleCanvas::setNumDefaultKind(int kind)
{
    TMemProxy::setNumDefaultKind(kind);
}

// --- names ---

QString CColTitleCanvas::GetColTitle(unsigned column) const
{
    int element = -1;
    int index = -1;
    int length = 0;
    int channel = 0;
    mapToMemAPI(m_titles, column, &element, &index, &length, &channel);
    if (element >= 0 && index >= 0)
        return m_server ? GetChannelName(m_server, element, index, length, channel) : QString();
    unsigned start = 0;
    for (const MatrixTitleElement& entry : m_titles) {
        const unsigned count = unsigned(qMax(entry.count, 0));
        if (column < start + count) {
            QString text = entry.nameFormat;
            if (text.isEmpty())
                return QStringLiteral("");
            return text.replace(QStringLiteral("%n"), QString::number(column - start + 1));
        }
        start += count;
    }
    return QString();
}

void CColTitleCanvas::SetColTitle(unsigned column, const QString& text)
{
    int element = -1;
    int index = -1;
    int length = 0;
    int channel = 0;
    mapToMemAPI(m_titles, column, &element, &index, &length, &channel);
    if (element < 0 || index < 0 || !m_server)
        return;
    SetChannelName(m_server, element, index, length, channel, text);
    m_bufferValid = false;
    repaint();
}

QString CColTitleCanvas::numberText(unsigned column) const
{
    unsigned start = 0;
    for (const MatrixTitleElement& entry : m_titles) {
        const unsigned count = unsigned(qMax(entry.count, 0));
        if (column < start + count) {
            const int i = int(column - start);
            if (entry.numbering == 1)
                return i % 2 == 0 ? QStringLiteral("L") : QStringLiteral("R");
            return NS_PatchTitle::channelNumber(*m_common, m_server, entry, i);
        }
        start += count;
    }
    return QString();
}

// --- editing: column names are edited elsewhere ---

bool CColTitleCanvas::titleEditorShown() const
{
    return m_dialog && m_dialog->isVisible();
}

void CColTitleCanvas::mousePressEvent(QMouseEvent* e)
{
    openTitleDialog();
    QWidget::mousePressEvent(e);
}

void CColTitleCanvas::fixEditedTitle()
{
    if (m_dialog->isHidden() || m_editedIndex == -1)
        return;
    SetColTitle(unsigned(m_editedIndex), m_dialog->editor()->text());
    m_dialog->hide();
    m_editedIndex = -1;
    m_bufferValid = false;
    repaint();
}

void CColTitleCanvas::cancelEditedTitle()
{
    m_dialog->hide();
}

// --- scrolling ---

void CColTitleCanvas::sltHorScroll(int x)
{
    if (this->x() == -x)
        return;
    move(-x, 0);
    m_dialog->hide();
}

// --- highlight ---

void CColTitleCanvas::invertColumn(QImage& image, int column) const
{
    if (column < 0 || column >= m_common->columnCount)
        return;
    const int cs = m_common->cellSize;
    const int left = m_common->cellLeft(column);
    NS_PatchTitle::invertRect(image, QRect(left, cs + 4, cs, cs), m_bgColor);
    NS_PatchTitle::invertRect(image, QRect(left, 2 * cs + 6, cs, m_common->colTitleHeight),
                              m_bgColor);
}

void CColTitleCanvas::reverseTitle(QPainter& p, int column)
{
    if (auto* image = dynamic_cast<QImage*>(p.device()))
        invertColumn(*image, column);
}

void CColTitleCanvas::reDrawTitle(int oldColumn, int newColumn)
{
    if (oldColumn == -1 || !m_bufferValid) {
        invalidate();
        return;
    }
    // The buffer knows which column it shows inverted; that one goes back first.
    invertColumn(m_buffer, m_shownColumn);
    m_shownColumn = newColumn;
    invertColumn(m_buffer, m_shownColumn);
    update();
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
    for (int y : {0, 1, cs + 2, cs + 3, 2 * cs + 4, 2 * cs + 5, th + 2 * cs + 6, th + 2 * cs + 7})
        p.drawLine(0, y, width, y);

    int column = 0;
    for (const MatrixTitleElement& entry : m_titles) {
        const int first = column;
        for (int i = 0; i < entry.count; ++i, ++column) {
            QString number;
            if (entry.numbering == 1)
                number = i % 2 == 0 ? QStringLiteral("L") : QStringLiteral("R");
            else
                number = NS_PatchTitle::channelNumber(c, m_server, entry, i);
            p.setPen(penB);
            p.drawText(QRect(c.cellLeft(column), cs + 4, cs, cs), Qt::AlignCenter, number);
            p.setPen(penA);
            const int x = c.cellRight(column);
            p.drawLine(x, cs + 4, x, c.titleHeight());
            if (i % 2 == 1)
                p.drawLine(x + 1, cs + 4, x + 1, c.titleHeight());
        }
        if (column == first)
            continue;
        const int x = c.cellRight(column - 1);
        p.setPen(penA);
        p.drawLine(x, 2, x, 2 * cs + 4);
        if (column % 2 == 0)
            p.drawLine(x + 1, 2, x + 1, 2 * cs + 4);
        p.setPen(penB);
        const int left = c.cellLeft(first);
        p.drawText(QRect(left, 2, x - left, cs), Qt::AlignCenter, entry.label);
    }

    // Band 2: the names, reading upwards.
    p.setPen(penB);
    for (int col = 0; col < c.columnCount; ++col) {
        p.save();
        p.translate(c.cellLeft(col), th + 2 * cs + 6);
        p.rotate(270);
        p.drawText(QRect(0, 0, th, cs), Qt::AlignCenter, GetColTitle(unsigned(col)));
        p.restore();
    }
}

void CColTitleCanvas::ensureBuffer()
{
    if (m_bufferValid && m_buffer.size() == size())
        return;
    m_buffer = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        QPainter p(&m_buffer);
        p.setFont(font());
        drawColTitles(p);
    }
    m_shownColumn = m_common->cursorColumn;
    invertColumn(m_buffer, m_shownColumn);
    m_bufferValid = true;
}

QImage CColTitleCanvas::titleImage()
{
    ensureBuffer();
    return m_buffer;
}

void CColTitleCanvas::paintEvent(QPaintEvent* e)
{
    ensureBuffer();
    QPainter p(this);
    p.drawImage(e->rect(), m_buffer, e->rect());
}
