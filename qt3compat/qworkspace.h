#pragma once

#include <QMdiArea>

// Qt 3's workspace: the area inside a main window in which the editor windows open.
// Qt 6's multiple-document area plays it; this adds what the editor calls that it lacks.
class QWorkspace : public QMdiArea
{
public:
    explicit QWorkspace(QWidget* parent = nullptr, const char* name = nullptr) : QMdiArea(parent)
    {
        if (name)
            setObjectName(QString::fromLatin1(name));
    }

    void setScrollBarsEnabled(bool enable)
    {
        const Qt::ScrollBarPolicy policy = enable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        setHorizontalScrollBarPolicy(policy);
        setVerticalScrollBarPolicy(policy);
    }

    bool scrollBarsEnabled() const { return horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff; }
};
