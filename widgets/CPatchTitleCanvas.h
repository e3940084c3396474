#pragma once

#include "server/TMemProxy.h"
#include "widgets/MatrixTitleElement.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class CPatchCommon;
class CPopUpTitleDlg;
class QPainter;

// What the column and the row titles of a patch matrix have in common: the title descriptors
// and the names they bind in console memory, repainted when one changes; the name editor; and
// the drawn titles kept in a buffer, with the line of the cursor shown inverted in it. A line
// is a column of the column titles, a row of the row titles.
class CPatchTitleCanvas : public QWidget, public TMemProxy
{
    Q_OBJECT

public:
    QObject* proxyObject() override { return this; }

    const QList<MatrixTitleElement>& titles() const { return m_titles; }

    CPopUpTitleDlg* titleDialog() const { return m_dialog; }
    bool titleEditorShown() const;
    int editedIndex() const { return m_editedIndex; }

    // What the canvas shows, drawn whole.
    QImage titleImage();

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;

public slots:
    void process(const UINT8* data, int kind, UInt32 arg) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    // Inverts the line on the painter's picture; twice restores it.
    void reverseTitle(QPainter& p, int line);

protected:
    CPatchTitleCanvas(QWidget* parent, CPatchCommon* common, const char* name,
                      const char* dialogName);
    // The name editor is deleted by each title while it still is whole, so that a last
    // answer from the editor reaches the title it was meant for.
    void deleteTitleDialog();

    void paintEvent(QPaintEvent* e) override;

    // The descriptors, ";;" between entries; without a server they are kept but not read.
    QString titleText() const { return m_titleText; }
    void setTitleText(const QString& text);
    int titleTableId() const { return m_tableId; }
    // A new id reads that descriptor table, when there is a server.
    void setTitleTableId(int id);

    // The entry that holds a line and the line's index within it; null past the last entry.
    const MatrixTitleElement* entryOf(unsigned line, int* indexInEntry) const;
    // The name of a line from console memory; a null text when there is no server or the
    // descriptors give it no place there, which mapped (when given) tells apart.
    QString memoryName(unsigned line, bool* mapped = nullptr) const;
    // Writes the name of a line that has a place in console memory, and shows it at once.
    void setMemoryName(unsigned line, const QString& text);

    bool bound() const;
    // The buffer is drawn again at the next paint.
    void invalidate();
    // Moves the highlight in the buffer to a line; the one it showed goes back first, so that
    // a move to the same line keeps it highlighted.
    void moveHighlight(int line);

    CPatchCommon* m_common = nullptr;
    CPopUpTitleDlg* m_dialog = nullptr;
    QList<MatrixTitleElement> m_titles;
    int m_editedIndex = -1;
    bool m_bufferValid = false;

private:
    // Draws the whole titles, without a highlight.
    virtual void drawTitles(QPainter& p) = 0;
    // Inverts a line on the picture; twice restores it. Lines outside the titles are ignored.
    virtual void invertLine(QImage& image, int line) const = 0;
    // The line of the cursor.
    virtual int cursorLine() const = 0;

    void ensureBuffer();

    int m_tableId = 0;
    QString m_titleText;
    // The drawn titles and the line highlighted in them.
    QImage m_buffer;
    int m_shownLine = -1;
};
