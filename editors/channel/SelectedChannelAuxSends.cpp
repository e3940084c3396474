// The AUX sends of the selected-channel window: their looks for fixed and paired AUX.
#include "editors/channel/SelectedChannel.h"

#include "ElementNumbers.h"
#include "editors/channel/SelectedChannelLook.h"
#include "model/NS_LookupUtility.h"
#include "qt3compat/qerasepixmap.h"
#include "server/CProxyNotifier.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/FormLook.h"
#include "widgets/PictureButton.h"

#include <QFrame>
#include <QLabel>
#include <QSize>

namespace {

// Only AUX 1 to 8 get the fixed and paired looks, although the fader panel has send controls up to
// AUX 12. The tables below are sized by this count and indexed from 0, so index 0 is AUX 1.
constexpr int kAuxCount = 8;

const char* const s_name_auxOnBtn[kAuxCount] = {"auxOn1", "auxOn2", "auxOn3", "auxOn4",
                                                "auxOn5", "auxOn6", "auxOn7", "auxOn8"};
const char* const s_mem_auxOn[kAuxCount] = {
    "FEkInputAUX/kAUX1On", "FEkInputAUX/kAUX2On", "FEkInputAUX/kAUX3On", "FEkInputAUX/kAUX4On",
    "FEkInputAUX/kAUX5On", "FEkInputAUX/kAUX6On", "FEkInputAUX/kAUX7On", "FEkInputAUX/kAUX8On"};
const char* const s_name_auxStr[kAuxCount] = {"auxStr1", "auxStr2", "auxStr3", "auxStr4",
                                              "auxStr5", "auxStr6", "auxStr7", "auxStr8"};
const char* const s_name_auxFixDial[kAuxCount] = {"auxFixDial1", "auxFixDial2", "auxFixDial3",
                                                  "auxFixDial4", "auxFixDial5", "auxFixDial6",
                                                  "auxFixDial7", "auxFixDial8"};
const char* const s_name_auxPan[kAuxCount] = {"auxPan1", "auxPan2", "auxPan3", "auxPan4",
                                              "auxPan5", "auxPan6", "auxPan7", "auxPan8"};
const char* const s_name_auxPanLabel[kAuxCount] = {"auxPanLabel1", "auxPanLabel2", "auxPanLabel3",
                                                   "auxPanLabel4", "auxPanLabel5", "auxPanLabel6",
                                                   "auxPanLabel7", "auxPanLabel8"};
const char* const s_name_auxBack[kAuxCount] = {"auxBack1", "auxBack2", "auxBack3", "auxBack4",
                                               "auxBack5", "auxBack6", "auxBack7", "auxBack8"};
// A pair shares one pan: AUX 1 and 2 the first, and so on.
const char* const s_mem_auxPan[kAuxCount] = {
    "FEkInputAUXPan/kAUX0102Pan", "FEkInputAUXPan/kAUX0102Pan", "FEkInputAUXPan/kAUX0304Pan",
    "FEkInputAUXPan/kAUX0304Pan", "FEkInputAUXPan/kAUX0506Pan", "FEkInputAUXPan/kAUX0506Pan",
    "FEkInputAUXPan/kAUX0708Pan", "FEkInputAUXPan/kAUX0708Pan"};
// The leading digits are the index of the AUX, counted from 0: AUX 4 has "03kAUXType". Type and
// pair flag belong to the AUX itself, while the on switches and pans above are bound to the
// current channel.
const char* const s_mem_auxType[kAuxCount] = {"00kAUXType", "01kAUXType", "02kAUXType",
                                              "03kAUXType", "04kAUXType", "05kAUXType",
                                              "06kAUXType", "07kAUXType"};
// The pair flag of a pair is held by its even AUX.
const char* const s_mem_auxPair[kAuxCount / 2] = {"01kAUXPair", "03kAUXPair", "05kAUXPair",
                                                  "07kAUXPair"};

const QColor kPanLabelBackground(100, 100, 100);

// The index counts from 0, so an odd index is an even-numbered AUX: index 1 is AUX 2 and gives
// true, index 0 is AUX 1 and gives false. The even AUX of a pair carries the pan dial, the PAN
// label and the pair bar.
bool isEven(int aux)
{
    return aux % 2 == 1;
}

// A form widget of the fader panel by its object name.
template <class W>
W* formWidget(QWidget* panel, const char* stem, int aux)
{
    if (!panel)
        return nullptr;
    // The form numbers its widgets from 1: the stem "auxDial" with index 2 looks for "auxDial3".
    // Both type and object name have to match, so renaming such a widget in buildFaderPanel makes
    // this return null without a message.
    return panel->findChild<W*>(QString::fromLatin1(stem) + QString::number(aux + 1));
}

// The place of a form widget in the fader panel's coordinates.
QRect placeIn(QWidget* panel, const QWidget* w)
{
    // No widget gives an empty rectangle, so whatever is placed by it gets no size instead of a
    // crash.
    if (!w)
        return {};
    if (w->parentWidget() == panel)
        return w->geometry();
    return QRect(w->mapTo(panel, QPoint(0, 0)), w->size());
}

const QString kFixed = QStringLiteral("FIXED");

} // namespace

// Makes the widgets that stand in for the form's own when an AUX is fixed or paired, and gathers
// both sets in m_auxSendObj for the handlers. buildFaderPanel has to run first, because the form
// widgets and their places are read from faderPanel. The new widgets start hidden;
// rebindAuxObjects and the type and pair handlers show them.
void SelectedChannel::init_auxSendObj()
{
    // A second call replaces the widgets of the first.
    const auto clear = [](auto& array) {
        for (auto*& w : array) {
            delete w;
            w = nullptr;
        }
    };
    clear(auxOnBtn);
    clear(auxStr);
    clear(auxFixDial);
    clear(auxPan);
    clear(auxPanLabel);
    clear(auxBack);
    // The records are emptied before the panel check, so that without a panel they hold no
    // pointers to the widgets just deleted and the handlers stop at their null checks.
    for (auto& o : m_auxSendObj)
        o = SELCH_AUX_SEND_OBJ();
    if (!faderPanel)
        return;

    for (int i = 0; i < kAuxCount; ++i) {
        // The on button takes exactly the place of the pre button, so only one of the two may show
        // at a time.
        const auto* pre = formWidget<COnOffButton>(faderPanel, "postButton", i);
        auto* on =
            pictureButton<COnOffButton>(faderPanel, s_name_auxOnBtn[i], placeIn(faderPanel, pre),
                                        "CHax_19-1.png", "CHax_19-2.png", "CHax_19-3.png");
        on->setText(QString());
        on->setNamedAddress(QString::fromLatin1(s_mem_auxOn[i]));
        on->hide();
        auxOnBtn[i] = on;
    }

    for (int i = 0; i < kAuxCount; ++i) {
        const auto* display = formWidget<CLabelDisplay>(faderPanel, "auxDisplay", i);
        const auto* level = formWidget<CDial>(faderPanel, "auxDial", i);
        const auto* pre = formWidget<COnOffButton>(faderPanel, "postButton", i);
        const QRect dialPlace = placeIn(faderPanel, level);

        auto* text = new CLabelDisplay(faderPanel, s_name_auxStr[i]);
        text->setGeometry(placeIn(faderPanel, display));
        FormLook::setColours(text, SelectedChannelLook::kValueText,
                             SelectedChannelLook::kValueBackground);
        SelectedChannelLook::setWindowFont(text);
        text->hide();
        auxStr[i] = text;

        // For an odd-numbered AUX, auxPan and auxBack keep the null set by clear.
        if (isEven(i)) {
            auto* bar = new CPixmapSwitcher(faderPanel, s_name_auxBack[i]);
            // With the dial of AUX 2 at (130, 35) and 27 pixels high, the bar starts at (122, 63),
            // one free row below the dial.
            bar->setGeometry(dialPlace.x() - 8, dialPlace.y() + 28, 43, 5);
            Qt3::setBackgroundOrigin(bar, Qt3::WidgetOrigin);
            bar->setFocusPolicy(Qt::NoFocus);
            Qt3::setBackgroundMode(bar, Qt3::NoBackground);
            // Images 0 and 1 are the same picture. changeAUXeven uses 0 for an unpaired and 2 for
            // a paired AUX.
            bar->setImageList(QStringLiteral("CHax_3-1.png;CHax_3-1.png;CHax_3-2.png"));
            bar->setPathPrefix(QStringLiteral("images/"));
            bar->setCurrentImage(0);
            bar->hide();
            auxBack[i] = bar;

            auto* pan = SelectedChannelLook::dial(faderPanel, s_name_auxPan[i], dialPlace, 4);
            pan->setFocusPolicy(Qt::NoFocus);
            // The pan writes its value into the same label that shows FIXED for a fixed AUX, so
            // each change of look has to refresh the label's text.
            connect(pan, SIGNAL(textualValueChange(const QString&)), text,
                    SLOT(setText(const QString&)));
            pan->setImageList(QStringLiteral("SC_matrixPanDial.png"));
            pan->setPathPrefix(QStringLiteral("images/"));
            pan->setNamedAddress(QString::fromLatin1(s_mem_auxPan[i]));
            pan->hide();
            auxPan[i] = pan;
        }

        // Made for every AUX; only an even one ever shows it.
        auto* panLabel = new QLabel(faderPanel);
        panLabel->setObjectName(QString::fromLatin1(s_name_auxPanLabel[i]));
        panLabel->setGeometry(placeIn(faderPanel, pre));
        FormLook::setColours(panLabel, SelectedChannelLook::kWhite, kPanLabelBackground);
        SelectedChannelLook::setWindowFont(panLabel);
        panLabel->setIndent(10);
        panLabel->setText(QStringLiteral("PAN"));
        // The pre button's place is 10 pixels high: the window's font at 8 points would be cut
        // off at the top and right, so the text takes a size that leaves it whole.
        panLabel->setFont(
            FormLook::fittingFont(panLabel->font(), {panLabel->text()},
                                  panLabel->size() - QSize(panLabel->indent() + 1, 0)));
        panLabel->hide();
        auxPanLabel[i] = panLabel;

        // Off shows the fixed level, on the dial at its 25th position.
        auto* fixed = new CPixmapSwitcher(faderPanel, s_name_auxFixDial[i]);
        fixed->setGeometry(dialPlace);
        Qt3::setBackgroundMode(fixed, Qt3::NoBackground);
        fixed->setImageList(
            QStringLiteral("4410_CHgt_8-1.png;4410_CHgt_8-1.png;4434_CHgt_8-25.png"));
        fixed->setPathPrefix(QStringLiteral("images/"));
        // This button comes from the loop above, which therefore has to finish first.
        COnOffButton* on = auxOnBtn[i];
        // With the switcher as the context object, Qt drops the connection when the switcher is
        // deleted, so the captured pointer is not used after its widget is gone.
        connect(on, &COnOffButton::toggled, fixed,
                [fixed](bool state) { fixed->setCurrentImage(state ? 2 : 0); });
        // toggled reports changes only, so the state the button already has is applied once by
        // hand.
        fixed->setCurrentImage(on->isChecked() ? 2 : 0);
        // Shown by the type handler only, so that it never covers a variable AUX's dial.
        fixed->hide();
        auxFixDial[i] = fixed;
    }

    for (int i = 0; i < kAuxCount; ++i) {
        // The pan dial, PAN label and pair bar are null for an odd-numbered AUX.
        // handle_auxTypeChanged leaves them out of its null check for that reason, while
        // changeAUXeven demands them.
        SELCH_AUX_SEND_OBJ& o = m_auxSendObj[i];
        o.levelDisplay = formWidget<CLabelDisplay>(faderPanel, "auxDisplay", i);
        o.textLabel = auxStr[i];
        o.levelDial = formWidget<CDial>(faderPanel, "auxDial", i);
        o.fixedDial = auxFixDial[i];
        o.panDial = isEven(i) ? auxPan[i] : nullptr;
        o.preButton = formWidget<COnOffButton>(faderPanel, "postButton", i);
        o.onButton = auxOnBtn[i];
        o.panLabel = isEven(i) ? auxPanLabel[i] : nullptr;
        o.pairBar = isEven(i) ? auxBack[i] : nullptr;
    }
}

// Makes one notifier for each pair and one for each AUX. The handlers receive the notifier along
// with the value and read the AUX from its channel, so one slot serves all pairs and another all
// types.
void SelectedChannel::setupAuxNotifiers()
{
    // A second call replaces the notifiers of the first.
    for (auto* n : m_auxPairNotifier)
        delete n;
    for (auto* n : m_auxTypeNotifier)
        delete n;
    for (int j = 0; j < kAuxCount / 2; ++j) {
        auto* n = new CProxyNotifier(this, 1);
        n->setNamedAddress(QString::fromLatin1(s_mem_auxPair[j]));
        connect(n, &CSimpleNotifier::valueChangedObj, this,
                &SelectedChannel::handle_auxPairChanged);
        m_auxPairNotifier[j] = n;
    }
    for (int i = 0; i < kAuxCount; ++i) {
        auto* n = new CProxyNotifier(this, 1);
        n->setNamedAddress(QString::fromLatin1(s_mem_auxType[i]));
        connect(n, &CSimpleNotifier::valueChangedObj, this,
                &SelectedChannel::handle_auxTypeChanged);
        m_auxTypeNotifier[i] = n;
    }
}

// Binds the on buttons and pans to the current channel, but the notifiers to AUX indexes, whatever
// channel is selected. Nothing happens without a server or while the channel is negative.
void SelectedChannel::rebindAuxObjects()
{
    if (!m_server || m_currentChannel < 0)
        return;
    // The even AUX holds the flag: pair 0 goes to index 1 (AUX 2), pair 2 to index 5 (AUX 6).
    for (int j = 0; j < kAuxCount / 2; ++j) {
        if (m_auxPairNotifier[j])
            m_server->assignServerChannel(m_auxPairNotifier[j], 2 * j + 1);
    }
    for (int i = 0; i < kAuxCount; ++i) {
        if (m_auxTypeNotifier[i])
            m_server->assignServerChannel(m_auxTypeNotifier[i], i);
    }
    for (int i = 0; i < kAuxCount; ++i) {
        if (COnOffButton* on = auxOnBtn[i]) {
            // The button is bound before memAPIReady is asked, so that the answer belongs to the
            // new channel.
            m_server->assignServerChannel(on, m_currentChannel);
            // A button bound to nothing for this channel stays hidden, as every bound widget.
            on->setVisible(auxType(i) != 0 && on->memAPIReady());
        }
        if (CDial* pan = auxPan[i])
            m_server->assignServerChannel(pan, m_currentChannel);
    }
}

// Reads the type from the server: non-zero is a fixed AUX, 0 a variable one. No server, an index
// outside 0 to 7 and a parameter that is not found also give 0, so a caller cannot tell them from
// a variable AUX.
int SelectedChannel::auxType(int aux) const
{
    if (!m_server || aux < 0 || aux >= kAuxCount)
        return 0;
    // The lookup runs once, on the first call that passes the check above, and its result is kept,
    // a negative one included.
    static const int index = NS_LookupUtility::parameterIndex(kAUXType, "kAUXTypeIndex");
    return index < 0 ? 0 : int(m_server->getIndParam(kAUXType, std::uint32_t(index), aux));
}

// Works like auxType, for the pair flag. Pass the index of the even AUX, which holds the flag: 3
// for the pair of AUX 3 and 4.
int SelectedChannel::auxPair(int aux) const
{
    if (!m_server || aux < 0 || aux >= kAuxCount)
        return 0;
    static const int index = NS_LookupUtility::parameterIndex(kAUXPair, "kPair");
    return index < 0 ? 0 : int(m_server->getIndParam(kAUXPair, std::uint32_t(index), aux));
}

// Gives an even AUX one of three looks: paired, fixed or variable. Paired wins over fixed, so with
// both set the pan dial shows and only the on button tells that the pair is fixed. If a widget is
// missing nothing changes, so a look is never half applied.
void SelectedChannel::changeAUXeven(SELCH_AUX_SEND_OBJ* o, int, int paired, int fixed)
{
    if (!o || !o->levelDisplay || !o->textLabel || !o->levelDial || !o->fixedDial || !o->panDial ||
        !o->preButton || !o->onButton || !o->panLabel || !o->pairBar)
        return;

    o->pairBar->setCurrentImage(paired ? 2 : 0);
    o->pairBar->show();
    if (paired) {
        o->levelDial->hide();
        o->panDial->show();
        // The label may still read FIXED from an earlier look; the pan dial is connected to it and
        // has to report its value again.
        o->panDial->emitValueChanges(false);
        o->fixedDial->hide();
        o->preButton->hide();
        // The on button and the PAN label share one place, so exactly one shows: the button for a
        // fixed pair, the label for a variable one.
        o->onButton->setVisible(fixed != 0);
        o->panLabel->setVisible(fixed == 0);
        o->textLabel->show();
    } else if (fixed) {
        o->levelDial->emitValueChanges(false);
        o->levelDial->hide();
        o->panDial->hide();
        o->fixedDial->show();
        o->preButton->hide();
        o->onButton->show();
        o->panLabel->hide();
        o->levelDisplay->hide();
        o->textLabel->setText(kFixed);
        o->textLabel->show();
    } else {
        o->levelDial->show();
        o->levelDial->emitValueChanges(false);
        o->panDial->hide();
        o->fixedDial->hide();
        o->preButton->show();
        o->onButton->hide();
        o->panLabel->hide();
        o->levelDisplay->show();
        o->textLabel->hide();
    }
}

// The pair flag comes with the signal and the type is read from the server; handle_auxTypeChanged
// does the reverse. Both flags are needed for the look of an even AUX.
void SelectedChannel::handle_auxPairChanged(int value, CSimpleNotifier* notifier)
{
    if (!notifier)
        return;
    // The notifier's channel picks the AUX: anything else is no AUX of this console.
    const int i = notifier->channel();
    if (i < 0 || i >= kAuxCount)
        return;
    changeAUXeven(&m_auxSendObj[i], i, value, auxType(i));
}

void SelectedChannel::handle_auxTypeChanged(int value, CSimpleNotifier* notifier)
{
    if (!notifier)
        return;
    const int i = notifier->channel();
    if (i < 0 || i >= kAuxCount)
        return;
    SELCH_AUX_SEND_OBJ& o = m_auxSendObj[i];
    if (!o.levelDisplay || !o.textLabel || !o.levelDial || !o.fixedDial || !o.preButton ||
        !o.onButton)
        return;
    // Only the even AUX changes its look with the pair flag; an odd one depends on its type alone.
    if (isEven(i)) {
        changeAUXeven(&o, i, auxPair(i), value);
        return;
    }
    if (value) {
        o.levelDisplay->hide();
        o.textLabel->setText(kFixed);
        o.textLabel->show();
        o.levelDial->hide();
        o.fixedDial->show();
        o.preButton->hide();
        o.onButton->show();
    } else {
        o.textLabel->hide();
        o.levelDisplay->show();
        o.fixedDial->hide();
        o.levelDial->show();
        o.onButton->hide();
        o.preButton->show();
    }
}

// Applies the present pair flags and types to all eight AUX, whichever value is passed. Without a
// server auxType would give 0 and turn every AUX variable, so the looks are then left as they are.
void SelectedChannel::handle_auxSendObjChanged(int)
{
    if (!m_server)
        return;
    for (CProxyNotifier* n : m_auxPairNotifier) {
        if (n)
            handle_auxPairChanged(n->getValue(), n);
    }
    // Types come after pairs, so an even AUX is laid out twice; the second pass reads both flags
    // from the server and decides the final look.
    for (int i = 0; i < kAuxCount; ++i) {
        if (CProxyNotifier* n = m_auxTypeNotifier[i])
            handle_auxTypeChanged(auxType(i), n);
    }
}
