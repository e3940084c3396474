// Parameter records and the server's undo, redo and clipboard: the stream layout, the
// reader at a cut-off stream, the paste-compatible elements, the stacks' rules, undo and
// redo against the console model, the thread of killUndo and the undo records of presses.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/TMemProxy.h"
#include "server/TParamInfo.h"
#include "server/tests/ServerTestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QMouseEvent>
#include <QMutex>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Exercises the path of an undo step: a binding's values are written as fixed-size records into a
// buffer, the buffer goes onto a stack, and undo or redo applies the records to the model while
// the values they replace go onto the opposite stack. The helpers below build and read such
// buffers, so a test can compare a stack entry byte for byte. Steps come either from direct pushes
// or from mouse presses that the server sees as an event filter. Most checks need the model set up
// first, then the push, then the change to be undone.
constexpr int kSceneKind = 1;
constexpr int kBackupKind = 4;
// A record's element counts from the start of its kind, and for the backup kind this base is the
// difference between that and the model's global element number.
constexpr int kBackupKindBase = 258;
constexpr int kInputPan = 28;
constexpr int kKeySelectSelCh = 24;

// A widget bound to one parameter. Copy writes one record with the model's value; paste
// writes every record it reads. A press can be handed to another binding, as composite
// widgets do with their parts.
class BoundWidget : public QWidget, public TMemProxy
{
public:
    // Fills the binding fields directly instead of going through connectMemAPI, which is empty
    // here, so the widget is bound as soon as it exists.
    BoundWidget(TMemAPIBasic* server, int kind, int element, int index, int channel)
    {
        m_server = server;
        m_kind = static_cast<std::uint8_t>(kind);
        m_element = static_cast<std::int16_t>(element);
        m_index = static_cast<std::int16_t>(index);
        m_channel = static_cast<std::int16_t>(channel);
        // The filter takes only bindings with an address.
        m_namedAddress = QStringLiteral("FEbound/value");
    }

    int presses = 0;
    bool undoOff = false;
    // Not owned; when set, it must outlive the presses sent to this widget.
    TMemProxy* part = nullptr;

    void connectMemAPI() override {}
    QObject* proxyObject() override { return this; }
    bool autoUndoDisabled() const override { return undoOff; }
    TMemProxy* realMemoryProxy(QMouseEvent*) override { return part ? part : this; }

    // Command 3 appends the current value to the stream and command 2 applies records from it;
    // other commands and a null stream do nothing.
    void process(const UINT8* data, int command, UInt32) override
    {
        // The data pointer does not point to bytes here but to the QDataStream itself, so the
        // caller must pass a stream for both commands.
        auto* s = reinterpret_cast<QDataStream*>(const_cast<UINT8*>(data));
        // The model's getter wants the global element number, while the binding holds the number
        // within its kind.
        const int global = TMemAPIBasic::translateElementIndex(m_kind, m_element);
        if (command == 3 && s) {
            // The writer does its work in its constructor, so the temporary is enough.
            TParamInfoWriter(*this, m_server->getIndParam(global, m_index, m_channel), s);
        } else if (command == 2 && s) {
            for (;;) {
                // A new reader is made per record; ok() turns false at the end of the stream or
                // inside a cut-off record, and this ends the loop before anything incomplete is
                // written.
                TParamInfoReader r(s);
                if (!r.ok())
                    break;
                // This overload takes the kind and the element as they stand in the record, so no
                // translation is needed. The address comes from the record and not from this
                // widget's binding.
                m_server->setIndParam(static_cast<unsigned char>(r.kind), r.element, r.index,
                                      r.channel, r.value, TMemAPIBasic::dirtyAllFlags());
            }
        }
    }

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The kind and the index are narrowed to 8 signed bits and the element to 16, so an index above
// 127 would not survive.
TParamInfo info(int channel, int kind, int element, int index, std::int32_t value)
{
    TParamInfo i;
    i.channel = channel;
    i.kind = static_cast<std::int8_t>(kind);
    i.element = static_cast<std::int16_t>(element);
    i.index = static_cast<std::int8_t>(index);
    i.value = value;
    return i;
}

// The records follow one another without a count or separator, so the length is the number of
// records times TParamInfo::kStreamSize.
QByteArray streamOf(const std::vector<TParamInfo>& records)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    for (const TParamInfo& r : records)
        TParamInfoWriter(r, &s);
    return bytes;
}

// The buffer has no parent and is returned closed. Pushing it onto a stack hands it to the server,
// which deletes it when the entry is dropped; a buffer that is not pushed is the caller's to
// delete.
QBuffer* bufferOf(const std::vector<TParamInfo>& records)
{
    auto* b = new QBuffer;
    b->setData(streamOf(records));
    return b;
}

// Returns the complete records from the start of the bytes and leaves out a cut-off one at the
// end, so the result is empty for empty input.
std::vector<TParamInfo> recordsOf(const QByteArray& bytes)
{
    std::vector<TParamInfo> out;
    QDataStream s(bytes);
    for (;;) {
        TParamInfoReader r(&s);
        if (!r.ok())
            break;
        out.push_back(r);
    }
    return out;
}

// sendEvent delivers at once and passes through installed event filters first, so the undo entry
// can be checked as soon as this returns.
void press(QWidget* w)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class tst_undo : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Collects what the server sends, but only after attachTransport; a test that does not call it
    // has no messages to look at.
    SentMessages m_sent;

    bool sentContains(const Bytes& message) { return m_sent.contains(message); }
    void attachTransport() { m_server->assignTransport(m_sent.newTransport()); }
    // A user's write that is not sent, as when the model is set up before the test.
    void setFader(int channel, std::int32_t value)
    {
        m_server->setIndParam(kInputFader, 0, channel, value, TMemAPI::dirtyAllFlags(),
                              TMemAPI::kNoPost);
    }
    std::int32_t fader(int channel) { return m_server->getIndParam(kInputFader, 0, channel); }

private slots:
    // Each test gets a new server, so stacks, clipboard and model values do not carry over from
    // one test to the next.
    void init()
    {
        m_sent.clear();
        // The factory's result is used through the derived type, which the cast does not check;
        // the unique_ptr takes ownership.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    // Members are destroyed in reverse order, so m_sent would go before m_server. Ending the
    // server here makes sure that the message store still exists at that time.
    void cleanup() { m_server.reset(); }

    // --- records ---

    void recordLayout_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("bytes");
        // channel (4 bytes), kind (1), element (2), index (1), value (4), high byte first.
        QTest::newRow("input fader")
            << 3 << 1 << 27 << 0 << 823 << QList<int>{0, 0, 0, 3, 1, 0, 0x1B, 0, 0, 0, 0x03, 0x37};
        // Negative numbers are stored in two's complement at the width of their field: -4 as FF FC
        // in two bytes, -1000 as FF FF FC 18 in four.
        QTest::newRow("negative fields")
            << -2 << 4 << -4 << -1 << -1000
            << QList<int>{0xFF, 0xFF, 0xFF, 0xFE, 4, 0xFF, 0xFC, 0xFF, 0xFF, 0xFF, 0xFC, 0x18};
        // With no byte repeated, swapped fields or a wrong byte order cannot pass by chance.
        QTest::newRow("every byte distinct")
            << 0x12345678 << 5 << 0x1A2B << 0x7F << 0x0C0D0E0F
            << QList<int>{0x12, 0x34, 0x56, 0x78, 5, 0x1A, 0x2B, 0x7F, 0x0C, 0x0D, 0x0E, 0x0F};
    }
    void recordLayout()
    {
        QFETCH(int, channel);
        QFETCH(int, kind);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(QList<int>, bytes);
        const TParamInfo record = info(channel, kind, element, index, value);
        const QByteArray written = streamOf({record});
        QCOMPARE(written.size(), TParamInfo::kStreamSize);
        const Bytes expected = fromList(bytes);
        QCOMPARE(Bytes(written.begin(), written.end()), expected);

        QDataStream in(written);
        TParamInfoReader read(&in);
        QVERIFY(read.ok());
        // Reading back must restore the signs too, which the row with negative fields shows for
        // the narrow fields.
        QCOMPARE(read.channel, channel);
        QCOMPARE(int(read.kind), kind);
        QCOMPARE(int(read.element), element);
        QCOMPARE(int(read.index), index);
        QCOMPARE(int(read.value), value);
    }

    // A writer can take the address from a binding instead of a record, and the value is passed
    // separately because the binding does not hold it.
    void writerTakesBinding()
    {
        BoundWidget bound(m_server.get(), kSceneKind, kInputFader, 2, 7);
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        const TParamInfoWriter own(bound, 555, &s);
        // The last argument replaces the binding's index, here 5 instead of 2, for this record
        // alone.
        const TParamInfoWriter other(bound, -9, &s, 5);
        const std::vector<TParamInfo> read = recordsOf(bytes);
        QCOMPARE(read.size(), std::size_t(2));
        QCOMPARE(read[0].channel, 7);
        QCOMPARE(int(read[0].kind), kSceneKind);
        QCOMPARE(int(read[0].element), kInputFader);
        QCOMPARE(int(read[0].index), 2);
        QCOMPARE(int(read[0].value), 555);
        QCOMPARE(int(read[1].index), 5);
        QCOMPARE(int(read[1].value), -9);
        // The writer is itself a record and keeps the fields it wrote.
        QCOMPARE(int(own.index), 2);

        // Without a stream nothing is written.
        const TParamInfoWriter unwritten(bound, 1, nullptr);
        QCOMPARE(bytes.size(), 2 * TParamInfo::kStreamSize);
    }

    // Covers a stream that ends at each possible place in the second record, from 0 bytes, which
    // is a clean end after the first, up to one byte short of a full record.
    void readerStopsInsideRecord_data()
    {
        QTest::addColumn<int>("cut");
        for (int cut = 0; cut < TParamInfo::kStreamSize; ++cut)
            QTest::newRow(qPrintable(QStringLiteral("%1 bytes of the second").arg(cut))) << cut;
    }
    void readerStopsInsideRecord()
    {
        QFETCH(int, cut);
        // The second record would set the pan of channel 4 to 5, so a pan that still holds 9 after
        // the undo proves that the record was not applied.
        QByteArray bytes = streamOf({info(3, 1, 27, 0, 100), info(4, 1, 28, 0, 5)});
        bytes.truncate(TParamInfo::kStreamSize + cut);
        const std::vector<TParamInfo> read = recordsOf(bytes);
        QCOMPARE(read.size(), std::size_t(1));
        QCOMPARE(int(read[0].value), 100);

        // A half record applied by undo would write a parameter nobody recorded.
        m_server->pushUndoObject(
            [&] {
                auto* b = new QBuffer;
                b->setData(bytes);
                return b;
            }(),
            true, true, false);
        setFader(3, 700);
        // A cut-off value reads as 0, so the pan must hold something else.
        m_server->setIndParam(kInputPan, 0, 4, 9, TMemAPI::dirtyAllFlags(), TMemAPI::kNoPost);
        QCOMPARE(m_server->getIndParam(kInputPan, 0, 4), 9);
        // Undo reads the same cut-off bytes as above: the fader goes from 700 back to 100 and the
        // pan is left alone.
        m_server->doUndo();
        QCOMPARE(fader(3), 100);
        QCOMPARE(m_server->getIndParam(kInputPan, 0, 4), 9);
        // The redo entry holds a record for what was really changed, so a redo cannot touch the
        // pan either.
        QCOMPARE(recordsOf(m_server->redoData().last()->data()).size(), std::size_t(1));
    }

    // The element must be the same in all cases. Indexes 2 to 35 of element 34 can stand in for
    // one another, and so can 4 to 34 of element 86; elsewhere the index must match exactly. Both
    // ends of each range are tested with the first index outside it.
    void identicalElements_data()
    {
        QTest::addColumn<int>("recordElement");
        QTest::addColumn<int>("recordIndex");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("identical");
        QTest::newRow("AUX 2 onto AUX 20") << 34 << 2 << 34 << 20 << true;
        QTest::newRow("AUX 2 onto element 35") << 34 << 2 << 35 << 20 << false;
        QTest::newRow("AUX same index") << 34 << 2 << 34 << 2 << true;
        QTest::newRow("AUX lowest send") << 34 << 20 << 34 << 2 << true;
        QTest::newRow("AUX highest send") << 34 << 20 << 34 << 35 << true;
        QTest::newRow("AUX below the sends") << 34 << 20 << 34 << 1 << false;
        QTest::newRow("AUX above the sends") << 34 << 20 << 34 << 36 << false;
        QTest::newRow("GEQ lowest band") << 86 << 10 << 86 << 4 << true;
        QTest::newRow("GEQ highest band") << 86 << 10 << 86 << 34 << true;
        QTest::newRow("GEQ below the bands") << 86 << 10 << 86 << 3 << false;
        QTest::newRow("GEQ above the bands") << 86 << 10 << 86 << 35 << false;
        QTest::newRow("GEQ band onto AUX") << 86 << 10 << 34 << 10 << false;
        QTest::newRow("fader same index") << 27 << 0 << 27 << 0 << true;
        QTest::newRow("fader other index") << 27 << 0 << 27 << 1 << false;
        QTest::newRow("other element, same index") << 27 << 3 << 28 << 3 << false;
        QTest::newRow("AUX range on another element") << 27 << 2 << 27 << 20 << false;
    }
    // Channel and value play no part in the call, so a record can be pasted onto another channel
    // of a matching element.
    void identicalElements()
    {
        QFETCH(int, recordElement);
        QFETCH(int, recordIndex);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(bool, identical);
        QCOMPARE(info(0, 1, recordElement, recordIndex, 0).identicalElements(element, index),
                 identical);
    }

    // --- the stacks ---

    void save4undoWritesBindings()
    {
        // Three different values, so that a record taken from the wrong binding shows in the
        // bytes.
        setFader(3, 300);
        setFader(4, 400);
        setFader(5, 500);
        BoundWidget a(m_server.get(), kSceneKind, kInputFader, 0, 3);
        BoundWidget b(m_server.get(), kSceneKind, kInputFader, 0, 4);
        BoundWidget c(m_server.get(), kSceneKind, kInputFader, 0, 5);

        std::unique_ptr<QBuffer> one(m_server->save4undo(&a, 0));
        // The buffer comes back closed, and whoever reads it as a device must open it; data()
        // works without that.
        QVERIFY(!one->isOpen());
        QCOMPARE(one->data(), streamOf({info(3, 1, kInputFader, 0, 300)}));

        // The list ends at its first empty entry.
        TMemProxy* list[] = {&a, &b, nullptr, &c};
        std::unique_ptr<QBuffer> several(m_server->save4undo(list, 4, 0));
        QCOMPARE(several->data(),
                 streamOf({info(3, 1, kInputFader, 0, 300), info(4, 1, kInputFader, 0, 400)}));
        // The count limits the list as well, so a length of 1 gives the same bytes as the call for
        // a single binding.
        std::unique_ptr<QBuffer> first(m_server->save4undo(list, 1, 0));
        QCOMPARE(first->data(), one->data());
    }

    // A push whose bytes equal the last undo entry returns false and adds no entry, yet the change
    // is still announced.
    void samePushTwiceIsOneEntry()
    {
        QSignalSpy changes(m_server.get(), &TMemAPIBasic::undoStackChange);
        QVERIFY(m_server->pushUndoObject(bufferOf({info(3, 1, 27, 0, 1)}), true, true, false));
        QBuffer* again = bufferOf({info(3, 1, 27, 0, 1)});
        QVERIFY(!m_server->pushUndoObject(again, true, true, true));
        QCOMPARE(m_server->undoData().size(), 1);
        // The newer buffer takes the place of the older one, so a pointer to the earlier buffer
        // must not be used after a repeated push.
        QCOMPARE(m_server->undoData().last(), again);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(1).at(0).toBool(), true);
        QCOMPARE(changes.at(1).at(1).toBool(), true);

        // Same size, other bytes: a new entry.
        QVERIFY(m_server->pushUndoObject(bufferOf({info(3, 1, 27, 0, 2)}), true, true, false));
        QCOMPARE(m_server->undoData().size(), 2);
        // Only the undo stack folds repeats.
        QVERIFY(m_server->pushUndoObject(bufferOf({info(3, 1, 27, 0, 5)}), false, false, false));
        QVERIFY(m_server->pushUndoObject(bufferOf({info(3, 1, 27, 0, 5)}), false, false, false));
        QCOMPARE(m_server->redoData().size(), 2);
    }

    void stackKeeps1024()
    {
        QSignalSpy rebuilds(m_server.get(), &TMemAPIBasic::undoStackRebuild);
        // Each entry has its own value, because equal neighbours would be folded into one and the
        // stack would not fill up.
        for (int i = 0; i < TMemAPIBasic::kMaxUndoEntries; ++i)
            m_server->pushUndoObject(bufferOf({info(0, 1, 27, 0, i)}), true, false, false);
        QCOMPARE(m_server->undoData().size(), 1024);
        QCOMPARE(rebuilds.size(), 0);
        // The entry with the value 0, the one that has to go when the limit is passed.
        QPointer<QBuffer> oldest = m_server->undoData().first();
        // The 1025th push drops the entry with 0 from the front, so the stack then runs from 1 to
        // 1024 and its size stays the same.
        m_server->pushUndoObject(bufferOf({info(0, 1, 27, 0, 1024)}), true, false, false);
        QCOMPARE(m_server->undoData().size(), 1024);
        QVERIFY(oldest.isNull());
        QCOMPARE(m_server->undoData().first()->data(), streamOf({info(0, 1, 27, 0, 1)}));
        QCOMPARE(m_server->undoData().last()->data(), streamOf({info(0, 1, 27, 0, 1024)}));
        // Dropping from the front moves the remaining entries, and this is announced by one
        // rebuild signal; filling the stack up to the limit caused none.
        QCOMPARE(rebuilds.size(), 1);
    }

    void undoThenRedoRestoresValues()
    {
        setFader(3, 100);
        setFader(4, 200);
        BoundWidget a(m_server.get(), kSceneKind, kInputFader, 0, 3);
        BoundWidget b(m_server.get(), kSceneKind, kInputFader, 0, 4);
        TMemProxy* list[] = {&a, &b};
        // Both bindings go into one buffer, so a single undo brings both faders back. The values
        // must be saved before the faders are moved.
        m_server->pushUndoObject(m_server->save4undo(list, 2, 0), true, true, false);
        setFader(3, 700);
        setFader(4, 800);
        // Attached after the set-up, so that the messages looked for below come from undo and
        // redo.
        attachTransport();

        QSignalSpy changes(m_server.get(), &TMemAPIBasic::undoStackChange);
        m_server->doUndo();
        QCOMPARE(fader(3), 100);
        QCOMPARE(fader(4), 200);
        QCOMPARE(m_server->undoData().size(), 0);
        QCOMPARE(m_server->redoData().size(), 1);
        // The redo entry holds the values found at the time of the undo, 700 and 800, in the order
        // of the records that were applied.
        QCOMPARE(m_server->redoData().last()->data(),
                 streamOf({info(3, 1, kInputFader, 0, 700), info(4, 1, kInputFader, 0, 800)}));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toBool(), false);
        QCOMPARE(changes.at(0).at(1).toBool(), false);
        const Bytes undo3 = NS_SysExMessages::parameterChange(0, 1, kInputFader, 0, 3, 100);
        const Bytes undo4 = NS_SysExMessages::parameterChange(0, 1, kInputFader, 0, 4, 200);
        // Undo must reach the console as well as the model. The messages are awaited while the
        // host loop runs, as they need not be out when doUndo returns.
        QVERIFY(runHostLoopUntil([&] { return sentContains(undo3) && sentContains(undo4); }));

        m_server->doRedo();
        QCOMPARE(fader(3), 700);
        QCOMPARE(fader(4), 800);
        QCOMPARE(m_server->redoData().size(), 0);
        QCOMPARE(m_server->undoData().size(), 1);
        // The inverse of the redo has the same bytes as the first entry, so undo and redo can be
        // repeated without loss.
        QCOMPARE(m_server->undoData().last()->data(),
                 streamOf({info(3, 1, kInputFader, 0, 100), info(4, 1, kInputFader, 0, 200)}));
        // The inverse lands on the undo stack as a notified push.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(1).at(0).toBool(), true);
        QCOMPARE(changes.at(1).at(1).toBool(), true);
        const Bytes redo3 = NS_SysExMessages::parameterChange(0, 1, kInputFader, 0, 3, 700);
        const Bytes redo4 = NS_SysExMessages::parameterChange(0, 1, kInputFader, 0, 4, 800);
        QVERIFY(runHostLoopUntil([&] { return sentContains(redo3) && sentContains(redo4); }));
    }

    // A redo puts its inverse on the undo stack, but unlike a user's push it must leave the rest
    // of the redo stack in place, or the second redo would find nothing.
    void undoesDoNotClearRedo()
    {
        setFader(3, 10);
        m_server->pushUndoObject(bufferOf({info(3, 1, kInputFader, 0, 10)}), true, true, false);
        setFader(3, 20);
        m_server->pushUndoObject(bufferOf({info(3, 1, kInputFader, 0, 20)}), true, true, false);
        setFader(3, 30);
        // The first undo goes from 30 to 20 and keeps 30 for redo, the second goes from 20 to 10
        // and keeps 20; the redos take them back in the opposite order.
        m_server->doUndo();
        QCOMPARE(fader(3), 20);
        m_server->doUndo();
        QCOMPARE(fader(3), 10);
        QCOMPARE(m_server->redoData().size(), 2);
        m_server->doRedo();
        QCOMPARE(fader(3), 20);
        m_server->doRedo();
        QCOMPARE(fader(3), 30);

        // Empty stacks: nothing happens.
        m_server->doRedo();
        QCOMPARE(fader(3), 30);
        QCOMPARE(m_server->undoData().size(), 2);
    }

    void newChangeEmptiesRedo()
    {
        setFader(3, 10);
        m_server->pushUndoObject(bufferOf({info(3, 1, kInputFader, 0, 10)}), true, true, false);
        setFader(3, 20);
        m_server->doUndo();
        QCOMPARE(m_server->redoData().size(), 1);
        QPointer<QBuffer> redo = m_server->redoData().last();

        QSignalSpy flushes(m_server.get(), &TMemAPIBasic::undoStackFlushRedo);
        // A push for a new change cuts off the redo entry, which belonged to a state that has now
        // been left.
        m_server->pushUndoObject(bufferOf({info(3, 1, kInputFader, 0, 10)}), true, true, false);
        QCOMPARE(m_server->redoData().size(), 0);
        // The dropped buffer is deleted during the push, so pointers taken from redoData() do not
        // outlive the next change.
        QVERIFY(redo.isNull());
        QCOMPARE(flushes.size(), 1);
        // With nothing left to redo, the fader keeps the 10 that the undo gave it.
        m_server->doRedo();
        QCOMPARE(fader(3), 10);
    }

    // Undoing a channel selection must emit channelChanged with the restored channel, besides
    // writing the value to the model.
    void channelSelectionTellsChannel()
    {
        const int element = kBackupKeySelect - kBackupKindBase;
        const std::int32_t before = m_server->getIndParam(kBackupKeySelect, kKeySelectSelCh, 0);
        // Picks a channel other than the present one, so the undo is a real change: 6 if 5 is
        // selected, otherwise 5.
        const std::int32_t chosen = before == 5 ? 6 : 5;
        m_server->pushUndoObject(bufferOf({info(0, kBackupKind, element, kKeySelectSelCh, chosen)}),
                                 true, true, false);
        QSignalSpy channels(m_server.get(), &TMemAPIBasic::channelChanged);
        m_server->doUndo();
        QCOMPARE(m_server->getIndParam(kBackupKeySelect, kKeySelectSelCh, 0), chosen);
        QCOMPARE(channels.size(), 1);
        QCOMPARE(channels.at(0).at(0).toInt(), chosen);

        // Other key-select indexes say nothing about the channel.
        m_server->pushUndoObject(bufferOf({info(0, kBackupKind, element, kKeySelectSelCh - 1, 1)}),
                                 true, true, false);
        m_server->doUndo();
        QCOMPARE(channels.size(), 1);
    }

    // Both stacks are emptied in one call with their buffers deleted, and one rebuild signal
    // covers the two.
    void killUndoEmptiesBoth()
    {
        m_server->pushUndoObject(bufferOf({info(3, 1, kInputFader, 0, 10)}), true, true, false);
        // The redo entry has to be pushed second, because a push onto the undo stack like the one
        // above empties the redo stack.
        m_server->pushUndoObject(bufferOf({info(3, 1, kInputFader, 0, 20)}), false, false, false);
        QPointer<QBuffer> undo = m_server->undoData().last();
        QPointer<QBuffer> redo = m_server->redoData().last();
        QSignalSpy rebuilds(m_server.get(), &TMemAPIBasic::undoStackRebuild);
        m_server->killUndo(3);
        QVERIFY(m_server->undoData().isEmpty());
        QVERIFY(m_server->redoData().isEmpty());
        QVERIFY(undo.isNull());
        QVERIFY(redo.isNull());
        QCOMPARE(rebuilds.size(), 1);
    }

    // Called from another thread, killUndo leaves the stacks alone and has the work done later on
    // the Qt thread, so a caller there cannot count on empty stacks when it returns.
    void killUndoOffQtThreadRunsOnQtThread()
    {
        m_server->pushUndoObject(bufferOf({info(3, 1, kInputFader, 0, 10)}), true, true, false);
        m_server->pushUndoObject(bufferOf({info(3, 1, kInputFader, 0, 20)}), false, false, false);
        QThread* rebuiltOn = nullptr;
        // The server tells this connection once more as it goes, after this function ended.
        const QMetaObject::Connection told = connect(
            m_server.get(), &TMemAPIBasic::undoStackRebuild, this,
            [&] { rebuiltOn = QThread::currentThread(); }, Qt::DirectConnection);
        // The guard also works when a check fails and leaves the function early; the connected
        // function refers to a local variable and must not be called after that.
        const auto forget = qScopeGuard([&] { disconnect(told); });
        std::thread other([&] { m_server->killUndo(); });
        // After the join the other thread has finished, and the host loop has not run since, so
        // the stacks must still be as they were.
        other.join();
        // Nothing was touched from the other thread.
        QCOMPARE(m_server->undoData().size(), 1);
        QCOMPARE(m_server->redoData().size(), 1);
        QVERIFY(rebuiltOn == nullptr);
        QVERIFY(runHostLoopUntil([&] { return m_server->undoData().isEmpty(); }));
        QVERIFY(m_server->redoData().isEmpty());
        // The work was done while this thread ran the host loop, which is what keeps the stacks
        // free of access from two threads.
        QCOMPARE(rebuiltOn, QThread::currentThread());
    }

    // --- the clipboard ---

    void clipboard()
    {
        QVERIFY(!m_server->clipboard());
        auto* first = bufferOf({info(3, 1, kInputFader, 0, 1)});
        // The clipboard keeps the very buffer it is given and makes no copy.
        m_server->pushClipboard(first);
        QCOMPARE(m_server->clipboard(), first);
        QPointer<QBuffer> firstAlive(first);
        auto* second = bufferOf({info(3, 1, kInputFader, 0, 2)});
        m_server->pushClipboard(second);
        QCOMPARE(m_server->clipboard(), second);
        QVERIFY(!firstAlive.isNull());
        // Replacing the contents does not delete the earlier buffer, so it is released here. This
        // differs from killClipboard, which deletes the current one.
        delete first;

        QPointer<QBuffer> secondAlive(second);
        m_server->killClipboard();
        QVERIFY(!m_server->clipboard());
        QVERIFY(secondAlive.isNull());
        // A second call finds an empty clipboard and must do nothing.
        m_server->killClipboard();
        QVERIFY(!m_server->clipboard());
    }

    // --- undo groups of mouse presses ---

    void eachPressRecordsTheValuesBeforeIt()
    {
        setFader(3, 100);
        BoundWidget w(m_server.get(), kSceneKind, kInputFader, 0, 3);
        // The server sees events for the widget before the widget does, so the recorded value is
        // the one from before the press takes effect.
        w.installEventFilter(m_server.get());
        press(&w);
        // The same values again are the same step.
        press(&w);
        QCOMPARE(m_server->undoData().size(), 1);
        QCOMPARE(m_server->undoData().last()->data(), streamOf({info(3, 1, kInputFader, 0, 100)}));
        // The presses went on to the widget.
        QCOMPARE(w.presses, 2);

        setFader(3, 150);
        press(&w);
        // The fader moved from 100 to 150 between the presses, so the bytes differ from the last
        // entry and a new step is added.
        QCOMPARE(m_server->undoData().size(), 2);
        QCOMPARE(m_server->undoData().last()->data(), streamOf({info(3, 1, kInputFader, 0, 150)}));
    }

    void pressesOnTwoWidgetsAreTwoEntries()
    {
        setFader(3, 100);
        setFader(4, 200);
        BoundWidget a(m_server.get(), kSceneKind, kInputFader, 0, 3);
        BoundWidget b(m_server.get(), kSceneKind, kInputFader, 0, 4);
        a.installEventFilter(m_server.get());
        b.installEventFilter(m_server.get());
        // Something to redo is placed first, so that the check at the end shows the presses
        // removing it.
        m_server->pushUndoObject(bufferOf({info(9, 1, kInputFader, 0, 1)}), false, false, false);
        press(&a);
        press(&b);
        // Presses on different widgets stay separate steps, oldest first, because their records
        // name different channels.
        QCOMPARE(m_server->undoData().size(), 2);
        QCOMPARE(m_server->undoData().at(0)->data(), streamOf({info(3, 1, kInputFader, 0, 100)}));
        QCOMPARE(m_server->undoData().at(1)->data(), streamOf({info(4, 1, kInputFader, 0, 200)}));
        // A user action ends what could be redone.
        QVERIFY(m_server->redoData().isEmpty());
    }

    // Either switch is enough by itself to keep a press off the undo stack, so each row sets just
    // one of them.
    void pressesWithoutUndoRecordNothing_data()
    {
        QTest::addColumn<bool>("undoEnabled");
        QTest::addColumn<bool>("autoUndoDisabled");
        QTest::newRow("undo disabled") << false << false;
        QTest::newRow("automatic undo disabled") << true << true;
    }
    void pressesWithoutUndoRecordNothing()
    {
        QFETCH(bool, undoEnabled);
        QFETCH(bool, autoUndoDisabled);
        BoundWidget w(m_server.get(), kSceneKind, kInputFader, 0, 3);
        w.setUndoEnable(undoEnabled);
        w.undoOff = autoUndoDisabled;
        w.installEventFilter(m_server.get());
        press(&w);
        QVERIFY(m_server->undoData().isEmpty());
        // Recording nothing must not swallow the press; the widget still receives it.
        QCOMPARE(w.presses, 1);

        // An unbound widget is no undo matter either.
        QWidget plain;
        // A plain widget has no binding to ask for a value, so the filter must cope with objects
        // that are not a TMemProxy.
        plain.installEventFilter(m_server.get());
        press(&plain);
        QVERIFY(m_server->undoData().isEmpty());
    }

    void pressRecordsThePartPressed()
    {
        setFader(3, 100);
        m_server->setIndParam(kInputPan, 0, 3, 7, TMemAPI::dirtyAllFlags(), TMemAPI::kNoPost);
        BoundWidget part(m_server.get(), kSceneKind, kInputPan, 0, 3);
        BoundWidget w(m_server.get(), kSceneKind, kInputFader, 0, 3);
        // The pressed widget names the other binding through realMemoryProxy, and the filter is
        // installed on the outer widget alone.
        w.part = &part;
        w.installEventFilter(m_server.get());
        press(&w);
        QCOMPARE(m_server->undoData().size(), 1);
        // The entry holds the part's pan of 7 and not the outer widget's fader of 100, so an undo
        // restores what the press could change.
        QCOMPARE(m_server->undoData().last()->data(), streamOf({info(3, 1, kInputPan, 0, 7)}));
    }
};

APPSERVER_TEST_MAIN(tst_undo)
#include "tst_undo.moc"
