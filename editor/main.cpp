// pellan, the schematic editor: in a window, or headless on a key script.
//
// Exit status: 0 after Ctrl-Q or the end of the key script, 1 when the last screenshot could
// not be written, 2 for a bad command line, a missing font or no window, 3 when a run-time
// error ended the editor (the schematic is then in the rescue file NAME.SAV, which the report
// names). A hang-up, termination or interrupt ends it with 128 + the signal number, the
// window closed again while the quit question shows with 0; a crash or a lost display as the
// system ends it. On each of them an unsaved schematic is written to NAME.SAV first, and
// standard error says so.
// `--export` makes a picture instead and has exit statuses of its own
// (editor/picture/export_command.h).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "editor/picture/export_command.h"
#include "editor/runtime/backend.h"
#include "editor/runtime/font.h"
#include "editor/runtime/script/png_writer.h"
#include "editor/runtime/outside_end.h"
#include "editor/runtime/rescue_image.h"
#include "editor/runtime/runtime.h"
#include "editor/runtime/runtime_error.h"
#include "editor/runtime/screen.h"
#include "editor/runtime/sdl/launch.h"
#include "editor/state/editor.h"
#include "editor/shell/main_loop.h"
#include "editor/shell/rescue.h"

namespace {

// The report stays on the message row until a key (or the end of the key script).
void WaitForAnyKey(pellan::Runtime& runtime) {
  try {
    while (!runtime.KeyAvailable()) runtime.Wait(0.1);
    runtime.ReadKey();
  } catch (const pellan::SessionEnd&) {
  } catch (const pellan::RuntimeError&) {
  } catch (const pellan::EndedFromOutside&) {
    // the report is written already; a hang-up or termination ends the wait
  }
}

// Writes the text to standard output and closes it. A write that fails, the last flush and the
// close included (a full disk), is reported and gives exit code 1, as GNU tools do.
int PrintAndClose(const std::string& text) {
  int error = 0;
  if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) error = errno;
  if (std::fclose(stdout) != 0 && error == 0) error = errno;
  if (error == 0) return 0;
  std::fprintf(stderr, "pellan: write error: %s\n", std::strerror(error));
  return 1;
}

int Rescue(pellan::Editor& editor, const pellan::RuntimeError& fault) {
  const std::string report = pellan::RescueAndReport(editor, fault);
  std::fprintf(stderr, "pellan: %s\n", report.c_str());
  WaitForAnyKey(editor.runtime);
  return pellan::kRuntimeErrorExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  if (pellan::WantsPictureExport(argc, argv)) return pellan::RunPictureExport(argc, argv, stderr);
  const pellan::LaunchOptions options = pellan::ParseLaunchOptions(argc, argv);
  if (options.help) {
    return PrintAndClose(std::string(pellan::kUsage) + "\n" + pellan::kOptionsHelp + "\n");
  }
  if (options.version) return PrintAndClose(std::string("pellan ") + PELLAN_VERSION + "\n");
  if (!options.error.empty()) {
    std::fprintf(stderr, "pellan: %s\n%s\n", options.error.c_str(), pellan::kUsage);
    return 2;
  }
  std::string error;
  const auto font = pellan::Font::LoadDefault(error);
  if (!font) {
    std::fprintf(stderr, "pellan: %s\n", error.c_str());
    return 2;
  }
  auto backend = pellan::MakeBackend(options, error);
  if (!backend) {
    std::fprintf(stderr, "pellan: %s\n", error.c_str());
    return 2;
  }
  pellan::Screen screen(*font);
  pellan::Runtime runtime(*backend, screen);
  pellan::Editor editor(runtime);
  // Ready for a crash from here on: the rescue image follows the schematic while keys are awaited.
  pellan::RescueImageKeeper rescueImage;
  runtime.SetBeforeKeyTest([&] { rescueImage.Update(editor); });
  pellan::InstallCrashHandlers();
  pellan::InstallOutsideEndHandlers();
  int exitCode = 0;
  try {
    pellan::StartEditor(editor, options.schematic);
    pellan::RunMainLoop(editor);
  } catch (const pellan::SessionEnd&) {
    // the key script is used up: a normal end
  } catch (const pellan::EndedFromOutside& end) {
    // No key is awaited now: a termination must not hang on the quit question or a report.
    runtime.SetBeforeKeyTest(nullptr);
    std::fprintf(stderr, "pellan: %s\n", pellan::RescueAfterOutsideEnd(editor, end.how).c_str());
    exitCode = pellan::OutsideEndExitCode(end.how);
  } catch (const pellan::RuntimeError& fault) {
    exitCode = Rescue(editor, fault);
  } catch (const std::exception& fault) {
    // Anything else that goes wrong (memory, say) must not lose the schematic either.
    exitCode = Rescue(editor, pellan::RuntimeError(pellan::kErrorIllegalCall, fault.what()));
  }
  if (!options.screenshotPath.empty() &&
      !pellan::WriteScreenPng(screen, options.screenshotPath, error)) {
    std::fprintf(stderr, "pellan: %s\n", error.c_str());
    exitCode = exitCode == 0 ? 1 : exitCode;
  }
  return exitCode;
}
