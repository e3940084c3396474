#pragma once

// An edit as a form installs a pair of value-text functions on it, and a user typing into it:
// the text shown for a value, and what a typed text leaves the edit holding once the edit has
// kept it within its range.
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CEditSliderEdit.h"
#include "imagewidgets/tests/EditBoxTestKit.h"

#include <QtTest>

namespace ValueTextTest {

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
