#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

// The frame arithmetic of picture strips, which every image widget shares: a strip holds its
// frames one after another, stacked vertically (each frame the strip's width) or side by side
// (each frame the strip's height). Every answer stays inside the strip: a null strip, a count
// below 1, a frame smaller than a pixel or an index outside the strip gives no frame.
namespace ImageStrip {

// The height of one of count frames stacked vertically; 0 when there is no such frame.
int frameHeight(const QPixmap& strip, int count);
// The width of one of count frames side by side; 0 when there is no such frame.
int frameWidth(const QPixmap& strip, int count);

// How many frames of the given size the strip holds along its stacking; 0 for an empty size.
int framesOfHeight(const QPixmap& strip, int frameHeight);
int framesOfWidth(const QPixmap& strip, int frameWidth);

// Frame index of count frames, in the strip's coordinates; null when there is no such frame.
QRect verticalFrame(const QPixmap& strip, int count, int index);
QRect horizontalFrame(const QPixmap& strip, int count, int index);

// The frame of count frames that a value shows within minimum..maximum, the first at the
// minimum and the last at the maximum: (int)((count - 1) * (value - minimum) / (maximum -
// minimum)), in floating point. Values beyond the range take its end frames; an empty range
// shows the first frame and an inverted one is read from its lower end; -1 without frames.
int frameForValue(double value, double minimum, double maximum, int count);

// Draws frame index of count vertically stacked frames at (x, y); false when there is no such
// frame, and then nothing is drawn.
bool drawVerticalFrame(QPainter& p, int x, int y, const QPixmap& strip, int count, int index);

// Digit rows: a strip of ten frames stacked vertically, frame d showing the digit d.
constexpr int kDigitFrames = 10;
// The most places a row of an int's digits has.
constexpr int kMaxDigitPlaces = 10;
// The largest number places (clamped to 1 .. kMaxDigitPlaces) can show: 10^places - 1.
qint64 largestForPlaces(int places);
// Draws n in places digit frames, the least significant ending at right, each place the
// strip's width and spaced by interval pixels, centred in the rows top .. top + height. A
// negative n has no frames: every place draws a placeholder.
void drawDigitRow(QPainter& p, const QPixmap& strip, qint64 n, int places, int interval, int right,
                  int top, int height);

// A picture of the image library (or of the disk) by name. A missing one logs its name once,
// whoever asks again.
QPixmap load(const QString& name);
// Logs once that the picture name is missing, for pictures loaded by other means.
void reportMissing(const QString& name);

// What a control draws where its picture is missing: a crossed box that shows the gap.
void drawPlaceholder(QPainter& p, const QRect& r);

} // namespace ImageStrip
