#pragma once

#include "server/TMemProxy.h"

#include <QObjectList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class CAuxChild;
class QMouseEvent;
class QPainter;

// A stack of AUX send bars in one widget: each bar shows and sets one send level, its picture
// tells whether the send is on and taken before or after the fader, and the narrow area left
// of a bar switches the send on and off. The bars are non-visual children that do the
// binding; the widget lays them out, draws them and hands them the mouse.
class CCompositeAux : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QPixmap thumbImage READ thumbImage WRITE setThumbImage)
    Q_PROPERTY(QPixmap offPreFader READ offPreFader WRITE setOffPreFader)
    Q_PROPERTY(QPixmap onPreFader READ onPreFader WRITE setOnPreFader)
    Q_PROPERTY(QPixmap offPostFader READ offPostFader WRITE setOffPostFader)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(int numChildren READ numChildren WRITE setNumChildren)
    Q_PROPERTY(int headerSpace READ headerSpace WRITE setHeaderSpace)
    Q_PROPERTY(int separation READ separation WRITE setSeparation)
    Q_PROPERTY(int childIndexStart READ childIndexStart WRITE setChildIndexStart)
    Q_PROPERTY(QString altNamedAddress READ altNamedAddress WRITE setAltNamedAddress)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    // The pictures by send state, 2 x on + pre.
    enum ESendState
    {
        kOffPostFader = 0,
        kOffPreFader = 1,
        kOnPostFader = 2,
        kOnPreFader = 3
    };

    explicit CCompositeAux(QWidget* parent = nullptr, const char* name = nullptr);
    ~CCompositeAux() override;

    QObject* proxyObject() override { return this; }

    QPixmap thumbImage() const { return m_thumbImage; }
    QPixmap offPreFader() const { return m_offPreFader; }
    QPixmap onPreFader() const { return m_onPreFader; }
    QPixmap offPostFader() const { return m_offPostFader; }
    // The picture of a send state; null outside 0..3.
    QPixmap pictureForState(int state) const;
    int tableId() const { return m_tableId; }
    int numChildren() const { return m_numChildren; }
    int headerSpace() const { return m_headerSpace; }
    int separation() const { return m_separation; }
    int childIndexStart() const { return m_childIndexStart; }
    QString altNamedAddress() const { return m_altNamedAddress; }
    int childLeftEdge() const { return m_childLeftEdge; }
    int hitKind() const { return m_hitKind; }
    CAuxChild* pressedChild() const { return m_pressedChild; }
    QList<CAuxChild*> auxChildren() const;

    // The cached-pixmap drawing; there is no cached picture, every refresh paints afresh.
    void polish();
    QString classifyState() const;
    QPixmap lookupPixmapInCache();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);

    // TMemProxy: the children bind; the widget's own binding only follows the window.
    void connectMemAPI() override {}
    void applyConnection(int windowChannel) override;
    void parseSymbolicAddress() const override;
    TMemProxy* realMemoryProxy(QMouseEvent* e) override;

signals:
    void alternativeDisplayBegin();
    void alternativeDisplayEnd();
    void textualValueChange(const QString& text);

public slots:
    void process(const UINT8*, int, UInt32) override {}
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setAltNamedAddress(const QString& address);
    void setThumbImage(const QPixmap& pm);
    void setOffPreFader(const QPixmap& pm);
    void setOnPreFader(const QPixmap& pm);
    void setOffPostFader(const QPixmap& pm);
    void setTableId(int table);
    void setNumChildren(int n);
    void setHeaderSpace(int space);
    void setSeparation(int step);
    void setChildIndexStart(int start);
    void layout();
    void valueChange(int value);

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // The bars keep their look when the window is activated or deactivated.
    void windowActivationChange(bool) {}

private:
    void refresh();

    QPixmap m_offPostFader;
    QPixmap m_offPreFader;
    QPixmap m_thumbImage;
    QPixmap m_onPreFader;
    int m_tableId = 5;
    int m_childLeftEdge = 10;
    int m_headerSpace = 0;
    int m_separation = 8;
    int m_hitKind = 0;
    CAuxChild* m_pressedChild = nullptr;
    int m_numChildren = 0;
    int m_childIndexStart = 1;
    QString m_altNamedAddress;
};

// The child under the mouse: a bar (hitKind 0) or the on/off area leftArea pixels wide left of
// a bar (hitKind = the child's 1-based place among children); null when none is hit.
CAuxChild* findChild(const QObjectList& children, QMouseEvent* e, int& hitKind, int leftArea);
