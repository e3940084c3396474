#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QStringList>

#include <memory>

class CHardwareWidget;
class CPopupItem;
class QPainter;
class QPixmap;
class QRect;

// A button that shows the current choice of a parameter (an input patch, an insert out, a
// surround mode, a channel ...) and, pressed, opens a window with every choice as a cell of a
// grid. The labels come from a ";" list or a string table of the server; a value list maps
// label positions to parameter values, so that forms can drop entries and reorder a table.
class CPopup : public QPushButton, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString labels READ labels WRITE setLabels)
    Q_PROPERTY(int value READ currentSelection)
    Q_PROPERTY(int columnsCount READ columnsCount WRITE setColumnsCount)
    Q_PROPERTY(QSize labelSize READ labelSize WRITE setLabelSize)
    Q_PROPERTY(int cellMargin READ cellMargin WRITE setCellMargin)
    Q_PROPERTY(int cellSpacing READ cellSpacing WRITE setCellSpacing)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(QColor buttonTextColor READ buttonTextColor WRITE setButtonTextColor)
    Q_PROPERTY(QString groupOverride READ groupOverride WRITE setGroupOverride)
    Q_PROPERTY(bool grouping READ grouping WRITE setGrouping)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    // The popupKind of a selector that drives its window's channel-following widget.
    static constexpr int kChannelSelector = 2000;
    // The popupKind of the surround mode's list, which asks before it changes the mode.
    static constexpr int kSurroundModeSelector = 1000;

    explicit CPopup(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CPopup() override;

    QObject* proxyObject() override { return this; }
    // A pop-up that shows only while it is used (the library list's patch choice) is not
    // shown by its window's binding.
    bool disableAutoHide() const override { return m_disableAutoHide; }
    void setDisableAutoHide(bool on) { m_disableAutoHide = on; }

    // The kind of selector, written directly by the forms; it also chooses the question a
    // choice asks first.
    int popupKind = 0;
    // The owner's slot number for the pop-up (an effect port ...); the pop-up does not use it.
    int ownerIndex = 0;

    const QStringList& labelList() const { return m_labels; }
    // The value of each label position; null while values equal positions.
    const QList<int>* valueList() const { return m_values.get(); }
    int currentSelection() const { return m_selection; }
    CPopupItem* openWindow() const { return m_window; }
    CHardwareWidget* hardwareProxy() const { return m_proxy; }

    void setGrouping(bool on);
    bool grouping() const { return m_grouping; }
    void setgroupMatchCnt(int n);
    int groupMatchCnt() const { return m_groupMatchCnt; }
    void setGroupOverride(const QString& sizes);
    QString groupOverride() const { return m_groupOverride; }
    const QList<quint16>& getGroupOverride() const { return m_groupSizes; }

    void reMapping(int from, int to, int base);
    void mappingsDelete();
    int calculateValueFromIndex(int position) const;
    void setHardwareProxy(CHardwareWidget* w);
    void createDynamicStringList();

    // The cached-pixmap drawing: the picture is the button's text, with no lookup.
    void polish();
    void drawAll(QPainter* p);
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    QPixmap lookupPixmapInCache();
    void updateErasePixmap(QPixmap* pm);

    // TMemProxy
    void connectMemAPI() override;

signals:
    void selectionChanged(int position);
    void selectionChanged(int position, CPopup* popup);
    void updateTableId(int table);
    void closePopup();

public slots:
    void process(const UINT8* data, int kind, UInt32 arg) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    QString labels() const { return m_labels.join(QLatin1Char(';')); }
    int columnsCount() const { return m_columnsCount; }
    QSize labelSize() const { return m_labelSize; }
    int cellMargin() const { return m_cellMargin; }
    int cellSpacing() const { return m_cellSpacing; }
    int tableId() const { return m_tableId; }
    QColor buttonTextColor() const { return m_buttonTextColor; }
    void setLabels(const QString& text);
    void setColumnsCount(int n);
    void setLabelSize(const QSize& size);
    void setCellMargin(int margin);
    void setCellSpacing(int spacing);
    void setSelection(int position);
    void setSelectText(int value);
    void updateErasePixmapBridge();
    void setTableId(int table);
    void setButtonTextColor(const QColor& color);
    void dynamicPopup();
    void removeMenuEntry(int position);

protected:
    bool event(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    virtual void enabledChange(bool oldEnabled);
    virtual void drawButton(QPainter* p);

private:
    // The position of a parameter value: its place in the value list, or the value itself.
    int positionOfValue(int value) const;
    void showLabelOf(int position);

    QStringList m_labels;
    std::unique_ptr<QList<int>> m_values;
    bool m_disableAutoHide = false;
    int m_columnsCount = 12;
    QSize m_labelSize = QSize(37, 16);
    int m_cellMargin = 3;
    int m_cellSpacing = 1;
    int m_tableId = 0;
    int m_selection = -1;
    QPointer<CHardwareWidget> m_proxy;
    QColor m_buttonTextColor = QColor(165, 207, 211);
    QString m_groupOverride;
    QList<quint16> m_groupSizes;
    bool m_grouping = false;
    int m_groupMatchCnt = 1;
    QPointer<CPopupItem> m_window;
    // Set while a named address that names no parameter keeps the button disabled.
    bool m_disabledByAddress = false;
};
