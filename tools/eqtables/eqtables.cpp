// eqtables: writes the C++ source of the EQ curve's response shapes.
//
//     eqtables <output .cpp>

#include "EqCurveShapes.h"
#include "tablegen/TableGenSupport.h"

#include <iostream>
#include <sstream>

namespace {

// Sixteen entries a line, each line indented by indent blanks.
void writeShape(std::ostringstream& out, const EqShape& shape, const char* indent)
{
    // The inner loop runs to k + 16 without a check of its own, so the entry count must stay a
    // multiple of 16; 256 entries give 16 lines.
    for (std::size_t k = 0; k < shape.size(); k += 16) {
        out << indent;
        for (std::size_t i = k; i < k + 16; ++i)
            out << (i > k ? ", " : "") << shape[i];
        out << ",\n";
    }
}

// The text is built whole in memory, tables in row order, so a row's index in the output is its
// index in the vector from EqCurveShapes.
std::string source()
{
    const std::vector<EqShape> eq = EqCurveShapes::eqShapes();
    const std::vector<EqShape> bpf = EqCurveShapes::bandPassShapes();
    std::ostringstream out;
    out << "// Written by tools/eqtables from the measured points in EqCurveShapes.cpp; edit those "
           "instead.\n"
           "#include \"widgets/EqCurveTables.h\"\n\n";
    // The size is 45 here: 41 Q steps and four shelf and pass rows. Entries run from -1798 to 512,
    // which std::int16_t holds.
    out << "const std::int16_t eq_tbl[" << eq.size() << "][256] = {\n";
    for (std::size_t q = 0; q < eq.size(); ++q) {
        out << "    {  // " << q << "\n";
        writeShape(out, eq[q], "        ");
        out << "    },\n";
    }
    out << "};\n";
    // Each band-pass row becomes an array of its own, bpf_tbl_0 to bpf_tbl_40, and these must be
    // written before bpf_table, whose initializer names them.
    for (std::size_t q = 0; q < bpf.size(); ++q) {
        out << "\nconst std::int16_t bpf_tbl_" << q << "[256] = {\n";
        writeShape(out, bpf[q], "    ");
        out << "};\n";
    }
    out << "\nconst std::int16_t* const bpf_table[" << bpf.size() << "] = {\n    ";
    for (std::size_t q = 0; q < bpf.size(); ++q)
        out << (q ? ", " : "") << "bpf_tbl_" << q;
    out << ",\n};\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    // Exit status 2 means wrong usage, 1 a failed write.
    if (argc != 2) {
        std::cerr << "usage: eqtables <output .cpp>\n";
        return 2;
    }
    if (!tablegen::writeIfChanged(argv[1], source())) {
        std::cerr << "eqtables: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
