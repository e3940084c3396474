#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QWidget>

class CDecorationPanel;

// Follows the parent's size for the panel; it never consumes an event.
class TParentEater : public QObject
{
    Q_OBJECT

public:
    explicit TParentEater(CDecorationPanel* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CDecorationPanel* m_panel;
};

// The background of a window: a coloured client area between bevelled strips along the top
// and bottom, and optionally a 56-pixel column on the right with its own colour and guards.
class CDecorationPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor area1BGColor READ area1BGColor WRITE setArea1BGColor)
    Q_PROPERTY(QColor area2BGColor READ area2BGColor WRITE setArea2BGColor)
    Q_PROPERTY(bool area2visible READ area2visible WRITE setArea2visible)
    Q_PROPERTY(bool alignClient READ alignClient WRITE setAlignClient)
    Q_PROPERTY(bool storeSwVisible READ storeSwVisible WRITE setStoreSwVisible)

public:
    // Width of the right-hand column.
    static constexpr int kArea2Width = 56;

    explicit CDecorationPanel(QWidget* parent = nullptr, const char* name = nullptr);
    ~CDecorationPanel() override;

    QColor area1BGColor() const { return m_area1; }
    QColor area2BGColor() const { return m_area2; }
    bool area2visible() const { return m_area2Visible; }
    bool alignClient() const { return m_alignClient; }
    bool storeSwVisible() const { return m_storeSwVisible; }

    virtual void setArea1BGColor(QColor c);
    virtual void setArea2BGColor(QColor c);
    virtual void setArea2visible(bool on);
    virtual void setAlignClient(bool on);

    // Takes the parent's size when aligned to it.
    void followParent();
    // The whole picture of the panel at its size.
    QPixmap render();

signals:
    void mousePressed();

public slots:
    virtual void setStoreSwVisible(bool on);
    void setStoreSwVisible(int on) { setStoreSwVisible(on != 0); }
    virtual void setStoreSwHidden(bool hidden) { setStoreSwVisible(!hidden); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void makePictures();

    bool m_alignClient = false;
    QColor m_area1 = QColor(0x52, 0x5d, 0x73);
    QColor m_area2 = QColor(0x7b, 0x79, 0x7b);
    bool m_area2Visible = true;
    // A new panel shows the store switch's guards until the form says otherwise.
    bool m_storeSwVisible = true;
    TParentEater* m_eater = nullptr;
    QPixmap m_upper;
    QPixmap m_lower;
    QPixmap m_guard;
    QPixmap m_upperBound;
    QPixmap m_lowerBound;
};
