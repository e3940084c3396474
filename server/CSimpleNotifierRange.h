#pragma once

#include "server/CSimpleNotifier.h"

// A notifier that follows its parameter over a run of consecutive channels from its own.
class CSimpleNotifierRange : public CSimpleNotifier
{
    Q_OBJECT
    Q_PROPERTY(int chCount READ channelCount WRITE setChannelCount)

public:
    explicit CSimpleNotifierRange(QObject* parent = nullptr, int channelCount = 1);

    int channelCount() const { return m_channelCount; }

    void connectMemAPI() override;
    void disconnectMemAPI() override;

public slots:
    void setChannelCount(int count);

private:
    int m_channelCount;
};
