#pragma once

#include "FxTableCheck.h"
#include "FxTableSource.h"

#include <string>

// Writes the checked effect tables as the C++ source of effectdisplay/FxTables.h's arrays.
class FxTableWriter
{
public:
    FxTableWriter(const FxTableSource& source, const FxTableCheck& check)
        : m_source(source), m_check(check)
    {
    }

    bool write(const std::string& path);
    const std::string& errorString() const { return m_error; }

private:
    std::string source() const;

    const FxTableSource& m_source;
    const FxTableCheck& m_check;
    std::string m_error;
};
