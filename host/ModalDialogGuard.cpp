#include "host/ModalDialogGuard.h"

#include "host/HostLoop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace {

// Often enough that a dialog costs a script little, seldom enough to cost the loop nothing.
constexpr int CheckIntervalMs = 20;

} // namespace

ModalDialogGuard::ModalDialogGuard(const HostLoop& loop) : m_loop(loop)
{
    m_timer.setInterval(CheckIntervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
    m_timer.start();
}

void ModalDialogGuard::grabNextInto(const QString& path)
{
    m_grabPath = path;
    m_grabWritten = false;
}

QStringList ModalDialogGuard::takeCancelled()
{
    QStringList cancelled;
    cancelled.swap(m_cancelled);
    return cancelled;
}

void ModalDialogGuard::check()
{
    if (!m_active && !m_loop.interruption())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == m_cancelling)
        return;
    if (!m_spared.isEmpty() && modal->objectName() == m_spared && !m_loop.interruption())
        return;
    // Message boxes have no name of their own; their class tells what they are.
    const QString name = modal->objectName().isEmpty()
                             ? QString::fromLatin1(modal->metaObject()->className())
                             : modal->objectName();
    QString text = QStringLiteral("%1 \"%2\"").arg(name, modal->windowTitle());
    if (!m_grabPath.isEmpty()) {
        const QPixmap picture = modal->grab();
        m_grabWritten = picture.save(m_grabPath, "PNG");
        text += m_grabWritten ? QStringLiteral(" %1x%2 grabbed to %3 and")
                                    .arg(picture.width())
                                    .arg(picture.height())
                                    .arg(m_grabPath)
                              : QStringLiteral(" not grabbed (cannot write %1),").arg(m_grabPath);
        m_grabPath.clear();
    }
    QPointer<QAbstractButton> answer;
    if (!m_answer.isEmpty()) {
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
            QString shown = b->text();
            shown.remove(QLatin1Char('&'));
            if (b->isVisible() && b->isEnabled() &&
                (shown == m_answer || b->objectName() == m_answer)) {
                answer = b;
                break;
            }
        }
        if (answer)
            text += QStringLiteral(" answered \"%1\"").arg(answer->text().remove(QLatin1Char('&')));
        else
            text += QStringLiteral(" has no button \"%1\",").arg(m_answer);
        m_answer.clear();
    }
    if (answer) {
        m_cancelled << text;
        m_cancelling = modal;
        // Clicked from the dialog's own loop, as a user's click is.
        QMetaObject::invokeMethod(
            &m_timer,
            [this, answer] {
                m_cancelling = nullptr;
                if (answer)
                    answer->click();
            },
            Qt::QueuedConnection);
        return;
    }
    m_cancelled << text + QStringLiteral(" cancelled");
    // Cancelled from the dialog's own loop rather than from this timer, which Qt does not fire
    // again while it runs: a dialog that its cancelling opens is caught the same way.
    m_cancelling = modal;
    // Posted to the guard's own timer, so that it is dropped should the guard go first.
    QMetaObject::invokeMethod(
        &m_timer,
        [this] {
            QPointer<QWidget> modal = m_cancelling;
            m_cancelling = nullptr;
            if (!modal)
                return;
            if (auto* dialog = qobject_cast<QDialog*>(modal.data()))
                dialog->reject();
            else
                modal->close();
            // One that refuses to go (a reject of its own, a close event ignored) is hidden,
            // which ends its loop all the same.
            if (modal && modal->isVisible())
                modal->hide();
        },
        Qt::QueuedConnection);
}
