#pragma once
// F3 and Ctrl-F3: the name entry on the message row and the reading procedure (ReadDialogue
// and ReadSchematic, declared in file_dialogues.h).
#include <string>

#include "editor/shell/file_dialogues.h"

namespace pellan {

// "Файл за четене (*.PSC): " for reading, "Файл за вмъкване (*.PSC): " for inserting (MIK).
std::string ReadPrompt(int fileMode);

}  // namespace pellan
