/*
 * Declares a lamp whose picture follows from four stored inputs: level, online flag, on state and
 * threshold. The slots that receive them store one input and derive the picture number again, and
 * reset and binding go back to picture 0. Table, subscription and notifiers belong to the binding
 * and are renewed by connectMemAPI.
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

class CSimpleNotifier;
class QRect;

// A three-state lamp comparing a console meter with a threshold, as the gate lamp of a
// channel strip: picture 0 while inactive, 1 at or above the threshold, 2 below it. The level
// comes from the server's meter observer; the on state and the threshold are two further
// parameters. The lamp never writes parameters.
class CThresholdMeter : public CMeterWidget
{
    Q_OBJECT
    Q_PROPERTY(QString imageList READ imageList WRITE setImageList)
    Q_PROPERTY(QString pathPrefix READ pathPrefix WRITE setPathPrefix)
    Q_PROPERTY(int meterThresholdTableId READ meterThresholdTableId WRITE setMeterThresholdTableId)
    Q_PROPERTY(int thresholdLevel READ thresholdLevel WRITE setThresholdLevel)
    Q_PROPERTY(int value READ currentImage)
    Q_PROPERTY(QString stateNamedAddress READ stateNamedAddress WRITE setStateNamedAddress)
    Q_PROPERTY(
        QString thresholdNamedAddress READ thresholdNamedAddress WRITE setThresholdNamedAddress)

public:
    explicit CThresholdMeter(QWidget* parent = nullptr, const char* name = nullptr,
                             Qt3::WFlags f = 0);
    ~CThresholdMeter() override;

    // Gives the names as kept, not as set: "a;;b" reads back as "a;b".
    QString imageList() const { return m_imageNames.join(QLatin1Char(';')); }
    QString pathPrefix() const { return m_pathPrefix; }
    int meterThresholdTableId() const { return m_tableId; }
    int thresholdLevel() const { return m_thresholdLevel; }
    QString stateNamedAddress() const { return m_stateAddress; }
    QString thresholdNamedAddress() const { return m_thresholdAddress; }
    // The picture on show. It can differ from thresholdState(), for instance after resetMeter or
    // when the list has too few pictures.
    int currentImage() const { return m_currentImage; }
    int highestThresholdIndex() const { return m_highestIndex; }
    bool isOnline() const { return m_online; }
    // Null without an address or a binding. The lamp deletes its notifiers when it is rebound or
    // disconnected, so callers must not keep the pointer.
    CSimpleNotifier* stateNotifier() const { return m_stateNotifier; }
    CSimpleNotifier* thresholdNotifier() const { return m_thresholdNotifier; }
    // 0 inactive, 1 at or above the threshold, 2 below it.
    int thresholdState() const;

    // The cached-pixmap drawing.
    QString classifyState() const;
    QPixmap lookupPixmapInCache() override;
    void repaintScreenPrimitive(QPainter& p, const QRect* r) override;

    // TMemProxy
    virtual void connectMemAPI() override;
    virtual void disconnectMemAPI() override;

public slots:
    // Handles kind 0 and ignores other kinds; data may be null, which evaluates the stored level
    // again.
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void resetMeter();
    void setImageList(const QString& list);
    void setPathPrefix(const QString& prefix);
    void triggerUpdate();
    void changeState(int state);
    void changeThreshold(int threshold);
    void setStateNamedAddress(const QString& address);
    void setThresholdNamedAddress(const QString& address);
    void onlineChange(bool on);
    void setThresholdLevel(int level);
    void setMeterThresholdTableId(int id);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void setupMeterThresholdTable();
    void setCurrentImage(int index);
    void adjustParams();
    void deleteNotifiers();

    QStringList m_imageNames;
    QString m_pathPrefix;
    // In the order of m_imageNames; the index is the state number.
    QList<QPixmap> m_pictures;
    // Two message bytes joined, the first shifted up by 7 bits.
    int m_rawLevel = 0;
    int m_currentImage = 0;
    QString m_stateAddress;
    QString m_thresholdAddress;
    CSimpleNotifier* m_stateNotifier = nullptr;
    CSimpleNotifier* m_thresholdNotifier = nullptr;
    // Any value other than 0 counts as on.
    int m_state = 0;
    // An index into m_table once its sign is dropped, not a level.
    int m_threshold = 0;
    int m_highestIndex = 0;
    bool m_online = false;
    std::uint16_t m_thresholdLevel = 0;
    int m_tableId = 0;
    // Points either at the member above or at the server's table, which is not owned here. In the
    // first case setThresholdLevel takes effect without rebinding.
    const std::uint16_t* m_table = &m_thresholdLevel;
    // True from posting an observer event until process runs on the main thread.
    bool m_eventPosted = false;
    MeterSubscription m_subscription;
};
