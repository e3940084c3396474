#pragma once

#include "server/TMemProxy.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class QDataStream;
class QPainter;
class QRect;

// What every meter shares: a widget bound to one console meter that never writes, drawn
// through the cached-pixmap protocol. A meter keeps its pictures: it draws through
// repaintScreenPrimitive and lookupPixmapInCache.
class CMeterWidget : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    QObject* proxyObject() override { return this; }

    // The cached-pixmap drawing.
    void polish();
    virtual QPixmap lookupPixmapInCache() = 0;
    virtual void repaintScreenPrimitive(QPainter& p, const QRect* r) = 0;
    void updateErasePixmap(QPixmap* pm);

    // TMemProxy
    // Meters never write: copy, paste and reset do nothing.
    void copyParameters(QDataStream&, unsigned long) override {}
    void pasteParameters(const QDataStream&, unsigned long) override {}
    void reset2defaults(unsigned long) override {}
    void reset2AltDefaults(unsigned long) override {}

public slots:
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;

protected:
    explicit CMeterWidget(QWidget* parent) : QWidget(parent) {}

    bool event(QEvent* e) override;
};
