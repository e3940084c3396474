// The matrix send section of the selected-channel window: a level and a pan dial, each with
// its value display, for every source a matrix output mixes (AUX 1 to 12, bus 1 to 8, stereo L
// and R), and the indicators of the AUX and bus pairs.
#include "editors/channel/SelectedChannel.h"

#include "editors/channel/SelectedChannelLook.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/FormLook.h"
#include "widgets/StateDisplayWidget.h"

#include <QFrame>

namespace {

enum class Source
{
    AUX,
    Bus,
    Stereo
};

// One send dial: its members, its source (with the source's channel from 0) and whether it is
// the source's pan rather than its level.
struct MatrixSend
{
    CDial* SelectedChannel::*dial;
    CLabelDisplay* SelectedChannel::*display;
    const char* dialName;
    const char* displayName;
    Source source;
    int channel;
    bool pan;
};

#define MATRIX_SEND(suffix, source, channel, pan)                                                  \
    {                                                                                              \
        &SelectedChannel::auxDial##suffix, &SelectedChannel::auxDisplay##suffix,                   \
            "auxDial" #suffix, "auxDisplay" #suffix, Source::source, channel, pan                  \
    }

constexpr bool kLevel = false;
constexpr bool kPan = true;

// In the order the form creates them; the displays follow in the same order.
const MatrixSend kSends[] = {
    MATRIX_SEND(1_3_3_2, Stereo, 1, kLevel), MATRIX_SEND(1_4_3_2, Stereo, 0, kLevel),
    MATRIX_SEND(1_10_2, Bus, 2, kLevel),     MATRIX_SEND(1_11_2, Bus, 3, kLevel),
    MATRIX_SEND(1_10_3, Bus, 4, kLevel),     MATRIX_SEND(1_11_3, Bus, 5, kLevel),
    MATRIX_SEND(1_4_3_3, Bus, 6, kLevel),    MATRIX_SEND(1_3_3_3, Bus, 7, kLevel),
    MATRIX_SEND(1_4, AUX, 0, kLevel),        MATRIX_SEND(1_3, AUX, 1, kLevel),
    MATRIX_SEND(1_6, AUX, 2, kLevel),        MATRIX_SEND(1_4_2, AUX, 4, kLevel),
    MATRIX_SEND(1_3_2, AUX, 5, kLevel),      MATRIX_SEND(1_6_2, AUX, 6, kLevel),
    MATRIX_SEND(1_7_2, AUX, 7, kLevel),      MATRIX_SEND(1_4_3, AUX, 8, kLevel),
    MATRIX_SEND(1_3_3, AUX, 9, kLevel),      MATRIX_SEND(1_6_3, AUX, 10, kLevel),
    MATRIX_SEND(1_7_3, AUX, 11, kLevel),

    MATRIX_SEND(2_2, AUX, 1, kPan),          MATRIX_SEND(1_13, AUX, 4, kPan),
    MATRIX_SEND(1_2_2, AUX, 5, kPan),        MATRIX_SEND(1_12_2, AUX, 6, kPan),
    MATRIX_SEND(1_5_2, AUX, 7, kPan),        MATRIX_SEND(1_8_2, Bus, 2, kPan),
    MATRIX_SEND(1_9_2, Bus, 3, kPan),        MATRIX_SEND(1_14, AUX, 8, kPan),
    MATRIX_SEND(1_2_3, AUX, 9, kPan),        MATRIX_SEND(1_12_3, AUX, 10, kPan),
    MATRIX_SEND(1_5_3, AUX, 11, kPan),       MATRIX_SEND(1_8_3, Bus, 4, kPan),
    MATRIX_SEND(1_9_3, Bus, 5, kPan),        MATRIX_SEND(1_14_2, Stereo, 0, kPan),
    MATRIX_SEND(1_2_3_2, Stereo, 1, kPan),   MATRIX_SEND(1_14_3, Bus, 6, kPan),
    MATRIX_SEND(1_2_3_3, Bus, 7, kPan),      MATRIX_SEND(1_2, AUX, 0, kPan),
    MATRIX_SEND(4_2, AUX, 3, kPan),

    MATRIX_SEND(1_7, AUX, 3, kLevel),        MATRIX_SEND(1_8, Bus, 0, kPan),
    MATRIX_SEND(1_10, Bus, 0, kLevel),       MATRIX_SEND(1_9, Bus, 1, kPan),
    MATRIX_SEND(3_2, AUX, 2, kPan),          MATRIX_SEND(1_11, Bus, 1, kLevel),
};

#undef MATRIX_SEND

// One pair indicator: the first channel of the pair, from 0.
struct MatrixPair
{
    StateDisplayWidget* SelectedChannel::*indicator;
    const char* name;
    Source source;
    int channel;
};

const MatrixPair kPairs[] = {
    {&SelectedChannel::sc_busMtxPair1, "sc_busMtxPair1", Source::Bus, 0},
    {&SelectedChannel::sc_busMtxPair3, "sc_busMtxPair3", Source::Bus, 2},
    {&SelectedChannel::sc_busMtxPair5, "sc_busMtxPair5", Source::Bus, 4},
    {&SelectedChannel::sc_busMtxPair7, "sc_busMtxPair7", Source::Bus, 6},
    {&SelectedChannel::sc_auxMtxPair1, "sc_auxMtxPair1", Source::AUX, 0},
    {&SelectedChannel::sc_auxMtxPair3, "sc_auxMtxPair3", Source::AUX, 2},
    {&SelectedChannel::sc_auxMtxPair5, "sc_auxMtxPair5", Source::AUX, 4},
    {&SelectedChannel::sc_auxMtxPair7, "sc_auxMtxPair7", Source::AUX, 6},
    {&SelectedChannel::sc_auxMtxPair9, "sc_auxMtxPair9", Source::AUX, 8},
    {&SelectedChannel::sc_auxMtxPair11, "sc_auxMtxPair11", Source::AUX, 10},
};

// The rows of the section's picture: AUX 1 to 12 down the left half, bus 1 to 8 and stereo L
// and R down the right half, every source one row of a level well and a pan well.
constexpr int kColumnWidth = 150;
constexpr int kFirstRow = 24;
constexpr int kRowPitch = 46;
constexpr int kLevelX = 46;
constexpr int kPanX = 96;
constexpr int kDialY = 3;
constexpr int kDialSize = 27;
constexpr int kDisplayWidth = 40;
constexpr int kDisplayHeight = 12;
constexpr int kDisplayY = 31;
constexpr int kPairX = 137;
constexpr int kPairWidth = 8;
constexpr int kPairY = 8;
constexpr int kPairHeight = kRowPitch + 30;

QPoint rowOrigin(Source source, int channel)
{
    const int column = source == Source::AUX ? 0 : 1;
    const int row = source == Source::Stereo ? 8 + channel : channel;
    return QPoint(column * kColumnWidth, kFirstRow + row * kRowPitch);
}

QString element(const MatrixSend& send)
{
    switch (send.source) {
    case Source::AUX:
        return send.pan ? QStringLiteral("kAUXToMatrixPan") : QStringLiteral("kAUXToMatrix");
    case Source::Bus:
        return send.pan ? QStringLiteral("kBusToMatrixPan") : QStringLiteral("kBusToMatrix");
    case Source::Stereo:
        break;
    }
    return send.pan ? QStringLiteral("kStereoToMatrixPan") : QStringLiteral("kStereoToMatrix");
}

// The matrix item of the five-kind list, after the input, bus and AUX items that name no
// parameter: "FE;08FE;0CFE;08", the source's channel in two hexadecimal digits, the operator
// and the element.
QString sendAddress(const MatrixSend& send, QChar op)
{
    return QStringLiteral("FE;08FE;0CFE;08%1%2%3")
        .arg(send.channel, 2, 16, QLatin1Char('0'))
        .toUpper()
        .arg(op)
        .arg(element(send));
}

} // namespace

void SelectedChannel::buildMatrixSection()
{
    channelMatrix = FormLook::plainFrame(this, "channelMatrix", QRect(2, 2, 300, 580));
    FormLook::setBackgroundPicture(channelMatrix, "14115_CH_0-16.png");
    channelMatrix->setFocusPolicy(Qt::ClickFocus);

    for (const MatrixPair& pair : kPairs) {
        const QPoint row = rowOrigin(pair.source, pair.channel);
        this->*pair.indicator = SelectedChannelLook::pairIndicator(
            channelMatrix, pair.name,
            QRect(row.x() + kPairX, row.y() + kPairY, kPairWidth, kPairHeight));
    }

    for (const MatrixSend& send : kSends) {
        const QPoint row = rowOrigin(send.source, send.channel);
        const int x = row.x() + (send.pan ? kPanX : kLevelX);
        CDial* d = SelectedChannelLook::dial(channelMatrix, send.dialName,
                                             QRect(x, row.y() + kDialY, kDialSize, kDialSize),
                                             send.pan ? 4 : 509);
        d->setFocusPolicy(Qt::NoFocus);
        if (!send.pan)
            d->setNumDefaultKind(2);
        this->*send.dial = d;
    }

    for (const MatrixSend& send : kSends) {
        const QPoint row = rowOrigin(send.source, send.channel);
        const int x = row.x() + (send.pan ? kPanX : kLevelX) + (kDialSize - kDisplayWidth) / 2;
        this->*send.display = SelectedChannelLook::display(
            channelMatrix, send.displayName,
            QRect(x, row.y() + kDisplayY, kDisplayWidth, kDisplayHeight));
    }

    // The window deletes the section when it receives its memory server; its members must not
    // point at the widgets that went with it.
    connect(channelMatrix, &QObject::destroyed, this, [this] {
        channelMatrix = nullptr;
        for (const MatrixPair& pair : kPairs)
            this->*pair.indicator = nullptr;
        for (const MatrixSend& send : kSends) {
            this->*send.dial = nullptr;
            this->*send.display = nullptr;
        }
    });
}

void SelectedChannel::languageChangeMatrix()
{
    if (!channelMatrix)
        return;
    const QString images = QStringLiteral("images/");
    for (const MatrixSend& send : kSends) {
        CDial* d = this->*send.dial;
        if (send.pan) {
            d->setImageList(QStringLiteral("SC_matrixPanDial.png"));
            d->setPathPrefix(images);
            d->setNamedAddress(sendAddress(send, QLatin1Char('=')));
        } else {
            d->setImageList(QStringLiteral("CHgt_8_strip.png"));
            d->setPathPrefix(images);
            d->setAltNamedAddress(sendAddress(send, QLatin1Char('^')));
            d->setNamedAddress(sendAddress(send, QLatin1Char('@')));
        }
    }
    for (const MatrixPair& pair : kPairs) {
        StateDisplayWidget* indicator = this->*pair.indicator;
        indicator->setImageList(QStringLiteral("4770_CHax_1-3.png;4770_CHax_1-2.png"));
        indicator->setPathPrefix(images);
        const QString stem =
            pair.source == Source::Bus ? QStringLiteral("kBusPair") : QStringLiteral("kAUXPair");
        indicator->setNamedAddress(
            QString::number(pair.channel + 1, 16).rightJustified(2, QLatin1Char('0')).toUpper() +
            stem);
    }
}

void SelectedChannel::connectMatrix()
{
    for (const MatrixSend& send : kSends)
        connect(this->*send.dial, &CDial::textualValueChange, this->*send.display,
                &CLabelDisplay::setText);
}
