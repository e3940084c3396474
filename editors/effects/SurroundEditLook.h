#pragma once

class CEditSlider;

// The surround editors' value edits: cyan on slate while typed into, light blue text when
// ownText (the time digits draw their own).
void colourSurroundEdit(CEditSlider* e, bool ownText);
