#pragma once

#include "ModelTableSource.h"

#include <string>

// Writes the C++ sources of the console's constant tables from checked text tables: the
// element descriptor words, the parameter descriptors and the name list behind the name
// map.
class ModelTableWriter
{
public:
    explicit ModelTableWriter(const ModelTableSource& source);

    std::string elementDescSource() const;
    std::string paramDescSource() const;
    std::string nameListSource() const;
    std::string elementNumbersHeader() const;

    // Writes the sources and the element-number header into directory; false and errorString() on
    // failure.
    bool writeAll(const std::string& directory);
    const std::string& errorString() const { return m_error; }

    static const char* const kElementDescFile;
    static const char* const kParamDescFile;
    static const char* const kNameListFile;
    static const char* const kElementNumbersFile;

    // Address kind (1..5) and number within the kind of a global element number.
    static int addressKind(int globalElement);
    static int numberInKind(int globalElement);

private:
    bool writeFile(const std::string& path, const std::string& text);

    const ModelTableSource& m_source;
    std::string m_error;
};
