#pragma once

#include "FxTableSource.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Checks the effect tables against the console's figures and resolves what the text leaves to
// rules: the unused layout entries, the word-to-position table and the default words.
class FxTableCheck
{
public:
    static constexpr int kTypes = 68, kGroups = 62, kControls = 383, kDefaults = 56, kWords = 32,
                         kFormatters = 96, kTempoRows = 28;
    static constexpr int kMark = 65535, kSampleRow = 142, kTwoWord = 16384;

    using Row = std::array<int, kWords>;

    explicit FxTableCheck(const FxTableSource& source) : m_source(source) {}

    bool run();
    const std::vector<std::string>& errors() const { return m_errors; }

    // After a successful run: the group entries (kMark beyond the words), the position
    // tables (255 for none) and the words of each default record in table order.
    const std::vector<Row>& layouts() const { return m_layouts; }
    const std::vector<Row>& displayToOffset() const { return m_displayToOffset; }
    const std::vector<Row>& offsetToDisplay() const { return m_offsetToDisplay; }
    const std::vector<Row>& defaultWords() const { return m_defaultWords; }

private:
    void checkTypes();
    void checkControls();
    void checkGroups();
    void checkPositions();
    void checkDefaults();
    bool twoWord(int row) const;
    void error(const FxTableSource::Where& w, const std::string& message);
    void error(const std::string& message);

    const FxTableSource& m_source;
    std::vector<std::string> m_errors;
    std::vector<Row> m_layouts;
    std::vector<Row> m_displayToOffset;
    std::vector<Row> m_offsetToDisplay;
    std::vector<Row> m_defaultWords;
};
