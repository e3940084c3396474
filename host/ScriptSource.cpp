/*
 * Hands out a script's lines one per call of next(), which does not wait for input to arrive. A
 * file is read and split whole in open(), so its source answers only Line or End. Standard input
 * is drained by a thread into a mutex-guarded queue, and next() answers Waiting while that queue
 * is empty and the input has not ended.
 */
#include "host/ScriptSource.h"

#include <QFile>

#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

class FileSource final : public ScriptSource
{
public:
    explicit FileSource(QStringList lines) : m_lines(std::move(lines)) {}

    Next next(QString* line) override
    {
        if (m_lines.isEmpty())
            return Next::End;
        *line = m_lines.takeFirst();
        return Next::Line;
    }

private:
    QStringList m_lines;
};

class StdinSource final : public ScriptSource
{
public:
    StdinSource() : m_shared(std::make_shared<Shared>())
    {
        // Detached: a read blocked in the terminal must not keep the host from ending.
        std::thread([shared = m_shared] {
            std::string text;
            while (std::getline(std::cin, text)) {
                std::lock_guard<std::mutex> lock(shared->mutex);
                shared->lines.push_back(QString::fromStdString(text));
            }
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->ended = true;
        }).detach();
    }

    Next next(QString* line) override
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        // Queued lines go first, as the thread can set ended while some are still unread.
        if (!m_shared->lines.empty()) {
            *line = m_shared->lines.front();
            m_shared->lines.pop_front();
            return Next::Line;
        }
        return m_shared->ended ? Next::End : Next::Waiting;
    }

private:
    struct Shared
    {
        std::mutex mutex;
        std::deque<QString> lines;
        bool ended = false;
    };
    // Owned jointly with the reading thread, which may outlive this object and still push a line.
    std::shared_ptr<Shared> m_shared;
};

} // namespace

std::unique_ptr<ScriptSource> ScriptSource::open(const QString& path, QString* error)
{
    if (path == QLatin1String("-"))
        return std::make_unique<StdinSource>();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return nullptr;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split(u'\n');
    // The text "a\nb\n" splits into "a", "b" and an empty piece, which is dropped; blank lines
    // before it stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return std::make_unique<FileSource>(lines);
}
