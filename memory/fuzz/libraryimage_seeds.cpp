// Writes the seeds of the library image fuzzer into the folder it is given: records of the
// fuzzer's library kind in its current and its older version, each behind a control byte.
#include "memory/CMixerMemory.h"
#include "memory/fuzz/FuzzLibrary.h"
#include "model/CElement.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

bool Write(const std::string& folder, const char* name, std::uint8_t control, const Bytes& bytes)
{
    const std::string path = folder + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fputc(control, f) == control;
    ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && ok;
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    CMixerMemory memory;
    if (memory.Initialize() != 0 || memory.PowerOnReset() != 0)
        return 1;
    FuzzLibrary library(&memory);
    library.Initialize();

    // The current version, collected from a channel with values away from their defaults.
    CElement** elements = memory.GetElements();
    elements[kInputFader]->SetIndParam(1, 0, 0x2A5, CElement::kAllDirtyKinds);
    elements[kInputChannelOn]->SetIndParam(1, 0, 0, CElement::kAllDirtyKinds);
    elements[kStereoBalance]->SetIndParam(1, 0, -20, CElement::kAllDirtyKinds);
    elements[kSetupUserDefine]->SetIndParam(5, 1, 9, CElement::kAllDirtyKinds);
    library.SetCurrentTitle(0, 0, "Fuzz Seed", 0x1FFF);
    Bytes current(library.GetDataSize());
    if (library.GetCurrentData(0, 1, current.data(), std::uint32_t(current.size())) != 0)
        return 1;
    Bytes protectedRecord = current;
    library.SetProtectToBuffer(protectedRecord.data(), std::uint32_t(protectedRecord.size()), 1);

    // The older version: title, version 1, attribute, an 8-bit fader, the channel-on bit.
    Bytes older(library.CalcDataSize(FuzzLibrary::TableOfVersion(1)), 0);
    for (int i = 0; i < 16; ++i)
        older[std::size_t(i)] = std::uint8_t("Older Version   "[i]);
    older[17] = 1;
    older[19] = 0xC0;
    older[20] = 0x01;
    library.SetCheckSumCore(older.data(), std::uint32_t(older.size()));

    // Seeds the library would refuse would only teach the fuzzer its refusals.
    for (const Bytes* record : {&current, &protectedRecord, &older}) {
        if (library.SetData(3, record->data(), std::uint32_t(record->size()), 0x1FFF, 1) != 0) {
            std::fprintf(stderr, "%s: the library refuses a seed\n", argv[0]);
            return 1;
        }
    }

    const bool ok = Write(folder, "current-entry3", 0x03, current) &&
                    Write(folder, "current-undo-entry", 0x00, current) &&
                    Write(folder, "current-preset", 0x01, current) &&
                    Write(folder, "protected-forced", 0x0C, protectedRecord) &&
                    Write(folder, "older-hooks-channel1", 0x35, older) &&
                    Write(folder, "older-entry7", 0x07, older);
    return ok ? 0 : 1;
}
