#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One headless run of the stand-in host on a script of the test's own, in a folder of its own:
// the answers of its commands and what it wrote to standard error.
class HostScriptRun
{
public:
    // Runs the lines as the script; false, with the reason in errors(), when the host did not
    // start or end in time.
    bool run(const QStringList& script, int timeoutMs = 90000)
    {
        m_answers.clear();
        m_errors.clear();
        if (!m_dir.isValid())
            return fail(QStringLiteral("no temporary folder"));
        QFile file(m_dir.filePath(QStringLiteral("test.hostscript")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(file.errorString());
        file.write(script.join(u'\n').toUtf8() + '\n');
        file.close();

        QProcess host;
        host.setWorkingDirectory(m_dir.path());
        // A runtime folder of the run's own (the temporary folder is the user's alone), so that
        // Qt has nothing to say about a missing one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        host.setProcessEnvironment(environment);
        host.start(QStringLiteral(EDITORHOST_PROGRAM),
                   {QStringLiteral("--headless"), QStringLiteral("--script"), file.fileName()});
        if (!host.waitForStarted(10000))
            return fail(host.errorString());
        if (!host.waitForFinished(timeoutMs)) {
            host.kill();
            host.waitForFinished(5000);
            return fail(QStringLiteral("the host did not end within %1 ms").arg(timeoutMs));
        }
        m_exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
        m_answers = QString::fromUtf8(host.readAllStandardOutput()).split(u'\n');
        m_errors = QString::fromUtf8(host.readAllStandardError());
        return true;
    }

    int exitCode() const { return m_exitCode; }
    const QStringList& answers() const { return m_answers; }
    const QString& errors() const { return m_errors; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The answer lines that begin with the text, in their order.
    QStringList answersTo(const QString& beginning) const
    {
        QStringList found;
        for (const QString& line : m_answers)
            if (line.startsWith(beginning))
                found << line;
        return found;
    }

private:
    bool fail(const QString& why)
    {
        m_errors = why;
        return false;
    }

    QTemporaryDir m_dir;
    int m_exitCode = -1;
    QStringList m_answers;
    QString m_errors;
};
