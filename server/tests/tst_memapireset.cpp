// The server's reset to the power-on state and the notifiers it keeps for itself: the layer
// notifier behind the internal layer, and the notifiers whose change empties undo.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/NS_LookupUtility.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

constexpr int kKeySelectLayer = 23;

// The global element and parameter index of a name pair; -1 for unknown names.
std::pair<int, int> address(const char* element, const char* parameter)
{
    const int global = NS_LookupUtility::globalElement(element);
    const int index = NS_LookupUtility::parameterIndex(global, parameter);
    return index < 0 ? std::pair<int, int>{-1, -1} : std::pair<int, int>{global, index};
}

// An undo step of one fader value, as a bound object pushes it.
QBuffer* undoStep()
{
    TParamInfo info;
    info.kind = 1;
    info.element = kInputFader;
    info.value = 100;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    TParamInfoWriter(info, &stream);
    auto* buffer = new QBuffer;
    buffer->setData(bytes);
    return buffer;
}

} // namespace

class tst_MemAPIReset : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // Made by the server itself: nobody has to ask for them first.
    void notifiersExistFromTheStart()
    {
        CSimpleNotifier* layer = m_server->layerNotifier();
        QVERIFY(layer && layer->registered());
        QCOMPARE(m_server->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly)
                     .size(),
                 12);
    }

    // The console's layer, written by the console or by the editor, is the internal layer.
    void internalLayerFollowsTheLayer()
    {
        m_server->preferences().setProperty(TSystemPreferences::kFollowSelectedLayer, 1);
        const auto message = NS_SysExMessages::parameterChange(
            0, 4, kBackupKeySelect - 258, kKeySelectLayer, 0, 2);
        std::thread([&] { m_server->read(int(message.size()), message.data()); }).join();
        QVERIFY(runHostLoopUntil([&] { return m_server->internalLayer() == 2; }));
        m_server->setIndParam(kBackupKeySelect, kKeySelectLayer, 0, 1, TMemAPI::dirtyAllFlags(),
                              TMemAPI::kPost);
        QVERIFY(runHostLoopUntil([&] { return m_server->internalLayer() == 1; }));
    }

    // A change of the sampling frequency or of a mode the undo steps were made under empties
    // undo and redo.
    void modeChangeEmptiesUndo_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QByteArray>("parameter");
        QTest::newRow("sampling frequency") << QByteArray("kBackupCurrentFs")
                                            << QByteArray("kCurrentFs");
        QTest::newRow("surround mode") << QByteArray("kSceneSurroundMode")
                                       << QByteArray("kSurroundMode");
        QTest::newRow("pair mode") << QByteArray("kScenePairMode") << QByteArray("kPairMode");
        QTest::newRow("channel pan mode") << QByteArray("kScenePanMode")
                                          << QByteArray("kPanModeChannel");
        QTest::newRow("AUX 11/12 pan mode") << QByteArray("kScenePanMode")
                                            << QByteArray("kPanModeAUX1112");
        QTest::newRow("delay mode") << QByteArray("kSceneDelayMode")
                                    << QByteArray("kDelayMode");
    }
    void modeChangeEmptiesUndo()
    {
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, parameter);
        const auto [e, index] = address(element.constData(), parameter.constData());
        QVERIFY(e >= 0);
        m_server->pushUndoObject(undoStep(), true, true, false);
        m_server->pushUndoObject(undoStep(), false, false, false);
        QCOMPARE(m_server->undoData().size(), 1);
        QCOMPARE(m_server->redoData().size(), 1);
        const std::int32_t now = m_server->getIndParam(e, index, 0);
        const std::int32_t other = now < m_server->getIndParamMax(e, index, 0) ? now + 1 : now - 1;
        m_server->setIndParam(e, index, 0, other, TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        QVERIFY(runHostLoopUntil(
            [&] { return m_server->undoData().isEmpty() && m_server->redoData().isEmpty(); }));
    }

    void otherChangesKeepUndo()
    {
        m_server->pushUndoObject(undoStep(), true, true, false);
        m_server->setIndParam(kInputFader, 0, 4, 321, TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        runHostLoopFor(100);
        QCOMPARE(m_server->undoData().size(), 1);
    }

    // The power-on state again: values, dirty marks, internal layer; the notifiers the base
    // part deleted are made again and bound.
    void resetReturnsToPowerOn()
    {
        const std::int32_t powerOn = m_server->getIndParam(kInputFader, 0, 9);
        m_server->setIndParam(kInputFader, 0, 9, powerOn + 50, TMemAPI::dirtyAllFlags(),
                              TMemAPI::kNoPost);
        m_server->setIndParam(kBackupKeySelect, kKeySelectLayer, 0, 3, TMemAPI::dirtyAllFlags(),
                              TMemAPI::kNoPost);
        QVERIFY(runHostLoopUntil([&] { return m_server->internalLayer() == 3; }));
        m_server->reset2defaults();
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 9), powerOn);
        QCOMPARE(m_server->internalLayer(), 0);
        for (std::uint32_t e = 0; e < m_server->getNumElements(); ++e)
            QVERIFY2(!m_server->getElementDirty(e, TMemAPI::dirtyAllFlags()),
                     qPrintable(QString::number(e)));
        QCOMPARE(m_server->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly)
                     .size(),
                 12);
        // Bound again: the layer still reaches the internal layer, a mode change still
        // empties undo.
        m_server->setIndParam(kBackupKeySelect, kKeySelectLayer, 0, 2, TMemAPI::dirtyAllFlags(),
                              TMemAPI::kNoPost);
        QVERIFY(runHostLoopUntil([&] { return m_server->internalLayer() == 2; }));
        m_server->pushUndoObject(undoStep(), true, true, false);
        const auto [e, index] = address("kSceneDelayMode", "kDelayMode");
        m_server->setIndParam(e, index, 0, m_server->getIndParam(e, index, 0) ? 0 : 1,
                              TMemAPI::dirtyAllFlags(), TMemAPI::kNoPost);
        QVERIFY(runHostLoopUntil([&] { return m_server->undoData().isEmpty(); }));
    }
};

APPSERVER_TEST_MAIN(tst_MemAPIReset)
#include "tst_memapireset.moc"
