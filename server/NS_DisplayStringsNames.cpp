// The name tables: which sources, destinations and patch descriptors a widget lists, in the
// console's order. Each table is a list of segments so it reads as the console names it.
#include "server/NS_DisplayStringsData.h"

#include <string>
#include <vector>

namespace NS_DisplayStringsData {

namespace {

// How a segment becomes entries; expandOne has one case for each kind. A kind without a case there
// would add nothing, and every later entry of its table would move to a lower value.
enum class Kind
{
    Lit,     // the text itself
    Run,     // prefix a .. prefix b (descending when a > b)
    Paired,  // prefix n, prefix n + k, for n from a to b
    Letters, // prefix 'a' .. prefix 'b'
    LR,      // prefix n mid "L", prefix n mid "R", for n from a to b
    Grid,    // prefix n "-1" .. prefix n "-k", for n from a to b
    // The three tails stand for endings that several tables share. They read no other field of the
    // segment; their entries come from insTail, fxTail and shortFxTail.
    InsTail,
    FxTail,
    ShortFxTail,
};

// One step in the description of a table, expanded to text only in expandOne. The kind decides
// which fields count. The text is held by pointer, so it must live until the tables are built, as
// string literals do.
struct Seg
{
    Kind kind;
    const char* text = "";
    // First and last number, both included. For Letters they hold character codes, and for Lit and
    // the tails they are not read.
    int a = 0;
    int b = 0;
    // For Paired the distance from a number to its partner, for Grid how many entries each number
    // gets.
    int k = 0;
    // Read by LR only, between number and side: a space gives "MTX1 L" in table 39, the empty
    // default gives "ST1L" in table 42.
    const char* mid = "";
};

Seg lit(const char* t)
{
    return {Kind::Lit, t};
}
Seg run(const char* p, int a, int b)
{
    return {Kind::Run, p, a, b};
}
// b is the last number that leads a pair, not the highest one named: 1, 16, 16 ends with 16 and
// 32.
Seg paired(const char* p, int a, int b, int k)
{
    return {Kind::Paired, p, a, b, k};
}
Seg letters(const char* p, char a, char b)
{
    return {Kind::Letters, p, a, b};
}
Seg lr(const char* p, int a, int b, const char* mid = "")
{
    return {Kind::LR, p, a, b, 0, mid};
}
Seg grid(const char* p, int a, int b, int k)
{
    return {Kind::Grid, p, a, b, k};
}
// Markers without text of their own. A table places one where the shared ending belongs, and
// expandOne puts the entries there.
const Seg kIns{Kind::InsTail};
const Seg kFx{Kind::FxTail};
const Seg kShortFx{Kind::ShortFxTail};

// The description of one table, from which nameTables builds the array that widgets read.
struct NameTable
{
    std::vector<int> numbers; // the numbers that share this one table
    // Expanded in this order, and an entry's position is the value that shows it. Adding, removing
    // or moving a segment therefore changes the words of every value behind it.
    std::vector<Seg> segments;
    // Stored behind the end marker and so not counted as an entry; tableEntry shows it for a value
    // out of range.
    const char* fallback;
};

// The tables, in the console's numbering. "Table37" for 38 is the console's own text.
const std::vector<NameTable>& nameTableList()
{
    // Tables 20 to 23 each hold 155 entries, and 2100 to 2103 each hold 251, so a value stays in
    // range when a widget changes between the tables of one group. What differs is the name at a
    // position: value 14 is INSCH2 in table 20 and INSCH17 in table 21. An edit to one of them
    // should keep the count equal.
    static const std::vector<NameTable> list = {
        {{4}, {run("L", 63, 1), lit("Center"), run("R", 1, 63)}, "Table 4"},
        {{19},
         {lit("NONE"), run("AD", 1, 24), run("S1-", 1, 16), run("ADAT", 1, 8), run("S2-", 9, 16),
          run("S3-", 1, 16), run("S4-", 1, 16), run("S5-", 1, 16), run("S6-", 1, 16), kFx,
          lr("2TD", 1, 3), lr("2TA", 1, 2), run("BUS", 1, 8), run("AUX", 1, 12)},
         "Table 19"},
        {{20}, {lit("NONE"), run("AUX", 1, 12), run("INSCH", 1, 96), kIns, kShortFx}, "Table 20"},
        // Paired, the inserts are named as the console pairs its channels, CH1 with CH17 up to
        // CH16 with CH32, so that the effect inputs name a channel as its outputs (2101) do.
        {{21},
         {lit("NONE"), run("AUX", 1, 12), paired("INSCH", 1, 16, 16), run("INSCH", 33, 96), kIns,
          kShortFx},
         "Table 21"},
        {{22},
         {lit("NONE"), run("AUX", 1, 12), run("INSCH", 1, 48), paired("INSCH", 49, 72, 24), kIns,
          kShortFx},
         "Table 22"},
        {{23},
         {lit("NONE"), run("AUX", 1, 12), paired("INSCH", 1, 16, 16), run("INSCH", 33, 48),
          paired("INSCH", 49, 72, 24), kIns, kShortFx},
         "Table 23"},
        {{24},
         {lit("NONE"), run("S1-", 1, 16), run("ADAT-", 1, 8), run("S2-", 9, 16), run("S3-", 1, 16),
          run("S4-", 1, 16), run("S5-", 1, 16), run("S6-", 1, 16), run("OMNI", 1, 8),
          lr("2TD", 1, 3)},
         "Table 24"},
        {{2100},
         {lit("NONE"), run("CH", 1, 32), lr("STIN", 1, 4), run("CH", 41, 96), run("INSCH", 1, 96),
          kIns, kFx},
         "Table2100"},
        {{2101},
         {lit("NONE"), paired("CH", 1, 16, 16), lr("STIN", 1, 4), run("CH", 41, 96),
          paired("INSCH", 1, 16, 16), run("INSCH", 33, 96), kIns, kFx},
         "Table2101"},
        {{2102},
         {lit("NONE"), run("CH", 1, 48), paired("CH", 49, 72, 24), run("INSCH", 1, 48),
          paired("INSCH", 49, 72, 24), kIns, kFx},
         "Table2102"},
        {{2103},
         {lit("NONE"), paired("CH", 1, 24, 24), paired("CH", 49, 72, 24),
          paired("INSCH", 1, 24, 24), paired("INSCH", 49, 72, 24), kIns, kFx},
         "Table2103"},
        {{50},
         {run("CH", 1, 32), lr("ST IN ", 1, 4), run("AUX", 1, 8), run("BUS", 1, 8), lit("STEREO-L"),
          lit("STEREO-R")},
         "Table50"},
        {{51},
         {paired("CH", 1, 16, 16), lr("ST IN ", 1, 4), run("AUX", 1, 8), run("BUS", 1, 8),
          lit("STEREO-L"), lit("STEREO-R")},
         "Table51"},
        {{37},
         {run("CH", 1, 32), lr("ST", 1, 4), run("AUX", 1, 8), run("BUS", 1, 8), lit("STEREO-L"),
          lit("STEREO-R"), run("RMT-", 1, 16)},
         "Table37"},
        {{38},
         {run("CH", 1, 48), run("BUS", 1, 8), run("AUX", 1, 8), lit("STEREO-L"), lit("STEREO-R"),
          run("RMT1-", 1, 16)},
         "Table37"},
        {{39}, {lr("MTX", 1, 4, " ")}, "Table39"},
        {{40}, {letters("Grp", 'A', 'H'), letters("Grp", 'Q', 'T')}, "Table40"},
        {{41}, {letters("Group", 'A', 'H'), letters("Group", 'Q', 'T')}, "Table41"},
        {{42}, {lr("ST", 1, 4)}, "Table42"},
        {{130}, {run("CH", 1, 32), lr("ST IN ", 1, 4)}, "Table130"},
        {{131}, {paired("CH", 1, 16, 16), lr("ST IN ", 1, 4)}, "Table131"},
        {{138}, {run("CH", 1, 56)}, "Table138"},
        {{148},
         {run("BUS ", 1, 8), run("AUX ", 1, 8), lit("STEREO L"), lit("STEREO R"), lit("Surr L"),
          lit("Surr R"), lit("Surr Ls"), lit("Surr Rs"), lit("Surr C"), lit("Surr SW"),
          lit("Surr Ls2"), lit("Surr Rs2"), lit("CR L"), lit("CR R")},
         "Table148"},
        {{1000}, {lit("Self"), run("CH", 1, 12), run("AUX", 1, 8)}, "Table 1000"},
        {{1001}, {lit("Self"), run("CH", 13, 24), run("AUX", 1, 8)}, "Table 1001"},
        {{1002}, {lit("Self"), run("CH", 25, 32), run("AUX", 1, 8)}, "Table 1002"},
        {{1010}, {lit("Self"), paired("CH", 1, 6, 16), run("AUX", 1, 8)}, "Table 1010"},
        {{1011}, {lit("Self"), paired("CH", 7, 12, 16), run("AUX", 1, 8)}, "Table 1011"},
        {{1012}, {lit("Self"), paired("CH", 13, 16, 16), run("AUX", 1, 8)}, "Table 1012"},

        // The patch matrix canvas reads these descriptors; their grammar is the canvas's.
        {{140},
         {lit("CH;32;NUM;\t\t00;FEkInputChannelName/kChannelNameLong1;16;1"),
          lit("STEREO;8;NUMLR;\t00;FEkStereoInChannelName/kChannelNameLong1;16;1"),
          lit("CAS BUS;8;NUM"), lit("CAS AUX;8;NUM"), lit("CAS ST;2;LR"), lit("CAS SOLO;2;LR")},
         "Table140"},
        {{141},
         {lit("BUS;8;NUM;\t\t00;FEkBusModuleName/kBusModuleNameLong1;16;0"),
          lit("AUX;8;NUM;\t\t00;FEkAUXModuleName/kAUXModuleNameLong1;16;0"),
          lit("STEREO-;2;LR;\t00;FEkStereoOutModuleName/kStOutModuleNameLong1;16;0"),
          lit("CAS BUS;8;NUM"), lit("CAS AUX;8;NUM"), lit("CAS ST-;2;LR"), lit("CAS SOLO;2;LR")},
         "Table141"},
        {{142, 143},
         {lit("CH;32;NUM;\t\t00;FEkInputChannelName/kChannelNameLong1;16;1"),
          lit("BUS;8;NUM;\t\t00;FEkBusModuleName/kBusModuleNameLong1;16;0"),
          lit("AUX;8;NUM;\t\t00;FEkAUXModuleName/kAUXModuleNameLong1;16;0"),
          lit("STEREO-;2;LR;\t00;FEkStereoOutModuleName/kStOutModuleNameLong1;16;0")},
         "Table142"},
        {{144}, {lit("CH;32;NUM;\t\t00;FEkInputChannelName/kChannelNameLong1;16;1")}, "Table144"},
        {{150},
         {lit("AD IN;16;NUM;\t00;FEkSetupPortNameAD/kNameADLong1;16;0"),
          lit("ADAT;8;NUM;ADAT IN %n"),
          lit("SLOT;16;NUM;\t\t00;FEkSetupPortNameSlotIn/kNameSlotInLong1;16;0"),
          lit("USB;16;NUM;USB IN %n"), lit("FX1;2;NUM;Effect1 OUT %n"),
          lit("FX2;2;NUM;Effect2 OUT %n"), lit("FX3;2;NUM;Effect3 OUT %n"),
          lit("FX4;2;NUM;Effect4 OUT %n"),
          lit("2TD;2;LR;\t\t00;FEkSetupPortNameD2TrIn/kNameD2TrInLong1;16;0")},
         "Table150"},
        {{151, 154},
         {lit("ADAT;8;NUM;ADAT OUT %n"),
          lit("SLOT;16;NUM;\t\t00;FEkSetupPortNameSlotOut/kNameSlotOutLong1;16;0"),
          lit("USB;16;NUM;USB OUT %n"),
          lit("OMNI OUT;4;NUM;\t00;FEkSetupPortNameOmniOut/kNameOmniOutLong1;16;0"),
          lit("2TD;2;LR;\t\t00;FEkSetupPortNameD2TrOut/kNameD2TrOutLong1;16;0")},
         "Table151"},
        {{152},
         {lit("ADAT;8;NUM;ADAT OUT %n"),
          lit("SLOT;16;NUM;\t\t00;FEkSetupPortNameSlotOut/kNameSlotOutLong1;16;0"),
          lit("USB;16;NUM;USB OUT %n"), lit("FX1;2;NUM;Effect1 IN %n"),
          lit("FX2;2;NUM;Effect2 IN %n"), lit("FX3;2;NUM;Effect3 IN %n"),
          lit("FX4;2;NUM;Effect4 IN %n"),
          lit("OMNI OUT;4;NUM;\t00;FEkSetupPortNameOmniOut/kNameOmniOutLong1;16;0"),
          lit("2TD;2;LR;\t\t00;FEkSetupPortNameD2TrOut/kNameD2TrOutLong1;16;0")},
         "Table152"},
        {{153},
         {lit("AD IN;16;NUM;\t00;FEkSetupPortNameAD/kNameADLong1;16;0"),
          lit("ADAT;8;NUM;ADAT IN %n"),
          lit("SLOT;16;NUM;\t\t00;FEkSetupPortNameSlotIn/kNameSlotInLong1;16;0"),
          lit("USB;16;NUM;USB IN %n"), lit("FX1;2;NUM;Effect1 OUT %n"),
          lit("FX2;2;NUM;Effect2 OUT %n"), lit("FX3;2;NUM;Effect3 OUT %n"),
          lit("FX4;2;NUM;Effect4 OUT %n"),
          lit("2TD;2;LR;\t\t00;FEkSetupPortNameD2TrIn/kNameD2TrInLong1;16;0")},
         "Table153"},
        {{160},
         {lit("00;40;FEkChannelInput/kChannelIn;0;0"),
          lit("00;8;FEkBusCascadeInput/kBusCascadeIn;0;0"),
          lit("00;8;FEkAUXCascadeInput/kBusCascadeIn;0;0"),
          lit("00;2;FEkStereoCascadeInput/kBusCascadeIn;0;0"),
          lit("00;2;FEkSoloCascadeInput/kBusCascadeIn;0;0"), lit("MASK;16;0;8;40"),
          lit("MASK;48;0;8;40"), lit("MASK;72;0;48;40"), lit("MASK;122;0;6;40"),
          lit("MASK;130;0;6;40"), lit("MASK;140;0;8;40"), lit("MASK;16;40;4;20"),
          lit("MASK;44;40;8;20"), lit("MASK;54;40;2;20"), lit("BLANK;40;40;24;20"),
          lit("TRANS;16;0;16;256;8"), lit("TRANS;32;0;8;256;-16")},
         "Table160"},
        {{161},
         {lit("01;01;FEkSlotOutput/kSlotOut%1;1;8"), lit("00;01;FEkSlotOutput/kSlotOut%1;1;16"),
          lit("02;01;FEkSlotOutput/kSlotOut%1;1;16"), lit("00;04;FEkOmniOutput/kOmniOut;0;0"),
          lit("00;02;FEkDigital2trOut/kDigital2trOutIndex;0;0"), lit("MASK;0;16;44;12"),
          lit("MASK;0;30;44;136"), lit("MASK;44;16;2;12"), lit("MASK;44;30;2;128"),
          lit("BLANK;24;18;16;20")},
         "Table161"},
        {{162},
         {lit("01;01;FEkSlotOutput/kSlotOut%1;1;8"), lit("00;01;FEkSlotOutput/kSlotOut%1;1;16"),
          lit("02;01;FEkSlotOutput/kSlotOut%1;1;16"), lit("00;04;FEkEffectInput/kEffectIn%1;1;2"),
          lit("00;04;FEkOmniOutput/kOmniOut;0;0"),
          lit("00;02;FEkDigital2trOut/kDigital2trOutIndex;0;0"), lit("MASK;0;0;40;30"),
          lit("MASK;0;62;40;64"), lit("MASK;0;142;40;12"), lit("MASK;0;156;40;256"),
          lit("MASK;40;0;8;12"), lit("MASK;40;44;8;64"), lit("MASK;40;124;8;12"),
          lit("MASK;48;0;6;30"), lit("MASK;48;62;6;64"), lit("MASK;48;142;6;12"),
          lit("MASK;48;156;6;256")},
         "Table162"},
        {{163},
         {lit("00;32;FEkChannelInsertInput/kChannelInsert;0;0"),
          lit("00;08;FEkBusInsertInput/kBusInsertIn;0;0"),
          lit("00;08;FEkAUXInsertInput/kAUXInsertIn;0;0"),
          lit("00;02;FEkStereoInsertInput/kStereoInsertIn;0;0"), lit("MASK;16;0;8;256"),
          lit("MASK;48;0;8;256"), lit("MASK;72;0;48;256"), lit("MASK;122;0;6;256"),
          lit("MASK;130;0;6;256"), lit("MASK;140;0;8;256"), lit("TRANS;16;0;16;256;8"),
          lit("TRANS;32;0;8;256;-16")},
         "Table163"},
        {{164},
         {lit("00;32;FEkDirectOut/kDirectOutIndex;0;0"), lit("MASK;24;0;8;256"),
          lit("MASK;48;0;48;256"), lit("MASK;100;0;4;256"), lit("TRANS;0;0;16;256;8"),
          lit("TRANS;16;0;8;256;-16")},
         "Table164"},
    };
    return list;
}

// Declared ahead because expandOne and expand call each other: a tail is itself a list of
// segments. The recursion ends after one level, as no tail contains another tail.
void expand(const std::vector<Seg>& segments, std::vector<std::string>& out);

const std::vector<Seg>& insTail()
{
    // 30 entries: 8 + 12 + 4 × 2 + 2. Tables with kIns shift everything after it if this number
    // changes.
    static const std::vector<Seg> t = {run("INSBUS", 1, 8), run("INSAUX", 1, 12),
                                       lr("INSMTX", 1, 4), lit("INSSTL"), lit("INSSTR")};
    return t;
}

const std::vector<Seg>& fxTail()
{
    // FX1 and FX2 get eight names each, FX3 to FX8 two each: 16 + 12 = 28 entries.
    static const std::vector<Seg> t = {run("FX1-", 1, 8), run("FX2-", 1, 8), grid("FX", 3, 8, 2)};
    return t;
}

const std::vector<Seg>& shortFxTail()
{
    // Two names for each of the eight, FX1-1, FX1-2, FX2-1 up to FX8-2: 16 entries, where the long
    // tail has 28.
    static const std::vector<Seg> t = {grid("FX", 1, 8, 2)};
    return t;
}

// Appends the entries of one segment to out and leaves those already there alone, so that
// successive segments lie end to end.
void expandOne(const Seg& s, std::vector<std::string>& out)
{
    // A string rather than the bare pointer: in the Letters case, adding a character to a pointer
    // would move it instead of appending the letter.
    const std::string p = s.text;
    switch (s.kind) {
    case Kind::Lit:
        // Copied unread, with its tabs and semicolons, which is how the descriptors of tables 140
        // to 164 reach their reader unchanged.
        out.push_back(p);
        break;
    case Kind::Run:
        // Both ends are included, and equal ends give one entry. Table 4 needs the descending
        // branch: L63 to L1 take values 0 to 62, Center is 63, and R1 to R63 take 64 to 126.
        if (s.a <= s.b)
            for (int n = s.a; n <= s.b; ++n)
                out.push_back(p + std::to_string(n));
        else
            for (int n = s.a; n >= s.b; --n)
                out.push_back(p + std::to_string(n));
        break;
    case Kind::Paired:
        // Partners are neighbours in the table: 7, 12, 16 gives CH7, CH23, CH8, CH24 and so on to
        // CH12, CH28, twelve entries. No name comes twice as long as b - a is less than k.
        for (int n = s.a; n <= s.b; ++n) {
            out.push_back(p + std::to_string(n));
            out.push_back(p + std::to_string(n + s.k));
        }
        break;
    case Kind::Letters:
        // Counts through the character codes, so a range must be consecutive letters. Table 40
        // needs two ranges for that reason: GrpA to GrpH are values 0 to 7, and GrpQ follows at 8.
        for (int c = s.a; c <= s.b; ++c)
            out.push_back(p + char(c));
        break;
    case Kind::LR:
        // Left comes before right for each number, so within the segment the left side of n is at
        // 2 × (n - a): in table 42, ST3L is value 4 and ST3R is 5.
        for (int n = s.a; n <= s.b; ++n) {
            out.push_back(p + std::to_string(n) + s.mid + "L");
            out.push_back(p + std::to_string(n) + s.mid + "R");
        }
        break;
    case Kind::Grid:
        // The number changes slowest: 3, 8, 2 gives FX3-1, FX3-2, FX4-1 and ends with FX8-2,
        // twelve entries.
        for (int n = s.a; n <= s.b; ++n)
            for (int i = 1; i <= s.k; ++i)
                out.push_back(p + std::to_string(n) + "-" + std::to_string(i));
        break;
    case Kind::InsTail:
        // The tail goes into the same list, so its entries continue the numbering of the table
        // around it.
        expand(insTail(), out);
        break;
    case Kind::FxTail:
        expand(fxTail(), out);
        break;
    case Kind::ShortFxTail:
        expand(shortFxTail(), out);
        break;
    }
}

// Expands a table or a tail in segment order. It does not clear out first, which the tails rely
// on: they are called with a table already half filled.
void expand(const std::vector<Seg>& segments, std::vector<std::string>& out)
{
    for (const Seg& s : segments)
        expandOne(s, out);
}

// One expanded table: the strings own the text, the pointers are the table as widgets read it.
struct Built
{
    // The entries in order with the fallback last; there is no end marker here.
    std::vector<std::string> strings;
    // Points into strings, with the null marker put between the last entry and the fallback. It
    // holds good only while the strings neither change nor move.
    std::vector<const char*> pointers;
};

} // namespace

// Expands every description once, then lists each number with its table. The registry keeps the
// bare pointers it gets from here.
std::vector<RegisteredStrings> nameTables()
{
    // Static, because the pointers handed out must outlive this call; a later call gets the same
    // arrays instead of building new ones.
    static const std::vector<Built> built = [] {
        std::vector<Built> all;
        // Room for every table at once, so the finished ones are not moved about while others are
        // added.
        all.reserve(nameTableList().size());
        for (const NameTable& t : nameTableList()) {
            Built b;
            expand(t.segments, b.strings);
            b.strings.push_back(t.fallback);
            // Pointers are taken only after the last string is in. A growing vector moves its
            // strings, and short ones usually keep their characters inside the string object, so
            // earlier pointers would dangle. The bound i + 1 leaves out the fallback, which is the
            // last string.
            for (std::size_t i = 0; i + 1 < b.strings.size(); ++i)
                b.pointers.push_back(b.strings[i].c_str());
            // This null ends the count in maxStringIndex, and the fallback must come directly
            // behind it. Table 39 has eight entries at 0 to 7, the null at 8 and "Table39" at 9,
            // where tableEntry reads it as table[8 + 1].
            b.pointers.push_back(nullptr);
            b.pointers.push_back(b.strings.back().c_str());
            // Moved, not copied: the move hands over the vector's storage, so the strings stay
            // where the pointers expect them. A copy would have new strings and pointers to the
            // old ones.
            all.push_back(std::move(b));
        }
        return all;
    }();
    std::vector<RegisteredStrings> out;
    // built has one element for each description, in the same order, so one index serves both.
    // Numbers that share a table get the same pointer, as 142 and 143 do.
    for (std::size_t i = 0; i < built.size(); ++i)
        for (int number : nameTableList()[i].numbers)
            out.push_back({number, built[i].pointers.data()});
    return out;
}

} // namespace NS_DisplayStringsData
