// The name field: what it trims from a given text, which characters it lets through, and the
// signals that end an edit.
#include "widgets/CNameEditor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QValidator>
#include <QtTest>

namespace {

// Delivers the press straight to the widget, so the editor needs neither focus nor a visible
// window and has handled the key when the call returns. The text argument is what a line edit
// inserts; keys such as Escape or Left are sent without one.
void sendKey(QWidget* w, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
}

} // namespace

class tst_NameEditor : public QObject
{
    Q_OBJECT

private slots:
    void trimsByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        // The mode column is an int, so the enum values are converted here and cast back in
        // trimsByMode.
        const int right = CNameEditor::TrancateRightSpaces;
        const int left = CNameEditor::TrancateLeftSpaces;
        const int both = CNameEditor::TrancateBothSpaces;
        const int none = CNameEditor::TrancateNone;
        QTest::newRow("right: trailing spaces go") << right << "Kick  "
                                                   << "Kick";
        QTest::newRow("right: leading spaces stay") << right << "  Kick "
                                                    << "  Kick";
        // Blanks with nothing between them count as trailing here and as leading in the matching
        // left row, so both one-sided modes end with an empty text.
        QTest::newRow("right: spaces only") << right << "   "
                                            << "";
        QTest::newRow("left: leading spaces go") << left << "  Snare Top"
                                                 << "Snare Top";
        QTest::newRow("left: trailing spaces stay") << left << " Vox  "
                                                    << "Vox  ";
        QTest::newRow("left: spaces only") << left << "  "
                                           << "";
        QTest::newRow("both") << both << "  Hi Hat  "
                              << "Hi Hat";
        QTest::newRow("none") << none << "  Tom  "
                              << "  Tom  ";
    }
    void trimsByMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, given);
        QFETCH(QString, shown);
        CNameEditor editor;
        // The mode goes in before the text, because the table describes what setText makes of a
        // text under a mode already in force.
        editor.setTrancateMode(CNameEditor::TrancateMode(mode));
        QCOMPARE(int(editor.trancateMode()), mode);
        editor.setText(given);
        QCOMPARE(editor.text(), shown);
    }

    void defaultModeTrimsTheRight()
    {
        CNameEditor editor(nullptr, "name");
        QCOMPARE(editor.objectName(), QStringLiteral("name"));
        QCOMPARE(editor.trancateMode(), CNameEditor::TrancateRightSpaces);
        // The property is looked up by its string name, which the compiler cannot check against
        // the class.
        QCOMPARE(editor.property("trancateMode").toInt(), int(CNameEditor::TrancateRightSpaces));
        // Through the property system too: the form sets texts by the slot.
        QMetaObject::invokeMethod(&editor, "setText", Q_ARG(QString, QStringLiteral("Bass  ")));
        QCOMPARE(editor.text(), QStringLiteral("Bass"));
    }

    void validatorKeepsToTheConsoleCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("letters, digits, space") << "Ch 12 Vox" << true;
        QTest::newRow("punctuation") << "/!$%&*+-.,:;<=>?@^_'`()[]" << true;
        QTest::newRow("double quote") << "a\"b" << true;
        QTest::newRow("hash") << "#1" << true;
        QTest::newRow("backslash") << "L\\R" << true;
        // The accepted letter in front shows that one refused character spoils an otherwise good
        // text.
        QTest::newRow("left brace") << "a{" << false;
        QTest::newRow("right brace") << "}" << false;
        QTest::newRow("vertical bar") << "a|b" << false;
        QTest::newRow("tilde") << "~" << false;
        // The two bytes are the UTF-8 form of a single character, so this row tests one letter
        // outside ASCII, whatever encoding the source is read in.
        QTest::newRow("umlaut") << QString::fromUtf8("\xc3\xa4") << false;
    }
    void validatorKeepsToTheConsoleCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        CNameEditor editor;
        QVERIFY(editor.validator());
        // validate() takes the text and the cursor position by non-const reference, so both need
        // modifiable locals.
        int pos = 0;
        QString t = text;
        // Only Acceptable counts as accepted; Intermediate and Invalid both compare as refused.
        QCOMPARE(editor.validator()->validate(t, pos) == QValidator::Acceptable, accepted);
    }

    // The text grows from "a" to "a#": the brace and the tilde drop out, and a refused key does
    // not block the one after it.
    void refusedCharacterCannotBeTyped()
    {
        CNameEditor editor;
        sendKey(&editor, Qt::Key_A, QStringLiteral("a"));
        sendKey(&editor, Qt::Key_BraceLeft, QStringLiteral("{"));
        sendKey(&editor, Qt::Key_AsciiTilde, QStringLiteral("~"));
        sendKey(&editor, Qt::Key_NumberSign, QStringLiteral("#"));
        QCOMPARE(editor.text(), QStringLiteral("a#"));
    }

    void keysEndTheEdit_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("aborts");
        QTest::addColumn<int>("accepts");
        QTest::newRow("escape") << int(Qt::Key_Escape) << 1 << 0;
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("enter") << int(Qt::Key_Enter) << 0 << 1;
        // A cursor key stands for the keys that have no part in ending an edit: neither signal may
        // come.
        QTest::newRow("other key") << int(Qt::Key_Left) << 0 << 0;
    }
    void keysEndTheEdit()
    {
        QFETCH(int, key);
        QFETCH(int, aborts);
        QFETCH(int, accepts);
        CNameEditor editor;
        editor.setText(QStringLiteral("Guitar"));
        // The spies are attached after setText, so whatever that call emits is not counted.
        QSignalSpy aborted(&editor, &CNameEditor::abortEdit);
        QSignalSpy accepted(&editor, &CNameEditor::acceptEdit);
        QSignalSpy returned(&editor, &QLineEdit::returnPressed);
        sendKey(&editor, key);
        // Exact counts also catch a signal emitted twice for one key.
        QCOMPARE(aborted.count(), aborts);
        QCOMPARE(accepted.count(), accepts);
        // The line edit's own handling runs as well.
        QCOMPARE(returned.count(), key == Qt::Key_Return || key == Qt::Key_Enter ? 1 : 0);
        // Escape keeps the text as well; aborting is reported by the signal, and the editor itself
        // restores nothing.
        QCOMPARE(editor.text(), QStringLiteral("Guitar"));
    }

    void leavingTheFieldAccepts()
    {
        CNameEditor editor;
        QSignalSpy accepted(&editor, &CNameEditor::acceptEdit);
        editor.setText(QStringLiteral("Keys"));
        // The event is made by hand because this editor is not shown and has no real focus to
        // lose.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&editor, &out);
        QCOMPARE(accepted.count(), 1);
    }

    void forceAbortKeepsTheText()
    {
        CNameEditor editor;
        editor.setText(QStringLiteral("Organ"));
        // Puts the cursor behind the last character without selecting, so that the typed 2 is
        // appended and replaces nothing.
        editor.end(false);
        sendKey(&editor, Qt::Key_2, QStringLiteral("2"));
        QSignalSpy aborted(&editor, &CNameEditor::abortEdit);
        editor.forceAbort();
        QCOMPARE(aborted.count(), 1);
        // The typed character survives the abort: the text is "Organ2", not the "Organ" set at the
        // start.
        QCOMPARE(editor.text(), QStringLiteral("Organ2"));
    }
};

// Creates the QApplication that widgets need before the test slots run. The moc include has to
// follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_NameEditor)

#include "tst_nameeditor.moc"
