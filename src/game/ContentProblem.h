#pragma once
// One broken rule of the content: the file, the entry inside it and the rule, printed as
// "levels.json: levels[3]: no button layout serves 5 colors".

#include <cstddef>
#include <string>
#include <vector>

namespace mb {

struct ContentProblem {
  std::string file;
  std::string entry;  ///< "levels[3]", "boards[0].homeCompartments[2]"; empty for the file
  std::string rule;

  std::string ToString() const {
    return entry.empty() ? file + ": " + rule : file + ": " + entry + ": " + rule;
  }
};

using ContentProblems = std::vector<ContentProblem>;

/// "name[3]", for entry paths.
inline std::string Indexed(const std::string& name, std::size_t index) {
  return name + "[" + std::to_string(index) + "]";
}

}  // namespace mb
