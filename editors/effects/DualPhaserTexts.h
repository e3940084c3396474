#pragma once

#include <QString>

// The value texts of the dual phaser editor's read-outs, each from a table of the editor's own:
// the two LFO rates ("SYNC ON" at 0, then 252 rates in all), the depths (1.00 to 10.00) and the
// feedbacks (0.00 to 10.00) of both phasers. A function answers false for a value outside its
// table and leaves the text as it was, so that the read-out falls back to its format.

// Entry index of table (count entries); a four-character entry gets a leading blank, so that
// every number fills the read-out's five places.
bool GetDualPhaserTableValue(QString& text, int index, const char* const* table, int count);

bool FeedbackLookupFunc(QString& text, int value);
bool DepthLookupFunc(QString& text, int value);
bool Lfo1RateLookupFunc(QString& text, int value);
bool Lfo2RateLookupFunc(QString& text, int value);
