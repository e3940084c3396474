#pragma once

#include "server/TMemProxy.h"

#include <QObject>
#include <QString>

class TMemAPIBasic;

// Follows one console parameter without a widget: reports its value through valueChanged
// and writes values given to setValue back to the console.
class CSimpleNotifier : public QObject, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)

public:
    explicit CSimpleNotifier(QObject* parent = nullptr);

    // A notifier under owner on address; valueChanged feeds owner's slot when one is given,
    // and a channel of 0 or more binds it at once.
    static CSimpleNotifier* Create(TMemAPIBasic& server, QObject* owner, const QString& address,
                                   int channel, const char* slot);

    QObject* proxyObject() override { return this; }

    void connectMemAPI() override;

    // Re-reads the model when bound; the value held.
    int getValue();
    int value() const { return m_value; }
    void triggerValueChanged();

    // No parameter has this value: the first setValue always writes.
    static constexpr int kUnset = static_cast<int>(0xDEADBEEF);

signals:
    void valueChanged(int value);
    void valueChangedObj(int value, CSimpleNotifier* notifier);

public slots:
    void process(const UINT8* data, int command, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    virtual void setValue(int value);

protected:
    // The model value of the binding; the binding must be ready and assigned.
    int modelValue() const;
    // Writes value unless the binding is being assigned or reloaded.
    void writeBack(int value);

    int m_value = kUnset;
};
