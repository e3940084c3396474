#pragma once

// The run the developers' viewers of a test form share: the form over a console server of its
// own, in a window until it is closed (the host's loop runs meanwhile), or with --grab DIR its
// pictures saved into DIR.

#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/TMemAPI.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <functional>
#include <memory>

namespace FormViewer {

// Runs the viewer called name. setUp changes the model before the form binds, shown runs once
// the form is shown, and grab saves the pictures into the folder, clearing ok where a save
// fails, and names what it saved. The exit code is 0, 1 where a picture could not be saved,
// and 2 for an unknown argument.
template <class Form>
int run(int argc, char** argv, const char* name, const std::function<void(TMemAPI&)>& setUp,
        const std::function<void(Form&)>& shown,
        const std::function<QString(Form&, const QDir&, bool& ok)>& grab)
{
    QString grabDir;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--grab") && i + 1 < argc) {
            grabDir = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--grab DIR]\n", name);
            return 2;
        }
    }

    CAppServer* app = CAppServer::Instance();
    int rc = 0;
    {
        qInitImages_hv2_briscai_resources();
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        setUp(*server);
        Form form;
        form.bind(*server);
        form.show();
        shown(form);
        runHostLoopFor(50);
        if (grabDir.isEmpty()) {
            while (form.isVisible())
                runHostLoopFor(20);
        } else if (!QDir().mkpath(grabDir)) {
            std::fprintf(stderr, "%s: cannot make %s\n", name, qPrintable(grabDir));
            rc = 1;
        } else {
            bool ok = true;
            const QString saved = grab(form, QDir(grabDir), ok);
            rc = ok ? 0 : 1;
            std::printf("%s: %s\n", ok ? "grabbed" : "failed", qPrintable(saved));
        }
    }
    app->release();
    return rc;
}

} // namespace FormViewer
