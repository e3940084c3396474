// The edit slider: value and text both ways (format, divisor, offset, static functions, the
// display tables), what typed text may do, drags with and without fine adjustment, keys and
// wheel, the in-place editor's ways out, and its binding to a real console server.
#include "EditBoxTestKit.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CEditSliderEdit.h"
#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/TParamInfo.h"
#include "widgets/tests/ConsoleModelKit.h"

#include <QBuffer>
#include <QDataStream>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

using namespace EditBoxTestKit;

namespace {

// Tests CEditSlider from plain conversions up to a box bound to a server. A value is shown as
// (value + offset) / divisor through a format; typed text goes the opposite way and is checked,
// truncated and clamped, while drags, keys and the wheel change the value in steps. init() and
// cleanup() give every test row a server of its own, which the bound tests reach through m_server,
// DelayParameter and boundSlider(). Where a write is checked, the console mark is cleared between
// binding and acting, so that a mark found afterwards belongs to the action.
bool bracketed(QString& s, int v)
{
    s = QStringLiteral("<%1>").arg(v);
    return true;
}

// As a setup function it stands for text that cannot be made a value. It leaves both arguments
// alone, and valueParse() then answers the box's present value.
bool refusing(QString&, int&)
{
    return false;
}

// Gives a result that reading the text as a number could not give, so the test can tell that the
// function was asked: abc makes 2 * 3 = 6.
bool twiceTheLength(QString& s, int& v)
{
    v = 2 * int(s.size());
    return true;
}

// Types text into the editor of a shown, focused slider and leaves by the key given
// (Return or Escape) or, with 0, by moving the focus to other.
void typeInto(CEditSlider& slider, const QString& text, int leaveBy, QWidget* other = nullptr)
{
    // The slider must have the focus already, or the double click opens no editor. With leaveBy 0
    // the caller must pass other, which is used without a check. A failing QVERIFY ends this
    // helper, not the calling test.
    doubleClick(&slider);
    QVERIFY(slider.isEditing());
    QVERIFY(slider.editor());
    QVERIFY(slider.editor()->isVisible());
    // The typed text has to replace the number the editor opens with, not follow it.
    slider.editor()->selectAll();
    QTest::keyClicks(slider.editor(), text);
    if (leaveBy)
        QTest::keyClick(slider.editor(), Qt::Key(leaveBy));
    else
        other->setFocus();
    // Lets the focus changes and the closing of the editor finish before the caller looks at the
    // box.
    QCoreApplication::processEvents();
}

} // namespace

// QObject comes first among the bases, as moc requires. ConsoleModelKit brings m_server together
// with startServer() and stopServer().
class tst_EditSlider : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

    // A box on a window with a second focusable box, the slider focused.
    struct Window
    {
        // Owns both boxes as their parent. The constructor shows and focuses nothing; a test that
        // needs the editor calls showFocused(), setFocus() and processEvents() in that order.
        QWidget top;
        CEditSlider* slider = new CEditSlider(&top, "slider");
        CEditSlider* other = new CEditSlider(&top, "other");
        Window()
        {
            top.resize(120, 40);
            slider->setGeometry(0, 0, 60, 20);
            other->setGeometry(60, 0, 60, 20);
        }
    };

    // Makes a box without a parent, so the returned pointer is its only owner. Held in a local
    // variable, it goes before cleanup() ends the server; boxOutlivesItsServer() covers the
    // opposite order.
    std::unique_ptr<CEditSlider> boundSlider()
    {
        auto slider = std::make_unique<CEditSlider>(nullptr, "slider");
        slider->resize(60, 20);
        // Has to come before the channel is assigned, because the binding finds the parameter by
        // this address.
        slider->setNamedAddress(timeAddress());
        m_server->assignServerChannel(slider.get(), kChannel);
        return slider;
    }

private slots:
    // QtTest calls init() and cleanup() around every test function and every data row, so a value
    // left in one server cannot reach the next row.
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    void numericText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("negative fraction") << "-0.5" << true << "-0.5";
        QTest::newRow("leading point") << ".5" << true << ".5";
        // A sign without a digit counts as numeric, while a digit followed by a bare point, as in
        // the row 1. below, does not.
        QTest::newRow("lone plus") << "+" << true << "+";
        QTest::newRow("spaces around") << "  12.5 " << true << "12.5";
        QTest::newRow("trailing point") << "1." << false << "1.";
        QTest::newRow("two points") << "1.2.3" << false << "1.2.3";
        QTest::newRow("exponent") << "1e3" << false << "1e3";
        QTest::newRow("inner space") << "12 ms" << false << "12 ms";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("blank") << "   " << false << "";
        QTest::newRow("letters") << "abc" << false << "abc";
        QTest::newRow("sign inside") << "1-2" << false << "1-2";
    }
    void numericText()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(QString, stripped);
        // isNumeric() also strips the spaces at both ends of the string it is given, so the string
        // is compared after the call and the order of the two lines matters.
        QCOMPARE(CEditSlider::isNumeric(text), numeric);
        QCOMPARE(text, stripped);
    }

    void valueToText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("rangeDiv");
        QTest::addColumn<int>("rangeOffset");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("editText");
        // 123 / 10 = 12.3. The unit is part of text() and left out of editText().
        QTest::newRow("defaults") << 123 << 10 << 0 << "%0.1f"
                                  << "ms"
                                  << "12.3ms"
                                  << "12.3";
        // (0 + 10) / 1 = 10, so a stored 0 is shown as 10.0.
        QTest::newRow("offset shows 10 at 0") << 0 << 1 << 10 << "%0.1f"
                                              << "ms"
                                              << "10.0ms"
                                              << "10.0";
        QTest::newRow("no unit") << 5 << 1 << 0 << "%0.0f"
                                 << ""
                                 << "5"
                                 << "5";
        // Divisor 0 stands for a time in samples, which takes a server to convert. Without one the
        // divisor is 1, and 480 is shown as it is.
        QTest::newRow("samples without server divide by 1") << 480 << 0 << 0 << "%0.1f"
                                                            << "ms"
                                                            << "480.0ms"
                                                            << "480.0";
        // A doubled percent sign in the unit comes out as one, as in a format string; the lone one
        // in the last row must come out as one too.
        QTest::newRow("percent in the unit") << 50 << 1 << 0 << "%0.0f"
                                             << "%%"
                                             << "50%"
                                             << "50";
        // A format that reads no number, or a string, would read arguments never given.
        QTest::newRow("string format") << 7 << 1 << 0 << "%s"
                                       << "ms"
                                       << "7ms"
                                       << "7";
        QTest::newRow("lone percent in unit") << 7 << 1 << 0 << "%0.0f"
                                              << "%"
                                              << "7%"
                                              << "7";
    }
    void valueToText()
    {
        QFETCH(int, value);
        QFETCH(int, rangeDiv);
        QFETCH(int, rangeOffset);
        QFETCH(QString, format);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QFETCH(QString, editText);
        CEditSlider slider;
        slider.setRange(-1000, 1000);
        slider.setRangeDiv(rangeDiv);
        slider.setRangeOffset(rangeOffset);
        slider.setFormatLabel(format);
        slider.setValueLabel(unit);
        slider.setValue(value);
        // Planted by hand, so that the reload and the formatting have something to replace; a box
        // that kept its old text would fail here.
        slider.setValueText(QStringLiteral("stale"));
        slider.reloadMemoryAPIValues();
        int v = slider.value();
        slider.valueFormat(v);
        QCOMPARE(slider.text(), text);
        QCOMPARE(slider.editText(), editText);
    }

    void textToValue_data()
    {
        QTest::addColumn<int>("rangeDiv");
        QTest::addColumn<int>("rangeOffset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        // The box starts at 40 in 0..500.
        QTest::newRow("spaces around 12.5") << 10 << 0 << " 12.5 " << 125;
        // 1.29 * 10 = 12.9, and the fraction is dropped, not rounded up to 13.
        QTest::newRow("truncated toward zero") << 10 << 0 << "1.29" << 12;
        QTest::newRow("trailing point refused") << 10 << 0 << "12." << 40;
        QTest::newRow("letters refused") << 10 << 0 << "abc" << 40;
        QTest::newRow("empty refused") << 10 << 0 << "" << 40;
        // The text is refused as a whole and not read up to the 12, so the old 40 stays.
        QTest::newRow("unit typed refused") << 10 << 0 << "12 ms" << 40;
        // 99.9 * 10 = 999, which is over the maximum of 500.
        QTest::newRow("above the range clamped") << 10 << 0 << "99.9" << 500;
        QTest::newRow("below the range clamped") << 10 << 0 << "-3" << 0;
        QTest::newRow("beyond any int clamped") << 10 << 0 << "99999999999999999999" << 500;
        QTest::newRow("far below any int clamped") << 1 << 0 << "-99999999999999999999" << 0;
        QTest::newRow("offset taken off") << 1 << 10 << "10" << 0;
        // The divisor comes before the offset: 2 * 10 - 5 = 15. Taking the offset off first would
        // give (2 - 5) * 10 = -30, clamped to 0.
        QTest::newRow("offset and divisor") << 10 << 5 << "2" << 15;
    }
    void textToValue()
    {
        QFETCH(int, rangeDiv);
        QFETCH(int, rangeOffset);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        Window w;
        w.slider->setRange(0, 500);
        w.slider->setValue(40);
        w.slider->setRangeDiv(rangeDiv);
        w.slider->setRangeOffset(rangeOffset);
        QVERIFY(showFocused(&w.top));
        w.slider->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(w.slider->hasFocus());
        typeInto(*w.slider, typed, Qt::Key_Return);
        QVERIFY(!w.slider->isEditing());
        // The editor is hidden and kept, not deleted, and the focus has to come back to the slider
        // so that its keys work again.
        QVERIFY(w.slider->editor()->isHidden());
        QVERIFY(w.slider->hasFocus());
        QCOMPARE(w.slider->value(), expected);
    }

    void waysOutOfTheEditor_data()
    {
        QTest::addColumn<int>("leaveBy");
        QTest::addColumn<int>("expected");
        QTest::newRow("return takes the text") << int(Qt::Key_Return) << 77;
        QTest::newRow("escape keeps the value") << int(Qt::Key_Escape) << 40;
        QTest::newRow("focus elsewhere takes the text") << 0 << 77;
    }
    void waysOutOfTheEditor()
    {
        QFETCH(int, leaveBy);
        QFETCH(int, expected);
        Window w;
        w.slider->setRangeDiv(1);
        w.slider->setValue(40);
        QVERIFY(showFocused(&w.top));
        w.slider->setFocus();
        QCoreApplication::processEvents();
        typeInto(*w.slider, QStringLiteral("77"), leaveBy, w.other);
        QVERIFY(!w.slider->isEditing());
        QVERIFY(w.slider->editor()->isHidden());
        QCOMPARE(w.slider->value(), expected);
        // Focus that has gone elsewhere must stay there and not be pulled back by the closing
        // editor; Return and Escape hand it to the slider.
        if (leaveBy == 0)
            QVERIFY(w.other->hasFocus());
        else
            QVERIFY(w.slider->hasFocus());
    }

    void editorOffersTheNumberAndDrawsTheUnit()
    {
        Window w;
        // No divisor is set here, and 55 still comes out as 5.5: a new box divides by 10.
        w.slider->setValue(55);
        w.slider->setMaxLength(4);
        QVERIFY(showFocused(&w.top));
        w.slider->setFocus();
        QCoreApplication::processEvents();
        doubleClick(w.slider);
        QCOMPARE(w.slider->editor()->text(), QStringLiteral("5.5"));
        // The number is selected as a whole, so the first key typed replaces it.
        QCOMPARE(w.slider->editor()->selectedText(), QStringLiteral("5.5"));
        QCOMPARE(w.slider->editor()->maxLength(), 4);
        QVERIFY(w.slider->editor()->hasFocus());
        // The unit stays beside the editor, which stops at its left edge.
        QVERIFY(w.slider->editor()->geometry().right() < w.slider->width() - 5);
        // Wheel, keys and mouse do nothing while editing.
        sendWheel(w.slider, 120);
        sendKey(w.slider, Qt::Key_Up);
        press(w.slider, QPoint(5, 0));
        release(w.slider, QPoint(5, 0));
        QCOMPARE(w.slider->value(), 55);
    }

    void doubleClickWithoutFocusDoesNotEdit()
    {
        Window w;
        QVERIFY(showFocused(&w.top));
        // The focus is put on the other box on purpose: a double click must not open the editor of
        // a box that does not have the focus.
        w.other->setFocus();
        QCoreApplication::processEvents();
        doubleClick(w.slider);
        QVERIFY(!w.slider->isEditing());
    }

    void staticMode_data()
    {
        QTest::addColumn<bool>("setupAnswers");
        QTest::addColumn<int>("expected");
        QTest::newRow("setup sets") << true << 6;
        QTest::newRow("setup refuses") << false << 40;
    }
    // With a lookup function the text is what the function makes, for display and editing alike.
    // The function gets the value with the offset, 40 + 2 = 42. The result of a setup function is
    // taken as it is: 6 stays 6, with no offset taken off.
    void staticMode()
    {
        QFETCH(bool, setupAnswers);
        QFETCH(int, expected);
        CEditSlider slider;
        slider.setValue(40);
        slider.setRangeOffset(2);
        slider.setLookupFunc(bracketed);
        QCOMPARE(slider.text(), QStringLiteral("<42>"));
        QCOMPARE(slider.editText(), QStringLiteral("<42>"));
        slider.setSetupFunc(setupAnswers ? twiceTheLength : refusing);
        QString typed = QStringLiteral("abc");
        QCOMPARE(slider.valueParse(typed), expected);
    }

    void conversionsWithoutFunctionsWarn()
    {
        CEditSlider slider;
        QString s = QStringLiteral("x");
        // The message has to be announced before the call that prints it; the test fails if the
        // text differs or never comes.
        QTest::ignoreMessage(
            QtWarningMsg, "Attempted value lookup (17) on CEditSlider widget in non-static mode");
        QVERIFY(!slider.valueLookup(s, 17));
        // A failed lookup leaves a single space in the string, not the old x, whereas the failed
        // setup below leaves its number alone.
        QCOMPARE(s, QStringLiteral(" "));
        int v = 3;
        QString t = QStringLiteral("12");
        QTest::ignoreMessage(QtWarningMsg,
                             "Attempted value setup (12) on CEditSlider widget in non-static mode");
        QVERIFY(!slider.valueSetup(t, v));
        QCOMPARE(v, 3);
    }

    void drag_data()
    {
        // A minSlider above maxSlider, as with 0 and -1, means no inner range, and the whole range
        // then limits the drag.
        QTest::addColumn<int>("minSlider");
        QTest::addColumn<int>("maxSlider");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("plainUp");
        QTest::addColumn<int>("shiftUp");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("afterShiftRelease");
        QTest::addColumn<int>("start");
        // In 0..100, pressed at the middle of the height.
        QTest::newRow("20 pixels up") << 0 << -1 << false << 20 << 0 << 60 << 60 << 50;
        // Two pixels make one step, so 20 pixels are 10 steps.
        QTest::newRow("20 pixels down") << 0 << -1 << false << -20 << 0 << 40 << 40 << 50;
        // The first 20 pixels give 10 steps; the 16 with Shift count as 4 and give 2, so 50
        // becomes 62. Letting go of Shift counts the whole way in full: 36 pixels, 18 steps, 68.
        QTest::newRow("shift counts a quarter") << 0 << -1 << false << 20 << 16 << 62 << 68 << 50;
        QTest::newRow("shift down counts a quarter")
            << 0 << -1 << false << 0 << -16 << 48 << 42 << 50;
        QTest::newRow("stops at the inner maximum")
            << 10 << 20 << false << 200 << 0 << 20 << 20 << 15;
        QTest::newRow("stops at the inner minimum")
            << 10 << 20 << false << -200 << 0 << 10 << 10 << 15;
        QTest::newRow("stops at the range") << 0 << -1 << false << 400 << 0 << 100 << 100 << 50;
        // 120 pixels are 60 steps, which leads to 110. The range 0 to 100 has 101 values, so it
        // wraps to 110 - 101 = 9.
        QTest::newRow("repeating wraps past the top")
            << 0 << -1 << true << 120 << 0 << 9 << 9 << 50;
    }
    void drag()
    {
        QFETCH(int, minSlider);
        QFETCH(int, maxSlider);
        QFETCH(bool, repeat);
        QFETCH(int, plainUp);
        QFETCH(int, shiftUp);
        QFETCH(int, expected);
        QFETCH(int, afterShiftRelease);
        QFETCH(int, start);
        CEditSlider slider;
        slider.resize(60, 20);
        slider.setRange(0, 100);
        slider.setValue(start);
        slider.setMinSliderValue(minSlider);
        slider.setMaxSliderValue(maxSlider);
        slider.setRangeRepeat(repeat);
        QSignalSpy moved(&slider, &CEditSlider::dialMoved);
        QSignalSpy pressed(&slider, &CEditSlider::dialPressed);
        QSignalSpy released(&slider, &CEditSlider::dialReleased);
        const int y = slider.height() / 2;
        press(&slider, QPoint(5, y));
        // Pressing alone must not move the value.
        QCOMPARE(slider.value(), start);
        move(&slider, QPoint(5, y - plainUp));
        move(&slider, QPoint(5, y - plainUp - shiftUp), Qt::ShiftModifier);
        QCOMPARE(slider.value(), expected);
        // The pointer does not move here; letting go of the key by itself makes the box work out
        // the value again.
        sendKeyRelease(&slider, Qt::Key_Shift);
        QCOMPARE(slider.value(), afterShiftRelease);
        release(&slider, QPoint(5, y - plainUp - shiftUp));
        QCOMPARE(slider.value(), afterShiftRelease);
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(released.size(), 1);
        QVERIFY(moved.size() >= 2);
        // Home still reaches the whole range's minimum.
        sendKey(&slider, Qt::Key_Home);
        QCOMPARE(slider.value(), 0);
    }

    void fineDragOfAnyMagnificationStaysInTheRange_data()
    {
        QTest::addColumn<double>("magnification");
        QTest::addColumn<int>("shiftUp");
        QTest::addColumn<int>("expected");
        // 10 pixels times 1e300 is far outside an int. The result has to be limited while it is
        // still a floating-point number, as converting one that does not fit is undefined in C++.
        QTest::newRow("huge up") << 1e300 << 10 << 100;
        QTest::newRow("huge down") << 1e300 << -10 << 0;
        // A way up counts as a way down. With the huge line step set below, a single step already
        // runs to the end of the range, hence 0 and not a value just under 50.
        QTest::newRow("negative reverses") << -1.0 << 10 << 0;
        // NaN compares false with any number, so it would slip through a plain comparison with the
        // limits; the value has to stay 50.
        QTest::newRow("not a number keeps the value") << qQNaN() << 10 << 50;
    }
    void fineDragOfAnyMagnificationStaysInTheRange()
    {
        QFETCH(double, magnification);
        QFETCH(int, shiftUp);
        QFETCH(int, expected);
        CEditSlider slider;
        slider.resize(60, 20);
        slider.setRange(0, 100);
        // The largest steps: a page of an int per line, a hundredfold acceleration.
        slider.setLineStep(std::numeric_limits<int>::max());
        slider.setValue(50);
        slider.setMagnification(magnification);
        const int y = slider.height() / 2;
        press(&slider, QPoint(5, y));
        move(&slider, QPoint(5, y - shiftUp), Qt::ShiftModifier);
        QCOMPARE(slider.value(), expected);
        // The hint 1000 adds the hundredfold step of the left third, as x = 5 lies in the first 20
        // of 60 pixels, and the result must still be the same.
        QCOMPARE(slider.valueFromPoint(QPoint(5, y - shiftUp), 1000), expected);
        release(&slider, QPoint(5, y - shiftUp), Qt::ShiftModifier);
    }

    void dragWithoutFinePrecision()
    {
        CEditSlider slider;
        slider.resize(60, 20);
        slider.setRange(0, 100);
        slider.setValue(50);
        slider.setHighPrecision(false);
        const int y = slider.height() / 2;
        press(&slider, QPoint(5, y));
        // Shift is held, yet the 20 pixels count in full: 10 steps, 50 + 10 = 60.
        move(&slider, QPoint(5, y - 20), Qt::ShiftModifier);
        QCOMPARE(slider.value(), 60);
        release(&slider, QPoint(5, y - 20), Qt::ShiftModifier);
    }

    void trackingOffWaitsForTheRelease()
    {
        CEditSlider slider;
        slider.resize(60, 20);
        slider.setRange(0, 100);
        slider.setValue(50);
        slider.setTracking(false);
        QSignalSpy values(&slider, &CEditSlider::valueChanged);
        const int y = slider.height() / 2;
        press(&slider, QPoint(5, y));
        move(&slider, QPoint(5, y - 20));
        QCOMPARE(slider.value(), 50);
        QVERIFY(values.isEmpty());
        // Lies 10 pixels beyond the last move, and its own position counts: 30 pixels are 15
        // steps, which gives 65. The whole drag sends one valueChanged.
        release(&slider, QPoint(5, y - 30));
        QCOMPARE(slider.value(), 65);
        QCOMPARE(values.size(), 1);
    }

    void accelerationOnlyWithAHint_data()
    {
        QTest::addColumn<int>("hint");
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("expected");
        // 10 pixels up from 0: 5 steps.
        QTest::newRow("the box's own drag") << -1 << 2 << 5;
        // A hint of 1000 splits the box in thirds of 20 pixels with steps of 100, 10 and 1, so 5
        // steps become 500, 50 or 5.
        QTest::newRow("thousands, left third") << 1000 << 2 << 500;
        QTest::newRow("thousands, middle third") << 1000 << 30 << 50;
        QTest::newRow("thousands, right third") << 1000 << 50 << 5;
        // A hint of 500 splits it in halves with steps of 10 and 1.
        QTest::newRow("hundreds, left half") << 500 << 2 << 50;
        QTest::newRow("hundreds, right half") << 500 << 40 << 5;
        // With a hint of 99 no part of the box speeds up, so 5 steps stay 5 even at the left edge.
        QTest::newRow("below a hundred") << 99 << 2 << 5;
    }
    void accelerationOnlyWithAHint()
    {
        QFETCH(int, hint);
        QFETCH(int, pressX);
        QFETCH(int, expected);
        CEditSlider slider;
        slider.resize(60, 20);
        slider.setRange(0, 100000);
        // Fine adjustment aside: its anchor follows only the pointer's moves.
        slider.setHighPrecision(false);
        // Sets the point the drag counts from, value 0 at height 10, without a mouse press.
        slider.setValueBase(0, pressX, 10);
        QCOMPARE(slider.valueFromPoint(QPoint(pressX, 0), hint), expected);
    }

    void keysAndWheel_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("minSlider");
        QTest::addColumn<int>("maxSlider");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("accepted");
        // From 50 in 0..100, line step 3, page step 10.
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 0 << -1 << 53 << true;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 0 << -1 << 47 << true;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << 0 << -1 << 60 << true;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << 0 << -1 << 40 << true;
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << 0 << -1 << 0 << true;
        QTest::newRow("end") << int(Qt::Key_End) << 0 << 0 << -1 << 100 << true;
        // Qt passes an ignored key event on to the parent widget, so the box must not accept a key
        // it has no use for.
        QTest::newRow("left is the parent's") << int(Qt::Key_Left) << 0 << 0 << -1 << 50 << false;
        // 50 + 10 = 60 is held at 55.
        QTest::newRow("page up stops at the inner maximum")
            << int(Qt::Key_PageUp) << 0 << 0 << 55 << 55 << true;
        QTest::newRow("page down stops at the inner minimum")
            << int(Qt::Key_PageDown) << 0 << 45 << 90 << 45 << true;
        // A notch is 120, so 240 gives two line steps of 3: 50 + 6 = 56.
        QTest::newRow("wheel two notches") << 0 << 240 << 0 << -1 << 56 << true;
        QTest::newRow("wheel back") << 0 << -120 << 0 << -1 << 47 << true;
        // 20 is less than the 120 of one notch, so no step is made.
        QTest::newRow("half a notch is nothing") << 0 << 20 << 0 << -1 << 50 << true;
        // Ten notches would lead to 80; the wheel stops at 52.
        QTest::newRow("wheel within the inner range") << 0 << 1200 << 0 << 52 << 52 << true;
    }
    void keysAndWheel()
    {
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(int, minSlider);
        QFETCH(int, maxSlider);
        QFETCH(int, expected);
        QFETCH(bool, accepted);
        CEditSlider slider;
        slider.setRange(0, 100);
        slider.setLineStep(3);
        slider.setValue(50);
        slider.setMinSliderValue(minSlider);
        slider.setMaxSliderValue(maxSlider);
        // Key 0 marks a wheel row. The accepted column is compared for keys only.
        if (key)
            QCOMPARE(sendKey(&slider, key), accepted);
        else
            sendWheel(&slider, wheel);
        QCOMPARE(slider.value(), expected);
    }

    void repeatingRangeWraps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // 0 to 359 has 360 values, so 359 + 1 comes back to 0, and in the last row 355 + 10 = 365
        // comes back to 5.
        QTest::newRow("up from the top") << 359 << int(Qt::Key_Up) << 0;
        QTest::newRow("down from the bottom") << 0 << int(Qt::Key_Down) << 359;
        QTest::newRow("page past the top") << 355 << int(Qt::Key_PageUp) << 5;
    }
    void repeatingRangeWraps()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        CEditSlider slider;
        slider.setRange(0, 359);
        slider.setRangeRepeat(true);
        slider.setValue(start);
        sendKey(&slider, key);
        QCOMPARE(slider.value(), expected);
    }

    void timeInSamplesStepsNeedAServer()
    {
        CEditSlider slider;
        slider.setRange(0, 43400);
        // With divisor 0 the size of a step depends on the server. As none is bound, the key has
        // to leave the value alone, although a text can still be made with divisor 1.
        slider.setRangeDiv(0);
        slider.setValue(480);
        sendKey(&slider, Qt::Key_Up);
        QCOMPARE(slider.value(), 480);
    }

    void boundBoxShowsTheModelValue()
    {
        DelayParameter delay(*m_server);
        // Set before the box is bound, so that the binding alone has to bring 1234 into it.
        delay.setQuietly(1234);
        auto slider = boundSlider();
        QVERIFY(slider->registered());
        QCOMPARE(slider->value(), 1234);
        // The upper limit is the parameter's own, taken over by the binding.
        QCOMPARE(slider->maxValue(),
                 int(m_server->getIndParamMax(kInputDelay, kTimeIndex, kChannel)));
        QCOMPARE(slider->text(), QStringLiteral("123.4ms"));
        // Taking over the model's value must not be treated like a user's change and written back.
        QVERIFY(!delay.markedForConsole());
    }

    void consoleChangeIsShownWithoutEcho_data()
    {
        QTest::addColumn<bool>("fromReload");
        QTest::newRow("observer event") << false;
        QTest::newRow("reload") << true;
    }
    void consoleChangeIsShownWithoutEcho()
    {
        QFETCH(bool, fromReload);
        DelayParameter delay(*m_server);
        delay.setQuietly(100);
        auto slider = boundSlider();
        // From here on a mark can only come from the box answering the change.
        delay.clearConsoleMark();
        QSignalSpy values(slider.get(), &CEditSlider::valueChanged);
        if (fromReload) {
            // On this route the box fetches the value when told to; on the other the change
            // arrives through the host loop, which has to run for it.
            delay.setQuietly(2500);
            slider->reloadMemoryAPIValues();
        } else {
            delay.setFromConsole(2500);
            QVERIFY(runHostLoopUntil([&] { return slider->value() == 2500; }));
        }
        QCOMPARE(slider->text(), QStringLiteral("250.0ms"));
        QVERIFY(!values.isEmpty());
        // Listeners of the box still hear of the new value; just the way back to the server has to
        // stay closed.
        QCOMPARE(values.last().at(0).toInt(), 2500);
        QVERIFY(!delay.markedForConsole());
        QCOMPARE(delay.value(), 2500);
    }

    void userChangeReachesTheServer_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        // From 1000 in 0..43400, divisor 10.
        QTest::newRow("key up") << int(Qt::Key_Up) << 0 << "" << 1001;
        QTest::newRow("end") << int(Qt::Key_End) << 0 << "" << 43400;
        QTest::newRow("wheel") << 0 << 240 << "" << 1002;
        // 12.5 * 10 = 125.
        QTest::newRow("typed") << 0 << 0 << "12.5" << 125;
        QTest::newRow("typed beyond the range is clamped") << 0 << 0 << "999999" << 43400;
        QTest::newRow("typed below the range is clamped") << 0 << 0 << "-5" << 0;
        // Refused text must leave the parameter, its console mark and its dirty planes as they
        // were.
        QTest::newRow("typed letters write nothing") << 0 << 0 << "x1" << 1000;
        QTest::newRow("typed nothing writes nothing") << 0 << 0 << " " << 1000;
    }
    void userChangeReachesTheServer()
    {
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        DelayParameter delay(*m_server);
        delay.setQuietly(1000);
        QWidget top;
        top.resize(80, 30);
        auto* slider = new CEditSlider(&top, "slider");
        slider->setGeometry(0, 0, 60, 20);
        slider->setNamedAddress(timeAddress());
        m_server->assignServerChannel(slider, kChannel);
        QCOMPARE(slider->value(), 1000);
        delay.clearConsoleMark();
        // A row uses one of key, wheel and typed text. Typing alone needs a shown window and the
        // focus, since key and wheel events are sent to the box directly.
        if (key) {
            sendKey(slider, key);
        } else if (wheel) {
            sendWheel(slider, wheel);
        } else {
            QVERIFY(showFocused(&top));
            slider->setFocus();
            QCoreApplication::processEvents();
            typeInto(*slider, typed, Qt::Key_Return);
        }
        QCOMPARE(slider->value(), expected);
        QCOMPARE(delay.value(), expected);
        QCOMPARE(delay.markedForConsole(), expected != 1000);
        // The planes marked are those of an editor write of every plane (the display plane
        // is taken at once by the notification that follows).
        auto planesOf = [&](int channel) {
            // Collects the marked planes as a bit mask. Bits 0 to 11 are asked for one at a time,
            // because one question for several planes would not say which of them is marked.
            std::uint32_t marked = 0;
            for (int b = 0; b < 12; ++b)
                if (m_server->getIndParamDirty(kInputDelay, kTimeIndex, channel, 1u << b, 0))
                    marked |= 1u << b;
            return marked;
        };
        const std::uint32_t written = planesOf(kChannel);
        if (expected == 1000) {
            QCOMPARE(written, 0u);
        } else {
            // One more than the neighbouring channel holds, so that the write below is a change
            // there too.
            const std::int32_t other =
                m_server->getIndParam(kInputDelay, kTimeIndex, kChannel + 1) + 1;
            // Gives the mask to compare with, so that the test need not spell out the planes
            // itself.
            m_server->setIndParam(kInputDelay, kTimeIndex, kChannel + 1, other,
                                  TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
            QCOMPARE(written, planesOf(kChannel + 1));
            // Two empty masks would be equal as well; this makes sure that a console plane is
            // among the marked ones.
            QVERIFY(written & TMemAPI::hvFlags());
        }
    }

    void resetAndPasteWriteTheModel_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::newRow("reset to the default") << false;
        QTest::newRow("paste a copied value") << true;
    }
    void resetAndPasteWriteTheModel()
    {
        QFETCH(bool, paste);
        DelayParameter delay(*m_server);
        // Asked of the server and not written down, so the test holds whatever the default is.
        const int def = m_server->getIndParamDefault(kInputDelay, kTimeIndex, kChannel);
        // A value 321 away from the default, so that a paste cannot be mistaken for a reset.
        const int target = paste ? def + 321 : def;
        delay.setQuietly(target);
        auto slider = boundSlider();
        QBuffer copied;
        copied.open(QIODevice::WriteOnly);
        {
            // The stream has a block of its own, so that it is gone before the buffer is closed.
            QDataStream s(&copied);
            slider->copyParameters(s, 0);
        }
        copied.close();
        // Moves the model, and with the reload the box, away from the target, so that the paste or
        // the reset has something to bring back.
        delay.setQuietly(def + 1000);
        slider->reloadMemoryAPIValues();
        delay.clearConsoleMark();
        if (paste) {
            // Opening the buffer again starts at its first byte, where the copied data begins.
            copied.open(QIODevice::ReadOnly);
            QDataStream s(&copied);
            slider->pasteParameters(s, 0);
        } else {
            slider->reset2defaults(0);
        }
        QCOMPARE(slider->value(), target);
        QCOMPARE(delay.value(), target);
        QVERIFY(delay.markedForConsole());
    }

    void boxOutlivesItsServer()
    {
        auto slider = boundSlider();
        // The server goes first on purpose, and the destructor of the still bound box has to
        // manage without it.
        m_server.reset();
        slider.reset();
        // Puts a server back in place, so that cleanup() has one to stop as after the other tests.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
    }

    void goneBoxHearsNothing()
    {
        DelayParameter delay(*m_server);
        auto slider = boundSlider();
        // By the end of its destructor the box must have signed off from the server, or the change
        // below would be reported to an object that no longer exists.
        slider.reset();
        delay.setFromConsole(777);
        // Gives a notification still on its way the time to arrive.
        runHostLoopFor(50);
        QCOMPARE(delay.value(), 777);
    }

    void tableTextComesFromTheServer()
    {
        DelayParameter delay(*m_server);
        delay.setQuietly(1000);
        auto slider = boundSlider();
        // Switched on after binding, so the text made with the divisor has to give way at the
        // reload that follows.
        slider->setUseTableId(true);
        slider->reloadMemoryAPIValues();
        QString expected;
        QPixmap picture;
        // The expected text is asked of the server for the same value 1000, so the test follows
        // the server's table. The picture is filled in by the call but not compared.
        m_server->getDisplayStringForValue(kChannel, 5, expected, picture, 1000, 0);
        QCOMPARE(slider->text(), expected);
        QCOMPARE(slider->editText(), expected);
    }

    void referListStandsForItsParameters()
    {
        DelayParameter delay(*m_server);
        delay.setQuietly(321);
        auto slider = std::make_unique<CEditSlider>(nullptr, "refer");
        // The same address twice, joined by a semicolon. Entries are counted singly, so even equal
        // ones give two notifiers.
        slider->setReferNamedAddressList(timeAddress() + QStringLiteral(";") + timeAddress());
        QCOMPARE(slider->namedAddress(), QStringLiteral("FEkEffect/"));
        m_server->assignServerChannel(slider.get(), kChannel);
        QCOMPARE(slider->referNotifiers().size(), 2);
        // A second binding replaces the notifiers rather than piling new ones on.
        m_server->assignServerChannel(slider.get(), kChannel);
        QCOMPARE(slider->referNotifiers().size(), 2);
        // The children are counted too, since a replaced notifier that the box still owned would
        // not show in the list.
        QCOMPARE(slider->findChildren<CSimpleNotifier*>().size(), 2);

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QDataStream s(&buffer);
            slider->copyParameters(s, 0);
        }
        // One record for each of the two entries and nothing else around them.
        QCOMPARE(int(buffer.size()), 2 * TParamInfo::kStreamSize);
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        // Reads the first record only; the second comes from the same address.
        TParamInfoReader first(&in);
        QVERIFY(first.ok());
        QCOMPARE(first.value, 321);

        QSignalSpy resets(slider.get(), &CEditSlider::reset2Defaults);
        slider->reset2defaults(0);
        // For a list the reset is announced by the signal and not written: the parameter keeps its
        // 321.
        QCOMPARE(resets.size(), 1);
        QCOMPARE(delay.value(), 321);
    }

    void pictureShowsTheTextRightAligned()
    {
        QWidget top;
        top.resize(80, 30);
        auto* slider = new CEditSlider(&top, "slider");
        slider->setGeometry(0, 0, 80, 20);
        slider->setValue(42);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        const QImage image = Qt3::erasePixmap(slider).toImage();
        QVERIFY(!image.isNull());
        // Ink in the right half, none at the left edge; the rest is the box's background.
        const QRgb paper = slider->palette().color(slider->backgroundRole()).rgb();
        // Answers whether a pixel other than the background lies in columns x0 up to but not
        // including x1, over the full height.
        auto inkIn = [&](int x0, int x1) {
            for (int x = x0; x < x1; ++x)
                for (int y = 0; y < image.height(); ++y)
                    if (image.pixel(x, y) != paper)
                        return true;
            return false;
        };
        // The columns from 20 to 39 are left open, as the width of the text depends on the font.
        QVERIFY(inkIn(40, 80));
        QVERIFY(!inkIn(0, 20));
    }
};

// The .moc file is included below because the class with Q_OBJECT is defined in a source file and
// not in a header.
APPSERVER_TEST_MAIN(tst_EditSlider)

#include "tst_editslider.moc"
