#pragma once

#include "server/CSimpleNotifier.h"

// The notifier that guards the host's commands; found by its object name.
class CHalvrdNotifier : public CSimpleNotifier
{
    Q_OBJECT

public:
    explicit CHalvrdNotifier(QObject* parent = nullptr);

    static const char* objectNameText() { return "Hlvrd Notifier Object"; }

public slots:
    void process(const UINT8* data, int command, UInt32 flags) override;
    // Writes every value given, even a repeated one, and tells nobody.
    void setValue(int value) override;
};
