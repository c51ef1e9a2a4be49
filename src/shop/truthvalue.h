// Truth values in the shop windows' inputs files: written "True" or "False",
// read back in any case, or as a number (true unless it is 0). Plain C++.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mx {

std::string truthText(bool value);
// nullopt for a text that is neither a truth word nor a whole number text.
std::optional<bool> readTruthValue(std::string_view text);

}  // namespace mx
