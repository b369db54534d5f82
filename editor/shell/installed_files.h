#pragma once
// The files an installation brings along (PREFIX/share/pellan beside PREFIX/bin/pellan): the
// title's logo and the examples. The current folder always comes first.
#include <string>

namespace pellan {

// PREFIX/share/pellan for the program in PREFIX/bin; empty when there is none.
std::string InstalledShareFolder(const std::string& programFolder);

// "LOGO.PSC" when the current folder has one (in any letter case) or the installation has
// none, else the installation's LOGO.PSC (a MIK name).
std::string LogoFileName(const std::string& programFolder);

}  // namespace pellan
