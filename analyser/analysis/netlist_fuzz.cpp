// Random bytes through the line store, the record reader and the whole analysis.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/engine/reference_walk.h"
#include "analyser/graph/graph_preparation.h"
#include "analyser/graph/loop_search.h"
#include "analyser/netlist/netlist_file.h"
#include "analyser/netlist/netlist_records.h"
#include "analyser/graph/symbolic_matrix.h"

namespace {

class NullSink : public korvel::TextSink {
 public:
  void Write(std::string_view text) override { column += static_cast<int>(text.size()); }
  void EndLine() override { column = 1; }
  int Column() const override { return column; }

 private:
  int column = 1;
};

// The expansion walks every single product of the permutation formula, which grows as a
// factorial of the node count: a random graph could keep one input busy for hours. So the
// whole analysis runs where the products are few (an upper bound: the product over the rows
// of the references in each row), and every other netlist, up to the 200 records and the loop
// search bound of the program, runs through the stages before the expansion.
constexpr double kMaxProductsExpanded = 20'000;

double ProductBound(const korvel::SymbolicMatrix& matrix, int nodeCount) {
  double bound = 1;
  for (int row = 1; row <= nodeCount; ++row) {
    double references = 0;
    for (int column = 1; column <= nodeCount; ++column) {
      references += static_cast<double>(korvel::ParseEntry(matrix.At(row, column).text).size());
    }
    bound *= references;
  }
  return bound;
}

// Runs the stages before the expansion; true when the expansion is small enough to follow.
bool PrepareOnly(const std::vector<std::string>& lines) {
  korvel::BranchTable table;
  if (!korvel::ParseRecords(lines, table).ok) return true;
  NullSink sink;
  korvel::NormaliseNames(table);
  if (korvel::CheckDelayFreeLoops(table, sink).pathTooLong) return true;
  korvel::ApplyNumericNamesAndMarkers(table);
  korvel::ReduceSeries(table);
  const int nodeCount = korvel::RenumberNodes(table);
  if (nodeCount > korvel::kMaxNodes) return true;
  korvel::FindMarkerNodes(table);
  const auto matrix = std::make_unique<korvel::SymbolicMatrix>();
  korvel::BuildMatrix(table, nodeCount, *matrix);
  return ProductBound(*matrix, nodeCount) <= kMaxProductsExpanded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const korvel::NetlistText text = korvel::SplitNetlistText(bytes);
  if (text.status != korvel::ReadStatus::kOk) return 0;
  if (!PrepareOnly(text.lines)) return 0;
  NullSink sink;
  korvel::Analyse(text.lines, sink);
  return 0;
}
