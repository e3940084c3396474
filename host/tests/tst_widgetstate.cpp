/*
 * Checks the text forms that WidgetState gives for a widget: its value, its text, a quoted string
 * and the one-line description joining them. Each test function runs once per row of its _data
 * partner. For valueAndText, a row carries only the name of a kind, and make turns that name into
 * a fresh widget in a known state; describe builds its own parent and label instead, because
 * visibility and enabled state depend on the parent.
 */
#include "host/WidgetState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <memory>

// A panner's kind of widget: its value is a point.
class PointWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPoint value READ value)

public:
    QPoint value() const { return QPoint(3, -4); }
};

// A lamp's kind of widget: its value is a truth.
class BoolWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value)

public:
    bool value() const { return true; }
};

// A pop-up's kind of widget: a button whose value is its choice, not its checked state.
class ChoiceButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int value READ choice)

public:
    int choice() const { return 7; }
};

class TestWidgetState : public QObject
{
    Q_OBJECT

private:
    // Returns a widget with no parent, owned by the returned pointer, so each row starts fresh.
    // The names compared here must match the kind column of valueAndText_data exactly.
    static std::unique_ptr<QWidget> make(const QString& kind)
    {
        if (kind == QLatin1String("slider")) {
            auto w = std::make_unique<QSlider>();
            // The range comes first: a slider starts with 0 to 99, and setValue would clamp -42 to
            // 0.
            w->setRange(-100, 100);
            w->setValue(-42);
            return w;
        }
        if (kind == QLatin1String("dial")) {
            auto w = std::make_unique<QDial>();
            w->setRange(0, 127);
            w->setValue(17);
            return w;
        }
        if (kind == QLatin1String("checked check box")) {
            auto w = std::make_unique<QCheckBox>(QStringLiteral("Mute"));
            w->setChecked(true);
            return w;
        }
        if (kind == QLatin1String("push button"))
            return std::make_unique<QPushButton>(QStringLiteral("ON"));
        if (kind == QLatin1String("line edit"))
            return std::make_unique<QLineEdit>(QStringLiteral("CH 1"));
        if (kind == QLatin1String("label"))
            return std::make_unique<QLabel>(QStringLiteral("-12.0 dB"));
        if (kind == QLatin1String("combo box")) {
            auto w = std::make_unique<QComboBox>();
            w->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
            // The index needs the items in place, and 2 differs from the 0 that a filled box
            // starts with.
            w->setCurrentIndex(2);
            return w;
        }
        if (kind == QLatin1String("spin box")) {
            auto w = std::make_unique<QSpinBox>();
            // The suffix belongs to the text alone, so the row expects value 5 but text "5 ms".
            w->setSuffix(QStringLiteral(" ms"));
            w->setValue(5);
            return w;
        }
        if (kind == QLatin1String("point"))
            return std::make_unique<PointWidget>();
        if (kind == QLatin1String("bool"))
            return std::make_unique<BoolWidget>();
        if (kind == QLatin1String("choice button")) {
            auto w = std::make_unique<ChoiceButton>();
            // A push button ignores setChecked until it is checkable. Being checked, it would read
            // 1 if the checked state won over the value property's 7.
            w->setCheckable(true);
            w->setChecked(true);
            return w;
        }
        return std::make_unique<QWidget>();
    }

private slots:
    void valueAndText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("slider") << "slider"
                                << "-42"
                                << "";
        QTest::newRow("dial") << "dial"
                              << "17"
                              << "";
        QTest::newRow("checked button") << "checked check box"
                                        << "1"
                                        << "Mute";
        // A button that cannot be checked still counts as one with a state, so its value is 0 and
        // not "-".
        QTest::newRow("unchecked button") << "push button"
                                          << "0"
                                          << "ON";
        // A dash stands for a widget without a value, which keeps it apart from a value of 0.
        QTest::newRow("line edit") << "line edit"
                                   << "-"
                                   << "CH 1";
        QTest::newRow("label") << "label"
                               << "-"
                               << "-12.0 dB";
        QTest::newRow("combo box") << "combo box"
                                   << "2"
                                   << "C";
        QTest::newRow("spin box") << "spin box"
                                  << "5"
                                  << "5 ms";
        QTest::newRow("point value") << "point"
                                     << "3,-4"
                                     << "";
        QTest::newRow("truth value") << "bool"
                                     << "1"
                                     << "";
        QTest::newRow("a value property before the checked state") << "choice button"
                                                                   << "7"
                                                                   << "";
        QTest::newRow("plain widget") << "plain"
                                      << "-"
                                      << "";
    }

    void valueAndText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, text);
        const std::unique_ptr<QWidget> widget = make(kind);
        QCOMPARE(WidgetState::value(widget.get()), value);
        QCOMPARE(WidgetState::text(widget.get()), text);
    }

    void quoted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");

        QTest::newRow("empty") << ""
                               << "\"\"";
        QTest::newRow("plain") << "Ch 1"
                               << "\"Ch 1\"";
        QTest::newRow("quote") << "say \"hi\""
                               << "\"say \\\"hi\\\"\"";
        // Read without the C++ escaping, a\b becomes "a\\b": the backslash is doubled, and three
        // characters grow to six with the quotes.
        QTest::newRow("backslash") << "a\\b"
                                   << "\"a\\\\b\"";
        // A real newline and carriage return turn into two-character escapes, so the result stays
        // on one line.
        QTest::newRow("line breaks") << "a\nb\rc"
                                     << "\"a\\nb\\rc\"";
        QTest::newRow("place markers stay") << "%1 %2"
                                            << "\"%1 %2\"";
    }

    void quoted()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(WidgetState::quoted(text), quoted);
    }

    void describe_data()
    {
        QTest::addColumn<bool>("parentShown");
        QTest::addColumn<bool>("parentEnabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("shown")
            << true << true << "Ch 1"
            << "QLabel value=- text=\"Ch 1\" visible=1 enabled=1 geometry=12,34,56,78";
        // The label itself is never hidden, yet a parent that is not shown makes its visible 0.
        QTest::newRow("inside a hidden parent")
            << false << true << "Ch 1"
            << "QLabel value=- text=\"Ch 1\" visible=0 enabled=1 geometry=12,34,56,78";
        QTest::newRow("inside a disabled parent")
            << true << false << "Ch 1"
            << "QLabel value=- text=\"Ch 1\" visible=1 enabled=0 geometry=12,34,56,78";
        // Chained QString::arg calls that put the text in first would fill its %1 with a later
        // value; the text has to come out as it went in.
        QTest::newRow("a text with place markers")
            << true << true << "%1%2"
            << "QLabel value=- text=\"%1%2\" visible=1 enabled=1 geometry=12,34,56,78";
    }

    void describe()
    {
        QFETCH(bool, parentShown);
        QFETCH(bool, parentEnabled);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QWidget parent;
        parent.resize(200, 200);
        auto* label = new QLabel(text, &parent);
        // No layout manages the label, so these four numbers stay as set and return as the
        // geometry, relative to the parent.
        label->setGeometry(12, 34, 56, 78);
        parent.setEnabled(parentEnabled);
        // Showing the parent shows the label too, since it was created before and never hidden
        // itself.
        if (parentShown)
            parent.show();
        QCOMPARE(WidgetState::describe(label), expected);
    }
};

QTEST_MAIN(TestWidgetState)
#include "tst_widgetstate.moc"
