#pragma once

#include <QLabel>

// The stereo master panel's display of the last recalled scene. The console numbers up to 200
// scenes, and a three-digit number with its blanks and edit mark is wider than the display at
// the window's large font: such a number is drawn in the font narrowed and made smaller until it
// fits, so that no digit is cut off, while a two-digit one keeps the font as it is.
class SceneNumberLabel : public QLabel
{
    Q_OBJECT

public:
    explicit SceneNumberLabel(QWidget* parent = nullptr, const char* name = nullptr);

    // The font the text is drawn in: the label's, or one that fits the text into the display.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};
