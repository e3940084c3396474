/*
 * Sets up one CMixerMemory for a test and reaches its elements and libraries by name or kind. The
 * constructor initializes the memory and resets it to power-on, so every call works on a ready
 * console. Names pass through Param, whose result gives Get, Put and Text the element and
 * parameter index. The helpers are const although Put changes the console, because they alter the
 * memory behind the pointer and not the object.
 */
#pragma once

#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "model/CDefaultParam.h"
#include "model/CElement.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A console memory just after its power-on reset, with its libraries, and the console's
// parameters named as the name map names them.
class LibraryConsole
{
public:
    static constexpr std::uint32_t kAll = 0x1FFF;

    LibraryConsole() : m_memory(std::make_unique<CMixerMemory>())
    {
        m_memory->Initialize();
        m_memory->PowerOnReset();
    }

    CMixerMemory& Memory() const { return *m_memory; }
    CElement** Elements() const { return m_memory->GetElements(); }
    CLibraryBase* Library(std::uint32_t kind) const { return m_memory->Library(kind); }

    // A parameter by its names; an unknown name is a fault of the test.
    CDefaultParam Param(const QString& element, const QString& param) const
    {
        CDefaultParam p(Elements(), element.toLatin1().constData(), param.toLatin1().constData());
        if (!p.IsResolved())
            qFatal("unknown parameter %s %s", qPrintable(element), qPrintable(param));
        return p;
    }

    std::int32_t Get(const QString& element, const QString& param, std::uint32_t channel) const
    {
        const CDefaultParam p = Param(element, param);
        return p.Element()->GetIndParam(channel, p.Index());
    }
    QList<int> Get(const QString& element, const QStringList& params, std::uint32_t channel) const
    {
        QList<int> values;
        for (const QString& param : params)
            values << Get(element, param, channel);
        return values;
    }

    // Writes past the linked-parameter rules, which would carry some values to other channels.
    void Put(const QString& element, const QString& param, std::uint32_t channel,
             std::int32_t value, std::uint32_t offset = 0) const
    {
        // The enable state is saved and put back around the write, so a test that relies on linked
        // channels finds the switch as it left it.
        const std::uint8_t enabled = m_memory->GetGroupPairEnable();
        m_memory->SetGroupPairEnable(0);
        Param(element, param).Set(channel, value, offset);
        m_memory->SetGroupPairEnable(enabled);
    }
    void Put(const QString& element, const QStringList& params, std::uint32_t channel,
             const QList<int>& values) const
    {
        // Stops at the shorter list: three names with two values write two parameters and leave
        // the third as it was.
        for (qsizetype i = 0; i < params.size() && i < values.size(); ++i)
            Put(element, params[i], channel, values[i]);
    }

    // Characters kept one per parameter, from a named first one.
    QString Text(const QString& element, const QString& first, std::uint32_t channel,
                 std::uint32_t length) const
    {
        // Only the first name is resolved; the remaining characters come from the indexes that
        // follow it.
        const CDefaultParam p = Param(element, first);
        QString text;
        for (std::uint32_t i = 0; i < length; ++i)
            text += QChar(p.Element()->GetIndParam(channel, p.Index() + i));
        return text;
    }

    // Pads to 16 characters and, through the last argument, also cuts a longer title to 16.
    static QString Padded(const QString& title) { return title.leftJustified(16, ' ', true); }

    QString Title(std::uint32_t kind, std::uint16_t entry) const
    {
        // Zero-filled with one byte more than a 16-character title, so the conversion below finds
        // an end.
        char text[17] = {};
        Library(kind)->GetTitle(entry, reinterpret_cast<char*>(text));
        return QString::fromLatin1(text);
    }
    QString CurrentTitle(std::uint32_t kind, std::uint16_t table, std::uint16_t channel) const
    {
        char text[17] = {};
        Library(kind)->GetCurrentTitle(table, channel, text);
        return QString::fromLatin1(text);
    }

private:
    std::unique_ptr<CMixerMemory> m_memory;
};
