#pragma once
// Shared by the content checker's tests: a copy of the bundled content broken in one way, and
// the problem lines the check gives for it.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"

namespace mb::test {

inline std::string Joined(const ContentProblems& problems) {
  std::string text;
  for (const ContentProblem& p : problems) text += p.ToString() + "\n";
  return text;
}

/// One way of breaking a copy of the bundled content, and what the check must say about it.
struct Breakage {
  const char* what;
  const char* file;
  std::function<void(nlohmann::json&)> edit;
  const char* expectedLine;  ///< a part of one problem line: "file: entry: rule"
};

inline ContentProblems CheckBroken(const Breakage& b) {
  ContentTexts texts = BundledContentTexts();
  nlohmann::json doc = nlohmann::json::parse(texts.at(b.file));
  b.edit(doc);
  texts[b.file] = doc.dump(2);
  return LoadAndCheckContent(texts).problems;
}

/// Fails unless checking the broken copy gives a line with b.expectedLine.
inline void ExpectRefused(const Breakage& b) {
  const std::string text = Joined(CheckBroken(b));
  EXPECT_NE(text.find(b.expectedLine), std::string::npos)
      << b.what << ": expected a line with\n  " << b.expectedLine << "\ngot\n" << text;
}

}  // namespace mb::test
