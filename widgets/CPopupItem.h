#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStringList>

class CPopup;
class CPopupLabel;
class QPoint;
class TMemAPIBasic;

// The window of the grid pop-up selector: every choice as a labelled cell of a grid, laid out
// plainly in rows of the selector's column count or in groups of labels with a common
// prefix. A click, Space, Return or Enter chooses a cell; the arrows move the highlight.
class CPopupItem : public QLabel
{
    Q_OBJECT

public:
    CPopupItem(CPopup* owner, const QStringList& labels, QWidget* parent = nullptr);
    ~CPopupItem() override;

    // Room for a patch question, the cell's text twice included.
    static constexpr int kQuestionSize = 1024;

    const QStringList& labels() const { return m_labels; }
    int selectedItem() const { return m_selected; }
    int highlightedItem() const { return m_highlighted; }
    // The grouped layout's rows, each of the column count: label positions, -1 for none.
    const QList<QList<int>>& grid() const { return m_grid; }
    // Cell k is child k + 1 of the window, after the grid layout; null past the cells.
    CPopupLabel* cell(int k) const;

    int countLabels(const QString& prefix, int from) const;
    // The position of the first label equal to text; the number of labels when none is.
    int textToNo(QString text) const;
    void initGrouping(QList<int>& sizes, bool grouping, int matchCount,
                      const QList<quint16>& overrides) const;
    // The first grid row that holds id: pos is (column, row); (0, 0) when none holds it.
    bool findGridPos(int id, QPoint& pos) const;
    int nextUp(int id) const;
    int nextDown(int id) const;
    int nextLeft(int id) const;
    int nextRight(int id) const;
    CPopupLabel* createLabel(const QSize& size, const QString& text);
    void applyPopupItemLabel(CPopupLabel* cell);
    void setHighlightedItem(QWidget* cell);
    // The selection the window was opened with.
    int openingSelection() const { return m_openingSelection; }

    // The question for patching the insert out of channel (a global channel number) to the
    // destination of cell, into text; 1 when it must be asked.
    int charInsOutPatchConfirm(char* text, int channel, CPopupLabel* cell, TMemAPIBasic& server);
    // The same for effect output number output (effect x 10 + output, both from 0).
    int charFxOutPatchConfirm(char* text, int output, CPopupLabel* cell, TMemAPIBasic& server);

public slots:
    void popup();
    void customClose(CPopupLabel* cell, bool apply);
    void cancelClose();
    void adjustPositionToRect();
    void setPopupParent(CPopup* owner);
    CPopup* getPopupParent() const;
    void setSelectedItem(int position);
    void updateSelected(int position);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void layOut();
    // The rows Up and Down walk: the grouped layout's, or the plain rows of the column count.
    QList<QList<int>> walkRows() const;
    int columns() const;
    int verticalStep(int id, int direction) const;
    // The common part of the two patch questions.
    int composePatchQuestion(char* text, const char* source, const char* insertOut,
                             CPopupLabel* cell, int occupied, const char* occupant,
                             const char* cancelFormat);

    QStringList m_labels;
    QPointer<CPopup> m_owner;
    int m_selected = -1;
    int m_openingSelection = -1;
    int m_highlighted = -1;
    QList<QList<int>> m_grid;
};
