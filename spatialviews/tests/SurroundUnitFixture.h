#pragma once

#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "model/MemStatus.h"
#include "model/NS_LookupUtility.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"

#include <QMutexLocker>

#include <memory>
#include <mutex>
#include <vector>

// What the spatial views' tests hold: a fresh editor model linked to the emulated console, with
// one effect unit holding a surround effect. Neither side takes those types as a change (the
// type check refuses them outside a recall), so the unit gets its type the way an opened file
// gives it: the console's current scene is read as a record, as a file saved from it holds it,
// the type written into the record, and the record delivered into both sides as a file load
// delivers it.
class SurroundUnitFixture
{
public:
    static constexpr int kEarlyReflection = 62;
    static constexpr int kAutoDoppler = 63;
    static constexpr int kFieldRotation = 64;
    static constexpr int kEffectTypeIndex = 49;
    // kEffectParam1 is the effect element's index 16: kEffectParam n is index n + 15.
    static constexpr int kFirstParamIndex = 16;
    static constexpr int kParams = 32;

    // Once for the test case: the element lookup and the pictures.
    static void initTestCase()
    {
        NS_LookupUtility::AddRef();
        qInitImages_hv2_briscai_resources();
    }

    static constexpr std::uint32_t kScenes = 0;

    static int paramIndex(int n) { return kFirstParamIndex + n - 1; }

    // The unit loaded with the type on the console and in the editor; true once both hold it.
    bool init(int unit, int type)
    {
        m_unit = unit;
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(false);
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<ConsoleLink::Link>(*m_server, *m_console);
        std::vector<std::uint8_t> record;
        {
            QMutexLocker<TMemAPI> guard(m_server.get());
            if (!sceneRecordWithType(m_console->memory(), unit, type, &record) ||
                !loadAsFileDoes(*m_server->memory(), record))
                return false;
        }
        if (!loadAsFileDoes(m_console->memory(), record) || editorType() != type ||
            consoleType() != type)
            return false;
        // The words a reverb left in the unit, limited to the surround type's ranges, on both
        // sides: a test then starts from words the type can hold, the same at both ends.
        for (int n = 1; n <= kParams; ++n) {
            const int value = editorParam(n);
            modelSets(n, value);
            if (!m_console->set(kEffect, std::uint32_t(paramIndex(n)), std::uint32_t(unit), value))
                return false;
        }
        return inStep() && editorType() == type && consoleType() == type;
    }
    void cleanup()
    {
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    // The console's current scene as a record, as a file saved from it holds it, with the
    // unit's type written in; false when the record could not be read or written.
    static bool sceneRecordWithType(CMixerMemory& memory, int unit, int type,
                                    std::vector<std::uint8_t>* record)
    {
        CLibraryBase* scenes = memory.Library(kScenes);
        if (!scenes)
            return false;
        record->assign(scenes->GetDataSize(), 0);
        if (record->empty() ||
            scenes->GetCurrentData(0, 0, record->data(), std::uint32_t(record->size())) != 0)
            return false;
        const int written = scenes->InsertIndParamToBuf(kEffect, kEffectTypeIndex,
                                                        std::uint32_t(unit), type, record->data());
        if (written != kMemStatusOK && written != kMemStatusSameParam)
            return false;
        // A file's record carries its checksum; one written into is summed again.
        return scenes->SetCheckSumToBuffer(record->data(), std::uint32_t(record->size())) == 0;
    }
    // The record delivered into a console memory as the current scene of an opened file is.
    static bool loadAsFileDoes(CMixerMemory& memory, const std::vector<std::uint8_t>& record)
    {
        // Every plane a file load delivers.
        constexpr std::uint32_t kLoadPlanes = 8159;
        CLibraryBase* scenes = memory.Library(kScenes);
        return scenes && scenes->SetCurrentData(0, 0, kLoadPlanes, record.data(),
                                                std::uint32_t(record.size()), 0) == 0;
    }

    CEmulatedConsole& console() { return *m_console; }
    TMemAPI& server() { return *m_server; }
    int unit() const { return m_unit; }

    int editorType() const
    {
        return m_server->getIndParam(kEffect, kEffectTypeIndex, m_unit) & 0xFF;
    }
    int consoleType() const
    {
        return m_console->value(kEffect, kEffectTypeIndex, std::uint32_t(m_unit)) & 0xFF;
    }

    // kEffectParam n of the unit, in the editor and at the console.
    int editorParam(int n) const
    {
        return m_server->getIndParam(kEffect, std::uint32_t(paramIndex(n)), m_unit);
    }
    int consoleParam(int n) const
    {
        return m_console->value(kEffect, std::uint32_t(paramIndex(n)), std::uint32_t(m_unit));
    }
    // kEffectParam n changed in the editor's model as a change from the console arrives: bound
    // widgets follow, nothing is sent.
    void modelSets(int n, int value)
    {
        m_server->setIndParam(kEffect, paramIndex(n), m_unit, value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
    }
    // kEffectParam n changed at the console's surface, once the editor has it.
    bool consoleSets(int n, int value)
    {
        return m_console->set(kEffect, std::uint32_t(paramIndex(n)), std::uint32_t(m_unit),
                              value) &&
               runHostLoopUntil([&] { return editorParam(n) == value; });
    }
    // The console's echoes settled: both sides hold the same kEffectParam words.
    bool inStep()
    {
        return runHostLoopUntil([&] {
            for (int n = 1; n <= kParams; ++n)
                if (consoleParam(n) != editorParam(n))
                    return false;
            return true;
        });
    }

    // The messages the editor sent the console since the last clear.
    void clearSent()
    {
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        m_link->transport->sent.clear();
    }
    std::vector<std::vector<std::uint8_t>> sent()
    {
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        return m_link->transport->sent;
    }
    // The parameter change the editor sends for kEffectParam n of the unit.
    std::vector<std::uint8_t> paramChange(int n, std::int32_t value) const
    {
        int kind = 0;
        std::uint32_t inKind = 0;
        TMemAPI::getLibBaseInfo(kEffect, &kind, &inKind);
        return NS_SysExMessages::parameterChange(0, kind, inKind, std::uint32_t(paramIndex(n)),
                                                 std::uint32_t(m_unit), value);
    }

private:
    int m_unit = 0;
    std::unique_ptr<CEmulatedConsole> m_console;
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<ConsoleLink::Link> m_link;
};
