#pragma once
#include <string>
#include <string_view>
#include <vector>

// " (did you mean "Shell"?)" when a known name is a near miss of `given`, else "".
std::string NameHint(std::string_view given, const std::vector<std::string>& known);
// "a, b, c" for messages.
std::string JoinNames(const std::vector<std::string>& names);
