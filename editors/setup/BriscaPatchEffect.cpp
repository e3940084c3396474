#include "editors/setup/BriscaPatchEffect.h"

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

} // namespace

BriscaPatchEffect::BriscaPatchEffect(QWidget* parent, const char* name, Qt3::WFlags fl)
    : QWidget(parent, Qt3::windowFlags(fl))
{
    setObjectName(QString::fromLatin1(name ? name : "BriscaPatchEffect"));

    ep_effectPatch_background =
        FormLook::plainFrame(this, "ep_effectPatch_background", QRect(10, 10, 357, 407));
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

void BriscaPatchEffect::languageChange()
{
    setWindowTitle(tr("Form2"));
    open_effect_library_button->setText(QString());
    effect1_name->setText(tr("EFFECT 1 NAME"));
    quillon_effect2_name->setText(tr("EFFECT 2 NAME"));
    quillon_effect3_name->setText(tr("EFFECT3 NAME"));
    quillon_effect4_name->setText(tr("EFFECT 4 NAME"));
}

void BriscaPatchEffect::setupEffectWidgetMap() {}

void BriscaPatchEffect::postInitialize(TMemAPIBasic& server, PatchMatrix* editor)
{
    m_server = &server;
    m_editor = editor;
}

void BriscaPatchEffect::helpAssign(QObject*, const char*, const char*) {}

void BriscaPatchEffect::selectEffOut(int, CPopup*) {}

void BriscaPatchEffect::effectTypeChange(int, CSimpleNotifier*) {}

void BriscaPatchEffect::handle_pairModeChange(int) {}

void BriscaPatchEffect::setEffectInLabel(int, CSimpleNotifier*) {}

void BriscaPatchEffect::setEffectOutLabel(int, CSimpleNotifier*) {}
