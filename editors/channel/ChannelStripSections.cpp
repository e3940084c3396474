// The strip's sections, which the user hides one by one for every strip of the window, and
// what each kind of channel shows of the strip.
#include "editors/channel/ChannelStrip.h"

#include "ElementNumbers.h"
#include "editors/channel/TUserAssignableInfo.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CAux.h"
#include "widgets/CCompCurve.h"
#include "widgets/CDial.h"
#include "widgets/CFader.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMeter.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/CTextSlider.h"
#include "widgets/CThresholdMeter.h"
#include "widgets/StateDisplayWidget.h"

#include <QFrame>
#include <QMdiSubWindow>
#include <QScrollArea>

namespace {

// Keeps the strip's sections in stacking order and a bit mask of the hidden ones. setStripType
// fills the lists through setUILayer; setState and collapseLayer change the mask, and updateLayers
// then stacks what is left, fits the group and scroll view to it and ends in showAll. The
// remaining methods show, hide or swap widgets by channel number and by what the notifiers report.
const char* const kGroupName = "ChGroup Unique Name";
constexpr int kStripsInGroup = 20;
// The scroll view's frame around the group.
constexpr int kViewFrame = 4;

// A missing notifier reads as 0, so callers can compare values without testing for null.
int observed(const CSimpleNotifier* n)
{
    return n ? n->value() : 0;
}

} // namespace

// The order of the calls fixes both the vertical order and the layer numbers: Source is layer 0,
// Delay 7, AUX1_4 8. The lists are only appended to, so a second call would enter the sections
// again.
void ChannelStrip::setStripType(int type)
{
    m_stripType = type;
    setUILayer(HiLight, false);
    for (QWidget* s :
         std::initializer_list<QWidget*>{Source, Routing, Phase, Insert, Gate, Comp, EQ, Delay})
        setUILayer(s, true);
    setUILayer(Ch_ID, false);
    setUILayer(AuxTxt, false);
    setUILayer(AUX1_4, true);
    setUILayer(AUX5_8, true);
    // Type 0 ends up with eleven hideable layers, other types with ten; hideAux relies on these
    // AUX sections being the last layers.
    if (type == 0)
        setUILayer(AUX9_12, true);
    else
        AUX9_12->hide();
    setUILayer(Fader, false);
}

// m_layers, m_layerMasks and m_layerNames share one index and must grow together. Sections that
// can't be hidden enter m_sections only and have no layer number.
void ChannelStrip::setUILayer(QWidget* section, bool hideable)
{
    if (!section)
        return;
    m_sections.append(section);
    if (!hideable)
        return;
    // Must run before m_layers grows, since the old size is the new layer's bit: the seventh
    // layer, EQ, gets 1 << 6 = 64. The modulo keeps the shift within 32 bits.
    m_layerMasks.append(1u << (m_layers.size() % 32));
    m_layers.append(section);
    m_layerNames.append(section->objectName().toLatin1());
}

unsigned int ChannelStrip::getNumLayers()
{
    return unsigned(m_layers.size());
}

// The pointer refers to bytes held in m_layerNames, so the caller must not free it. An unknown
// layer gives null.
const char* ChannelStrip::GetLayerName(unsigned int layer)
{
    return layer < unsigned(m_layerNames.size()) ? m_layerNames.at(int(layer)).constData()
                                                 : nullptr;
}

bool ChannelStrip::isLayerHidden(unsigned int layer)
{
    return layer < unsigned(m_layerMasks.size()) && (m_state & m_layerMasks.at(int(layer))) != 0;
}

void ChannelStrip::setState(unsigned int state)
{
    // An unchanged state skips the layout work, so bits set through Hide() alone need
    // updateLayers(), not a setState() with the same value.
    if (state == m_state)
        return;
    m_state = state;
    updateLayers();
}

void ChannelStrip::Hide(int layer, bool hide)
{
    if (layer < 0 || layer >= m_layerMasks.size())
        return;
    const std::uint32_t mask = m_layerMasks.at(layer);
    m_state = hide ? (m_state | mask) : (m_state & ~mask);
}

void ChannelStrip::collapseLayer(int layer, bool hide)
{
    Hide(layer, hide);
    updateLayers();
}

// True only when every AUX layer is hidden. With type 0 and eleven layers it tests 8 to 10; with
// another type and ten layers, 8 and 9.
bool ChannelStrip::hideAux() const
{
    const int aux = m_stripType == 0 ? 3 : 2;
    const int n = m_layerMasks.size();
    for (int i = std::max(0, n - aux); i < n; ++i)
        if ((m_state & m_layerMasks.at(i)) == 0)
            return false;
    // Without layers the loop tests nothing, and the answer must then be false.
    return n > 0;
}

// Relies on m_auxHidden, which updateLayers computes beforehand; AuxTxt has no mask bit of its
// own.
void ChannelStrip::showAll()
{
    for (int i = 0; i < m_layers.size(); ++i)
        m_layers.at(i)->setVisible((m_state & m_layerMasks.at(i)) == 0);
    AuxTxt->setVisible(!m_auxHidden);
    // The one section a strip type can leave out of the layout is never seen.
    if (!m_sections.contains(AUX9_12))
        AUX9_12->hide();
}

QWidget* ChannelStrip::getChannelGroup()
{
    // Only a found group is remembered; a failed search is repeated on the next call, when the
    // strip may have a new parent.
    if (!m_channelGroup)
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (w->objectName() == QLatin1String(kGroupName)) {
                m_channelGroup = w;
                break;
            }
    return m_channelGroup;
}

QScrollArea* ChannelStrip::getScrollView() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* view = qobject_cast<QScrollArea*>(w))
            return view;
    return nullptr;
}

void ChannelStrip::updateLayers()
{
    int y = 0;
    for (QWidget* s : std::as_const(m_sections)) {
        const int layer = int(m_layers.indexOf(s));
        // A hidden section leaves y untouched, so the next one moves up into its place.
        if (layer >= 0 && (m_state & m_layerMasks.at(layer)))
            continue;
        if (s == AuxTxt) {
            m_auxHidden = hideAux();
            if (m_auxHidden)
                continue;
        }
        s->move(0, y);
        y += s->height();
    }
    wholeStrip->setMinimumHeight(y);

    QScrollArea* view = getScrollView();
    const int stripWidth = wholeStrip->width();
    // The view already has the height for this layout, for instance set by another strip in it, so
    // only the visibility of this strip's sections remains to be updated.
    if (view && view->maximumHeight() == y + kViewFrame) {
        showAll();
        return;
    }
    QWidget* group = getChannelGroup();
    if (group && view) {
        group->setFixedSize(kStripsInGroup * stripWidth, y);
        const QSize most(kStripsInGroup * stripWidth + kViewFrame, y + kViewFrame);
        view->setMaximumSize(most);
        view->resize(most);
        // The workspace frame around the view follows it, as Qt 3's workspace did.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
            frame->resize(frame->sizeHint());
    }
    showAll();
}

void ChannelStrip::setShowHide()
{
    if (!m_server)
        return;
    const int c = m_channel;
    display_common->setVisible(c <= 39);
    // Everything is shown first and then hidden by range, so a strip moving from channel 60 to
    // channel 5 gets these widgets back.
    for (QWidget* w : std::initializer_list<QWidget*>{solo, select, fader, meter, fader_display})
        w->show();
    if (c > 57)
        meter->hide();
    if (c > 73)
        select->hide();
    if (c >= 58 && c <= 73) {
        solo->hide();
        w_auto->hide();
        if (remoteTarget() != 1)
            for (QWidget* w : std::initializer_list<QWidget*>{select, fader, fader_display})
                w->hide();
    }
    const std::initializer_list<QWidget*> inputOnly = {
        chnlDirectButton,  sourcePopup_2, insertButton, gateButton,  cThresholdMeter2,
        routingTextSlider, compButton,    cCompCurve1,  delayButton, delayTextSlider};
    const bool stereoInput = TMemAPI::new_getChType(c, nullptr) == 2;
    for (QWidget* w : inputOnly) {
        if (stereoInput) {
            w->hide();
            continue;
        }
        // A widget without a binding for the channel has hidden itself already.
        if (auto* bound = dynamic_cast<TMemProxy*>(w); bound && bound->memAPIReady())
            w->show();
    }
}

void ChannelStrip::prepareMeter(bool stereoInput)
{
    // m_stInMeterRight doubles as the record of the present layout, so a repeated call with the
    // same argument changes nothing.
    if (stereoInput && !m_stInMeterRight) {
        meter->disconnectMemAPI();
        // A meter keeps its picture's size unless it is given another one.
        const QSize half(m_meterGeometry.width() - 1, m_meterGeometry.height());
        meter->setFixedSize(half);
        // With a saved x of 10 and width of 12, both meters are 11 wide, the left at 9 and the
        // right at 9 + 11 + 1 = 21.
        meter->move(m_meterGeometry.x() - 1, m_meterGeometry.y());
        meter->setChMode(CMeter::evenCh);
        m_stInMeterRight = new CMeter(meter->parentWidget(), "stInMeterRight");
        m_stInMeterRight->setMeterImage(meter->meterImage());
        m_stInMeterRight->setFixedSize(half);
        m_stInMeterRight->move(meter->x() + meter->width() + 1, meter->y());
        m_stInMeterRight->setNamedAddress(meter->namedAddress());
        m_stInMeterRight->setChMode(CMeter::oddCh);
        // Visibility is taken relative to the parent, so the right meter matches the left even
        // while the window itself is not shown.
        m_stInMeterRight->setVisible(meter->isVisibleTo(meter->parentWidget()));
    } else if (!stereoInput && m_stInMeterRight) {
        m_stInMeterRight->disconnectMemAPI();
        delete m_stInMeterRight;
        // Null again, so that the next stereo input builds a fresh right meter.
        m_stInMeterRight = nullptr;
        meter->disconnectMemAPI();
        meter->setChMode(CMeter::anyCh);
        meter->setFixedSize(m_meterGeometry.size());
        meter->move(m_meterGeometry.topLeft());
    }
}

bool ChannelStrip::surroundModeActive() const
{
    return m_surroundShown;
}

void ChannelStrip::setSurroundShown(bool shown)
{
    // Stored before the channel test, so the choice survives on channels above 39 and
    // handle_surroundModeChanged can apply it again.
    m_surroundShown = shown;
    if (m_channel > 39) {
        pan->hide();
        surroundFrame->hide();
        return;
    }
    if (shown) {
        // display_common follows either the surround control or the pan, so each branch connects
        // one and disconnects the other. The unique connection keeps repeated calls from doubling
        // the updates.
        connect(layer_surroundLFE, SIGNAL(textualValueChange(QString)), display_common,
                SLOT(setText(QString)), Qt::UniqueConnection);
        surroundFrame->show();
        const bool lfe = m_server && m_server->getIndParam(kSceneSurroundMode, 0, 0) >= 2;
        layer_surroundLFE->setVisible(lfe);
        pan->hide();
        disconnect(pan, SIGNAL(textualValueChange(QString)), display_common,
                   SLOT(setText(QString)));
    } else {
        connect(pan, SIGNAL(textualValueChange(QString)), display_common, SLOT(setText(QString)),
                Qt::UniqueConnection);
        pan->show();
        pan->emitValueChanges(false);
        surroundFrame->hide();
        disconnect(layer_surroundLFE, SIGNAL(textualValueChange(QString)), display_common,
                   SLOT(setText(QString)));
    }
}

void ChannelStrip::handle_surroundModeChanged()
{
    setSurroundShown(m_surroundShown);
}

void ChannelStrip::handle_soloStatusChanged()
{
    const int c = m_channel;
    // on and onGray stand in for each other; exactly one of them is left shown.
    const auto grey = [this](bool g) {
        on->setVisible(!g);
        onGray->setVisible(g);
    };
    if (c >= 58 && c <= 73) {
        if (remoteTarget() == 1) {
            grey(false);
        } else {
            on->hide();
            onGray->hide();
        }
        return;
    }
    // A missing notifier also counts as off here and gives the grey button.
    const bool dspOff = observed(m_channelDspOn) == 0;
    if (c <= 39) {
        const int inOut = observed(m_soloInOutGlobal);
        // All conditions must hold: status 1, mode 0 or 3, global solo 1, total on 0 and safe 0.
        // If safe is 1, solo does not grey the button, though dspOff still can.
        const bool silencedBySolo = observed(m_soloStatus) == 1 && (inOut == 0 || inOut == 3) &&
                                    observed(m_soloGlobal) == 1 && observed(m_soloChTotalOn) == 0 &&
                                    observed(m_soloChSafe) == 0;
        grey(dspOff || silencedBySolo);
        return;
    }
    // Channels 40 to 57 and those above 73 ignore the solo state.
    grey(dspOff);
}
