#pragma once

#include <string>

// One undo step of the library browser and of the library disk data: a name, and the work of
// carrying the step out.
class undoObject
{
public:
    explicit undoObject(const char* name);
    virtual ~undoObject();

    undoObject(const undoObject&) = delete;
    undoObject& operator=(const undoObject&) = delete;

    virtual void execute() = 0;
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};
