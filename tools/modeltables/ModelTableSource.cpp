#include "ModelTableSource.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

const char* const kKindNames[ModelTableSource::kNumKinds] = {"bit", "u8",  "s8", "u16",
                                                             "s16", "u32", "s32"};

std::vector<std::string> fields(const std::string& line)
{
    std::string text = line.substr(0, line.find('#'));
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        out.push_back(word);
    return out;
}

// Decimal or 0x-hexadecimal, with an optional minus sign; nothing else on the word.
bool toNumber(const std::string& word, std::int64_t* value)
{
    if (word.empty() || word.size() > 20)
        return false;
    std::size_t pos = 0;
    bool negative = false;
    if (word[0] == '-') {
        negative = true;
        pos = 1;
    }
    int base = 10;
    if (word.size() > pos + 2 && word[pos] == '0' &&
        (word[pos + 1] == 'x' || word[pos + 1] == 'X')) {
        base = 16;
        pos += 2;
    }
    if (pos >= word.size())
        return false;
    std::int64_t v = 0;
    for (; pos < word.size(); ++pos) {
        const int c = std::tolower(static_cast<unsigned char>(word[pos]));
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        v = v * base + digit;
        if (v > 0xFFFFFFFFll)
            return false;
    }
    *value = negative ? -v : v;
    return true;
}

bool toInt(const std::string& word, int* value, std::int64_t lo, std::int64_t hi)
{
    std::int64_t v;
    if (!toNumber(word, &v) || v < lo || v > hi)
        return false;
    *value = int(v);
    return true;
}

bool isName(const std::string& word)
{
    if (word.size() < 2 || word[0] != 'k')
        return false;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

bool readFile(const std::string& path, std::string* text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    return true;
}

} // namespace

int ModelTableSource::Element::nameCount() const
{
    int n = 0;
    for (const Parameter& p : params)
        if (!p.name.empty())
            ++n;
    return n + int(extraNames.size());
}

const char* ModelTableSource::kindName(Kind kind)
{
    return kKindNames[kind];
}

std::uint32_t ModelTableSource::kindCode(Kind kind)
{
    switch (kind) {
    case kBit:
        return 0;
    case kU8:
        return 1;
    case kS8:
        return 0x80000001u;
    case kU16:
        return 2;
    case kS16:
        return 0x80000002u;
    case kU32:
        return 4;
    case kS32:
        return 0x80000004u;
    default:
        return 0;
    }
}

void ModelTableSource::fail(const std::string& file, int line, const std::string& message)
{
    m_errors.push_back(file + ":" + std::to_string(line) + ": " + message);
}

bool ModelTableSource::readSource(const std::string& path,
                                  bool (ModelTableSource::*parse)(const std::string&,
                                                                  const std::string&))
{
    std::string text;
    if (!readFile(path, &text)) {
        fail(path, 0, "cannot read the file");
        return false;
    }
    return (this->*parse)(text, path);
}

bool ModelTableSource::readElements(const std::string& path)
{
    return readSource(path, &ModelTableSource::parseElements);
}

bool ModelTableSource::readDescriptors(const std::string& path)
{
    return readSource(path, &ModelTableSource::parseDescriptors);
}

int ModelTableSource::parseLines(const std::string& text, LineParser parseLine)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> f = fields(line);
        if (!f.empty())
            (this->*parseLine)(f, number);
    }
    return number;
}

bool ModelTableSource::parseElements(const std::string& text, const std::string& sourceName)
{
    m_elementsFile = sourceName;
    m_elements.clear();
    const std::size_t before = m_errors.size();
    m_elementsLines = parseLines(text, &ModelTableSource::parseElementLine);
    return m_errors.size() == before;
}

bool ModelTableSource::parseElementLine(const std::vector<std::string>& f, int line)
{
    const std::string& file = m_elementsFile;
    if (f[0] == "E") {
        Element e;
        e.line = line;
        int edit = 0, play = 0;
        if (f.size() != 9) {
            fail(file, line, "an element line has 8 fields after E");
            return false;
        }
        if (!toInt(f[1], &e.number, 0, 0xFFFF) || e.number != int(m_elements.size())) {
            fail(file, line,
                 "element number " + f[1] + " out of order, expected " +
                     std::to_string(m_elements.size()));
            return false;
        }
        if (!isName(f[2])) {
            fail(file, line, "bad element name '" + f[2] + "'");
            return false;
        }
        e.name = f[2];
        if (!toInt(f[3], &e.region, 0, 15) || !toInt(f[4], &e.channels, 0, 0xFFFF) ||
            !toInt(f[5], &e.dirtyMask, 0, 0xFFFFFFF) || !toInt(f[6], &edit, 0, 1) ||
            !toInt(f[7], &play, 0, 1) || !toInt(f[8], &e.numGroups, 0, 0xFFFF)) {
            fail(file, line, "bad number in element line");
            return false;
        }
        e.editFlags = edit != 0;
        e.playBuffer = play != 0;
        m_elements.push_back(e);
        return true;
    }
    if (f[0] == "P" || f[0] == "N") {
        if (m_elements.empty()) {
            fail(file, line, "a parameter line before the first element line");
            return false;
        }
        Element& e = m_elements.back();
        const int expected = int(e.params.size() + e.extraNames.size());
        int index = 0;
        if (f.size() < 2 || !toInt(f[1], &index, 0, 0xFFFF) || index != expected) {
            fail(file, line, "parameter index out of order, expected " + std::to_string(expected));
            return false;
        }
        if (f[0] == "N") {
            if (f.size() != 3 || !isName(f[2])) {
                fail(file, line, "a name line is N <index> <name>");
                return false;
            }
            e.extraNames.push_back(f[2]);
            return true;
        }
        if (!e.extraNames.empty()) {
            fail(file, line, "a parameter line after a name line");
            return false;
        }
        Parameter p;
        p.line = line;
        if (f.size() != 5) {
            fail(file, line, "a parameter line has 4 fields after P");
            return false;
        }
        if (f[2] != "-" && !isName(f[2])) {
            fail(file, line, "bad parameter name '" + f[2] + "'");
            return false;
        }
        if (f[2] != "-")
            p.name = f[2];
        if (!toInt(f[3], &p.descriptor, 0, 0xFFFF) || !toInt(f[4], &p.group, 0, 0xFFFF)) {
            fail(file, line, "bad descriptor or group number");
            return false;
        }
        e.params.push_back(p);
        return true;
    }
    fail(file, line, "unknown record '" + f[0] + "'");
    return false;
}

bool ModelTableSource::parseDescriptors(const std::string& text, const std::string& sourceName)
{
    m_descriptorsFile = sourceName;
    m_descriptors.clear();
    const std::size_t before = m_errors.size();
    m_descriptorsLines = parseLines(text, &ModelTableSource::parseDescriptorLine);
    return m_errors.size() == before;
}

bool ModelTableSource::parseDescriptorLine(const std::vector<std::string>& f, int line)
{
    const std::string& file = m_descriptorsFile;
    if (f[0] != "D") {
        fail(file, line, "unknown record '" + f[0] + "'");
        return false;
    }
    if (f.size() != 7) {
        fail(file, line, "a descriptor line has 6 fields after D");
        return false;
    }
    int index = 0;
    if (!toInt(f[1], &index, 0, 0xFFFF) || index != int(m_descriptors.size())) {
        fail(file, line,
             "descriptor index " + f[1] + " out of order, expected " +
                 std::to_string(m_descriptors.size()));
        return false;
    }
    Descriptor d;
    d.line = line;
    int kind = 0;
    while (kind < kNumKinds && f[2] != kKindNames[kind])
        ++kind;
    if (kind == kNumKinds) {
        fail(file, line, "unknown kind '" + f[2] + "'");
        return false;
    }
    d.kind = Kind(kind);
    if (!toNumber(f[3], &d.min) || !toNumber(f[4], &d.max) || !toNumber(f[5], &d.def) ||
        !toInt(f[6], &d.nameIndex, 0, 0xFFFF)) {
        fail(file, line, "bad number in descriptor line");
        return false;
    }
    static const std::int64_t lo[kNumKinds] = {0, 0, -128, 0, -32768, 0, -2147483648ll};
    static const std::int64_t hi[kNumKinds] = {1, 255, 127, 65535, 32767, 0xFFFFFFFFll, 2147483647};
    if (d.min < lo[kind] || d.max > hi[kind] || d.min > d.max) {
        fail(file, line, std::string("range does not fit the kind ") + kKindNames[kind]);
        return false;
    }
    if (d.def < d.min || d.def > d.max) {
        fail(file, line, "default outside the range");
        return false;
    }
    m_descriptors.push_back(d);
    return true;
}
