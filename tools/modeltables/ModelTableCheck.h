#pragma once

#include "ModelTableSource.h"

#include <string>
#include <vector>

// The figures the console's tables must keep: counts, sizes, the layout of every element,
// the kinds of the descriptors and the rows whose values the console's behaviour fixes. A
// table that misses one of them must not reach the build.
class ModelTableCheck
{
public:
    explicit ModelTableCheck(const ModelTableSource& source);

    bool run();
    const std::vector<std::string>& errors() const { return m_errors; }

    static constexpr int kElements = 416;
    static constexpr int kDescriptors = 1007;
    static constexpr int kWords = 4539;

private:
    void checkCounts();
    void checkNames();
    void checkElements();
    void checkLayoutRuns();
    void checkGroups();
    void checkDescriptors();
    void checkTellingRows();

    const ModelTableSource::Element* element(const std::string& name) const;
    void elementError(const ModelTableSource::Element& e, const std::string& message);
    void paramError(const ModelTableSource::Parameter& p, const std::string& message);
    void descriptorError(int index, const std::string& message);
    void elementsFileError(const std::string& message);
    void descriptorsFileError(const std::string& message);

    const ModelTableSource& m_source;
    std::vector<std::string> m_errors;
};
