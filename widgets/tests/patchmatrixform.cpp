// Shows the patch matrix test form over a console server of its own, as a developer looks at
// the five matrices: in a window (the host's loop runs until it is closed), or with
// --grab DIR, each page and each matrix grabbed into DIR as PNG files.
#include "PatchMatrixForm.h"
#include "ElementNumbers.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "widgets/CPatchMatrix.h"
#include "widgets/CPopUpTitleDlg.h"
#include "widgets/CRowTitleCanvas.h"
#include "widgets/tests/FormViewer.h"

#include <QDir>
#include <QPixmap>

namespace {

const char* const kPageFiles[PatchMatrixForm::PageCount] = {
    "page-input.png", "page-output.png", "page-insert.png", "page-directout.png"};

// A few patches and names, so that the pictures show balls and names.
void patchSome(TMemAPI& server)
{
    CElement** elements = server.memory()->GetElements();
    auto set = [&](int element, int index, int channel, int value) {
        elements[element]->SetIndParam(std::uint32_t(channel), std::uint32_t(index), value, 0);
    };
    auto name = [&](int element, int channel, const char* text) {
        for (int i = 0; i < 16; ++i)
            set(element, 4 + i, channel, *text ? *text++ : ' ');
    };
    for (int ch = 0; ch < 16; ++ch)
        set(kChannelInput, 0, ch, ch + 1);
    for (int ch = 16; ch < 24; ++ch)
        set(kChannelInput, 0, ch, ch + 25);
    name(kInputChannelName, 0, "Kick");
    name(kInputChannelName, 1, "Snare");
    name(kInputChannelName, 2, "Hi-Hat");
    name(kStereoInChannelName, 0, "Keys");
    for (int out = 0; out < 8; ++out)
        set(kSlotOutput, out, 1, out + 1);
    set(kSlotOutput, 0, 0, 29);
    set(kSlotOutput, 1, 0, 30);
    for (int ch = 0; ch < 8; ++ch)
        set(kDirectOut, 0, ch, ch + 1);
    set(kChannelInsertInput, 0, 3, 5);
}

// Each page and each matrix, and a name being edited in place.
QString grabAll(PatchMatrixForm& form, const QDir& dir, bool& ok)
{
    for (int page = 0; page < PatchMatrixForm::PageCount; ++page) {
        form.showPage(page);
        runHostLoopFor(50);
        if (!form.grab().save(dir.filePath(QString::fromLatin1(kPageFiles[page]))))
            ok = false;
        for (int number = 1; number <= 5; ++number) {
            if (PatchMatrixForm::pageOf(number) != page)
                continue;
            const QString name = QStringLiteral("cPatchMatrix%1.png").arg(number);
            if (!form.matrix(number)->grab().save(dir.filePath(name)))
                ok = false;
        }
    }
    form.showPage(PatchMatrixForm::InputPage);
    CPatchMatrix* input = form.matrix(1);
    const CPatchCommon& c = *input->patchCommon();
    input->rowTitleCanvas()->openTitleDialog(QPoint(c.rowTitle1Width + 10, c.cellTop(1) + 3));
    runHostLoopFor(50);
    if (!input->rowTitleCanvas()->titleDialog()->grab().save(
            dir.filePath(QStringLiteral("name-editor.png"))) ||
        !input->grab().save(dir.filePath(QStringLiteral("editing.png"))))
        ok = false;
    return dir.path();
}

} // namespace

int main(int argc, char** argv)
{
    return FormViewer::run<PatchMatrixForm>(
        argc, argv, "patchmatrixform", patchSome, [](PatchMatrixForm&) {}, grabAll);
}
