/*
 * Reads effect names and input/output texts from the console model. Each function locks the
 * server, has an fx_ call fill a 16-byte buffer and returns a null string without a model or on
 * any answer but 1.
 */
#include "editors/effects/EffectTexts.h"

#include "effectdisplay/FxValueText.h"
#include "memory/CMixerMemory.h"
#include "server/TMemAPI.h"

#include <QMutexLocker>

#include <cstring>

namespace {

// The console model's elements, read under the server's lock; null without a console model.
CElement** consoleElements(TMemAPIBasic& server)
{
    auto* console = dynamic_cast<TMemAPI*>(&server);
    return console && console->memory() ? console->memory()->GetElements() : nullptr;
}

QString text(const signed char* chars, std::size_t size)
{
    const auto* p = reinterpret_cast<const char*>(chars);
    // The bound matters for a text that fills its buffer without a terminator.
    return QString::fromLatin1(p, int(strnlen(p, size)));
}

} // namespace

namespace EffectTexts {

QString unitTypeName(TMemAPIBasic& server, int unit)
{
    // Held until the text is copied, as the element table belongs to the server's model.
    QMutexLocker<TMemAPIBasic> guard(&server);
    CElement** elements = consoleElements(server);
    signed char name[16] = {};
    if (!elements || fx_getTypeName2(elements, unit, name) != 1)
        return QString();
    return text(name, sizeof name);
}

QString ioText(TMemAPIBasic& server, int type)
{
    QMutexLocker<TMemAPIBasic> guard(&server);
    CElement** elements = consoleElements(server);
    signed char io[16] = {};
    if (!elements || fx_getIOType(elements, type, io) != 1)
        return QString();
    return text(io, sizeof io);
}

} // namespace EffectTexts
