// fxtables: checks the effect type and parameter control tables and writes their C++ source.
//
//     fxtables <data directory> <output .cpp>
//     fxtables --check <data directory>
//
// The directory holds fxtypes.txt, fxlayouts.txt, fxcontrols.txt, fxpositions.txt and
// fxdefaults.txt. Every problem is reported as file:line: message; any problem fails with
// status 1.

#include "FxTableCheck.h"
#include "FxTableSource.h"
#include "FxTableWriter.h"
#include "tablegen/TableGenSupport.h"

#include <algorithm>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    const bool checkOnly = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!checkOnly && argc != 3) {
        std::cerr << "usage: fxtables <data directory> <output .cpp>\n"
                     "       fxtables --check <data directory>\n";
        return 2;
    }
    FxTableSource source;
    if (!source.read(checkOnly ? argv[2] : argv[1]))
        return tablegen::reportErrors("fxtables", source.errors());
    FxTableCheck check(source);
    if (!check.run())
        return tablegen::reportErrors("fxtables", check.errors());
    if (checkOnly)
        return 0;
    FxTableWriter writer(source, check);
    if (!writer.write(argv[2])) {
        std::cerr << writer.errorString() << "\n";
        return 1;
    }
    return 0;
}
