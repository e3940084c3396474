#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QFrame>
#include <QPixmap>
#include <QString>
#include <QStringList>

// A lamp of up to nine pictures that shows one parameter's value (a state, a meter type) and
// reports clicks with the channel it shows. Its value changes only through its parameter.
class StateDisplayWidget : public QFrame, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString imageList READ imageList WRITE setImageList)
    Q_PROPERTY(QString pathPrefix READ pathPrefix WRITE setPathPrefix)
    Q_PROPERTY(bool booleanLogic READ booleanLogic WRITE setBooleanLogic)
    Q_PROPERTY(int value READ value)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    static constexpr int kPictures = 9;
    // No parameter reports this value: the first value always shows.
    static constexpr int kNoValue = static_cast<int>(0xDEADBEEF);
    // What a slot without a picture of its own shows.
    static QString placeholderName();

    explicit StateDisplayWidget(QWidget* parent = nullptr, const char* name = nullptr,
                                Qt3::WFlags f = 0);

    QObject* proxyObject() override { return this; }

    QString imageList() const { return m_imageList.join(QLatin1Char(';')); }
    QString pathPrefix() const { return m_pathPrefix; }
    bool booleanLogic() const { return m_booleanLogic; }
    int value() const { return m_value; }

    // The picture of value v.
    const QPixmap& pixmapObject(int v) const;
    void adjustParams();

    // The cached-pixmap drawing, with the stored picture as the state's picture.
    void polish();
    QPixmap lookupPixmapInCache();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);

    QSize sizeHint() const override;

    // TMemProxy
    void connectMemAPI() override;

signals:
    void clicked(int channel);

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setImageList(const QString& list);
    void setPathPrefix(const QString& prefix);
    void setValue(int v);
    void setValueFromData(int v);
    void setBooleanLogic(bool on) { m_booleanLogic = on; }

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // The picture is the erase pixmap; there is nothing to paint over it.
    void paintEvent(QPaintEvent* e) override;

private:
    QStringList m_imageList;
    QString m_pathPrefix;
    QPixmap m_pictures[kPictures];
    int m_value = kNoValue;
    bool m_booleanLogic = false;
    bool m_pressed = false;
};
