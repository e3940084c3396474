// The generic effect editor's live functions: meters, freeze, the auto-pan triggers, tap
// tempo, the sampling rate, and the switching between effect units with the slave window that
// keeps to one unit.
#include "editors/effects/genericEditor.h"

#include "editors/effects/EffectButtonGroup.h"
#include "widgets/CRadioButton.h"

#include <QProgressBar>

// --- meters ---

void genericEditor::buildMeter(int) {}

void genericEditor::updateMeter(int) {}

void genericEditor::handle_FxMeterInOutChanged(int) {}

// --- effect event messages ---

void genericEditor::AutoPanTriggerEvent() {}

void genericEditor::AutoPanResetEvent() {}

void genericEditor::FreezeRecEvent() {}

void genericEditor::FreezePlayPressEvent() {}

void genericEditor::FreezePlayReleaseEvent() {}

// --- freeze progress, tap tempo, sampling rate ---

void genericEditor::setFrzPrgBarMax(int fs)
{
    m_progressMax = (fs == 2 || fs == 3) ? 0x3FFFF : 0x1FFFF;
    FrzprogressBar->setMaximum(m_progressMax);
}

void genericEditor::handle_FrzPrgBarChanged(int) {}

void genericEditor::tapTime() {}

void genericEditor::handle_sampleFreqChanged(int) {}

// --- effect units ---

void genericEditor::handle_unitChange(int unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    buildUI(unit);
}

void genericEditor::handle_radioButtonGroup(int id)
{
    if (!m_currentUnitGroup)
        return;
    if (auto* b = qobject_cast<CRadioButton*>(m_currentUnitGroup->find(id)))
        handle_unitChange(b->onValue());
}

void genericEditor::setQuillon()
{
    radioButtonGroup->hide();
    radioButtonGroupQuillon->show();
    m_currentUnitGroup = radioButtonGroupQuillon;
}

void genericEditor::setKarstel()
{
    radioButtonGroupQuillon->hide();
    radioButtonGroup->show();
    m_currentUnitGroup = radioButtonGroup;
}

void genericEditor::setSlaveWindow(bool slave)
{
    m_slave = slave;
}

bool genericEditor::isSlaveWindow() const
{
    return m_slave;
}
