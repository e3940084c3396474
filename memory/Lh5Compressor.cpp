/*
 * Packs a buffer by finding repeated strings in a sliding window and writing literals and matches
 * as Huffman-coded blocks. mem_Lh5Comp prepares one Work object that all steps share, and Encode
 * walks the data through get_next_match, which keeps a search tree of the window's strings. Chosen
 * codes go to output_c_st, which buffers and counts them; send_block turns the counts into code
 * tables and replays the buffer through putbits. Running out of room sets the overflow flag, which
 * stops the loops and makes the call fail.
 */
#include "memory/Lh5Codec.h"

#include "model/MemStatus.h"
#include "model/MemUtilities.h"

#include <cstring>
#include <limits>
#include <memory>

using namespace lh5;

namespace {

// Node numbers of the match finder: 1..kDicSize-1 inner nodes, kDicSize + c the roots of the
// characters, kDicSize..2*kDicSize-1 the leaves (text positions), then the hash heads.
using node = std::uint16_t;
constexpr node kNil = 0;
// The largest hash index: the last root, 1279, with character 255 gives 1279 + 510 + 2048 = 3837,
// which equals 3072 + 3 * 255.
constexpr std::uint32_t kMaxHashVal = 3 * kDicSize + (kDicSize / 512 + 1) * 255;
// Two windows plus room for a full match read ahead from the last position, 2047.
constexpr std::uint32_t kTextSize = 2 * kDicSize + kMaxMatch;
constexpr std::uint32_t kStartPosition = kDicSize + kMaxMatch;
// A block is written when a new flag byte could no longer take eight matches of 3 bytes.
constexpr std::uint32_t kBlockLimit = kBlockBufferSize - 3 * 8;

// The next array links nodes and hash heads alike, so the first node of a chain has its head as
// prev and can be unlinked like the others. Freed inner nodes are chained through next as well,
// starting at avail.
struct MEM_LH5_COMP_WORK
{
    const std::uint8_t* source;
    std::uint8_t text[kTextSize];
    std::uint8_t c_len[kNC];
    std::uint8_t pt_len[kNPT];

    node parent[2 * kDicSize];
    node prev[2 * kDicSize];
    node next[kMaxHashVal + 1];
    std::uint8_t level[kDicSize + 256];
    std::uint8_t childcount[kDicSize + 256];
    node position[kDicSize + 256];

    // subbitbuf holds the started output byte with its bits at the top; bitcount is the number of
    // free bits in it, from 1 to 8 between calls.
    std::uint32_t subbitbuf;
    std::int32_t bitcount;

    node pos;
    node matchpos;
    node avail;
    std::int32_t matchlen;

    std::uint32_t outCount;
    std::uint8_t* out;
    std::uint32_t capacity;
    bool overflow;
    std::uint32_t sourceLeft;
    std::uint16_t remainder;

    // Huffman build state.
    std::uint16_t left[2 * kNC - 1];
    std::uint16_t right[2 * kNC - 1];
    std::int16_t heap[kNC + 1];
    std::int32_t heapsize;
    std::int32_t n;
    std::uint16_t* freq;
    std::uint8_t* len;
    std::uint16_t* sortptr;
    std::uint16_t len_cnt[17];
    std::int32_t depth;

    std::uint8_t buf[kBlockBufferSize];
    std::uint32_t output_pos;
    std::uint32_t output_mask;
    std::uint32_t cpos;

    std::uint16_t c_freq[2 * kNC - 1];
    std::uint16_t p_freq[2 * kNP - 1];
    std::uint16_t t_freq[2 * kNT - 1];
    std::uint16_t c_code[kNC];
    std::uint16_t pt_code[kNPT];
};

using Work = MEM_LH5_COMP_WORK;

void mem_fill_byte(void* buffer, std::uint32_t count, std::uint8_t value)
{
    mem_Fill(buffer, count, value);
}

// The window move copies between overlapping areas, destination below source.
void mem_copy_byte(const void* source, void* destination, std::uint32_t count)
{
    std::memmove(destination, source, count);
}

// ---- Bit writer ----

void PutByte(Work& w, std::uint32_t byte)
{
    // Past capacity nothing is stored and the flag stays set, so callers may go on writing until
    // they next look at it.
    if (w.outCount < w.capacity)
        w.out[w.outCount++] = static_cast<std::uint8_t>(byte);
    else
        w.overflow = true;
}

// Writes the low n bits of x (n at most 16), most significant first.
void putbits(Work& w, std::int32_t n, std::uint32_t x)
{
    x &= (1u << n) - 1;
    if (n < w.bitcount) {
        w.bitcount -= n;
        w.subbitbuf |= x << w.bitcount;
        return;
    }
    // The started byte is completed first. With 3 free bits and n = 5, the top 3 bits of x finish
    // the byte, the other 2 open the next one, and bitcount becomes 6.
    n -= w.bitcount;
    PutByte(w, w.subbitbuf | (x >> n));
    if (n < 8) {
        w.bitcount = 8 - n;
    } else {
        // x is not masked here because PutByte keeps just the low 8 bits.
        PutByte(w, x >> (n - 8));
        w.bitcount = 16 - n;
    }
    w.subbitbuf = (x << w.bitcount) & 0xFF;
}

// ---- Match finder ----

std::uint32_t Hash(std::uint32_t p, std::uint32_t c)
{
    // Different pairs can share a head: node 5 with character 10 and node 7 with character 9 both
    // give 2073. Chains are therefore searched by parent.
    return p + (c << (kDicBit - 9)) + kDicSize * 2;
}

node child(Work& w, node q, std::uint8_t c)
{
    node r = w.next[Hash(q, c)];
    // kNil serves as a sentinel: with its parent set to q the walk always ends, and kNil is the
    // answer when q has no such child.
    w.parent[kNil] = q;
    while (w.parent[r] != q)
        r = w.next[r];
    return r;
}

void makechild(Work& w, node q, std::uint8_t c, node r)
{
    const node h = static_cast<node>(Hash(q, c));
    const node t = w.next[h];
    w.next[h] = r;
    w.next[r] = t;
    // At the end of a chain t is kNil, and this writes the unused prev[kNil], which saves a test.
    w.prev[t] = r;
    w.prev[r] = h;
    w.parent[r] = q;
    w.childcount[q]++;
}

// Puts a new inner node where the new string leaves the edge to old. It takes old's place in the
// hash chain, since parent and edge character stay the same, and then gets old and the current
// position as its two children. Their edge characters differ, because the mismatch at matchlen
// caused the split.
void split(Work& w, node old)
{
    const node created = w.avail;
    w.avail = w.next[created];
    w.childcount[created] = 0;
    node t = w.prev[old];
    w.prev[created] = t;
    w.next[t] = created;
    t = w.next[old];
    w.next[created] = t;
    w.prev[t] = created;
    w.parent[created] = w.parent[old];
    w.level[created] = static_cast<std::uint8_t>(w.matchlen);
    w.position[created] = w.pos;
    makechild(w, created, w.text[w.matchpos + w.matchlen], old);
    makechild(w, created, w.text[w.pos + w.matchlen], w.pos);
}

// Inserts the string at pos and leaves its longest earlier match in matchlen and matchpos. On
// entry these still hold the result for the previous position, which gives a head start.
void insert_node(Work& w)
{
    node q;
    node r;
    // A match of n bytes at the previous position means at least n - 1 bytes match one place
    // further on, so the search starts at the leaf of matchpos + 1 instead of the root. The OR
    // turns a text position into its leaf number, for example 101 into 1125.
    if (w.matchlen >= 4) {
        w.matchlen--;
        r = static_cast<node>((w.matchpos + 1) | kDicSize);
        // A leaf that was replaced has no parent but points through next to its replacement.
        while ((q = w.parent[r]) == kNil)
            r = w.next[r];
        // Climbs until q lies above the known match length. Roots have level 1 and matchlen is at
        // least 3 here, so the climb stops at a root at the latest.
        while (w.level[q] >= w.matchlen) {
            r = q;
            q = w.parent[q];
        }
        // The nodes above must name the newest string too, or their position would fall out of the
        // window while they are still in use.
        for (node t = q; t < kDicSize; t = w.parent[t])
            w.position[t] = w.pos;
    } else {
        q = static_cast<node>(w.text[w.pos] + kDicSize);
        const std::uint8_t c = w.text[w.pos + 1];
        if ((r = child(w, q, c)) == kNil) {
            makechild(w, q, c, w.pos);
            w.matchlen = 1;
            return;
        }
        w.matchlen = 2;
    }
    for (;;) {
        std::int32_t limit;
        if (r >= kDicSize) {
            limit = kMaxMatch;
            w.matchpos = r;
        } else {
            limit = w.level[r];
            w.matchpos = w.position[r];
        }
        // A leaf number at or above pos stands for text one window earlier: with pos at 1300, leaf
        // 1500 means text position 476.
        if (w.matchpos >= w.pos)
            w.matchpos -= kDicSize;
        const std::uint8_t* t1 = &w.text[w.pos + w.matchlen];
        const std::uint8_t* t2 = &w.text[w.matchpos + w.matchlen];
        while (w.matchlen < limit) {
            if (*t1 != *t2) {
                split(w, r);
                return;
            }
            w.matchlen++;
            t1++;
            t2++;
        }
        if (w.matchlen >= static_cast<std::int32_t>(kMaxMatch))
            break;
        w.position[r] = w.pos;
        q = r;
        if ((r = child(w, q, *t1)) == kNil) {
            makechild(w, q, *t1, w.pos);
            return;
        }
        // The child was found by its first character, so that byte already counts as matched.
        w.matchlen++;
    }
    // The new position replaces the old leaf, which had the same 255 bytes.
    node t = w.prev[r];
    w.prev[w.pos] = t;
    w.next[t] = w.pos;
    t = w.next[r];
    w.next[w.pos] = t;
    w.prev[t] = w.pos;
    w.parent[w.pos] = q;
    // Without a parent the old leaf is skipped by delete_node, and its next entry forwards
    // searches that still start from it.
    w.parent[r] = kNil;
    w.next[r] = w.pos;
}

// Removes the string whose leaf number pos is about to take over. If that leaves an inner parent
// with one child, the child moves into the parent's place and the parent returns to the free list.
void delete_node(Work& w)
{
    if (w.parent[w.pos] == kNil)
        return;
    node r = w.prev[w.pos];
    node s = w.next[w.pos];
    w.next[r] = s;
    w.prev[s] = r;
    r = w.parent[w.pos];
    w.parent[w.pos] = kNil;
    // Roots are never removed, and the test order keeps their child count from being touched.
    if (r >= kDicSize || --w.childcount[r] > 1)
        return;
    // position names the newest string below r, so its character at r's level leads to the child
    // that remains, not to the leaf just removed.
    node t = w.position[r];
    if (t >= w.pos)
        t -= kDicSize;
    s = child(w, r, w.text[t + w.level[r]]);
    t = w.prev[s];
    node u = w.next[s];
    w.next[t] = u;
    w.prev[u] = t;
    t = w.prev[r];
    w.next[t] = s;
    w.prev[s] = t;
    t = w.next[r];
    w.prev[t] = s;
    w.next[s] = t;
    w.parent[s] = w.parent[r];
    w.parent[r] = kNil;
    w.next[r] = w.avail;
    w.avail = r;
}

void init_slide(Work& w)
{
    for (std::uint32_t i = kDicSize; i < kDicSize + 256; i++)
        w.level[i] = 1;
    for (std::uint32_t i = kDicSize; i < kDicSize * 2; i++)
        w.parent[i] = kNil;
    // 1023 inner nodes suffice: each one has at least two children, and at most 1024 leaves exist.
    w.avail = 1;
    for (std::uint32_t i = 1; i < kDicSize - 1; i++)
        w.next[i] = static_cast<node>(i + 1);
    w.next[kDicSize - 1] = kNil;
    for (std::uint32_t i = kDicSize * 2; i <= kMaxHashVal; i++)
        w.next[i] = kNil;
}

// ---- Huffman code lengths and codes ----

void downheap(Work& w, std::int32_t i)
{
    // The heap keeps the symbol with the smallest frequency at index 1; k sinks until neither
    // child is rarer.
    const std::int16_t k = w.heap[i];
    std::int32_t j;
    while ((j = 2 * i) <= w.heapsize) {
        if (j < w.heapsize && w.freq[w.heap[j]] > w.freq[w.heap[j + 1]])
            j++;
        if (w.freq[k] <= w.freq[w.heap[j]])
            break;
        w.heap[i] = w.heap[j];
        i = j;
    }
    w.heap[i] = k;
}

void count_len(Work& w, std::int32_t i)
{
    if (i < w.n) {
        w.len_cnt[w.depth < 16 ? w.depth : 16]++;
        return;
    }
    w.depth++;
    count_len(w, w.left[i]);
    count_len(w, w.right[i]);
    w.depth--;
}

// Lengths go from the longest down to the leaves in the order they left the heap. Blocks hold
// too few codes for a depth above 16, so the counts need no correction.
void make_len(Work& w, std::int32_t root)
{
    for (std::uint16_t& count : w.len_cnt)
        count = 0;
    w.depth = 0;
    count_len(w, root);
    for (std::int32_t i = 16; i > 0; i--) {
        for (std::int32_t k = w.len_cnt[i]; k > 0; k--)
            w.len[*w.sortptr++] = static_cast<std::uint8_t>(i);
    }
}

// Assigns codes in order of length, then of symbol, from the len_cnt that make_len has just
// filled. Two codes of length 2 and one of length 1 give start values 0 and 32768, hence the codes
// 0, 10 and 11.
void make_code(Work& w, std::int32_t nchar, const std::uint8_t* bitlen, std::uint16_t* code)
{
    std::uint32_t start[17];
    std::uint32_t total = 0;
    for (std::int32_t i = 1; i <= 16; i++) {
        start[i] = total;
        total += std::uint32_t(w.len_cnt[i]) << (16 - i);
    }
    for (std::int32_t c = 0; c < nchar; c++) {
        const std::int32_t length = bitlen[c];
        if (length == 0)
            continue;
        code[c] = static_cast<std::uint16_t>(start[length] >> (16 - length));
        start[length] += 1u << (16 - length);
    }
}

// Answers the root: a symbol below nchar when at most one occurs (its length stays 0), else an
// inner node.
std::int32_t make_tree(Work& w, std::int32_t nchar, std::uint16_t* freq, std::uint8_t* bitlen,
                       std::uint16_t* code)
{
    w.n = nchar;
    w.freq = freq;
    w.len = bitlen;
    std::int32_t avail = nchar;
    w.heapsize = 0;
    w.heap[1] = 0;
    for (std::int32_t i = 0; i < nchar; i++) {
        bitlen[i] = 0;
        if (freq[i] != 0)
            w.heap[++w.heapsize] = static_cast<std::int16_t>(i);
    }
    // With a single symbol the length 0 makes putbits write nothing for it; send_block names the
    // symbol in the table instead. With none in use the root is symbol 0.
    if (w.heapsize < 2) {
        code[w.heap[1]] = 0;
        return w.heap[1];
    }
    for (std::int32_t i = w.heapsize / 2; i >= 1; i--)
        downheap(w, i);
    // The code array first serves as the list of symbols, rarest first. make_len reads it to the
    // end before make_code overwrites it with the codes.
    w.sortptr = code;
    std::int32_t k;
    do {
        const std::int32_t i = w.heap[1];
        if (i < nchar)
            *w.sortptr++ = static_cast<std::uint16_t>(i);
        w.heap[1] = w.heap[w.heapsize--];
        downheap(w, 1);
        const std::int32_t j = w.heap[1];
        if (j < nchar)
            *w.sortptr++ = static_cast<std::uint16_t>(j);
        // The two rarest entries are merged under a new node that takes the second one's place at
        // the top. This is why the frequency arrays have room for 2 * nchar - 1 entries.
        k = avail++;
        freq[k] = static_cast<std::uint16_t>(freq[i] + freq[j]);
        w.heap[1] = static_cast<std::int16_t>(k);
        downheap(w, 1);
        w.left[k] = static_cast<std::uint16_t>(i);
        w.right[k] = static_cast<std::uint16_t>(j);
    } while (w.heapsize > 1);
    w.sortptr = code;
    make_len(w, k);
    make_code(w, nchar, bitlen, code);
    return k;
}

// ---- Block writing ----

void count_t_freq(Work& w)
{
    for (std::uint32_t i = 0; i < kNT; i++)
        w.t_freq[i] = 0;
    std::int32_t n = kNC;
    while (n > 0 && w.c_len[n - 1] == 0)
        n--;
    std::int32_t i = 0;
    while (i < n) {
        const std::int32_t k = w.c_len[i++];
        if (k != 0) {
            w.t_freq[k + 2]++;
            continue;
        }
        std::int32_t count = 1;
        while (i < n && w.c_len[i] == 0) {
            i++;
            count++;
        }
        if (count <= 2) {
            w.t_freq[0] = static_cast<std::uint16_t>(w.t_freq[0] + count);
        } else if (count <= 18) {
            w.t_freq[1]++;
        } else if (count == 19) {
            // A run of 19 fits neither form, as code 1 covers 3 to 18 and code 2 starts at 20, so
            // it becomes one zero and a run of 18.
            w.t_freq[0]++;
            w.t_freq[1]++;
        } else {
            w.t_freq[2]++;
        }
    }
}

void write_pt_len(Work& w, std::int32_t n, std::int32_t nbit, std::int32_t i_special)
{
    while (n > 0 && w.pt_len[n - 1] == 0)
        n--;
    putbits(w, nbit, static_cast<std::uint32_t>(n));
    std::int32_t i = 0;
    while (i < n) {
        const std::int32_t k = w.pt_len[i++];
        // Lengths up to 6 take three bits. Longer ones are ones closed by a zero: 7 is written as
        // 1110 and 8 as 11110.
        if (k <= 6)
            putbits(w, 3, static_cast<std::uint32_t>(k));
        else
            putbits(w, k - 3, (1u << (k - 3)) - 2);
        // After the first i_special lengths, two bits tell how many zero lengths, up to 3, are
        // skipped. Passing -1 turns this off.
        if (i == i_special) {
            while (i < 6 && w.pt_len[i] == 0)
                i++;
            putbits(w, 2, static_cast<std::uint32_t>(i - 3) & 3);
        }
    }
}

void write_t_code(Work& w, std::uint32_t t)
{
    putbits(w, w.pt_len[t], w.pt_code[t]);
}

void write_c_len(Work& w)
{
    std::int32_t n = kNC;
    while (n > 0 && w.c_len[n - 1] == 0)
        n--;
    putbits(w, kCBit, static_cast<std::uint32_t>(n));
    std::int32_t i = 0;
    while (i < n) {
        const std::int32_t k = w.c_len[i++];
        if (k != 0) {
            write_t_code(w, static_cast<std::uint32_t>(k + 2));
            continue;
        }
        std::int32_t count = 1;
        while (i < n && w.c_len[i] == 0) {
            i++;
            count++;
        }
        if (count <= 2) {
            for (std::int32_t z = 0; z < count; z++)
                write_t_code(w, 0);
        } else if (count <= 18) {
            write_t_code(w, 1);
            putbits(w, 4, static_cast<std::uint32_t>(count - 3));
        } else if (count == 19) {
            write_t_code(w, 0);
            write_t_code(w, 1);
            putbits(w, 4, 15);
        } else {
            write_t_code(w, 2);
            // The nine bits hold the run less 20, so 25 zeros are code 2 followed by 5.
            putbits(w, kCBit, static_cast<std::uint32_t>(count - 20));
        }
    }
}

std::uint32_t BitLength(std::uint32_t value)
{
    std::uint32_t bits = 0;
    for (; value != 0; value >>= 1)
        bits++;
    return bits;
}

// Codes the bit length of p, then its lower bits without the leading one, which is implied. For p
// = 5 the length is 3 and the two bits 01 follow; 0 and 1 need no extra bits.
void encode_p(Work& w, std::uint32_t p)
{
    const std::uint32_t c = BitLength(p);
    putbits(w, w.pt_len[c], w.pt_code[c]);
    if (c > 1)
        putbits(w, static_cast<std::int32_t>(c - 1), p & (0xFFFFu >> (17 - c)));
}

void send_block(Work& w)
{
    std::int32_t root = make_tree(w, kNC, w.c_freq, w.c_len, w.c_code);
    // The root's frequency is the number of codes in the block, whether it is an inner node or the
    // only symbol.
    const std::uint32_t size = w.c_freq[root];
    putbits(w, 16, size);
    if (root >= static_cast<std::int32_t>(kNC)) {
        count_t_freq(w);
        root = make_tree(w, kNT, w.t_freq, w.pt_len, w.pt_code);
        if (root >= static_cast<std::int32_t>(kNT)) {
            write_pt_len(w, kNT, kTBit, 3);
        } else {
            // A table size of 0 followed by a symbol number stands for a code with a single
            // symbol.
            putbits(w, kTBit, 0);
            putbits(w, kTBit, static_cast<std::uint32_t>(root));
        }
        write_c_len(w);
    } else {
        putbits(w, kTBit, 0);
        putbits(w, kTBit, 0);
        putbits(w, kCBit, 0);
        putbits(w, kCBit, static_cast<std::uint32_t>(root));
    }
    // Reuses pt_len and pt_code for the distances, so the character lengths must have been written
    // before this.
    root = make_tree(w, kNP, w.p_freq, w.pt_len, w.pt_code);
    if (root >= static_cast<std::int32_t>(kNP)) {
        write_pt_len(w, kNP, kPBit, -1);
    } else {
        putbits(w, kPBit, 0);
        putbits(w, kPBit, static_cast<std::uint32_t>(root));
    }
    std::uint32_t at = 0;
    std::uint32_t flags = 0;
    // Replays the buffer in output_c_st's layout: a flag byte before each group of eight codes,
    // top bit first, with a set bit for a match.
    for (std::uint32_t i = 0; i < size && !w.overflow; i++) {
        if (i % 8 == 0)
            flags = w.buf[at++];
        else
            flags <<= 1;
        if (flags & 0x80) {
            const std::uint32_t c = w.buf[at++] + 256u;
            putbits(w, w.c_len[c], w.c_code[c]);
            std::uint32_t distance = std::uint32_t(w.buf[at++]) << 8;
            distance += w.buf[at++];
            encode_p(w, distance);
        } else {
            const std::uint32_t c = w.buf[at++];
            putbits(w, w.c_len[c], w.c_code[c]);
        }
    }
    // Clearing the symbol entries is enough, because make_tree sets the inner-node entries behind
    // them before reading them.
    for (std::uint32_t i = 0; i < kNC; i++)
        w.c_freq[i] = 0;
    for (std::uint32_t i = 0; i < kNP; i++)
        w.p_freq[i] = 0;
}

// Buffers a literal (c below 256) or a match (c = length + 253) with its distance p.
void output_c_st(Work& w, std::uint32_t c, std::uint32_t p)
{
    if ((w.output_mask >>= 1) == 0) {
        w.output_mask = 0x80;
        // Checked only when a group starts. At position 2023 a flag byte and eight matches still
        // fit exactly, ending at 2048.
        if (w.output_pos >= kBlockLimit) {
            send_block(w);
            w.output_pos = 0;
        }
        w.cpos = w.output_pos++;
        w.buf[w.cpos] = 0;
    }
    w.buf[w.output_pos++] = static_cast<std::uint8_t>(c);
    w.c_freq[c]++;
    if (c >= 256) {
        w.buf[w.cpos] = static_cast<std::uint8_t>(w.buf[w.cpos] | w.output_mask);
        w.buf[w.output_pos++] = static_cast<std::uint8_t>(p >> 8);
        w.buf[w.output_pos++] = static_cast<std::uint8_t>(p);
        w.p_freq[BitLength(p)]++;
    }
}

// ---- The sliding window ----

std::uint32_t ReadSource(Work& w, std::uint8_t* to)
{
    const std::uint32_t count = w.sourceLeft < kDicSize ? w.sourceLeft : kDicSize;
    mem_Copy(w.source, to, count);
    w.source += count;
    w.sourceLeft -= count;
    return count;
}

void get_next_match(Work& w)
{
    w.remainder--;
    // The upper part of the text moves down by one window and new data follows it. Leaf numbers
    // stay valid because they already repeat every 1024 positions, and pos restarts at the first
    // of them.
    if (++w.pos == kDicSize * 2) {
        mem_copy_byte(&w.text[kDicSize], &w.text[0], kDicSize + kMaxMatch);
        w.remainder =
            static_cast<std::uint16_t>(w.remainder + ReadSource(w, &w.text[kDicSize + kMaxMatch]));
        w.pos = kDicSize;
    }
    // Deletion must come first, since the new string uses the same leaf number.
    delete_node(w);
    insert_node(w);
}

// A match never reaches past the data: the window beyond it holds spaces or older bytes.
void CapMatch(Work& w)
{
    if (w.matchlen > w.remainder)
        w.matchlen = w.remainder;
}

void PutLength(std::uint8_t* to, std::uint32_t length)
{
    to[0] = static_cast<std::uint8_t>(length >> 24);
    to[1] = static_cast<std::uint8_t>(length >> 16);
    to[2] = static_cast<std::uint8_t>(length >> 8);
    to[3] = static_cast<std::uint8_t>(length);
}

void Encode(Work& w)
{
    insert_node(w);
    while (w.remainder > 0 && !w.overflow) {
        // The match is held back one step: if the next position has a longer one, this byte goes
        // out as a literal and the longer match is considered instead.
        const std::int32_t lastmatchlen = w.matchlen;
        const node lastmatchpos = w.matchpos;
        get_next_match(w);
        CapMatch(w);
        if (w.matchlen > lastmatchlen || lastmatchlen < static_cast<std::int32_t>(kThreshold)) {
            output_c_st(w, w.text[w.pos - 1], 0);
            continue;
        }
        // pos is already one past the match's start, and distances are stored less one. A match at
        // 1500 with text at 1400 gives 1501 - 1400 - 2 = 99. The mask keeps this right when the
        // window moved in between: 1024 - 1947 - 2 = -925 also becomes 99.
        output_c_st(w, static_cast<std::uint32_t>(lastmatchlen) + (256 - kThreshold),
                    static_cast<std::uint32_t>(w.pos - lastmatchpos - 2) & (kDicSize - 1));
        // One step was already taken above, so the remaining bytes of the match need one fewer.
        // They are inserted too, so that later strings can match them.
        for (std::int32_t k = lastmatchlen - 1; k > 0; k--)
            get_next_match(w);
        CapMatch(w);
    }
    if (w.overflow)
        return;
    send_block(w);
    // Flushes the last byte; the bits of a byte left unfinished are dropped.
    putbits(w, 16, 0);
}

} // namespace

// The 2 covers the closing 16 zero bits. The sum is formed in 64 bits and held at the 32-bit
// maximum, so a huge length cannot wrap to a small bound.
std::uint32_t mem_Lh5CompBound(std::uint32_t length)
{
    // Every input byte costs at most 16 bits; a block covers at least 1,799 input bytes and
    // its tables take at most 1,100 bytes.
    const std::uint64_t bound = std::uint64_t(kHeaderSize) + 2 + 2 * std::uint64_t(length) +
                                1100 * (std::uint64_t(length) / 1799 + 1);
    return bound > std::numeric_limits<std::uint32_t>::max()
               ? std::numeric_limits<std::uint32_t>::max()
               : static_cast<std::uint32_t>(bound);
}

std::int32_t mem_Lh5Comp(const void* source, std::uint32_t length, void* destination,
                         std::uint32_t capacity)
{
    constexpr std::uint32_t kLargest = std::numeric_limits<std::int32_t>::max();
    if ((source == nullptr && length != 0) || destination == nullptr || length > kLargest)
        return kMemStatusOutOfRange;
    if (capacity < kHeaderSize)
        return kMemStatusBufferTooSmall;
    // make_unique zeroes the object, and the code depends on it: matchlen 0 starts the first
    // search at a root, output_mask 0 opens the first flag byte, and the symbol counts begin at 0.
    auto work = std::make_unique<Work>();
    Work& w = *work;
    w.out = static_cast<std::uint8_t*>(destination);
    // Limits the output so that its byte count fits the signed answer.
    w.capacity = capacity < kLargest ? capacity : kLargest;
    PutLength(w.out, length);
    w.outCount = kHeaderSize;
    // An empty block still answers its length field, so that it unpacks again.
    if (length == 0)
        return static_cast<std::int32_t>(w.outCount);

    w.source = static_cast<const std::uint8_t*>(source);
    w.sourceLeft = length;
    w.pos = kStartPosition;
    mem_fill_byte(&w.text[w.pos], kDicSize, 0x20);
    w.remainder = static_cast<std::uint16_t>(ReadSource(w, &w.text[w.pos]));
    init_slide(w);
    // An empty output byte has eight free bits; putbits relies on this count never being 0.
    w.bitcount = 8;
    Encode(w);
    if (w.overflow)
        return kMemStatusBufferTooSmall;
    return static_cast<std::int32_t>(w.outCount);
}
