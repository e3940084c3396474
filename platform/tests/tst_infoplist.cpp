/*
 * Checks the property list parser and writer, the bundle calls that read a list from disk, and the
 * search for the application support folder. The parser tests work on strings in memory, while the
 * bundle and folder tests build real paths under a temporary directory that vanishes with the
 * test. The helpers turn Qt strings into CoreFoundation objects and back, so results can be
 * compared as QString.
 */
#include "platform/CoreFoundation.h"
#include "platform/FolderSearch.h"
#include "platform/InfoPlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Entries go in as they are, without escaping, so callers can write entities or broken markup on
// purpose.
std::string wrapped(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

// A null or a value of another type becomes a marker text, so a wrong result fails the comparison
// with a readable message instead of crashing in the cast.
QString text(CFTypeRef value)
{
    if (!value || CFGetTypeID(value) != CFStringGetTypeID())
        return QStringLiteral("<none>");
    char buffer[1024];
    CFStringGetCString(static_cast<CFStringRef>(value), buffer, sizeof buffer,
                       kCFStringEncodingUTF8);
    return QString::fromUtf8(buffer);
}

// The caller owns the returned URL and must release it. The path is always marked as a directory,
// even where a test passes a file.
CFURLRef urlOf(const QString& path)
{
    CFStringRef s =
        CFStringCreateWithCString(nullptr, path.toUtf8().constData(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, s, kCFURLPOSIXPathStyle, true);
    CFRelease(s);
    return url;
}

} // namespace

// Lets std::string travel through QVariant, which the test's data column and QFETCH need.
Q_DECLARE_METATYPE(std::string)

class TestInfoPlist : public QObject
{
    Q_OBJECT

private slots:
    void readsKinds();
    void refusesBrokenLists_data();
    void refusesBrokenLists();
    void writesWhatItReads();
    void bundleDictionary();
    void applicationSupportFolder();
};

void TestInfoPlist::readsKinds()
{
    InfoPlist plist;
    QVERIFY(ParseInfoPlist(
        wrapped("<key>Name</key>\n  <string>A &amp; B &lt;c&gt;</string>\n"
                "<!-- a comment -->\n"
                "<key>Empty</key><string/>\n"
                "<key>List</key><array><string>one</string><string>two;2</string></array>\n"
                "<key>Table</key><dict><key>k</key><string>v</string></dict>\n"
                "<key>Number</key><integer>5</integer>\n"
                "<key>Truth</key><true/>\n"
                "<key>Mixed</key><array><string>x</string><integer>1</integer></array>\n"),
        &plist));
    // Seven keys go in and four come out: Name, Empty, List and Table.
    QCOMPARE(plist.size(), std::size_t(4));
    QCOMPARE(QString::fromStdString(plist.at("Name").text), QStringLiteral("A & B <c>"));
    QCOMPARE(plist.at("Empty").kind, InfoPlistValue::String);
    QVERIFY(plist.at("Empty").text.empty());
    QCOMPARE(plist.at("List").kind, InfoPlistValue::Array);
    // The semicolon stays inside its item and does not split it.
    QCOMPARE(plist.at("List").items, (std::vector<std::string>{"one", "two;2"}));
    QCOMPARE(plist.at("Table").entries.at("k"), std::string("v"));
    // Numbers, truths and containers of anything but strings are passed over.
    QVERIFY(!plist.count("Number") && !plist.count("Truth") && !plist.count("Mixed"));
}

void TestInfoPlist::refusesBrokenLists_data()
{
    // The column name must match the variable name in QFETCH.
    QTest::addColumn<std::string>("xml");
    QTest::newRow("empty") << std::string();
    QTest::newRow("no dictionary") << std::string("<plist><array/></plist>");
    QTest::newRow("string not closed") << wrapped("<key>A</key><string>x");
    QTest::newRow("key without value") << wrapped("<key>A</key>");
    QTest::newRow("value without key") << wrapped("<string>x</string>");
    QTest::newRow("unknown entity") << wrapped("<key>A</key><string>&nbsp;</string>");
    QTest::newRow("dictionary not closed")
        << std::string("<plist><dict><key>A</key><string>x</string>");
    // The list itself is complete here; only the second element after its end makes it invalid.
    QTest::newRow("text after the list") << wrapped("") + "<dict/>";
    QTest::newRow("key inside a string") << wrapped("<key>A</key><string>x<key>B</key></string>");
    // Well formed, but nested beyond 64 levels.
    std::string deep;
    // Each round wraps the previous text once more, giving 100 nested arrays.
    for (int i = 0; i < 100; ++i)
        deep = "<array>" + deep + "</array>";
    QTest::newRow("deep nesting") << wrapped("<key>A</key>" + deep);
    // Ten levels are within the limit, so this row has to be refused for the unclosed key that
    // follows and not for its depth.
    std::string fine;
    for (int i = 0; i < 10; ++i)
        fine = "<array>" + fine + "</array>";
    QTest::newRow("deep nesting, then garbage") << wrapped("<key>A</key>" + fine + "<key>");
}

void TestInfoPlist::refusesBrokenLists()
{
    QFETCH(std::string, xml);
    // Starts with an entry, so the check for emptiness proves that a failed parse clears what was
    // there.
    InfoPlist plist{{"left", InfoPlistValue{}}};
    QVERIFY(!ParseInfoPlist(xml, &plist));
    QVERIFY(plist.empty());
}

void TestInfoPlist::writesWhatItReads()
{
    InfoPlist plist;
    // Characters with a meaning in XML must survive the round trip in texts, and below in table
    // keys and values too.
    plist["Name"].text = "a < b & \"c\"";
    plist["List"].kind = InfoPlistValue::Array;
    // An empty item must come back as an item, not be dropped: two go in, two are expected.
    plist["List"].items = {"", "x;y"};
    plist["Table"].kind = InfoPlistValue::Dictionary;
    plist["Table"].entries = {{"k&", "v>"}};
    InfoPlist back;
    QVERIFY(ParseInfoPlist(WriteInfoPlist(plist), &back));
    QVERIFY(back == plist);
}

void TestInfoPlist::bundleDictionary()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Some.bundle");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Contents")));
    QFile plist(folder + QStringLiteral("/Contents/Info.plist"));
    QVERIFY(plist.open(QIODevice::WriteOnly));
    plist.write(wrapped("<key>Name</key><string>Some</string>"
                        "<key>Keys</key><array><string>a</string><string>b</string></array>")
                    .c_str());
    // Closing writes out buffered data, which the bundle has to find on disk.
    plist.close();

    CFURLRef url = urlOf(folder);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    // The bundle is used after this release, so it must not depend on the caller's reference to
    // the URL.
    CFRelease(url);
    QVERIFY(bundle);
    CFStringRef name = CFStringCreateWithCString(nullptr, "Name", kCFStringEncodingUTF8);
    CFStringRef keys = CFStringCreateWithCString(nullptr, "Keys", kCFStringEncodingUTF8);
    CFStringRef missing = CFStringCreateWithCString(nullptr, "Missing", kCFStringEncodingUTF8);
    QCOMPARE(text(CFBundleGetValueForInfoDictionaryKey(bundle, name)), QStringLiteral("Some"));
    // A Get call hands out no ownership: the array is not released here and is used only while the
    // bundle lives.
    CFTypeRef array = CFBundleGetValueForInfoDictionaryKey(bundle, keys);
    QVERIFY(array && CFGetTypeID(array) == CFArrayGetTypeID());
    QCOMPARE(CFArrayGetCount(static_cast<CFArrayRef>(array)), CFIndex(2));
    QCOMPARE(text(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(array), 1)), QStringLiteral("b"));
    // With two items the valid indexes are 0 and 1; one past the end is expected to give null.
    QVERIFY(!CFArrayGetValueAtIndex(static_cast<CFArrayRef>(array), 2));
    QVERIFY(!CFBundleGetValueForInfoDictionaryKey(bundle, missing));
    // Without factories the bundle is no plug-in.
    url = urlOf(folder);
    QVERIFY(!CFPlugInCreate(nullptr, url));
    CFRelease(url);
    CFRelease(bundle);
    CFRelease(name);
    CFRelease(keys);
    CFRelease(missing);

    // A folder without a dictionary, and a file, are no bundles.
    url = urlOf(dir.path());
    QVERIFY(!CFBundleCreate(nullptr, url));
    CFRelease(url);
    // The list file exists and is readable, but a bundle has to be the folder around it.
    url = urlOf(folder + QStringLiteral("/Contents/Info.plist"));
    QVERIFY(!CFBundleCreate(nullptr, url));
    CFRelease(url);
}

void TestInfoPlist::applicationSupportFolder()
{
    QTemporaryDir dir;
    // Points the local domain at the temporary folder, so the test neither reads nor changes the
    // machine's real one. It must be set before the first search.
    qputenv("MACPLATFORM_LOCAL_DOMAIN", dir.path().toUtf8());
    // A made-up non-null value, never dereferenced, shows that a failed search resets the output
    // to null.
    CFURLRef folder = reinterpret_cast<CFURLRef>(1);
    QCOMPARE(FSFindFolder(kLocalDomain, kApplicationSupportFolderType, false, &folder),
             OSStatus(fnfErr));
    QVERIFY(!folder);
    // The same search with the create flag set succeeds, making both missing levels, Library and
    // the folder inside it.
    QCOMPARE(FSFindFolder(kLocalDomain, kApplicationSupportFolderType, true, &folder),
             OSStatus(noErr));
    QVERIFY(folder);
    CFStringRef path = CFURLCopyFileSystemPath(folder, kCFURLPOSIXPathStyle);
    const QString expected = dir.path() + QStringLiteral("/Library/Application Support");
    QCOMPARE(text(path), expected);
    QVERIFY(QDir(expected).exists());
    CFRelease(path);
    CFRelease(folder);
    // An unsupported folder type, and then an unknown domain, are refused as bad arguments even
    // with the create flag set, unlike the missing folder above.
    QCOMPARE(FSFindFolder(kLocalDomain, FourCharCode("pref"), true, &folder), OSStatus(paramErr));
    QCOMPARE(FSFindFolder(-32763, kApplicationSupportFolderType, true, &folder),
             OSStatus(paramErr));
    // The environment belongs to the whole process, so the variable goes before the folder it
    // names is deleted.
    qunsetenv("MACPLATFORM_LOCAL_DOMAIN");
}

QTEST_GUILESS_MAIN(TestInfoPlist)

#include "tst_infoplist.moc"
