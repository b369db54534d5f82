#pragma once
// The editor's texts share one budget of kTextStoreSize bytes; the status line shows the free
// share of it.
#include "editor/state/editor.h"

namespace pellan {

// Bytes the editor's texts take: the fixed texts (help lines, templates, the empty cell), one
// descriptor per text, every cell that is not the shared empty cell, and the names.
int UsedTextStore(const Editor& editor);
// kTextStoreSize minus the used bytes, never below 0.
int FreeTextStore(const Editor& editor);
// The free share in per cent, for the "##.##" field of the status line.
double FreeTextStorePercent(const Editor& editor);

}  // namespace pellan
