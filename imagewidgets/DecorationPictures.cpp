#include "imagewidgets/DecorationPictures.h"

// The bevels of the window decoration and of the switch guards, in dark browns and greys.

// 8 x 8, 7 colours
const char* const upperDecoration_xpm[] = {
    "8 8 7 1",     "a c #211C14", "b c #948E84", "c c #7B756B", "d c #6B655A", "e c #393024",
    "f c #5A554A", "g c #4A453C", "aaaaaaaa",    "bbbbbbbb",    "cccccccc",    "bddddddd",
    "efffffff",    "gggggggg",    "eeeeeeee",    "aaaaaaaa"};

// 8 x 9, 9 colours
const char* const lowerDecoration_xpm[] = {
    "8 9 9 1",     "a c #211C14", "b c #393024", "c c #4A453C", "d c #5A554A",
    "e c #8C867B", "f c #6B655A", "g c #7B756B", "h c #524839", "i c #100C08",
    "aaaaaaaa",    "bbbbbbbb",    "cccccccc",    "dddddddd",    "efffffff",
    "bggggggg",    "eeeeeeee",    "hhhhhhhh",    "iiiiiiii"};

// 53 x 21, 20 colours
const char* const swGuard_xpm[] = {"53 21 20 1",
                                   "a c #100C08",
                                   "b c #B5AEA5",
                                   "c c #8C867B",
                                   "d c #312C24",
                                   "e c #302D28",
                                   "f c #423C31",
                                   "g c #33302B",
                                   "h c #36332E",
                                   "i c #393631",
                                   "j c #3C3934",
                                   "k c #3F3C37",
                                   "l c #423F3A",
                                   "m c #45423D",
                                   "n c #484540",
                                   "o c #4B4843",
                                   "p c #4E4B46",
                                   "q c #514E49",
                                   "r c #54514C",
                                   "s c #57544F",
                                   "t c #5A5752",
                                   "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                                   "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
                                   "abcccccccccccccccccccccccccccccccccccccccccccccccccda",
                                   "abceeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeefda",
                                   "abcgggggggggggggggggggggggggggggggggggggggggggggggfda",
                                   "abchhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhfda",
                                   "abciiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiifda",
                                   "abcjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjfda",
                                   "abckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfda",
                                   "abclllllllllllllllllllllllllllllllllllllllllllllllfda",
                                   "abcmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfda",
                                   "abcnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnfda",
                                   "abcooooooooooooooooooooooooooooooooooooooooooooooofda",
                                   "abcpppppppppppppppppppppppppppppppppppppppppppppppfda",
                                   "abcqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqfda",
                                   "abcrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrfda",
                                   "abcsssssssssssssssssssssssssssssssssssssssssssssssfda",
                                   "abctttttttttttttttttttttttttttttttttttttttttttttttfda",
                                   "abcffffffffffffffffffffffffffffffffffffffffffffffffda",
                                   "abdddddddddddddddddddddddddddddddddddddddddddddddddda",
                                   "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};

// 3 x 8, 4 colours
const char* const upperBound_xpm[] = {
    "3 8 4 1", "a c #211C14", "b c #212421", "c c #7B797B", "d c #C6C3CE", "aaa", "bcd",
    "bcd",     "bcd",         "bcd",         "bcd",         "bcd",         "bcd"};

// 3 x 9, 4 colours
const char* const lowerBound_xpm[] = {
    "3 9 4 1", "a c #212421", "b c #7B797B", "c c #C6C3CE", "d c #100C08", "abc", "abc",
    "abc",     "abc",         "abc",         "abc",         "abc",         "abc", "ddd"};

// 3 x 12, 14 colours
const char* const swGuard1_xpm[] = {
    "3 12 14 1",   "a c #29241C", "b c #403C34", "c c #181410", "d c #49453D", "e c #524E46",
    "f c #5B574F", "g c #646058", "h c #6D6961", "i c #76726A", "j c #7F7B73", "k c #88847C",
    "l c #918D85", "m c #9A968E", "n c #A39F97", "abc",         "adc",         "aec",
    "afc",         "agc",         "ahc",         "aic",         "ajc",         "akc",
    "alc",         "amc",         "anc"};

// 53 x 21, 20 colours
const char* const swGuard2_xpm[] = {"53 21 20 1",
                                    "a c #100C08",
                                    "b c #B5AEA5",
                                    "c c #8C867B",
                                    "d c #312C24",
                                    "e c #5A5752",
                                    "f c #423C31",
                                    "g c #5D5A55",
                                    "h c #605D58",
                                    "i c #63605B",
                                    "j c #66635E",
                                    "k c #696661",
                                    "l c #6C6964",
                                    "m c #6F6C67",
                                    "n c #726F6A",
                                    "o c #75726D",
                                    "p c #787570",
                                    "q c #7B7873",
                                    "r c #7E7B76",
                                    "s c #817E79",
                                    "t c #84817C",
                                    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                                    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
                                    "abcccccccccccccccccccccccccccccccccccccccccccccccccda",
                                    "abceeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeefda",
                                    "abcgggggggggggggggggggggggggggggggggggggggggggggggfda",
                                    "abchhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhfda",
                                    "abciiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiifda",
                                    "abcjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjfda",
                                    "abckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkfda",
                                    "abclllllllllllllllllllllllllllllllllllllllllllllllfda",
                                    "abcmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfda",
                                    "abcnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnfda",
                                    "abcooooooooooooooooooooooooooooooooooooooooooooooofda",
                                    "abcpppppppppppppppppppppppppppppppppppppppppppppppfda",
                                    "abcqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqfda",
                                    "abcrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrfda",
                                    "abcsssssssssssssssssssssssssssssssssssssssssssssssfda",
                                    "abctttttttttttttttttttttttttttttttttttttttttttttttfda",
                                    "abcffffffffffffffffffffffffffffffffffffffffffffffffda",
                                    "abdddddddddddddddddddddddddddddddddddddddddddddddddda",
                                    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
