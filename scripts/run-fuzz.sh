#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for its share of a bounded time on a
# copy of its seeds (the checked-in seeds stay as they are). The targets, their shares (by
# weight), their longest input and their seeds:
#   fuzz_sysexreader  the System Exclusive reader and the console-input write path with the
#                     editor's own library handlers, seeds in server/fuzz/corpus/ and built
#                     with the emulated console's encoder (every message kind, multi-block
#                     transfers whole and after incomplete ones);
#   fuzz_meterreply   the meter replies through the meter observer, seeds built with the
#                     emulated console's encoder;
#   fuzz_collection   the stored images of the console memory's collections, seeds collected
#                     from a console memory after its power-on reset;
#   fuzz_lh5          the lh5 unpacker of scenes and automix pieces, seeds packed by the
#                     packer itself;
#   fuzz_automix      the automix library's readers of packed automixes, seeds packed by the
#                     library itself;
#   fuzz_container    container files through the decoder and back through the encoder, seeds
#                     built with the encoder;
#   fuzz_librarydisk  library files loaded into the library disks, the same seeds;
#   fuzz_libraryimage raw records imported into a library entry and delivered into a channel,
#                     seeds collected by the library from the model;
#   fuzz_libraryrecords the records of the gate, compressor, EQ, effect and patch libraries
#                     imported, delivered and recalled, seeds their built-in records;
#   fuzz_sceneimage   compressed scenes imported into the scene memory, expanded and recalled,
#                     seeds compressed by the scene memory itself;
#   fuzz_chlibrary    raw channel-library entries and current data, seeds stored channels of
#                     every module;
#   fuzz_librarycommand lines of the library commands on a console memory with its libraries,
#                     seeds in memory/fuzz/corpus/librarycommand/;
#   fuzz_editordocument editor files through the server's load of the document frame (its
#                     window layout among it) and console files through the console data
#                     record, seeds written by the server itself (one with a window layout,
#                     one of a full session, every entry stored: the longest input covers it);
#   fuzz_persiststream the block of the host's documents that carries the editor's state,
#                     through the persist stream's reader and back through its writer, seeds in
#                     shell/fuzz/corpus/;
#   fuzz_infoplist    bundles' information dictionaries, read and written back, seeds in
#                     platform/fuzz/corpus/;
#   fuzz_midiparser   raw incoming MIDI bytes through the direct-connection transport's parser
#                     and pusher, seeds in server/fuzz/corpus/;
#   fuzz_consolebulk  entry images sent to the emulated console as bulk dumps of every
#                     category, seeds dumped by the console itself;
#   fuzz_bulkdump     entry images delivered to the editor as bulk dumps of every category,
#                     through the library map into its libraries, seeds read through the map;
#   fuzz_stereodocklayout the stereo dock window's place as the saved window layout keeps it,
#                     read and written back, seeds in windows/fuzz/corpus/;
#   fuzz_timecode     the console's time-code messages through the time-code relay to a shown
#                     time display, seeds built with the emulated console's encoder;
#   fuzz_effectdisplay an effect unit's type, sampling rate and raw words as the console can
#                     leave them, every display position read and written, seeds each type's
#                     factory setting;
#   fuzz_libraryentries entries of a library file as a damaged or foreign file leaves them,
#                     through every query, change and move of the library window's file
#                     operators and on to the console's library and module, then undone;
#                     seeds stored by the file operators from the console's current data;
#   fuzz_sysexassembler MIDI input bytes in slices of any size through the JACK ports' System
#                     Exclusive assembler, fed whole and sliced, seeds written by
#                     sysexassembler_seeds (a dump of 5,000 bytes in JACK-sized events among
#                     them);
#   fuzz_valuetexts   text typed into the surround editors' value edits and time codes,
#                     through every setup function and the time-code reader, seeds in
#                     editors/effects/fuzz/corpus/.
# usage: scripts/run-fuzz.sh [seconds]   (default 60, at least 2)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"

# target weight max_len seeds: dir:FOLDER of the tree, or gen:TARGET, a program of the fuzz
# build that writes its seeds into the folder it is given; several, separated by blanks.
targets=(
    "fuzz_sysexreader 4 16384 dir:server/fuzz/corpus gen:sysexreader_seeds"
    "fuzz_meterreply 2 1024 gen:meterreply_seeds"
    "fuzz_collection 3 6144 gen:collection_seeds"
    "fuzz_lh5 2 8192 gen:lh5_seeds"
    "fuzz_automix 2 16384 gen:automix_seeds"
    "fuzz_container 1 4096 gen:container_seeds"
    "fuzz_librarydisk 2 4096 gen:container_seeds"
    "fuzz_libraryimage 2 512 gen:libraryimage_seeds"
    "fuzz_libraryrecords 2 4096 gen:libraryrecord_seeds"
    "fuzz_sceneimage 2 8192 gen:sceneimage_seeds"
    "fuzz_chlibrary 2 4096 gen:chlibrary_seeds"
    "fuzz_librarycommand 1 256 dir:memory/fuzz/corpus/librarycommand"
    "fuzz_editordocument 2 262144 gen:editordocument_seeds"
    "fuzz_persiststream 1 4096 dir:shell/fuzz/corpus"
    "fuzz_infoplist 1 4096 dir:platform/fuzz/corpus"
    "fuzz_midiparser 1 4096 dir:server/fuzz/corpus"
    "fuzz_consolebulk 2 3075 gen:consolebulk_seeds"
    "fuzz_bulkdump 2 8192 gen:bulkdump_seeds"
    "fuzz_stereodocklayout 1 128 dir:windows/fuzz/corpus"
    "fuzz_timecode 1 512 gen:timecode_seeds"
    "fuzz_effectdisplay 1 512 gen:effectdisplay_seeds"
    "fuzz_sysexassembler 1 16384 gen:sysexassembler_seeds"
    "fuzz_libraryentries 2 8192 gen:libraryentries_seeds"
    "fuzz_valuetexts 1 64 dir:editors/effects/fuzz/corpus"
)

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 2 ]; then
    echo "usage: $0 [seconds]   (a whole number, at least 2)" >&2
    exit 2
fi

bash "$root/scripts/install-deps.sh"

total=0
build_targets=()
for row in "${targets[@]}"; do
    read -r target weight _ seeds <<<"$row"
    total=$((total + weight))
    build_targets+=("$target")
    for source in $seeds; do
        [[ "$source" == gen:* ]] && build_targets+=("${source#gen:}")
    done
done

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCONSOLE_FUZZ=ON
# As many jobs as the test build takes (scripts/build.sh, scripts/run-tests.sh).
cmake --build "$build" --parallel "$(nproc)" --target "${build_targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The harnesses live for the whole run on purpose; Qt keeps global state too. An input that
# hangs ends the run instead of holding it past its time.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for row in "${targets[@]}"; do
    read -r target weight max_len seeds <<<"$row"
    # libFuzzer takes a total time of 0 as no limit at all: each share is a second or more.
    share=$((seconds * weight / total))
    [ "$share" -ge 1 ] || share=1
    corpus="$work/$target"
    mkdir "$corpus"
    for source in $seeds; do
        case "$source" in
        dir:*) cp "$root/${source#dir:}"/* "$corpus"/ ;;
        gen:*) "$build/fuzz/${source#gen:}" "$corpus" ;;
        esac
    done
    "$build/fuzz/$target" -max_total_time="$share" -timeout=20 -max_len="$max_len" \
        -print_final_stats=1 "$corpus"
done
