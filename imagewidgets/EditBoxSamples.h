#pragma once

#include <QString>

class CEditDigit;
class CEditPan;
class CEditSlider;
class CShowDigit;
class QWidget;

// Ready-made value boxes for forms that show one of each control (the host's test forms):
// each sized, pictured and addressed as an editor form sets it up, to be bound with the
// server's assignServerChannel.
namespace EditBoxSamples {

// The picture names the boxes take their strips from.
QString digitPicture();
QString panCenterPicture();

// A delay time in milliseconds at the console's rate.
CEditSlider* editSlider(QWidget* parent,
                        const QString& address = QStringLiteral("FEkInputDelay/kInDelayTime"));
// The channel's pan, its centre shown by the centre mark.
CEditPan* editPan(QWidget* parent, const QString& address = QStringLiteral("FEkInputChannelPan"));
// A delay time in samples, five digit places.
CEditDigit* editDigit(QWidget* parent,
                      const QString& address = QStringLiteral("FEkInputDelay/kInDelayTime"));
// Four digit places for a running value the caller sets.
CShowDigit* showDigit(QWidget* parent);

} // namespace EditBoxSamples
