// The selected-channel window: construction, the window's texts and its lifetime.
#include "editors/channel/SelectedChannel.h"

#include "editors/channel/SelectedChannelLook.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/FormLook.h"

#include <QFont>
#include <QFrame>

SelectedChannel::SelectedChannel(QWidget* parent, const char* name, Qt3::WFlags fl)
    : QWidget(parent, Qt3::windowFlags(fl))
{
    setObjectName(QString::fromLatin1(name ? name : "SelectedChannel"));
    FormLook::substituteDotFonts();
    SelectedChannelLook::setWindowFont(this);

    // The sections in the order of creation: a later section lies above an earlier one
    // where they overlap.
    buildGateEqComp();
    buildFrame20();
    buildRemoteChannel();
    buildMatrixSection();
    buildFrame18();
    buildFaderPanel();

    languageChange();
    resize(QSize(1050, 1214).expandedTo(minimumSizeHint()));
    // The window style is applied again when the window is first shown.
    setAttribute(Qt::WA_WState_Polished, false);

    connectGateEqComp();
    connectSelectInsertGroups();
    connectMatrix();
    connectFaderPanel();
    init();
}

SelectedChannel::~SelectedChannel()
{
    destroy();
    // The sections go with the QWidget base, after this object's own members: a section's
    // farewell must not reach the window then.
    for (QObject* child : children())
        disconnect(child, nullptr, this, nullptr);
}

QVariant SelectedChannel::channelIdProperty() const
{
    const auto* follower = findChild<CHardwareWidget*>();
    if (follower && follower->fixedChannel() && follower->ownChannel() >= 0)
        return follower->currentChannel();
    return QVariant();
}

void SelectedChannel::languageChange()
{
    setWindowTitle(tr("Selected Channel"));
    languageChangeGateEqComp();
    languageChangeSelectInsertGroups();
    languageChangeMatrix();
    languageChangeFaderPanel();
}
