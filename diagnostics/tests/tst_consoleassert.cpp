#include "diagnostics/ConsoleAssert.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// A function whose callers must pass an index: the fallback returns -1.
int doubledIndex(int index)
{
    CONSOLE_ASSERT(index >= 0, return -1);
    return index * 2;
}
// The line of its check, which the message names.
constexpr int kDoubledIndexCheckLine = __LINE__ - 4;

// The message the failing check writes, line and file as the macro saw them.
QRegularExpression assertMessage(const QString& condition, int line)
{
    return QRegularExpression(
        QStringLiteral("^SOFT ASSERT: \"%1\" in file .*tst_consoleassert"
                       "\\.cpp, line %2$")
            .arg(QRegularExpression::escape(condition), QString::number(line)));
}

} // namespace

class tst_ConsoleAssert : public QObject
{
    Q_OBJECT

private slots:
    void checkedFunction_data();
    void checkedFunction();
    void failedCheckRunsItsActionOnce();
    void conditionTextIsNotAFormat();
};

void tst_ConsoleAssert::checkedFunction_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("result");

    QTest::newRow("index a caller may pass") << 3 << false << 6;
    QTest::newRow("first index") << 0 << false << 0;
    QTest::newRow("index no caller may pass") << -2 << true << -1;
}

// A check that holds is silent and the function goes on; one that fails names the condition,
// the file and the line, and the fallback is what the function answers.
void tst_ConsoleAssert::checkedFunction()
{
    QFETCH(int, index);
    QFETCH(bool, fails);
    QFETCH(int, result);

    if (fails)
        QTest::ignoreMessage(QtWarningMsg,
                             assertMessage(QStringLiteral("index >= 0"), kDoubledIndexCheckLine));
    else
        QTest::failOnWarning(QRegularExpression(QStringLiteral("SOFT ASSERT")));
    QCOMPARE(doubledIndex(index), result);
}

void tst_ConsoleAssert::failedCheckRunsItsActionOnce()
{
    int actions = 0;
    bool ready = false;
    QTest::ignoreMessage(QtWarningMsg, assertMessage(QStringLiteral("ready"), __LINE__ + 1));
    CONSOLE_ASSERT(ready, ++actions);
    QCOMPARE(actions, 1);

    ready = true;
    QTest::failOnWarning(QRegularExpression(QStringLiteral("SOFT ASSERT")));
    CONSOLE_ASSERT(ready, ++actions);
    QCOMPARE(actions, 1);
}

// The condition's text is written as it stands, also when it holds a printf directive.
void tst_ConsoleAssert::conditionTextIsNotAFormat()
{
    const int channel = 7;
    bool fellBack = false;
    QTest::ignoreMessage(QtWarningMsg,
                         assertMessage(QStringLiteral("channel % 2 == 0 && \"%s\""), __LINE__ + 1));
    CONSOLE_ASSERT(channel % 2 == 0 && "%s", fellBack = true);
    QVERIFY(fellBack);
}

QTEST_GUILESS_MAIN(tst_ConsoleAssert)
#include "tst_consoleassert.moc"
