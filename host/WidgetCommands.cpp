/*
 * Turns one parsed widget command into a gesture and a line of answer. The path is resolved to a
 * widget, the command is written back as text, and the widget's state and the point are checked
 * before m_input sends any event. The gesture runs the host's loop, so the widget can be deleted
 * under way; what is left of it afterwards decides the answer.
 */
#include "host/WidgetCommands.h"

#include "host/HostLoop.h"
#include "host/HostScript.h"
#include "host/HostWindow.h"
#include "host/WidgetPath.h"
#include "host/WidgetState.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

// The callback keeps a reference to loop, which must therefore outlive this object.
WidgetCommands::WidgetCommands(HostLoop& loop) : m_input([&loop](int ms) { loop.runFor(ms); }) {}

QList<QWidget*> WidgetCommands::roots(HostWindow* window)
{
    QList<QWidget*> roots;
    // Without a window, or with a central widget that is no QMdiArea, only top-level widgets are
    // searched.
    if (auto* area = window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr) {
        for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::CreationOrder))
            if (QWidget* w = frame->widget())
                roots << w;
    }
    if (QApplication::instance())
        roots << QApplication::topLevelWidgets();
    return roots;
}

CommandResult WidgetCommands::execute(const ScriptCommand& command, HostWindow* window)
{
    const QString& path = command.widget;
    // A QPointer, as it turns null when a gesture deletes the widget; a plain pointer would dangle
    // at the check after the gesture.
    QPointer<QWidget> widget = WidgetPath::resolve(roots(window), path);
    if (!widget)
        return CommandResult::failure(QStringLiteral("no widget ") + path);
    // Answered before the refusal check, so a hidden or disabled widget can still be described.
    if (command.kind == ScriptCommand::Widget)
        return CommandResult::success(WidgetState::describe(widget));

    // The command as written, for the answer.
    QString what;
    // Built ahead of the checks so that their failures also begin with the command. A click on p
    // with shift at 4,5 reads "click p shift @4,5".
    switch (command.kind) {
    case ScriptCommand::Click:
        what = QStringLiteral("click ") + path;
        break;
    case ScriptCommand::DoubleClick:
        what = QStringLiteral("dclick ") + path;
        break;
    case ScriptCommand::Drag:
        what = QStringLiteral("drag ") + path +
               QStringLiteral(" %1 %2").arg(command.distance.x()).arg(command.distance.y());
        break;
    case ScriptCommand::Wheel:
        what = QStringLiteral("wheel ") + path + u' ' + QString::number(command.steps);
        break;
    case ScriptCommand::Hover:
        what = QStringLiteral("hover ") + path;
        break;
    case ScriptCommand::Keys:
        what = QStringLiteral("keys ") + path;
        break;
    case ScriptCommand::Context:
        what = QStringLiteral("context ") + path + QStringLiteral(" \"%1\"").arg(command.item);
        break;
    default:
        return CommandResult::failure(QStringLiteral("not a widget command"));
    }
    const QString modifiers = WidgetInput::modifiersText(command.modifiers);
    if (!modifiers.isEmpty())
        what += u' ' + modifiers;
    if (command.hasPoint)
        what += QStringLiteral(" @%1,%2").arg(command.point.x()).arg(command.point.y());

    const QString refusal = WidgetInput::refusal(widget);
    if (!refusal.isEmpty())
        return CommandResult::failure(what + QStringLiteral(": the widget is ") + refusal);
    // A point off the widget would be a point of something else.
    if (command.hasPoint && !widget->rect().contains(command.point))
        return CommandResult::failure(what + QStringLiteral(": the point lies outside the "
                                                            "widget's %1x%2")
                                                 .arg(widget->width())
                                                 .arg(widget->height()));
    // Without a point the gesture lands in the middle: a widget of 100x20 spans 0..99 by 0..19,
    // which gives 49,9.
    const QPoint at = command.hasPoint ? command.point : widget->rect().center();

    switch (command.kind) {
    case ScriptCommand::Click:
        m_input.click(widget, at, command.modifiers);
        break;
    case ScriptCommand::DoubleClick:
        m_input.doubleClick(widget, at, command.modifiers);
        break;
    case ScriptCommand::Drag:
        m_input.drag(widget, at, command.distance, command.modifiers);
        break;
    case ScriptCommand::Wheel:
        m_input.wheel(widget, at, command.steps, command.modifiers);
        break;
    case ScriptCommand::Hover:
        m_input.hover(widget, at);
        break;
    case ScriptCommand::Context: {
        QSize grabbed;
        const QString error = m_input.contextMenu(widget, at, command.item, command.path, &grabbed);
        // An error ends the command here, without the widget's state in the answer.
        if (!error.isEmpty())
            return CommandResult::failure(what + QStringLiteral(": ") + error);
        // The size is filled in only when a picture was asked for, so it is reported only then.
        if (!command.path.isEmpty())
            what += QStringLiteral(" %1x%2 grabbed to %3")
                        .arg(grabbed.width())
                        .arg(grabbed.height())
                        .arg(command.path);
        break;
    }
    // Only Keys gets this far: Widget was answered above, and the first switch turned away the
    // kinds it does not list.
    default:
        m_input.keys(widget, command.keys);
        break;
    }
    // Closing its own window is a legitimate result of a click, so this counts as success;
    // describe() needs a live widget.
    if (!widget)
        return CommandResult::success(what + QStringLiteral(": the widget is gone"));
    return CommandResult::success(what + QStringLiteral(": ") + WidgetState::describe(widget));
}
