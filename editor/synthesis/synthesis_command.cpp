/*
 * Turns a command line into a filter schematic on disk. The arguments are first gathered into a
 * request whose error text is either empty or the first fault found. The coefficients are then
 * read from the one source given, brought into the form the chosen structure needs and drawn as a
 * sketch, while a shared Weights object collects the names and unwritable numbers met on the way.
 * Only a sketch that fits becomes a grid, a netlist and a file, and the values file of a symbolic
 * run comes last. Faults travel up as an error string and end as an exit status.
 */
#include "editor/synthesis/synthesis_command.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "editor/netlist/netlist_builder.h"
#include "editor/netlist/schematic_file_writer.h"
#include "editor/runtime/file_safety.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/text_file.h"
#include "editor/synthesis/coefficient_input.h"
#include "editor/synthesis/section_forms.h"
#include "editor/synthesis/structures.h"

namespace pellan {
namespace {

// The command line as typed, with no number parsed yet. The other fields count only while `error`
// is empty. `sources` is keyed by the option itself, dashes included, so later lookups must spell
// it the same way.
struct SynthesisRequest {
  std::string structure, schematic;
  std::map<std::string, std::string> sources;  // "--b", "--a", "--sos", "--zpk", "--values"
  bool symbolic = false;
  std::string error;
};

bool IsSource(std::string_view arg) {
  return arg == "--b" || arg == "--a" || arg == "--sos" || arg == "--zpk" || arg == "--values";
}

SynthesisRequest ParseSynthesisRequest(int argc, const char* const* argv) {
  SynthesisRequest request;
  // Keeps the first fault only: later calls leave the message alone, so the user reads about the
  // earliest mistake.
  auto fail = [&request](std::string why) {
    if (request.error.empty()) request.error = std::move(why);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // These options swallow the next argument whatever it looks like, so a list that starts with a
    // minus sign, as in --b -1, is a value and not an unknown option.
    const bool takesValue = arg == "--synthesise" || IsSource(arg);
    if (takesValue && i + 1 >= argc) {
      fail(arg + " needs a value");
      break;
    }
    if (arg == "--synthesise") {
      if (!request.structure.empty()) fail("--synthesise is given twice");
      request.structure = argv[++i];
    } else if (IsSource(arg)) {
      if (request.sources.count(arg) != 0) fail(arg + " is given twice");
      request.sources[arg] = argv[++i];
    } else if (arg == "--symbolic") {
      request.symbolic = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      fail("unknown option " + arg + " with --synthesise");
    } else if (request.schematic.empty()) {
      request.schematic = arg;
    } else {
      fail("only one schematic can be written at a time");
    }
  }
  const auto& s = request.sources;
  // Counts the file sources. Together with --b the sum must be exactly 1: --sos with --zpk gives 2
  // and no source gives 0, and both are refused. --a is left out of the sum because it only
  // accompanies --b, which the check after it enforces.
  const int files = static_cast<int>(s.count("--sos") + s.count("--zpk") + s.count("--values"));
  if (request.error.empty() && !StructureNamed(request.structure)) {
    fail("\"" + request.structure + "\" is no structure");
  }
  if (request.error.empty() && files + static_cast<int>(s.count("--b")) != 1) {
    fail("give the coefficients one way: --b (and --a), --sos, --zpk or --values");
  }
  if (request.error.empty() && s.count("--a") != 0 && s.count("--b") == 0) {
    fail("--a needs --b");
  }
  if (request.error.empty() && request.schematic.empty()) fail("no schematic named");
  return request;
}

// The coefficients as a transfer function, whichever way they were given.
std::optional<TransferFunction> TransferFunctionOf(const SynthesisRequest& request,
                                                   std::string& error) {
  // The parser has let through exactly one of --b, --values, --sos and --zpk. The last branch
  // relies on this: it reads --zpk without asking, and at() would throw if the key were absent.
  const auto& s = request.sources;
  if (s.count("--b") != 0) {
    const auto b = ParseNumberList(s.at("--b"), error);
    // Without --a the denominator is the constant 1, a filter without feedback. The explicit
    // optional gives both branches of the conditional the same type.
    const auto a = s.count("--a") != 0 ? ParseNumberList(s.at("--a"), error)
                                       : std::optional(std::vector<double>{1.0});
    if (!b || !a) return std::nullopt;
    return Normalised(*b, *a, error);
  }
  if (s.count("--values") != 0) return ReadValuesFile(s.at("--values"), error);
  if (s.count("--sos") != 0) {
    const auto sections = ReadSectionsFile(s.at("--sos"), error);
    if (!sections) return std::nullopt;
    const TransferFunction f = Product(*sections);
    return Normalised(f.b, f.a, error);
  }
  const auto zpk = ReadZerosPolesGainFile(s.at("--zpk"), error);
  if (!zpk) return std::nullopt;
  std::vector<double> b = common::PolynomialOf(zpk->zeros), a = common::PolynomialOf(zpk->poles);
  // The gain belongs to the numerator alone, as a[0] has to stay 1.
  for (double& x : b) x *= zpk->gain;
  // In powers of z^-1: the shorter one gets the missing powers of z in front.
  if (b.size() < a.size()) b.insert(b.begin(), a.size() - b.size(), 0.0);
  // At most one of the two insertions acts. With b = {g} and three coefficients in a, b becomes
  // {0, 0, g}, which is g z^-2 over a; zeros added at the end would drop that delay.
  if (a.size() < b.size()) a.insert(a.begin(), b.size() - a.size(), 0.0);
  return Normalised(b, a, error);
}

// Second-order sections by the shortest way the source allows. Sections are used as read, and
// zeros and poles are grouped directly, without being multiplied out first. Only --b and --values
// go through a transfer function, which then has to be factored into its roots.
std::optional<std::vector<Section>> SectionsOf(const SynthesisRequest& request,
                                               std::string& error) {
  const auto& s = request.sources;
  if (s.count("--sos") != 0) return ReadSectionsFile(s.at("--sos"), error);
  if (s.count("--zpk") != 0) {
    const auto zpk = ReadZerosPolesGainFile(s.at("--zpk"), error);
    if (!zpk) return std::nullopt;
    return common::ToSections(*zpk, error);
  }
  const auto f = TransferFunctionOf(request, error);
  if (!f) return std::nullopt;
  const auto zpk = ToZerosPolesGain(*f, error);
  if (!zpk) return std::nullopt;
  return common::ToSections(*zpk, error);
}

// The result of a layout. Without a sketch the layout failed and the reason is in the caller's
// error string.
struct Laid {
  std::optional<Sketch> sketch;
  std::string size;  // what did not fit: "order 30", "12 sections"
};

// Draws the structure and fills `weights` as a side effect, so the caller may read the weights
// only afterwards. The cascade branches off first because it wants sections; the others start from
// b and a.
Laid LayOut(Structure structure, const SynthesisRequest& request, Weights& weights,
            std::string& error) {
  if (structure == Structure::kCascade) {
    const auto sections = SectionsOf(request, error);
    if (!sections) return {};
    return {Cascade(*sections, weights), std::to_string(sections->size()) + " sections"};
  }
  const auto f = TransferFunctionOf(request, error);
  if (!f) return {};
  const std::string order = "order " + std::to_string(f->Order());
  switch (structure) {
    case Structure::kDf1: return {DirectForm1(*f, weights), order};
    case Structure::kDf2: return {DirectForm2(*f, weights), order};
    case Structure::kTdf2: return {TransposedDirectForm2(*f, weights), order};
    case Structure::kFir:
    case Structure::kTfir:
      // a[0] is 1 and a has no zero at its end, so a length of 1 means that there is no feedback
      // at all.
      if (f->a.size() != 1) {
        error = StructureName(structure) + " has no feedback: a must be 1";
        return {};
      }
      return {structure == Structure::kFir ? TappedDelayLine(f->b, weights)
                                           : TransposedTappedDelayLine(f->b, weights),
              order};
    case Structure::kLattice: {
      // The lengths choose among three lattices. With a = {1} it is the FIR lattice of b, however
      // long b is. With a longer a and a single b it is the all-pole lattice, and with more in b a
      // ladder is added. Three coefficients in a therefore allow two or three in b for the ladder,
      // while four are refused.
      const bool recursive = f->a.size() > 1;
      const bool ladder = recursive && f->b.size() > 1;
      if (f->b.size() > f->a.size() && recursive) {
        error = "the lattice-ladder needs b no longer than a";
        return {};
      }
      const auto k = ReflectionCoefficients(recursive ? f->a : f->b, recursive ? "a" : "b", error);
      if (!k) return {};
      if (!recursive) return {FirLattice(*k, f->b[0], weights), order};
      const std::vector<double> v = ladder ? LadderCoefficients(f->b, *k) : std::vector<double>{};
      return {RecursiveLattice(*k, f->b[0], v, weights), order};
    }
    case Structure::kParallel: {
      const auto form = ToPartialFractions(*f, error);
      if (!form) return {};
      return {Parallel(form->direct, form->sections, weights), order};
    }
    // Already returned above; the case keeps the switch naming every structure.
    case Structure::kCascade: return {};
  }
  return {};
}

// The schematic's name as the editor completes it, and the values file beside it.
std::string SchematicName(const std::string& name) {
  return std::filesystem::path(name).has_extension() ? name : name + kDefaultExtension;
}
// Swaps the extension, so OUT.PSC gets OUT.values in the same directory.
std::string ValuesName(const std::string& schematic) {
  return std::filesystem::path(schematic).replace_extension(".values").string();
}

// Written as a save is: through a temporary beside the file, renamed only when whole. `path`
// is a MIK name; false with the reason (MIK) in `error`.
bool WriteValues(const std::string& path, const std::string& structure,
                 const std::vector<NamedValue>& values, std::string& error) {
  std::string text = "# The coefficients of " +
                     std::filesystem::path(DiskName(path)).stem().string() +
                     " (pellan --synthesise " + structure + ")\n";
  char number[64];
  for (const NamedValue& v : values) {
    // Seventeen significant digits bring back the same double when read; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(number, sizeof number, "%.17g", v.value);
    text += v.name + " = " + number + "\n";
  }
  return ReplaceFile(path, [&](TextFile& file) { return file.WriteBytes(text); }, error);
}

}  // namespace

bool WantsSynthesis(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--synthesise") return true;
  }
  return false;
}

int RunSynthesis(int argc, const char* const* argv, std::FILE* errors) {
  const SynthesisRequest request = ParseSynthesisRequest(argc, argv);
  if (!request.error.empty()) {
    std::fprintf(errors, "pellan: %s\n%s\n", request.error.c_str(), kSynthesisUsage);
    return kSynthesisBadCommandLine;
  }
  auto refuse = [errors](const std::string& why) {
    std::fprintf(errors, "pellan: %s\n", why.c_str());
    return kSynthesisRefused;
  };
  // The parser has refused unknown names, so the optional holds a value here.
  const Structure structure = *StructureNamed(request.structure);
  if (!IsBuilt(structure)) {
    return refuse("the " + request.structure + " structure cannot be synthesised yet");
  }
  std::string error;
  Weights weights(request.symbolic);
  const Laid laid = LayOut(structure, request, weights, error);
  if (!laid.sketch) return refuse(error);
  // Weights notes such a coefficient while the sketch is drawn, so this test has to follow LayOut;
  // it stands before anything is written.
  if (!weights.Unwritable().empty()) {
    return refuse("the coefficient " + weights.Unwritable() +
                  " is outside 1e-99 to 1e99, the numbers a multiplier holds; --symbolic names it");
  }
  if (!laid.sketch->Fits()) {
    const int largest = LargestOrder(structure);
    std::string most = "order " + std::to_string(largest);
    if (structure == Structure::kCascade) {
      // Rounded up, because an odd order needs one more section for its single pole: order 7 takes
      // 4 sections, as order 8 does.
      most += " (" + std::to_string((largest + 1) / 2) + " sections)";
    } else if (structure == Structure::kParallel) {
      // The order alone does not decide the fit here. By these figures order 4 takes 6 rows as two
      // complex pairs but 8 as four real poles, before the direct term.
      most += " (complex pole pairs; of the grid's " + std::to_string(kSketchLastRow - kSketchFirst + 1) +
              " rows a pair takes 3, a real pole 2, the direct term one a coefficient)";
    }
    return refuse(request.structure + " of " + laid.size + " does not fit the " +
                  std::to_string(kGridColumns) + " x " + std::to_string(kGridRows) +
                  " grid: the largest that fits is " + most);
  }

  const std::string diskName = SchematicName(request.schematic);
  // Two spellings of one name from here on: the files are written under mikName, and the messages
  // show diskName.
  const std::optional<std::string> mikName = EditorName(diskName);
  if (!mikName) return refuse(diskName + ": the editor cannot spell this name");
  SchematicGrid grid = laid.sketch->Grid();
  NodeTable nodes;
  // The netlist has to be built before the write, since its lines go into the same file as the
  // grid.
  const NetlistSection section = BuildNetlist(grid, nodes, [](int) {});
  if (!WriteSchematicFile(*mikName, section.lines, grid, error)) {
    std::fprintf(errors, "pellan: %s: %s\n", diskName.c_str(), error.c_str());
    return kSynthesisCannotWrite;
  }
  // The schematic is already on disk at this point, but the status is the refusal and no values
  // file follows.
  if (!section.warnings.empty()) {
    std::fprintf(errors, "pellan: %s: the netlist holds warnings: a fault of the %s layout\n",
                 diskName.c_str(), request.structure.c_str());
    return kSynthesisRefused;
  }
  if (request.symbolic &&
      !WriteValues(ValuesName(*mikName), request.structure, weights.Named(), error)) {
    std::fprintf(errors, "pellan: %s: cannot write it: %s\n", ValuesName(diskName).c_str(),
                 MikToUtf8(error).c_str());
    return kSynthesisCannotWrite;
  }
  return kSynthesisWritten;
}

}  // namespace pellan
