// Shows the image widget test form over a console server of its own, as a developer looks at
// the picture-strip controls: in a window (the host's loop runs until it is closed), or with
// --grab DIR, the form grabbed into DIR/image-widgets.png.
#include "ImageWidgetsForm.h"
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"

#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <memory>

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
    QString grabDir;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--grab") && i + 1 < argc) {
            grabDir = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: imagewidgetsform [--grab DIR]\n");
            return 2;
        }
    }

    CAppServer* app = CAppServer::Instance();
    int rc = 0;
    {
        qInitImages_hv2_briscai_resources();
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        setSome(*server);
        ImageWidgetsForm form;
        form.bind(*server);
        form.show();
        form.showReadouts();
        runHostLoopFor(50);
        if (grabDir.isEmpty()) {
            while (form.isVisible())
                runHostLoopFor(20);
        } else if (!QDir().mkpath(grabDir)) {
            std::fprintf(stderr, "imagewidgetsform: cannot make %s\n", qPrintable(grabDir));
            rc = 1;
        } else {
            const QString file = QDir(grabDir).filePath(QStringLiteral("image-widgets.png"));
            if (!form.grab().save(file))
                rc = 1;
            std::printf("%s: %s\n", rc == 0 ? "grabbed" : "failed", qPrintable(file));
        }
    }
    app->release();
    return rc;
}
