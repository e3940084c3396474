#pragma once

#include "SurroundUnitLoad.h"

#include "ElementNumbers.h"
#include "appserver/CApplication.h"
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QtGlobal>

#include <memory>
#include <mutex>
#include <vector>

// What the spatial views' tests hold: a fresh editor model linked to the emulated console, with
// effect units holding a surround effect. Neither side takes those types as a change (the type
// check refuses them outside a recall), so a unit gets its type the way an opened file gives it
// (SurroundUnitLoad.h), on both sides. The console's changes arrive on the input thread and
// reach the bound notifiers as Qt events, which the host's application delivers on its timer as
// runHostLoopUntil plays the host: a test using the fixture runs under APPSERVER_TEST_MAIN.
class SurroundUnitFixture
{
public:
    static constexpr int kEarlyReflection = SurroundUnitLoad::kEarlyReflection;
    static constexpr int kAutoDoppler = SurroundUnitLoad::kAutoDoppler;
    static constexpr int kFieldRotation = SurroundUnitLoad::kFieldRotation;
    static constexpr int kEffectTypeIndex = SurroundUnitLoad::kEffectTypeIndex;
    // kEffectParam1 is the effect element's index 16: kEffectParam n is index n + 15.
    static constexpr int kFirstParamIndex = 16;
    static constexpr int kParams = 32;
    static constexpr std::uint32_t kScenes = SurroundUnitLoad::kScenes;

    // Once for the test case: the element lookup and the pictures.
    static void initTestCase()
    {
        NS_LookupUtility::AddRef();
        qInitImages_hv2_briscai_resources();
    }

    static int paramIndex(int n) { return kFirstParamIndex + n - 1; }

    // The unit loaded with the type on the console and in the editor; true once both hold it
    // with the same words.
    bool init(int unit, int type)
    {
        // Under a plain QApplication nothing delivers those events: every notifier would stay
        // deaf to the console while the model shows its changes.
        if (!dynamic_cast<CApplication*>(QCoreApplication::instance())) {
            qWarning("SurroundUnitFixture: the test must run under the host's application "
                     "(APPSERVER_TEST_MAIN)");
            return false;
        }
        m_unit = unit;
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(false);
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<ConsoleLink::Link>(*m_server, *m_console);
        return load(unit, type);
    }
    // One more unit (of the same console and editor) loaded with a type the same way.
    bool load(int unit, int type)
    {
        std::vector<std::uint8_t> record;
        {
            QMutexLocker<TMemAPI> guard(m_server.get());
            if (!sceneRecordWithType(m_console->memory(), unit, type, &record) ||
                !loadAsFileDoes(*m_server->memory(), record))
                return false;
        }
        if (!loadAsFileDoes(m_console->memory(), record) || editorType(unit) != type ||
            consoleType(unit) != type)
            return false;
        // The words a reverb left in the unit, limited to the surround type's ranges, on both
        // sides: a test then starts from words the type can hold, the same at both ends.
        for (int n = 1; n <= kParams; ++n) {
            const int value = editorParam(n, unit);
            modelSets(n, value, unit);
            if (!m_console->set(kEffect, std::uint32_t(paramIndex(n)), std::uint32_t(unit), value))
                return false;
        }
        return inStep(unit) && editorType(unit) == type && consoleType(unit) == type;
    }
    void cleanup()
    {
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    static bool sceneRecordWithType(CMixerMemory& memory, int unit, int type,
                                    std::vector<std::uint8_t>* record)
    {
        return SurroundUnitLoad::sceneRecordWithType(memory, unit, type, record);
    }
    static bool loadAsFileDoes(CMixerMemory& memory, const std::vector<std::uint8_t>& record)
    {
        return SurroundUnitLoad::loadAsFileDoes(memory, record);
    }

    CEmulatedConsole& console() { return *m_console; }
    TMemAPI& server() { return *m_server; }
    int unit() const { return m_unit; }

    // The unit's type (of the first unit when none is given), in the editor and at the console.
    int editorType(int unit = -1) const
    {
        return m_server->getIndParam(kEffect, kEffectTypeIndex, at(unit)) & 0xFF;
    }
    int consoleType(int unit = -1) const
    {
        return m_console->value(kEffect, kEffectTypeIndex, std::uint32_t(at(unit))) & 0xFF;
    }

    // kEffectParam n of the unit, in the editor and at the console.
    int editorParam(int n, int unit = -1) const
    {
        return m_server->getIndParam(kEffect, std::uint32_t(paramIndex(n)), at(unit));
    }
    int consoleParam(int n, int unit = -1) const
    {
        return m_console->value(kEffect, std::uint32_t(paramIndex(n)), std::uint32_t(at(unit)));
    }
    // kEffectParam n changed in the editor's model as a change from the console arrives: bound
    // widgets follow, nothing is sent.
    void modelSets(int n, int value, int unit = -1)
    {
        m_server->setIndParam(kEffect, paramIndex(n), at(unit), value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
    }
    // kEffectParam n changed at the console's surface, once the editor has it and what is bound
    // to it has been told.
    bool consoleSets(int n, int value, int unit = -1)
    {
        if (!m_console->set(kEffect, std::uint32_t(paramIndex(n)), std::uint32_t(at(unit)),
                            value) ||
            !runHostLoopUntil(
                [&] { return editorParam(n, unit) == value && m_link->input.idle(); }))
            return false;
        // The alerts of what the input thread read are posted: the host's timer would hand them
        // on at its next pass.
        QCoreApplication::sendPostedEvents();
        return true;
    }
    // The console's echoes settled: both sides hold the same kEffectParam words.
    bool inStep(int unit = -1)
    {
        return runHostLoopUntil([&] {
            for (int n = 1; n <= kParams; ++n)
                if (consoleParam(n, unit) != editorParam(n, unit))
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
    std::vector<std::uint8_t> paramChange(int n, std::int32_t value, int unit = -1) const
    {
        int kind = 0;
        std::uint32_t inKind = 0;
        TMemAPI::getLibBaseInfo(kEffect, &kind, &inKind);
        return NS_SysExMessages::parameterChange(0, kind, inKind, std::uint32_t(paramIndex(n)),
                                                 std::uint32_t(at(unit)), value);
    }

private:
    int at(int unit) const { return unit < 0 ? m_unit : unit; }

    int m_unit = 0;
    std::unique_ptr<CEmulatedConsole> m_console;
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<ConsoleLink::Link> m_link;
};
