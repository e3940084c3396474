/*
 * Runs an emulated console inside the host and carries out the user's console commands on it.
 * Messages the editor sends arrive through a peer set on the MIDI output, and the console's own
 * messages go to the MIDI input queue through its sink. A separate clock thread drives the
 * console's time. Commands that name an element and parameter pass through resolve() first, and
 * the commands answer with a CommandResult. Teardown has to stop the clock and cut both links
 * before the console goes.
 */
#include "host/HostConsole.h"

#include "console/CConsoleMessageDecoder.h"
#include "host/HostAsyncOutput.h"
#include "host/MidiInputThread.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/NS_LookupUtility.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <chrono>

HostConsole::HostConsole(MidiInputThread& input, HostAsyncOutput& output) : m_output(output)
{
    m_console.setPaced(true);
    // The sink runs under the console's lock; posting only queues the message, so it never
    // waits for the input thread, which may itself be sending to the console.
    m_console.setSink([&input](const std::vector<std::uint8_t>& message) {
        // The byte array copies the data, so the queued message does not depend on the console's
        // buffer.
        input.post(MidiPortTable::ConsoleIn,
                   QByteArray(reinterpret_cast<const char*>(message.data()), int(message.size())));
    });
    // This runs on whichever thread sends the message, inside MPOutput and under the output's peer
    // lock.
    m_output.setConsolePeer([this](const QByteArray& message) {
        m_console.receive(reinterpret_cast<const std::uint8_t*>(message.constData()),
                          std::size_t(message.size()));
    });
    // Started last, so that the first tick already finds both directions connected.
    m_clock = std::thread([this] { runClock(); });
}

HostConsole::~HostConsole()
{
    // The clock stops first, so no tick runs while the links are taken down. The join waits for
    // the current pass to finish, including its sleep.
    m_clockRunning = false;
    m_clock.join();
    // The host object outlives the console: an editor thread still sending must find no peer
    // rather than a destroyed console.
    m_output.setConsolePeer(nullptr);
    // Clearing the peer above also waited for any message being delivered, because MPOutput holds
    // the same lock while it calls the peer. No sender is inside the console through that peer any
    // more.
    m_console.setSink(nullptr);
}

// Picks out meter replies and online answers by decoding the message. One that cannot be decoded
// counts as neither.
bool HostConsole::ownClock(const QByteArray& message)
{
    ConsoleMessage decoded;
    if (!CConsoleMessageDecoder::decode(reinterpret_cast<const std::uint8_t*>(message.constData()),
                                        std::size_t(message.size()), decoded))
        return false;
    return decoded.kind == ConsoleMessage::Kind::MeterReply ||
           decoded.kind == ConsoleMessage::Kind::OnlineAnswer;
}

void HostConsole::runClock()
{
    while (m_clockRunning.load()) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        // The console is given the time itself, not a count of ticks, so a sleep longer than 1 ms
        // does not make its clock run slow. The steady clock never jumps when the system time is
        // changed.
        m_console.tick(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Turns an element and parameter name into the console's global element number and index, and
// checks the channel against that element. *global and *index may already be written when a later
// check fails, so they count only when the answer is true.
bool HostConsole::resolve(const QString& element, const QString& parameter, int channel,
                          int* global, int* index, QString* error)
{
    // The lookup takes plain C strings. These locals keep the converted text alive while it reads
    // them.
    const QByteArray elementName = element.toLatin1();
    const QByteArray parameterName = parameter.toLatin1();
    NS_LookupUtility::element_s address{};
    if (!NS_LookupUtility::lookup(address, elementName.constData(), parameterName.constData())) {
        *error = QStringLiteral("no parameter %1 of %2 in the name map").arg(parameter, element);
        return false;
    }
    *global = NS_LookupUtility::globalElement(address.kind, address.element);
    *index = address.index;
    // This must come before the channel check, which uses the number as an index into the element
    // list.
    if (*global < 0 || *global >= int(CMixerMemory::kNumElements)) {
        *error = QStringLiteral("%1 is not an element of the console's memory").arg(element);
        return false;
    }
    // Elements without channels still have the one value at channel 0.
    const std::uint32_t channels =
        std::max<std::uint32_t>(m_console.memory().GetElements()[*global]->GetNumChannels(), 1);
    // An element with 48 channels accepts 0 to 47; one that reports 0 channels is treated as
    // having 1 and accepts only channel 0.
    if (channel < 0 || std::uint32_t(channel) >= channels) {
        *error = QStringLiteral("%1 has channels 0 to %2").arg(element).arg(channels - 1);
        return false;
    }
    return true;
}

CommandResult HostConsole::set(const QString& element, const QString& parameter, int channel,
                               int value)
{
    int global = 0;
    int index = 0;
    QString error;
    if (!resolve(element, parameter, channel, &global, &index, &error))
        return CommandResult::failure(QStringLiteral("console set: ") + error);
    // The names and channel are valid by now, so a refusal here concerns the value.
    if (!m_console.set(global, std::uint32_t(index), std::uint32_t(channel), value))
        return CommandResult::failure(
            QStringLiteral("console set: %1 %2 refuses %3").arg(element, parameter).arg(value));
    // The value is read back because the console may store something other than what was asked.
    // The reply shows the stored value, with a note from storedOtherThanAsked().
    const int stored = m_console.value(global, std::uint32_t(index), std::uint32_t(channel));
    return CommandResult::success(QStringLiteral("console set %1 %2 %3 %4%5")
                                      .arg(element, parameter)
                                      .arg(channel)
                                      .arg(stored)
                                      .arg(CommandResult::storedOtherThanAsked(value, stored)));
}

// Passes the words on as one line of text. The command succeeds only if the console understood it
// and its status is 0; the console's own answer is shown either way.
CommandResult HostConsole::library(const QStringList& words)
{
    const QString command = words.join(u' ');
    const LibraryCommand::Answer answer = m_console.library(command.toStdString());
    const QString text = (QStringList{QStringLiteral("console library")} + words).join(u' ') +
                         QStringLiteral(": ") + QString::fromStdString(answer.text);
    return answer.understood && answer.status == 0 ? CommandResult::success(text)
                                                   : CommandResult::failure(text);
}

// Arranges for the console to spoil its next messages or bulk dumps, or clears such faults. The
// milliseconds matter only for "delay", and "off" ignores both numbers.
CommandResult HostConsole::fault(const QString& kind, int milliseconds, int count)
{
    // Callers must pass a count of zero or more, since the conversion to unsigned would turn -1
    // into a huge number.
    const auto n = unsigned(count);
    QString what;
    if (kind == QLatin1String("off")) {
        m_console.clearFaults();
        return CommandResult::success(QStringLiteral("console fault off"));
    }
    if (kind == QLatin1String("drop")) {
        m_console.dropNext(n);
        what = QStringLiteral("the next %1 message(s) dropped").arg(count);
    } else if (kind == QLatin1String("delay")) {
        m_console.delayNext(n, milliseconds);
        what =
            QStringLiteral("the next %1 message(s) delayed by %2 ms").arg(count).arg(milliseconds);
    } else if (kind == QLatin1String("corrupt")) {
        m_console.corruptNextDumps(n);
        what = QStringLiteral("the next %1 bulk dump(s) with a wrong checksum").arg(count);
    } else if (kind == QLatin1String("truncate")) {
        m_console.truncateNextDumps(n);
        what = QStringLiteral("the next %1 bulk dump(s) cut short").arg(count);
    } else {
        return CommandResult::failure(QStringLiteral("console fault: no fault %1").arg(kind));
    }
    return CommandResult::success(QStringLiteral("console fault %1: %2").arg(kind, what));
}

CommandResult HostConsole::get(const QString& element, const QString& parameter, int channel)
{
    int global = 0;
    int index = 0;
    QString error;
    if (!resolve(element, parameter, channel, &global, &index, &error))
        return CommandResult::failure(QStringLiteral("console get: ") + error);
    // Answers with the bare number, without the command's name that the other replies carry.
    return CommandResult::success(
        QString::number(m_console.value(global, std::uint32_t(index), std::uint32_t(channel))));
}

// Builds five bytes from one of three spellings and has the console send them. The first byte is
// the mode: 0 for a time, 1 for a date, and freely chosen in the "bytes" form.
CommandResult HostConsole::timeCode(const QStringList& words)
{
    const QString said = (QStringList{QStringLiteral("console timecode")} + words).join(u' ');
    std::array<std::uint8_t, 5> bytes{};
    // toInt() rejects a word with trailing letters. The upper limit is inclusive, and *out means
    // something only when the answer is true.
    const auto number = [](const QString& word, int highest, int* out) {
        bool ok = false;
        *out = word.toInt(&ok);
        return ok && *out >= 0 && *out <= highest;
    };
    bool ok = false;
    if (words.size() == 1) {
        // HH:MM:SS.FF
        const QStringList parts = QString(words[0]).replace(u'.', u':').split(u':');
        // The dot was turned into a colon, so one split yields all the parts. 01:02:03.04 gives 1,
        // 2, 3, 4, which go to bytes 1 to 4 while byte 0 stays 0.
        ok = parts.size() == 4;
        for (int i = 0; ok && i < 4; ++i) {
            int v = 0;
            ok = number(parts[i], 127, &v);
            bytes[std::size_t(i + 1)] = std::uint8_t(v);
        }
    } else if (words.size() == 2 && words[0] == QLatin1String("date")) {
        const QStringList parts = words[1].split(u'.');
        int year = 0;
        int month = 0;
        int day = 0;
        ok = parts.size() == 3 && number(parts[0], 16383, &year) && number(parts[1], 127, &month) &&
             number(parts[2], 127, &day);
        // A year does not fit in seven bits, so it is split in two: 2024 becomes 15 and 104, as 15
        // * 128 + 104 = 2024. The limit of 16383 is the largest value two such bytes can hold. A
        // failed parse may also get here, but nothing is sent unless ok holds.
        bytes = {1, std::uint8_t(year >> 7), std::uint8_t(year & 0x7F), std::uint8_t(month),
                 std::uint8_t(day)};
    } else if (words.size() == 6 && words[0] == QLatin1String("bytes")) {
        // The five numbers follow the keyword, hence the index i + 1 into the words.
        ok = true;
        for (int i = 0; ok && i < 5; ++i) {
            int v = 0;
            ok = number(words[i + 1], 127, &v);
            bytes[std::size_t(i)] = std::uint8_t(v);
        }
    }
    if (!ok)
        return CommandResult::failure(
            said + QStringLiteral(": takes HH:MM:SS.FF, date YYYY.MM.DD or bytes MODE A B C D "
                                  "(numbers 0 to 127, a year to 16383)"));
    if (!m_console.sendTimeCode(bytes))
        return CommandResult::failure(said +
                                      QStringLiteral(": the editor has not asked for the time "
                                                     "code (the console's stream is off)"));
    return CommandResult::success(said + QStringLiteral(": sent"));
}

CommandResult HostConsole::meterLevel(int level)
{
    // A negative level is passed on as it is and reported as "moving" instead of as a number.
    m_console.setSteadyMeterLevel(level);
    return CommandResult::success(level < 0 ? QStringLiteral("console meter-level moving")
                                            : QStringLiteral("console meter-level %1").arg(level));
}

CommandResult HostConsole::loadEffect(int unit, int type)
{
    // Unit and type are not checked here; the console's answer decides.
    if (!m_console.loadEffectTypeAsFile(std::uint32_t(unit), type))
        return CommandResult::failure(
            QStringLiteral("console load-effect: unit %1 does not take type %2").arg(unit).arg(type));
    return CommandResult::success(
        QStringLiteral("console load-effect: unit %1 holds type %2").arg(unit).arg(type));
}

CommandResult HostConsole::effectEvents() const
{
    static const char* const keys[] = {"freeze-play", "freeze-record", "auto-pan-trigger",
                                       "auto-pan-reset"};
    // A local copy, so the count in the reply matches the events listed.
    const std::vector<ConsoleMessage> log = m_console.effectEventLog();
    QStringList events;
    // The mask keeps the index within the four names; a code of 5, for example, would read as 1.
    for (const ConsoleMessage& m : log)
        events << QStringLiteral("%1 %2 unit %3")
                      .arg(QLatin1String(keys[m.eventCode & 3]),
                           m.press ? QStringLiteral("press") : QStringLiteral("release"))
                      .arg(m.unit);
    QString text = QStringLiteral("console effect-events: %1 event(s)").arg(log.size());
    if (!events.isEmpty())
        text += QStringLiteral(": ") + events.join(QStringLiteral(", "));
    return CommandResult::success(text);
}
