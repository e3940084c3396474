#pragma once

#include <QDataStream>
#include <QMap>
#include <QUuid>
#include <QVariant>

#include <cstdint>

class TMemAPIBasic;

// The editor's settings that travel with its document: device number, which selections
// follow between editor and console, confirmations, the MIDI ports, window control and
// sound mode. Keys never set read their default.
class TSystemPreferences
{
public:
    static constexpr int kDeviceNumber = 1;
    static constexpr int kSendSelectedChannel = 2;
    static constexpr int kFollowSelectedChannel = 3;
    static constexpr int kSendSelectedLayer = 4;
    static constexpr int kFollowSelectedLayer = 5;
    static constexpr int kConfirmPatchChange = 6;
    static constexpr int kConfirmStore = 7;
    static constexpr int kConfirmRecall = 8;
    static constexpr int kMidiInputPort = 9;
    static constexpr int kMidiOutputPort = 10;
    static constexpr int kRemoteWindowControl = 11;
    static constexpr int kSoundMode = 12;

    TSystemPreferences();

    void setOwner(TMemAPIBasic* owner) { m_owner = owner; }
    void initDefaults();
    void setDefault(int key, const QVariant& value) { m_defaults.insert(key, value); }
    QVariant getDefault(int key) const { return m_defaults.value(key); }
    QVariant getProperty(int key) const;
    void setProperty(int key, const QVariant& value);
    QUuid getGUID(bool output) const;
    // Bit 0..5: keys 2, 3, 4, 5, 11, 12 non-zero; bits 8..15: key 1's value.
    std::uint32_t flags() const { return m_flags; }

    void saveViaStream(QDataStream& stream, bool unused = false) const;
    void loadViaStream(QDataStream& stream, bool keepPorts);

private:
    void updateFlags(int key, const QVariant& value);

    std::uint32_t m_flags = 0;
    QMap<int, QVariant> m_values;
    QMap<int, QVariant> m_defaults;
    TMemAPIBasic* m_owner = nullptr;
    int m_loading = 0;
};
