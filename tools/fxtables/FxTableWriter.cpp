#include "FxTableWriter.h"
#include "tablegen/TableGenSupport.h"

#include <fstream>
#include <sstream>

namespace {

// A fixed-width character field, padded with blanks, as a list of character literals so that
// a full field needs no terminator.
std::string field(const std::string& text, std::size_t width)
{
    std::ostringstream out;
    out << "{";
    for (std::size_t i = 0; i < width; ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (i)
            out << ", ";
        if (c == '\'' || c == '\\')
            out << "'\\" << c << "'";
        else if (c >= 0x20 && c < 0x7F)
            out << "'" << c << "'";
        else
            out << int(c);
    }
    out << "}";
    return out.str();
}

template <typename Rows>
void writeRows(std::ostringstream& out, const Rows& rows)
{
    for (const auto& row : rows) {
        out << "    {";
        for (std::size_t k = 0; k < row.size(); ++k)
            out << (k ? ", " : "") << row[k];
        out << "},\n";
    }
}

} // namespace

std::string FxTableWriter::source() const
{
    std::ostringstream out;
    out << "// Written by tools/fxtables from effectdisplay/data; edit the text tables instead.\n"
           "#include \"effectdisplay/FxTables.h\"\n\n";

    out << "const FxTypeRecord fx_type[kFxTypeCount] = {\n";
    for (const auto& t : m_source.types())
        out << "    {" << field(t.name, 16) << ", " << t.group << ", " << t.words << ", "
            << t.tempoRow << ", " << t.inputCode << ", " << t.outputCode << ", " << t.count
            << "},\n";
    out << "};\n\n";

    out << "const std::uint16_t fx_prmTypeNum[kFxLayoutGroupCount][kFxWordCount] = {\n";
    writeRows(out, m_check.layouts());
    out << "};\n\n";

    out << "const FxPrmCtlRecord fx_prmCtl[kFxPrmCtlCount] = {\n";
    for (const auto& c : m_source.controls()) {
        const int kindByte = 0x60 | c.kind | (c.lookup ? 0x08 : 0);
        out << "    {" << field(c.name, 8) << ", " << field(c.unit, 2) << ", " << c.maximum << ", "
            << c.offset << ", " << kindByte << ", " << c.decimals << ", " << c.formatter << "},\n";
    }
    out << "};\n\n";

    out << "const FxDefaultRecord EffDefault[kFxDefaultCount] = {\n";
    for (std::size_t i = 0; i < m_source.defaults().size(); ++i) {
        const auto& d = m_source.defaults()[i];
        out << "    {" << field(d.title, 16) << ",\n     {";
        const auto& words = m_check.defaultWords()[i];
        for (std::size_t k = 0; k < words.size(); ++k)
            out << (k ? ", " : "") << words[k];
        out << "},\n     " << d.mix << ", " << d.type << "},\n";
    }
    out << "};\n\n";

    out << "const std::uint8_t fxDispToAdrOfsTbl[kFxTypeCount][kFxWordCount] = {\n";
    writeRows(out, m_check.displayToOffset());
    out << "};\n\n";
    out << "const std::uint8_t fxAdrOfsToPosTbl[kFxTypeCount][kFxWordCount] = {\n";
    writeRows(out, m_check.offsetToDisplay());
    out << "};\n";
    return out.str();
}

bool FxTableWriter::write(const std::string& path)
{
    const std::string text = source();
    if (!tablegen::writeIfChanged(path, text)) {
        m_error = path + ": cannot be written";
        return false;
    }
    return true;
}
