/*
 * Tests the platform layer's UUIDs, strings, bundle lookup, atomic addition and keyboard event
 * parameters through their public functions. The bundle tests build a real bundle folder in a
 * temporary directory, copy the platform library into it and load that copy, so that the process
 * holds code belonging to a bundle. Objects from Create and Copy calls are released by the test,
 * while bundles found by lookup are not. Loaded copies are closed again, because later lookups
 * expect their bundle to be gone.
 */
#include "platform/CarbonEvents.h"
#include "platform/CoreFoundation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {

// Leaves url to the caller and releases only the path it copied. A path that does not fit the
// buffer gives a null string, which fails the caller's comparison.
QString pathOf(CFURLRef url)
{
    CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    char buffer[4096];
    const bool ok = CFStringGetCString(path, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(path);
    return ok ? QString::fromUtf8(buffer) : QString();
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the test
// of the same name.
class TestCoreFoundation : public QObject
{
    Q_OBJECT

private slots:
    void uuidsCompareByBytes();
    void retainAndRelease();
    void stringsRoundTrip_data();
    void stringsRoundTrip();
    void bundleOfAnAddress();
    void addressOutsideAnyBundle();
    void bundleOfAnIdentifier_data();
    void bundleOfAnIdentifier();
    void interlockedAddAnswersNewValue();
    void eventParameters();
};

void TestCoreFoundation::uuidsCompareByBytes()
{
    const CFUUIDBytes a =
        MakeCFUUIDBytes(0x0958ECA1, 0x6709, 0x4267, 0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A);
    // The three leading fields must come out high byte first: 0x0958ECA1 as 09 58 EC A1, then
    // 0x6709 as 67 09.
    const unsigned char expected[16] = {0x09, 0x58, 0xEC, 0xA1, 0x67, 0x09, 0x42, 0x67,
                                        0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A};
    QVERIFY(std::memcmp(a.byte, expected, 16) == 0);
    CFUUIDRef x = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, a);
    CFUUIDRef y = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, a);
    CFUUIDBytes other = a;
    // Flips the lowest bit of the last byte, 6A to 6B, so z differs from x in a single bit.
    other.byte[15] ^= 1;
    CFUUIDRef z = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, other);
    // Two separate objects, so the equality below cannot come from comparing pointers.
    QVERIFY(x != y);
    QVERIFY(CFEqual(x, y));
    QVERIFY(!CFEqual(x, z));
    QVERIFY(!CFEqual(x, nullptr));
    CFStringRef s = CFStringCreateWithCString(kCFAllocatorDefault, "x", kCFStringEncodingUTF8);
    QVERIFY(!CFEqual(x, s));
    const CFUUIDBytes back = CFUUIDGetUUIDBytes(x);
    QVERIFY(std::memcmp(back.byte, expected, 16) == 0);
    CFRelease(s);
    CFRelease(x);
    CFRelease(y);
    CFRelease(z);
}

void TestCoreFoundation::retainAndRelease()
{
    CFUUIDRef x = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, CFUUIDBytes{});
    QCOMPARE(CFGetRetainCount(x), CFIndex(1));
    QCOMPARE(CFRetain(x), static_cast<CFTypeRef>(x));
    QCOMPARE(CFGetRetainCount(x), CFIndex(2));
    CFRelease(x);
    QCOMPARE(CFGetRetainCount(x), CFIndex(1));
    // Gives up the last reference, so x must not be used after this.
    CFRelease(x);
}

void TestCoreFoundation::stringsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QStringLiteral("/a/b/Contents/Resources");
    // Five UTF-16 units but seven UTF-8 bytes, so a length counted in bytes would fail.
    QTest::newRow("umlaut") << QStringLiteral("Gr\u00fc\u00dfe");
    // The first character takes four UTF-8 bytes and a surrogate pair in UTF-16, so the text is 9
    // bytes long but 7 units.
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("\xF0\x9F\x8E\xB9 keys");
    QTest::newRow("empty") << QString();
}

// Builds each text from UTF-8 and again from UTF-16, and expects equal strings. The refused buffer
// is one byte short: it holds the characters but not the final zero, as when the 7 bytes of the
// umlaut row need 8. The empty row skips that step.
void TestCoreFoundation::stringsRoundTrip()
{
    QFETCH(QString, text);
    const QByteArray utf8 = text.toUtf8();
    CFStringRef s =
        CFStringCreateWithCString(kCFAllocatorDefault, utf8.constData(), kCFStringEncodingUTF8);
    QCOMPARE(CFStringGetLength(s), CFIndex(text.size()));
    char buffer[256];
    QVERIFY(CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8));
    QCOMPARE(QString::fromUtf8(buffer), text);
    CFStringRef t = CFStringCreateWithCharacters(
        kCFAllocatorDefault, reinterpret_cast<const UniChar*>(text.utf16()), text.size());
    QVERIFY(CFEqual(s, t));
    // Too small a buffer is refused.
    if (!utf8.isEmpty())
        QVERIFY(!CFStringGetCString(s, buffer, CFIndex(utf8.size()), kCFStringEncodingUTF8));
    CFRelease(s);
    CFRelease(t);
}

void TestCoreFoundation::bundleOfAnAddress()
{
    // A copy of this library inside a bundle folder: addresses in the copy belong to it.
    QTemporaryDir dir;
    const QString bundle = dir.path() + QStringLiteral("/Probe.bundle");
    const QString macos = bundle + QStringLiteral("/Contents/MacOS");
    QVERIFY(QDir().mkpath(macos));
    // dladdr names the file that the running library was loaded from, which is the file to copy.
    Dl_info self{};
    QVERIFY(dladdr(reinterpret_cast<void*>(&CFBundleGetBundleContainingAddress), &self));
    const QString copy = macos + QStringLiteral("/libprobe.so");
    QVERIFY(QFile::copy(QString::fromUtf8(self.dli_fname), copy));
    // A copy at another path is loaded as an object of its own, with its own addresses. RTLD_LOCAL
    // keeps its symbols from serving lookups by other libraries.
    void* handle = dlopen(copy.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(handle, dlerror());
    // Any function of the copy will do; its exported names are C++ ones.
    void* inside = dlsym(handle, "_Z16GetMainEventLoopv");
    // The name looked up is the mangled form of GetMainEventLoop() without parameters; changing
    // that signature makes the lookup fail here.
    QVERIFY(inside);
    CFBundleRef b = CFBundleGetBundleContainingAddress(inside);
    QVERIFY(b);
    CFURLRef url = CFBundleCopyBundleURL(b);
    CFURLRef resources = CFBundleCopyResourcesDirectoryURL(b);
    // The temporary directory may be reached through a symbolic link, so the expected path is
    // resolved first.
    const QString canonicalBundle = QFileInfo(bundle).canonicalFilePath();
    QCOMPARE(pathOf(url), canonicalBundle);
    // The Resources folder was never made, so its URL follows from the layout alone.
    QCOMPARE(pathOf(resources), canonicalBundle + QStringLiteral("/Contents/Resources"));
    // A second lookup must answer the same pointer. Lookups do not retain, so b is not released
    // below.
    QCOMPARE(CFBundleGetBundleContainingAddress(inside), b);
    CFRelease(url);
    CFRelease(resources);
    dlclose(handle);
}

void TestCoreFoundation::addressOutsideAnyBundle()
{
    // This library lies in the build's lib folder, which is no bundle.
    QVERIFY(!CFBundleGetBundleContainingAddress(
        reinterpret_cast<void*>(&CFBundleGetBundleContainingAddress)));
    QVERIFY(!CFBundleGetBundleContainingAddress(nullptr));
    // The host program has a bundle object even when it does not lie in a bundle folder.
    QVERIFY(CFBundleGetMainBundle());
}

void TestCoreFoundation::bundleOfAnIdentifier_data()
{
    QTest::addColumn<QByteArray>("plist");
    QTest::addColumn<bool>("found");

    // The head stops inside the open dictionary, so that each row can add its own entries before
    // the tail closes it.
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                            "<dict>\n    <key>CFBundleExecutable</key>\n"
                            "    <string>libprobe.so</string>\n";
    const QByteArray tail = "</dict>\n</plist>\n";
    QTest::newRow("its identifier")
        << head + "    <key>CFBundleIdentifier</key>\n    <string>com.example.probe</string>\n" +
               tail
        << true;
    // The lookup must ignore line breaks and spaces around the identifier.
    QTest::newRow("white space around the value")
        << head + "<key>CFBundleIdentifier</key><string>\n  com.example.probe\n</string>" + tail
        << true;
    QTest::newRow("another identifier")
        << head + "<key>CFBundleIdentifier</key><string>com.example.other</string>" + tail << false;
    // The wanted text is present but does not belong to CFBundleIdentifier. A search for the next
    // string after that key would wrongly match it.
    QTest::newRow("the value of another key")
        << head +
               "<key>CFBundleIdentifier</key><key>CFBundleName</key>"
               "<string>com.example.probe</string>" +
               tail
        << false;
    QTest::newRow("no identifier") << head + tail << false;
    // An empty array means that no Info.plist is written at all.
    QTest::newRow("no property list") << QByteArray() << false;
}

void TestCoreFoundation::bundleOfAnIdentifier()
{
    QFETCH(QByteArray, plist);
    QFETCH(bool, found);

    CFStringRef probe =
        CFStringCreateWithCString(kCFAllocatorDefault, "com.example.probe", kCFStringEncodingUTF8);
    // Not loaded yet, the bundle is not found, whatever its property list says.
    QVERIFY(!CFBundleGetBundleWithIdentifier(probe));

    // A copy of this library inside a bundle folder with the property list.
    QTemporaryDir dir;
    const QString bundle = dir.path() + QStringLiteral("/Probe.bundle");
    const QString macos = bundle + QStringLiteral("/Contents/MacOS");
    QVERIFY(QDir().mkpath(macos));
    if (!plist.isEmpty()) {
        // The file goes out of scope at the end of this block, which flushes and closes it before
        // the library is loaded.
        QFile file(bundle + QStringLiteral("/Contents/Info.plist"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(plist);
    }
    Dl_info self{};
    QVERIFY(dladdr(reinterpret_cast<void*>(&CFBundleGetBundleWithIdentifier), &self));
    const QString copy = macos + QStringLiteral("/libprobe.so");
    QVERIFY(QFile::copy(QString::fromUtf8(self.dli_fname), copy));
    void* handle = dlopen(copy.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(handle, dlerror());

    CFBundleRef b = CFBundleGetBundleWithIdentifier(probe);
    // The library is loaded in every row, so only the property list decides whether the bundle is
    // found.
    QCOMPARE(b != nullptr, found);
    if (b) {
        CFURLRef resources = CFBundleCopyResourcesDirectoryURL(b);
        QCOMPARE(pathOf(resources),
                 QFileInfo(bundle).canonicalFilePath() + QStringLiteral("/Contents/Resources"));
        CFRelease(resources);
    }
    CFStringRef nobody =
        CFStringCreateWithCString(kCFAllocatorDefault, "com.example.nobody", kCFStringEncodingUTF8);
    QVERIFY(!CFBundleGetBundleWithIdentifier(nobody));
    QVERIFY(!CFBundleGetBundleWithIdentifier(nullptr));
    CFRelease(nobody);
    CFRelease(probe);
    // The next row begins by requiring that the bundle is not found, so the copy must be unloaded
    // here.
    dlclose(handle);
}

// The result is the value after the addition, unlike std::atomic's fetch_add: 1 plus -1 answers 0,
// which lets a reference count see its last release.
void TestCoreFoundation::interlockedAddAnswersNewValue()
{
    SInt32 v = 1;
    QCOMPARE(InterlockedExchangeAdd(&v, -1), 0);
    QCOMPARE(InterlockedExchangeAdd(&v, 5), 5);
    QCOMPARE(v, 5);
}

void TestCoreFoundation::eventParameters()
{
    EventRef e = CreatePlatformEvent(kEventClassKeyboard, kEventRawKeyDown);
    const UInt32 modifiers = shiftKey | cmdKey;
    QCOMPARE(
        SetEventParameter(e, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers),
        noErr);
    UInt32 read = 0;
    UInt32 size = 0;
    QCOMPARE(GetEventParameter(e, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof read, &size,
                               &read),
             noErr);
    // shiftKey is 0x0200 and cmdKey 0x0100, so both together read back as 0x0300.
    QCOMPARE(read, UInt32(0x0300));
    QCOMPARE(size, UInt32(4));
    // The parameter exists, but asking for it as another type is a paramErr and not a missing
    // parameter.
    unsigned char c = 0;
    QCOMPARE(GetEventParameter(e, kEventParamKeyModifiers, typeChar, nullptr, 1, nullptr, &c),
             paramErr);
    // This parameter was never set on the event, which has an error code of its own.
    QCOMPARE(GetEventParameter(e, kEventParamKeyCode, typeUInt32, nullptr, 4, nullptr, &read),
             eventParameterNotFoundErr);
    // One byte cannot hold the four-byte value, so the read is refused instead of cut short.
    unsigned char small = 0;
    QCOMPARE(GetEventParameter(e, kEventParamKeyModifiers, typeUInt32, nullptr, 1, nullptr, &small),
             paramErr);
    ReleasePlatformEvent(e);

    SetCurrentKeyModifiers(optionKey);
    SetCurrentButtonState(1);
    QCOMPARE(GetCurrentKeyModifiers(), UInt32(0x0800));
    QCOMPARE(GetCurrentButtonState(), UInt32(1));
    // Modifiers and buttons outlive the event as shared state, so they are put back to zero for
    // whatever runs next.
    SetCurrentKeyModifiers(0);
    SetCurrentButtonState(0);
}

// Runs without a GUI application. The moc file is included below because the Q_OBJECT class is
// defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestCoreFoundation)
#include "tst_corefoundation.moc"
