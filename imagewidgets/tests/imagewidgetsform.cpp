// Shows the image widget test form over a console server of its own, as a developer looks at
// the picture-strip controls: in a window (the host's loop runs until it is closed), or with
// --grab DIR, the form grabbed into DIR/image-widgets.png.
#include "ImageWidgetsForm.h"
#include "ElementNumbers.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "widgets/tests/FormViewer.h"

#include <QDir>
#include <QPixmap>

namespace {

// Settings off their defaults, so that every control shows something to read.
void setSome(TMemAPI& server)
{
    CElement** elements = server.memory()->GetElements();
    auto set = [&](int element, int index, int channel, int value) {
        elements[element]->SetIndParam(std::uint32_t(channel), std::uint32_t(index), value, 0);
    };
    set(kInputFader, 0, 0, 823);
    set(kInputChannelPan, 0, 0, -21);
    set(kSceneSurroundMode, 0, 0, 2);
    set(kInputDelay, 3, 0, 480);
}

} // namespace

int main(int argc, char** argv)
{
    return FormViewer::run<ImageWidgetsForm>(
        argc, argv, "imagewidgetsform", setSome,
        [](ImageWidgetsForm& form) { form.showReadouts(); },
        [](ImageWidgetsForm& form, const QDir& dir, bool& ok) {
            const QString file = dir.filePath(QStringLiteral("image-widgets.png"));
            ok = form.grab().save(file);
            return file;
        });
}
