// Shows the patch matrix test form over a console server of its own, as a developer looks at
// the five matrices: in a window (the host's loop runs until it is closed), or with
// --grab DIR, each page and each matrix grabbed into DIR as PNG files.
#include "PatchMatrixForm.h"
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "widgets/CPatchMatrix.h"
#include "widgets/CPopUpTitleDlg.h"
#include "widgets/CRowTitleCanvas.h"

#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <memory>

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

} // namespace

int main(int argc, char** argv)
{
    QString grabDir;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--grab") && i + 1 < argc) {
            grabDir = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: patchmatrixform [--grab DIR]\n");
            return 2;
        }
    }

    CAppServer* app = CAppServer::Instance();
    int rc = 0;
    {
        qInitImages_hv2_briscai_resources();
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        patchSome(*server);
        PatchMatrixForm form;
        form.bind(*server);
        form.show();
        runHostLoopFor(50);
        if (grabDir.isEmpty()) {
            while (form.isVisible())
                runHostLoopFor(20);
        } else if (!QDir().mkpath(grabDir)) {
            std::fprintf(stderr, "patchmatrixform: cannot make %s\n", qPrintable(grabDir));
            rc = 1;
        } else {
            for (int page = 0; page < PatchMatrixForm::PageCount; ++page) {
                form.showPage(page);
                runHostLoopFor(50);
                const QString file = QDir(grabDir).filePath(QString::fromLatin1(kPageFiles[page]));
                if (!form.grab().save(file))
                    rc = 1;
                for (int number = 1; number <= 5; ++number) {
                    if (PatchMatrixForm::pageOf(number) != page)
                        continue;
                    const QString name = QStringLiteral("cPatchMatrix%1.png").arg(number);
                    if (!form.matrix(number)->grab().save(QDir(grabDir).filePath(name)))
                        rc = 1;
                }
            }
            // A name being edited in place.
            form.showPage(PatchMatrixForm::InputPage);
            CPatchMatrix* input = form.matrix(1);
            const CPatchCommon& c = *input->patchCommon();
            input->rowTitleCanvas()->openTitleDialog(
                QPoint(c.rowTitle1Width + 10, c.cellTop(1) + 3));
            runHostLoopFor(50);
            if (!input->rowTitleCanvas()->titleDialog()->grab().save(
                    QDir(grabDir).filePath(QStringLiteral("name-editor.png"))) ||
                !input->grab().save(QDir(grabDir).filePath(QStringLiteral("editing.png"))))
                rc = 1;
            std::printf("%s: %s\n", rc == 0 ? "grabbed" : "failed", qPrintable(grabDir));
        }
    }
    app->release();
    return rc;
}
