// cmake --install into a temporary prefix: the programs (stripped), the logo, the examples
// with everything their README names, the man pages, the desktop entry and its icon land
// there, and the installed editor draws the installed logo when the current folder has none.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "../editor/runtime/script/png_test_support.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// One install for the whole suite, into a prefix under the test's temporary folder.
class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::remove_all(Root());
    fs::create_directories(Root());
    const fs::path build = fs::path(BIN_DIR).parent_path();
    installResult_ = new e2e::ProgramResult(
        e2e::RunProgram("/usr/bin/env", {"cmake", "--install", build.string(), "--prefix", Prefix().string()}));
  }
  static void TearDownTestSuite() {
    fs::remove_all(Root());
    delete installResult_;
  }
  void SetUp() override { ASSERT_EQ(installResult_->exitCode, 0) << installResult_->err; }

  static fs::path Root() {
    return fs::path(::testing::TempDir()) / ("pellan_install_" + std::to_string(::getpid()));
  }
  static fs::path Prefix() { return Root() / "prefix"; }
  static fs::path Examples() { return Prefix() / "share/pellan/examples"; }
  static fs::path Source() { return PROJECT_SOURCE_DIR_PATH; }

  // The title's first picture, of `pellan` started in `folder`.
  pellan::TestPicture Title(const std::string& pellan, const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "keys.txt") << "<shot:title.png><Esc>";
    const e2e::ProgramResult run =
        e2e::RunProgram(pellan, {"--headless", "--keys", "keys.txt"}, "", folder.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return pellan::ReadTestPng((folder / "title.png").string());
  }

  static e2e::ProgramResult* installResult_;
};

e2e::ProgramResult* InstallTest::installResult_ = nullptr;

TEST_F(InstallTest, PutsEverythingUnderThePrefixAndTheEditorFindsTheLogoThere) {
  const fs::path prefix = Prefix();
  const fs::path source = Source();
  for (const char* file : {"bin/pellan", "bin/korvel", "share/pellan/LOGO.PSC",
                           "share/pellan/examples/README.md"}) {
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  }
  for (const fs::path& example : fs::directory_iterator(source / "examples")) {
    if (example.extension() == ".PSC") {
      EXPECT_TRUE(fs::exists(prefix / "share/pellan/examples" / example.filename())) << example;
    }
  }
  int pages = 0;
  for (const fs::path& page : fs::directory_iterator(source / "man")) {
    if (page.extension() != ".1") continue;
    ++pages;
    EXPECT_TRUE(fs::exists(prefix / "share/man/man1" / page.filename())) << page;
  }
  EXPECT_GE(pages, 1);

  // The logo: installed editor in an empty folder = built editor beside a copy of the logo;
  // the built editor in an empty folder has none to draw.
  const pellan::TestPicture installed = Title((prefix / "bin/pellan").string(), Root() / "empty");
  fs::create_directories(Root() / "with_logo");
  fs::copy_file(source / "examples/LOGO.PSC", Root() / "with_logo/LOGO.PSC", fs::copy_options::overwrite_existing);
  const pellan::TestPicture beside = Title(std::string(BIN_DIR) + "/pellan", Root() / "with_logo");
  const pellan::TestPicture none = Title(std::string(BIN_DIR) + "/pellan", Root() / "none");
  ASSERT_TRUE(installed.ok && beside.ok && none.ok);
  EXPECT_EQ(installed.rgb, beside.rgb);
  EXPECT_NE(installed.rgb, none.rgb);
}

// Every file of examples/ is installed, scripts still executable, and every file the
// installed README names is there: the plot script runs in the installed folder with the
// installed korvel.
TEST_F(InstallTest, TheExamplesHoldWhatTheirReadmeNames) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Source() / "examples")) {
    if (!entry.is_regular_file()) continue;
    const fs::path installed = Examples() / fs::relative(entry.path(), Source() / "examples");
    ASSERT_TRUE(fs::exists(installed)) << installed;
    const bool executable = (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
    EXPECT_EQ((fs::status(installed).permissions() & fs::perms::owner_exec) != fs::perms::none, executable)
        << installed;
  }
  const std::string readme = FileText(Examples() / "README.md");
  const std::regex named(R"([A-Za-z0-9_]+(/[A-Za-z0-9_]+)*\.(PSC|values|png|svg|sh|keys)\b)");
  std::set<std::string> names;
  for (auto match = std::sregex_iterator(readme.begin(), readme.end(), named); match != std::sregex_iterator();
       ++match) {
    names.insert(match->str());
  }
  for (const char* expected : {"DF2.values", "plots/DF2.png", "CASCADE.svg", "scripts/make_plots.sh"}) {
    EXPECT_TRUE(names.count(expected)) << expected << " is no longer named; update this list";
  }
  const std::string prefixed = "PREFIX/";
  for (const std::string& name : names) {
    if (name == "FILE.PSC") continue;  // the placeholder of "pellan FILE.PSC"
    const fs::path path = name.starts_with(prefixed) ? Prefix() / name.substr(prefixed.size()) : Examples() / name;
    EXPECT_TRUE(fs::exists(path)) << name << " is named in the installed README";
  }

  fs::remove(Examples() / "plots/DF2.png");
  // The font and module loaders under the plot library keep their caches to the end.
  const std::string suppressions = std::string(TEST_FIXTURES_DIR) + "/korvel/plot_libraries.supp";
  const e2e::ProgramResult plot = e2e::RunProgram(
      "/usr/bin/env", {"LSAN_OPTIONS=suppressions=" + suppressions, (Examples() / "scripts/make_plots.sh").string()});
  EXPECT_EQ(plot.exitCode, 0) << plot.err;
  EXPECT_TRUE(fs::exists(Examples() / "plots/DF2.png"));
}

// The installed programs carry no symbol table (the build's do): stripped by default.
TEST_F(InstallTest, InstallsStrippedPrograms) {
  for (const char* program : {"pellan", "korvel"}) {
    const auto sections = [](const fs::path& file) {
      return e2e::RunProgram("/usr/bin/env", {"readelf", "--section-headers", "--wide", file.string()});
    };
    const e2e::ProgramResult built = sections(fs::path(BIN_DIR) / program);
    if (built.exitCode == 127) GTEST_SKIP() << "readelf is not installed";
    ASSERT_EQ(built.exitCode, 0) << built.err;
    EXPECT_NE(built.out.find(".symtab"), std::string::npos) << program;
    const e2e::ProgramResult installed = sections(Prefix() / "bin" / program);
    ASSERT_EQ(installed.exitCode, 0) << installed.err;
    EXPECT_EQ(installed.out.find(".symtab"), std::string::npos) << program;
    EXPECT_EQ(installed.out.find(".debug_info"), std::string::npos) << program;
  }
}

// The desktop entry starts the installed editor and names an installed icon; the
// desktop-file checker finds nothing to say.
TEST_F(InstallTest, TheDesktopEntryNamesTheEditorAndItsIcon) {
  const fs::path entry = Prefix() / "share/applications/pellan.desktop";
  const std::string text = FileText(entry);
  std::smatch icon;
  ASSERT_TRUE(std::regex_search(text, icon, std::regex("\nIcon=([^\n]+)\n"))) << text;
  EXPECT_TRUE(fs::exists(Prefix() / "share/icons/hicolor/scalable/apps" / (icon[1].str() + ".svg")));
  std::smatch exec;
  ASSERT_TRUE(std::regex_search(text, exec, std::regex("\nExec=([^ \n]+)"))) << text;
  EXPECT_TRUE(fs::exists(Prefix() / "bin" / exec[1].str())) << exec[1];

  const e2e::ProgramResult check = e2e::RunProgram("/usr/bin/env", {"desktop-file-validate", entry.string()});
  if (check.exitCode == 127) GTEST_SKIP() << "desktop-file-validate is not installed";
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  EXPECT_EQ(check.out + check.err, "");
}

// The source page reads with man -l in the checkout and lists the keys and options.
TEST(ManPageTest, ThePellanPageRendersWithItsKeysAndOptions) {
  const fs::path page = fs::path(PROJECT_SOURCE_DIR_PATH) / "man/pellan.1";
  const e2e::ProgramResult shown = e2e::RunProgram(
      "/usr/bin/env", {"MANWIDTH=100", "man", "--warnings", "-l", page.string()});
  if (shown.exitCode == 127) GTEST_SKIP() << "man is not installed";
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.err, "");
  for (const char* text : {"--headless", "--keys", "--screenshot", "--help", "--version", "Alt-A",
                           "Alt-H", "Ctrl-F12", "Ctrl-Q", "F4, Ctrl-F4", "window-size",
                           "share/pellan/LOGO.PSC"}) {
    EXPECT_NE(shown.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
