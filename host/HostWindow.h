#pragma once

#include <QMainWindow>

// The host's own window for the editor: the editor's property page puts its workspace
// in it. The host notices when the user closes it, since that ends an interactive run.
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    HostWindow();

    bool closedByUser() const { return m_closedByUser; }
    // The editor closes the window itself when its page is deactivated; that is no
    // reason to end the run.
    void expectClose(bool expected) { m_closeExpected = expected; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closedByUser = false;
    bool m_closeExpected = false;
};
