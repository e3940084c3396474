#pragma once

#include "server/TMemProxy.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <cstdint>

// Follows the character parameters of a channel or module name and reports whole names.
// A name whose characters end at index 19 has a 4-character short name before its
// 16-character long name; any other name has only the 16 characters.
class TNameObserver : public QObject, public TMemProxy
{
    Q_OBJECT

public:
    TNameObserver(QObject* parent, const QString& address, int first, int last);

    QObject* proxyObject() override { return this; }
    void connectMemAPI() override;
    void disconnectMemAPI() override;

    bool hasShortName() const { return m_last == 19; }
    int firstIndex() const { return m_first; }
    int lastIndex() const { return m_last; }

    // Reloads the names from the model; runs on the Qt thread.
    void emitChanges();

signals:
    void nameChange(bool shortName, const QString& name);

public slots:
    void process(const UINT8* data, int length, UInt32 flags) override;
    void setLongName(const QString& name) { setName(false, name); }
    void setShortName(const QString& name) { setName(true, name); }
    void setName(bool shortName, const QString& name);
    QString getName() { return getName(false); }
    QString getName(bool shortName);

private:
    // First index and character count of a layout part, relative to the binding's index.
    int partStart(bool shortName) const;
    int partCount(bool shortName) const;
    void reloadNames();

    std::uint8_t m_first;
    std::uint8_t m_last;
    std::uint16_t m_pendingReloads = 0;
    QString m_shortName;
    QString m_longName;
    QRecursiveMutex m_mutex;
};
