#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// What Qt's log is given while the work runs, kept instead of printed.
class CapturedMessages
{
public:
    static QStringList during(const std::function<void()>& work)
    {
        kept().clear();
        const QtMessageHandler previous = qInstallMessageHandler(&keep);
        work();
        qInstallMessageHandler(previous);
        return kept();
    }

private:
    static QStringList& kept()
    {
        static QStringList messages;
        return messages;
    }
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        kept() << message;
    }
};
