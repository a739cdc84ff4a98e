/*
 * Builds the name parts of messages: a suggestion for a mistyped name, chosen by smallest edit
 * distance, and a joined list of names.
 */
#include "core/data/NameHint.h"

#include <algorithm>
#include <cctype>

namespace {
// Levenshtein distance ignoring case, in a single row: diag keeps the previous row's value at j -
// 1, which row[j - 1] no longer holds.
size_t Distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}
}  // namespace

std::string NameHint(std::string_view given, const std::vector<std::string>& known) {
  const std::string* best = nullptr;
  // One above the largest accepted distance, as the test below is strict: 5 characters allow 2
  // edits, 12 allow 3. Ties keep the earlier name.
  size_t bestDistance = std::max<size_t>(2, given.size() / 4) + 1;
  for (const std::string& k : known) {
    size_t d = Distance(given, k);
    if (d < bestDistance) best = &k, bestDistance = d;
  }
  return best ? " (did you mean \"" + *best + "\"?)" : "";
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "none" : s;
}
