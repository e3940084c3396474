// How the selected-channel window receives its server, follows the selected channel and lays its
// sections out for each kind of channel.
#include "editors/channel/SelectedChannel.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "editors/channel/SelectedChannelLook.h"
#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/FormLook.h"
#include "widgets/StateDisplayWidget.h"

#include <QApplication>
#include <QFrame>
#include <QMargins>
#include <QPalette>
#include <QPixmap>

namespace {

// Kind codes of channelType.
enum Kind
{
    // The order matters: bindTypeNotifiers takes everything from kInput to kStereo as having a
    // compressor type, which leaves out kRemote and kStereoInput by their position. channelType
    // never returns kMatrix.
    kNone = -1,
    kInput = 0,
    kBus = 1,
    kAux = 2,
    kMatrix = 3,
    kStereo = 4,
    kRemote = 5,
    kStereoInput = 6
};

constexpr int kAssignmentDelayMs = 10;
// The fader panel's narrow look leaves out the column of pan and AUX dials.
constexpr int kNarrowFaderPanelCut = 106;

// The pop-ups whose open lists belong to the channel shown before a change.
constexpr const char* kPopupNames[] = {"popupMenu",       "popupMenu_2",   "popupMenu_2_2",
                                       "popupMenu_2_2_2", "popupMenu_2_3", "popupMenu_2_4",
                                       "popupMenu_2_5",   "cPopup7",       "sourcePopup_2"};

// How much of the section picture a section's cover leaves showing around it: the gate,
// compressor and insert keep a 5-pixel margin on every side; the insert also keeps its
// "INSERT" caption (rows 2 to 10 of its picture) whole above the cover, as the delay keeps its
// own. Every other cover takes the section's whole place.
QMargins coverMargins(const QWidget& section)
{
    // The margins run left, top, right, bottom and are taken off the section's rectangle. An
    // insert section of 100 by 60 gets a cover of 90 by 43, starting 5 pixels in and 12 down.
    const QString name = section.objectName();
    if (name == QLatin1String("insBlankGroup"))
        return QMargins(5, 12, 5, 5);
    if (name == QLatin1String("gateBlankGroup") || name == QLatin1String("compBlankGroup"))
        return QMargins(5, 5, 5, 5);
    return QMargins();
}

bool isInputKind(int kind)
{
    return kind == kInput || kind == kStereoInput;
}

} // namespace

// --- Helpers: switching and layout ---

QWidget* SelectedChannel::sectionNamed(const char* name) const
{
    // The search covers all descendants and gives null for a name that is not there, so each
    // caller has to check the result.
    return findChild<QWidget*>(QString::fromLatin1(name));
}

void SelectedChannel::coverSection(QPointer<QWidget>& slot, const char* name, bool covered,
                                   const QColor& colour)
{
    QWidget* section = sectionNamed(name);
    if (!section)
        return;
    QColor c = colour;
    // The slot is both read and replaced, because blankWidget may create, keep or delete the
    // cover. A caller must keep one slot per section; sharing one would lose track of a cover. The
    // colour is copied since blankWidget takes it by non-const reference.
    slot = blankWidget(covered, *section, slot, c);
}

void SelectedChannel::setWindowHeightFor(int kind)
{
    // The remote view has its own height, with the channel selector's added to it. The other kinds
    // take the height of the fader panel.
    if (kind == kRemote) {
        const QWidget* selector = sectionNamed("channel_select");
        if (remoteChannel)
            setFixedHeight(remoteChannel->height() + (selector ? selector->height() : 0));
    } else if (faderPanel) {
        setFixedHeight(faderPanel->height());
    }
}

void SelectedChannel::setDirectOutFor(int kind)
{
    // Only an input has a direct out; a stereo input keeps its place greyed.
    setDirect(kind == kStereoInput);
    // This has to follow setDirect: with its argument false, that call removes the cover and shows
    // the section again. Hiding it first would leave an output with a visible direct out.
    if (!isInputKind(kind))
        if (QWidget* direct = sectionNamed("directBlankGroup"))
            direct->hide();
}

void SelectedChannel::bindTypeNotifiers(int kind)
{
    if (kind == kInput)
        if (CSimpleNotifier* n = gateTypeNotifier()) {
            // The handler is called directly after the binding, so that the text matches the new
            // channel even if its type equals the former one and no change is reported.
            m_server->assignServerChannel(n, m_currentChannel);
            handle_gateTypeChange(n->getValue());
        }
    if (kind >= kInput && kind <= kStereo)
        if (CSimpleNotifier* n = compTypeNotifier()) {
            m_server->assignServerChannel(n, m_currentChannel);
            handle_compTypeChange(n->getValue());
        }
}

// --- Lifetime ---

void SelectedChannel::init()
{
    if (auto* name = sectionNamed("customname_display"))
        FormLook::setNameEditColours(name);

    setFixedSize(size());
    // The class's own destroy, which removes only the covers; the window itself stays.
    destroy();
    // postInitialize returns early while a server is set. Clearing it here, along with the kind
    // below, lets the next call do the full setup and the next assignment lay the window out anew.
    m_server = nullptr;
    m_currentKind = kNone;
    if (frame21 && faderPanel) {
        setFixedWidth(frame21->width() + faderPanel->width());
        setFixedHeight(faderPanel->height());
    }

    if (auto* scale = findChild<StateDisplayWidget*>(QStringLiteral("faderScaleState")))
        scale->setValue(0);
    coverSection(m_auxBlankCover, "auxBlankGroup", true, SelectedChannelLook::kGrey);
    setFaderMuteQXEnabled(false);
    if (auto* knee = findChild<StateDisplayWidget*>(QStringLiteral("stateKneeWidth")))
        knee->setValue(0);
    init_auxSendObj();
}

void SelectedChannel::destroy()
{
    for (QPointer<QWidget>* slot :
         {&m_gateCover, &m_compCover, &m_linkCover, &m_pairCover, &m_pairA_PCover, &m_delayMixCover,
          &m_delayBtnCover, &m_delayTimeCover, &m_phaseCover, &m_inputPatchCover, &m_insertCover,
          &m_soloCover, &m_smallFaderCover, &m_directCover, &m_autoCover, &m_auxBlankCover,
          &m_faderPanelShield}) {
        // The sections under the covers stay hidden here. They reappear when blankWidget or
        // disable is next called for them with its switch off.
        delete slot->data();
        *slot = nullptr;
    }
}

void SelectedChannel::postInitialize(TMemAPIBasic& server)
{
    // With no current channel, the next handleChannelChange counts as the first and assigns at
    // once instead of waiting for the timer. This happens even when the early return below skips
    // the rest.
    m_currentChannel = -1;
    connect(&m_assignmentTimer, &QTimer::timeout, this, &SelectedChannel::handleChannelAssignment,
            Qt::UniqueConnection);
    if (m_server)
        return;
    m_server = &server;
    setAuto(true);

    // The pop-ups and notifiers must exist before handleChannelChange is called further down,
    // because that first call binds and reads them immediately.
    setupPatchPopups();
    setupChannelSelector();
    setupAuxNotifiers();
    createNotifiers();
    if (auto* keyIn = findChild<CPopup*>(QStringLiteral("popupMenu_2")))
        connect(keyIn, SIGNAL(selectionChanged(int, CPopup*)), this,
                SLOT(handle_gateKeyInSelect(int, CPopup*)), Qt::UniqueConnection);

    // This console has no matrix sends.
    if (channelMatrix) {
        // The width is read before the widget is deleted, then used to close the gap: the window
        // shrinks by it and the other sections move left by the same amount. The pointer is
        // cleared so that matrixSetVisible does nothing afterwards.
        const int matrixWidth = channelMatrix->width();
        delete channelMatrix;
        channelMatrix = nullptr;
        setFixedWidth(width() - matrixWidth);
        for (QWidget* w : {static_cast<QWidget*>(frame20), static_cast<QWidget*>(frame21),
                           static_cast<QWidget*>(frame18), static_cast<QWidget*>(faderPanel),
                           static_cast<QWidget*>(remoteChannel)})
            moveWidgetX(w, -matrixWidth);
        setFixedSize(size());
    }

    auto* follower = findChild<CHardwareWidget*>();
    if (follower && follower->fixedChannel()) {
        // A window fixed to a channel listens to its own channel widget, so a selection on the
        // console does not move it. Any other window follows the server. Only one of the two is
        // connected, or they would pull the window to different channels.
        connect(follower, &CHardwareWidget::channelChanged, this,
                &SelectedChannel::handleChannelChange);
        if (auto* selector = findChild<CPopup*>(QStringLiteral("cPopup7"))) {
            selector->setHardwareProxy(follower);
            selector->setSelectText(follower->currentChannel());
        }
    } else {
        connect(&server, &TMemAPIBasic::channelChanged, this,
                &SelectedChannel::handleChannelChange);
    }
    // The connections above report later changes only, so the present channel is fetched once
    // here. The name observer and the insert-out watchers are set up after it.
    handleChannelChange(follower ? follower->currentChannel() : server.currentChannel());

    createNameObserver();
    if (CSimpleNotifier* fs = server.fsNotifier())
        connect(fs, &CSimpleNotifier::valueChanged, this,
                &SelectedChannel::handle_sampleFreqChanged);
    setupInsertOut();

    if (cPopup7) {
        cPopup7->setTableId(channelSelectorTable());
        cPopup7->setSelectText(m_currentChannel);
    }

    for (const char* name : {"linkOnOffButton", "linkOnOffButton_2"})
        if (QWidget* link = sectionNamed(name))
            connect(link, SIGNAL(clicked()), &server, SLOT(killUndo()));
}

// --- Following the selected channel ---

void handleChannelChange_bridge(QObject* window, int channel)
{
    // This runs when the posted event is delivered and enters handleChannelChange again, now on
    // the main thread. An object of another type is ignored.
    if (auto* w = qobject_cast<SelectedChannel*>(window))
        w->handleChannelChange(channel);
}

void SelectedChannel::handleChannelChange(int channel)
{
    if (channel == m_currentChannel)
        return;
    // Widgets may be touched on the main thread only, so a call from another thread is posted and
    // ends here before it changes any member. Without a dispatcher the change is dropped.
    if (!mainThreadRunning()) {
        if (QObject* dispatcher = CAppServer::MS())
            QApplication::postEvent(dispatcher,
                                    new TMarshallEvent(this, &handleChannelChange_bridge, channel));
        return;
    }
    if (!m_server)
        return;
    // Stopping the timer cancels an assignment still waiting for an earlier channel.
    // m_currentChannel changes at once, so until the timer fires it is ahead of the channel the
    // widgets are bound to.
    m_assignmentTimer.stop();
    const int previous = m_currentChannel;
    m_currentChannel = channel;
    if (previous < 0) {
        handleChannelAssignment();
        return;
    }
    for (const char* name : kPopupNames)
        if (auto* p = findChild<CPopup*>(QString::fromLatin1(name)))
            if (CPopupItem* grid = p->openWindow())
                grid->cancelClose();
    // Each change starts the wait afresh, so a quick run through the channels binds only the last
    // one. Changes at 0, 6 and 12 ms lead to a single assignment at about 22 ms.
    m_assignmentTimer.setSingleShot(true);
    m_assignmentTimer.start(kAssignmentDelayMs);
}

void SelectedChannel::handleChannelAssignment()
{
    if (m_currentChannel < 0 || !m_server)
        return;
    const int kind = channelType(m_currentChannel);
    // The layout is redone only when the kind changes; going from input 3 to input 9 skips this
    // block and just binds again. A channel of no known kind keeps the layout it finds.
    if (kind != kNone && kind != m_currentKind) {
        m_currentKind = kind;
        setGatePanelEnabled(kind == kInput);
        setSmallFaderPanel(kind);
        setDelayControlsEnabled(kind != kInput);
        setPhaseControlsEnabled(!isInputKind(kind));
        setInputPatchEnabled(!isInputKind(kind));
        setSolo(kind == kStereo);
        setPair(kind == kStereoInput || kind == kStereo);
        setFaderMuteQXEnabled(!isInputKind(kind));
        setFaderScale(isInputKind(kind));
        setLink(kind == kStereo);
        // This comes after setSmallFaderPanel, which sets the normal width. On entering the remote
        // view the width set here prevails; on leaving it, setRemote does not touch the width that
        // was just restored.
        setRemote(kind == kRemote);
        setWindowHeightFor(kind);
        setCompPanelEnabled(kind != kStereoInput);
        setDelayBtnControlEnabled(kind == kStereoInput);
        setDelayRoundControlEnabled(kind == kStereoInput);
        setPairA_P(kind == kStereoInput);
        setInsertControlsEnabled(kind == kStereoInput);
        setDirectOutFor(kind);
    }

    bindTypeNotifiers(kind);
    rebindAuxObjects();
    m_server->assignServerChannel(this, m_currentChannel);

    // These refreshes read the bound objects, so they must follow the assignment above. Called
    // earlier, they would show the values of the previous channel.
    handle_gateKeyInChange(0);
    handle_InsertOutChange(0);
    handle_soloStatusChanged();
    updateOrderPopup();
    if (isInputKind(kind))
        handle_auxSendObjChanged(m_currentChannel);
    updateLibraryButton();
}

// The tests run upwards, so each limit is the first channel of the next kind: 39 is a stereo
// input, 40 an AUX, 57 the last stereo output and 73 the last remote channel.
int SelectedChannel::channelType(int channel)
{
    if (channel < 0)
        return kNone;
    if (channel < 32)
        return kInput;
    if (channel < 40)
        return kStereoInput;
    if (channel < 48)
        return kAux;
    if (channel < 56)
        return kBus;
    if (channel < 58)
        return kStereo;
    if (channel < 74)
        return kRemote;
    return kNone;
}

// --- Covers ---

QWidget* SelectedChannel::blankWidget(bool on, QWidget& section, QWidget* cover, QColor& colour)
{
    // The cover may be null here, which delete accepts. The section is shown whether or not it was
    // covered, so a caller that wants it hidden must hide it afterwards.
    if (!on) {
        delete cover;
        section.show();
        return nullptr;
    }
    // A window has no parent to hold its cover.
    QWidget* parent = section.parentWidget();
    if (!parent)
        return cover;
    // The place and colour are set only when the cover is created. A repeated call reuses the
    // cover as it is, even if the section has moved or another colour is passed.
    if (!cover) {
        cover = new QWidget(parent);
        cover->setObjectName(QStringLiteral("blankWidget"));
        cover->setGeometry(section.geometry().marginsRemoved(coverMargins(section)));
        FormLook::setBackgroundColour(cover, colour);
        Qt3::setErasePixmap(cover, QPixmap());
        // A click on the cover takes the keyboard focus, as a click on a usable control would.
        cover->setFocusPolicy(Qt::ClickFocus);
    }
    cover->show();
    section.hide();
    return cover;
}

QWidget* SelectedChannel::disable(bool on, QWidget& section, QWidget* shield)
{
    if (!on) {
        delete shield;
        section.show();
        return nullptr;
    }
    // A shield already in place is kept with the picture it has, so later changes to the section
    // do not appear in it.
    if (shield)
        return shield;
    const bool whole = section.isWindow() || &section == this;
    QPixmap look;
    // The picture has to be taken while the section is still visible and before the shield exists,
    // or the shield would be part of it.
    NS_Utilities::createDisabledImage(&section, &look);
    shield = new QWidget(whole ? &section : section.parentWidget());
    shield->setObjectName(QStringLiteral("disableShield"));
    // A shield inside the window uses the window's own coordinates, starting at 0, 0. A shield
    // beside the section uses the section's place within their common parent.
    shield->setGeometry(whole ? section.rect() : section.geometry());
    Qt3::setPaletteBackgroundPixmap(shield, look);
    shield->setAutoFillBackground(true);
    shield->show();
    shield->raise();
    // Hiding the window would hide its own shield with it.
    if (!whole)
        section.hide();
    return shield;
}

void SelectedChannel::blank(bool on, QWidget& section, QColor& colour)
{
    // The search includes nested widgets. Switching back enables and shows all of them, including
    // any that were hidden or disabled for another reason before.
    for (QWidget* w : section.findChildren<QWidget*>()) {
        w->setEnabled(!on);
        w->setVisible(!on);
    }
    if (on) {
        FormLook::setBackgroundColour(&section, colour);
    } else if (QWidget* parent = section.parentWidget()) {
        // The section has no background of its own to return to. It takes its parent's brush, and
        // the ancestor origin makes a background picture continue across the section without a
        // visible offset.
        QPalette pal = section.palette();
        pal.setBrush(QPalette::Window, parent->palette().brush(QPalette::Window));
        section.setPalette(pal);
        Qt3::setBackgroundOrigin(&section, Qt3::AncestorOrigin);
    }
    section.repaint();
}

void SelectedChannel::setGatePanelEnabled(bool on)
{
    // Here, and in setCompPanelEnabled, on means usable, so the switch is inverted for
    // coverSection.
    coverSection(m_gateCover, "gateBlankGroup", !on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setCompPanelEnabled(bool on)
{
    coverSection(m_compCover, "compBlankGroup", !on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setLink(bool on)
{
    coverSection(m_linkCover, "linkGroup", on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setPair(bool on)
{
    coverSection(m_pairCover, "pairBlank", on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setPairA_P(bool on)
{
    coverSection(m_pairA_PCover, "pairBlank01", on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setDelayControlsEnabled(bool on)
{
    // From here on, on means covered, even where the name says enabled: handleChannelAssignment
    // passes true for the kinds that lack the control. The same holds for the button, round,
    // phase, input patch and insert variants.
    coverSection(m_delayMixCover, "gainMixGroup", on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setDelayBtnControlEnabled(bool on)
{
    coverSection(m_delayBtnCover, "delayBlankGroup", on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setDelayRoundControlEnabled(bool on)
{
    coverSection(m_delayTimeCover, "delayTimeGroup", on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setPhaseControlsEnabled(bool on)
{
    coverSection(m_phaseCover, "phaseBlankGroup", on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setInputPatchEnabled(bool on)
{
    coverSection(m_inputPatchCover, "inputPatchBlank", on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setInsertControlsEnabled(bool on)
{
    coverSection(m_insertCover, "insBlankGroup", on, SelectedChannelLook::kSlate);
}

void SelectedChannel::setSolo(bool on)
{
    coverSection(m_soloCover, "blankSoloGroup", on, SelectedChannelLook::kGrey);
}

void SelectedChannel::setSmallFaderAux(bool on)
{
    coverSection(m_smallFaderCover, "faderPanelSmall", on, SelectedChannelLook::kGrey);
}

void SelectedChannel::setDirect(bool on)
{
    coverSection(m_directCover, "directBlankGroup", on, SelectedChannelLook::kGrey);
}

void SelectedChannel::setAuto(bool on)
{
    // Only postInitialize calls this in the channel-following path, so the section stays covered
    // whatever kind of channel is selected.
    coverSection(m_autoCover, "autoBlankGroup", on, SelectedChannelLook::kGrey);
}

// --- Fader panel and window size ---

void SelectedChannel::setFaderPanelEnabled(bool on)
{
    // The shield carries a picture of the panel, unlike the plain covers. The slot has to take the
    // result, since disable may have deleted the old shield.
    if (faderPanel)
        m_faderPanelShield = disable(!on, *faderPanel, m_faderPanelShield);
}

void SelectedChannel::setFaderMuteQXEnabled(bool on)
{
    // The output and input groups are switched to opposite states, so that only one of them shows
    // at a time.
    if (QWidget* output = sectionNamed("faderMuteGroupQX"))
        output->setVisible(on);
    if (QWidget* input = sectionNamed("inputGroupA_P"))
        input->setVisible(!on);
}

void SelectedChannel::setFaderScale(bool on)
{
    if (auto* scale = findChild<StateDisplayWidget*>(QStringLiteral("faderScaleState")))
        scale->setValue(on ? 1 : 0);
}

void SelectedChannel::setSmallFaderPanel(int kind)
{
    QWidget* small = sectionNamed("faderPanelSmall");
    QWidget* balance = sectionNamed("faderPanelSmallMatrix");
    const auto setShown = [](QWidget* w, bool shown) {
        if (w)
            w->setVisible(shown);
    };
    switch (kind) {
    case kInput:
    case kStereoInput:
        setFaderPanelSize(true);
        // Removing the cover also shows the small fader section, so this must come before the
        // lines that hide it. The same order matters for the other kinds that hide it.
        setSmallFaderAux(false);
        setShown(small, false);
        setShown(balance, false);
        break;
    case kBus:
        setFaderPanelSize(false);
        setSmallFaderAux(false);
        setShown(small, true);
        setShown(balance, false);
        break;
    case kAux:
        setFaderPanelSize(false);
        // For an AUX the cover takes the place of the small fader section, leaving a plain area
        // there; hiding the section again below does not affect the cover.
        setSmallFaderAux(true);
        setShown(small, false);
        setShown(balance, false);
        break;
    case kMatrix:
    case kStereo:
        setFaderPanelSize(false);
        setSmallFaderAux(false);
        setShown(small, false);
        setShown(balance, true);
        break;
    // A remote channel changes nothing here, as setRemote and setWindowHeightFor set its view and
    // size.
    default:
        break;
    }
}

void SelectedChannel::setFaderPanelSize(bool wide)
{
    // With frame18 400 wide and the panel 300, the wide look gives 700 and the narrow one 700 -
    // 106 = 594. The panel itself keeps its size; the window's edge cuts it off.
    if (frame18 && faderPanel)
        setFixedWidth(frame18->width() + faderPanel->width() - (wide ? 0 : kNarrowFaderPanelCut));
    updateTitle();
}

void SelectedChannel::setRemote(bool on)
{
    if (!remoteChannel)
        return;
    remoteChannel->setVisible(on);
    if (on)
        setFixedWidth(remoteChannel->width());
}

void SelectedChannel::matrixSetVisible(bool on)
{
    // Only a change of the matrix's visibility moves the other sections, so that the same
    // call twice does not push them off their places.
    if (!channelMatrix || channelMatrix->isVisibleTo(this) == on)
        return;
    // Showing a matrix 120 wide moves the sections right by 120 and widens the window by 120;
    // hiding it does the reverse. The fader panel's shield is in the list because it lies beside
    // the panel and would otherwise stay behind.
    const int dx = on ? channelMatrix->width() : -channelMatrix->width();
    updateTitle();
    channelMatrix->setVisible(on);
    for (QWidget* w : {static_cast<QWidget*>(faderPanel), static_cast<QWidget*>(frame18),
                       static_cast<QWidget*>(frame20), static_cast<QWidget*>(frame21),
                       m_faderPanelShield.data(), static_cast<QWidget*>(remoteChannel)})
        moveWidgetX(w, dx);
    setFixedWidth(width() + dx);
}

void SelectedChannel::moveWidgetX(QWidget* w, int dx)
{
    moveHelper(w, dx);
}

void SelectedChannel::updateTitle()
{
    const QString title = windowTitle();
    // Qt ignores a title equal to the present one, so it is emptied first to have the same text
    // applied again.
    setWindowTitle(QString());
    setWindowTitle(title);
}

void moveHelper(QWidget* w, int dx)
{
    // Only the horizontal position changes. Null is accepted, so callers can list sections that
    // may not exist.
    if (w)
        w->move(w->x() + dx, w->y());
}
