#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"
#include "widgets/CSlider.h"

#include <QPixmap>
#include <QString>

// The channel fader: one console parameter on a slider drawn from a thumb picture over its
// parent's background. Its travel follows the console's fader law, so that equal distances
// are equal steps of the console's own fader, and it hands the text of its value to a label.
class CFader : public CSlider, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QPixmap thumbImage READ thumbImage WRITE setThumbImage)
    Q_PROPERTY(bool flipValues READ flipValues WRITE setFlipValues)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    explicit CFader(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CFader() override;

    QObject* proxyObject() override { return this; }

    QPixmap thumbImage() const { return m_thumbImage; }
    bool flipValues() const { return m_flipValues; }
    bool reloadPending() const { return m_reload; }

    // The cached-pixmap drawing; faders drawn otherwise replace it.
    void polish();
    virtual QString classifyState() const;
    virtual QPixmap lookupPixmapInCache();
    virtual void repaintScreenPrimitive(QPainter& p, const QRect* r);
    virtual void updateErasePixmap(QPixmap* pm);

    QSize sizeHint() const override;

    QRect sliderRect() const override;
    int applyFlipedTransformation(int v) const override;
    int getSlideLength() const override;
    int getSlideThickness() const override;
    int available() const override;
    int tableId() const override { return m_tableId; }

    // TMemProxy
    void connectMemAPI() override;

signals:
    void textualValueChange(const QString& text);

public slots:
    void process(const UINT8* data, int kind, UInt32 arg) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setThumbImage(const QPixmap& pm);
    void setFlipValues(bool on);
    void setTableId(int table);

protected:
    // A fader with the given range and travel before the first notification.
    CFader(int minValue, int maxValue, int lineStep, int pageStep, int value,
           Qt::Orientation orientation, QWidget* parent, const char* name, Qt3::WFlags f);

    // The console's fader law, flips included: the linear travel value of parameter value v,
    // and the parameter value of travel value v. The identity without a server.
    int linearFromParameter(int v) const;
    int parameterFromLinear(int v) const;

    bool event(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // The fader keeps its look when its window is activated or deactivated.
    void windowActivationChange(bool) {}

    void valueChange() override;
    int positionFromValue(int v) const override;
    int valueFromPosition(int position) const override;

private:
    // Whether the binding names a parameter the server can read and write for its channel.
    bool boundToParameter() const;
    // The channel whose display rule applies: the bound channel counted from the first
    // channel of its address entry.
    int displayChannel() const;

    QPixmap m_thumbImage;
    bool m_flipValues = false;
    int m_tableId = 5;
    bool m_reload = false;
    // Set when the fader disabled itself for an address that names no parameter.
    bool m_disabledForAddress = false;
};
