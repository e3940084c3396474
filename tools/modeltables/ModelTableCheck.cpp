#include "ModelTableCheck.h"

#include <map>
#include <set>
#include <sstream>

namespace {

using Element = ModelTableSource::Element;
using Parameter = ModelTableSource::Parameter;
using Descriptor = ModelTableSource::Descriptor;

// Runs of element numbers with their value, "first-last value; ...".
std::vector<long> expandRuns(const char* runs)
{
    std::vector<long> out(ModelTableCheck::kElements, -1);
    std::istringstream in(runs);
    std::string part;
    while (std::getline(in, part, ';')) {
        std::istringstream p(part);
        std::string range, value;
        p >> range >> value;
        const std::size_t dash = range.find('-');
        const int first = std::stoi(range.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1));
        for (int i = first; i <= last && i < ModelTableCheck::kElements; ++i)
            out[i] = std::stol(value, nullptr, 0);
    }
    return out;
}

const char* const kChannelRuns =
    "0-5 1; 6 0; 7 40; 8-9 8; 10 0; 11-12 1; 13 0; 14-21 1; 22-23 40; 24 32; 25-28 40; 29-30 32;"
    "31 40; 32 32; 33-37 40; 38-46 8; 47-48 0; 49-60 8; 61-62 0; 63 8; 64-73 0; 74-82 2;"
    "83-84 0; 85 2; 86 0; 87 4; 88 1; 89 0; 90 1; 91-92 8; 93-94 4; 95 8; 96-97 1; 98 0;"
    "99-102 1; 103 140; 104 1; 105 40; 106 32; 107 4; 108 32; 109 3; 110 4; 111-112 8; 113 0;"
    "114 2; 115 32; 116-117 2; 118 0; 119-120 8; 121 0; 122 1; 123-124 8; 125-126 2; 127 4;"
    "128 47; 129 1; 130-131 0; 132 8; 133 1; 134 0; 135-140 1; 141-142 0; 143-144 1;"
    "145-146 24; 147 1; 148-149 0; 150 1; 151 4; 152-153 64; 154 1; 155-156 16; 157 2; 158 0;"
    "159 16; 160 4; 161 2; 162 1; 163 2; 164-166 1; 167 40; 168-169 8; 170 0; 171-172 1;"
    "173 40; 174 16; 175-178 0; 179 40; 180-181 8; 182 0; 183 1; 184-202 0; 203-206 1; 207 2;"
    "208-210 1; 211 56; 212-216 1; 217 128; 218 114; 219 8; 220 0; 221 1; 222 4; 223-225 1;"
    "226 34; 227 40; 228-229 8; 230 0; 231-232 1; 233 0; 234 1; 235 40; 236-237 8; 238 0;"
    "239 2; 240 8; 241 4; 242-245 0; 246 8; 247 4; 248-249 1; 250 0; 251-254 1; 255-256 0;"
    "257-258 1; 259 32; 260 512; 261 0; 262 4; 263 1; 264 8; 265-273 1; 274 4; 275-278 1;"
    "279 8; 280 0; 281 8; 282 2; 283 1; 284 0; 285-286 1; 287 16; 288 2; 289 4; 290-294 1;"
    "295 2; 296 4; 297-298 1; 299 24; 300-301 1; 302-303 4; 304-316 1; 317-328 0; 329 1;"
    "330 34; 331-336 1; 337 40; 338-339 8; 340 0; 341 2; 342 1; 343 0; 344 8; 345 4; 346 68;"
    "347 40; 348-349 8; 350 0; 351 2; 352 40; 353-354 8; 355 0; 356-357 1; 358 0; 359-360 1;"
    "361 0; 362-366 1; 367-369 0; 370-372 40; 373-378 8; 379-381 0; 382-386 2; 387-389 4;"
    "390-392 0; 393-395 2; 396-398 8; 399-401 1; 402-409 0; 410 1; 411 8; 412-414 0; 415 1";

const char* const kRegionRuns = "0-104 0; 105-108 1; 109-122 2; 123-127 1; 128-257 3;"
                                "258-298 4; 299-301 0xA; 302-333 4; 334 3; 335-336 4;"
                                "337-346 0xA; 347-367 4; 368-415 0xA";

const char* const kDirtyRuns =
    "0 0x28; 1-2 0x24; 3 0x0; 4 0x3d; 5 0x2d; 6 0x3f; 7-15 0x2c; 16 0x3c; 17-18 0x2c;"
    "19-24 0x3d; 25-27 0x3f; 28-30 0x3d; 31 0x3f; 32-33 0x3d; 34-36 0x3f; 37-39 0x3d;"
    "40-42 0x3f; 43-44 0x3d; 45 0x3f; 46 0x3d; 47-49 0x3f; 50-52 0x3d; 53 0x3f; 54 0x3d;"
    "55-56 0x3f; 57-58 0x3d; 59 0x3f; 60 0x3d; 61-62 0x3f; 63 0x3d; 64 0x3c; 65 0x3d;"
    "66-68 0x3f; 69-70 0x3d; 71 0x3f; 72-73 0x3d; 74 0x3c; 75 0x3d; 76-78 0x3f; 79-80 0x3d;"
    "81 0x3f; 82 0x3d; 83-84 0x3f; 85-86 0x3d; 87 0x3f; 88 0xbe; 89 0x23c; 90 0xbe; 91 0x3f;"
    "92 0x3d; 93 0x3f; 94-95 0x3d; 96-102 0x2c; 103-104 0x0; 105-107 0x2d; 108 0x38;"
    "109-118 0x2d; 119-122 0x38; 123-126 0x2d; 127 0x38; 128 0x7d; 129 0x2c; 130 0x6c;"
    "131 0x2c; 132 0x78; 133 0x7c; 134 0x23c; 135 0xa2c; 136-138 0x3d; 139 0x7d; 140 0x2c;"
    "141-142 0x8; 143 0x3c; 144 0x938; 145 0x13c; 146 0x12c; 147 0x82c; 148-149 0x28;"
    "150 0x83e; 151-153 0x28; 154 0x29; 155-161 0x28; 162 0x23d; 163-164 0x2d; 165 0x6d;"
    "166 0x2d; 167-171 0x2c; 172 0x7d; 173-177 0x3d; 178 0x2d; 179-183 0x2c; 184 0x7a;"
    "185-202 0x28; 203 0x38; 204 0x28; 205-209 0x828; 210 0x86a; 211 0x28; 212-218 0x828;"
    "219 0x2d; 220 0x6c; 221 0x2c; 222-223 0x3e; 224 0x28; 225 0x3d; 226 0x2d; 227-234 0x2c;"
    "235-241 0x3d; 242-245 0x28; 246-247 0x3c; 248-254 0x2c; 255-256 0x83d; 257 0x20;"
    "258-259 0x58; 260 0x18; 261-265 0x8; 266 0x7a; 267 0x7c; 268-277 0x18; 278-283 0x3d;"
    "284 0x48; 285 0x49; 286-287 0x0; 288 0x208; 289-291 0x8; 292 0x18; 293 0x238; 294 0x8;"
    "295-298 0x118; 299-301 0x18; 302 0x39; 303 0x19; 304 0x18; 305 0x71; 306-315 0x8;"
    "316 0x18; 317-328 0x2; 329 0x8; 330 0x9; 331 0x8; 332 0x0; 333 0x38; 334 0x3c; 335 0x18;"
    "336 0x8; 337-342 0x30; 343 0x38; 344-345 0x30; 346 0x9; 347-351 0x39; 352-366 0x8;"
    "367 0x3d; 368-401 0x0; 402 0x10; 403-413 0x18; 414 0x10; 415 0x30";

const char* const kEditFlagRuns =
    "0-415 0; 6 1; 20-21 1; 23 1; 25-27 1; 31 1; 34-38 1; 40-42 1; 45 1; 47-51 1; 53-56 1;"
    "59 1; 61-64 1; 66-68 1; 71 1; 73-74 1; 76-78 1; 81 1; 83-85 1; 87-88 1; 90-91 1; 93 1;"
    "135 1; 184 1; 210-211 1; 266-267 1; 270-275 1; 303 1; 317-331 1";

const char* const kPlayBufferRuns =
    "0-415 0; 25-27 1; 31 1; 34-36 1; 40-42 1; 45 1; 47-49 1; 53 1; 55-56 1; 59 1; 61-62 1;"
    "66-68 1; 71 1; 76-78 1; 81 1; 83-84 1; 87-88 1; 90-91 1; 93 1";

// Elements whose name map lists another number of names than they have parameters.
const struct
{
    const char* element;
    int params;
    int names;
} kNameCountExceptions[] = {
    {"kSetupCorvane", 10, 11}, {"kSetupTalkback", 4, 5},   {"kUserAssignableLayer", 16, 24},
    {"kHuiChannel", 16, 21},   {"kOperationLock", 17, 22}, {"kMeterEffect12H", 16, 15},
};

const struct
{
    const char* element;
    int params;
    int groups;
} kGroupFacts[] = {
    {"kInputAUX", 36, 24},
    {"kSceneInputGroup", 27, 7},
    {"kInputEQ", 16, 6},
    {"kHuiChannel", 16, 12},
};

// The one descriptor that names a group beyond its count.
const char* const kGroupException = "kSetupUserDefineBank";

struct TellingRow
{
    const char* element;
    const char* param;
    ModelTableSource::Kind kind;
    long long min, max, def;
};
const TellingRow kTellingRows[] = {
    {"kInputPhase", "kPhase", ModelTableSource::kBit, 0, 1, 0},
    {"kInputChannelPan", "kChannelPan", ModelTableSource::kS8, -63, 63, 0},
    {"kInputFader", "kFader", ModelTableSource::kU16, 0, 1023, 0},
    {"kInputFader", "kFadeTime", ModelTableSource::kU16, 0, 300, 0},
    {"kInputAttenuator", "kAtt", ModelTableSource::kS16, -960, 120, 0},
    {"kInputAttenuator", "kAttBitShift", ModelTableSource::kS8, -24, 2, 0},
    {"kInputGate", "kGateRange", ModelTableSource::kS8, -70, 0, -56},
    {"kInputEQ", "kEQLowG", ModelTableSource::kS16, -180, 180, 0},
    {"kInputPair", "kPairMS", ModelTableSource::kBit, 0, 0, 0},
    {"kBackupLCDCursorPos", "kLCDCp", ModelTableSource::kU16, 0, 65535, 0},
    {"kMeterStereo32P", "kMeterChannel", ModelTableSource::kU32, 0, 0xFFFFFFFFll, 0},
    {"kAutomixInfo", "kAutomixTotalSize", ModelTableSource::kS32, 0, 7251968, 7251968},
    {"kSetupMachineControl", "kMachineOutClock", ModelTableSource::kS32, 0, 786431, 1},
    {"kEffectAdditional", "kEffectAddParam1", ModelTableSource::kS32, -134217728, 134217727, 0},
};

const int kKindCounts[ModelTableSource::kNumKinds] = {360, 391, 112, 98, 28, 2, 16};
const int kReferenced = 987;
const int kSharedLevel = 96;
const int kSharedLevelUses = 40;

} // namespace

ModelTableCheck::ModelTableCheck(const ModelTableSource& source) : m_source(source) {}

void ModelTableCheck::elementError(const Element& e, const std::string& message)
{
    m_errors.push_back(m_source.elementsFile() + ":" + std::to_string(e.line) + ": " + e.name +
                       ": " + message);
}

void ModelTableCheck::paramError(const Parameter& p, const std::string& message)
{
    m_errors.push_back(m_source.elementsFile() + ":" + std::to_string(p.line) + ": " + message);
}

void ModelTableCheck::descriptorError(int index, const std::string& message)
{
    const auto& d = m_source.descriptors();
    const int line = index >= 0 && index < int(d.size()) ? d[index].line : 0;
    m_errors.push_back(m_source.descriptorsFile() + ":" + std::to_string(line) + ": descriptor " +
                       std::to_string(index) + ": " + message);
}

void ModelTableCheck::elementsFileError(const std::string& message)
{
    m_errors.push_back(m_source.elementsFile() + ":" + std::to_string(m_source.elementsLines()) +
                       ": " + message);
}

void ModelTableCheck::descriptorsFileError(const std::string& message)
{
    m_errors.push_back(m_source.descriptorsFile() + ":" +
                       std::to_string(m_source.descriptorsLines()) + ": " + message);
}

const Element* ModelTableCheck::element(const std::string& name) const
{
    for (const Element& e : m_source.elements())
        if (e.name == name)
            return &e;
    return nullptr;
}

bool ModelTableCheck::run()
{
    m_errors.clear();
    checkCounts();
    checkNames();
    checkElements();
    if (int(m_source.elements().size()) == kElements)
        checkLayoutRuns();
    checkGroups();
    checkDescriptors();
    checkTellingRows();
    return m_errors.empty();
}

void ModelTableCheck::checkCounts()
{
    const auto& elements = m_source.elements();
    if (int(elements.size()) != kElements)
        elementsFileError(std::to_string(elements.size()) + " elements, the console has " +
                          std::to_string(kElements));
    if (int(m_source.descriptors().size()) != kDescriptors)
        descriptorsFileError(std::to_string(m_source.descriptors().size()) +
                             " descriptors, the table has " + std::to_string(kDescriptors));
    long words = 1;
    for (const Element& e : elements)
        words += 3 + long(e.params.size());
    if (words != kWords)
        elementsFileError("the element table takes " + std::to_string(words) + " words, not " +
                          std::to_string(kWords));
}

void ModelTableCheck::checkNames()
{
    std::set<std::string> elementNames;
    for (const Element& e : m_source.elements()) {
        if (!elementNames.insert(e.name).second)
            elementError(e, "element name used twice");
        std::set<std::string> names;
        bool unnamedSeen = false;
        for (const Parameter& p : e.params) {
            if (p.name.empty()) {
                unnamedSeen = true;
                continue;
            }
            // Row i of the name map names parameter i, so a gap cannot be expressed.
            if (unnamedSeen)
                paramError(p, "a named parameter after one without a name");
            if (!names.insert(p.name).second)
                paramError(p, "parameter name used twice in " + e.name);
        }
        if (unnamedSeen && !e.extraNames.empty())
            elementError(e, "names beyond the parameters after a parameter without a name");
        for (const std::string& n : e.extraNames)
            if (!names.insert(n).second)
                elementError(e, "name " + n + " used twice");
        if (e.nameCount() == 0)
            elementError(e, "an element needs at least one name");
    }
    for (const auto& x : kNameCountExceptions) {
        const Element* e = element(x.element);
        if (!e)
            continue;
        if (int(e->params.size()) != x.params || e->nameCount() != x.names)
            elementError(*e, "has " + std::to_string(e->params.size()) + " parameters and " +
                                 std::to_string(e->nameCount()) + " names, the console " +
                                 std::to_string(x.params) + " and " + std::to_string(x.names));
    }
    for (const Element& e : m_source.elements()) {
        bool exception = false;
        for (const auto& x : kNameCountExceptions)
            exception = exception || e.name == x.element;
        if (!exception && e.nameCount() != int(e.params.size()))
            elementError(e, "parameter and name counts differ");
    }
}

void ModelTableCheck::checkElements()
{
    int edit = 0, play = 0, noChannels = 0;
    for (const Element& e : m_source.elements()) {
        switch (e.region) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 0xA:
            break;
        default:
            elementError(e, "region " + std::to_string(e.region) + " holds no element values");
        }
        if (e.dirtyMask > 0xFFF)
            elementError(e, "dirty kinds beyond bit 11");
        if (e.playBuffer && e.region != 0)
            elementError(e, "a play buffer outside the scene edit buffer");
        if (e.params.empty())
            elementError(e, "an element without parameters");
        edit += e.editFlags;
        play += e.playBuffer;
        noChannels += e.channels == 0;
        for (const Parameter& p : e.params)
            if (p.descriptor >= kDescriptors)
                paramError(p, "descriptor " + std::to_string(p.descriptor) + " beyond the table");
    }
    if (edit != 77)
        elementsFileError(std::to_string(edit) + " elements with edit flags, not 77");
    if (play != 35)
        elementsFileError(std::to_string(play) + " elements with a play buffer, not 35");
    if (noChannels != 110)
        elementsFileError(std::to_string(noChannels) + " elements without channels, not 110");
}

void ModelTableCheck::checkLayoutRuns()
{
    const std::vector<long> channels = expandRuns(kChannelRuns);
    const std::vector<long> regions = expandRuns(kRegionRuns);
    const std::vector<long> dirty = expandRuns(kDirtyRuns);
    const std::vector<long> edit = expandRuns(kEditFlagRuns);
    const std::vector<long> play = expandRuns(kPlayBufferRuns);
    for (const Element& e : m_source.elements()) {
        const int n = e.number;
        if (e.channels != channels[n])
            elementError(e, std::to_string(e.channels) + " channels, the console has " +
                                std::to_string(channels[n]));
        if (e.region != regions[n])
            elementError(e, "region " + std::to_string(e.region) + ", the console uses " +
                                std::to_string(regions[n]));
        if (e.dirtyMask != dirty[n])
            elementError(e, "dirty kinds differ from the console's");
        if (e.editFlags != (edit[n] != 0))
            elementError(e, "edit flags differ from the console's");
        if (e.playBuffer != (play[n] != 0))
            elementError(e, "play buffer differs from the console's");
    }
}

void ModelTableCheck::checkGroups()
{
    int onePerGroup = 0;
    bool exceptionSeen = false;
    for (const Element& e : m_source.elements()) {
        if (e.numGroups == int(e.params.size()))
            ++onePerGroup;
        std::vector<int> used(std::size_t(e.numGroups), 0);
        for (const Parameter& p : e.params) {
            if (p.group < e.numGroups) {
                ++used[std::size_t(p.group)];
                continue;
            }
            if (e.name == kGroupException && e.numGroups == 1 && p.group == 2 && !exceptionSeen)
                exceptionSeen = true;
            else
                paramError(p, "group " + std::to_string(p.group) + " beyond the " +
                                  std::to_string(e.numGroups) + " groups of " + e.name);
        }
        if (e.name == kGroupException)
            continue;
        for (std::size_t g = 0; g < used.size(); ++g)
            if (!used[g]) {
                elementError(e, "group " + std::to_string(g) + " has no parameter");
                break;
            }
    }
    if (!exceptionSeen)
        elementsFileError(std::string(kGroupException) +
                          " must keep its parameter in group 2 of a single group");
    if (onePerGroup != 298)
        elementsFileError(std::to_string(onePerGroup) +
                          " elements with one parameter per group, not 298");
    for (const auto& x : kGroupFacts) {
        const Element* e = element(x.element);
        if (e && (int(e->params.size()) != x.params || e->numGroups != x.groups))
            elementError(*e, "has " + std::to_string(e->params.size()) + " parameters in " +
                                 std::to_string(e->numGroups) + " groups, the console " +
                                 std::to_string(x.params) + " in " + std::to_string(x.groups));
    }
}

void ModelTableCheck::checkDescriptors()
{
    const auto& d = m_source.descriptors();
    int kinds[ModelTableSource::kNumKinds] = {};
    for (const Descriptor& x : d)
        ++kinds[x.kind];
    for (int k = 0; k < ModelTableSource::kNumKinds; ++k)
        if (kinds[k] != kKindCounts[k])
            descriptorsFileError(std::to_string(kinds[k]) + " entries of kind " +
                                 ModelTableSource::kindName(ModelTableSource::Kind(k)) +
                                 ", the table has " + std::to_string(kKindCounts[k]));
    std::vector<int> uses(d.size(), 0);
    for (const Element& e : m_source.elements())
        for (const Parameter& p : e.params)
            if (p.descriptor < int(d.size()))
                ++uses[std::size_t(p.descriptor)];
    int referenced = 0;
    for (int u : uses)
        referenced += u > 0;
    if (referenced != kReferenced)
        descriptorsFileError(std::to_string(referenced) +
                             " entries referenced by an element, not " +
                             std::to_string(kReferenced));
    if (int(d.size()) > kSharedLevel) {
        const Descriptor& x = d[kSharedLevel];
        if (x.kind != ModelTableSource::kU16 || x.min != 0 || x.max != 1023)
            descriptorError(kSharedLevel, "must be the 0..1023 level");
        if (uses[kSharedLevel] != kSharedLevelUses)
            descriptorError(kSharedLevel, "used by " + std::to_string(uses[kSharedLevel]) +
                                              " parameters, not " +
                                              std::to_string(kSharedLevelUses));
    }
}

void ModelTableCheck::checkTellingRows()
{
    const auto& d = m_source.descriptors();
    auto check = [&](const Element& e, const Parameter& p, ModelTableSource::Kind kind,
                     long long min, long long max, long long def) {
        if (p.descriptor >= int(d.size()))
            return;
        const Descriptor& x = d[std::size_t(p.descriptor)];
        if (x.kind != kind || x.min != min || x.max != max || x.def != def)
            paramError(p, e.name + "/" + p.name + " must be " + ModelTableSource::kindName(kind) +
                              " " + std::to_string(min) + ".." + std::to_string(max) + " default " +
                              std::to_string(def));
    };
    for (const TellingRow& row : kTellingRows) {
        const Element* e = element(row.element);
        if (!e) {
            elementsFileError(std::string("no element ") + row.element);
            continue;
        }
        const Parameter* found = nullptr;
        for (const Parameter& p : e->params)
            if (p.name == row.param)
                found = &p;
        if (!found)
            elementError(*e, std::string("no parameter ") + row.param);
        else
            check(*e, *found, row.kind, row.min, row.max, row.def);
    }
    // The scene title: printable characters, one entry per character so that the defaults
    // spell the default title.
    if (const Element* title = element("kSceneTitle")) {
        std::set<int> entries;
        for (const Parameter& p : title->params) {
            if (p.descriptor < int(d.size()))
                check(*title, p, ModelTableSource::kS8, 32, 122, d[p.descriptor].def);
            entries.insert(p.descriptor);
        }
        if (title->params.size() != 16 || entries.size() != 16)
            elementError(*title, "needs 16 characters with an entry each");
    }
}
