// Binding of window trees to the server and the server's own notifiers.
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"

#include "server/ESoundSelector.h"
#include "server/TMemProxy.h"

#include "qt3compat/qerasepaint.h"

#include <QMutexLocker>
#include <QPointer>

void TMemAPIBasic::assignServerChannel(QObject* o, int channel)
{
    if (m_terminating || !o)
        return;
    QPointer<QObject> guard(o);
    // Binding hands each widget its range, value and state one after another: each widget
    // draws its picture once, when the binding is done.
    const Qt3::ErasePaintBatch oneDrawingEach;
    {
        QMutexLocker locker(&m_lock);
        // Bound objects change many parameters while they are assigned; nobody listening
        // to the server needs to hear of that.
        const bool wasBlocked = blockSignals(true);
        assignServerChannel(kBlockSignals, o, channel);
        if (guard)
            assignServerChannel(kAssign, o, channel);
        if (guard)
            assignServerChannel(kUnblockSignals, o, channel);
        blockSignals(wasBlocked);
    }
    if (guard)
        assignServerChannel(kReload, o, channel);
}

void TMemAPIBasic::assignServerChannel(EActionMode mode, QObject* o, int channel)
{
    if (!o || m_terminating)
        return;
    // A child may go away while its siblings are bound.
    QPointer<QObject> self(o);
    const QObjectList children = o->children();
    for (QObject* child : children) {
        QPointer<QObject> alive(child);
        if (alive)
            assignServerChannel(mode, child, channel);
        if (!self || m_terminating)
            return;
    }

    auto* proxy = dynamic_cast<TMemProxy*>(o);
    if (!proxy)
        return;
    proxy->raiseAssignment();
    switch (mode) {
    case kBlockSignals:
        o->blockSignals(true);
        break;
    case kUnblockSignals:
        o->blockSignals(false);
        break;
    case kAssign:
        proxy->assignServer(this, channel);
        if (o->isWidgetType() && !proxy->testFlag(TMemProxyBasic::kEventFilterInstalled)) {
            o->installEventFilter(this);
            proxy->setFlag(TMemProxyBasic::kEventFilterInstalled, true);
        }
        break;
    case kReload:
        proxy->process(nullptr, 0, 0);
        break;
    }
    if (self)
        proxy->lowerAssignment();
}

CSimpleNotifier* TMemAPIBasic::layerNotifier()
{
    QMutexLocker locker(&m_lock);
    if (m_terminating)
        return nullptr;
    if (!m_layerNotifier)
        m_layerNotifier = CSimpleNotifier::Create(
            *this, this, QStringLiteral("00kBackupKeySelect/kKeySelectLayer"), 0, nullptr);
    return m_layerNotifier;
}

CSimpleNotifier* TMemAPIBasic::fsNotifier()
{
    QMutexLocker locker(&m_lock);
    if (m_terminating)
        return nullptr;
    if (!m_fsNotifier)
        m_fsNotifier = CSimpleNotifier::Create(
            *this, this, QStringLiteral("00kBackupCurrentFs/kCurrentFs"), 0, SLOT(killUndo(int)));
    if (m_undoKillers.isEmpty()) {
        // Undo records of one of these modes no longer fit the console once it changes.
        static const char* const addresses[] = {
            "00kSceneSurroundMode/kSurroundMode", "00kScenePairMode/kPairMode",
            "00kScenePanMode/kPanModeAUX0102",    "00kScenePanMode/kPanModeAUX0304",
            "00kScenePanMode/kPanModeAUX0506",    "00kScenePanMode/kPanModeAUX0708",
            "00kScenePanMode/kPanModeAUX0910",    "00kScenePanMode/kPanModeAUX1112",
            "00kScenePanMode/kPanModeChannel",    "00kSceneDelayMode/kDelayMode",
        };
        for (const char* address : addresses)
            m_undoKillers.append(CSimpleNotifier::Create(*this, this, QString::fromLatin1(address),
                                                         0, SLOT(killUndo(int))));
    }
    return m_fsNotifier;
}

void TMemAPIBasic::reset2defaults()
{
    QMutexLocker locker(&m_lock);
    // A notifier's key would otherwise stay taken in the registry after it is gone.
    const auto release = [](CSimpleNotifier* n) {
        if (!n)
            return;
        n->disconnectMemAPI();
        delete n;
    };
    release(m_layerNotifier);
    m_layerNotifier = nullptr;
    release(m_fsNotifier);
    m_fsNotifier = nullptr;
    const QList<CSimpleNotifier*> killers = m_undoKillers;
    m_undoKillers.clear();
    for (CSimpleNotifier* n : killers)
        release(n);
    setSoundMode(kStereoSound);
}
