// The tape machine editor's behaviour: the machine choice, the VU type and the VU adjust key,
// the label colours and the tape's speed.
#include "editors/effects/Reelhaus.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMovieWidget.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormLook.h"

namespace {

// "FEkBackupEffect/kEffectVUType" of a unit.
constexpr std::uint32_t kBackupEffectElement = 302;
constexpr std::uint32_t kEffectVUTypeIndex = 45;

} // namespace

void Reelhaus::init()
{
    EffectEditorFrame::init();
    // Qt 3's normal and dialog border styles, which this window drops, have no window flag in
    // Qt 6 to clear: the window keeps the frame the editor factory gives it.
    // Both machines show the Swiss 78 until the console's values arrive.
    setCurrentImage(Swiss78);
    tapeMovie->init();
    for (CToggleControl* t : {recordToggleControl, oldNewToggleControl, speedToggleControl})
        t->setState(false);
    m_vuAdjustMode = false;
    updateVUControls();
    m_recordMode = 0;
    meterModeChange(0);
    m_leftImageId = Swiss78;
    m_rightImageId = Swiss78;
}

void Reelhaus::postInitializeForm(TMemAPIBasic& server)
{
    for (CPixmapMeter* m : {VuMeter1, VuMeter2})
        server.assignServerChannel(m, effectUnit());
    const long vuType = server.getIndParam(kBackupEffectElement, kEffectVUTypeIndex, effectUnit());
    handleRecord(vuType != 0);
    tapeMovie->playBackSpeed(speedToggleControl->getState());
}

void Reelhaus::setCurrentImage(int machine)
{
    emit updateLeftView(machine);
    emit updateRightView(machine);
    updateVUControls();
}

void Reelhaus::setLeftImage(int machine)
{
    emit updateLeftView(machine);
    updateVUControls();
    m_leftImageId = machine;
    setLeftFontColor(machine);
}

void Reelhaus::setRightImage(int machine)
{
    emit updateRightView(machine);
    updateVUControls();
    m_rightImageId = machine;
    setRightFontColor(machine);
}

void Reelhaus::recolour(const QList<CLabelDisplay*>& labels, int machine)
{
    const QColor colour = labelColour(machine);
    for (CLabelDisplay* l : labels) {
        FormLook::setTextColour(l, colour);
        // A label draws its text again only for a text it does not show already.
        const QString text = l->text();
        l->setText(QString());
        l->setText(text);
    }
}

void Reelhaus::setLeftFontColor(int machine)
{
    QList<CLabelDisplay*> labels = leftLabels();
    if (m_recordMode == 0)
        labels << lHighDisplay_2_2_2;
    recolour(labels, machine);
}

void Reelhaus::setRightFontColor(int machine)
{
    QList<CLabelDisplay*> labels = rightLabels();
    if (m_recordMode == 1)
        labels << lHighDisplay_2_2_2;
    recolour(labels, machine);
}

void Reelhaus::updateVUControls()
{
    // The VU adjust knob lies over the lower meters: one or the other is shown.
    vuAdjustDial->setEnabled(m_vuAdjustMode);
    vuAdjustDial->setDisableDblBuffering(m_vuAdjustMode);
    vuAdjustDial->setVisible(m_vuAdjustMode);
    LevelMeter2->setVisible(!m_vuAdjustMode);
    VuMeter2->setVisible(!m_vuAdjustMode);
    // The VU section follows the machine whose picture it lies on.
    const int machine = recordToggleControl->getState() ? rightPixmapSwitcher->getCurrentImageID()
                                                        : leftPixmapSwitcher->getCurrentImageID();
    vuAdjustDial->setCurrentImage(machine);
    for (CPixmapMeter* m : {LevelMeter1, LevelMeter2, VuMeter1, VuMeter2})
        m->setCurrentImage(machine);
}

void Reelhaus::doVUChange()
{
    m_vuAdjustMode = !m_vuAdjustMode;
    updateVUControls();
}

void Reelhaus::handleRecord(bool on)
{
    m_recordMode = on ? 1 : 0;
    setLeftFontColor(m_leftImageId);
    setRightFontColor(m_rightImageId);
    meterModeChange(m_recordMode);
    updateVUControls();
    // The right machine is resized and moved out of sight and shown once, in its new place.
    rightPixmapSwitcher->setUpdatesEnabled(false);
    for (CPixmapSwitcher* s : {leftPixmapSwitcher, rightPixmapSwitcher}) {
        s->setImageGroup(on);
        s->setCurrentImage(s->getCurrentImageID());
    }
    leftPixmapSwitcher->updateDimensions();
    rightPixmapSwitcher->updateDimensions();
    const QRect left = leftPixmapSwitcher->geometry();
    rightPixmapSwitcher->move(left.x() + left.width(), left.y());
    leftPixmapSwitcher->update();
    rightPixmapSwitcher->setUpdatesEnabled(true);
    rightPixmapSwitcher->repaint();
}

void Reelhaus::meterModeChange(int mode)
{
    TMemAPIBasic* server = memoryServer();
    if (!server)
        return;
    const QStringList addresses = levelMeterAddresses(mode);
    CPixmapMeter* const meters[] = {LevelMeter1, LevelMeter2};
    for (int i = 0; i < 2; ++i) {
        CPixmapMeter* m = meters[i];
        // Bound again on the channel it has, under its new address; a meter not bound yet
        // takes the window's unit.
        int channel = m->channel() + m->rangeOffset();
        if (m->channel() < 0)
            channel = effectUnit();
        m->disconnectMemAPI();
        m->setNamedAddress(addresses.at(i));
        server->assignServerChannel(m, channel);
    }
}

void Reelhaus::setPlaybackSpeed(bool on)
{
    speedToggleControl->setState(on);
    tapeMovie->playBackSpeed(on);
}

void Reelhaus::setMovieFolder(const QString& folder)
{
    if (!folder.isEmpty())
        tapeMovie->setPathPrefix(folder);
}

bool Reelhaus::playbackSpeed()
{
    return speedToggleControl->getState();
}
