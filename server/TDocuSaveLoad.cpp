/*
 * Runs the dialogue and file handling around loading and saving a document, while saveViaStream
 * and loadViaStream do the actual encoding. Two bits in m_status steer it: the dirty bit makes
 * discardCurrentDocument ask before changes are lost, and the saved bit lets save write to m_name
 * without asking for a name. Loading settles the old document first, checks the new bytes, takes a
 * snapshot and only then erases, so that a failed load can be rolled back. Saving goes through a
 * temporary file that replaces the old one on success. All questions and messages pass through
 * dialogs(), which can be replaced.
 */
#include "server/TDocuSaveLoad.h"

#include "server/NS_Utilities.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QVariant>

#include <cerrno>
#include <iterator>

namespace NS_Utilities {

namespace {

// Qt's own dialogs.
class QtDocuDialogs : public IDocuDialogs
{
public:
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                            const QString& filter, QString* selectedFilter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, start, filter, selectedFilter);
    }
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& start,
                            const QString& filter, QString* selectedFilter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, start, filter, selectedFilter);
    }
    Button question(QWidget* parent, const QString& caption, const QString& text,
                    const QList<Button>& buttons, Button defaultButton,
                    Button escapeButton) override
    {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
        // Maps each button back to its answer, because the box reports only which button object
        // was clicked.
        QMap<QAbstractButton*, Button> which;
        for (Button b : buttons) {
            QAbstractButton* button = nullptr;
            switch (b) {
            case kYes:
                button = box.addButton(QMessageBox::tr("&Yes"), QMessageBox::YesRole);
                break;
            case kNo:
                button = box.addButton(QMessageBox::tr("&No"), QMessageBox::NoRole);
                break;
            case kCancel:
                button = box.addButton(QMessageBox::tr("Cancel"), QMessageBox::RejectRole);
                break;
            }
            which.insert(button, b);
            if (b == defaultButton)
                box.setDefaultButton(static_cast<QPushButton*>(button));
            if (b == escapeButton)
                box.setEscapeButton(button);
        }
        box.exec();
        // A box closed without a known button counts as the escape answer, so callers always get
        // one of the answers they planned for.
        return which.value(box.clickedButton(), escapeButton);
    }
    void message(QWidget* parent, Icon icon, const QString& caption, const QString& text) override
    {
        switch (icon) {
        case kCritical:
            QMessageBox::critical(parent, caption, text);
            break;
        case kWarning:
            QMessageBox::warning(parent, caption, text);
            break;
        case kInformation:
            QMessageBox::information(parent, caption, text);
            break;
        }
    }
};

QtDocuDialogs s_qtDialogs;
// Not owned: nothing here deletes it, so an installed object must outlive its use or be taken out
// with setDialogs(nullptr), which brings Qt's dialogs back.
IDocuDialogs* s_dialogs = nullptr;

} // namespace

TDocuSaveLoad::TDocuSaveLoad() = default;
TDocuSaveLoad::~TDocuSaveLoad() = default;

void TDocuSaveLoad::setDialogs(IDocuDialogs* dialogs)
{
    s_dialogs = dialogs;
}

IDocuDialogs& TDocuSaveLoad::dialogs()
{
    return s_dialogs ? *s_dialogs : static_cast<IDocuDialogs&>(s_qtDialogs);
}

// Unlike dialogs(), this answers null when nothing is installed, so a caller can remember the
// state and put it back later.
IDocuDialogs* TDocuSaveLoad::installedDialogs()
{
    return s_dialogs;
}

bool TDocuSaveLoad::documentDirty() const
{
    return m_status & kDirtyBit;
}

bool TDocuSaveLoad::documentSaved() const
{
    return m_status & kSavedBit;
}

// The extension must include its leading dot, as load compares it with "." plus the file's suffix
// and appendExt adds it unchanged. Both lists grow together, and the position in them is the index
// that appendExt answers and load passes on as the mode, so the order of registration matters.
void TDocuSaveLoad::RegisterExtension(const QString& extension, const QString& description)
{
    m_extensions.append(extension);
    m_descriptions.append(description);
}

void TDocuSaveLoad::ReplaceExtension(int index, const QString& extension)
{
    // An index out of range is ignored. The description and the position stay, so the index keeps
    // its meaning.
    if (index >= 0 && index < m_extensions.size())
        m_extensions[index] = extension;
}

QString TDocuSaveLoad::defaultExt() const
{
    return m_extensions.isEmpty() ? QString() : m_extensions.first();
}

int TDocuSaveLoad::appendExt(QString& file, const QString& filter) const
{
    // Only a dot after the last slash starts an extension: "/tmp/mix.old" is cut to "/tmp/mix",
    // while "/tmp/a.b/mix" is left whole because its dot belongs to a folder.
    const int dot = file.lastIndexOf(u'.');
    if (dot >= 0 && dot > file.lastIndexOf(u'/'))
        file.truncate(dot);
    if (!filter.isNull()) {
        for (int i = 0; i < m_extensions.size(); ++i) {
            // The first registered extension found anywhere in the filter text wins. If one
            // extension begins with another, such as ".ab" and ".abc", the longer one has to be
            // registered first to be found.
            if (filter.contains(m_extensions[i], Qt::CaseInsensitive)) {
                file += m_extensions[i];
                return i;
            }
        }
    }
    file += defaultExt();
    return 0;
}

QString TDocuSaveLoad::prompt() const
{
    QStringList kinds;
    // A description "Show" with the extension ".abc" gives "Show( *.abc)". Qt splits the list at
    // ";;", and appendExt later finds the extension again in the filter the user picked.
    for (int i = 0; i < m_extensions.size(); ++i)
        kinds.append(m_descriptions.value(i) + QStringLiteral("( *") + m_extensions[i] +
                     QStringLiteral(")"));
    return kinds.join(QStringLiteral(";;"));
}

QString TDocuSaveLoad::kindLibStr(int kind)
{
    // The position is the kind, so kind 3 gives " - Channel" and 13 gives " - Automix". A new
    // entry belongs at the end, or the existing kinds shift.
    static const char* const suffixes[] = {
        "",
        " - Library",
        " - Scene",
        " - Channel",
        " - Gate",
        " - Compressor",
        " - Equalizer",
        " - GEQ",
        " - Effect",
        " - Input Patch",
        " - Output Patch",
        " - Bus To Stereo",
        " - Surround Monitor",
        " - Automix",
    };
    if (kind < 0 || kind >= int(std::size(suffixes)))
        return QString();
    return QString::fromLatin1(suffixes[kind]);
}

QString TDocuSaveLoad::makeDialogCaption(QWidget* parent, int kind) const
{
    QString caption;
    if (parent && parent->window())
        caption = parent->window()->windowTitle();
    if (caption.isEmpty())
        caption = moduleName();
    if (kind != 0)
        caption += kindLibStr(kind);
    return caption;
}

// Deletes nothing: it answers whether the name may be written, which is so when no such file
// exists or the user agrees. Escape counts as No.
bool TDocuSaveLoad::removeFile(const QString& file, QWidget* parent, int kind) const
{
    if (!QFileInfo::exists(file))
        return true;
    const IDocuDialogs::Button answer = dialogs().question(
        parent, makeDialogCaption(parent, kind),
        QStringLiteral("A file called %1 already exists. Do you want to overwrite it?").arg(file),
        {IDocuDialogs::kYes, IDocuDialogs::kNo}, IDocuDialogs::kYes, IDocuDialogs::kNo);
    // The old file is replaced only when the new one is complete.
    return answer == IDocuDialogs::kYes;
}

int TDocuSaveLoad::discardCurrentDocument(QWidget* parent, int kind, bool mustDecide)
{
    if (!cancelPopupWidgets())
        return kNotDone;
    // Goes round again only when mustDecide is set and the save did not succeed; then the user has
    // to save or give up the changes, as there is no Cancel button. Otherwise the result of a
    // failed or cancelled save goes straight to the caller.
    while (documentDirty()) {
        QString text = QStringLiteral("Save changes");
        if (!m_name.isEmpty())
            text += QStringLiteral(" to ") + m_name;
        text += QStringLiteral("?");
        QList<IDocuDialogs::Button> buttons{IDocuDialogs::kYes, IDocuDialogs::kNo};
        if (!mustDecide)
            buttons.append(IDocuDialogs::kCancel);
        const IDocuDialogs::Button escape = mustDecide ? IDocuDialogs::kNo : IDocuDialogs::kCancel;
        switch (dialogs().question(parent, makeDialogCaption(parent, kind), text, buttons,
                                   IDocuDialogs::kYes, escape)) {
        case IDocuDialogs::kYes: {
            const int r = save(parent, 0);
            if (r == kDone || !mustDecide)
                return r;
            break;
        }
        case IDocuDialogs::kNo:
            // Clearing the saved bit too means that the next save asks for a file name again.
            m_status &= ~(kDirtyBit | kSavedBit);
            return kDone;
        case IDocuDialogs::kCancel:
            return kNotDone;
        }
    }
    return kDone;
}

void TDocuSaveLoad::activateParent(QWidget* parent)
{
    if (parent && parent->window())
        parent->window()->activateWindow();
}

int TDocuSaveLoad::saveMode(int kind, int extensionIndex) const
{
    Q_UNUSED(extensionIndex);
    return kind;
}

// Accepts any bytes, so load goes on to erase the current document and the stream reader alone
// decides whether they can be used.
bool TDocuSaveLoad::checkDocument(const QByteArray& bytes, int mode, QString* message)
{
    Q_UNUSED(bytes);
    Q_UNUSED(mode);
    Q_UNUSED(message);
    return true;
}

// False means that there is no snapshot, and load then cannot bring the old document back after a
// failure.
bool TDocuSaveLoad::takeSnapshot(QByteArray* bytes)
{
    Q_UNUSED(bytes);
    return false;
}

int TDocuSaveLoad::save(QWidget* parent, int kind)
{
    // Works on copies: the name and filter are taken over only after a successful write, so a
    // cancelled dialog leaves both as they were.
    QString file = m_name;
    QString filter = m_selectedFilter;
    if (!documentSaved()) {
        if (file.isNull())
            file = QStringLiteral("Untitled");
        appendExt(file, filter);
        activateParent(parent);
        file = dialogs().getSaveFileName(parent, QStringLiteral("Choose a filename to save under"),
                                         file, prompt(), &filter);
        if (file.isEmpty())
            return kNotDone;
        // The returned name may lack an extension, or the user may have changed the filter. The
        // final name can thus differ from the one the file dialog saw, which is why removeFile
        // asks about overwriting afterwards.
        appendExt(file, filter);
        if (!removeFile(file, parent, kind)) {
            dialogs().message(parent, IDocuDialogs::kCritical, makeDialogCaption(parent, kind),
                              QStringLiteral("Document \"%1\" not saved.").arg(file));
            return kNotDone;
        }
    }
    if (file.isEmpty())
        return kFailed;
    // For a name that already has its extension this cuts it and adds the same one again; the call
    // is needed for the index. A document saved before reaches this line without any dialog.
    const int extension = appendExt(file, filter);
    const int r = writeFile(file, saveMode(kind, extension), parent, kind);
    if (r == kDone) {
        m_selectedFilter = filter;
        updateDocumentStatus(file);
        // The Mac OS creator code "!HV2" has no place in the files of this platform.
    } else {
        // After a failed write the next save asks for a name again. The user has already been
        // told, since writeFile shows its own message.
        m_status &= ~kSavedBit;
        m_status |= kDirtyBit;
    }
    return r;
}

int TDocuSaveLoad::writeFile(const QString& file, int mode, QWidget* parent, int kind)
{
    // QSaveFile writes to a temporary file and puts it in place of the target only on commit.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        dialogs().message(
            parent, IDocuDialogs::kCritical, makeDialogCaption(parent, kind),
            QStringLiteral("Could not open '%1' for writing: %2")
                .arg(file, QApplication::translate("QFile", qPrintable(out.errorString()))));
        return kFailed;
    }
    QDataStream stream(&out);
    // The version fixes how Qt types are encoded. It must match the one load sets, or saved files
    // could no longer be read back.
    stream.setVersion(QDataStream::Qt_3_3);
    // The file device keeps no reason of its own for a failed write: the system's error of the
    // call that failed is taken as it happens (a full disk, a file too large).
    errno = 0;
    int r = saveViaStream(stream, mode);
    // Taken at once, because later calls may overwrite errno.
    int systemError = errno;
    // The writer may answer kDone although the stream or the device failed, so both are checked
    // before the commit.
    if (r == kDone && (stream.status() != QDataStream::Ok || out.error() != QFileDevice::NoError))
        r = kFailed;
    const bool writeFailed =
        stream.status() == QDataStream::WriteFailed || out.error() != QFileDevice::NoError;
    // Only a whole document takes the old file's place; a late write error shows here too.
    bool commitFailed = false;
    if (r == kDone) {
        errno = 0;
        commitFailed = !out.commit();
        systemError = errno;
        if (commitFailed)
            r = kFailed;
    }
    // errno can also be left over from a call that has nothing to do with the file, so it is shown
    // only when a write or the commit really failed.
    const QString reason = (writeFailed || commitFailed) && systemError != 0
                               ? qt_error_string(systemError)
                               : QString();
    if (r != kDone) {
        out.cancelWriting();
        QString text = QStringLiteral("Document \"%1\" not saved.").arg(file);
        if (!reason.isEmpty())
            text += QStringLiteral("\n\n") + reason;
        dialogs().message(parent, IDocuDialogs::kCritical, makeDialogCaption(parent, kind), text);
    }
    return r;
}

int TDocuSaveLoad::saveAs(QWidget* parent, int kind)
{
    const bool wasSaved = documentSaved();
    // Without the saved bit, save has to ask for a name. A negative result gives the bit back, so
    // the document still counts as saved under its old name.
    m_status &= ~kSavedBit;
    const int r = save(parent, kind);
    if (r < 0 && wasSaved)
        m_status |= kSavedBit;
    return r;
}

int TDocuSaveLoad::load(QWidget* parent, int kind)
{
    // Read before the question, because answering No clears the dirty bit.
    const bool wasDirty = documentDirty();
    const int discarded = discardCurrentDocument(parent, kind, false);
    if (discarded != kDone)
        return discarded;
    activateParent(parent);
    QString filter = m_selectedFilter;
    const QString start = m_name.isEmpty() ? QString() : QFileInfo(m_name).path();
    QString file = dialogs().getOpenFileName(parent, QStringLiteral("Choose a document to load"),
                                             start, prompt(), &filter);
    // After a No the changes are still in memory, so leaving without loading has to mark them as
    // unsaved again.
    auto restoreDirty = [this, wasDirty] {
        if (wasDirty)
            m_status |= kDirtyBit;
        else
            m_status &= ~kDirtyBit;
    };
    if (file.isEmpty()) {
        restoreDirty();
        if (wasDirty)
            m_status &= ~kSavedBit;
        return kNotDone;
    }
    // The kind is the chosen file's; a name without a registered extension goes by the filter.
    QString chosen = file;
    int extension = -1;
    const QString suffix = QStringLiteral(".") + QFileInfo(file).suffix();
    for (int i = 0; i < m_extensions.size(); ++i)
        if (suffix.compare(m_extensions[i], Qt::CaseInsensitive) == 0)
            extension = i;
    if (extension < 0) {
        QString withExtension = file;
        // Only the index is wanted here. The changed name is a copy, and the file is opened under
        // the name the user chose.
        extension = appendExt(withExtension, filter);
    }

    QFile in(chosen);
    QByteArray bytes;
    bool readable = in.open(QIODevice::ReadOnly);
    // The size is tested before readAll, so a huge file is never pulled into memory.
    if (readable && in.size() > kMaxFileSize) {
        readable = false;
        in.close();
    }
    if (readable) {
        bytes = in.readAll();
        // readAll has no failure result of its own; a read that broke off shows only in the
        // device's error.
        readable = in.error() == QFileDevice::NoError;
    }
    if (!readable) {
        dialogs().message(
            parent, IDocuDialogs::kCritical, makeDialogCaption(parent, kind),
            QStringLiteral("Could not open '%1' for reading: %2")
                .arg(chosen, QApplication::translate("QFile", qPrintable(in.errorString()))));
        restoreDirty();
        return kNotDone;
    }
    in.close();

    // A file that cannot be loaded whole is refused before the document is touched.
    QString why;
    if (!checkDocument(bytes, extension, &why)) {
        dialogs().message(parent, IDocuDialogs::kWarning, makeDialogCaption(parent, kind), why);
        restoreDirty();
        return kFailed;
    }
    const std::uint32_t status = m_status;
    const QString name = m_name;
    QByteArray snapshot;
    // Has to come before the erase below, which leaves nothing to take a snapshot of.
    const bool haveSnapshot = takeSnapshot(&snapshot);

    eraseCurrentDocument();
    // Waiting events are handled here while the document is empty, so their handlers must cope
    // with that state.
    QApplication::processEvents();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_3_3);
    const int r = loadViaStream(stream, extension);
    if (r == kDone) {
        m_selectedFilter = filter;
        updateDocumentStatus(chosen);
        return r;
    }
    if (haveSnapshot) {
        // What was there before comes back; the document stays as it was.
        eraseCurrentDocument();
        QBuffer previous(&snapshot);
        previous.open(QIODevice::ReadOnly);
        QDataStream back(&previous);
        back.setVersion(QDataStream::Qt_3_3);
        // The snapshot is read in mode 0 with the same stream version, so takeSnapshot has to
        // write exactly that layout.
        loadViaStream(back, 0);
        m_name = name;
        m_status = status;
    } else {
        // With nothing to go back to, the document gives up its old name and counts as unsaved, so
        // the next save asks for a name instead of writing over the old file.
        QString none;
        updateDocumentStatus(none);
        m_status &= ~kSavedBit;
        m_status |= kDirtyBit;
    }
    return r;
}

// The header is a text of fields parted by semicolons, and the fourth is the kind: "a;1.5;b;K"
// matches "K". A header with fewer than four fields is refused.
bool TDocuSaveLoad::checkFileFormat(const QString& kind, const QVariant& header)
{
    const QStringList parts = header.toString().split(u';');
    return parts.size() > 3 && parts[3] == kind;
}

bool TDocuSaveLoad::checkFileFormat(const float& version, const QVariant& header)
{
    const QStringList parts = header.toString().split(u';');
    if (parts.size() <= 3)
        return false;
    bool number = false;
    const float f = parts[1].toFloat(&number);
    if (!number)
        return false;
    // The whole-number parts must be equal and the file must not be newer: version 2.5 takes files
    // from 2.0 to 2.5, but refuses 1.9, 2.6 and 3.0.
    return int(version) == int(f) && version >= f;
}

} // namespace NS_Utilities
