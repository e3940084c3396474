#pragma once

#include <QObject>
#include <QPixmap>
#include <QWidget>

class CSwGuard;

// Keeps the guard at its anchors when the parent is resized; it never consumes an event.
class TSwGuardEater : public QObject
{
    Q_OBJECT

public:
    explicit TSwGuardEater(CSwGuard* guard);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CSwGuard* m_guard;
};

// The frame drawn around a switch: a small one that stretches sideways or a big fixed one.
// It can keep itself at a margin from its parent's right or bottom edge.
class CSwGuard : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool anchorRight READ anchorRight WRITE setAnchorRight)
    Q_PROPERTY(bool anchorBottom READ anchorBottom WRITE setAnchorBottom)
    Q_PROPERTY(int anchorMarginRight READ anchorMarginRight WRITE setAnchorMarginRight)
    Q_PROPERTY(int anchorMarginBottom READ anchorMarginBottom WRITE setAnchorMarginBottom)
    Q_PROPERTY(SwGuardType guardPixType READ guardPixType WRITE setGuardPixType)
    Q_PROPERTY(bool swVisible READ swVisible WRITE setSwVisible)

public:
    enum SwGuardType
    {
        SmallGuard = 0,
        BigGuard = 1
    };
    Q_ENUM(SwGuardType)

    // The small guard's height, whatever its width.
    static constexpr int kSmallHeight = 14;

    explicit CSwGuard(QWidget* parent = nullptr, const char* name = nullptr);
    ~CSwGuard() override;

    bool anchorRight() const { return m_anchorRight; }
    bool anchorBottom() const { return m_anchorBottom; }
    int anchorMarginRight() const { return m_marginRight; }
    int anchorMarginBottom() const { return m_marginBottom; }
    SwGuardType guardPixType() const { return m_type; }
    bool swVisible() const { return m_swVisible; }

    virtual void setAnchorRight(bool on);
    virtual void setAnchorBottom(bool on);
    virtual void setAnchorMarginRight(int margin);
    virtual void setAnchorMarginBottom(int margin);
    virtual void setGuardPixType(SwGuardType type);
    virtual void setSwVisible(bool on);

    void moveToAncher();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void setGuardPix();

    bool m_anchorRight = false;
    bool m_anchorBottom = false;
    int m_marginRight = 10;
    int m_marginBottom = 10;
    SwGuardType m_type = SmallGuard;
    bool m_swVisible = true;
    TSwGuardEater* m_eater = nullptr;
    QPixmap m_pix;
};
