#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QVariant>

class QDataStream;
class QWidget;
class TMemAPIBasic;

// The saved window layout: which editor windows were open, where their frames stood in the
// workspace, what each additional view showed and the private data of the windows that keep
// some. The server holds one; it is captured from the open windows when the page goes away
// and before a document is saved, written into and read from the document's window state,
// and opened again, later, from the event loop.
//
// The layout is a stream of records of four variants (identifier, frame, private data,
// selector) ended by a record of four invalid variants. Everything here takes the server's
// lock.
class TEditorUIState : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFailed = int(0x80000008);

    TEditorUIState();

    void setServer(TMemAPIBasic* server) { m_server = server; }

    // The empty layout: the end record alone. False when the buffer cannot be written.
    bool initUIState();
    // Captures the open windows of the server's workspace, back to front, then the stereo
    // master panel.
    void updateUIState();
    // The layout into a document's stream, and from it (0, or kFailed). A layout that cannot
    // be read whole leaves the empty one.
    int saveViaStream(QDataStream& out);
    int loadViaStream(QDataStream& in);
    // Copies records up to and with the end record, re-encoded for out; answers 0.
    int copyStream(QDataStream& in, QDataStream& out) const;
    bool isEmpty() const;
    // Queues the layout's windows and posts their opening to the Qt thread's event loop.
    void openEditorWindows();
    void openPendingEditorWindows();
    static void openPendingEditorWindows_bridge(QObject* object);

    void saveEditorWindowInfo(QWidget* window, QDataStream& out) const;
    QVariant saveEditorWindowInfoProperty(QWidget* window) const;

    // The records, four variants each, without the end record; and the layout made of them.
    QList<QVariant> records() const;
    void setRecords(const QList<QVariant>& records);

private:
    bool resetBuffer();

    TMemAPIBasic* m_server = nullptr;
    QByteArray m_bytes;
    QBuffer m_buffer;
    // Record fields waiting to be opened, oldest first.
    QList<QVariant> m_pending;
};
