// Pairing two neighbouring channels, and breaking a pair.
#include "server/TMemAPIBasic.h"

#include "ElementNumbers.h"
#include "server/CSimpleNotifier.h"
#include "server/IEditorWindows.h"
#include "server/NS_Utilities.h"
#include "server/ServerLog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPixmap>
#include <QPointer>

#include <memory>

namespace {

// One entry a channel kind; the server finds the entry of the channel it binds.
const QString kPairAddress = QStringLiteral("FEkInputPair/kPair;08FEkBusPair/kPair;"
                                            "0CFEkAUXPair/kPair;08FEkMatrixPair/kPair;"
                                            "02FEkStereoPair/kPair");

constexpr int kLastPairChannel = 73;
// The action kinds of the pairing choice.
constexpr int kLeftToRight = 1;
constexpr int kRightToLeft = 2;
constexpr int kResetBoth = 3;
// The console takes the pair message before anything else is sent.
constexpr long kPairSettleMs = 250;

// A channel's pair switch: bound to the channel, and usable only where its channel exists.
bool pairSwitchUsable(const TMemAPIBasic& server, const CSimpleNotifier& pair)
{
    if (!pair.memAPIReady() || pair.globalElement() < 0)
        return false;
    return std::uint32_t(pair.channel()) <
           server.getNumChannels(std::uint32_t(pair.globalElement()));
}

// Deletes a question at the end of the pairing unless its parent took it along already.
template <class T>
struct DeleteWhenDone
{
    QPointer<T>& object;
    ~DeleteWhenDone() { delete object.data(); }
};

} // namespace

int TMemAPIBasic::pairCopy(int element, std::uint32_t source, std::uint32_t destination,
                           std::uint8_t reset)
{
    Q_UNUSED(element);
    Q_UNUSED(source);
    Q_UNUSED(destination);
    Q_UNUSED(reset);
    // The basic server holds no channels to copy.
    return -1;
}

QString TMemAPIBasic::pairChannelName(int channel) const
{
    // The scene's pair mode chooses how the channels are numbered.
    const bool pairMode1 = getIndParam(kScenePairMode, 0, channel / 32) == 1;
    const int table = pairMode1 ? 51 + channel / 32 : 50;
    QString name;
    QPixmap picture;
    const_cast<TMemAPIBasic*>(this)->getDisplayStringForValue(channel, table, name, picture,
                                                              channel, 0);
    return name;
}

void TMemAPIBasic::doPairingDialog(int channel, QWidget* parent)
{
    runPairingDialog(channel, parent);
}

TMemAPIBasic::PairingOutcome TMemAPIBasic::runPairingDialog(int channel, QWidget* parent)
{
    if (!mainThreadRunning())
        return PairingOutcome::NotAsked;
    if (channel < 0 || channel > kLastPairChannel)
        return PairingOutcome::Refused;

    const int left = channel & ~1;
    const int right = left + 1;
    const int partner = channel ^ 1;
    const QString leftName = pairChannelName(left);
    const QString rightName = pairChannelName(right);
    const QString caption = componentName() + tr(" - Pairing...");

    // Both switches are bound before anything is asked: a channel this console lacks is
    // refused before the user is asked about it.
    auto own = std::make_unique<CSimpleNotifier>();
    auto other = std::make_unique<CSimpleNotifier>();
    own->setNamedAddress(kPairAddress);
    other->setNamedAddress(kPairAddress);
    assignServerChannel(own.get(), channel);
    assignServerChannel(other.get(), partner);
    if (!pairSwitchUsable(*this, *own) || !pairSwitchUsable(*this, *other) ||
        own->globalElement() != other->globalElement()) {
        qCDebug(lcServer, "doPairingDialog: channel %d has no pair switch", channel);
        return PairingOutcome::Refused;
    }
    const bool paired = own->getValue() == 1;

    if (paired) {
        if (!askYesNo(QStringLiteral("Break Pair? (%1-%2)").arg(leftName, rightName), parent,
                      caption))
            return PairingOutcome::Declined;
        own->setValue(0);
        other->setValue(0);
        killUndo();
        return own->getValue() == 0 && other->getValue() == 0 ? PairingOutcome::Broken
                                                              : PairingOutcome::SwitchesRefused;
    }

    QPointer<QDialog> dialog =
        m_editorWindows ? m_editorWindows->createPairingDialog(parent) : nullptr;
    if (!dialog) {
        qCDebug(lcServer, "doPairingDialog: no pairing dialog to ask with");
        return PairingOutcome::NotAsked;
    }
    const DeleteWhenDone<QDialog> dialogGoes{dialog};
    // The copy buttons name the channels: "%1 -> %2" and "%2 -> %1".
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        const QString text = button->text();
        if (text.contains(QLatin1String("%1")) && text.contains(QLatin1String("%2")))
            button->setText(text.arg(leftName, rightName));
    }
    dialog->setWindowTitle(caption);
    int answer = QDialog::Rejected;
    {
        const ModalScope modal(this);
        answer = dialog->exec();
    }
    if (!dialog || answer != QDialog::Accepted)
        return PairingOutcome::Declined;

    const int kind = dialog->property("actionKind").toInt();
    const std::uint32_t low = std::uint32_t(std::min(own->channel(), other->channel()));
    const std::uint32_t high = std::uint32_t(std::max(own->channel(), other->channel()));
    const std::uint32_t source = kind == kRightToLeft ? high : low;
    const std::uint32_t destination = kind == kRightToLeft ? low : high;

    pushUndoObject(save4undo(own.get(), 0), true, true, false);
    pushUndoObject(save4undo(other.get(), 0), true, true, false);
    if (kind != kLeftToRight && kind != kRightToLeft && kind != kResetBoth)
        return PairingOutcome::Declined;

    const int element = own->globalElement();
    pairCopy(element, source, destination, kind == kResetBoth ? 1 : 0);
    own->setValue(1);
    other->setValue(1);
    NS_Utilities::milisecondDelay(kPairSettleMs);
    killUndo();
    return own->getValue() == 1 && other->getValue() == 1 ? PairingOutcome::Paired
                                                          : PairingOutcome::SwitchesRefused;
}
