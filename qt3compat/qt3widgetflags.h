#pragma once

#include <QWidget>

// The widget flags of Qt 3's (parent, name, flags) constructors. Qt 3 mixed window types,
// window hints and widget attributes in one word; Qt 6 keeps them apart, so a form passes the
// Qt 3 word and applyWidgetFlags sorts it into window flags and attributes.
namespace Qt3 {

using WFlags = unsigned int;

constexpr WFlags WType_TopLevel = 0x00000001;
constexpr WFlags WType_Dialog = 0x00000002;
constexpr WFlags WType_Popup = 0x00000004;
constexpr WFlags WStyle_Customize = 0x00000010;
constexpr WFlags WStyle_NormalBorder = 0x00000020;
constexpr WFlags WStyle_DialogBorder = 0x00000040;
constexpr WFlags WStyle_Title = 0x00000080;
constexpr WFlags WStyle_SysMenu = 0x00000100;
constexpr WFlags WStyle_Minimize = 0x00000200;
constexpr WFlags WStyle_Maximize = 0x00000400;
constexpr WFlags WStyle_Tool = 0x00000800;
constexpr WFlags WStyle_StaysOnTop = 0x00001000;
constexpr WFlags WDestructiveClose = 0x00010000;
constexpr WFlags WStaticContents = 0x00020000;
constexpr WFlags WNoAutoErase = 0x00040000;
constexpr WFlags WRepaintNoErase = WNoAutoErase;
constexpr WFlags WShowModal = 0x00080000;

// The window flags the Qt 3 word asks for, with what the widget already has.
inline Qt::WindowFlags windowFlags(WFlags f, Qt::WindowFlags current = {})
{
    Qt::WindowFlags out = current;
    if (f & WType_Dialog)
        out |= Qt::Dialog;
    else if (f & WType_Popup)
        out |= Qt::Popup;
    else if (f & WType_TopLevel)
        out |= Qt::Window;
    if (f & WStyle_Customize)
        out |= Qt::CustomizeWindowHint;
    if (f & WStyle_Title)
        out |= Qt::WindowTitleHint;
    if (f & WStyle_SysMenu)
        out |= Qt::WindowSystemMenuHint;
    if (f & WStyle_Minimize)
        out |= Qt::WindowMinimizeButtonHint;
    if (f & WStyle_Maximize)
        out |= Qt::WindowMaximizeButtonHint;
    if (f & WStyle_Tool)
        out |= Qt::Tool;
    if (f & WStyle_StaysOnTop)
        out |= Qt::WindowStaysOnTopHint;
    return out;
}

// Applies the Qt 3 word to w: window flags, then the attributes (a change of window flags
// hides a shown widget, as Qt 3's reparenting did).
inline void applyWidgetFlags(QWidget* w, WFlags f)
{
    if (!w || !f)
        return;
    const Qt::WindowFlags flags = windowFlags(f, w->windowFlags());
    if (flags != w->windowFlags())
        w->setWindowFlags(flags);
    if (f & WDestructiveClose)
        w->setAttribute(Qt::WA_DeleteOnClose);
    if (f & WStaticContents)
        w->setAttribute(Qt::WA_StaticContents);
    if (f & WNoAutoErase)
        w->setAttribute(Qt::WA_OpaquePaintEvent);
    if (f & WShowModal)
        w->setWindowModality(Qt::ApplicationModal);
}

// Qt 3 gave every widget a name at construction; Qt 6 keeps it as the object name.
inline void setName(QObject* o, const char* name)
{
    if (o && name)
        o->setObjectName(QString::fromLatin1(name));
}

} // namespace Qt3
