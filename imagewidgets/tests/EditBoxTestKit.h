#pragma once

// Events and a bound console parameter for the value box tests.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CEditSliderEdit.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

namespace EditBoxTestKit {

constexpr int kChannel = 3;
// Delay time in samples, 0 .. 43400: parameter 3 of the input delay.
constexpr int kTimeIndex = 3;
inline QString timeAddress()
{
    return QStringLiteral("03kInputDelay/kInDelayTime");
}

inline bool sendKey(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier,
                    const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, m, text);
    QCoreApplication::sendEvent(w, &press);
    return press.isAccepted();
}

inline void sendKeyRelease(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent release(QEvent::KeyRelease, key, m);
    QCoreApplication::sendEvent(w, &release);
}

inline void sendWheel(QWidget* w, int delta)
{
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

inline void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, m);
    QCoreApplication::sendEvent(w, &e);
}

inline void press(QWidget* w, QPoint at)
{
    sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}
inline void move(QWidget* w, QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, m);
}
inline void release(QWidget* w, QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, m);
}
inline void doubleClick(QWidget* w, QPoint at = QPoint(5, 5))
{
    sendMouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// A shown, focused top-level widget, so that double clicks and focus changes behave as for
// the user.
inline bool showFocused(QWidget* w)
{
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return false;
    w->setFocus();
    QCoreApplication::processEvents();
    return w->hasFocus();
}

// Text typed into an edit as a user does, in its window made active: a double click opens its
// editor, Return takes the text. True when the editor opened and closed again.
inline bool typeInto(CEditSlider* edit, const QString& text)
{
    QWidget* window = edit->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    edit->setFocus();
    QCoreApplication::processEvents();
    doubleClick(edit);
    if (!edit->isEditing() || !edit->editor())
        return false;
    edit->editor()->selectAll();
    QTest::keyClicks(edit->editor(), text);
    QTest::keyClick(edit->editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    return !edit->isEditing();
}

// The delay time of kChannel in a real server's model.
class DelayParameter
{
public:
    explicit DelayParameter(TMemAPI& server) : m_server(server) {}
    std::int32_t value() const { return m_server.getIndParam(kInputDelay, kTimeIndex, kChannel); }
    // A value put into the model as if the console had sent it: nothing is marked to send.
    void setQuietly(std::int32_t v)
    {
        m_server.memory()->GetElements()[kInputDelay]->SetIndParam(std::uint32_t(kChannel),
                                                                   kTimeIndex, v, 0);
    }
    // A change as the console reports it: the observers hear of it.
    void setFromConsole(std::int32_t v)
    {
        m_server.setIndParam(kInputDelay, kTimeIndex, kChannel, v, TMemAPI::dirtyAllWOhvFlags(),
                             TMemAPI::kNoPost);
        m_server.trigerMemAPITask(kInputDelay, kTimeIndex, kChannel);
    }
    bool markedForConsole() const
    {
        return m_server.getIndParamDirty(kInputDelay, kTimeIndex, kChannel, TMemAPI::hvFlags(),
                                         0) != 0;
    }
    void clearConsoleMark()
    {
        m_server.getIndParamDirty(kInputDelay, kTimeIndex, kChannel, TMemAPI::hvFlags(), 1);
    }

private:
    TMemAPI& m_server;
};

} // namespace EditBoxTestKit
