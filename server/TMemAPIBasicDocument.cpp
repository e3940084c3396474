// The editor document's frame: header, window state with the preferences, console data and
// the server's three byte arrays, written and read in Qt 3.3's stream form.
#include "server/EditorDocument.h"
#include "server/TMemAPIBasic.h"

#include "appserver/CAppServer.h"
#include "appserver/TMarshallEvent.h"
#include "server/ServerLog.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QMutexLocker>
#include <QTimer>

namespace {

// The parameter that carries the selected effect unit (kBackupKeySelect/kKeySelectEffUnit).
constexpr int kKeySelectElement = 266;
constexpr int kKeySelectEffUnitIndex = 5;

// The stream version the editor's documents have always had.
class StreamVersion
{
public:
    explicit StreamVersion(QDataStream& s) : m_stream(s), m_version(s.version())
    {
        s.setVersion(QDataStream::Qt_3_3);
    }
    ~StreamVersion() { m_stream.setVersion(m_version); }

private:
    QDataStream& m_stream;
    int m_version;
};

NS_Utilities::IDocuDialogs::Icon iconOf(const QString& kind)
{
    if (kind == QLatin1String("warning"))
        return NS_Utilities::IDocuDialogs::kWarning;
    if (kind == QLatin1String("critical"))
        return NS_Utilities::IDocuDialogs::kCritical;
    return NS_Utilities::IDocuDialogs::kInformation;
}

} // namespace

QString TMemAPIBasic::hostAppName() const
{
    return moduleName();
}

QByteArray TMemAPIBasic::documentArray(int i) const
{
    QMutexLocker guard(&m_lock);
    return i >= 0 && i < 3 ? m_documentArrays[i] : QByteArray();
}

void TMemAPIBasic::setDocumentArray(int i, const QByteArray& bytes)
{
    QMutexLocker guard(&m_lock);
    if (i >= 0 && i < 3)
        m_documentArrays[i] = bytes;
}

QVariant TMemAPIBasic::spareValue(int i) const
{
    QMutexLocker guard(&m_lock);
    return i >= 0 && i < 2 ? m_spareValues[i] : QVariant();
}

QList<QVariant> TMemAPIBasic::savedLayout() const
{
    return m_uiState.records();
}

void TMemAPIBasic::updateDocumentStatus(QString& name)
{
    QMutexLocker guard(&m_lock);
    setDocumentName(name);
    setDocumentStatus((documentStatus() | kSavedBit) & ~kDirtyBit);
}

int TMemAPIBasic::saveMode(int kind, int extensionIndex) const
{
    Q_UNUSED(kind);
    // The kind the user chose in the dialog decides what is written: an editor file or a
    // console file.
    return extensionIndex;
}

bool TMemAPIBasic::saveConsoleData(QByteArray* container)
{
    Q_UNUSED(container);
    return false;
}

int TMemAPIBasic::loadConsoleData(const QByteArray& container, bool consoleFile)
{
    Q_UNUSED(container);
    Q_UNUSED(consoleFile);
    return kFailed;
}

bool TMemAPIBasic::checkConsoleData(const QByteArray& container) const
{
    return EditorDocument::checkContainer(container);
}

int TMemAPIBasic::saveLoadUIstate(bool load, QDataStream& stream, bool flag)
{
    QMutexLocker guard(&m_lock);
    const StreamVersion version(stream);
    if (load) {
        EditorDocument d;
        if (EditorDocument::readUIState(stream, &d) != EditorDocument::kOk)
            return kFailed;
        applyUIState(d, flag);
        return kDone;
    }
    stream << m_spareValues[0] << m_spareValues[1];
    m_preferences.saveViaStream(stream, flag);
    stream << qint32(selectedEffectUnit()) << qint32(currentChannel());
    m_uiState.saveViaStream(stream);
    return stream.status() == QDataStream::Ok ? kDone : kFailed;
}

void TMemAPIBasic::applyUIState(const EditorDocument& d, bool keepPorts)
{
    QMutexLocker guard(&m_lock);
    m_spareValues[0] = d.reservedA;
    m_spareValues[1] = d.reservedB;
    // The preferences read their own block; it is handed to them as the file held it.
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_3_3);
        out << QVariant(int(d.preferences.size()));
        for (const auto& p : d.preferences)
            out << p.second << p.first;
    }
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_3_3);
    m_preferences.loadViaStream(in, keepPorts);
    // The model would take a unit the console lacks as its nearest one.
    if (d.effectUnit >= 0 && d.effectUnit <= 3)
        setIndParam(kKeySelectElement, kKeySelectEffUnitIndex, 0, d.effectUnit, dirtyAllFlags(),
                    kPost);
    setCurrentChannel(d.channel);
    m_uiState.setRecords(d.layout);
    applyPortPreferences();
}

int TMemAPIBasic::saveViaStream(QDataStream& stream, int mode)
{
    if (mode != 0 && mode != -1)
        return kFailed;
    updateUIState();
    const StreamVersion version(stream);
    QMutexLocker guard(&m_lock);
    stream << QVariant(EditorDocument::headerText(hostAppName()));
    saveLoadUIstate(false, stream, mode != -1);
    // A document without its console data would be written whole and read back empty.
    const int r = saveViaStream(stream, 2);
    for (const QByteArray& array : m_documentArrays)
        EditorDocument::writeArray(stream, array);
    if (r != kDone)
        return r;
    return stream.status() == QDataStream::Ok ? kDone : kFailed;
}

int TMemAPIBasic::applyDocument(const EditorDocument& d, bool keepPorts)
{
    QMutexLocker guard(&m_lock);
    applyUIState(d, keepPorts);
    const int r = loadConsoleData(d.consoleData, false);
    if (r == kDone)
        for (int i = 0; i < 3; ++i)
            m_documentArrays[i] = d.arrays[i];
    return r;
}

int TMemAPIBasic::load(QWidget* parent, int kind)
{
    // The document command erases the session before it reads and puts back what it took
    // from it before; the reading itself need not.
    ++m_documentCommandLoads;
    const int r = TDocuSaveLoad::load(parent, kind);
    --m_documentCommandLoads;
    return r;
}

int TMemAPIBasic::loadViaStream(QDataStream& stream, int mode)
{
    if (mode != 0 && mode != -1)
        return kFailed;
    const StreamVersion version(stream);
    EditorDocument d;
    const EditorDocument::Status status = EditorDocument::read(stream, hostAppName(), &d);
    if (status != EditorDocument::kOk) {
        showMessage(QStringLiteral("warning;") + EditorDocument::message(status, d.missing));
        return kFailed;
    }
    // A record the console memory refuses shows only once others went in: what was there
    // is kept to be put back.
    QByteArray snapshot;
    const bool haveSnapshot = m_documentCommandLoads == 0 && takeSnapshot(&snapshot);
    const int r = applyDocument(d, mode != -1);
    if (r != kDone) {
        if (haveSnapshot) {
            QDataStream back(snapshot);
            back.setVersion(QDataStream::Qt_3_3);
            EditorDocument previous;
            if (EditorDocument::read(back, hostAppName(), &previous) == EditorDocument::kOk) {
                reset2defaults();
                applyDocument(previous, true);
            }
        }
        showMessage(QStringLiteral("warning;") +
                    EditorDocument::message(EditorDocument::kBadContainer));
        return r;
    }
    if (d.layoutDamaged) {
        showMessage(QStringLiteral("warning;") + EditorDocument::damagedLayoutMessage());
        // The windows the layout would have opened were closed with the session before.
        QTimer::singleShot(50, this, qOverload<>(&TMemAPIBasic::editor_mixer));
        return kDone;
    }
    triggerSavedUILoading();
    return kDone;
}

bool TMemAPIBasic::checkDocument(const QByteArray& bytes, int mode, QString* message)
{
    if (mode == 0) {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_3_3);
        EditorDocument d;
        const EditorDocument::Status status = EditorDocument::read(in, hostAppName(), &d);
        *message = EditorDocument::message(status, d.missing);
        return status == EditorDocument::kOk;
    }
    if (mode == 1) {
        // A console file is the container alone; an empty file is none.
        QString missing;
        const EditorDocument::Status status =
            bytes.isEmpty() || !checkConsoleData(bytes)
                ? EditorDocument::kBadContainer
                : EditorDocument::containerStatus(bytes, &missing);
        *message = EditorDocument::message(status, missing);
        return status == EditorDocument::kOk;
    }
    *message = EditorDocument::message(EditorDocument::kWrongKind);
    return false;
}

bool TMemAPIBasic::takeSnapshot(QByteArray* bytes)
{
    QBuffer buffer(bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&buffer);
    out.setVersion(QDataStream::Qt_3_3);
    return saveViaStream(out, 0) == kDone;
}

void TMemAPIBasic::showMessage(const QString& kindAndText)
{
    if (mainThreadRunning()) {
        QString text = kindAndText;
        showMessageBox_Bridge(this, &text);
        return;
    }
    postToAppServer(
        new TMarshallEvent(this, &TMemAPIBasic::showMessageBox_Bridge, new QString(kindAndText)));
}

void TMemAPIBasic::showMessageBox_Bridge(QObject* object, QString* text)
{
    auto* server = qobject_cast<TMemAPIBasic*>(object);
    if (!server || !text)
        return;
    const QStringList parts = text->split(u';');
    NS_Utilities::IDocuDialogs::Icon icon = NS_Utilities::IDocuDialogs::kInformation;
    QString message = *text;
    if (parts.size() >= 2) {
        icon = iconOf(parts[0]);
        message = parts.mid(1).join(u';');
    }
    qCDebug(lcServer, "message box: %s", qPrintable(message));
    dialogs().message(server->editorContext(), icon, server->componentName(), message);
}
