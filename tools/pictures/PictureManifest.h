#pragma once

#include <QList>
#include <QMap>
#include <QRect>
#include <QString>

// The table of pictures the build draws and embeds, read from a text file with one
// picture a line:
//
//     name  width  height  depth  frames  columns  style  [key=value ...]
//
// A picture with several frames is a strip: the frames are laid out row by row in a grid
// `columns` wide, so a frame is width/columns by height/rows. Everything the painter and
// the packer rely on is checked here, so both tools refuse the same lines with the same
// message.
class PictureManifest
{
public:
    struct Entry
    {
        QString name;
        int width = 0; // of the whole picture, all frames
        int height = 0;
        int depth = 32; // 32 or 8
        int frames = 1;
        int columns = 1;
        QString style;
        QMap<QString, QString> options;
        bool alpha = false; // the alpha channel is meant to be used
        int colors = 0;     // colour-table entries of a depth-8 picture, else 0
        int line = 0;       // where it was read, for messages

        int rows() const { return (frames + columns - 1) / columns; }
        int frameWidth() const { return width / columns; }
        int frameHeight() const { return height / rows(); }
        QRect frameRect(int frame) const;
        QString option(const QString& key, const QString& fallback = QString()) const;
        int intOption(const QString& key, int fallback) const;
    };

    static QStringList styles();

    // Reads the whole file; false and errorString() on the first bad line.
    bool load(const QString& path);
    bool parse(const QByteArray& text, const QString& sourceName = QStringLiteral("manifest"));

    const QList<Entry>& entries() const { return m_entries; }
    QString errorString() const { return m_error; }
    int errorLine() const { return m_errorLine; }

private:
    bool parseLine(const QString& line, int number, Entry* entry);
    bool fail(int line, const QString& message);

    QList<Entry> m_entries;
    QString m_sourceName;
    QString m_error;
    int m_errorLine = 0;
};
