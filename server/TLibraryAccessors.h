#pragma once

#include "server/TGetSetDataInterface.h"

class CCollectionBase;
class CLibraryBase;
class CSceneMemory;
class TMemAPI;

// The stored entries and per-channel current data of a channel-strip, effect or patch library.
class TNCAccessor : public TGetSetDataInterface
{
public:
    TNCAccessor(TMemAPI& server, int library) : m_server(server), m_library(library) {}
    int getData(bool current, std::uint16_t a, std::uint16_t b, std::vector<std::uint8_t>& out,
                std::uint16_t first, bool transferForm) override;
    std::uint32_t getDataInfo(bool current, std::uint16_t a, std::uint16_t first) const override;
    int setData(bool current, std::uint16_t a, std::uint16_t b, const void* data,
                std::uint32_t size, bool transferForm) override;

private:
    CLibraryBase* library() const;

    TMemAPI& m_server;
    int m_library;
};

// The banks of a collection; current and stored are the same to it.
class TCollectionAccessor : public TGetSetDataInterface
{
public:
    TCollectionAccessor(TMemAPI& server, int collection)
        : m_server(server), m_collection(collection)
    {
    }
    int getData(bool current, std::uint16_t a, std::uint16_t b, std::vector<std::uint8_t>& out,
                std::uint16_t first, bool transferForm) override;
    std::uint32_t getDataInfo(bool current, std::uint16_t a, std::uint16_t first) const override;
    int setData(bool current, std::uint16_t a, std::uint16_t b, const void* data,
                std::uint32_t size, bool transferForm) override;

private:
    CCollectionBase* collection() const;

    TMemAPI& m_server;
    int m_collection;
};

// Stored scenes (compressed as held) and the current scene, compressed in transfer form.
class TSceneMemoryAccessor : public TGetSetDataInterface
{
public:
    explicit TSceneMemoryAccessor(TMemAPI& server) : m_server(server) {}
    int getData(bool current, std::uint16_t a, std::uint16_t b, std::vector<std::uint8_t>& out,
                std::uint16_t first, bool transferForm) override;
    std::uint32_t getDataInfo(bool current, std::uint16_t a, std::uint16_t first) const override;
    int setData(bool current, std::uint16_t a, std::uint16_t b, const void* data,
                std::uint32_t size, bool transferForm) override;

private:
    CSceneMemory* scenes() const;

    TMemAPI& m_server;
};

// The server's automix library: packed entries and the current automix, packed in transfer
// form. An empty dump clears the entry itself.
class TAutomixAccessor : public TGetSetDataInterface
{
public:
    explicit TAutomixAccessor(TMemAPI& server) : m_server(server) {}
    int getData(bool current, std::uint16_t a, std::uint16_t b, std::vector<std::uint8_t>& out,
                std::uint16_t first, bool transferForm) override;
    std::uint32_t getDataInfo(bool current, std::uint16_t a, std::uint16_t first) const override;
    int setData(bool current, std::uint16_t a, std::uint16_t b, const void* data,
                std::uint32_t size, bool transferForm) override;
    bool regularCase() const override { return false; }

private:
    TMemAPI& m_server;
};

// The server's plug-in card bytes, entry 0 only.
class TPluginEffectCardAccessor : public TGetSetDataInterface
{
public:
    explicit TPluginEffectCardAccessor(TMemAPI& server) : m_server(server) {}
    int getData(bool current, std::uint16_t a, std::uint16_t b, std::vector<std::uint8_t>& out,
                std::uint16_t first, bool transferForm) override;
    std::uint32_t getDataInfo(bool current, std::uint16_t a, std::uint16_t first) const override;
    int setData(bool current, std::uint16_t a, std::uint16_t b, const void* data,
                std::uint32_t size, bool transferForm) override;
    bool regularCase() const override { return false; }

private:
    TMemAPI& m_server;
};
