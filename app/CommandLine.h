#pragma once
// The game's command line: every option, its checks and its help text, apart from main so the parse can be
// tested and fuzzed without starting the game.
#include <iosfwd>
#include <optional>

#include "engine/app/Application.h"

/// Fills `options` from the arguments. Returns the exit code when the run ends here (--help: 0; a bad
/// argument: non-zero, with the message naming it written to `err`), or nothing when the game should start.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, engine::ApplicationOptions& options,
                                    std::ostream& out, std::ostream& err);
