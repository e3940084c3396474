// The console server's effect parameters: reads, limits, defaults, writes and value texts of
// element 87 come from the effect display for the unit's effect type, under the server's lock.
#include "ElementNumbers.h"
#include "effectdisplay/CEffectDisp.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "server/TObserverProxy.h"
#include "server/tests/EffectUnitTestSupport.h"
#include "server/tests/ServerTestSupport.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The effect unit goes in where other elements take a channel. Mind the order of arguments: the
// server takes element, index, channel, while the model's GetIndParam() takes the channel before
// the index.
constexpr int kUnit = 2;

} // namespace

class tst_MemAPIEffects : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // Goes straight to the model element, past the server's display conversion, so the tests can
    // place raw words and look at what a write really stored.
    CElement* effect() const { return m_server->memory()->GetElements()[kEffect]; }
    // The unit as the console may leave it: type and words stored as they are.
    void load(int type, const Words& words) { loadEffectUnit(effect(), kUnit, type, words); }
    // Takes a word's offset within the unit, not a parameter number. In the rows below the
    // parameter is the offset plus 16, so word 20 is parameter 36.
    int word(int ofs) const
    {
        return effect()->GetIndParam(kUnit, kEffectFirstWord + std::uint32_t(ofs));
    }

private slots:
    void init() { m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr))); }
    void cleanup() { m_server.reset(); }

    // Words lists pairs of word offset and stored value, while param is the element's parameter
    // number. A value of -1 for max or default means that the figure is taken from the model when
    // the test runs.
    void readsAreDisplayValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Words>("words");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("defaultValue");
        // Word 1 holds 40 and is parameter 17, a single word that reads back unchanged.
        QTest::newRow("reverb time") << 0 << Words{1, 40} << 17 << 40 << 83 << 23;
        // The time is spread over two words of 14 bits. High word 1 and low word 3000 read as 1 *
        // 16384 + 3000 = 19384, and the limit and the default are given for the whole time as
        // well.
        QTest::newRow("a delay's first word reads the whole time")
            << 7 << Words{0, 1, 1, 3000} << 16 << 16384 + 3000 << 27300 << 5000;
        QTest::newRow("a delay's second word reads the whole time too")
            << 7 << Words{0, 1, 1, 3000} << 17 << 16384 + 3000 << 27300 << 5000;
        // Words 5 and 6 belong together here: 2 * 16384 + 10 = 32778, read through parameter 22,
        // which is the second of the two.
        QTest::newRow("a freeze point's second word reads its sample count")
            << 41 << Words{5, 2, 6, 10} << 22 << 2 * 16384 + 10 << 131000 << 0;
        // The model keeps 50, as the console may have left it, but the read is cut to the
        // control's maximum of 10.
        QTest::newRow("a word past its control's range reads the limit")
            << 0 << Words{4, 50} << 20 << 10 << 10 << 10;
        // A word that no knob of the type shows is the model's own (-1: the model's figure).
        QTest::newRow("a word the type does not use") << 7 << Words{20, 77} << 36 << 77 << -1 << -1;
    }
    void readsAreDisplayValues()
    {
        QFETCH(int, type);
        QFETCH(Words, words);
        QFETCH(int, param);
        QFETCH(int, value);
        QFETCH(int, max);
        QFETCH(int, defaultValue);
        load(type, words);
        const auto p = std::uint32_t(param);
        // The model's GetIndParamMax() takes the parameter first and the unit second, the other
        // way round from its GetIndParam().
        if (max < 0)
            max = effect()->GetIndParamMax(p, kUnit);
        if (defaultValue < 0)
            defaultValue = effect()->GetIndParamDefault(p);
        QCOMPARE(int(m_server->getIndParam(kEffect, p, kUnit)), value);
        QCOMPARE(int(m_server->getIndParamMax(kEffect, p, kUnit)), max);
        // The minimum has no column because it is 0 in every row, for words with a knob and
        // without.
        QCOMPARE(int(m_server->getIndParamMin(kEffect, p, kUnit)), 0);
        QCOMPARE(int(m_server->getIndParamDefault(kEffect, p, kUnit)), defaultValue);
    }

    // The lowest value of an element-87 parameter that no display position shows is the
    // model's, but for the parameter words, which hold no negative values.
    void minimumsBesideTheDisplay_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("min");
        QTest::newRow("the tempo of a reverb") << 0 << 50 << 25;
        QTest::newRow("a title character") << 7 << 3 << 32;
        // Parameter 36 is word 20, which this type does not show. Being one of the parameter words
        // it must give 0, whatever minimum the model has for it.
        QTest::newRow("a word the type does not use") << 7 << 36 << 0;
        QTest::newRow("a delay's tempo") << 7 << 50 << 25;
        QTest::newRow("the mix balance") << 0 << 48 << 0;
    }
    void minimumsBesideTheDisplay()
    {
        QFETCH(int, type);
        QFETCH(int, param);
        QFETCH(int, min);
        // Only the type matters for a minimum, so no words are set.
        load(type, {});
        QCOMPARE(int(m_server->getIndParamMin(kEffect, std::uint32_t(param), kUnit)), min);
    }

    // The expected column again holds pairs of word offset and value, so a row can name a word
    // that was not the target of the write.
    void writesGoThroughTheDisplay_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Words>("words");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<Words>("expected");
        // 16384 >> 14 is 1 and 16384 & 0x3FFF is 0, so the old 99 in the low word must be replaced
        // by 0 and not left standing.
        QTest::newRow("a delay time of 16384 is one high word")
            << 7 << Words{1, 99} << 16 << 16384 << Words{0, 1, 1, 0};
        // 40000 is cut to 27300 before it is split, which leaves 1 in the high word and 27300 -
        // 16384 = 10916 in the low one.
        QTest::newRow("a delay time past the longest is the longest")
            << 7 << Words{} << 16 << 40000 << Words{0, 27300 >> 14, 1, 27300 & 0x3FFF};
        // Parameter 36 is word 20, the low crossover. Writing 70 passes the 50 in word 21, so word
        // 21 is lifted to 70 as well.
        QTest::newRow("a low crossover above the high one raises it")
            << 49 << Words{20, 30, 21, 50} << 36 << 70 << Words{20, 70, 21, 70};
    }
    void writesGoThroughTheDisplay()
    {
        QFETCH(int, type);
        QFETCH(Words, words);
        QFETCH(int, param);
        QFETCH(int, value);
        QFETCH(Words, expected);
        load(type, words);
        // The spy must exist before the write. The count is read further down without the event
        // loop having run, so it covers alerts raised during the write itself, and there must be
        // exactly one even where two words change.
        QSignalSpy alerted(registeredRelay(*m_server, kEffect, param, kUnit),
                           &TObserverProxy::trigger);
        QCOMPARE(m_server->setIndParamAndDirty(int(kEffect), param, kUnit, value,
                                               TMemAPI::dirtyAllFlags()),
                 0);
        for (int i = 0; i + 1 < expected.size(); i += 2)
            QCOMPARE(word(expected[i]), expected[i + 1]);
        QVERIFY(m_server->documentDirty());
        QCOMPARE(alerted.count(), 1);
        // The same through the write that sends to the console.
        load(type, words);
        QCOMPARE(m_server->setIndParam(int(kEffect), param, kUnit, value, TMemAPI::dirtyAllFlags(),
                                       TMemAPI::kPost),
                 0);
        for (int i = 0; i + 1 < expected.size(); i += 2)
            QCOMPARE(word(expected[i]), expected[i + 1]);
    }

    // Every word a knob write changes goes to the console with it, or none when the write is
    // not to be sent.
    void everyChangedWordIsSent_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Words>("words");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<Words>("changed");
        QTest::newRow("both words of a delay time")
            << 7 << Words{1, 99} << 16 << 16384 << Words{16, 17};
        QTest::newRow("the high crossover the low one raised")
            << 49 << Words{20, 30, 21, 50} << 36 << 70 << Words{36, 37};
        // With word 12 at 1, a write of 60 to word 4 (parameter 20) must also mark word 10
        // (parameter 26), which started at the same value of 10.
        QTest::newRow("channel 2 of a linked compressor")
            << 54 << Words{12, 1, 4, 10, 10, 10} << 20 << 60 << Words{20, 26};
    }
    void everyChangedWordIsSent()
    {
        QFETCH(int, type);
        QFETCH(Words, words);
        QFETCH(int, param);
        QFETCH(int, value);
        QFETCH(Words, changed);
        for (const auto post : {TMemAPI::kPost, TMemAPI::kNoPost}) {
            load(type, words);
            // Clears the marks that loading or the previous pass left behind. Without this the
            // pass that must not send could find marks from the pass that did.
            effect()->ResetAllParamDirty(0x1FFF);
            QCOMPARE(m_server->setIndParam(int(kEffect), param, kUnit, value,
                                           TMemAPI::dirtyAllFlags(), post),
                     0);
            // All 32 parameter words are looked at, not just the expected ones, so a word marked
            // for sending without having changed fails as well.
            for (std::uint32_t p = kEffectFirstWord; p < kEffectFirstWord + 32; ++p) {
                const bool sent =
                    m_server->getIndParamDirty(kEffect, p, kUnit, TMemAPI::hvFlags(), 0) != 0;
                QCOMPARE(sent, post == TMemAPI::kPost && changed.contains(int(p)));
            }
        }
    }

    // The relay watches parameter 37 while the write goes to 36, so only the crossover rule that
    // raises the second word can cause the alert.
    void aWordARuleChangedIsShown()
    {
        load(49, Words{20, 30, 21, 50});
        QSignalSpy raised(registeredRelay(*m_server, kEffect, 37, kUnit), &TObserverProxy::trigger);
        QCOMPARE(m_server->setIndParam(int(kEffect), 36, kUnit, 70, TMemAPI::dirtyAllFlags(),
                                       TMemAPI::kPost),
                 0);
        // The alert need not come within the write, so the event loop is kept running until it
        // does. The exact number is left open.
        QTRY_VERIFY(raised.count() >= 1);
        QCOMPARE(int(m_server->getIndParam(kEffect, 37, kUnit)), 70);
    }

    // The position counts knobs of the display, not words, and it is the number added to 0x1000 in
    // the request for the text.
    void valueTextsAreTheDisplays_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Words>("words");
        QTest::addColumn<int>("pos");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("missing");
        QTest::newRow("reverb time") << 0 << Words{1, 40} << 0 << true << QString();
        QTest::newRow("a two-word delay") << 7 << Words{0, 1, 1, 3000} << 0 << true << QString();
        QTest::newRow("a modulation speed") << 12 << Words{0, 19} << 0 << true << QString();
        QTest::newRow("a switch") << 12 << Words{12, 1} << 12 << true << QString();
        // A hidden knob shows no text; a position that is no knob at all the failure text.
        QTest::newRow("a knob the type does not have") << 7 << Words{} << 3 << false << "";
        QTest::newRow("no knob at all") << 7 << Words{} << 40 << false << "INF";
    }
    void valueTextsAreTheDisplays()
    {
        QFETCH(int, type);
        QFETCH(Words, words);
        QFETCH(int, pos);
        QFETCH(bool, shown);
        QFETCH(QString, missing);
        load(type, words);
        QString text;
        QPixmap picture;
        // The call answers 1 in every row, even for a position without a knob. The text and
        // isHiddenFxParam() tell the cases apart, not the return value.
        QCOMPARE(m_server->getDisplayStringForValue(kUnit, 0x1000 + pos, text, picture, 0, 0), 1);
        // The display's own text of the unit's value, as the windows show it.
        CEffectDisp display;
        // A second display on the same elements works out the text independently, so the expected
        // text follows the display's tables and is not written into the rows.
        display.Initialize(m_server->memory()->GetElements());
        FX_PRMINFO info;
        const std::uint32_t answer = display.GetParam(kUnit, pos, &info, FxRequest::kAll);
        if (shown) {
            QVERIFY(answer & FxResult::kDone);
            // A value shown as a picture has no display text to compare with, so for such a row
            // only the answer bits and the hidden state are checked.
            if (!(answer & FxResult::kPictureBits))
                QCOMPARE(text, QString::fromLatin1(info.text).simplified());
        } else {
            QCOMPARE(text, missing);
        }
        QCOMPARE(m_server->isHiddenFxParam(kUnit, pos), !shown);
    }
};

QTEST_MAIN(tst_MemAPIEffects)
#include "tst_memapieffects.moc"
