// The surround effects' dependent words through the effect display's buffer over a console
// memory: facing directions, key frames, divergence links, rotation steps, the auto-doppler point
// of closest approach and its times.
#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxTables.h"
#include "effectdisplay/tests/EffectDispTestSupport.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Moves one word of a surround effect and checks which other words follow it, first in a parameter
// buffer and then, through SetParam, in the model. Each test gets a fresh powered-on memory with a
// display over it; setUnit puts the type and words into the model and buffer reads them back into
// an FX_PRM. The update methods then work on that buffer, some of them also against what the model
// still holds. Times span two words and go through putTime and time.
constexpr int kUnit = 2;
// Word w of the effect is parameter 16 + w; 49 holds the type.
constexpr std::uint32_t kEffectParam1 = 16, kEffectType = 49;
constexpr int kRoomER = 62, kAutoDoppler = 63, kFieldRotation = 64, kMonoDelay = 7;

using Words = std::vector<std::pair<int, int>>; // word, value

} // namespace

// QFETCH and addColumn carry Words in a QVariant, which needs this registration. It has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Words)

class tst_FxSurround : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMixerMemory> m_memory;
    std::unique_ptr<CEffectDisp> m_display;
    // Not owned: it points into m_memory's elements and is valid only from init to cleanup.
    CElement* m_effect = nullptr;

    void setUnit(int type, const Words& words)
    {
        // This console takes the surround types only from a recall.
        m_memory->SetRecalling(1, 0);
        // The type goes first and the words after it, so whatever the type change does to the
        // words is overwritten.
        m_effect->SetIndParam(kUnit, kEffectType, type, 0x1FFF);
        m_memory->SetRecalling(0, 0);
        // Clears all 32 words, so that a word the row does not name is 0.
        for (std::uint32_t w = 0; w < 32; ++w)
            m_effect->SetIndParam(kUnit, kEffectParam1 + w, 0, 0x1FFF);
        // Written in order, so the later of two entries for one word wins. The ROOM ER rows rely
        // on this to override their shared base words.
        for (const auto& [w, v] : words)
            m_effect->SetIndParam(kUnit, kEffectParam1 + std::uint32_t(w), v, 0x1FFF);
    }
    // The unit's words as the model holds them, in a buffer of the type.
    FX_PRM buffer(int type, const Words& words)
    {
        setUnit(type, words);
        FX_PRM prm{};
        m_display->SetPrmBuf(kUnit, &prm);
        prm.type = std::uint8_t(type);
        return prm;
    }
    static void putTime(FX_PRM* prm, int w, int t)
    {
        // The upper 13 bits of the time go into the first word and the lower 14 into the second.
        // Bit 0x2000 of the first word is a flag, not time, and is kept. An hour, 2160000, becomes
        // 131 and 13696, as 131 * 16384 + 13696 = 2160000.
        prm->words[w] = std::uint16_t((prm->words[w] & 0x2000) | (t >> 14 & 0x1FFF));
        prm->words[w + 1] = std::uint16_t(t & 0x3FFF);
    }
    static int time(const FX_PRM& prm, int w)
    {
        // Masks the flag bit out, so the time reads the same whether or not the trigger is set.
        return (prm.words[w] & 0x1FFF) << 14 | (prm.words[w + 1] & 0x3FFF);
    }

private slots:
    // Qt Test calls this before each test function and each data row, so no row sees words written
    // by another.
    void init()
    {
        m_memory = poweredOnMemory();
        m_display = displayOver(*m_memory);
        m_effect = m_memory->GetElements()[87];
    }
    void cleanup()
    {
        // The display goes first because it was built over the memory.
        m_display.reset();
        m_memory.reset();
    }

    // Each row: the type, its words before, the word moved and its new value, and the words
    // expected afterwards.
    void dependentWords_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Words>("before");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("value");
        QTest::addColumn<Words>("after");

        // ROOM ER: 0/1 source, 2 its direction, 4/5 listener, 6 its direction, 9 aspect,
        // 12 and 13 the facing modes.
        const Words square{{9, 30}, {2, 77}, {6, 99}};
        // Appends the row's words behind the base ones, so a row can replace the aspect or a
        // direction. The 77 and 99 show whether a direction was touched.
        auto room = [&](Words w) {
            Words all = square;
            all.insert(all.end(), w.begin(), w.end());
            return all;
        };
        // Word 0 is left-right and word 1 front-rear with 0 in front. The source ends at 63, 0
        // with the listener at 63, 126 straight behind it, which is 180 degrees. The listener's
        // mode is off, so its 99 stays.
        QTest::newRow("source turns to the listener behind it")
            << kRoomER << room({{12, 2}, {0, 63}, {1, 5}, {4, 63}, {5, 126}}) << 1 << 0
            << Words{{2, 180}, {6, 99}};
        QTest::newRow("listener turns to the source in front")
            << kRoomER << room({{13, 2}, {0, 63}, {1, 0}, {4, 60}, {5, 126}}) << 4 << 63
            << Words{{2, 77}, {6, 0}};
        // The base aspect 30 is overridden by 31 and then moved back to 30: a new aspect alone
        // must turn both. The source on the left looks right at 270 degrees, the listener looks
        // left at 90.
        QTest::newRow("both face each other across the room")
            << kRoomER << room({{12, 2}, {13, 2}, {0, 0}, {1, 63}, {4, 126}, {5, 63}, {9, 31}}) << 9
            << 30 << Words{{2, 270}, {6, 90}};
        QTest::newRow("facing switched on turns the source")
            << kRoomER << room({{0, 0}, {1, 63}, {4, 126}, {5, 63}}) << 12 << 2
            << Words{{2, 270}, {6, 99}};
        // With no distance between the two there is no direction, so the old ones are kept.
        QTest::newRow("at one point nothing turns")
            << kRoomER << room({{13, 2}, {0, 40}, {1, 40}, {4, 40}, {5, 40}}) << 12 << 2
            << Words{{2, 77}, {6, 99}};
        // The stored positions 0 and 10 differ, but the narrow room moves both to 53, so source
        // and listener coincide.
        QTest::newRow("at one point of a narrow room nothing turns")
            << kRoomER << room({{12, 2}, {9, 60}, {0, 1}, {1, 63}, {4, 10}, {5, 63}}) << 0 << 0
            << Words{{2, 77}, {6, 99}};
        // The narrow room holds left-right to 53..73: the source looks along the clamped line.
        QTest::newRow("a narrow room bends the line of sight")
            << kRoomER << room({{12, 2}, {9, 60}, {0, 0}, {1, 1}, {4, 126}, {5, 126}}) << 1 << 0
            << Words{{2, 189}, {0, 0}, {4, 126}};
        // Facing is on and would give 180 here, but a direction set by hand must not be
        // recalculated.
        QTest::newRow("a direction word is not a facing change")
            << kRoomER << room({{12, 2}, {0, 63}, {1, 0}, {4, 63}, {5, 126}}) << 2 << 10
            << Words{{2, 10}};

        // ROOM ER key frames: 20 frame length, 21 key 1, 22 key 2.
        const Words frames{{20, 100}, {21, 10}, {22, 50}};
        QTest::newRow("key 1 past key 2 pushes key 2")
            << kRoomER << frames << 21 << 70 << Words{{20, 100}, {21, 70}, {22, 70}};
        QTest::newRow("key 2 before key 1 pulls key 1")
            << kRoomER << frames << 22 << 5 << Words{{20, 100}, {21, 5}, {22, 5}};
        QTest::newRow("key 2 past the length lengthens it")
            << kRoomER << frames << 22 << 150 << Words{{20, 150}, {21, 10}, {22, 150}};
        // The push carries on: key 1 at 120 lifts key 2 from 50 to 120, which in turn lifts the
        // length from 100 to 120.
        QTest::newRow("key 1 past both pushes key 2 and the length")
            << kRoomER << frames << 21 << 120 << Words{{20, 120}, {21, 120}, {22, 120}};
        QTest::newRow("a shorter length pulls both keys")
            << kRoomER << Words{{20, 100}, {21, 60}, {22, 80}} << 20 << 40
            << Words{{20, 40}, {21, 40}, {22, 40}};
        QTest::newRow("keys in order stay")
            << kRoomER << frames << 21 << 30 << Words{{20, 100}, {21, 30}, {22, 50}};

        // Divergence links: DIV F, DIV R, F/R LINK at 24 (ROOM ER), 12 (AUTO DOPPLER) and 26
        // (FLD ROTATION).
        for (const auto& [type, first, name] :
             {std::tuple{kRoomER, 24, "room er"}, std::tuple{kAutoDoppler, 12, "doppler"},
              std::tuple{kFieldRotation, 26, "rotation"}}) {
            // A QByteArray, because two plain C strings cannot be joined with +.
            const QByteArray n(name);
            QTest::newRow(n + ": linked front moves the rear")
                << type << Words{{first, 20}, {first + 1, 80}, {first + 2, 1}} << first << 30
                << Words{{first, 30}, {first + 1, 30}};
            QTest::newRow(n + ": linked rear moves the front")
                << type << Words{{first, 20}, {first + 1, 80}, {first + 2, 1}} << first + 1 << 70
                << Words{{first, 70}, {first + 1, 70}};
            QTest::newRow(n + ": unlinked rear stays")
                << type << Words{{first, 20}, {first + 1, 80}} << first << 30
                << Words{{first, 30}, {first + 1, 80}};
            // Switching the link on has no moved side to follow, so the front's 20 replaces the
            // rear's 80.
            QTest::newRow(n + ": linking copies the front")
                << type << Words{{first, 20}, {first + 1, 80}} << first + 2 << 1
                << Words{{first, 20}, {first + 1, 20}};
        }

        // FLD ROTATION: 0 degree, 1 degree step (index 7 is 45 degrees).
        QTest::newRow("rotation rounds down to its step")
            << kFieldRotation << Words{{1, 7}} << 0 << 100 << Words{{0, 90}};
        // 340 lies nearer to 360 than to 315, and 360 is stored as 0, which keeps the degree below
        // 360.
        QTest::newRow("rotation wraps at 360")
            << kFieldRotation << Words{{1, 7}} << 0 << 340 << Words{{0, 0}};
        // Moving the step fits the existing degree to it as well. 100 goes up to 120 here, so the
        // fit does not simply cut off.
        QTest::newRow("a coarser step moves the degree")
            << kFieldRotation << Words{{0, 100}} << 1 << 10 << Words{{0, 120}};
        QTest::newRow("the finest step keeps the degree")
            << kFieldRotation << Words{{1, 3}, {0, 90}} << 1 << 0 << Words{{0, 90}};
    }
    void dependentWords()
    {
        QFETCH(int, type);
        QFETCH(Words, before);
        QFETCH(int, moved);
        QFETCH(int, value);
        QFETCH(Words, after);
        FX_PRM prm = buffer(type, before);
        // This call stores the value in the moved word and then updates the words that depend on
        // it, so the row's value is not put into the buffer beforehand.
        QCOMPARE(int(m_display->UpdateDispPrmData(kUnit, moved, value, &prm)), 1);
        for (const auto& [w, v] : after)
            QVERIFY2(prm.words[w] == v,
                     qPrintable(
                         QStringLiteral("word %1 is %2, not %3").arg(w).arg(prm.words[w]).arg(v)));
    }

    void knobWriteTurnsTheSourceInTheModel()
    {
        setUnit(kRoomER, {{9, 30}, {12, 2}, {0, 63}, {1, 5}, {4, 63}, {5, 126}, {2, 77}});
        // Confirms that the type was accepted; otherwise the rest would be testing another effect.
        QCOMPARE(m_effect->GetIndParam(kUnit, kEffectType), kRoomER);
        // SetParam takes a display position, so word 1 is looked up in the table from words to
        // positions.
        QCOMPARE(int(m_display->SetParam(kUnit, fxAdrOfsToPosTbl[kRoomER][1], 0, 0x1FFF)), 1);
        QCOMPARE(m_effect->GetIndParam(kUnit, kEffectParam1 + 1), 0);
        // The direction was never written by the caller; it must reach the model along with the
        // moved word.
        QCOMPARE(m_effect->GetIndParam(kUnit, kEffectParam1 + 2), 180);
    }

    void otherTypesAreLeftAlone()
    {
        // Chosen so that a wrong update would show: key 1 at 90 lies past key 2 at 10, which the
        // ROOM ER rule would put in order.
        FX_PRM prm = buffer(kMonoDelay, {{0, 1}, {1, 2}, {20, 100}, {21, 90}, {22, 10}});
        const FX_PRM before = prm;
        for (int ofs = 0; ofs < 32; ++ofs) {
            QCOMPARE(int(m_display->UpdateErxDispPrmData(kUnit, ofs, &prm)), 1);
            QCOMPARE(int(m_display->UpdateAdopDispPrmData(kUnit, ofs, &prm)), 1);
            QCOMPARE(int(m_display->UpdateFrotDispPrmData(kUnit, ofs, &prm)), 1);
        }
        QVERIFY(std::equal(std::begin(prm.words), std::end(prm.words), std::begin(before.words)));
        // A null buffer also answers 1, as there is nothing to update.
        QCOMPARE(int(m_display->UpdateErxDispPrmData(kUnit, 0, nullptr)), 1);
        QCOMPARE(int(m_display->UpdateAdopDispPrmData(kUnit, 0, nullptr)), 1);
        QCOMPARE(int(m_display->UpdateFrotDispPrmData(kUnit, 0, nullptr)), 1);
    }

    void closestApproach_data()
    {
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Straight (CURVE 64) along the 0-degree axis (ANGLE 180), 10 m in front.
        QTest::newRow("influence point moved") << 5 << 6400 << 6500;
        QTest::newRow("angle moved") << 6 << 6400 << 6500;
        QTest::newRow("curve moved") << 7 << 6400 << 6500;
        QTest::newRow("speed moved") << 0 << 6400 << 6500;
        QTest::newRow("start time moved") << 18 << 6400 << 6500;
        // Word 2 plays no part in the path, so the two result words keep the 0 from setUnit.
        QTest::newRow("a level is no geometry") << 2 << 0 << 0;
    }
    void closestApproach()
    {
        QFETCH(int, moved);
        FX_PRM prm = buffer(kAutoDoppler, {{4, 3200}, {5, 3300}, {6, 180}, {7, 64}});
        QCOMPARE(int(m_display->UpdateAdopDispPrmData(kUnit, moved, &prm)), 1);
        QTEST(int(prm.words[26]), "x");
        QTEST(int(prm.words[27]), "y");
        QCOMPARE(m_display->issp_setAdopPos(nullptr), -1);
    }

    // The point lies in hidden words past the type's knobs: a knob write must store it too.
    void knobWriteStoresTheClosestApproach_data()
    {
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("influence 10 m in front") << 5 << 3300 << 6400 << 6500;
        // Here the front distance stays at 3400, 200 steps, giving 6600. The shift from 3200 to
        // 3250 runs along the straight path itself, so its nearest point keeps x at 6400.
        QTest::newRow("influence 5 m to the right") << 4 << 3250 << 6400 << 6600;
        QTest::newRow("a level leaves the point") << 2 << 50 << 1 << 2;
    }
    void knobWriteStoresTheClosestApproach()
    {
        QFETCH(int, moved);
        QFETCH(int, value);
        // Words 26 and 27 start as 1 and 2, so a point that was stored can be told from one left
        // alone.
        setUnit(kAutoDoppler, {{4, 3200}, {5, 3400}, {6, 180}, {7, 64}, {26, 1}, {27, 2}});
        QCOMPARE(
            int(m_display->SetParam(kUnit, fxAdrOfsToPosTbl[kAutoDoppler][moved], value, 0x1FFF)),
            1);
        QCOMPARE(m_effect->GetIndParam(kUnit, kEffectParam1 + std::uint32_t(moved)), value);
        QTEST(int(m_effect->GetIndParam(kUnit, kEffectParam1 + 26)), "x");
        QTEST(int(m_effect->GetIndParam(kUnit, kEffectParam1 + 27)), "y");
    }

    void passTimeTakesStartAndEndAlong()
    {
        // Times count 600 to the second, so a minute is 36000; the 3000 and 6000 below are 5 and
        // 10 seconds.
        const int minute = 36000, hour = 60 * minute;
        FX_PRM prm = buffer(kAutoDoppler, {});
        putTime(&prm, 16, hour);
        putTime(&prm, 18, hour - 3000);
        putTime(&prm, 20, hour + 6000);
        prm.words[16] |= 0x2000; // the automation trigger
        // The model must hold the old times. The buffer will carry only the new pass time, so the
        // distance it moved can be found only by comparing with these.
        for (int w = 16; w < 22; ++w)
            m_effect->SetIndParam(kUnit, kEffectParam1 + std::uint32_t(w), prm.words[w], 0x1FFF);

        putTime(&prm, 16, hour + minute);
        // Word 17 is the low half of the pass time; moving it must shift start and end by the same
        // minute.
        QCOMPARE(int(m_display->UpdateAdopDispPrmData(kUnit, 17, &prm)), 1);
        QCOMPARE(time(prm, 16), hour + minute);
        QCOMPARE(time(prm, 18), hour + minute - 3000);
        QCOMPARE(time(prm, 20), hour + minute + 6000);
        // The trigger shares a word with the pass time and must survive the rewriting of that
        // time.
        QCOMPARE(prm.words[16] & 0x2000, 0x2000);

        // An end more than two minutes after the pass comes back to the last frame before.
        putTime(&prm, 20, hour + minute + 3 * minute);
        QCOMPARE(int(m_display->UpdateAdopDispPrmData(kUnit, 21, &prm)), 1);
        // The limit is two minutes after the pass less one frame: 600 / 30 = 20 at 30 frames.
        // Moving the end leaves the start alone.
        QCOMPARE(time(prm, 20), hour + minute + 2 * minute - 20);
        QCOMPARE(time(prm, 18), hour + minute - 3000);
    }

    void frameOfTheTimeReference_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("pass");
        // 23:40:00 is 1420 * 36000 = 51120000. The pass is held 20 below that with 30 frames and
        // 25 below with 25 frames.
        QTest::newRow("30 frames") << 0 << 51119980;
        QTest::newRow("25 frames") << 4 << 51119975;
    }
    void frameOfTheTimeReference()
    {
        QFETCH(int, frames);
        m_memory->GetElements()[210]->SetIndParam(0, 4, frames, 0x1FFF);
        FX_PRM prm = buffer(kAutoDoppler, {});
        // Lies past 23:40:00, so the setter has to pull it back.
        putTime(&prm, 16, 51500000);
        QCOMPARE(int(m_display->issp_setAdopTime(kUnit, 16, &prm)), 1);
        QTEST(time(prm, 16), "pass");
    }

    void outOfRangeWordsStayDefined()
    {
        Words full;
        // 16383 is 14 bits all set, the same limit the low half of a time has.
        for (int w = 0; w < 32; ++w)
            full.push_back({w, 16383});
        for (int type : {kRoomER, kAutoDoppler, kFieldRotation}) {
            for (int ofs = 0; ofs < 32; ++ofs) {
                FX_PRM prm = buffer(type, full);
                // Set after filling, because 16383 is not the facing mode and the direction
                // calculation would otherwise not be reached.
                prm.words[12] = prm.words[13] = 2; // ROOM ER facing on
                QCOMPARE(int(m_display->UpdateErxDispPrmData(kUnit, ofs, &prm)), 1);
                QCOMPARE(int(m_display->UpdateAdopDispPrmData(kUnit, ofs, &prm)), 1);
                QCOMPARE(int(m_display->UpdateFrotDispPrmData(kUnit, ofs, &prm)), 1);
                for (int w = 0; w < 32; ++w)
                    QVERIFY(prm.words[w] <= 16383);
                // Only the degree and its step, words 0 and 1, bring the degree onto the step
                // grid, so only these moves are held to the 360 limit.
                if (type == kFieldRotation && ofs <= 1)
                    QVERIFY(prm.words[0] < 360);
            }
        }
        // A curve beyond its control bends the path out of all reach: no point is stored.
        FX_PRM prm = buffer(kAutoDoppler, {{4, 3200}, {5, 3300}, {6, 180}, {7, 16383}});
        // Markers that must outlast the call: -1 means that no point was found and the old one is
        // kept.
        prm.words[26] = 11;
        prm.words[27] = 12;
        QCOMPARE(m_display->issp_setAdopPos(&prm), -1);
        QCOMPARE(int(prm.words[26]), 11);
        QCOMPARE(int(prm.words[27]), 12);
    }

    void mathsThroughTheDisplay()
    {
        QCOMPARE(m_display->issp_Atan2(0, 5), 0);
        // Without any direction the answer is 180, where std::atan2 would give 0.
        QCOMPARE(m_display->issp_Atan2(0, 0), 180);
        QCOMPARE(m_display->issp_Atan2(0, -5), 180);
        QCOMPARE(m_display->issp_Atan2(5, 5), 45);
        // Angles run from 0 upwards, so a quarter turn to the negative side is 270 and not -90.
        QCOMPARE(m_display->issp_Atan2(-5, 0), 270);
        // The root of a negative number has to be real; std::pow with an exponent of 1/3 would
        // give NaN.
        QVERIFY(std::abs(m_display->issp_cuberoot(-27.0) + 3.0) < 1e-9);
        QVERIFY(std::abs(double(m_display->issp_lcuberoot(2.0)) - 1.2599210498948732) < 1e-12);
    }
};

QTEST_MAIN(tst_FxSurround)
#include "tst_fxsurround.moc"
