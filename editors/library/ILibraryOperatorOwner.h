#pragma once

class CLibOperatorBasic;

// What a library operator needs of the list that owns it: the operator of the other list of
// the same library window, and how many rows the list shows (a file library has as many
// entries as its list has rows). The library list implements it; tests stand in for it.
class ILibraryOperatorOwner
{
public:
    virtual ~ILibraryOperatorOwner() = default;

    // The operator of the partner list, or null without one.
    virtual CLibOperatorBasic* partnerOperator() const = 0;
    virtual int libraryRowCount() const = 0;
};
