#pragma once
// Which file a typed name stands for, found the way the editor's file list finds schematics:
// letters a-z in either case, and ".PSC" tried for a name without extension.
#include <optional>
#include <string>

#include "analyser/netlist/netlist_file.h"

namespace korvel {

// The name as typed when it is an ordinary file. Otherwise the ordinary file, not starting
// with ".", in the name's folder (everything up to its last "/", taken as typed) whose name
// equals the rest of the name but for the case of a-z; of several, the first in the editor's
// order. Then the same for the name with ".PSC" appended, when its last part holds no ".".
// Nothing for an empty name, a name with "?" or "*", or when no file fits.
std::optional<std::string> FindNetlistFile(const std::string& typed);

// The lines of the file that FindNetlistFile finds. Without one: kNotFound with "File not
// found", or kNotOrdinary with "Not an ordinary file" when the name (or a name it matches as
// above) is that of a folder, a FIFO or a device.
NetlistText ReadNamedNetlist(const std::string& typed, int maxLines);

}  // namespace korvel
