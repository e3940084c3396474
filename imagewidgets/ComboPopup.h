#pragma once

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QRect>

// The list that an image combo box pops up under itself: one text row per item of the box's
// item picture, the chosen one marked, the one under the pointer or the keys highlighted.
class ComboPopup : public QFrame
{
    Q_OBJECT

public:
    explicit ComboPopup(QWidget* parent = nullptr);
    ~ComboPopup() override;

    void setItemImage(const QPixmap& pm) { m_itemImage = pm; }
    QPixmap itemImage() const { return m_itemImage; }
    QRect itemRect() const { return m_itemRect; }
    // Items in the picture: half of it holds one face per item, each the owner's height.
    int itemCount() const { return m_itemCount; }
    static int itemCountOf(const QPixmap& itemImage, int itemHeight);

    int highlightedRow() const { return m_highlighted; }
    void setHighlightedRow(int row) { m_highlighted = row; }
    int selectedRow() const { return m_selected; }
    void setSelectedRow(int row) { m_selected = row; }
    int hoveredRow() const { return m_hovered; }
    QWidget* owner() const { return m_owner; }

    // The text of row i; none beyond the units the list offers.
    static QString rowText(int row);

    // Shows the list under owner, overlapping its last pixel row.
    void popup(QWidget* owner);
    // Draws the list again, the highlighted row marked only with highlight.
    void redrawing(bool highlight);

signals:
    void changed();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The row under p, -1 for none.
    int rowAt(const QPoint& p) const;
    // Hands the selected row to the owner and closes the list.
    void commit();
    void drawList(QPainter& p, bool highlight);

    QPixmap m_itemImage;
    QRect m_itemRect;
    int m_itemCount = 0;
    int m_highlighted = 0;
    int m_selected = 0;
    int m_hovered = -1;
    QPointer<QWidget> m_owner;
    // How the next paint marks the highlighted row; an exposure marks it.
    bool m_paintHighlight = true;
};
