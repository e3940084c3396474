#include "host/HostOutput.h"

#include "host/HexBytes.h"

void HostOutput::line(const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_stream);
    // Whoever reads the host through a pipe waits for each answer before the next command.
    std::fflush(m_stream);
}

void HostOutput::midi(const char* direction, const unsigned char* bytes, int length)
{
    if (!midiLog())
        return;
    line(QString::fromLatin1(direction) + u' ' + HexBytes::format(bytes, length));
}
