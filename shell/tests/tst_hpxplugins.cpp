/*
 * Checks how plug-in bundles are found, listed and loaded, using real bundle folders written to a
 * temporary directory. init points the platform's local domain at a fresh directory, makeFolder
 * fills it, EnumHPXPlugins builds m_list from it, and LoadHPXComponent turns one entry into a live
 * object. The domain must be set before the first enumeration of a test, and the list must be
 * disposed of afterwards, because a list that exists is returned again without a new look at the
 * disk.
 */
#include "shell/ComUtilities.h"
#include "shell/HPXPlugins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {

// kAlpha, kBare and kSingle are named both as components and in a bundle's factories. kHex and
// kUnregistered appear only in the key array, so no factory stands behind them.
const QString kAlpha = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString kBare = QStringLiteral("22222222-2222-3333-4444-555555555555");
const QString kUnregistered = QStringLiteral("33333333-2222-3333-4444-555555555555");
const QString kSingle = QStringLiteral("44444444-2222-3333-4444-555555555555");
const QString kHex = QStringLiteral("55555555-2222-3333-4444-555555555555");

// A bundle folder with the test's plug-in as its executable and the given dictionary entries.
void makeBundle(const QString& folder, const QString& entries, bool withExecutable = true)
{
    // A failed QVERIFY in a helper returns from the helper alone: the failure is recorded, but the
    // calling test carries on.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Contents/MacOS")));
    if (withExecutable)
        QVERIFY(QFile::copy(QStringLiteral(TEST_PLUGIN_PATH),
                            folder + QStringLiteral("/Contents/MacOS/libtestplugin.so")));
    // The file is closed, and so flushed, when this object goes out of scope, which is before any
    // enumeration reads it.
    QFile plist(folder + QStringLiteral("/Contents/Info.plist"));
    QVERIFY(plist.open(QIODevice::WriteOnly));
    plist.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
                 entries + "</dict>\n</plist>\n")
                    .toUtf8());
}

// Builds the dictionary entries that tie each class to the function that makes it. A row reads
// "identifier=function" and must contain the equals sign, since both parts are used. The
// executable's name has to match the file that makeBundle copies.
QString factories(const QStringList& rows)
{
    QString out = QStringLiteral("<key>CFBundleExecutable</key><string>libtestplugin.so</string>\n"
                                 "<key>CFPlugInFactories</key><dict>\n");
    for (const QString& row : rows) {
        const QStringList parts = row.split(u'=');
        out += QStringLiteral("<key>%1</key><string>%2</string>\n").arg(parts[0], parts[1]);
    }
    return out + QStringLiteral("</dict>\n");
}

// The plug-in's counters, through the copy the platform loaded.
struct PlugInCounters
{
    // RTLD_NOLOAD gives a handle only if this very file is already loaded, so the counters read
    // are those of the running plug-in. The handle is null before the component is loaded.
    explicit PlugInCounters(const QString& library)
        : handle(dlopen(library.toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD))
    {
    }
    ~PlugInCounters()
    {
        // A successful dlopen added a reference to the library even with RTLD_NOLOAD, so it is
        // given back here.
        if (handle)
            dlclose(handle);
    }
    int alive() const
    {
        auto f = reinterpret_cast<int (*)()>(dlsym(handle, "TestPlugInAlive"));
        // -1 tells a missing function from a true count of zero.
        return f ? f() : -1;
    }
    int readied(CFUUIDBytes* factory, CFUUIDBytes* type) const
    {
        auto f = reinterpret_cast<int (*)(CFUUIDBytes*, CFUUIDBytes*)>(
            dlsym(handle, "TestPlugInReadied"));
        return f ? f(factory, type) : -1;
    }
    void* handle;
};

} // namespace

class TestHPXPlugins : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and around each data row, so rows
    // share neither folder nor list.
    void init();
    void cleanup();
    void missingFolderIsMade();
    void listsTheOfferedComponents_data();
    void listsTheOfferedComponents();
    void listIsBuiltOnce();
    void loadsAComponent();

private:
    QString pluginFolder() const
    {
        return m_domain->path() +
               QStringLiteral("/Library/Application Support/Tarnwick/HV2/Plugins");
    }
    void makeFolder();

    std::unique_ptr<QTemporaryDir> m_domain;
    // Null while there is no list. EnumHPXPlugins sets it and DisposeEnumHPXPlugins sets it back
    // to null.
    std::list<TPlugDescription*>* m_list = nullptr;
};

void TestHPXPlugins::init()
{
    m_domain = std::make_unique<QTemporaryDir>();
    QVERIFY(m_domain->isValid());
    qputenv("MACPLATFORM_LOCAL_DOMAIN", m_domain->path().toUtf8());
}

void TestHPXPlugins::cleanup()
{
    DisposeEnumHPXPlugins(m_list);
    QVERIFY(!m_list);
    qunsetenv("MACPLATFORM_LOCAL_DOMAIN");
    m_domain.reset();
}

void TestHPXPlugins::makeFolder()
{
    const QString folder = pluginFolder();
    // An entry reads "identifier;name;type;icon". The type is hexadecimal with or without the
    // prefix: 7002 is read as 0x7002, just as 0x1000 is read as 0x1000. The three kUnregistered
    // entries have type 1, no type and an unreadable type.
    makeBundle(folder + QStringLiteral("/Multi.bundle"),
               factories({kAlpha + QStringLiteral("=TestPlugInFactory"),
                          kBare + QStringLiteral("=BarePlugInFactory")}) +
                   QStringLiteral("<key>HV2_KEYS</key><array>\n"
                                  "<string>%1;Alpha;2;icon-a.png</string>\n"
                                  "<string>%2;;0x1000;</string>\n"
                                  "<string>%3;Gamma;1;g.png</string>\n"
                                  "<string>%3;Delta</string>\n"
                                  "<string>%3;Eps;nothex;</string>\n"
                                  "<string>%4;Hex;7002;</string>\n"
                                  "</array>\n")
                       .arg(kAlpha, kBare, kUnregistered, kHex));
    // The other way to describe a component: one key for each value, with no array. The type 4000
    // is again hexadecimal, and the escaped ampersand must come back as a plain one in the name.
    makeBundle(folder + QStringLiteral("/Single.bundle"),
               factories({kSingle + QStringLiteral("=TestPlugInFactory")}) +
                   QStringLiteral("<key>HV2_KEY_CLSID</key><string>%1</string>\n"
                                  "<key>HV2_KEY_PLUGIN_NAME</key><string>Single &amp; Co</string>\n"
                                  "<key>HV2_KEY_TYPE</key><string>4000</string>\n"
                                  "<key>HV2_KEY_ICON_URL</key><string>s.png</string>\n")
                       .arg(kSingle));
    // Not plug-ins: a bundle that names no factories, a broken dictionary, a plain file.
    makeBundle(folder + QStringLiteral("/Plain.bundle"),
               QStringLiteral("<key>HV2_KEY_TYPE</key><string>2</string>\n"), false);
    // The last string element is left open, so the closing dict tag does not match and the
    // dictionary cannot be parsed, although its factories are written correctly.
    makeBundle(folder + QStringLiteral("/Broken.bundle"),
               factories({kAlpha + QStringLiteral("=TestPlugInFactory")}) +
                   QStringLiteral("<key>HV2_KEY_TYPE</key><string>2"));
    QFile readme(folder + QStringLiteral("/readme.txt"));
    QVERIFY(readme.open(QIODevice::WriteOnly));
}

void TestHPXPlugins::missingFolderIsMade()
{
    QVERIFY(!QDir(pluginFolder()).exists());
    // A missing folder is no failure: the call returns an empty list and makes the folder as it
    // goes.
    QVERIFY(EnumHPXPlugins(m_list));
    QVERIFY(m_list->empty());
    QVERIFY(QDir(pluginFolder()).exists());
}

void TestHPXPlugins::listsTheOfferedComponents_data()
{
    // Position in the finished list, not in the key array: kHex is the sixth array entry but
    // stands at place 2, because the three before it are left out. Multi's entries come before
    // Single's.
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    QTest::newRow("first entry of the key array") << 0 << kAlpha << "Alpha" << 2 << "icon-a.png";
    QTest::newRow("no name: the bundle's path without its extension")
        << 1 << kBare << "/Multi" << 0x1000 << "";
    QTest::newRow("a type of every bit") << 2 << kHex << "Hex" << 0x7002 << "";
    QTest::newRow("single keys") << 3 << kSingle << "Single & Co" << 0x4000 << "s.png";
}

void TestHPXPlugins::listsTheOfferedComponents()
{
    QFETCH(int, place);
    QFETCH(QString, identifier);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, icon);
    makeFolder();
    QVERIFY(EnumHPXPlugins(m_list));
    // Types without a bit of 0x7002 (1, and 0 for a missing or unreadable type) are left out,
    // as are the items that are no plug-in bundles.
    QCOMPARE(int(m_list->size()), 4);
    // The size check above returns on failure, so place is within the list here.
    const TPlugDescription* description = *std::next(m_list->begin(), place);
    QCOMPARE(description->classIdentifier, QUuid::fromString(identifier));
    // A leading slash marks a name relative to the plug-in folder, whose path is known only at run
    // time.
    if (name.startsWith(u'/'))
        QCOMPARE(description->name, pluginFolder() + name);
    else
        QCOMPARE(description->name, name);
    QCOMPARE(description->type, type);
    QCOMPARE(description->iconURL, icon);
    QVERIFY(description->component());
}

void TestHPXPlugins::listIsBuiltOnce()
{
    makeFolder();
    std::list<TPlugDescription*>* first = EnumHPXPlugins(m_list);
    QVERIFY(first);
    // The bundle goes from the disk, but the existing list must not notice: same pointer, still 4
    // entries. Only after disposal does a new enumeration count 4 - 1 = 3.
    QDir(pluginFolder() + QStringLiteral("/Single.bundle")).removeRecursively();
    QCOMPARE(EnumHPXPlugins(m_list), first);
    QCOMPARE(int(m_list->size()), 4);
    DisposeEnumHPXPlugins(m_list);
    QVERIFY(EnumHPXPlugins(m_list));
    QCOMPARE(int(m_list->size()), 3);
}

void TestHPXPlugins::loadsAComponent()
{
    makeFolder();
    QVERIFY(EnumHPXPlugins(m_list));
    IUnknown* component = nullptr;
    QCOMPARE(LoadHPXComponent(component, *m_list->front()), S_OK);
    QVERIFY(component);
    // Made after the load, since the handle can be had only once the library is in the process.
    // The path names Multi's own copy of the library.
    const PlugInCounters counters(pluginFolder() +
                                  QStringLiteral("/Multi.bundle/Contents/MacOS/libtestplugin.so"));
    QVERIFY(counters.handle);
    CFUUIDBytes factory{};
    CFUUIDBytes type{};
    QCOMPARE(counters.readied(&factory, &type), 1);
    QCOMPARE(Guid2QUuid(factory), QUuid::fromString(kAlpha));
    QVERIFY(IsEqualIID(type, IID_IMPInitialise));
    QCOMPARE(counters.alive(), 1);
    // The caller holds the one reference.
    QCOMPARE(component->Release(), ULONG(0));
    QCOMPARE(counters.alive(), 0);

    // An instance that cannot be readied is released, and so is nothing for a class that no
    // bundle's factories name.
    component = reinterpret_cast<IUnknown*>(1);
    QCOMPARE(LoadHPXComponent(component, **std::next(m_list->begin(), 1)), E_FAIL);
    QVERIFY(!component);
    QCOMPARE(counters.alive(), 0);
    TPlugDescription unknown;
    unknown.classIdentifier = QUuid::fromString(kUnregistered);
    QCOMPARE(LoadHPXComponent(component, unknown), E_FAIL);
    QVERIFY(!component);
    // Still 1 from the successful load: neither failure readied an instance.
    QCOMPARE(counters.readied(&factory, &type), 1);
}

QTEST_GUILESS_MAIN(TestHPXPlugins)

#include "tst_hpxplugins.moc"
