/*
 * Keeps a patch matrix's titles drawn in an image and copies from it at paint time, so a cursor
 * move costs two line inversions instead of a full redraw. Descriptor text, given directly or read
 * from a table, is parsed into entries with the server's help; the entries map a line to its place
 * in console memory, where its name is read and written. Connecting registers the entries, and a
 * notification marks the image stale for the next paint. Subclasses supply the drawing, the
 * inversion and the cursor line.
 */
#include "widgets/CPatchTitleCanvas.h"

#include "qt3compat/qt3widgetflags.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CPatchCommon.h"
#include "widgets/CPopUpTitleDlg.h"
#include "widgets/PatchMatrixMemory.h"

#include <QPaintEvent>
#include <QPainter>

CPatchTitleCanvas::CPatchTitleCanvas(QWidget* parent, CPatchCommon* common, const char* name,
                                     const char* dialogName)
    : QWidget(parent), m_common(common)
{
    Qt3::setName(this, name);
    // The paint event fills its area from the buffer, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    m_dialog = new CPopUpTitleDlg(this, dialogName);
    m_dialog->hide();
    m_dialog->resizeEditor(m_common->rowTitle2Width, m_common->cellSize);
}

void CPatchTitleCanvas::deleteTitleDialog()
{
    delete m_dialog;
    m_dialog = nullptr;
}

bool CPatchTitleCanvas::bound() const
{
    return m_server && memAPIReady();
}

void CPatchTitleCanvas::invalidate()
{
    m_bufferValid = false;
    update();
}

// --- descriptors ---

void CPatchTitleCanvas::setTitleText(const QString& text)
{
    m_titleText = text;
    if (m_server)
        parseTitleStringList(m_server, text.split(QStringLiteral(";;")), m_titles);
    invalidate();
}

void CPatchTitleCanvas::setTitleTableId(int id)
{
    if (id == m_tableId)
        return;
    m_tableId = id;
    if (!m_server)
        return;
    QStringList table;
    createDynamicStringList(m_server, id, table);
    setTitleText(table.join(QStringLiteral(";;")));
}

// --- binding ---

void CPatchTitleCanvas::connectMemAPI()
{
    if (!bound())
        return;
    if (m_tableId >= 0) {
        // Read the table again, now that there is a server to give it.
        const int id = m_tableId;
        // setTitleTableId() returns early for the id it already holds, so another value goes in
        // first: 5 becomes -5, and setting 5 then reads the table.
        m_tableId = -id;
        setTitleTableId(id);
    }
    raiseAssignment();
    regist_title_helper(m_server, m_titles, this);
    lowerAssignment();
    invalidate();
}

void CPatchTitleCanvas::disconnectMemAPI()
{
    if (bound()) {
        raiseAssignment();
        unregist_title_helper(m_server, m_titles, this);
        lowerAssignment();
    }
    setFlag(kRegistered, false);
}

void CPatchTitleCanvas::process(const UINT8*, int kind, UInt32)
{
    if (processNow() && kind == 0)
        invalidate();
}

void CPatchTitleCanvas::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CPatchTitleCanvas)

// --- names ---

const MatrixTitleElement* CPatchTitleCanvas::entryOf(unsigned line, int* indexInEntry) const
{
    unsigned start = 0;
    for (const MatrixTitleElement& entry : m_titles) {
        const unsigned count = unsigned(qMax(entry.count, 0));
        if (line < start + count) {
            *indexInEntry = int(line - start);
            return &entry;
        }
        start += count;
    }
    return nullptr;
}

QString CPatchTitleCanvas::memoryName(unsigned line, bool* mapped) const
{
    int element = -1;
    int index = -1;
    int length = 0;
    int channel = 0;
    mapToMemAPI(m_titles, line, &element, &index, &length, &channel);
    const bool inMemory = element >= 0 && index >= 0;
    // Set before the server is tested, so a line with a place in memory reports true even when the
    // text comes back null.
    if (mapped)
        *mapped = inMemory;
    if (!inMemory || !m_server)
        return QString();
    return GetChannelName(m_server, element, index, length, channel);
}

void CPatchTitleCanvas::setMemoryName(unsigned line, const QString& text)
{
    int element = -1;
    int index = -1;
    int length = 0;
    int channel = 0;
    mapToMemAPI(m_titles, line, &element, &index, &length, &channel);
    if (element < 0 || index < 0 || !m_server)
        return;
    SetChannelName(m_server, element, index, length, channel, text);
    m_bufferValid = false;
    repaint();
}

bool CPatchTitleCanvas::titleEditorShown() const
{
    return m_dialog && m_dialog->isVisible();
}

// --- highlight ---

void CPatchTitleCanvas::reverseTitle(QPainter& p, int line)
{
    // Works on the image's pixels, so a painter on any other device is left unchanged.
    if (auto* image = dynamic_cast<QImage*>(p.device()))
        invertLine(*image, line);
}

void CPatchTitleCanvas::moveHighlight(int line)
{
    // A stale buffer is not inverted: its redraw takes the highlight from cursorLine(), not from
    // the line passed here.
    if (!m_bufferValid) {
        invalidate();
        return;
    }
    invertLine(m_buffer, m_shownLine);
    m_shownLine = line;
    invertLine(m_buffer, m_shownLine);
    update();
}

// --- drawing ---

void CPatchTitleCanvas::ensureBuffer()
{
    if (m_bufferValid && m_buffer.size() == size())
        return;
    // A widget of zero size still gets a 1 by 1 image, because a painter cannot open on a null
    // one.
    m_buffer = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        // The painter's scope ends before the highlight is inverted directly on the image.
        QPainter p(&m_buffer);
        p.setFont(font());
        drawTitles(p);
    }
    m_shownLine = cursorLine();
    invertLine(m_buffer, m_shownLine);
    m_bufferValid = true;
}

QImage CPatchTitleCanvas::titleImage()
{
    ensureBuffer();
    return m_buffer;
}

void CPatchTitleCanvas::paintEvent(QPaintEvent* e)
{
    ensureBuffer();
    QPainter p(this);
    p.drawImage(e->rect(), m_buffer, e->rect());
}
