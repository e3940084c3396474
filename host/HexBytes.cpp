/*
 * Converts between bytes and their hexadecimal text in both directions. Both format functions end
 * in the same loop, while parse reads each digit through hexDigit, which answers -1 for any other
 * character.
 */
#include "host/HexBytes.h"

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

namespace HexBytes {

QString format(const unsigned char* bytes, int length)
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    // Two digits and a space for each byte, one character more than needed because the first byte
    // has no space before it.
    text.reserve(length * 3);
    for (int i = 0; i < length; ++i) {
        if (i)
            text += u' ';
        text += QLatin1Char(digits[bytes[i] >> 4]);
        text += QLatin1Char(digits[bytes[i] & 0xF]);
    }
    return text;
}

QString format(const QByteArray& bytes)
{
    return format(reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
}

bool parse(const QStringList& words, QByteArray* bytes, QString* error)
{
    // Bytes are collected here first, so *bytes stays untouched when a later word is bad.
    QByteArray result;
    for (const QString& word : words) {
        // An even length also keeps word.at(i + 1) in range below.
        if (word.size() % 2 != 0) {
            *error = QStringLiteral("bad hex \"%1\": bytes are pairs of hex digits").arg(word);
            return false;
        }
        for (int i = 0; i < word.size(); i += 2) {
            const int high = hexDigit(word.at(i));
            const int low = hexDigit(word.at(i + 1));
            if (high < 0 || low < 0) {
                *error = QStringLiteral("bad hex \"%1\"").arg(word);
                return false;
            }
            // "F0" gives 15 and 0, and 15 << 4 | 0 is 0xF0.
            result.append(char(high << 4 | low));
        }
    }
    *bytes = result;
    return true;
}

} // namespace HexBytes
