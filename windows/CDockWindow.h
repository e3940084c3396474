#pragma once

#include <QDockWidget>

// The dock window of the stereo master panel, docked at an edge of the host window's main
// window or floating beside it. Closing it (its close button, or hiding it) deletes it, and
// the panel inside goes with it; it does not go when it is out of sight only because its main
// window is hidden or minimised.
class CDockWindow : public QDockWidget
{
    Q_OBJECT

public:
    CDockWindow();

    static constexpr char kObjectName[] = "Stereo Dock Window";

public slots:
    void handle_visibilityChanged(bool visible);
};
