// modeltables: checks the console's text tables and writes their C++ sources.
//
//     modeltables <elements.txt> <paramdesc.txt> <output directory>
//     modeltables --check <elements.txt> <paramdesc.txt>
//
// Every problem is reported as file:line: message; any problem fails with status 1.

#include "ModelTableCheck.h"
#include "ModelTableSource.h"
#include "ModelTableWriter.h"
#include "tablegen/TableGenSupport.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    const bool checkOnly = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (!checkOnly && argc != 4) {
        std::cerr << "usage: modeltables <elements.txt> <paramdesc.txt> <output directory>\n"
                     "       modeltables --check <elements.txt> <paramdesc.txt>\n";
        return 2;
    }
    const char* elements = checkOnly ? argv[2] : argv[1];
    const char* descriptors = checkOnly ? argv[3] : argv[2];

    ModelTableSource source;
    const bool readElements = source.readElements(elements);
    const bool readDescriptors = source.readDescriptors(descriptors);
    if (!readElements || !readDescriptors)
        return tablegen::reportErrors("modeltables", source.errors());

    ModelTableCheck check(source);
    if (!check.run())
        return tablegen::reportErrors("modeltables", check.errors());
    if (checkOnly)
        return 0;

    ModelTableWriter writer(source);
    if (!writer.writeAll(argv[3])) {
        std::cerr << writer.errorString() << "\n";
        return 1;
    }
    return 0;
}
