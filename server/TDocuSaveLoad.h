#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QByteArray;
class QDataStream;
class QVariant;
class QWidget;

namespace NS_Utilities {

// The dialogs of the document commands: the file dialogs, the questions and the message
// boxes. The editor shows Qt's; a script installs answers of its own in their place, so that
// the commands run the same code with nobody at the screen.
class IDocuDialogs
{
public:
    enum Button
    {
        kYes,
        kNo,
        kCancel
    };
    enum Icon
    {
        kInformation,
        kWarning,
        kCritical
    };
    virtual ~IDocuDialogs() = default;
    // An empty answer is a cancel; selectedFilter comes in as the filter to start with and
    // goes out as the one chosen.
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter, QString* selectedFilter) = 0;
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter, QString* selectedFilter) = 0;
    virtual Button question(QWidget* parent, const QString& caption, const QString& text,
                            const QList<Button>& buttons, Button defaultButton,
                            Button escapeButton) = 0;
    virtual void message(QWidget* parent, Icon icon, const QString& caption,
                         const QString& text) = 0;
};

// The reusable document base: the dirty and saved state of a document, its file, its
// registered file kinds and the dialogs that save, load, overwrite and discard. A file is
// written through a temporary beside it that takes the file's place only once it is whole,
// so a failed or interrupted save leaves the previous file as it was.
class TDocuSaveLoad
{
public:
    // Results of the document operations.
    static constexpr int kDone = 0;
    static constexpr int kNotDone = static_cast<int>(0x80000007u);
    static constexpr int kFailed = static_cast<int>(0x80000008u);
    // Status bits.
    static constexpr std::uint32_t kDirtyBit = 1u;
    static constexpr std::uint32_t kSavedBit = 2u;
    // The longest file the editor reads; its documents are a few megabytes at most.
    static constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;

    TDocuSaveLoad();
    virtual ~TDocuSaveLoad();

    // The dialogs every document shows; null puts Qt's back. Qt thread only; not owned.
    static void setDialogs(IDocuDialogs* dialogs);
    static IDocuDialogs& dialogs();
    // The dialogs installed in place of Qt's, or null.
    static IDocuDialogs* installedDialogs();

    virtual QString moduleName() const = 0;
    virtual void newSession() = 0;
    virtual int save(QWidget* parent, int kind);
    virtual int load(QWidget* parent, int kind);
    virtual int saveAs(QWidget* parent, int kind);
    virtual bool documentDirty() const;
    virtual bool documentSaved() const;
    virtual int saveViaStream(QDataStream& stream, int mode) = 0;
    virtual int loadViaStream(QDataStream& stream, int mode) = 0;
    virtual void eraseCurrentDocument() = 0;
    virtual void updateDocumentStatus(QString& name) = 0;
    virtual QString hostAppName() const = 0;

    void RegisterExtension(const QString& extension, const QString& description);
    void ReplaceExtension(int index, const QString& extension);
    QString defaultExt() const;
    const QStringList& extensions() const { return m_extensions; }
    // Cuts an extension off file and appends the first registered one that filter names
    // (compared without case), or the default; answers the position of the one appended.
    int appendExt(QString& file, const QString& filter) const;
    // The file dialogs' filter: "Description( *.ext)" for each kind, joined by ";;".
    QString prompt() const;
    QString makeDialogCaption(QWidget* parent, int kind) const;
    // Asks before an existing file is replaced; true when it does not exist or may be
    // replaced. The file itself stays until the new one takes its place.
    bool removeFile(const QString& file, QWidget* parent, int kind) const;
    int discardCurrentDocument(QWidget* parent, int kind, bool mustDecide);

    static bool checkFileFormat(const QString& kind, const QVariant& header);
    static bool checkFileFormat(const float& version, const QVariant& header);
    static QString kindLibStr(int kind);

    QString documentName() const { return m_name; }
    QString selectedFilter() const { return m_selectedFilter; }
    void setSelectedFilter(const QString& filter) { m_selectedFilter = filter; }

protected:
    std::uint32_t documentStatus() const { return m_status; }
    void setDocumentStatus(std::uint32_t status) { m_status = status; }
    void setDocumentName(const QString& name) { m_name = name; }

    // The mode a save hands saveViaStream: the kind argument; a document with file kinds of
    // its own (the extension chosen in the dialog, extensionIndex) answers that instead.
    virtual int saveMode(int kind, int extensionIndex) const;
    // Reads bytes (the whole file) as mode would, without changing anything; false, with a
    // message for the user, for a file that mode cannot load whole. The base accepts all.
    virtual bool checkDocument(const QByteArray& bytes, int mode, QString* message);
    // The document as it stands, to put back when a load fails half-way; false when the
    // document keeps nothing to put back.
    virtual bool takeSnapshot(QByteArray* bytes);
    // Raises a caption to the front before a dialog opens over it.
    static void activateParent(QWidget* parent);

private:
    int writeFile(const QString& file, int mode, QWidget* parent, int kind);

    std::uint32_t m_status = 0;
    QString m_name;
    QString m_selectedFilter;
    QString m_spare1;
    QString m_spare2;
    QStringList m_extensions;
    QStringList m_descriptions;
};

} // namespace NS_Utilities
