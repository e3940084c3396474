#pragma once

#include <string>
#include <utility>
#include <vector>

// The text tables of the effect types, read line by line. Every record remembers its file and
// line so that the checks can point at it.
class FxTableSource
{
public:
    struct Where
    {
        std::string file;
        int line = 0;
    };

    struct Type
    {
        int type = 0;
        std::string name;
        int group = 0;
        int words = 0;
        int tempoRow = 255;
        int inputCode = 0;
        int outputCode = 0;
        int count = 0;
        Where where;
    };

    struct Group
    {
        int group = 0;
        std::vector<int> entries; // 65535 for a continuation mark
        Where where;
    };

    enum Kind
    {
        kNumber = 0,
        kSigned = 1,
        kTextAndUnit = 2,
        kText = 3,
        kNote = 4,
        kRatio = 5,
        kSecondText = 6
    };

    struct Control
    {
        int row = 0;
        std::string name;
        std::string unit;
        int kind = kNumber;
        bool lookup = false;
        int decimals = 0;
        long offset = 0;
        int formatter = 255;
        long maximum = 0;
        Where where;
    };

    struct Positions
    {
        std::vector<int> types;
        std::vector<int> offsets; // 255 for none
        Where where;
    };

    struct Additions
    {
        std::vector<int> types;
        std::vector<std::pair<int, int>> wordToPosition;
        Where where;
    };

    struct Default
    {
        int type = 0;
        std::string title;
        int mix = 0;
        struct Value
        {
            std::string control;
            long value = 0;
            Where where;
        };
        std::vector<Value> values; // in word order
        Where where;
    };

    // Reads fxtypes.txt, fxlayouts.txt, fxcontrols.txt, fxpositions.txt and fxdefaults.txt of
    // the directory; false when a file is missing or a line cannot be read.
    bool read(const std::string& directory);

    const std::vector<Type>& types() const { return m_types; }
    const std::vector<Group>& groups() const { return m_groups; }
    const std::vector<Control>& controls() const { return m_controls; }
    const std::vector<Positions>& positions() const { return m_positions; }
    const std::vector<Additions>& additions() const { return m_additions; }
    const std::vector<Default>& defaults() const { return m_defaults; }
    const std::vector<std::string>& errors() const { return m_errors; }

    static std::string where(const Where& w);

private:
    using Tokens = std::vector<std::string>;
    bool readFile(const std::string& path, char tag,
                  void (FxTableSource::*take)(const Tokens&, const Where&));
    void takeType(const Tokens& t, const Where& w);
    void takeGroup(const Tokens& t, const Where& w);
    void takeControl(const Tokens& t, const Where& w);
    void takePositions(const Tokens& t, const Where& w);
    void takeDefault(const Tokens& t, const Where& w);

    bool number(const std::string& text, long* value, const Where& w, const char* what);
    bool typeList(const std::string& text, std::vector<int>* types, const Where& w);
    void error(const Where& w, const std::string& message);

    std::vector<Type> m_types;
    std::vector<Group> m_groups;
    std::vector<Control> m_controls;
    std::vector<Positions> m_positions;
    std::vector<Additions> m_additions;
    std::vector<Default> m_defaults;
    std::vector<std::string> m_errors;
    std::vector<int> m_tokenLines; // the line of each word of the record being taken
};
