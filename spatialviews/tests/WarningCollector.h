#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The warnings logged while one lives, for the tests of what a view logs (a missing picture
// warned about once); the handler before it is back when it goes.
class WarningCollector
{
public:
    WarningCollector() : m_before(qInstallMessageHandler(collect)) { collected().clear(); }
    ~WarningCollector() { qInstallMessageHandler(m_before); }
    WarningCollector(const WarningCollector&) = delete;
    WarningCollector& operator=(const WarningCollector&) = delete;

    QStringList warnings() const { return collected(); }
    // The warnings that name text.
    QStringList naming(const QString& text) const { return collected().filter(text); }

private:
    static QStringList& collected()
    {
        static QStringList list;
        return list;
    }
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            collected() << message;
    }

    QtMessageHandler m_before;
};
