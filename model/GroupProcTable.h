#pragma once

class CElement;

// Installs the linked-parameter rule of every element that has one. Runs once, after all
// elements of the console memory exist; running it again installs the same rules.
void mem_SetGroupProc(CElement** elements);
