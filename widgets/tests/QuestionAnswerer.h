/*
 * Polls every 5 ms for an active modal message box, records what it shows and clicks the chosen
 * button. Create it before the code that asks: the box's own event loop then runs the timer. It
 * goes on answering until it is destroyed, with asked counting the boxes and the other fields
 * describing the last one.
 */
#pragma once

#include "server/TMemAPIBasic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

// Answers the next question box with the given button and keeps its caption and text.
class QuestionAnswerer : public QObject
{
public:
    explicit QuestionAnswerer(QMessageBox::StandardButton answer, TMemAPIBasic* server = nullptr)
        : m_answer(answer), m_server(server)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { answerIfAsked(); });
        m_timer.start();
    }
    int asked = 0;
    QString text;
    QString caption;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The server's modal-question count while the box was shown.
    int modalCount = -1;

private:
    void answerIfAsked()
    {
        // The cast gives null for any other modal widget, which is left alone.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Everything is read before the click, which ends the question.
        ++asked;
        text = box->text();
        caption = box->windowTitle();
        defaultButton = box->standardButton(box->defaultButton());
        if (m_server)
            modalCount = m_server->modalCounter();
        box->button(m_answer)->click();
    }
    QMessageBox::StandardButton m_answer;
    TMemAPIBasic* m_server = nullptr;
    QTimer m_timer;
};
