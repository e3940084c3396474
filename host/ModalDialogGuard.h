#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class HostLoop;

// A modal dialog runs a loop of its own, inside the call that opened it, where no script
// command can answer it. The guard looks for one every few milliseconds (its timer fires in
// that loop too) and cancels it, so that every command comes back; it keeps what it cancelled
// for the command's answer. Before a command that expects a dialog, the next one can be
// grabbed into a file first. While inactive (the interactive run, where the user answers the
// dialogs) it cancels only once the host's loop is interrupted, so that a signal ends the run
// even while a dialog is open.
class ModalDialogGuard
{
public:
    // After the Qt application exists.
    explicit ModalDialogGuard(const HostLoop& loop);

    void setActive(bool active) { m_active = active; }
    // A dialog of this object name is left to run (until the loop is interrupted); empty for
    // none.
    void spare(const QString& objectName) { m_spared = objectName; }
    bool isActive() const { return m_active; }
    // The next dialog is grabbed into path as PNG before it is cancelled.
    void grabNextInto(const QString& path);
    // The next dialog is answered by a click on its button whose text (without & marks) or
    // object name is button, instead of being cancelled; one without that button is cancelled.
    void answerNextWith(const QString& button) { m_answer = button; }
    // The grab asked for has not happened: no dialog opened since.
    bool grabPending() const { return !m_grabPath.isEmpty(); }
    // Whether the last grab's file was written.
    bool grabWritten() const { return m_grabWritten; }
    // What was cancelled since the last call, one entry a dialog:
    // NAME "TITLE" cancelled, or NAME "TITLE" WxH grabbed to FILE and cancelled; NAME is the
    // object name, else the class name. An answered one: NAME "TITLE" answered "BUTTON" (the
    // button's text), or NAME "TITLE" has no button "BUTTON", cancelled.
    QStringList takeCancelled();

private:
    void check();

    const HostLoop& m_loop;
    QTimer m_timer;
    bool m_active = false;
    QString m_spared;
    QString m_grabPath;
    QString m_answer;
    bool m_grabWritten = false;
    QStringList m_cancelled;
    QPointer<QWidget> m_cancelling; // asked to go, not yet gone
};
