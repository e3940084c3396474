#pragma once

#include "server/TMemProxy.h"
#include "spatialviews/FrotPreviewFrame.h"
#include "spatialviews/FrotPreviewMotion.h"
#include "spatialviews/FrotPreviewSettings.h"
#include "spatialviews/FrotPreviewShapes.h"
#include "spatialviews/FrotPreviewTables.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class CSimpleNotifier;
class QPaintEvent;
class QPainter;
class QTimer;

// The small animated picture of the field-rotation editor that shows how the effect moves the
// sound field by itself: the radius, the R ratio, the offset and the degree each run between
// their key 1 and key 2 at their own speed in their own playback mode. A 45 ms timer steps the
// motion and the picture shows the field over its window's background: a cyan ellipse with its
// rotation line, the two offset keys and the path between them. It only reads the effect's
// parameters; it writes nothing.
class CFrotPreview : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)

public:
    // The preview's centre, widget pixels.
    static constexpr QPoint GraphCenter = FrotPreviewShapes::GraphCenter;
    // Element kEffect: every parameter the preview follows is one of its words.
    static constexpr int kEffectElement = 87;

    explicit CFrotPreview(QWidget* parent = nullptr, const char* name = nullptr);
    ~CFrotPreview() override;

    QObject* proxyObject() override { return this; }
    void connectMemAPI() override;
    void disconnectMemAPI() override;
    QString namedAddress() const override { return TMemProxy::namedAddress(); }

    const FrotPreviewSettings& settings() const { return m_settings; }
    const FrotPreviewMotion& motion() const { return m_motion; }
    const FrotPreviewTables& tables() const { return m_tables; }
    // What the next paint draws.
    const FrotPreviewFrame& currentFrame() const { return m_frame; }
    QTimer* rateTimer() const { return m_rateTimer; }
    // The notifiers of the present binding, one per parameter followed.
    const QList<CSimpleNotifier*>& notifiers() const { return m_notifiers; }

public slots:
    void setIpModeOffset(int);
    void setRotMode(int);
    void setRadiusKey1(int);
    void setRadiusKey2(int);
    void setRratioKey1(int);
    void setRratioKey2(int);
    void setOffsetXKey1(int);
    void setOffsetXKey2(int);
    void setOffsetYKey1(int);
    void setOffsetYKey2(int);
    void setSpRadius(int);
    void setSpRRatio(int);
    void setSpOffset(int);
    void setSpDegree(int);
    void setPbModeRadius(int);
    void setPbModeRRatio(int);
    void setPbModeOffset(int);
    void setPbModeDegree(int);
    void setRadius(int);
    void setRratio(int);
    void setOffsetX(int);
    void setOffsetY(int);
    void setDegree(int);
    void setDegreeStep(int step);
    void process(const UINT8* data, int command, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private slots:
    void rateTimerSlot();

private:
    void polish();
    void repaintScreenPrimitive(QPainter& p);
    void drawBackground(QPainter& p);
    // The effect's word at index of element kEffect on the preview's unit; false, leaving
    // value alone, while the preview is not bound.
    bool read(int index, long& value) const;
    // kEffectParam n read and converted into field; false while the preview is not bound.
    bool readInto(int n, int& field, int (*convert)(long)) const;
    // What follows a change of a key, and of the current value of an aspect.
    void keyChanged();
    void currentChanged(int aspect);
    void setAutoPrevBuffer();
    void checkOnceMode();
    void getCurrAutoPrevData();
    void deleteNotifiers();

    FrotPreviewSettings m_settings;
    FrotPreviewMotion m_motion;
    FrotPreviewTables m_tables;
    FrotPreviewFrame m_frame;
    QTimer* m_rateTimer = nullptr;
    QList<CSimpleNotifier*> m_notifiers;
};
