/*
 * Keeps a list of pictures together with the picture and frame now shown and the level position
 * that goes with them. Data from the server enters through process, while connectMemAPI and
 * disconnectMemAPI begin and end the binding. The setters are slots behind Qt properties, so a
 * form can fill them in one at a time. Beside the level position stand two tables of 16-bit
 * entries, one reached through a pointer and one held by the widget itself.
 */
#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"
#include "widgets/CMeterWidget.h"
#include "widgets/MeterSubscription.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

class QRect;

// A console meter drawn as one frame out of a strip of frames, the frame chosen by the level
// (the level and gain-reduction meters of the effect editors). The levels come from the
// server's meter observer while the meter is bound; the meter never writes parameters.
class CPixmapMeter : public CMeterWidget
{
    Q_OBJECT
    Q_PROPERTY(QString imageList READ imageList WRITE setImageList)
    Q_PROPERTY(QString pathPrefix READ pathPrefix WRITE setPathPrefix)
    Q_PROPERTY(SubDirection subDirection READ subDirection WRITE setSubDirection)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(QString boundList READ boundList WRITE setBoundList)
    Q_PROPERTY(int meterTableId READ meterTableId WRITE setMeterTableId)

public:
    enum SubDirection
    {
        ColImages = 0, // frames stacked from top to bottom
        RowImages = 1  // frames side by side
    };
    // Registers the enumerators with Qt's meta-object system, which lets the subDirection property
    // be set by name as well as by number.
    Q_ENUM(SubDirection)

    explicit CPixmapMeter(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CPixmapMeter() override;

    // Rebuilt from the separate names on each call: a.png and b.png give a.png;b.png, and an empty
    // list gives an empty string.
    QString imageList() const { return m_imageNames.join(QLatin1Char(';')); }
    QString pathPrefix() const { return m_pathPrefix; }
    SubDirection subDirection() const { return m_subDirection; }
    int nSubImages() const { return m_nSubImages; }
    QString boundList() const { return m_boundList; }
    int meterTableId() const { return m_meterTableId; }
    int currentFrame() const { return m_currentFrame; }
    int currentImage() const { return m_currentImage; }
    int levelIndex() const { return m_levelIndex; }
    int highestLevelIndex() const { return m_highestLevelIndex; }
    int pictureCount() const { return int(m_pictures.size()); }

    // The cached-pixmap drawing.
    QString classifyState() const;
    QPixmap lookupPixmapInCache() override;
    void repaintScreenPrimitive(QPainter& p, const QRect* r) override;

    // TMemProxy
    virtual void connectMemAPI() override;
    virtual void disconnectMemAPI() override;

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    virtual void setCurrentImage(int index);
    virtual void resetMeter();
    virtual void onlineChange(bool on);
    void setImageList(const QString& list);
    void setPathPrefix(const QString& prefix);
    void setBoundList(const QString& list);
    void setMeterTableId(int id);
    void setSubDirection(SubDirection direction);
    void setnSubImages(int n);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void setupMeterTable();
    void applyBoundList();
    void adjustParams();
    bool validPicture() const;
    void unsubscribe();

    // Owns nothing, so the entries it points at must outlive its use; null until a table is
    // assigned.
    const std::uint16_t* m_table = nullptr;
    bool m_usesBoundTable = true;
    int m_highestLevelIndex = 0;
    QStringList m_imageNames;
    QString m_pathPrefix;
    QString m_boundList;
    QList<QPixmap> m_pictures;
    // Holds one entry of 0 from the start, so position 0 can be read before a list is set.
    std::vector<std::uint16_t> m_boundTable = {0};
    int m_levelIndex = 0;
    int m_currentImage = 0;
    int m_currentFrame = 0;
    int m_nSubImages = 1;
    int m_meterTableId = 0;
    SubDirection m_subDirection = ColImages;
    bool m_eventPosted = false;
    // Declared last and therefore destroyed first, while the tables and pictures above still
    // exist.
    MeterSubscription m_subscription;
};
