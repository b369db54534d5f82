/*
 * Finds the drawing functions once per process and remembers the outcome, good or bad. A copy
 * linked into the program wins; otherwise the first folder that holds the module file decides, and
 * a module found there but unusable ends the search.
 */
#include "analyser/output/plot_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

// Defined where the drawing code is linked into the program itself.
extern "C" const korvel::PlotModule* korvel_plot_module() __attribute__((weak));

namespace korvel {
namespace {

constexpr const char* kModuleName = "korvel_plot.so";

// The folders to look in: the program's own (the build tree) and the installed library
// folder relative to it.
std::vector<std::filesystem::path> ModuleFolders() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty list leaves tried empty in Load, which then words its message differently.
  if (error) return {};
  const std::filesystem::path folder = program.parent_path();
  return {folder, (folder / KORVEL_PLOT_MODULE_FROM_BIN).lexically_normal()};
}

const PlotModule* Load(std::string& problem) {
  // A weak symbol that nothing defines has a null address.
  if (korvel_plot_module != nullptr) return korvel_plot_module();
  std::string tried;
  for (const std::filesystem::path& folder : ModuleFolders()) {
    const std::filesystem::path file = folder / kModuleName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
      tried += (tried.empty() ? "" : " nor in ") + folder.string();
      continue;
    }
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of drawing.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      problem = std::string("no plot: cannot load the plot module: ") + dlerror();
      return nullptr;
    }
    const auto entry = reinterpret_cast<const PlotModule* (*)()>(dlsym(handle, "korvel_plot_module"));
    if (entry == nullptr || std::string(entry()->version) != KORVEL_VERSION) {
      problem = "no plot: the plot module " + file.string() + " is not this korvel's (version " KORVEL_VERSION ")";
      return nullptr;
    }
    // The handle is never closed, so the returned functions stay valid.
    return entry();
  }
  problem = std::string("no plot: the plot module ") + kModuleName +
            (tried.empty() ? " cannot be looked for: korvel's own folder is unknown" : " is neither in " + tried);
  return nullptr;
}

}  // namespace

const PlotModule* LoadPlotModule(std::string& problem) {
  // Must stand before module, whose initialiser writes the reason into it.
  static std::string loadProblem;
  static const PlotModule* const module = Load(loadProblem);
  problem = loadProblem;
  return module;
}

}  // namespace korvel
