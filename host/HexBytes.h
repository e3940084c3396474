#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// MIDI bytes as the host's lines write them: upper-case hexadecimal pairs separated by
// single spaces ("F0 43 10 3E 7F F7").
namespace HexBytes {

QString format(const QByteArray& bytes);
QString format(const unsigned char* bytes, int length);

// Each word is one or more bytes written as pairs of hexadecimal digits ("F0", "f0",
// "F0431000"). Answers false with a reason in *error on anything else.
bool parse(const QStringList& words, QByteArray* bytes, QString* error);

} // namespace HexBytes
