/*
 * Checks the lookup of widgets by a slash-separated path of object names. initTestCase builds
 * three widget trees once, resolve_data lists paths with the tag each should lead to, and resolve
 * compares the tag of the widget it gets. Object names repeat across the trees, so the tag, kept
 * in a dynamic property, is what tells one fader from another. The trees are shared by the test
 * functions, which only read them.
 */
#include "host/WidgetPath.h"

#include <QTest>
#include <QWidget>

#include <memory>

// Two windows of one name and one of another, holding strips with children of the same names,
// as the editor's mixer windows do:
//   Briscai;23 (a) > Main Group > ChGroup > ChannelStrip3 (s3) > Section > fader (f3)
//                                        > ChannelStrip4 (s4) > fader (f4)
//              (hidden)         > Hidden > fader (fh)
//   Briscai;23 (b) > ChannelStrip3 (b3)
//   Briscai;7 (c)  > fader (f7)
class TestWidgetPath : public QObject
{
    Q_OBJECT

private:
    // With a null parent the widget is a window that the caller must own; otherwise the parent
    // deletes it.
    static QWidget* add(QWidget* parent, const char* name, const char* tag)
    {
        auto* w = new QWidget(parent);
        w->setObjectName(QLatin1String(name));
        w->setProperty("tag", QByteArray(tag));
        return w;
    }

    std::unique_ptr<QWidget> m_a, m_b, m_c;

private slots:
    void initTestCase()
    {
        m_a.reset(add(nullptr, "Briscai;23", "a"));
        QWidget* group = add(add(m_a.get(), "Main Group", "mg"), "ChGroup", "cg");
        QWidget* s3 = add(group, "ChannelStrip3", "s3");
        add(add(s3, "Section", "sec"), "fader", "f3");
        add(add(group, "ChannelStrip4", "s4"), "fader", "f4");
        QWidget* hidden = add(m_a.get(), "Hidden", "h");
        add(hidden, "fader", "fh");
        hidden->hide();
        m_b.reset(add(nullptr, "Briscai;23", "b"));
        add(m_b.get(), "ChannelStrip3", "b3");
        m_c.reset(add(nullptr, "Briscai;7", "c"));
        add(m_c.get(), "fader", "f7");
        // An unnamed child gives the trailing slash row something to match: the empty last part of
        // "Briscai;7/" must still find nothing.
        add(m_c.get(), "", "unnamed");
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("tag"); // empty: nothing found

        QTest::newRow("a window") << "Briscai;7" << QByteArray("c");
        QTest::newRow("the first window of a name") << "Briscai;23" << QByteArray("a");
        QTest::newRow("a child") << "Briscai;7/fader" << QByteArray("f7");
        QTest::newRow("a descendant, the levels between left out")
            << "Briscai;23/ChannelStrip3" << QByteArray("s3");
        QTest::newRow("every level named")
            << "Briscai;23/Main Group/ChGroup/ChannelStrip4/fader" << QByteArray("f4");
        QTest::newRow("searched below the part before")
            << "Briscai;23/ChannelStrip4/fader" << QByteArray("f4");
        QTest::newRow("deep below the part before")
            << "Briscai;23/ChannelStrip3/fader" << QByteArray("f3");
        QTest::newRow("inside a hidden parent") << "Briscai;23/Hidden/fader" << QByteArray("fh");
        QTest::newRow("only the first window of a name is searched")
            << "Briscai;7/ChannelStrip3" << QByteArray();
        QTest::newRow("no such window") << "Briscai;24" << QByteArray();
        QTest::newRow("no such child") << "Briscai;23/ChannelStrip99" << QByteArray();
        QTest::newRow("a child's name is no window") << "ChannelStrip3" << QByteArray();
        // Section exists in the first window, but under ChannelStrip3, so finding it from
        // ChannelStrip4 would mean the search had left its branch.
        QTest::newRow("not below the part before")
            << "Briscai;23/ChannelStrip4/Section" << QByteArray();
        QTest::newRow("a leaf has nothing below") << "Briscai;7/fader/fader" << QByteArray();
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("leading slash") << "/Briscai;7" << QByteArray();
        QTest::newRow("trailing slash") << "Briscai;7/" << QByteArray();
        // Faders do exist below this window, so dropping the empty part instead of refusing the
        // path would find one.
        QTest::newRow("empty part") << "Briscai;23//fader" << QByteArray();
        QTest::newRow("names in their case") << "briscai;7/fader" << QByteArray();
    }

    void resolve()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, tag);
        // The order matters: a stands before b, so the path "Briscai;23" has to give a.
        const QList<QWidget*> roots{m_a.get(), m_b.get(), m_c.get()};
        QWidget* found = WidgetPath::resolve(roots, path);
        if (tag.isEmpty()) {
            // On failure the message is the tag of the widget wrongly found; the null check keeps
            // the expression valid when there is none.
            QVERIFY2(!found, found ? found->property("tag").toByteArray().constData() : "");
        } else {
            QVERIFY(found);
            QCOMPARE(found->property("tag").toByteArray(), tag);
        }
    }

    void noRootsFindNothing()
    {
        QCOMPARE(WidgetPath::resolve({}, QStringLiteral("Briscai;7")), nullptr);
        // A null entry ahead of the window has to be passed over.
        QCOMPARE(WidgetPath::resolve({nullptr, m_c.get()}, QStringLiteral("Briscai;7/fader"))
                     ->property("tag")
                     .toByteArray(),
                 QByteArray("f7"));
    }
};

QTEST_MAIN(TestWidgetPath)
#include "tst_widgetpath.moc"
