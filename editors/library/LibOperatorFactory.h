#pragma once

#include <memory>

class CLibOperatorBasic;
class ILibraryOperatorOwner;

// The operator of a list for a library kind: the console-side one for the console's list, the
// file-side one otherwise; null for kinds without operators (9, 10 and unknown kinds).
std::unique_ptr<CLibOperatorBasic> createLibOperator(ILibraryOperatorOwner* list, int kind,
                                                     bool consoleSide);
