#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class CDial;
class CLabelDisplay;
class COnOffButton;
class CPopup;
class QFrame;
class QLabel;
class QWidget;
class StateDisplayWidget;

// The looks that recur in every section of the selected-channel window.
namespace SelectedChannelLook {

inline const QColor kValueText(165, 207, 211);
inline const QColor kValueBackground(49, 50, 119);
inline const QColor kWhite(255, 255, 255);
inline const QColor kSlate(83, 94, 116);
inline const QColor kGrey(100, 100, 100);

// The window's own font, which its sections' texts inherit: "Halvard Dot Font 1" at 8 points.
void setWindowFont(QWidget* w);

// A section with a picture of its own, fixed to the picture's size.
QFrame* sectionFrame(QWidget* parent, const char* name, const QRect& r, const char* picture);
// A sub-section that lets its section's picture show through.
QFrame* groupFrame(QWidget* parent, const char* name, const QRect& r);

// The list of addresses one control takes for the five kinds of channel: the input item first,
// then bus, AUX, matrix and stereo, each resolved against the window's channel; the parameter,
// if any, after a "/".
QString fiveKind(const char* stem, const char* parameter = nullptr);
// The five kinds' raw meters of one parameter, in the same order.
QString fiveKindMeter(const char* parameter);
// A knob whose frames are the listed pictures (";" between them) of the image folder.
void setKnobPictures(CDial* dial, const QString& pictures);

// A pairing lamp: lit while the channel is paired.
StateDisplayWidget* pairIndicator(QWidget* parent, const char* name, const QRect& r);

// A value text display: the value colours, line width 0, a font of its own equal to the
// window font it inherits.
CLabelDisplay* display(QWidget* parent, const char* name, const QRect& r);
// A knob with its display table, image lookup and the 31 frames of its strip (the strip
// itself comes from languageChange()); background origin: the widget itself.
CDial* dial(QWidget* parent, const char* name, const QRect& r, int tableId);
// A two-state key: off, tracking and on pictures in that order.
COnOffButton* onOff(QWidget* parent, const char* name, const QRect& r, const char* off,
                    const char* tracking, const char* on);
// A library key, no background, not a toggle, with the label that shows its disabled look in
// the same place (named after it with "Disable" appended).
COnOffButton* libraryButton(QWidget* parent, const char* name, const QRect& r,
                            QLabel** disabledLook);
// A flat grid pop-up in the value colours and "Halvard Dot Font 3", cell margin 2, spacing 1.
CPopup* popup(QWidget* parent, const char* name, const QRect& r, int columns, int labelWidth = 44,
              int labelHeight = 15);

} // namespace SelectedChannelLook
