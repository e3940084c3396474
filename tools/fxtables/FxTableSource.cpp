/*
 * Reads the five effect table files of a directory into lists of typed records. Each line is split
 * into words, continuation lines are joined to their record, and each finished record goes to the
 * take function of its file, which converts the fields and stores the result. Problems are
 * collected with file and line, and reading goes on so that one run reports as many as it can.
 * Only the form is judged here; ranges, order and cross references are left to FxTableCheck.
 */
#include "FxTableSource.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

// Splits a line into words; a quoted word keeps its leading quote so that it can be told from
// a bare one, and may hold blanks, "\0" (a NUL), "\"" and "\\". A "#" outside quotes ends the
// line.
bool split(const std::string& line, std::vector<std::string>* out, std::string* problem)
{
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // The kept quote means that even "" yields a word that is not empty, which isQuoted()
            // recognises; the take functions drop the quote with substr(1).
            std::string word = "\"";
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // Apart from \0, an escaped character stands for itself, so \n gives the letter n.
                // A backslash that ends the line is kept as it is, and the quote is then reported
                // as unclosed.
                if (d == '\\' && i < line.size()) {
                    const char e = line[i++];
                    word += e == '0' ? '\0' : e;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                *problem = "unclosed quote";
                return false;
            }
            out->push_back(word);
        } else {
            // A quote or "#" ends a bare word even without a blank before it, so a"b" makes two
            // words.
            std::string word;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) &&
                   line[i] != '"' && line[i] != '#')
                word += line[i++];
            out->push_back(word);
        }
    }
    return true;
}

bool isQuoted(const std::string& word)
{
    return !word.empty() && word[0] == '"';
}

} // namespace

std::string FxTableSource::where(const Where& w)
{
    return w.file + ":" + std::to_string(w.line);
}

void FxTableSource::error(const Where& w, const std::string& message)
{
    m_errors.push_back(where(w) + ": " + message);
}

// Base 0 lets the prefix choose the base: 0x10 is 16 and 010 is 8. The whole text must be used, so
// 12x is refused after two characters. When stol throws, used is 0, which cannot match a text that
// is not empty, and the same message covers both cases.
bool FxTableSource::number(const std::string& text, long* value, const Where& w, const char* what)
{
    if (text.empty() || isQuoted(text)) {
        error(w, std::string("expected a number for the ") + what);
        return false;
    }
    std::size_t used = 0;
    try {
        *value = std::stol(text, &used, 0);
    } catch (...) {
        used = 0;
    }
    if (used != text.size()) {
        error(w, std::string("\"") + text + "\" is not a number (" + what + ")");
        return false;
    }
    return true;
}

// "0-3,27": single types and ranges, comma separated.
bool FxTableSource::typeList(const std::string& text, std::vector<int>* types, const Where& w)
{
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        // Without a dash, find() gives npos and substr(0, npos) is the whole part, so 27 becomes
        // the range 27 to 27. "0-3,27" yields 0, 1, 2, 3, 27. A leading minus leaves the first
        // number empty and is refused.
        const std::size_t dash = part.find('-');
        long first = 0;
        long last = 0;
        if (!number(part.substr(0, dash), &first, w, "type"))
            return false;
        last = first;
        if (dash != std::string::npos && !number(part.substr(dash + 1), &last, w, "type"))
            return false;
        if (last < first) {
            error(w, "the type range \"" + part + "\" runs backwards");
            return false;
        }
        for (long t = first; t <= last; ++t)
            types->push_back(int(t));
    }
    if (types->empty()) {
        error(w, "no types named");
        return false;
    }
    return true;
}

bool FxTableSource::read(const std::string& directory)
{
    const std::string dir =
        directory.empty() || directory.back() == '/' ? directory : directory + "/";
    // The call stands before "&& ok" in the lines below, so each file is read and reported on even
    // when an earlier one has failed.
    bool ok = readFile(dir + "fxtypes.txt", 'T', &FxTableSource::takeType);
    ok = readFile(dir + "fxlayouts.txt", 'G', &FxTableSource::takeGroup) && ok;
    ok = readFile(dir + "fxcontrols.txt", 'C', &FxTableSource::takeControl) && ok;
    ok = readFile(dir + "fxpositions.txt", 'P', &FxTableSource::takePositions) && ok;
    ok = readFile(dir + "fxdefaults.txt", 'D', &FxTableSource::takeDefault) && ok;
    return ok && m_errors.empty();
}

// A record is a line starting with its tag; an indented line continues the record before it.
bool FxTableSource::readFile(const std::string& path, char tag,
                             void (FxTableSource::*take)(const Tokens&, const Where&))
{
    std::ifstream in(path);
    if (!in) {
        m_errors.push_back(path + ": cannot be read");
        return false;
    }
    // The lines run parallel to the words and give the line each word came from, as a record may
    // span several.
    struct Record
    {
        Tokens words;
        std::vector<int> lines;
        Where where;
    };
    std::vector<Record> records;
    std::string line;
    int number = 0;
    // m_errors is shared by all files, so success here means that its size has not grown since
    // this point.
    const std::size_t before = m_errors.size();
    while (std::getline(in, line)) {
        ++number;
        Tokens words;
        std::string problem;
        const Where w{path, number};
        if (!split(line, &words, &problem)) {
            error(w, problem);
            continue;
        }
        // Blank and comment lines are dropped before the test for indentation, so an indented
        // comment is not taken as a continuation.
        if (words.empty())
            continue;
        if (std::isspace(static_cast<unsigned char>(line[0]))) {
            if (records.empty())
                error(w, "a continuation line before any record");
            else {
                Record& r = records.back();
                r.words.insert(r.words.end(), words.begin(), words.end());
                r.lines.insert(r.lines.end(), words.size(), number);
            }
            continue;
        }
        // Additions share the positions file, so only there is a second tag accepted.
        const bool secondTag = tag == 'P' && words[0] == "A";
        if (words[0] != std::string(1, tag) && !secondTag) {
            error(w, "unknown record \"" + words[0] + "\"");
            continue;
        }
        records.push_back({words, std::vector<int>(words.size(), number), w});
    }
    // Records are handed over only after the whole file is read, because a later line may still
    // extend the last one. m_tokenLines has to be set before each call, since takeDefault looks up
    // its lines there.
    for (const Record& r : records) {
        m_tokenLines = r.lines;
        (this->*take)(r.words, r.where);
    }
    return m_errors.size() == before;
}

void FxTableSource::takeType(const Tokens& t, const Where& w)
{
    if (t.size() != 9) {
        error(w, "a type has 8 fields: type, name, group, words, tempo row, input and output "
                 "code, count");
        return;
    }
    Type r;
    long v[7] = {};
    if (!isQuoted(t[2])) {
        error(w, "the type name is to be quoted");
        return;
    }
    r.name = t[2].substr(1);
    const char* what[7] = {"type",       "layout group", "word count", "tempo row",
                           "input code", "output code",  "count"};
    // The indexes into t of the numeric fields; 0 is the tag and 2 the quoted name. The entries
    // match those of what and v, so i == 3 below is the tempo row.
    const int field[7] = {1, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 7; ++i) {
        if (i == 3 && t[field[i]] == "-") {
            v[i] = 255;
            continue;
        }
        if (!number(t[field[i]], &v[i], w, what[i]))
            return;
    }
    r.type = int(v[0]);
    r.group = int(v[1]);
    r.words = int(v[2]);
    r.tempoRow = int(v[3]);
    r.inputCode = int(v[4]);
    r.outputCode = int(v[5]);
    r.count = int(v[6]);
    r.where = w;
    m_types.push_back(r);
}

void FxTableSource::takeGroup(const Tokens& t, const Where& w)
{
    Group g;
    long v = 0;
    if (t.size() < 2 || !number(t[1], &v, w, "group"))
        return;
    g.group = int(v);
    for (std::size_t i = 2; i < t.size(); ++i) {
        if (t[i] == "-") {
            // This is FxTableCheck::kMark, the continuation mark.
            g.entries.push_back(65535);
            continue;
        }
        if (!number(t[i], &v, w, "control row"))
            return;
        g.entries.push_back(int(v));
    }
    g.where = w;
    m_groups.push_back(g);
}

void FxTableSource::takeControl(const Tokens& t, const Where& w)
{
    if (t.size() != 9) {
        error(w, "a control has 8 fields: row, name, unit, kind, decimals, offset, formatter, "
                 "maximum");
        return;
    }
    Control c;
    long row = 0, decimals = 0;
    if (!number(t[1], &row, w, "row"))
        return;
    if (!isQuoted(t[2]) || !isQuoted(t[3])) {
        error(w, "the control's name and unit are to be quoted");
        return;
    }
    c.row = int(row);
    c.name = t[2].substr(1);
    c.unit = t[3].substr(1);
    // "lookup" shares kNumber with "number"; the flag set below is what keeps them apart.
    static const std::pair<const char*, int> kinds[] = {
        {"number", kNumber}, {"lookup", kNumber}, {"signed", kSigned}, {"text+unit", kTextAndUnit},
        {"text", kText},     {"note", kNote},     {"ratio", kRatio},   {"text2", kSecondText}};
    bool known = false;
    for (const auto& [name, kind] : kinds) {
        if (t[4] == name) {
            c.kind = kind;
            c.lookup = t[4] == "lookup";
            known = true;
        }
    }
    if (!known) {
        error(w, "unknown kind \"" + t[4] + "\"");
        return;
    }
    // Stays at 255 when the field is "-", which FxTableCheck reads as no formatter.
    long formatter = 255;
    if (!number(t[5], &decimals, w, "decimals") || !number(t[6], &c.offset, w, "offset") ||
        (t[7] != "-" && !number(t[7], &formatter, w, "formatter")) ||
        !number(t[8], &c.maximum, w, "maximum"))
        return;
    c.decimals = int(decimals);
    c.formatter = int(formatter);
    c.where = w;
    m_controls.push_back(c);
}

void FxTableSource::takePositions(const Tokens& t, const Where& w)
{
    // The colon has to stand between blanks, because split() does not end a bare word at one.
    if (t.size() < 3 || t[2] != ":") {
        error(w, "expected \"" + t[0] + " <types> : ...\"");
        return;
    }
    std::vector<int> types;
    if (!typeList(t[1], &types, w))
        return;
    if (t[0] == "P") {
        Positions p;
        p.types = types;
        // The place in the list is the display position: "P 0-3 : 0 - 2" shows word 0 at position
        // 0, nothing (255) at position 1 and word 2 at position 2.
        for (std::size_t i = 3; i < t.size(); ++i) {
            long v = 255;
            if (t[i] != "-" && !number(t[i], &v, w, "word offset"))
                return;
            p.offsets.push_back(int(v));
        }
        p.where = w;
        m_positions.push_back(p);
        return;
    }
    Additions a;
    a.types = types;
    for (std::size_t i = 3; i < t.size(); ++i) {
        // "5=7" puts word 5 at position 7. If either side is empty, number() refuses it.
        const std::size_t eq = t[i].find('=');
        long word = 0, position = 0;
        if (eq == std::string::npos) {
            error(w, "expected <word>=<position>, not \"" + t[i] + "\"");
            return;
        }
        if (!number(t[i].substr(0, eq), &word, w, "word") ||
            !number(t[i].substr(eq + 1), &position, w, "position"))
            return;
        a.wordToPosition.push_back({int(word), int(position)});
    }
    a.where = w;
    m_additions.push_back(a);
}

void FxTableSource::takeDefault(const Tokens& t, const Where& w)
{
    Default d;
    long type = 0, mix = 0;
    if (t.size() < 4 || !number(t[1], &type, w, "type"))
        return;
    if (!isQuoted(t[2])) {
        error(w, "the title is to be quoted");
        return;
    }
    if (!number(t[3], &mix, w, "mix balance"))
        return;
    d.type = int(type);
    d.title = t[2].substr(1);
    d.mix = int(mix);
    // The first four words are tag, type, title and mix balance; the rest must pair up.
    if ((t.size() - 4) % 2 != 0) {
        error(w, "the values come in pairs: \"<control name>\" <value>");
        return;
    }
    for (std::size_t i = 4; i + 1 < t.size(); i += 2) {
        long value = 0;
        if (!isQuoted(t[i])) {
            error(w, "expected a quoted control name, not \"" + t[i] + "\"");
            return;
        }
        if (!number(t[i + 1], &value, w, "value"))
            return;
        // A setting may run over several lines, so each value keeps the line of its own control
        // name instead of the line where the record starts.
        d.values.push_back({t[i].substr(1), value, Where{w.file, m_tokenLines[i]}});
    }
    d.where = w;
    m_defaults.push_back(d);
}
