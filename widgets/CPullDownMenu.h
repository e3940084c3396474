#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>

class CMenuObject;

// A parameter's value shown as a picture (one picture per value, or one frame of a strip) that
// opens a checkable menu of texts when clicked; choosing a text sets the value.
class CPullDownMenu : public QLabel, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString imageList READ imageList WRITE setImageList)
    Q_PROPERTY(QString pathPrefix READ pathPrefix WRITE setPathPrefix)
    Q_PROPERTY(QString menuItemList READ menuItemList WRITE setMenuItemList)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages DESIGNABLE false)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    explicit CPullDownMenu(QWidget* parent = nullptr, const char* name = nullptr,
                           Qt3::WFlags f = 0);

    QObject* proxyObject() override { return this; }

    QString imageList() const { return m_imageList.join(QLatin1Char(';')); }
    QString pathPrefix() const { return m_pathPrefix; }
    QString menuItemList() const { return m_menuItemList.join(QLatin1Char(';')); }
    int nSubImages() const { return m_nSubImages; }
    int current() const { return m_current; }
    int lastMenuId() const { return m_lastMenuId; }
    const QVector<int>& itemIds() const { return m_itemIds; }
    const QList<QPixmap>& pictures() const { return m_pictures; }
    CMenuObject* menu() const { return m_menu; }
    // The number of values: the pictures, or the frames of the strip.
    int valueCount() const;
    // The menu item checked now; -1 for none.
    int checkedId() const;
    // The text of a value's item; empty when the value has none.
    QString itemText(int value) const;
    // The value a text's item stands for; -1 for a text that is no item.
    int valueOfText(const QString& text) const;

    void popup();
    void updateDimensions();
    void adjustParams();
    void updateCheck(int id);

    // TMemProxy
    void connectMemAPI() override;

signals:
    void valueChanged(int value);

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setImageList(const QString& list);
    void setPathPrefix(const QString& prefix);
    void setMenuItemList(const QString& list);
    void setnSubImages(int n);
    void setCurrentImage(int value);
    void toggleImage();
    void indexChanged(int value);
    void incMenu();
    void decMenu();

protected slots:
    void changedTheMenu(int id);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QStringList m_imageList;
    QString m_pathPrefix;
    QStringList m_menuItemList;
    QList<QPixmap> m_pictures;
    int m_current = 0;
    int m_lastMenuId = -1;
    CMenuObject* m_menu = nullptr;
    QVector<int> m_itemIds;
    int m_nSubImages = 1;
    int m_nextId = 0;
};
