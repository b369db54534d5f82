// Random bytes through the line store, the record reader and the whole analysis.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "analyser/analysis.h"
#include "analyser/graph_preparation.h"
#include "analyser/loop_search.h"
#include "analyser/netlist_file.h"
#include "analyser/netlist_records.h"
#include "analyser/symbolic_matrix.h"

namespace {

class NullSink : public korvel::TextSink {
 public:
  void Write(std::string_view text) override { column += static_cast<int>(text.size()); }
  void EndLine() override { column = 1; }
  int Column() const override { return column; }

 private:
  int column = 1;
};

// The expansion's work grows as a factorial of the node count, so a large random graph could
// keep one input busy for hours; larger netlists run through the stages before it.
constexpr int kMaxRecordsExpanded = 30;

void PrepareOnly(const std::vector<std::string>& lines) {
  korvel::BranchTable table;
  if (!korvel::ParseRecords(lines, table).ok) return;
  NullSink sink;
  korvel::NormaliseNames(table);
  if (korvel::CheckDelayFreeLoops(table, sink, 100'000).pathTooLong) return;
  korvel::ApplyNumericNamesAndMarkers(table);
  korvel::ReduceSeries(table);
  const int nodeCount = korvel::RenumberNodes(table);
  if (nodeCount > korvel::kMaxNodes) return;
  korvel::FindMarkerNodes(table);
  const auto matrix = std::make_unique<korvel::SymbolicMatrix>();
  korvel::BuildMatrix(table, nodeCount, *matrix);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const korvel::NetlistText text = korvel::SplitNetlistText(bytes);
  if (text.status != korvel::ReadStatus::kOk) return 0;
  korvel::BranchTable table;
  korvel::ParseRecords(text.lines, table);
  if (table.count > kMaxRecordsExpanded) {
    PrepareOnly(text.lines);
    return 0;
  }
  NullSink sink;
  korvel::Analyse(text.lines, sink);
  return 0;
}
