#pragma once

#include <QByteArray>

#include <cctype>
#include <cstring>

namespace NumberFormat {

// A number format that takes exactly one double: one conversion of the e, f or g kind with
// flags, width and precision, and literal "%%" anywhere. Anything else (a form's "%s", a
// unit holding a lone "%") would read arguments that are not there.
inline bool takesOneDouble(const QByteArray& format)
{
    int conversions = 0;
    for (int i = 0; i < format.size(); ++i) {
        if (format.at(i) != '%')
            continue;
        ++i;
        if (i < format.size() && format.at(i) == '%')
            continue;
        while (i < format.size() && std::strchr("-+ #0", format.at(i)))
            ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format.at(i))))
            ++i;
        if (i < format.size() && format.at(i) == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format.at(i))))
                ++i;
        }
        if (i >= format.size() || !std::strchr("eEfFgG", format.at(i)))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

} // namespace NumberFormat
