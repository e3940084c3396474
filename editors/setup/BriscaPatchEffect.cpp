/*
 * Shows and changes how the effect units' inputs and outputs are patched. An input pop-up stands
 * for one parameter, but an output has none of its own: its code is stored in the destination it
 * feeds. The output side therefore works by searching the destination tables: selectEffOut clears
 * the output's code there and writes it to the chosen place, and setEffectOutLabel scans the same
 * tables to find what to show. postInitialize fills the pop-up maps before it starts the notifiers
 * that trigger these scans. The order of the table rows is tied to the pop-ups' entry numbers,
 * since an entry is a position plus one.
 */
#include "editors/setup/BriscaPatchEffect.h"

#include "ElementNumbers.h"
#include "editors/effects/EffectTexts.h"
#include "qt3compat/qerasepixmap.h"
#include "server/CProxyNotifier.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include <QFrame>
#include <QLabel>

namespace {

const QColor kPopupText(255, 170, 0);
const QColor kPopupBackground(31, 31, 34);
const QColor kNameText(200, 200, 200);
const QColor kNameBackground(49, 50, 119);

const char kBackgroundPicture[] = "EffectPatchBrisca.png";
const QSize kPictureSize(357, 407);

// Output index to effect output number (-1: no output there) and back; the console codes an
// effect output 121 + index in an input or insert patch, 139 + number in an effect input.
constexpr int table_index2fxout[BriscaPatchEffect::kPortCount] = {
    0,  1,  -1, -1, -1, -1, -1, -1, 2,  3,  -1, -1, -1, -1,
    -1, -1, 4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15};
// Inverse of the table above, and the two must be changed together: index 8 has output number 2
// there, and number 2 leads back to index 8 here.
constexpr int table_fxout2index[16] = {0, 1, 8, 9, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
constexpr int kFirstEffectInCode = 139;
// The two code ranges overlap, 121 to 148 here and 139 to 154 for effect inputs, so a value means
// nothing without its place: 141 is index 20 in an input or insert patch, but effect output 2 in
// an effect input.
constexpr int kLastOutputCode =
    BriscaPatchEffect::kFirstOutputCode + BriscaPatchEffect::kPortCount - 1;
constexpr int kLastEffectInCode = kFirstEffectInCode + 15;

// Which question a choice asks, by index: effect unit * 10 + port, -1 none.
constexpr int table_ConfirmId[BriscaPatchEffect::kPortCount] = {
    0,  1,  -1, -1, -1, -1, -1, -1, 10, 11, -1, -1, -1, -1,
    -1, -1, 20, 21, 30, 31, -1, -1, -1, -1, -1, -1, -1, -1};
// Added to the table's number to give a pop-up's kind. Index 9 has 11 in the table, so its input
// pop-up gets 311 and its output pop-up 411.
constexpr int kConfirmInput = 300;
constexpr int kConfirmOutput = 400;

// A run of destinations: channel x parameter pairs, channel-major.
struct DestinationRow
{
    // The loops run over this number, so it must equal channelCount times indexCount: the 12 of
    // the last effect input row is 6 channels of 2 parameters.
    int count;
    int firstChannel;
    int channelCount;
    int element;
    int firstIndex;
    int indexCount;
};

// The patch parameters an effect output can feed, positions 0 to 221 ...
constexpr DestinationRow table_effOut_element[] = {
    {96, 0, 96, kChannelInput, 0, 1},    {96, 0, 96, kChannelInsertInput, 0, 1},
    {8, 0, 8, kBusInsertInput, 0, 1},    {12, 0, 12, kAUXInsertInput, 0, 1},
    {8, 0, 8, kMatrixInsertInput, 0, 1}, {2, 0, 2, kStereoInsertInput, 0, 1}};
// ... and the effect inputs, positions 222 to 249 (0 to 27 as input positions).
constexpr DestinationRow table_effIn_element[] = {{16, 0, 2, kEffectInput, 0, 8},
                                                  {12, 2, 6, kEffectInput, 0, 2}};
// The sum of the counts in table_effOut_element, 96 + 96 + 8 + 12 + 8 + 2, so it has to follow any
// change of those rows.
constexpr int kEffectInFirstPosition = 222;

struct Destination
{
    int element;
    int index;
    int channel;
};

// A table of destination rows and the position its first destination has.
struct DestinationTable
{
    const DestinationRow* rows;
    int rowCount;
    int firstPosition;

    // The parameter index runs fastest. In the second effect input row, offset 5 gives index 5 % 2
    // = 1 and channel 2 + 5 / 2 = 4. The offset is not checked against the row's count.
    Destination at(int row, int offset) const
    {
        const DestinationRow& r = rows[row];
        return {r.element, r.firstIndex + offset % r.indexCount,
                r.firstChannel + offset / r.indexCount};
    }

    // Calls f(position, destination) for every destination of the rows in order.
    template <class F>
    void forEach(F f) const
    {
        int position = firstPosition;
        for (int row = 0; row < rowCount; ++row)
            for (int k = 0; k < rows[row].count; ++k)
                f(position++, at(row, k));
    }

    // The destination at position; false past the rows.
    bool locate(int position, Destination& out) const
    {
        // Walks the rows with a running start. Position 205 passes the rows starting at 0, 96 and
        // 192 and falls into the one starting at 200, which makes it the AUX insert of channel 5.
        // When nothing matches, out is left untouched.
        int start = firstPosition;
        for (int row = 0; row < rowCount; ++row) {
            if (position >= start && position < start + rows[row].count) {
                out = at(row, position - start);
                return true;
            }
            start += rows[row].count;
        }
        return false;
    }
};

// The row counts 6 and 2 are written by hand here and must follow the tables.
constexpr DestinationTable kOutputDestinations{table_effOut_element, 6, 0};
constexpr DestinationTable kEffectInDestinations{table_effIn_element, 2, kEffectInFirstPosition};
// The effect inputs as the input pop-ups number them.
constexpr DestinationTable kEffectInputs{table_effIn_element, 2, 0};

std::int32_t valueAt(const TMemAPIBasic& server, const Destination& d)
{
    return server.getIndParam(std::uint32_t(d.element), std::uint32_t(d.index), d.channel);
}

// Each change marks the document and goes to the console.
void writeAt(TMemAPIBasic& server, const Destination& d, int value)
{
    server.setIndParam(d.element, d.index, d.channel, value, TMemAPIBasic::dirtyAllFlags(),
                       TMemAPIBasic::kPost);
}

// Answers -1 for a code outside the output range and also for an index that has no effect output:
// 129 gives 2, while 123 gives -1.
int effectOutputNumber(int code)
{
    const int index = code - BriscaPatchEffect::kFirstOutputCode;
    return index >= 0 && index < BriscaPatchEffect::kPortCount ? table_index2fxout[index] : -1;
}

CPopup* patchPopup(QWidget* parent, const char* name, int x, int y)
{
    auto* p = new CPopup(parent, name);
    p->setGeometry(x, y, 62, 13);
    p->setFlat(true);
    p->setFocusPolicy(Qt::NoFocus);
    FormLook::setColours(p, kPopupText, kPopupBackground);
    p->setColumnsCount(8);
    p->setLabelSize(QSize(60, 20));
    p->setGrouping(true);
    return p;
}

QLabel* nameLabel(QWidget* parent, const char* name, int x, int y)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, 90, 15);
    l->setAlignment(Qt::AlignCenter);
    FormLook::setColours(l, kNameText, kNameBackground);
    return l;
}

// Removes the entries of the ranges {from, to}, highest first, so that the lower entries keep
// their numbers.
void removeEntries(CPopup& popup, std::initializer_list<std::pair<int, int>> ranges)
{
    // Both ends of a range are removed and from is the higher one. The caller must also list the
    // ranges from high to low, or a removal would shift the entries of a later range.
    for (const auto& [from, to] : ranges)
        for (int entry = from; entry >= to; --entry)
            popup.removeMenuEntry(entry);
}

} // namespace

BriscaPatchEffect::BriscaPatchEffect(QWidget* parent, const char* name, Qt3::WFlags fl)
    : QWidget(parent, Qt3::windowFlags(fl))
{
    setObjectName(QString::fromLatin1(name ? name : "BriscaPatchEffect"));
    QFont f = font();
    f.setFamily(FormLook::kDotFont1);
    f.setPointSize(8);
    setFont(f);

    ep_effectPatch_background = FormLook::plainFrame(this, "ep_effectPatch_background",
                                                     QRect(QPoint(10, 10), kPictureSize));
    FormLook::setTextColour(ep_effectPatch_background, Qt::black);

    open_effect_library_button = FormPictures::button(
        ep_effectPatch_background, "open_effect_library_button", QRect(622, 17, 38, 14),
        "4350_CHgt_4-1.png", "4351_CHgt_4-2.png", "4351_CHgt_4-2.png");

    QWidget* bg = ep_effectPatch_background;
    ep_ef1_out1 = patchPopup(bg, "ep_ef1_out1", 271, 49);
    ep_ef1_out2 = patchPopup(bg, "ep_ef1_out2", 271, 69);
    ep_ef2_out1 = patchPopup(bg, "ep_ef2_out1", 271, 109);
    ep_ef2_out2 = patchPopup(bg, "ep_ef2_out2", 271, 129);
    ep_ef2_out4 = patchPopup(bg, "ep_ef2_out4", 271, 169);
    ep_ef2_out5 = patchPopup(bg, "ep_ef2_out5", 271, 189);
    ep_ef2_out7 = patchPopup(bg, "ep_ef2_out7", 271, 229);
    ep_ef2_out8 = patchPopup(bg, "ep_ef2_out8", 271, 249);

    // Its children are placed relative to its corner at (1, 96): the pop-up at (6, 13) thus lands
    // at (7, 109) on the background, level with the output pop-up ep_ef2_out1.
    quillon_unit2_4 = FormLook::plainFrame(bg, "quillon_unit2_4", QRect(1, 96, 261, 189));
    quillon_unit2_4->setFrameShadow(QFrame::Raised);
    FormLook::showAncestorBackground(quillon_unit2_4);
    QWidget* units = quillon_unit2_4;
    ep_ef1_insert_2_2 = patchPopup(units, "ep_ef1_insert_2_2", 6, 13);
    ep_ef1_insert_3_2 = patchPopup(units, "ep_ef1_insert_3_2", 6, 33);
    ep_ef1_insert_4_2 = patchPopup(units, "ep_ef1_insert_4_2", 6, 73);
    ep_ef1_insert_5_2 = patchPopup(units, "ep_ef1_insert_5_2", 6, 93);
    ep_ef1_insert_6_2 = patchPopup(units, "ep_ef1_insert_6_2", 6, 133);
    ep_ef1_insert_7_2 = patchPopup(units, "ep_ef1_insert_7_2", 6, 153);
    quillon_effect2_name = nameLabel(units, "quillon_effect2_name", 125, 30);
    quillon_effect3_name = nameLabel(units, "quillon_effect3_name", 125, 90);
    quillon_effect4_name = nameLabel(units, "quillon_effect4_name", 125, 150);

    effect1_name = nameLabel(bg, "effect1_name", 129, 66);
    ep_ef1_insert = patchPopup(bg, "ep_ef1_insert", 7, 49);
    ep_ef2_insert = patchPopup(bg, "ep_ef2_insert", 7, 69);

    languageChange();
    resize(QSize(675, 520).expandedTo(minimumSizeHint()));
}

BriscaPatchEffect::~BriscaPatchEffect() = default;

QList<CPopup*> BriscaPatchEffect::outputPopupsInOrder() const
{
    // The order is shared: entry k here, entry k of inputPopupsInOrder and entry k of kIndices in
    // setupEffectWidgetMap belong to the same port.
    return {ep_ef1_out1, ep_ef1_out2, ep_ef2_out1, ep_ef2_out2,
            ep_ef2_out4, ep_ef2_out5, ep_ef2_out7, ep_ef2_out8};
}

QList<CPopup*> BriscaPatchEffect::inputPopupsInOrder() const
{
    return {ep_ef1_insert,     ep_ef2_insert,     ep_ef1_insert_2_2, ep_ef1_insert_3_2,
            ep_ef1_insert_4_2, ep_ef1_insert_5_2, ep_ef1_insert_6_2, ep_ef1_insert_7_2};
}

void BriscaPatchEffect::languageChange()
{
    setWindowTitle(tr("Form2"));
    open_effect_library_button->setText(QString());
    for (CPopup* p : outputPopupsInOrder()) {
        p->setText(QString());
        p->setTableId(2100);
        // Group sizes of the entries that handle_pairModeChange leaves over. They add up to 91:
        // the 251 entries 0 to 250 less the 160 removed there. A change to either needs the other.
        p->setGroupOverride(tr("1;32;8;32;8;8;2"));
    }
    static const char* const kInputAddresses[] = {
        "00kEffectInput/kEffectIn1", "00kEffectInput/kEffectIn2", "01kEffectInput/kEffectIn1",
        "01kEffectInput/kEffectIn2", "02kEffectInput/kEffectIn1", "02kEffectInput/kEffectIn2",
        "03kEffectInput/kEffectIn1", "03kEffectInput/kEffectIn2"};
    const QList<CPopup*> inputs = inputPopupsInOrder();
    for (int k = 0; k < inputs.size(); ++k) {
        CPopup* p = inputs.at(k);
        p->setText(p == ep_ef1_insert ? tr("NONE") : QString());
        p->setTableId(20);
        // As for the outputs, the sizes match what is left after the removals: 155 entries less 96
        // make 59.
        p->setGroupOverride(tr("1;8;32;8;8;2"));
        // The addresses stand in the order of inputPopupsInOrder, two for a unit, so k picks the
        // matching one.
        p->setNamedAddress(tr(kInputAddresses[k]));
    }
    effect1_name->setText(tr("EFFECT 1 NAME"));
    quillon_effect2_name->setText(tr("EFFECT 2 NAME"));
    quillon_effect3_name->setText(tr("EFFECT3 NAME"));
    quillon_effect4_name->setText(tr("EFFECT 4 NAME"));
}

// Builds the maps the label methods go through. The keys differ: outputs are stored under their
// code, inputs under their plain index. For k = 2 the index is 8, so ep_ef2_out1 goes under 129
// and ep_ef1_insert_2_2 under 8.
void BriscaPatchEffect::setupEffectWidgetMap()
{
    // The pop-ups by the index of the port they patch.
    static const int kIndices[] = {0, 1, 8, 9, 16, 17, 18, 19};
    const QList<CPopup*> outputs = outputPopupsInOrder();
    const QList<CPopup*> inputs = inputPopupsInOrder();

    m_outputs.clear();
    m_inputs.clear();
    for (int k = 0; k < outputs.size(); ++k) {
        const int index = kIndices[k];
        const int confirm = table_ConfirmId[index];
        for (CPopup* p : {outputs.at(k), inputs.at(k)}) {
            const bool output = p == outputs.at(k);
            p->ownerIndex = index;
            p->setButtonTextColor(kPopupText);
            if (confirm >= 0)
                p->popupKind = (output ? kConfirmOutput : kConfirmInput) + confirm;
            if (output)
                m_outputs.insert(kFirstOutputCode + index, p);
            else
                m_inputs.insert(index, p);
        }
    }

    m_names.clear();
    m_names.insert(0, effect1_name);
    m_names.insert(1, quillon_effect2_name);
    m_names.insert(2, quillon_effect3_name);
    m_names.insert(3, quillon_effect4_name);
}

void BriscaPatchEffect::postInitialize(TMemAPIBasic& server, PatchMatrix* editor)
{
    m_editor = editor;
    if (m_server == &server) {
        // The patch editor calls again after each synchronisation: the notifiers and
        // connections made the first time still follow the console, so only refresh.
        effectTypeChange(0, nullptr);
        handle_pairModeChange(0);
        return;
    }
    // Set before the steps below, since helpAssign and the label methods return at once without a
    // server.
    m_server = &server;

    const QPixmap picture = NS_Utilities::loadPixmap(QString::fromLatin1(kBackgroundPicture));
    // Without its picture the page keeps the picture's place, so that its pop-ups still show.
    const QSize pictureSize = picture.isNull() ? kPictureSize : picture.size();
    if (!picture.isNull()) {
        Qt3::setPaletteBackgroundPixmap(ep_effectPatch_background, picture);
        ep_effectPatch_background->setAutoFillBackground(true);
        Qt3::setPaletteBackgroundPixmap(quillon_unit2_4, picture);
    }
    ep_effectPatch_background->resize(pictureSize);

    // The library key's place is kept relative to the picture's right edge.
    QWidget* key = open_effect_library_button;
    // A shift from the key's present place, so it may run just once; the early return above sees
    // to that for repeated calls with the same server. With the 357-pixel picture the key moves
    // from 622 to 622 + 19 - 357 + 6 = 290.
    key->move(key->x() + key->width() / 2 - pictureSize.width() + 6, key->y());

    setupEffectWidgetMap();
    for (CPopup* p : std::as_const(m_outputs))
        connect(p, qOverload<int, CPopup*>(&CPopup::selectionChanged), this,
                &BriscaPatchEffect::selectEffOut);

    helpAssign(nullptr, "FEkEffect/kEffectType", SLOT(effectTypeChange(int, CSimpleNotifier*)));
    effectTypeChange(0, nullptr);

    static const char* const kDestinations[] = {"FEkChannelInput/kChannelIn",
                                                "FEkChannelInsertInput/kChannelInsert",
                                                "FEkBusInsertInput/kBusInsertIn",
                                                "FEkAUXInsertInput/kAUXInsertIn",
                                                "FEkStereoInsertInput/kStereoInsertIn",
                                                "FEkEffectInput/kEffectIn1",
                                                "FEkEffectInput/kEffectIn2",
                                                "FEkEffectInput/kEffectIn3",
                                                "FEkEffectInput/kEffectIn4"};
    // One slot serves these addresses: a change in any of them makes setEffectOutLabel scan the
    // tables afresh, whichever channel reported it.
    for (const char* address : kDestinations)
        helpAssign(nullptr, address, SLOT(setEffectOutLabel(int, CSimpleNotifier*)));

    CSimpleNotifier::Create(server, this, QStringLiteral("00kScenePairMode/kPairMode"), 0,
                            SLOT(handle_pairModeChange(int)));
    CSimpleNotifier::Create(server, this, QStringLiteral("01kScenePairMode/kPairMode"), 1,
                            SLOT(handle_pairModeChange(int)));
    // The first call sets the entry tables and both kinds of label, so the pop-ups are filled
    // before anything changes on the console.
    handle_pairModeChange(0);
}

// Follows one parameter on the channels of its element, with a notifier for each channel. The slot
// is given as text, so its signature must match valueChangedObj(int, CSimpleNotifier*); a mismatch
// shows up at run time, not when compiling.
void BriscaPatchEffect::helpAssign(QObject*, const char* namedAddress, const char* slot)
{
    if (!namedAddress || !m_server)
        return;
    const QString address = QString::fromLatin1(namedAddress);
    // Used just to turn the address text into an element number, which the channel count is asked
    // for; an address that gives a negative number is dropped.
    CSimpleNotifier probe;
    probe.setNamedAddress(address);
    probe.parseSymbolicAddress();
    const int element = probe.globalElement();
    if (element < 0)
        return;
    const int channels = int(m_server->getNumChannels(std::uint32_t(element)));
    for (int channel = 0; channel < channels; ++channel) {
        auto* notifier = new CProxyNotifier(this, 1);
        notifier->setNamedAddress(address);
        connect(notifier, SIGNAL(valueChangedObj(int, CSimpleNotifier*)), this, slot);
        m_server->assignServerChannel(notifier, channel);
    }
}

// Moves an output to the destination chosen in its pop-up. The old place is not remembered
// anywhere, so the tables are searched for the output's code and each match is set to 0 before the
// new place is written.
void BriscaPatchEffect::selectEffOut(int index, CPopup* popup)
{
    if (!popup || !m_server)
        return;
    TMemAPIBasic& server = *m_server;
    const int code = popup->ownerIndex + kFirstOutputCode;
    // The menu has gaps where entries were removed, so the index is first turned into the entry's
    // value, which still counts the full table.
    const int value = popup->calculateValueFromIndex(index);

    // An output feeds at most one destination through this page: release it first.
    kOutputDestinations.forEach([&](int, const Destination& d) {
        if (valueAt(server, d) == code)
            writeAt(server, d, 0);
    });
    const int fxout = effectOutputNumber(code);
    // Effect inputs hold the other code, 139 plus the output number, so they need a search of
    // their own; an index without an effect output cannot stand in one.
    if (fxout >= 0)
        kEffectInputs.forEach([&](int, const Destination& d) {
            if (valueAt(server, d) == kFirstEffectInCode + fxout)
                writeAt(server, d, 0);
        });
    // Value 0 is the choice of no destination: the release above has then done the whole job.
    if (value < 1)
        return;

    // Value 97 becomes position 96, the first of the second row, so the output's code goes to the
    // insert of channel 0.
    const int position = value - 1;
    Destination d{};
    if (position < kEffectInFirstPosition) {
        if (kOutputDestinations.locate(position, d))
            writeAt(server, d, code);
    } else if (fxout >= 0 && kEffectInDestinations.locate(position, d)) {
        writeAt(server, d, kFirstEffectInCode + fxout);
    }
}

// Ignores its arguments and rebuilds the texts of the output pop-ups from the server's values, so
// it can be a slot for any destination and also be called directly.
void BriscaPatchEffect::setEffectOutLabel(int, CSimpleNotifier*)
{
    if (!m_server)
        return;
    TMemAPIBasic& server = *m_server;
    // The lowest position wins when an output feeds several places, and effect inputs count last
    // because they are scanned second.
    QMap<int, int> fed; // output code -> first destination that it feeds
    kOutputDestinations.forEach([&](int position, const Destination& d) {
        const int v = valueAt(server, d);
        if (v >= kFirstOutputCode && v <= kLastOutputCode && !fed.contains(v))
            fed.insert(v, position);
    });
    kEffectInDestinations.forEach([&](int position, const Destination& d) {
        const int v = valueAt(server, d);
        if (v < kFirstEffectInCode || v > kLastEffectInCode)
            return;
        // Brings the effect input's code back to the output's own code, the key of m_outputs: 141
        // is number 2, which is index 8 and so code 129.
        const int code = table_fxout2index[v - kFirstEffectInCode] + kFirstOutputCode;
        if (!fed.contains(code))
            fed.insert(code, position);
    });
    // One is added because entry 0 means no destination: an output found at position 96 shows
    // entry 97.
    for (auto it = m_outputs.cbegin(); it != m_outputs.cend(); ++it)
        it.value()->setSelectText(fed.contains(it.key()) ? fed.value(it.key()) + 1 : 0);
}

void BriscaPatchEffect::setEffectInLabel(int, CSimpleNotifier*)
{
    if (!m_server)
        return;
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
        Destination d{};
        // The map key doubles as a position among the effect inputs: key 8 gives channel 1, index
        // 0, and key 18 gives channel 3, index 0. The stored value is used directly as the entry
        // number, without the plus one that the outputs need.
        if (kEffectInputs.locate(it.key(), d))
            it.value()->setSelectText(valueAt(*m_server, d));
    }
}

void BriscaPatchEffect::effectTypeChange(int, CSimpleNotifier*)
{
    if (!m_server)
        return;
    // The map key is the effect unit, 0 to 3. The four names are read again whichever unit
    // changed, and simplified() drops blanks that would push the text off the label's centre.
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it)
        it.value()->setText(EffectTexts::unitTypeName(*m_server, it.key()).simplified());
}

int BriscaPatchEffect::pairMode() const
{
    if (!m_server)
        return 0;
    // The model takes more values than the two modes: any but 0 pairs.
    const auto paired = [this](int channel) {
        return m_server->getIndParam(kScenePairMode, 0, channel) != 0 ? 1 : 0;
    };
    // Combines the two channels into 0 to 3: with channel 1 alone paired the answer is 2, and with
    // both it is 3.
    return paired(0) + 2 * paired(1);
}

// The argument is not used: a notifier reports one of the two pair modes, but the tables depend on
// both, so pairMode reads them again.
void BriscaPatchEffect::handle_pairModeChange(int)
{
    if (!m_server)
        return;
    const int mode = pairMode();
    for (CPopup* p : std::as_const(m_outputs)) {
        p->mappingsDelete();
        p->setTableId(2100 + mode);
        // Setting a table brings the removals with it, high entries first. An entry is a position
        // plus one: 250 to 223 are the effect inputs, 220 to 213 the matrix inserts, 212 to 209
        // the last four AUX inserts, 192 to 129 the channel inserts after the first 32, and 96 to
        // 41 the channel inputs after the first 40.
        removeEntries(*p, {{250, 223}, {220, 209}, {192, 129}, {96, 41}});
    }
    // Comes after the tables are exchanged, so that the text is looked up in the new one.
    setEffectOutLabel(0, nullptr);
    for (CPopup* p : std::as_const(m_inputs)) {
        p->mappingsDelete();
        p->setTableId(20 + mode);
        // Leaves entries 0, 1 to 8, 13 to 44, 109 to 124, 137 and 138, which are the 59 that the
        // group sizes in languageChange count.
        removeEntries(*p, {{154, 139}, {136, 125}, {108, 45}, {12, 9}});
    }
    setEffectInLabel(0, nullptr);
}
