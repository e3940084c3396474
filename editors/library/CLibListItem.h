#pragma once

#include <QListWidgetItem>
#include <QString>

class CLibraryList;
class QPainter;
class QRect;

// One row of a library list. It shows what the list's operator says of the row's entry: the
// row's number, the title, the protect or read-only mark, a scene's patch links and, while a
// drag is over it, where the drop would land. Its own text is kept but never shown.
class CLibListItem : public QListWidgetItem
{
public:
    explicit CLibListItem(CLibraryList* list, const QString& text = QString());
    ~CLibListItem() override;

    CLibraryList* libraryList() const { return m_list; }
    int row() const;

    // The entry's title, not the kept text.
    QString text() const;
    QVariant data(int role) const override;
    // Keeps the text and, in a list, renames the entry to it.
    void setText(const QString& text);
    void putText(const QString& text) { setText(text); }
    QString storedText() const { return m_text; }
    // The number shown at the left: the row counted from the list's index origin.
    QString numberText() const;
    // A scene's link to an input (true) or output patch entry as shown: "-" for none.
    QString linkText(bool input) const;

    int height() const;
    int width() const;
    // Draws the row into rect; onViewport tells a paint of the list's own viewport, which
    // alone shows the selection.
    void paint(QPainter* p, const QRect& rect, bool onViewport) const;

private:
    void paintDropMark(QPainter* p, int w, int h) const;

    CLibraryList* m_list;
    QString m_text;
};
