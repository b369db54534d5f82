#include "analyser/terms/term_builder.h"

#include <algorithm>

#include "analyser/graph/symbolic_matrix.h"

namespace korvel {
namespace {

// A word is the text up to and including its blank; normalised names end in a blank.
std::vector<std::string> SplitWords(const std::string& name) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < name.size()) {
    std::size_t end = name.find(' ', start);
    end = end == std::string::npos ? name.size() : end + 1;
    words.push_back(name.substr(start, end - start));
    start = end;
  }
  return words;
}

}  // namespace

TermBuilder::TermBuilder(const BranchTable& table) {
  std::vector<std::vector<std::string>> names(table.count + 1);
  for (int b = 0; b <= table.count; ++b) {
    names[b] = SplitWords(table.entries[b].name);
    distinctWords.insert(distinctWords.end(), names[b].begin(), names[b].end());
  }
  // std::string compares by unsigned character codes, a shorter prefix first: the key order.
  std::sort(distinctWords.begin(), distinctWords.end());
  distinctWords.erase(std::unique(distinctWords.begin(), distinctWords.end()), distinctWords.end());

  std::size_t mostWords = 0;
  std::size_t longestName = 0;
  branches.resize(table.count + 1);
  for (int b = 0; b <= table.count; ++b) {
    branches[b].coefficient = table.entries[b].coefficient;
    for (const std::string& word : names[b]) {
      const auto rank = std::lower_bound(distinctWords.begin(), distinctWords.end(), word);
      branches[b].words.push_back(static_cast<int>(rank - distinctWords.begin()));
    }
    mostWords = std::max(mostWords, names[b].size());
    longestName = std::max(longestName, table.entries[b].name.size());
  }
  // A product has at most one factor per matrix row, so these never grow during expansion.
  keyWords.reserve(kMaxNodes * mostWords);
  key.reserve(kMaxNodes * longestName);
}

bool TermBuilder::AddTerm(TermTable& table, std::span<const int> prefix, double x, double sign) {
  double value = sign * x;
  keyWords.clear();
  for (const int b : prefix) {
    const BranchWords& branch = branches[b];
    if (branch.coefficient != 0.0) value *= branch.coefficient;
    keyWords.insert(keyWords.end(), branch.words.begin(), branch.words.end());
  }
  std::sort(keyWords.begin(), keyWords.end());
  key.clear();
  for (const int word : keyWords) key += distinctWords[word];
  return table.Collect(key, value);
}

}  // namespace korvel
