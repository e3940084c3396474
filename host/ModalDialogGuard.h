#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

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
    // none. For a view of work under way, a progress dialog, which is no question to answer:
    // cancelling it would stop the work. Named among what was cancelled as NAME "TITLE" shown
    // (or NAME "TITLE" shown, Cancel pressed after MS ms) unless named is false (the command
    // tells what came of it in its own words).
    void spare(const QString& objectName, bool named = true)
    {
        m_spared = objectName;
        m_sparedNamed = named;
    }
    bool isActive() const { return m_active; }
    // The next spared dialog's Cancel button is clicked ms after it showed, as a user presses
    // it; -1 disarms.
    void cancelSparedAfter(int ms)
    {
        m_cancelSparedAfterMs = ms;
        m_sparedCancelPressed = false;
    }
    // A cancel is armed that no spared dialog has taken yet.
    bool sparedCancelArmed() const { return m_cancelSparedAfterMs >= 0; }
    // The armed Cancel was pressed on a dialog still shown (not one gone before the click).
    bool sparedCancelPressed() const { return m_sparedCancelPressed; }
    // The next dialog is grabbed into path as PNG before it is cancelled.
    void grabNextInto(const QString& path);
    // The next dialog is answered by clicks on its buttons whose text (without & marks) or
    // object name are buttons, in that order (a choice, then the button that closes it),
    // instead of being cancelled; one without all of those buttons is cancelled.
    void answerNextWith(const QStringList& buttons) { m_answer = buttons; }
    // The grab asked for has not happened: no dialog opened since.
    bool grabPending() const { return !m_grabPath.isEmpty(); }
    // Whether the last grab's file was written.
    bool grabWritten() const { return m_grabWritten; }
    // What was cancelled since the last call, one entry a dialog:
    // NAME "TITLE" cancelled, or NAME "TITLE" WxH grabbed to FILE and cancelled; NAME is the
    // object name, else the class name. An answered one: NAME "TITLE" answered "BUTTON" (the
    // button's text; several: "A", "B"), or NAME "TITLE" has no button "BUTTON", cancelled.
    // A message box adds its text after the title: QMessageBox "TITLE" "TEXT" cancelled.
    // Spared dialogs as spare() says.
    QStringList takeCancelled();

private:
    void check();
    // Notes a spared dialog when it shows, and presses its Cancel button when one is armed.
    void watchSpared(QWidget* modal);
    // Runs act on the dialog from the dialog's own loop, unless it has gone by then.
    void actInItsLoop(QWidget* modal, std::function<void(QWidget*)> act);

    const HostLoop& m_loop;
    QTimer m_timer;
    bool m_active = false;
    QString m_spared;
    bool m_sparedNamed = true;
    QPointer<QWidget> m_sparedShown; // the spared dialog seen last
    QElapsedTimer m_sparedClock;     // since it showed
    int m_sparedEntry = -1;          // its entry among m_cancelled; -1 for none
    int m_cancelSparedAfterMs = -1;
    bool m_sparedCancelPressed = false;
    QString m_grabPath;
    QStringList m_answer;
    bool m_grabWritten = false;
    QStringList m_cancelled;
    QPointer<QWidget> m_cancelling; // asked to go, not yet gone
};
