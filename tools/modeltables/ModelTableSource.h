#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The two text tables of the console model, read line by line. Every record remembers the
// line it came from so that later checks can point at it.
class ModelTableSource
{
public:
    enum Kind
    {
        kBit,
        kU8,
        kS8,
        kU16,
        kS16,
        kU32,
        kS32,
        kNumKinds
    };

    struct Parameter
    {
        std::string name; // empty for a parameter without a name
        int descriptor = 0;
        int group = 0;
        int line = 0;
    };

    struct Element
    {
        int number = 0;
        std::string name;
        int region = 0;
        int channels = 0;
        int dirtyMask = 0;
        bool editFlags = false;
        bool playBuffer = false;
        int numGroups = 0;
        std::vector<Parameter> params;
        // Names the name map lists beyond the parameters, continuing the index.
        std::vector<std::string> extraNames;
        int line = 0;

        int nameCount() const;
    };

    struct Descriptor
    {
        Kind kind = kBit;
        std::int64_t min = 0;
        std::int64_t max = 0;
        std::int64_t def = 0;
        int nameIndex = 0;
        int line = 0;
    };

    static const char* kindName(Kind kind);
    // The width code of the descriptor table: bit 31 marks a signed kind.
    static std::uint32_t kindCode(Kind kind);

    bool readElements(const std::string& path);
    bool readDescriptors(const std::string& path);
    bool parseElements(const std::string& text, const std::string& sourceName);
    bool parseDescriptors(const std::string& text, const std::string& sourceName);

    const std::vector<Element>& elements() const { return m_elements; }
    const std::vector<Descriptor>& descriptors() const { return m_descriptors; }
    const std::string& elementsFile() const { return m_elementsFile; }
    const std::string& descriptorsFile() const { return m_descriptorsFile; }
    int elementsLines() const { return m_elementsLines; }
    int descriptorsLines() const { return m_descriptorsLines; }
    const std::vector<std::string>& errors() const { return m_errors; }

private:
    using LineParser = bool (ModelTableSource::*)(const std::vector<std::string>& f, int line);
    bool readSource(const std::string& path,
                    bool (ModelTableSource::*parse)(const std::string&, const std::string&));
    // Hands every non-empty line to parseLine; answers the number of lines read.
    int parseLines(const std::string& text, LineParser parseLine);
    bool parseElementLine(const std::vector<std::string>& f, int line);
    bool parseDescriptorLine(const std::vector<std::string>& f, int line);
    void fail(const std::string& file, int line, const std::string& message);

    std::vector<Element> m_elements;
    std::vector<Descriptor> m_descriptors;
    std::string m_elementsFile;
    std::string m_descriptorsFile;
    int m_elementsLines = 0;
    int m_descriptorsLines = 0;
    std::vector<std::string> m_errors;
};
