#include "host/ModalDialogGuard.h"

#include "host/HostLoop.h"
#include "host/WidgetState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>

#include <utility>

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
    m_sparedEntry = -1;
    return cancelled;
}

namespace {

// Message boxes have no name of their own; their class tells what they are, and their text
// which question or refusal came, since many share one caption.
QString describe(const QWidget* modal)
{
    const QString name = modal->objectName().isEmpty()
                             ? QString::fromLatin1(modal->metaObject()->className())
                             : modal->objectName();
    QString text = QStringLiteral("%1 \"%2\"").arg(name, modal->windowTitle());
    if (const auto* box = qobject_cast<const QMessageBox*>(modal))
        text += u' ' + WidgetState::quoted(box->text());
    return text;
}

QAbstractButton* shownButton(QWidget* modal, const QString& text)
{
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
        QString shown = b->text();
        shown.remove(QLatin1Char('&'));
        if (b->isVisible() && b->isEnabled() && (shown == text || b->objectName() == text))
            return b;
    }
    return nullptr;
}

} // namespace

void ModalDialogGuard::watchSpared(QWidget* modal)
{
    if (modal != m_sparedShown) {
        m_sparedShown = modal;
        m_sparedClock.start();
        m_sparedEntry = -1;
        if (m_sparedNamed) {
            m_sparedEntry = int(m_cancelled.size());
            m_cancelled << describe(modal) + QStringLiteral(" shown");
        }
    }
    if (m_cancelSparedAfterMs < 0 || m_sparedClock.elapsed() < m_cancelSparedAfterMs)
        return;
    const int afterMs = m_cancelSparedAfterMs;
    m_cancelSparedAfterMs = -1;
    // Pressed from the dialog's own loop, as a user's click is; told only when the dialog was
    // still there to take it.
    actInItsLoop(modal, [this, afterMs](QWidget* modal) {
        if (!modal->isVisible())
            return;
        if (auto* button = modal->findChild<QPushButton*>())
            button->click();
        else if (auto* progress = qobject_cast<QProgressDialog*>(modal))
            progress->cancel();
        else
            return;
        m_sparedCancelPressed = true;
        if (m_sparedEntry >= 0 && m_sparedEntry < m_cancelled.size())
            m_cancelled[m_sparedEntry] +=
                QStringLiteral(", Cancel pressed after %1 ms").arg(afterMs);
    });
}

void ModalDialogGuard::actInItsLoop(QWidget* modal, std::function<void(QWidget*)> act)
{
    m_cancelling = modal;
    // Posted to the guard's own timer, so that it is dropped should the guard go first.
    QMetaObject::invokeMethod(
        &m_timer,
        [this, act = std::move(act)] {
            QPointer<QWidget> modal = m_cancelling;
            m_cancelling = nullptr;
            if (modal)
                act(modal);
        },
        Qt::QueuedConnection);
}

void ModalDialogGuard::check()
{
    if (!m_active && !m_loop.interruption())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == m_cancelling)
        return;
    if (!m_spared.isEmpty() && modal->objectName() == m_spared && !m_loop.interruption()) {
        watchSpared(modal);
        return;
    }
    QString text = describe(modal);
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
    QList<QPointer<QAbstractButton>> answers;
    if (!m_answer.isEmpty()) {
        QStringList clicked;
        QString missing;
        for (const QString& wanted : std::as_const(m_answer)) {
            QAbstractButton* b = shownButton(modal, wanted);
            if (!b) {
                missing = wanted;
                break;
            }
            answers << b;
            clicked << QStringLiteral("\"%1\"").arg(b->text().remove(QLatin1Char('&')));
        }
        if (missing.isEmpty()) {
            text += QStringLiteral(" answered ") + clicked.join(QStringLiteral(", "));
        } else {
            text += QStringLiteral(" has no button \"%1\",").arg(missing);
            answers.clear();
        }
        m_answer.clear();
    }
    if (!answers.isEmpty()) {
        m_cancelled << text;
        // Clicked from the dialog's own loop, as a user's clicks are.
        actInItsLoop(modal, [answers](QWidget*) {
            for (const QPointer<QAbstractButton>& answer : answers)
                if (answer)
                    answer->click();
        });
        return;
    }
    m_cancelled << text + QStringLiteral(" cancelled");
    // Cancelled from the dialog's own loop rather than from this timer, which Qt does not fire
    // again while it runs: a dialog that its cancelling opens is caught the same way.
    actInItsLoop(modal, [](QWidget* widget) {
        QPointer<QWidget> modal = widget;
        // A progress dialog's cancel is its Cancel button's: the work it shows stops too,
        // where a plain reject would only hide it and leave the work running unseen.
        if (auto* progress = qobject_cast<QProgressDialog*>(widget))
            progress->cancel();
        else if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
        // One that refuses to go (a reject of its own, a close event ignored) is hidden,
        // which ends its loop all the same.
        if (modal && modal->isVisible())
            modal->hide();
    });
}
