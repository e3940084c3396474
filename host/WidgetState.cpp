/*
 * Turns a widget's state into text by asking its meta-object for properties by name, with Qt's own
 * button and combo box classes as fallbacks. describe() joins the results of value() and text(),
 * the latter passed through quoted(), into one line. Nothing is kept between calls, and the widget
 * is only read.
 */
#include "host/WidgetState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMetaProperty>
#include <QPoint>
#include <QVariant>
#include <QWidget>

namespace {

// The readable property of that name, as a value; invalid when the class has none.
QVariant readProperty(const QWidget* widget, const char* name)
{
    // This is the meta-object of the widget's actual class and it includes inherited properties,
    // so no cast is needed.
    const QMetaObject* meta = widget->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0 || !meta->property(index).isReadable())
        return QVariant();
    return meta->property(index).read(widget);
}

} // namespace

QString WidgetState::value(const QWidget* widget)
{
    const QVariant value = readProperty(widget, "value");
    if (value.isValid()) {
        switch (value.typeId()) {
        // Handled before the default, where toString() would give "true" or "false".
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::QPoint: {
            const QPoint p = value.toPoint();
            return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        }
        default:
            // A value with no text form leaves the switch and falls to the tests below.
            if (value.canConvert<QString>())
                return value.toString();
        }
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // With nothing selected the index is -1, which stays distinct from the "-" for no value.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return QString::number(combo->currentIndex());
    // A window of tabs tells the one it shows.
    const QVariant tab = readProperty(widget, "currentTab");
    if (tab.isValid() && tab.canConvert<int>())
        return QString::number(tab.toInt());
    return QStringLiteral("-");
}

QString WidgetState::text(const QWidget* widget)
{
    for (const char* name : {"text", "currentText"}) {
        const QVariant text = readProperty(widget, name);
        // The first property that exists decides, even when its text is empty.
        if (text.isValid())
            return text.toString();
    }
    return QString();
}

QString WidgetState::quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar ch : text) {
        // Only the backslash is added here; the character itself follows in the last branch.
        // Doubling backslashes keeps a typed backslash and n apart from a line break.
        if (ch == u'"' || ch == u'\\')
            out += u'\\';
        if (ch == u'\n')
            out += QLatin1String("\\n");
        else if (ch == u'\r')
            out += QLatin1String("\\r");
        else
            out += ch;
    }
    out += u'"';
    return out;
}

QString WidgetState::describe(const QWidget* widget)
{
    // Put together piece by piece: a text holding "%1" must not take the place of a number.
    const QRect g = widget->geometry();
    // The arg() calls bind to the last literal alone, before + joins the pieces.
    return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" value=") +
           value(widget) + QStringLiteral(" text=") + quoted(text(widget)) +
           QStringLiteral(" visible=%1 enabled=%2 geometry=%3,%4,%5,%6")
               .arg(widget->isVisible() ? 1 : 0)
               .arg(widget->isEnabled() ? 1 : 0)
               .arg(g.x())
               .arg(g.y())
               .arg(g.width())
               .arg(g.height());
}
