/*
 * Turns a dock window's place into one line of text and back. Writing gives one of two fixed lines
 * or builds the floating one from the frame's four numbers. Reading compares the fixed lines
 * whole, then cuts out the four numbers and puts each through one strict parser. Both directions
 * use the same constants, so a change to one makes layouts already saved unreadable.
 */
#include "windows/StereoDockLayout.h"

#include <QList>

namespace {

constexpr char kLeft[] = "Master docked left\n";
constexpr char kRight[] = "Master docked right\n";
constexpr char kFloating[] = "Master floating ";
// The longest layout write gives, with room to spare: a longer text is refused unread.
constexpr int kMaxLength = 96;

// A decimal integer as write gives it: an optional minus, digits without a leading zero.
std::optional<int> number(const QByteArray& word, int low, int high)
{
    // Seven characters fit the widest value in range, -100000, and keep toInt far from overflow.
    if (word.isEmpty() || word.size() > 7)
        return std::nullopt;
    const bool negative = word.startsWith('-');
    const QByteArray digits = negative ? word.mid(1) : word;
    // One spelling per value: "007", "-0" and a lone minus are refused.
    if (digits.isEmpty() || (digits.size() > 1 && digits.startsWith('0')) ||
        (negative && digits == "0"))
        return std::nullopt;
    // toInt alone would also take a leading plus sign.
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    bool ok = false;
    const int value = word.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

QByteArray StereoDockLayout::write() const
{
    switch (place) {
    case DockedLeft:
        return QByteArray(kLeft);
    case DockedRight:
        return QByteArray(kRight);
    case Floating:
        break;
    }
    return QByteArray(kFloating) + QByteArray::number(frame.x()) + ' ' +
           QByteArray::number(frame.y()) + ' ' + QByteArray::number(frame.width()) + ' ' +
           QByteArray::number(frame.height()) + '\n';
}

std::optional<StereoDockLayout> StereoDockLayout::read(const QByteArray& text)
{
    if (text.size() > kMaxLength)
        return std::nullopt;
    StereoDockLayout layout;
    if (text == kLeft) {
        layout.place = DockedLeft;
        return layout;
    }
    if (text == kRight) {
        layout.place = DockedRight;
        return layout;
    }
    if (!text.startsWith(kFloating) || !text.endsWith('\n'))
        return std::nullopt;
    // sizeof counts the closing NUL, 17 for the 16-character prefix: mid starts at 16, and the
    // length leaves out prefix and line end. A doubled space yields an empty word, which is
    // refused.
    const QList<QByteArray> words =
        text.mid(int(sizeof(kFloating)) - 1, text.size() - int(sizeof(kFloating))).split(' ');
    if (words.size() != 4)
        return std::nullopt;
    const auto x = number(words[0], -kMaxCoordinate, kMaxCoordinate);
    const auto y = number(words[1], -kMaxCoordinate, kMaxCoordinate);
    const auto w = number(words[2], 1, kMaxSide);
    const auto h = number(words[3], 1, kMaxSide);
    if (!x || !y || !w || !h)
        return std::nullopt;
    layout.place = Floating;
    layout.frame = QRect(*x, *y, *w, *h);
    return layout;
}
