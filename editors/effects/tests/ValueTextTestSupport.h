#pragma once

// An edit as a form installs a pair of value-text functions on it, and a user typing into it:
// the text shown for a value, and what a typed text leaves the edit holding once the edit has
// kept it within its range.
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CEditSliderEdit.h"
#include "imagewidgets/tests/EditBoxTestKit.h"

#include <QtTest>

namespace ValueTextTest {

using Lookup = bool (*)(QString& text, int value);
using Setup = bool (*)(QString& text, int& value);

// The text a lookup gives for value, or, when it refuses, the text it was handed unchanged.
inline void compareLookup(Lookup lookup, int value, bool answers, const QString& text)
{
    const QString before = QStringLiteral("as before");
    QString shown = before;
    QCOMPARE(lookup(shown, value), answers);
    QCOMPARE(shown, answers ? text : before);
}

// The value a setup gives for typed, or, when it refuses, the value it was handed unchanged.
inline void compareSetup(Setup setup, QString typed, bool answers, int value)
{
    constexpr int kBefore = 12345;
    int result = kBefore;
    QCOMPARE(setup(typed, result), answers);
    QCOMPARE(result, answers ? value : kBefore);
}

// Every text a lookup shows for 0 to count - 1 reads back as the value it was shown for.
inline void compareReadBack(Lookup lookup, Setup setup, int count)
{
    for (int value = 0; value < count; ++value) {
        QString text;
        QVERIFY(lookup(text, value));
        int back = -1;
        QVERIFY2(setup(text, back), qPrintable(text));
        QVERIFY2(back == value,
                 qPrintable(
                     QStringLiteral("%1 read back as %2, not %3").arg(text).arg(back).arg(value)));
    }
}

struct TypedEdit
{
    QWidget top;
    CEditSlider* edit = new CEditSlider(&top, "edit");

    TypedEdit(int minValue, int maxValue, CEditSlider::LookupFunc lookup,
              CEditSlider::SetupFunc setup)
    {
        top.resize(80, 20);
        edit->setGeometry(0, 0, 80, 20);
        edit->setMinValue(minValue);
        edit->setMaxValue(maxValue);
        edit->setLookupFunc(lookup);
        edit->setSetupFunc(setup);
    }

    // Types text into the in-place editor and ends it with Return.
    void type(const QString& text)
    {
        QVERIFY(EditBoxTestKit::showFocused(&top));
        edit->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(edit->hasFocus());
        EditBoxTestKit::doubleClick(edit);
        QVERIFY(edit->isEditing());
        edit->editor()->selectAll();
        QTest::keyClicks(edit->editor(), text);
        QTest::keyClick(edit->editor(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

} // namespace ValueTextTest
