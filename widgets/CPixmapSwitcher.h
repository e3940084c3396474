#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

// Shows one picture of a list: one of two tape machines, a page of a tabbed picture. A click
// into its tab strip can choose the picture; a second group of pictures can stand for the
// same numbers.
class CPixmapSwitcher : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString imageList READ imageList WRITE setImageList)
    Q_PROPERTY(QString pathPrefix READ pathPrefix WRITE setPathPrefix)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages DESIGNABLE false)
    Q_PROPERTY(bool usesPalleteBitmap READ usesPalleteBitmap WRITE setUsesPalleteBitmap)
    Q_PROPERTY(bool tabbed READ tabbed WRITE setTabbed)
    Q_PROPERTY(QRect tabArea READ tabArea WRITE setTabArea)

public:
    explicit CPixmapSwitcher(QWidget* parent = nullptr, const char* name = nullptr,
                             Qt3::WFlags f = 0);

    int getCurrentImageID() const { return m_current; }
    bool imageGroup() const { return m_imageGroup; }
    const QList<QPixmap>& pictures() const { return m_pictures; }
    // The list entry that number n shows; -1 when it lies outside the list.
    int pictureIndex(int n) const;
    // The picture shown now; null when the number has none.
    QPixmap shownPicture() const;
    void adjustParams();
    void updateHeight();

signals:
    void indexChanged(int index);

public slots:
    QString imageList() const { return m_imageList.join(QLatin1Char(';')); }
    QString pathPrefix() const { return m_pathPrefix; }
    int nSubImages() const { return m_nSubImages; }
    bool usesPalleteBitmap() const { return m_usesPalleteBitmap; }
    QRect tabArea() const { return m_tabArea; }
    bool tabbed() const { return m_tabbed; }
    void setImageList(const QString& list);
    void setPathPrefix(const QString& prefix);
    void setnSubImages(int n);
    void setUsesPalleteBitmap(bool on);
    void setTabArea(const QRect& r) { m_tabArea = r; }
    void setTabbed(bool on) { m_tabbed = on; }
    void setCurrentImage(int n);
    void toggleImage();
    void toggleVisible();
    void setImageGroup(bool on) { m_imageGroup = on; }
    void updateDimensions();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // List entry i, or null when the list has none.
    QPixmap entry(int i) const;
    void setBackgroundPicture(const QPixmap& pm);

    QStringList m_imageList;
    QString m_pathPrefix;
    QList<QPixmap> m_pictures;
    int m_current = 0;
    int m_nSubImages = 1;
    bool m_imageGroup = false;
    bool m_usesPalleteBitmap = false;
    bool m_tabbed = false;
    QRect m_tabArea;
};
