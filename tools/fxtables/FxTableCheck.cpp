/*
 * Checks the tables read by FxTableSource in stages and gathers the complaints in m_errors instead
 * of stopping at the first. Types and controls come first, because layout groups are judged by the
 * types' word counts and the controls' maxima. Positions and defaults come last and index the
 * layouts that the group stage has stored. Along the way the stages fill the layout, position and
 * default-word tables, which are meant to be read only after run() has returned true.
 */
#include "FxTableCheck.h"

#include <set>

namespace {

using Where = FxTableSource::Where;

// A byte from 0x80 up fails either way: it is negative where char is signed and above 0x7E where
// it is not. An empty text passes, so callers test for that themselves.
bool printable(const std::string& text)
{
    for (char c : text) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

// The types that have a factory setting, in the order of the default table.
std::vector<int> defaultTypes()
{
    // The runs give 43 + 1 + 9 + 3 = 56 types, which is kDefaults. A type's place here is the
    // index of its record: type 49 is record 43 and type 67 is record 55.
    std::vector<int> types;
    for (int t = 0; t <= 42; ++t)
        types.push_back(t);
    types.push_back(49);
    for (int t = 52; t <= 60; ++t)
        types.push_back(t);
    for (int t = 65; t <= 67; ++t)
        types.push_back(t);
    return types;
}

} // namespace

void FxTableCheck::error(const Where& w, const std::string& message)
{
    m_errors.push_back(FxTableSource::where(w) + ": " + message);
}

void FxTableCheck::error(const std::string& message)
{
    m_errors.push_back("fxtables: " + message);
}

// A maximum of 16383 still fits one 14-bit word, 16384 needs two. Callers pass raw layout entries,
// so the range test is part of the answer: kMark and the -1 for "no word before" are no rows and
// give false.
bool FxTableCheck::twoWord(int row) const
{
    return row >= 0 && row < int(m_source.controls().size()) &&
           m_source.controls()[std::size_t(row)].maximum >= kTwoWord;
}

// The early returns protect the indexing in later stages. Types and controls do not depend on each
// other, so both report before the first return; likewise checkDefaults needs the layouts but not
// the positions, and runs even if checkPositions found errors.
bool FxTableCheck::run()
{
    checkTypes();
    checkControls();
    if (!m_errors.empty())
        return false;
    checkGroups();
    if (!m_errors.empty())
        return false;
    checkPositions();
    checkDefaults();
    return m_errors.empty();
}

// When this passes, types()[t] is type t for every t from 0 to 67, and the later stages look types
// up that way.
void FxTableCheck::checkTypes()
{
    const auto& types = m_source.types();
    if (int(types.size()) != kTypes)
        error("fxtypes.txt holds " + std::to_string(types.size()) + " types, the console has " +
              std::to_string(kTypes));
    std::set<int> counted4;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto& t = types[i];
        if (t.type != int(i))
            error(t.where, "type " + std::to_string(t.type) + " is out of order, expected " +
                               std::to_string(i));
        if (t.name.empty() || t.name.size() > 16 || !printable(t.name))
            error(t.where, "the type name \"" + t.name + "\" is not 1 to 16 printable characters");
        if (t.group < 0 || t.group >= kGroups)
            error(t.where, "layout group " + std::to_string(t.group) + " is not 0 to 61");
        if (t.words < 1 || t.words > kWords)
            error(t.where, "word count " + std::to_string(t.words) + " is not 1 to 32");
        // 255 stands for a tempo row written as "-".
        if ((t.tempoRow < 0 || t.tempoRow >= kTempoRows) && t.tempoRow != 255)
            error(t.where, "tempo row " + std::to_string(t.tempoRow) + " is not 0 to 27 or -");
        if (t.inputCode < 0 || t.inputCode > 255 || t.outputCode < 0 || t.outputCode > 255)
            error(t.where, "the input and output codes are bytes");
        if (t.count != 1 && t.count != 4)
            error(t.where, "count " + std::to_string(t.count) + " is neither 1 nor 4");
        if (t.count == 4)
            counted4.insert(t.type);
    }
    // The rows below are picked by index, up to 61, so a short list must not get this far.
    if (!m_errors.empty())
        return;
    // Rows the rest of the effect display leans on.
    const auto& lcr = types[10];
    if (lcr.name != "DELAY LCR" || lcr.words != 20 || lcr.tempoRow != 3)
        error(lcr.where, "type 10 is DELAY LCR with 20 words and tempo row 3");
    if (types[41].name != "FREEZE" || types[41].group != 37)
        error(types[41].where, "type 41 is FREEZE in layout group 37");
    if (types[61].name != "M.BAND COMP." || types[61].group != 55)
        error(types[61].where, "type 61 is M.BAND COMP. in layout group 55");
    if (counted4 != std::set<int>{43, 44, 50, 51})
        error("count 4 belongs to types 43, 44, 50 and 51 exactly");
}

// When this passes, controls()[row] is the control of that row, which twoWord() and checkDefaults
// rely on.
void FxTableCheck::checkControls()
{
    const auto& controls = m_source.controls();
    if (int(controls.size()) != kControls)
        error("fxcontrols.txt holds " + std::to_string(controls.size()) +
              " controls, the console has " + std::to_string(kControls));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& c = controls[i];
        if (c.row != int(i))
            error(c.where, "control " + std::to_string(c.row) + " is out of order, expected " +
                               std::to_string(i));
        if (c.name.empty() || c.name.size() > 8 || !printable(c.name))
            error(c.where, "the control name \"" + c.name +
                               "\" is not 1 to 8 printable "
                               "characters");
        if (c.unit.size() != 2)
            error(c.where, "the unit \"" + c.unit + "\" is not 2 characters");
        if (c.decimals < 0 || c.decimals > 2)
            error(c.where, "decimals " + std::to_string(c.decimals) + " are not 0 to 2");
        if (c.offset < -32768 || c.offset > 32767)
            error(c.where, "the offset " + std::to_string(c.offset) + " is not 16-bit");
        if (c.formatter != 255 && (c.formatter < 0 || c.formatter >= kFormatters))
            error(c.where, "formatter " + std::to_string(c.formatter) + " is not 0 to 95 or -");
        // Two 14-bit words hold at most 28 bits.
        if (c.maximum < 1 || c.maximum > (1L << 28) - 1)
            error(c.where, "the maximum " + std::to_string(c.maximum) + " is not 1 to 268435455");
        // A lookup has the kind kNumber and is told apart by its flag alone. The rule works both
        // ways: these controls must name a formatter, while plain numbers, signed numbers and
        // notes must not.
        const bool needsFormatter =
            c.lookup || c.kind == FxTableSource::kTextAndUnit || c.kind == FxTableSource::kText ||
            c.kind == FxTableSource::kSecondText || c.kind == FxTableSource::kRatio;
        if (needsFormatter && c.formatter == 255)
            error(c.where, "the kind takes its text or numbers from a formatter, and none is "
                           "named");
        if (!needsFormatter && c.formatter != 255)
            error(c.where, "a plain number or note names no formatter");
    }
    if (!m_errors.empty())
        return;
    // 262000 is above kTwoWord, so twoWord(kSampleRow) is true. The later stages therefore have to
    // single this row out where it stands as the second word of a pair.
    const auto& sample = controls[kSampleRow];
    if (sample.name != "[SAMPLE]" || sample.maximum != 262000)
        error(sample.where, "control 142 is [SAMPLE] with the maximum 262000");
}

// Makes sure that a layout is as long as the word count of each type using it, and that a two-word
// control is directly followed by a mark or [SAMPLE]. The later stages read and write layout words
// without testing either again.
void FxTableCheck::checkGroups()
{
    const auto& groups = m_source.groups();
    const auto& types = m_source.types();
    if (int(groups.size()) != kGroups)
        error("fxlayouts.txt holds " + std::to_string(groups.size()) +
              " layout groups, the console has " + std::to_string(kGroups));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto& g = groups[i];
        // m_layouts is filled by index, so index and group number have to agree.
        if (g.group != int(i)) {
            error(g.where, "group " + std::to_string(g.group) + " is out of order, expected " +
                               std::to_string(i));
            continue;
        }
        std::vector<int> users;
        for (const auto& t : types) {
            if (t.group == g.group) {
                users.push_back(t.type);
                if (int(g.entries.size()) != t.words)
                    error(g.where, "group " + std::to_string(g.group) + " lists " +
                                       std::to_string(g.entries.size()) + " words, type " +
                                       std::to_string(t.type) + " uses " + std::to_string(t.words));
            }
        }
        if (users.empty())
            error(g.where, "group " + std::to_string(g.group) + " is used by no type");
        if (g.entries.size() > std::size_t(kWords))
            error(g.where, "a group has at most 32 words");
        // An empty list leaves this true as well, so a group without entries is reported below
        // unless it is group 55.
        bool allMarks = true;
        for (int e : g.entries)
            allMarks = allMarks && e == kMark;
        if (g.group == 55 && !allMarks)
            error(g.where, "group 55 (M.BAND COMP.) holds only continuation marks");
        if (allMarks && g.group != 55)
            error(g.where, "only group 55 is made of continuation marks");
        // Group 55 has no controls to pair up, and each of its marks would fail the tests below.
        if (allMarks)
            continue;
        for (std::size_t k = 0; k < g.entries.size(); ++k) {
            const int e = g.entries[k];
            const std::string at =
                "group " + std::to_string(g.group) + " word " + std::to_string(k);
            if (e != kMark && (e < 0 || e >= kControls)) {
                error(g.where,
                      at + " names control " + std::to_string(e) + ", which does not exist");
                continue;
            }
            // With -1 before the first word, a group cannot open with a mark or [SAMPLE]. A mark
            // after a mark fails too, since kMark is no control row: two-word control, mark, mark
            // is reported at the third entry.
            const int before = k > 0 ? g.entries[k - 1] : -1;
            if (e == kMark && !twoWord(before))
                error(g.where, at + " is a continuation mark without a two-word parameter "
                                    "before it");
            if (e == kSampleRow && !twoWord(before))
                error(g.where, at + " is the [SAMPLE] mark without a two-word point before it");
            if (e != kMark && e != kSampleRow && twoWord(e) &&
                (k + 1 >= g.entries.size() ||
                 (g.entries[k + 1] != kMark && g.entries[k + 1] != kSampleRow)))
                error(g.where, at + " is the two-word control " + std::to_string(e) +
                                   " and is not followed by a continuation mark");
        }
    }
    // This runs even after errors, hence the bounds on both loops. Entries past the group's last
    // word keep kMark: a group of 20 words has marks in entries 20 to 31.
    m_layouts.assign(std::size_t(kGroups), Row{});
    for (std::size_t i = 0; i < groups.size() && i < std::size_t(kGroups); ++i) {
        m_layouts[i].fill(kMark);
        for (std::size_t k = 0; k < groups[i].entries.size() && k < std::size_t(kWords); ++k)
            m_layouts[i][k] = groups[i].entries[k];
    }
}

// The order matters: the rows give a word for each position, the reverse table is derived from
// them, the additions complete it, and only then must each word have a position.
void FxTableCheck::checkPositions()
{
    const auto& types = m_source.types();
    m_displayToOffset.assign(std::size_t(kTypes), Row{});
    m_offsetToDisplay.assign(std::size_t(kTypes), Row{});
    for (auto& r : m_displayToOffset)
        r.fill(255);
    for (auto& r : m_offsetToDisplay)
        r.fill(255);
    std::vector<const FxTableSource::Positions*> rowOf(std::size_t(kTypes), nullptr);
    for (const auto& p : m_source.positions()) {
        for (int t : p.types) {
            if (t < 0 || t >= kTypes) {
                error(p.where, "type " + std::to_string(t) + " does not exist");
                continue;
            }
            if (rowOf[std::size_t(t)])
                error(p.where, "type " + std::to_string(t) + " already has its positions at " +
                                   FxTableSource::where(rowOf[std::size_t(t)]->where));
            rowOf[std::size_t(t)] = &p;
        }
    }
    for (int t = 0; t < kTypes; ++t) {
        const auto* p = rowOf[std::size_t(t)];
        if (!p) {
            error("fxpositions.txt: type " + std::to_string(t) + " has no positions row");
            continue;
        }
        const auto& type = types[std::size_t(t)];
        const Row& layout = m_layouts[std::size_t(type.group)];
        const std::string of = "type " + std::to_string(t);
        if (p->offsets.size() > std::size_t(kWords)) {
            error(p->where, of + ": at most 32 positions");
            continue;
        }
        // The position of each word, -1 while unseen; it catches a word shown twice and feeds the
        // reverse table.
        std::vector<int> shownAt(std::size_t(kWords), -1);
        for (std::size_t pos = 0; pos < p->offsets.size(); ++pos) {
            const int ofs = p->offsets[pos];
            if (ofs == 255)
                continue;
            if (ofs < 0 || ofs >= type.words) {
                error(p->where, of + " position " + std::to_string(pos) + " shows word " +
                                    std::to_string(ofs) + ", beyond its " +
                                    std::to_string(type.words) + " words");
                continue;
            }
            // A two-word value is shown through its first word, so a mark may not have a position.
            // In group 55 this refuses every word, so its types can have only "-" here.
            if (layout[std::size_t(ofs)] == kMark) {
                error(p->where, of + " position " + std::to_string(pos) +
                                    " shows the second word " + std::to_string(ofs) +
                                    " of a two-word parameter");
                continue;
            }
            if (shownAt[std::size_t(ofs)] >= 0) {
                error(p->where, of + " shows word " + std::to_string(ofs) + " twice");
                continue;
            }
            shownAt[std::size_t(ofs)] = int(pos);
            m_displayToOffset[std::size_t(t)][pos] = ofs;
        }
        // From word to position: the second word of a pair goes to its first word's knob.
        Row& back = m_offsetToDisplay[std::size_t(t)];
        // The words go in ascending order because a second word copies the result of the one
        // before it. If words 4 and 5 are a pair and word 4 is shown at position 2, both get 2. In
        // group 55 word 0 stays at 255 and the others copy that.
        for (int w = 0; w < type.words; ++w) {
            const int e = layout[std::size_t(w)];
            if ((e == kMark || e == kSampleRow) && w > 0)
                back[std::size_t(w)] = back[std::size_t(w - 1)];
            else if (shownAt[std::size_t(w)] >= 0)
                back[std::size_t(w)] = shownAt[std::size_t(w)];
        }
    }
    // Additions set positions by word and follow the rows so that a clash is noticed. They may
    // fill an empty slot or repeat the position already there, but not change it. Position 255 is
    // refused because it means none.
    for (const auto& a : m_source.additions()) {
        for (int t : a.types) {
            if (t < 0 || t >= kTypes) {
                error(a.where, "type " + std::to_string(t) + " does not exist");
                continue;
            }
            for (const auto& [word, position] : a.wordToPosition) {
                if (word < 0 || word >= kWords || position < 0 || position > 254) {
                    error(a.where, "word " + std::to_string(word) + " or position " +
                                       std::to_string(position) + " is out of range");
                    continue;
                }
                int& slot = m_offsetToDisplay[std::size_t(t)][std::size_t(word)];
                if (slot != 255 && slot != position)
                    error(a.where, "type " + std::to_string(t) + " word " + std::to_string(word) +
                                       " is already at position " + std::to_string(slot));
                slot = position;
            }
        }
    }
    // An addition may supply what a row left out, so this test has to come after them. The loop
    // ends at the first type without a row, which has already been reported.
    for (int t = 0; t < kTypes && rowOf[std::size_t(t)]; ++t) {
        const auto& type = types[std::size_t(t)];
        const Row& layout = m_layouts[std::size_t(type.group)];
        for (int w = 0; w < type.words; ++w) {
            if (layout[std::size_t(w)] != kMark &&
                m_offsetToDisplay[std::size_t(t)][std::size_t(w)] == 255)
                error(rowOf[std::size_t(t)]->where, "type " + std::to_string(t) +
                                                        " shows its word " + std::to_string(w) +
                                                        " nowhere");
        }
    }
}

// Turns each factory setting into the words of its type. Values are listed in layout order, one
// per control, so a two-word control takes one value and fills two words. The result follows the
// order of the records, not the type numbers.
void FxTableCheck::checkDefaults()
{
    const auto& defaults = m_source.defaults();
    const auto& types = m_source.types();
    const auto& controls = m_source.controls();
    const std::vector<int> expected = defaultTypes();
    if (int(defaults.size()) != kDefaults)
        error("fxdefaults.txt holds " + std::to_string(defaults.size()) +
              " factory settings, the console has " + std::to_string(kDefaults));
    m_defaultWords.assign(defaults.size(), Row{});
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        const auto& d = defaults[i];
        const std::string of = "the setting of type " + std::to_string(d.type);
        // Surplus records have no expected type to compare with; the range test below keeps them
        // from indexing types out of bounds.
        if (i < expected.size() && d.type != expected[i]) {
            error(d.where, "type " + std::to_string(d.type) + " is out of order, expected " +
                               std::to_string(expected[i]));
            continue;
        }
        if (d.type < 0 || d.type >= kTypes)
            continue;
        if (d.title.empty() || d.title.size() > 16 || !printable(d.title))
            error(d.where, "the title \"" + d.title + "\" is not 1 to 16 printable characters");
        bool lower = false;
        for (char c : d.title)
            lower = lower || (c >= 'a' && c <= 'z');
        if (!lower)
            error(d.where, "the title \"" + d.title + "\" is to be in mixed case");
        if (d.mix != 100)
            error(d.where, of + " has the mix balance " + std::to_string(d.mix) +
                               "; every factory setting is 100");
        const auto& type = types[std::size_t(d.type)];
        const Row& layout = m_layouts[std::size_t(type.group)];
        Row& words = m_defaultWords[i];
        words.fill(0);
        // Counts values while w counts words, and the two drift apart at each pair: with a
        // two-word control, a mark and a one-word control, word 2 takes value 1.
        std::size_t next = 0;
        for (int w = 0; w < type.words; ++w) {
            const int row = layout[std::size_t(w)];
            // The second word of a pair is filled from the pair's single value. Any entry left
            // after this is a control row, as checkGroups has made sure, so it can index controls.
            if (row == kMark || (row == kSampleRow && w > 0 && twoWord(layout[std::size_t(w - 1)])))
                continue;
            const auto& control = controls[std::size_t(row)];
            if (next >= d.values.size()) {
                error(d.where, of + " gives no value for word " + std::to_string(w) + " (\"" +
                                   control.name + "\")");
                break;
            }
            const auto& given = d.values[next++];
            const std::string& name = given.control;
            const long value = given.value;
            // The name reveals a value left out or out of order. After a mismatch the remaining
            // values would be held against the wrong words, so the setting is given up.
            if (name != control.name) {
                error(given.where, of + " names \"" + name + "\" for word " + std::to_string(w) +
                                       ", which is \"" + control.name + "\"");
                break;
            }
            // The value is compared as written, without the control's offset. One out of range
            // leaves its word at 0, and the next ones are still checked.
            if (value < 0 || value > control.maximum) {
                error(given.where, of + ": \"" + name + "\" " + std::to_string(value) +
                                       " is beyond 0 to " + std::to_string(control.maximum));
                continue;
            }
            // The high 14 bits go first: 262000 becomes 15 and 16240, as 15 * 16384 + 16240 =
            // 262000. Word w + 1 exists because checkGroups demands an entry after a two-word
            // control.
            if (twoWord(row)) {
                words[std::size_t(w)] = int(value >> 14);
                words[std::size_t(w + 1)] = int(value & 0x3FFF);
            } else {
                words[std::size_t(w)] = int(value);
            }
        }
        if (next < d.values.size())
            error(d.where, of + " gives " + std::to_string(d.values.size() - next) +
                               " values more than the type has parameters");
        // The largest maximum allowed, 268435455, splits into 16383 and 16383, so words built from
        // checked values stay within 0x3FFF.
        for (int w : words) {
            if (w > 0x3FFF)
                error(d.where, of + " has a word beyond 14 bits");
        }
    }
}
