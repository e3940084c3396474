#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <cstdint>

class QDataStream;

// The editor document's frame, read whole before anything of it is used: the header, the
// window state with the preferences, the console data and the three byte arrays. Its stream
// is Qt 3.3's (QDataStream::Qt_3_3), big-endian, as the editor has always written it, so that
// other installations read what this one writes.
struct EditorDocument
{
    // The header's text: "Version;1.00;Console;" and the model name.
    static QString headerText(const QString& model);
    static constexpr float kVersion = 1.00f;
    // The title in front of the console data.
    static QString consoleDataTitle() { return QStringLiteral("Briscai - Binary Data"); }
    // The container's file type of the console data.
    static constexpr std::uint16_t kContainerFileType = 768;

    QVariant header;
    QVariant reservedA;
    QVariant reservedB;
    // The preferences as stored: value and key, in file order.
    QList<QPair<qint32, QVariant>> preferences;
    qint32 effectUnit = 0;
    qint32 channel = 0;
    // The window layout: four variants a window, without the terminator.
    QList<QVariant> layout;
    QByteArray consoleData;
    QByteArray arrays[3];
    // What the console data lacks (a library's name), for kIncomplete.
    QString missing;
    // The window layout could not be read: the document holds none, all else was read whole.
    bool layoutDamaged = false;

    enum Status
    {
        kOk,
        kWrongKind,    // the header names another document kind or version
        kDamaged,      // the frame ends early or holds what no writer writes
        kBadContainer, // the console data is not a container the editor reads
        kIncomplete    // the console data lacks a record every saved session holds
    };

    // Reads the frame; on failure out holds nothing to use but, for kIncomplete, what is
    // missing. model is the kind the header must name.
    static Status read(QDataStream& in, const QString& model, EditorDocument* out);
    // The frame's parts, each from where the one before it ended: the window state with its
    // layout, or the window state up to the layout alone.
    static Status readUIState(QDataStream& in, EditorDocument* out);
    static Status readWindowState(QDataStream& in, EditorDocument* out);
    static Status readConsoleData(QDataStream& in, EditorDocument* out);
    // A window layout: records of four variants up to the one whose first variant is null,
    // which is not kept; what follows it is left unread.
    static Status readLayout(QDataStream& in, QList<QVariant>* out);
    // One variant of the kinds a document holds; false, and the stream's status set, for
    // any other kind or when the stream ends early.
    static bool readVariant(QDataStream& in, QVariant* out);
    // The console data as the frame holds it: the title, then the container as a byte block.
    static void writeConsoleData(QDataStream& out, const QByteArray& container);
    // A byte array variant as the frame holds it.
    static void writeArray(QDataStream& out, const QByteArray& bytes);
    // A window layout's end: four invalid variants.
    static void writeLayoutEnd(QDataStream& out);
    // Whether bytes are a whole container of console data: every record can be read.
    static bool checkContainer(const QByteArray& bytes);
    // Whether bytes are console data the editor loads: kOk, kBadContainer for a container that
    // cannot be read whole, kIncomplete (and what is missing) for one that lacks a record.
    static Status containerStatus(const QByteArray& bytes, QString* missing);
    // What the user is told of a document that opened without its damaged window layout.
    static QString damagedLayoutMessage();
    // The user's message for a status other than kOk; missing names what kIncomplete lacks.
    static QString message(Status status, const QString& missing = QString());
};
