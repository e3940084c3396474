#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class CMixerMemory;

// The console data that the editor file and the console file hold: every stored library entry,
// collection and single current-data entry of the console memory, one container record each
// (type: the library's record type; number: the entry, numbered from 0 in the libraries the
// console numbers from 1; data: the entry as the library hands it out). The console file is
// these container bytes alone, as the console reads them from its memory card. Per-channel
// current data is never saved. The caller holds the server lock.
class TConsoleDataRecord
{
public:
    static QString smartMediaFileFormatExtension();

    // The container of the whole console data; false, with nothing made, when the container
    // cannot be started or an entry cannot be added.
    static bool save(CMixerMemory& memory, const QByteArray& pluginCard, QByteArray* container);

    // Whether container is a whole container: every record can be read; nothing is changed.
    static bool check(const QByteArray& container);

    // What a whole container lacks of the records every saved session holds (the collections,
    // and the current data of the scene memory and the patch libraries): the name of the first
    // library without its record, or an empty string when none is missing.
    static QString missingRecord(const QByteArray& container);

    // Writes the records into the console memory (and the plug-in card data); records of a
    // type or number no library saves are skipped. Answers how many records a library refused
    // (0 when all were taken), or -1 for a container that cannot be read whole.
    static int load(CMixerMemory& memory, QByteArray* pluginCard, const QByteArray& container);

    // The record type and the number space's rows of one library, by category letter; for
    // tests and the benchmark.
    static int recordType(char category);

    // Stores the current state into every user entry a console file saves, of the scene memory
    // and of every library: the fullest session there is, for the benchmark and the fuzzer's
    // seeds. Answers how many entries took it.
    static int storeEveryEntry(CMixerMemory& memory);
};
