/*
 * Builds a fixed-size window of picture-strip controls, laid out at absolute places with each
 * caption computed from a rectangle. The constructor makes the decoration panel, the surround
 * panel, the two readouts and the switch guards, then hands over to the add helpers. One of those
 * connects the fader to its readout, so the readouts have to exist first. Controls that edit a
 * parameter are given its address as a string while the form is built. The pan readout, the digit
 * display and the two surround panels get notifiers in bind() instead, which also assigns the form
 * to a server channel. The pan, the delay and the surround mode each appear on more than one
 * control.
 */
#include "ImageWidgetsForm.h"

#include "imagewidgets/CButtonGroup.h"
#include "imagewidgets/CCircleButton.h"
#include "imagewidgets/CComboBoxImages.h"
#include "imagewidgets/CDecorationPanel.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CDialSwitch.h"
#include "imagewidgets/CEditDigit.h"
#include "imagewidgets/CEditPan.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CFaderImages.h"
#include "imagewidgets/CFaderTune.h"
#include "imagewidgets/CIndicator.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CRadioButtonImages.h"
#include "imagewidgets/CShowDigit.h"
#include "imagewidgets/CSurroundPanel.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "imagewidgets/CSwGuard.h"
#include "imagewidgets/CToggleControlImages.h"
#include "imagewidgets/EditBoxSamples.h"
#include "imagewidgets/ImageStrip.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "widgets/tests/FormCaption.h"

#include <QLabel>

namespace {

// Nothing is laid out automatically, so the form has to be large enough for the places written
// below. The furthest right edge among those rectangles is the button group's, 540 + 4 * 34 + 2 =
// 678, and the lowest is the fader's, 246 + 120 = 366.
constexpr int kWidth = 760;
constexpr int kHeight = 420;

// Each of these addresses is used by a control and again by a notifier in bind(). One shared
// string keeps both on the same parameter.
const char* const kFader = "00kInputFader/kFader";
const char* const kPan = "00kInputChannelPan/kChannelPan";
const char* const kSurroundMode = "00kSceneSurroundMode/kSurroundMode";

// Amber on black, as the console's own displays.
QPalette readoutPalette(QPalette pal)
{
    // The palette is a copy of the widget's own, so the roles not set here keep their colours.
    pal.setColor(QPalette::Window, QColor(0x10, 0x12, 0x14));
    pal.setColor(QPalette::WindowText, QColor(0xff, 0xc8, 0x40));
    return pal;
}

} // namespace

ImageWidgetsForm::ImageWidgetsForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageWidgetsForm"));
    setWindowTitle(QStringLiteral("Image widgets"));
    setFixedSize(kWidth, kHeight);

    // Qt stacks a later sibling above an earlier one, so the panel is made before the controls.
    // Made after them, it would cover those it overlaps.
    m_decoration = new CDecorationPanel(this, "decoration");
    m_decoration->setAlignClient(true);
    m_decoration->setStoreSwVisible(true);

    // The scene's surround mode, one frame per mode; the fourth frame is stereo.
    const QRect surroundPlace(20, 34, 160, 120);
    caption(QStringLiteral("Surround mode (scene)"), surroundPlace);
    m_surround = new CSurroundPanel2(this, "surroundPanel");
    // Four frames give the indexes 0 to 3. The strip's order differs from the on values in
    // addChoices(), where the ST picture has 0 and the 61 picture 3; here ST is frame 3 and 61 is
    // frame 2. Each mode therefore names its frame.
    m_surround->setnSubImages(4);
    m_surround->setIndexSt(3);
    m_surround->setIndex31(0);
    m_surround->setIndex51(1);
    m_surround->setIndex61(2);
    m_surround->setImage(ImageStrip::load(QStringLiteral("SurroundModes.png")));
    m_surround->move(surroundPlace.topLeft());

    // The fader's readout in the digit strip, the pan's in the font, right-aligned.
    const QRect faderPlace(200, 34, 80, 19);
    caption(QStringLiteral("Ch 1 fader readout"), faderPlace);
    m_faderReadout = new CIndicator(this, "faderReadout");
    m_faderReadout->setFontImage(ImageStrip::load(QStringLiteral("IndicatorDigits.png")));
    m_faderReadout->setFontOffset(QPoint(4, 2));
    m_faderReadout->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Set from the readout's current palette, so that just the two display colours are replaced.
    m_faderReadout->setPalette(readoutPalette(m_faderReadout->palette()));
    m_faderReadout->setGeometry(faderPlace);

    const QRect panPlace(200, 84, 80, 19);
    caption(QStringLiteral("Ch 1 pan readout"), panPlace);
    m_panReadout = new CIndicator(this, "panReadout");
    // The plus flag prints a sign on positive numbers too, and the precision of 0 drops the
    // decimals: 21 reads +21, -21 reads -21 and 0 reads +0.
    m_panReadout->setValueFormat(QStringLiteral("%+0.0f"));
    m_panReadout->setFontOffset(QPoint(6, 2));
    m_panReadout->setFontOffsetRight(true);
    m_panReadout->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_panReadout->setPalette(readoutPalette(m_panReadout->palette()));
    m_panReadout->setGeometry(panPlace);

    const QRect smallPlace(200, 134, 80, 14);
    caption(QStringLiteral("Switch guards"), smallPlace);
    m_smallGuard = new CSwGuard(this, "smallGuard");
    m_smallGuard->setGeometry(smallPlace);
    m_bigGuard = new CSwGuard(this, "bigGuard");
    m_bigGuard->setGuardPixType(CSwGuard::BigGuard);
    // Only the place is set here, not a size, unlike the small guard. One caption above the small
    // guard serves both.
    m_bigGuard->move(290, 130);

    // This has to follow the creation of m_faderReadout, since the helper connects the fader's
    // signals to it. With a null receiver connect() just warns, and the readout would never follow
    // the fader.
    addKeysAndFaders();
    addKnobsAndBoxes();
    addChoices();
    addSurroundPictures();
    addCircleKeys();
}

void ImageWidgetsForm::addSurroundPictures()
{
    // The scene's surround mode a third time, on the panel that holds one picture per mode.
    const QRect place(540, 34, 120, 90);
    caption(QStringLiteral("Surround mode, pictures"), place);
    m_surroundPictures = new CSurroundPanel(this, "surroundPictures");
    // One setter per mode, so no frame indexes are needed as they are for m_surround. Both panels
    // are driven through the same slot name in bind().
    m_surroundPictures->setImageSt(ImageStrip::load(QStringLiteral("SurroundPanelST.png")));
    m_surroundPictures->setImage31(ImageStrip::load(QStringLiteral("SurroundPanel31.png")));
    m_surroundPictures->setImage51(ImageStrip::load(QStringLiteral("SurroundPanel51.png")));
    m_surroundPictures->setImage61(ImageStrip::load(QStringLiteral("SurroundPanel61.png")));
    // The surround editor's panel is larger; here it takes its pictures' size.
    m_surroundPictures->setFixedSize(place.size());
    m_surroundPictures->move(place.topLeft());
}

void ImageWidgetsForm::addCircleKeys()
{
    // Round keys of two halves and of four quarters; a press lights the part it hit.
    const QRect place(540, 296, 2 * 32 + 18, 32);
    // The place spans both keys: they start at 540 and 590 and are 32 wide, so the second ends at
    // 622, which is 540 + 2 * 32 + 18.
    caption(QStringLiteral("Circle keys"), place);
    const char* const pictures[] = {"ImgCircleHalves.png", "ImgCircleQuarters.png"};
    for (int i = 0; i < 2; ++i) {
        auto* key = new CCircleButton(this, i == 0 ? "circleHalves" : "circleQuarters");
        key->setBtnStyle(i == 0 ? 2 : 4);
        // One frame for the unlit face and one for each part: 3 for two halves, 5 for four
        // quarters. A lit part k shows frame k, so the count has to stay one above the style.
        key->setnSubImages(i == 0 ? 3 : 5);
        key->setImage(ImageStrip::load(QString::fromLatin1(pictures[i])));
        key->move(place.x() + i * 50, place.y());
        // Kept for circleKey(), whose index is this loop's. The keys are given no address, so they
        // stand apart from the bound controls.
        m_circleKeys[i] = key;
    }
}

void ImageWidgetsForm::addChoices()
{
    // The scene's surround mode once more, as four radio buttons in a group.
    const QRect groupPlace(540, 196, 4 * 34 + 2, 18);
    caption(QStringLiteral("Surround mode, buttons"), groupPlace);
    auto* group = new CButtonGroup(this, "surroundGroup");
    group->setGeometry(groupPlace);
    const char* const pictures[] = {"ImgRadioST.png", "ImgRadio31.png", "ImgRadio51.png",
                                    "ImgRadio61.png"};
    for (int i = 0; i < 4; ++i) {
        // The group is the parent, so the move below is in the group's coordinates: button 2 sits
        // at x 1 + 34 * 2 = 69 inside it, which is 609 on the form.
        auto* b = new CRadioButtonImages(group, "surroundButton");
        b->setnSubImages(3);
        b->setImage(ImageStrip::load(QString::fromLatin1(pictures[i])));
        // The four buttons share one address and differ in their on value alone, so the order of
        // the pictures array decides which mode each stands for. Value 2, for example, belongs to
        // ImgRadio51.png.
        b->setOnValue(i);
        b->setNamedAddress(QString::fromLatin1(kSurroundMode));
        b->move(1 + 34 * i, 2);
    }

    const QRect phasePlace(540, 246, 48, 20);
    caption(QStringLiteral("Ch 1 phase, switch"), phasePlace);
    auto* phase = new CToggleControlImages(this, "phaseSwitch");
    phase->setnSubImages(5);
    phase->setImage(ImageStrip::load(QStringLiteral("ImgSlideSwitch.png")));
    phase->setNamedAddress(QStringLiteral("00kInputPhase/kPhase"));
    phase->move(phasePlace.topLeft());
}

void ImageWidgetsForm::addKeysAndFaders()
{
    const QRect onPlace(20, 196, 40, 16);
    caption(QStringLiteral("Ch 1 ON"), onPlace);
    // The pointer is not kept, since the form owns the key as its child and nothing needs it after
    // this set-up.
    auto* on = new COnOffButtonImages(this, "channelOn");
    on->setnSubImages(3);
    on->setImage(ImageStrip::load(QStringLiteral("ImgOnKey.png")));
    on->setNamedAddress(QStringLiteral("00kInputChannelOn/kChannelOn"));
    on->move(onPlace.topLeft());

    const QRect faderPlace(20, 246, 24, 120);
    caption(QStringLiteral("Ch 1 fader"), faderPlace);
    auto* fader = new CFaderImages(this, "channelFader");
    fader->setGeometry(faderPlace);
    fader->setThumbImage(ImageStrip::load(QStringLiteral("FaderImagesStrip.png")));
    fader->setNamedAddress(QString::fromLatin1(kFader));
    // The readout follows the fader as the editors wire theirs: every change, the pointer over
    // it and the cap held.
    connect(fader, SIGNAL(valueChanged(int)), m_faderReadout, SLOT(setValue(int)));
    // Each begin has its matching end: enter with leave, pressed with released. These string
    // connections are checked at run time, so a renamed signal or slot still compiles and shows up
    // just as a warning.
    connect(fader, SIGNAL(mouseEnter()), m_faderReadout, SLOT(absDisplayBegin()));
    connect(fader, SIGNAL(mouseLeave()), m_faderReadout, SLOT(absDisplayEnd()));
    connect(fader, SIGNAL(sliderPressed()), m_faderReadout, SLOT(altDisplayBegin()));
    connect(fader, SIGNAL(sliderReleased()), m_faderReadout, SLOT(altDisplayEnd()));

    const QRect tunePlace(120, 196, 120, 24);
    caption(QStringLiteral("Ch 1 pan, fine-tune fader"), tunePlace);
    auto* tune = new CFaderTune(this, "panTune");
    tune->setGeometry(tunePlace);
    tune->setThumbImage(ImageStrip::load(QStringLiteral("FaderTuneStrip.png")));
    // The pan is signed, so its middle is 0.
    tune->setcenterPoint(0);
    tune->setNamedAddress(QString::fromLatin1(kPan));

    const QRect comboPlace(120, 246, 44, 17);
    caption(QStringLiteral("Units"), comboPlace);
    auto* combo = new CComboBoxImages(this, "units");
    combo->setGeometry(comboPlace);
    // The strip holds two faces per item, each of the box's size. With a box 17 high, a strip of
    // three items is 6 * 17 = 102 high. The combo is given no address.
    combo->setItemImage(ImageStrip::load(QStringLiteral("ComboUnits.png")));
}

void ImageWidgetsForm::addKnobsAndBoxes()
{
    const QRect knobPlace(290, 196, 40, 40);
    caption(QStringLiteral("FX 1 param 1"), knobPlace);
    auto* knob = new CDialHighPrecision(this, "effectParam");
    knob->setGeometry(knobPlace);
    // The two dials take the strip's file name, where the other controls take a loaded picture.
    // The frame count belongs to that file, 51 here and 55 for the send dial, and has to change
    // with it.
    knob->setImageList(QStringLiteral("ImgDialHP.png"));
    knob->setImageLookup(true);
    knob->setnSubImages(51);
    knob->setNamedAddress(QStringLiteral("00kEffect/kEffectParam1"));

    const QRect switchPlace(420, 196, 40, 40);
    caption(QStringLiteral("Ch 1 AUX 1 send"), switchPlace);
    auto* send = new CDialSwitch(this, "aux1Send");
    send->setGeometry(switchPlace);
    send->setImageList(QStringLiteral("ImgDialSwitch.png"));
    send->setImageLookup(true);
    send->setnSubImages(55);
    send->setNamedAddress(QStringLiteral("00kInputAUX/kAUX1Level"));

    // Just the top left corners are fixed here, because the sample boxes come with sizes of their
    // own.
    const QPoint slider(290, 276), pan(420, 276), digit(290, 326), show(420, 326);
    CEditSlider* delay =
        EditBoxSamples::editSlider(this, QStringLiteral("00kInputDelay/kInDelayTime"));
    delay->move(slider);
    // The caption is placed from geometry(), so it has to come after the move. Called earlier, it
    // would be set above the box's old place.
    caption(QStringLiteral("Ch 1 delay, ms"), delay->geometry());
    CEditPan* panBox = EditBoxSamples::editPan(this, QString::fromLatin1(kPan));
    // The box counts 0..126 from the left by default; the model's pan is signed.
    panBox->setRangeOffset(0);
    panBox->move(pan);
    caption(QStringLiteral("Ch 1 pan"), panBox->geometry());
    // Names the same parameter as the millisecond box above, so the two boxes are two views of one
    // delay.
    CEditDigit* samples =
        EditBoxSamples::editDigit(this, QStringLiteral("00kInputDelay/kInDelayTime"));
    samples->move(digit);
    caption(QStringLiteral("Ch 1 delay, samples"), samples->geometry());
    // Made without an address. It is kept in a member because bind() attaches it to the fader's
    // parameter.
    m_showDigit = EditBoxSamples::showDigit(this);
    m_showDigit->move(show);
    caption(QStringLiteral("Ch 1 fader, digits"), m_showDigit->geometry());
}

// Nothing is deleted by hand: the controls are children of the form or of the group inside it, and
// QWidget deletes its children. The member pointers own nothing.
ImageWidgetsForm::~ImageWidgetsForm() = default;

// The rectangle is in the form's coordinates, which is why the radio buttons are captioned by
// their group's place and not by their own.
QLabel* ImageWidgetsForm::caption(const QString& text, const QRect& control)
{
    return formCaption(this, text, control);
}

void ImageWidgetsForm::bind(TMemAPIBasic& server)
{
    // The fader's readout has no notifier here, as it hears its values from the fader's
    // valueChanged(int).
    CSimpleNotifier::Create(server, m_panReadout, QString::fromLatin1(kPan), -1,
                            SLOT(setValue(int)));
    CSimpleNotifier::Create(server, m_showDigit, QString::fromLatin1(kFader), -1,
                            SLOT(setValue(int)));
    // The two panel classes differ, so the list's type is spelled out as QObject*; it could not be
    // deduced from two pointer types. The slot is given by its signature as text, so both classes
    // need a changeSurroundMode(int).
    for (QObject* panel : std::initializer_list<QObject*>{m_surround, m_surroundPictures})
        CSimpleNotifier::Create(server, panel, QString::fromLatin1(kSurroundMode), -1,
                                SLOT(changeSurroundMode(int)));
    // Channels count from 0, so this is the one the captions call Ch 1. It is assigned last, once
    // the controls and notifiers exist.
    server.assignServerChannel(this, 0);
}

void ImageWidgetsForm::showReadouts()
{
    // Begins the display without the matching end, so the readouts are up when the form is
    // grabbed. Moving the pointer off the fader still sends the end to the fader's readout.
    m_faderReadout->absDisplayBegin();
    m_panReadout->absDisplayBegin();
}
