#pragma once
// Where a program finds the game's own files (assets/, config/, src/campaign/rooms/), so that the game runs
// wherever it is built or installed and never from a path compiled into it.
#include <string>

namespace tav {

// In order: the folder $TAVISCO_ROOT names; share/tavisco beside the program (a build tree links it to the
// sources); the installed tree, `installed` relative to the program's folder (../share/tavisco).
// Throws std::runtime_error listing where it looked when none of them holds assets/.
std::string find_game_root(const char* argv0, const std::string& installed);

}  // namespace tav
