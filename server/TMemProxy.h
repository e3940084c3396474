#pragma once

#include "server/TMemProxyBasic.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QDataStream;
class QMouseEvent;

// The binding mix-in of every data-bound object: the named address says which console
// parameter the object follows, and a window channel picks the element, index and
// console channel out of the address's ranges.
class TMemProxy : public TMemProxyBasic
{
public:
    // One run of window channels of an address and what they bind to.
    struct Range
    {
        std::uint16_t offset = 0;
        std::int16_t size = 0;
        std::uint16_t element = 0;
        std::int16_t channelBase = 0;
        // A parameter index, or -2 "=", -3 "@", -4 "^", -1000 - i "#" from base index i.
        std::int16_t indexOrMode = 0;
        std::uint8_t kind = 0;
    };

    TMemProxy() = default;
    ~TMemProxy() override = default;

    void assignServer(TMemAPIBasic* server, int windowChannel) override;

    virtual TMemProxy* realMemoryProxy(QMouseEvent*) { return this; }
    virtual void connectMemAPI() = 0;
    virtual void disconnectMemAPI();
    virtual void copyParameters(QDataStream& s, unsigned long flags);
    virtual void pasteParameters(const QDataStream& s, unsigned long flags);
    virtual void reset2defaults(unsigned long flags);
    virtual void reset2AltDefaults(unsigned long flags);
    virtual bool getInformation(double& value, double& min, double& max, bool& valid);
    virtual void setInformation(const double& value);
    virtual void applyConnection(int windowChannel);
    virtual bool disableAutoHide() const { return false; }
    virtual QString namedAddress() const { return m_namedAddress; }
    virtual void setNamedAddress(const QString& address);
    virtual bool isUndoEnable() const { return m_undoEnabled; }
    virtual void setUndoEnable(bool on) { m_undoEnabled = on; }
    virtual int numDefaultKind() const { return m_defaultKind; }
    virtual void setNumDefaultKind(int kind) { m_defaultKind = kind; }
    virtual bool disabledUI() const { return testFlag(kUIDisabled); }
    virtual void setDisabledUI(bool on) { setFlag(kUIDisabled, on); }
    virtual void parseSymbolicAddress() const;

    bool memAPIReady() const { return m_element >= 0 && m_channel >= 0 && m_index >= 0; }
    bool registered() const { return testFlag(kRegistered); }
    bool assigned() const { return m_server != nullptr; }

    std::uint16_t rangeOffset() const { return m_rangeOffset; }
    std::int16_t element() const { return m_element; }
    std::int16_t channel() const { return m_channel; }
    std::int16_t index() const { return m_index; }
    std::uint8_t kind() const { return m_kind; }
    // Element within the kind turned into the global element; -1 for an unknown kind.
    int globalElement() const;
    // The key this binding registers under.
    unsigned long uniqueKey() const;
    const std::vector<Range>& ranges() const { return m_ranges; }

    // Raised while the server assigns and while a notifier registers or reloads.
    std::uint8_t assignmentCount() const { return m_assignmentCount; }
    void raiseAssignment() { ++m_assignmentCount; }
    void lowerAssignment()
    {
        if (m_assignmentCount > 0)
            --m_assignmentCount;
    }

    static std::int8_t readHexSignedByte(const char*& p);
    static void readString(QString& name, const char*& p, QString& sub);

protected:
    // Commands 2 and 3 of process for a binding with one value: data is the QDataStream of the
    // paste or copy. A pasted record changes value only when it fits this binding.
    void pasteRecordInto(const UINT8* data, std::int32_t& value) const;
    void copyRecordOf(const UINT8* data, std::int32_t value);
    // The value a binding with one value takes for a command of process, value being the
    // model's: 1 the default, 2 a pasted record's, 3 the model's after copying it; any other
    // command keeps value.
    std::int32_t commandValue(const UINT8* data, int command, std::int32_t value);

    // process of a binding with one value, for commands 0 to 3 (the others change nothing):
    // off the Qt thread the call is posted to come again there; a copy writes the model's
    // value into data's record; any other command gives show the value to show, the model's,
    // the default or a pasted record's. A notice is shown with the assignment raised, so that
    // it is not written back to the console.
    void showOneValue(const UINT8* data, int command,
                      const std::function<void(std::int32_t)>& show);

    // The start of process for a registered binding: false, doing nothing, when the binding is
    // not registered or not ready, and off the Qt thread, where the call is posted to come
    // again there.
    bool processNow();

    enum class Registration
    {
        NotReady,
        NoParameter,
        Registered
    };
    // connectMemAPI of a binding with one value: registers it under its key, with the
    // assignment raised, when it is ready and its address names a parameter.
    Registration registerOneValue();

    // The parse keeps its result in these; it runs from const accessors.
    mutable std::uint16_t m_rangeOffset = 0;
    mutable std::int16_t m_element = -4;
    mutable std::int16_t m_channel = -3;
    mutable std::int16_t m_index = -1;
    mutable std::uint8_t m_kind = 1;
    std::uint8_t m_assignmentCount = 0;
    mutable std::vector<Range> m_ranges;
    QString m_namedAddress;
    bool m_undoEnabled = true;
    int m_defaultKind = 1;
};

// The bodies of a bound object's binding setters. Its class declares them again, as slots that
// moc can see, and they only hand the value to TMemProxy: write TMEMPROXY_SETTER_SLOTS(Class)
// once in the class's source file instead of the three forwards.
#define TMEMPROXY_SETTER_SLOTS(Class)                                                              \
    void Class::setNamedAddress(const QString& address)                                            \
    {                                                                                              \
        TMemProxy::setNamedAddress(address);                                                       \
    }                                                                                              \
    void Class::setUndoEnable(bool on)                                                             \
    {                                                                                              \
        TMemProxy::setUndoEnable(on);                                                              \
    }                                                                                              \
    void Class::setNumDefaultKind(int kind)                                                        \
    {                                                                                              \
        TMemProxy::setNumDefaultKind(kind);                                                        \
    }
