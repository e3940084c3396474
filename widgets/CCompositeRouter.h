#pragma once

#include "server/TMemProxy.h"

#include <QList>
#include <QObjectList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class CRouterChild;
class CSimpleNotifier;
class QMouseEvent;
class QPainter;

// A channel's routing to the buses as a grid of toggles, one per bus. The toggles are
// non-visual children that do the binding; the grid lays them out, draws them and hands them
// the mouse. In a surround mode the buses that carry surround channels show the channel they
// are assigned to instead of their number.
class CCompositeRouter : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(int numChildren READ numChildren WRITE setNumChildren)
    Q_PROPERTY(int headerSpace READ headerSpace WRITE setHeaderSpace)
    Q_PROPERTY(int margin READ margin WRITE setMargin)
    Q_PROPERTY(int paddingH READ paddingH WRITE setPaddingH)
    Q_PROPERTY(int paddingV READ paddingV WRITE setPaddingV)
    Q_PROPERTY(int numColumns READ numColumns WRITE setNumColumns)
    Q_PROPERTY(bool selectMode READ selectMode WRITE setSelectMode)
    Q_PROPERTY(bool invertedLogic READ invertedLogic WRITE setInvertedLogic)
    Q_PROPERTY(int boolClipValue READ boolClipValue WRITE setBoolClipValue)
    Q_PROPERTY(int bitMask READ bitMask WRITE setBitMask)
    Q_PROPERTY(int clickDelay READ clickDelay WRITE setClickDelay)
    Q_PROPERTY(QString offImageList READ offImageList WRITE setOffImageList)
    Q_PROPERTY(QString onImageList READ onImageList WRITE setOnImageList)
    Q_PROPERTY(QString trackingImageList READ trackingImageList WRITE setTrackingImageList)
    Q_PROPERTY(QString offImageList2 READ offImageList2 WRITE setOffImageList2)
    Q_PROPERTY(QString onImageList2 READ onImageList2 WRITE setOnImageList2)
    Q_PROPERTY(QString trackingImageList2 READ trackingImageList2 WRITE setTrackingImageList2)
    Q_PROPERTY(QSize childSize READ childSize WRITE setChildSize)
    Q_PROPERTY(QString childNamedAddressPrefix READ childNamedAddressPrefix WRITE
                   setChildNamedAddressPrefix)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    explicit CCompositeRouter(QWidget* parent = nullptr, const char* name = nullptr);
    ~CCompositeRouter() override;

    QObject* proxyObject() override { return this; }

    int tableId() const { return m_tableId; }
    int margin() const { return m_margin; }
    int headerSpace() const { return m_headerSpace; }
    int paddingH() const { return m_paddingH; }
    int paddingV() const { return m_paddingV; }
    int numChildren() const { return m_numChildren; }
    int numColumns() const { return m_numColumns; }
    bool selectMode() const { return m_selectMode; }
    bool invertedLogic() const { return m_invertedLogic; }
    int boolClipValue() const { return m_boolClipValue; }
    int bitMask() const { return m_bitMask; }
    int clickDelay() const { return m_clickDelay; }
    QSize childSize() const { return m_childSize; }
    QString childNamedAddressPrefix() const { return m_childPrefix; }
    QString onImageList() const { return m_onNames.join(QLatin1Char(';')); }
    QString onImageList2() const { return m_onNames2.join(QLatin1Char(';')); }
    QString offImageList() const { return m_offNames.join(QLatin1Char(';')); }
    QString offImageList2() const { return m_offNames2.join(QLatin1Char(';')); }
    QString trackingImageList() const { return m_trackingNames.join(QLatin1Char(';')); }
    QString trackingImageList2() const { return m_trackingNames2.join(QLatin1Char(';')); }
    CRouterChild* pressedChild() const { return m_pressedChild; }
    CSimpleNotifier* surroundModeNotifier() const { return m_surroundModeNotifier; }
    QList<CRouterChild*> routerChildren() const;

    // The picture of child index as on or off, and while tracking; null when the list has
    // none for it.
    QPixmap getImage(bool on, bool tracking, int index) const;

    // The cached-pixmap drawing; there is no cached picture, every refresh paints afresh.
    void polish();
    QString classifyState() const;
    QPixmap lookupPixmapInCache();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);

    // TMemProxy: the children bind; the grid's own address is only text for them.
    void connectMemAPI() override;
    void applyConnection(int windowChannel) override;
    TMemProxy* realMemoryProxy(QMouseEvent* e) override;

signals:
    void alternativeDisplayBegin();
    void alternativeDisplayEnd();
    void textualValueChange(const QString& text);

public slots:
    void setChildNamedAddressPrefix(const QString& prefix);
    void process(const UINT8*, int, UInt32) override {}
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setTableId(int table);
    void setNumChildren(int n);
    void setHeaderSpace(int space);
    void setMargin(int margin);
    void setPaddingH(int padding);
    void setPaddingV(int padding);
    void setNumColumns(int n);
    void setOffImageList(const QString& names);
    void setTrackingImageList(const QString& names);
    void setOnImageList(const QString& names);
    void setOffImageList2(const QString& names);
    void setTrackingImageList2(const QString& names);
    void setOnImageList2(const QString& names);
    void setSelectMode(bool on);
    void setInvertedLogic(bool on);
    void setBoolClipValue(int v);
    void setBitMask(int mask);
    void setClickDelay(int ms);
    void setChildSize(QSize size);
    void layout();
    void valueChange(int);
    void handle_surroundModeChange(int);

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void paintEvent(QPaintEvent* e) override;
    // The grid keeps its look when the window is activated or deactivated.
    void windowActivationChange(bool) {}

private:
    QString childAddress(int k) const;
    // Sets a name list from names; false when it already held them.
    bool setNames(QStringList& names, QList<QPixmap>& pictures, const QString& text);
    // A plain list's first picture gives the children their size.
    void takeChildSizeFrom(const QList<QPixmap>& pictures);
    void refresh();

    int m_tableId = 5;
    int m_margin = 2;
    int m_headerSpace = 0;
    int m_paddingH = 2;
    int m_paddingV = 2;
    int m_numChildren = 0;
    int m_numColumns = 1;
    CRouterChild* m_pressedChild = nullptr;
    QStringList m_onNames;
    QStringList m_onNames2;
    QStringList m_offNames;
    QStringList m_offNames2;
    QStringList m_trackingNames;
    QStringList m_trackingNames2;
    QList<QPixmap> m_onPictures;
    QList<QPixmap> m_onPictures2;
    QList<QPixmap> m_offPictures;
    QList<QPixmap> m_offPictures2;
    QList<QPixmap> m_trackingPictures;
    QList<QPixmap> m_trackingPictures2;
    bool m_selectMode = false;
    bool m_invertedLogic = false;
    int m_boolClipValue = 0;
    int m_bitMask = 0;
    int m_clickDelay = 100;
    QSize m_childSize{10, 10};
    QString m_childPrefix;
    CSimpleNotifier* m_surroundModeNotifier = nullptr;
    bool m_makingNotifiers = false;
    bool m_notifierChanged = false;
};

// The first routing toggle whose rectangle holds the mouse, or null.
CRouterChild* findChild(const QObjectList& children, QMouseEvent* e);
// Eight notifiers under composite, one per bus, on the surround assignment at address; each
// change repaints the composite.
void observer_helper(TMemAPIBasic& server, const QString& address, QObject* composite);
