#pragma once

#include "widgets/COnOffKey.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

class CSimpleNotifier;

// The toggle key of the effect and channel editors drawn from one vertical strip of frames:
// one console parameter switched between 0 and an on-value, with inverted logic, bit-mask
// linking after a question, channel select keys that blink while their pair partner is
// current, and a refer list that makes the key stand for a group of parameters when copying,
// pasting and resetting.
class COnOffButtonImages : public COnOffKey
{
    Q_OBJECT
    Q_PROPERTY(QPixmap image READ image WRITE setImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(bool reverse READ reverse WRITE setReverse)
    Q_PROPERTY(QRect effective READ effective WRITE setEffective)
    Q_PROPERTY(
        QString referNamedAddressList READ referNamedAddressList WRITE setReferNamedAddressList)

public:
    explicit COnOffButtonImages(QWidget* parent = nullptr, const char* name = nullptr,
                                Qt3::WFlags f = 0);

    QPixmap image() const { return m_image; }
    int nSubImages() const { return m_nSubImages; }
    bool reverse() const { return m_reverse; }
    QRect effective() const { return m_effective; }
    QString referNamedAddressList() const { return m_referList; }
    bool isPressedShown() const { return m_pressed; }
    int referNotifierCount() const { return int(m_referNotifiers.size()); }

    // The frames of the strip: off, on, pressed while on, pressed while off.
    int offIndex() const { return m_offIndex; }
    int onIndex() const { return m_onIndex; }
    int pressedOnIndex() const { return m_pressedOnIndex; }
    int pressedOffIndex() const { return m_pressedOffIndex; }
    // The frame the button shows now.
    int imageIndex() const;

    // The cached-pixmap drawing.
    QString classifyState() const;
    QPixmap lookupPixmapInCache() override;
    void repaintScreenPrimitive(QPainter& p, const QRect* r) override;

signals:
    void reset2Defaults();

public slots:
    void setReferNamedAddressList(const QString& list);
    void setReverse(bool on);
    void setImage(const QPixmap& pm);
    void setnSubImages(int n);
    void setEffective(const QRect& r) { m_effective = r; }

protected:
    // Whether a valid sensitive area leaves the position out.
    bool outsideEffective(const QPoint& pos) const;
    bool sensitiveAt(const QPoint& pos) const override { return !outsideEffective(pos); }
    QWidget* questionParent() override { return this; }
    // A key that stands for a group never writes a parameter of its own.
    bool writesOwnParameter() const override { return m_referList.isEmpty(); }
    bool processOther(const UINT8* data, int kind) override;
    void bindMore() override { rebuildReferNotifiers(); }
    const QLoggingCategory& logCategory() const override;

    // The frames the strip shows; a derived face changes them per press.
    int m_onIndex = 2;
    int m_offIndex = 0;
    int m_pressedOnIndex = 1;
    int m_pressedOffIndex = 1;

private:
    void reAdjust();
    void setPictureIndex(int n);
    void rebuildReferNotifiers();

    QPixmap m_image;
    QRect m_effective;
    QList<QPointer<CSimpleNotifier>> m_referNotifiers;
    QString m_referList;
    int m_nSubImages = 3;
    bool m_reverse = false;
};
