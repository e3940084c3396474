// The digit box: its places drawn from a digit strip, digits typed in from the right, the
// ways out of an entry, the drag's acceleration by places, and a typed value reaching a real
// console server with an undo point.
#include "DigitStripKit.h"
#include "EditBoxTestKit.h"
#include "imagewidgets/CEditDigit.h"
#include "qt3compat/qerasepixmap.h"

#include <QImage>
#include <QtTest>

using namespace EditBoxTestKit;

namespace {

// Drives CEditDigit, which has no line editor: keys are sent to the box itself, which builds the
// typed number place by place and takes it over when the entry ends. The data-driven tests set up
// a box, send events and compare its value, its text or its picture, the last read back digit by
// digit from a strip made for the test. Tests that type need the box focused in a shown window, so
// they go through Window::focus() and then enter(). The server tests create the server before the
// box and set the parameter before binding.
constexpr int kPlaceWidth = 6;
constexpr int kPlaceHeight = 8;

// Double-clicks a shown, focused box and types keys, a string of digits and the letters
// B (Backspace), D (Delete), R (Return), N (Enter), E (Escape) and x (a key the box ignores).
void enter(CEditDigit& box, const QString& keys)
{
    // Callers check Window::focus() first. A failing QVERIFY returns from this helper alone; the
    // failure is recorded, but the calling test runs on.
    doubleClick(&box);
    QVERIFY(box.isEditing());
    for (const QChar c : keys) {
        // Stays for x and for a letter not listed below, which gives the box a key it has no use
        // for.
        int key = Qt::Key_X;
        if (c.isDigit())
            key = Qt::Key_0 + c.digitValue();
        else if (c == QLatin1Char('B'))
            key = Qt::Key_Backspace;
        else if (c == QLatin1Char('D'))
            key = Qt::Key_Delete;
        else if (c == QLatin1Char('R'))
            key = Qt::Key_Return;
        else if (c == QLatin1Char('N'))
            key = Qt::Key_Enter;
        else if (c == QLatin1Char('E'))
            key = Qt::Key_Escape;
        // The script letter goes along as the event's text, so for B, D, R, N and E just the key
        // code says what was pressed.
        sendKey(&box, key, Qt::NoModifier, QString(c));
    }
}

} // namespace

// A function ending in _data feeds the test of the same name, which then runs once per row.
class tst_EditDigit : public QObject
{
    Q_OBJECT

    struct Window
    {
        // Declared before box and other, whose initialisers take its address. As their parent it
        // also deletes them, so the two pointers own nothing.
        QWidget top;
        CEditDigit* box = new CEditDigit(&top, "digits");
        QWidget* other = new QWidget(&top);
        explicit Window(int places)
        {
            top.resize(80, 20);
            box->setGeometry(0, 0, 40, 20);
            // Beside the box, in columns 40 to 79, as the place the focus goes when an entry is to
            // end by focus loss.
            other->setGeometry(40, 0, 40, 20);
            other->setFocusPolicy(Qt::StrongFocus);
            box->setDigits(places);
        }
        // Answers false when the window does not become active or the box does not hold the focus
        // in the end, so that a test can stop before it types.
        bool focus()
        {
            if (!showFocused(&top))
                return false;
            // setFocus() takes effect only in an active window, hence after showFocused(). The
            // events are run so that the focus change has arrived before hasFocus() is asked.
            box->setFocus();
            QCoreApplication::processEvents();
            return box->hasFocus();
        }
    };

private slots:
    // Before any binding the range is that of a signed 16-bit number. editor() stays null even
    // with the focus, since typed keys are handled by the box itself.
    void constructedBoxHasNoLineEditor()
    {
        Window w(2);
        QVERIFY(w.focus());
        QCOMPARE(w.box->minValue(), -32768);
        QCOMPARE(w.box->maxValue(), 32767);
        QVERIFY(!w.box->editorAllowed());
        QVERIFY(!w.box->editor());
    }

    void placesText_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("two places") << 2 << 5 << "05";
        QTest::newRow("three places") << 3 << 42 << "042";
        // The text is not cut to the places: 123 stays 123 here, while the drawn digits of the
        // same value stop at 99.
        QTest::newRow("more than the places") << 2 << 123 << "123";
        // The sign takes one of the three places, which leaves two for the 7.
        QTest::newRow("negative") << 3 << -7 << "-07";
    }
    void placesText()
    {
        QFETCH(int, places);
        QFETCH(int, value);
        QFETCH(QString, text);
        CEditDigit box;
        box.setDigits(places);
        box.setValue(value);
        QCOMPARE(box.text(), text);
        QCOMPARE(box.editText(), text);
    }

    void drawnPlaces_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two places") << 2 << 1 << 7 << "07";
        // Drawing holds the value to what the places can show, 0 to 99 for two, rather than
        // showing the last two digits 23.
        QTest::newRow("123 in two places is 99") << 2 << 1 << 123 << "99";
        QTest::newRow("negative is 0") << 3 << 2 << -5 << "000";
        QTest::newRow("three places") << 3 << 0 << 804 << "804";
    }
    void drawnPlaces()
    {
        QFETCH(int, places);
        QFETCH(int, interval);
        QFETCH(int, value);
        QFETCH(QString, shown);
        Window w(places);
        w.box->setDigitInterval(interval);
        w.box->setDigitImage(DigitStripKit::digitStrip(kPlaceWidth, kPlaceHeight));
        w.box->setValue(value);
        w.top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        // The digits are found from the right edge, x = 40, with the width and interval they were
        // drawn with. The first and the last row of the digits are both read, so a picture that
        // sits too high or too low is noticed.
        const QImage image = Qt3::erasePixmap(w.box).toImage();
        // 8 rows centred in 20: rows 6 .. 13.
        QCOMPARE(DigitStripKit::digitsAlong(image, places, kPlaceWidth, interval, 40, 6), shown);
        QCOMPARE(DigitStripKit::digitsAlong(image, places, kPlaceWidth, interval, 40, 13), shown);
    }

    void drawnInTheDisplayArea()
    {
        Window w(2);
        // Columns 2 to 21, so the right edge handed to digitsAlong is 2 + 20 = 22 and not the
        // box's own 40.
        w.box->setDisplay(QRect(2, 0, 20, 10));
        w.box->setDigitImage(DigitStripKit::digitStrip(kPlaceWidth, kPlaceHeight));
        w.box->setValue(38);
        w.top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        const QImage image = Qt3::erasePixmap(w.box).toImage();
        // The right edge is the area's right edge + 1; 8 rows centred in 10: rows 1 .. 8.
        QCOMPARE(DigitStripKit::digitsAlong(image, 2, kPlaceWidth, 1, 22, 1), QStringLiteral("38"));
        QCOMPARE(DigitStripKit::digitsAlong(image, 2, kPlaceWidth, 1, 22, 8), QStringLiteral("38"));
    }

    void typedEntry_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("editText");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("editing");
        // The first digit replaces the shown 42 and does not join it: 007, not 427.
        QTest::newRow("7") << 3 << 42 << "7"
                           << "007" << 42 << true;
        QTest::newRow("75") << 3 << 42 << "75"
                            << "075" << 42 << true;
        QTest::newRow("751") << 3 << 42 << "751"
                             << "751" << 42 << true;
        // The entry keeps the last three digits, so 7519 becomes 519.
        QTest::newRow("7519 scrolls the oldest out") << 3 << 42 << "7519"
                                                     << "519" << 42 << true;
        // Goes on from 519: dropping the last digit leaves 51, shown as 051.
        QTest::newRow("backspace") << 3 << 42 << "7519B"
                                   << "051" << 42 << true;
        // With no digit typed yet, Delete works on the shown 42 and leaves 4.
        QTest::newRow("delete") << 3 << 42 << "D"
                                << "004" << 42 << true;
        QTest::newRow("other keys ignored") << 3 << 42 << "7x"
                                            << "007" << 42 << true;
        QTest::newRow("return takes it") << 3 << 42 << "75R"
                                         << "075" << 75 << false;
        QTest::newRow("enter takes it") << 3 << 42 << "751N"
                                        << "751" << 751 << false;
        // The editText column is not compared once an entry has ended; the box's editText() must
        // then equal its text(), here that of 42.
        QTest::newRow("escape drops it") << 3 << 42 << "75E"
                                         << "075" << 42 << false;
        QTest::newRow("nothing typed keeps it") << 3 << 42 << "R"
                                                << "042" << 42 << false;
        // The places can hold more than the range: setValue keeps the range.
        QTest::newRow("beyond the range clamped") << 5 << 0 << "99999R"
                                                  << "32767" << 32767 << false;
    }
    void typedEntry()
    {
        QFETCH(int, places);
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(QString, editText);
        QFETCH(int, value);
        QFETCH(bool, editing);
        Window w(places);
        w.box->setValue(start);
        QVERIFY(w.focus());
        enter(*w.box, keys);
        QCOMPARE(w.box->isEditing(), editing);
        // While the entry is open value() still has the starting number, and the typed digits are
        // seen in editText() alone.
        if (editing)
            QCOMPARE(w.box->editText(), editText);
        else
            QCOMPARE(w.box->editText(), w.box->text());
        QCOMPARE(w.box->value(), value);
    }

    // The places show the value with the offset, and what is typed there reads the same way.
    void typedEntryWithAnOffset_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("value");
        // 42 is shown as 43. Return without a digit must keep 42 and not take the shown 43 for the
        // value.
        QTest::newRow("nothing typed keeps it") << 1 << 42 << "R" << 42;
        // The offset is taken off the typed number: 75 - 1 = 74, and with -10 in the next row 75 +
        // 10 = 85.
        QTest::newRow("typed shown number") << 1 << 42 << "75R" << 74;
        QTest::newRow("negative offset") << -10 << 42 << "75R" << 85;
        QTest::newRow("focus out keeps it") << 5 << 42 << "" << 42;
    }
    void typedEntryWithAnOffset()
    {
        QFETCH(int, offset);
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(int, value);
        Window w(3);
        w.box->setRangeOffset(offset);
        w.box->setValue(start);
        QVERIFY(w.focus());
        enter(*w.box, keys);
        // The row without keys gets here with its entry still open, and moving the focus ends it.
        if (w.box->isEditing()) {
            w.other->setFocus();
            QCoreApplication::processEvents();
        }
        QVERIFY(!w.box->isEditing());
        QCOMPARE(w.box->value(), value);
    }

    void focusOutTakesTheEntry()
    {
        Window w(3);
        w.box->setValue(42);
        QVERIFY(w.focus());
        // No Return is sent; losing the focus alone has to take the 9.
        enter(*w.box, QStringLiteral("9"));
        w.other->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(!w.box->isEditing());
        QVERIFY(!w.box->entryStarted());
        QCOMPARE(w.box->value(), 9);
    }

    void keysOutsideEntry_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("up") << int(Qt::Key_Up) << 43;
        // The page step is 10: 42 - 10 = 32.
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 32;
        QTest::newRow("a digit outside entry does nothing") << int(Qt::Key_5) << 42;
    }
    void keysOutsideEntry()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        // Needs no window and no focus, as sendKey() hands the event to the box directly.
        CEditDigit box;
        box.setValue(42);
        sendKey(&box, key);
        QCOMPARE(box.value(), expected);
    }

    void dragAcceleratesByPlaces_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("expected");
        // 10 pixels up from 0 (5 steps), in a box 60 wide.
        QTest::newRow("two places") << 2 << 2 << 5;
        // Three places split the 60 pixels in halves, where a step counts 10 on the left and 1 on
        // the right, so 5 steps make 50 or 5.
        QTest::newRow("three places, left half") << 3 << 2 << 50;
        QTest::newRow("three places, right half") << 3 << 40 << 5;
        // Four places split the box in thirds of 20 pixels with steps of 100, 10 and 1: pressed at
        // x = 2, 5 steps make 500.
        QTest::newRow("four places, left third") << 4 << 2 << 500;
        QTest::newRow("four places, middle third") << 4 << 30 << 50;
        QTest::newRow("four places, right third") << 4 << 50 << 5;
    }
    void dragAcceleratesByPlaces()
    {
        QFETCH(int, places);
        QFETCH(int, pressX);
        QFETCH(int, expected);
        CEditDigit box;
        box.resize(60, 20);
        box.setDigits(places);
        box.setRange(0, 30000);
        box.setValue(0);
        press(&box, QPoint(pressX, 10));
        move(&box, QPoint(pressX, 0));
        release(&box, QPoint(pressX, 0));
        QCOMPARE(box.value(), expected);
    }

    void typedValueReachesTheServerWithAnUndoPoint_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("undoEntries");
        QTest::newRow("typed") << "1234R" << 1234 << 1;
        // The entry ends on the value the parameter already holds, so there is neither a console
        // mark nor an undo entry.
        QTest::newRow("same value typed") << "500R" << 500 << 0;
        QTest::newRow("escape") << "77E" << 500 << 0;
        // Binding replaces the box's own limit of 32767 by the parameter's 43400, and 99999 is
        // clamped to that.
        QTest::newRow("beyond the parameter's range") << "99999R" << 43400 << 1;
    }
    void typedValueReachesTheServerWithAnUndoPoint()
    {
        QFETCH(QString, keys);
        QFETCH(int, expected);
        QFETCH(int, undoEntries);
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        DelayParameter delay(*server);
        delay.setQuietly(500);
        // Five places, so that 99999 can be typed in full; with fewer its first digits would
        // scroll out.
        Window w(5);
        w.box->setNamedAddress(timeAddress());
        server->assignServerChannel(w.box, kChannel);
        QCOMPARE(w.box->value(), 500);
        QCOMPARE(w.box->maxValue(), 43400);
        // Counted after binding, so that the difference is what the entry itself adds.
        const int undoBefore = int(server->undoData().size());
        QVERIFY(w.focus());
        enter(*w.box, keys);
        QCOMPARE(w.box->value(), expected);
        QCOMPARE(delay.value(), expected);
        QCOMPARE(delay.markedForConsole(), expected != 500);
        QCOMPARE(int(server->undoData().size()) - undoBefore, undoEntries);
        // One undo has to bring back the 500 from before the entry.
        if (undoEntries) {
            server->doUndo();
            QCOMPARE(delay.value(), 500);
        }
    }

    void consoleChangeIsShownWithoutEcho()
    {
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        DelayParameter delay(*server);
        delay.setQuietly(500);
        CEditDigit box;
        box.setDigits(5);
        box.setNamedAddress(timeAddress());
        server->assignServerChannel(&box, kChannel);
        // Cleared just before the change, so that a mark found at the end can only come from the
        // box writing 812 back.
        delay.clearConsoleMark();
        delay.setFromConsole(812);
        // The change reaches the box through the host loop, so the loop is run until the box shows
        // it.
        QVERIFY(runHostLoopUntil([&] { return box.value() == 812; }));
        QCOMPARE(box.text(), QStringLiteral("00812"));
        QVERIFY(!delay.markedForConsole());
    }
};

APPSERVER_TEST_MAIN(tst_EditDigit)

#include "tst_editdigit.moc"
