/*
 * Converts between XML property lists and a map of string, string-array and string-dictionary
 * values. Reading runs one forward cursor over the text: the parser asks for a tag, decides by its
 * name, and then takes its text, collects its strings or skips the value. A fault at any step
 * refuses the whole list, and the result is handed over only after the end of the text was
 * checked. Writing escapes the markup characters that reading resolves, so a written list reads
 * back as the same map.
 */
#include "platform/InfoPlist.h"

#include <cstddef>

namespace {

// Bounds the recursion of skipValue, so deeply nested input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// A cursor over the text of a property list. Every read answers false at the first fault; the
// reader then gives up on the whole list.
class PlistReader
{
public:
    // Keeps a reference only, so text must outlive the reader.
    explicit PlistReader(const std::string& text) : m_text(text) {}

    // The next tag, past white space and the text between tags that carries nothing here
    // (the XML declaration, the document type, comments). name is the tag's name with a
    // leading "/" for a closing tag; empty is true for <name/>.
    bool nextTag(std::string* name, bool* empty)
    {
        for (;;) {
            const std::size_t open = m_text.find('<', m_pos);
            if (open == std::string::npos)
                return false;
            // Stray text between tags is a fault, as in "<dict>abc<key>".
            if (!blank(m_pos, open))
                return false;
            // Comments are tested before other "<!" markup because they may contain ">" and end
            // only at "-->". The search starts after the opening four characters, so "<!-->" does
            // not count as closed.
            if (m_text.compare(open, 4, "<!--") == 0) {
                const std::size_t end = m_text.find("-->", open + 4);
                if (end == std::string::npos)
                    return false;
                m_pos = end + 3;
                continue;
            }
            if (m_text.compare(open, 2, "<?") == 0 || m_text.compare(open, 2, "<!") == 0) {
                const std::size_t end = m_text.find('>', open);
                if (end == std::string::npos)
                    return false;
                m_pos = end + 1;
                continue;
            }
            const std::size_t close = m_text.find('>', open);
            if (close == std::string::npos)
                return false;
            std::string inside = m_text.substr(open + 1, close - open - 1);
            *empty = !inside.empty() && inside.back() == '/';
            if (*empty)
                inside.pop_back();
            // Attributes (<plist version="1.0">) are passed over.
            const std::size_t space = inside.find_first_of(" \t\r\n");
            *name = inside.substr(0, space);
            // Refuses "<>", "< key>" and "</key/>". Callers rely on a name that is never empty
            // when they look at tag[0].
            if (name->empty() || (*empty && (*name)[0] == '/'))
                return false;
            m_pos = close + 1;
            return true;
        }
    }

    // The text up to the closing tag </name>, entities resolved.
    bool textUntil(const std::string& name, std::string* out)
    {
        const std::string closing = "</" + name + ">";
        const std::size_t end = m_text.find(closing, m_pos);
        if (end == std::string::npos)
            return false;
        const std::string raw = m_text.substr(m_pos, end - m_pos);
        // No markup may stand inside text: "<key>a<b/></key>" is refused, and so is a comment
        // there.
        if (raw.find('<') != std::string::npos)
            return false;
        m_pos = end + closing.size();
        return unescape(raw, out);
    }

    // Passes over one value whose opening tag was read: its contents up to its closing tag.
    bool skipValue(const std::string& name, bool empty, int depth)
    {
        // An empty element has no closing tag to look for, so it passes before the depth is
        // checked.
        if (empty)
            return true;
        if (depth > kMaxDepth)
            return false;
        // Anything but a container is read as text and dropped, which still refuses unknown
        // entities in it. Keys inside a skipped dictionary go the same way, as plain text
        // elements.
        if (name != "array" && name != "dict") {
            std::string ignored;
            return textUntil(name, &ignored);
        }
        for (;;) {
            std::string tag;
            bool tagEmpty = false;
            if (!nextTag(&tag, &tagEmpty))
                return false;
            if (tag == "/" + name)
                return true;
            // A closing tag of another name means wrong nesting. Inner values go one level deeper,
            // up to level 64.
            if (tag[0] == '/' || !skipValue(tag, tagEmpty, depth + 1))
                return false;
        }
    }

    // Nothing but white space and comments from here to the end.
    bool onlyEndLeft() const
    {
        // Works on its own position, as the check leaves the cursor where it is.
        std::size_t at = m_pos;
        for (;;) {
            const std::size_t open = m_text.find('<', at);
            if (open == std::string::npos)
                return blank(at, m_text.size());
            if (!blank(at, open) || m_text.compare(open, 4, "<!--") != 0)
                return false;
            const std::size_t end = m_text.find("-->", open + 4);
            if (end == std::string::npos)
                return false;
            at = end + 3;
        }
    }

private:
    bool blank(std::size_t from, std::size_t to) const
    {
        for (std::size_t i = from; i < to; ++i) {
            const char c = m_text[i];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                return false;
        }
        return true;
    }

    // Resolves the five predefined XML entities in one pass; others, numeric ones included, are
    // refused. Output is not scanned again, so "&amp;lt;" yields "&lt;" and not "<".
    static bool unescape(const std::string& raw, std::string* out)
    {
        out->clear();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out->push_back(raw[i]);
                continue;
            }
            const std::size_t semicolon = raw.find(';', i);
            if (semicolon == std::string::npos)
                return false;
            const std::string entity = raw.substr(i + 1, semicolon - i - 1);
            if (entity == "amp")
                out->push_back('&');
            else if (entity == "lt")
                out->push_back('<');
            else if (entity == "gt")
                out->push_back('>');
            else if (entity == "quot")
                out->push_back('"');
            else if (entity == "apos")
                out->push_back('\'');
            else
                return false;
            // Continues after the semicolon, as the loop adds one.
            i = semicolon;
        }
        return true;
    }

    const std::string& m_text;
    std::size_t m_pos = 0;
};

// Works character by character, so an "&" that already starts an entity is escaped too: "&lt;"
// becomes "&amp;lt;" and reads back unchanged. Quotes need no escaping in element text.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// The entries of an array or dictionary of strings whose opening tag was read; false when one
// is not a string (the caller then passes over the whole value).
bool readStrings(PlistReader& reader, bool dictionary, InfoPlistValue* value, bool* onlyStrings)
{
    *onlyStrings = true;
    // The return value tells whether the markup is well formed, while *onlyStrings tells whether
    // the value can be kept. Reading goes on to the closing tag even after a foreign entry, so the
    // cursor ends behind the value either way.
    const std::string closing = dictionary ? "/dict" : "/array";
    std::string key;
    bool haveKey = false;
    for (;;) {
        std::string tag;
        bool empty = false;
        if (!reader.nextTag(&tag, &empty))
            return false;
        // A dictionary that closes right after a key lacks that key's value and is refused.
        if (tag == closing)
            return !haveKey;
        if (tag[0] == '/')
            return false;
        // Dictionaries alternate between key and value; haveKey says which one comes next.
        if (dictionary && !haveKey) {
            if (tag != "key" || empty || !reader.textUntil("key", &key))
                return false;
            haveKey = true;
            continue;
        }
        std::string text;
        if (tag == "string") {
            if (!empty && !reader.textUntil("string", &text))
                return false;
        } else {
            *onlyStrings = false;
            // The container is level 1 below the top dictionary, so its entries start at level 2.
            if (!reader.skipValue(tag, empty, 2))
                return false;
        }
        if (dictionary)
            value->entries[key] = text;
        else
            value->items.push_back(text);
        // The value used up the key. A repeated key overwrites the earlier entry.
        haveKey = false;
    }
}

} // namespace

bool ParseInfoPlist(const std::string& xml, InfoPlist* out)
{
    out->clear();
    PlistReader reader(xml);
    std::string tag;
    bool empty = false;
    if (!reader.nextTag(&tag, &empty))
        return false;
    // The plist element is optional: a bare dict is accepted, but an opened plist must also be
    // closed.
    const bool wrapped = tag == "plist";
    if (wrapped && (empty || !reader.nextTag(&tag, &empty)))
        return false;
    if (tag != "dict")
        return false;
    // Filled apart from *out, so that a fault further down leaves *out empty.
    InfoPlist result;
    // "<dict/>" is a complete, empty dictionary with no closing tag to wait for.
    if (!empty) {
        for (;;) {
            if (!reader.nextTag(&tag, &empty))
                return false;
            if (tag == "/dict")
                break;
            std::string key;
            if (tag != "key" || empty || !reader.textUntil("key", &key))
                return false;
            // The tag after a key is its value, whatever its name. In
            // "<key>a</key><key>b</key><string>c</string>" the second key is skipped as the value
            // of a, and the string then stands where a key must be, which refuses the list.
            if (!reader.nextTag(&tag, &empty) || tag[0] == '/')
                return false;
            InfoPlistValue value;
            bool keep = true;
            if (tag == "string") {
                if (!empty && !reader.textUntil("string", &value.text))
                    return false;
            } else if (tag == "array" || tag == "dict") {
                value.kind = tag == "array" ? InfoPlistValue::Array : InfoPlistValue::Dictionary;
                if (!empty && !readStrings(reader, tag == "dict", &value, &keep))
                    return false;
            } else {
                // Numbers, truths and other kinds are checked for form, then left out of the
                // result.
                keep = false;
                if (!reader.skipValue(tag, empty, 1))
                    return false;
            }
            if (keep)
                result[key] = std::move(value);
        }
    }
    if (wrapped && (!reader.nextTag(&tag, &empty) || tag != "/plist"))
        return false;
    // Any further element or text after the list refuses it.
    if (!reader.onlyEndLeft())
        return false;
    *out = std::move(result);
    return true;
}

// Keys come out in the map's sorted order. Strings are written without padding, because the parser
// keeps white space inside them; the line breaks and indents between tags are skipped on reading.
std::string WriteInfoPlist(const InfoPlist& dictionary)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : dictionary) {
        out += "    <key>" + escaped(key) + "</key>\n";
        switch (value.kind) {
        case InfoPlistValue::String:
            out += "    <string>" + escaped(value.text) + "</string>\n";
            break;
        case InfoPlistValue::Array:
            out += "    <array>\n";
            for (const std::string& item : value.items)
                out += "        <string>" + escaped(item) + "</string>\n";
            out += "    </array>\n";
            break;
        case InfoPlistValue::Dictionary:
            out += "    <dict>\n";
            for (const auto& [name, text] : value.entries)
                out += "        <key>" + escaped(name) + "</key>\n        <string>" +
                       escaped(text) + "</string>\n";
            out += "    </dict>\n";
            break;
        }
    }
    out += "</dict>\n</plist>\n";
    return out;
}
