/*
 * Runs the export command inside the test process and checks its exit status, its messages and the
 * files it leaves. The cases go from the command line through unreadable schematics and unwritable
 * pictures to written ones, each test working in a scratch folder of its own. A shared helper
 * builds the argument array and catches the error stream as a string, so most tests are tables of
 * arguments with the outcome expected for them.
 */
#include "editor/picture/export_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/runtime/file_safety.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/scratch_folder_test_support.h"

namespace pellan {
namespace {

const std::string kExample = std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/FIRST.PSC";

struct ExportRun {
  int exitCode;
  std::string errors;
};

// The array holds pointers into the caller's strings, which outlive the call. Messages go to a
// temporary file that is rewound and read back, so a test sees exactly the bytes a terminal would
// get.
ExportRun Export(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"pellan"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::FILE* errors = std::tmpfile();
  const int exitCode = RunPictureExport(static_cast<int>(argv.size()), argv.data(), errors);
  std::rewind(errors);
  std::string text;
  for (int c = std::fgetc(errors); c != EOF; c = std::fgetc(errors)) text += static_cast<char>(c);
  std::fclose(errors);
  return {exitCode, text};
}

TEST(ExportCommandTest, OnlyACommandLineWithExportIsOne) {
  const char* with[] = {"pellan", "X.PSC", "--export", "x.svg"};
  const char* without[] = {"pellan", "--labels", "X.PSC"};
  EXPECT_TRUE(WantsPictureExport(4, with));
  EXPECT_FALSE(WantsPictureExport(3, without));
}

TEST(ExportCommandTest, BadCommandLinesAreRefusedWithTheReason) {
  ScratchFolder folder;
  const std::string svg = folder.Path("x.svg"), png = folder.Path("x.png");
  struct Case { std::vector<std::string> arguments; const char* reason; };
  // Each row expects the first fault found. With --dpi followed directly by the schematic, the
  // path is taken as the number and fails at its first character; that no schematic is left over
  // is then not reported. The doubled --export likewise keeps its own message although the second
  // name is a valid one.
  const Case cases[] = {
      {{"--export", svg}, "no schematic named"},
      {{kExample, "--export"}, "--export needs a value"},
      {{"--export", folder.Path("x.gif"), kExample}, "must end in .svg, .pdf or .png"},
      {{"--export", folder.Path("x"), kExample}, "must end in .svg, .pdf or .png"},
      {{"--export", png, "--dpi", "96x", kExample}, "--dpi needs a whole number"},
      {{"--export", png, "--dpi", kExample}, "--dpi needs a whole number"},
      {{"--export", png, "--dpi", "5", kExample}, "--dpi must be 10 to 1200"},
      {{"--export", png, "--dpi", "1201", kExample}, "--dpi must be 10 to 1200"},
      {{"--export", svg, "--dpi", "300", kExample}, "--dpi applies to a PNG picture only"},
      {{"--export", svg, "--zoom", kExample}, "unknown option --zoom"},
      {{"--export", svg, kExample, kExample}, "only one schematic"},
      {{"--export", svg, "--export", png, kExample}, "--export is given twice"},
  };
  for (const Case& c : cases) {
    const ExportRun run = Export(c.arguments);
    EXPECT_EQ(run.exitCode, kExportBadCommandLine) << c.reason;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(kExportUsage), std::string::npos) << run.errors;
    // Both names are checked whichever the row used, since a refused command line must not create
    // a picture.
    EXPECT_FALSE(std::filesystem::exists(svg) || std::filesystem::exists(png)) << c.reason;
  }
}

TEST(ExportCommandTest, ASchematicThatCannotBeDrawnIsNamed) {
  ScratchFolder folder;
  const std::string picture = folder.Path("x.svg");
  struct Case { std::string schematic, reason; };
  // The netlist and the empty drawing can be read, yet place no cells, so they fail after reading
  // and not during it. The binary text is given its length of 4 because it starts with a zero
  // byte, where a plain C string would end.
  const Case cases[] = {
      {folder.Path("MISSING.PSC"), "MISSING.PSC: no such schematic"},
      {folder.Write("NETLIST.PSC", "I 1\r\nM 1 2 a\r\n"), "NETLIST.PSC holds no drawing"},
      {folder.Write("EMPTY.PSC", "* Drawing  ( 0, 0)\r\n\r\n"), "EMPTY.PSC holds no drawing"},
      {folder.Write("BINARY.PSC", std::string("\x00\xff\x1a*", 4)), "BINARY.PSC holds no drawing"},
      {folder.Path(""), "cannot read it"},
      // The reasons and names of the editor's messages are MIK texts: UTF-8 on the stream.
      {"/dev/zero", "/dev/zero: cannot read it: /dev/zero - " +
                        MikToUtf8(CheckFile("/dev/zero").reason) + "\n"},
      {folder.Path("ПАПКА.PSC"), "ПАПКА.PSC: cannot read it: Cannot read " +
                                     folder.Path("ПАПКА.PSC") + ": Is a directory\n"},
  };
  // The table holds only the path, so the folder can be made here, as long as it is there before
  // the runs. A folder exists but cannot be read as a file, which sets it apart from the missing
  // schematic.
  std::filesystem::create_directory(folder.Path("ПАПКА.PSC"));
  for (const Case& c : cases) {
    const ExportRun run = Export({"--export", picture, c.schematic});
    EXPECT_EQ(run.exitCode, kExportBadSchematic) << c.reason;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(picture)) << c.reason;
  }
}

TEST(ExportCommandTest, AnUnwritablePictureIsReportedAndLeavesNothing) {
  ScratchFolder folder;
  const std::string notAFolder = folder.Write("plain", "x");
  // Two ways for the temporary file to have no place: a parent that is a plain file, and a parent
  // folder that does not exist.
  for (const std::string& picture : {notAFolder + "/x.svg", folder.Path("none/x.pdf")}) {
    const ExportRun run = Export({"--export", picture, kExample});
    EXPECT_EQ(run.exitCode, kExportCannotWrite) << picture;
    EXPECT_NE(run.errors.find("cannot create " + picture + ": "), std::string::npos) << run.errors;
  }
  EXPECT_EQ(folder.Read("plain"), "x");
}

// Each format's own signature; a picture already there is replaced and no temporary is left.
TEST(ExportCommandTest, WritesEachFormatAndReplacesAnOlderPicture) {
  ScratchFolder folder;
  struct Case { const char* name; std::string signature; std::vector<std::string> more; };
  // DF.PDF also shows that the extension is matched in any letter case. The PNG signature is
  // compared over its full eight bytes, line ends included, so a changed line end would show.
  const Case cases[] = {
      {"DF.svg", "<?xml", {}},
      {"DF.PDF", "%PDF-", {}},
      {"DF.png", "\x89PNG\r\n\x1a\n", {"--dpi", "72"}},
      {"DFL.svg", "<?xml", {"--labels"}},
  };
  for (const Case& c : cases) {
    // An older file under the same name makes the signature check prove a replacement: "older"
    // left in place would fail it.
    folder.Write(c.name, "older");
    std::vector<std::string> arguments{"--export", folder.Path(c.name)};
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    arguments.push_back(std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/DF1");  // .PSC implied
    const ExportRun run = Export(arguments);
    EXPECT_EQ(run.exitCode, kExportWritten) << c.name << ": " << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(folder.Read(c.name).substr(0, c.signature.size()), c.signature) << c.name;
    // The exporter writes under the picture's name with .part added and renames that at the end,
    // so one still there would mean the rename or the cleanup was missed.
    EXPECT_FALSE(std::filesystem::exists(folder.Path(std::string(c.name) + ".part"))) << c.name;
  }
  // Labels are letters drawn as outlines, like everything else: no text that needs a font.
  const std::string labelled = folder.Read("DFL.svg");
  EXPECT_EQ(labelled.find("<text"), std::string::npos);
  // Both pictures come from the same schematic, so the labelled one can only be larger through the
  // outlines of its labels.
  EXPECT_GT(labelled.size(), folder.Read("DF.svg").size());
}

// The picture replaces an older one as F4 replaces a schematic: the file a link names, with its
// permissions; what is no ordinary file, or is write-protected, is refused and stays as it was.
TEST(ExportCommandTest, AnOlderPictureIsReplacedAsASaveReplacesAFile) {
  ScratchFolder folder;
  // With a mask of 022 an ordinary new file gets mode 0644, which differs from the 0600 and 0640
  // set below, so a picture that merely took the default mode would be noticed. The mask belongs
  // to the whole process and is put back at the end.
  const mode_t oldMask = umask(022);
  const auto modeOf = [](const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
  };
  ASSERT_EQ(chmod(folder.Write("private.svg", "older").c_str(), 0600), 0);
  ASSERT_EQ(chmod(folder.Write("real.png", "older").c_str(), 0640), 0);
  std::filesystem::create_symlink("real.png", folder.Path("link.png"));
  ASSERT_EQ(chmod(folder.Write("protected.pdf", "older").c_str(), 0444), 0);
  // Opening a pipe for writing waits until somebody reads it, so the refusal has to come before
  // any open or this test would hang.
  ASSERT_EQ(mkfifo(folder.Path("pipe.svg").c_str(), 0644), 0);

  // The export is given the first name; the second is the file whose mode and first bytes are
  // checked, which for the link is its target. The refused rows use that second field for the
  // words expected in the message and leave the last two unused.
  struct Case { const char* name; const char* file; mode_t mode; const char* start; };
  const Case written[] = {
      {"private.svg", "private.svg", 0600, "<?xml"},
      {"link.png", "real.png", 0640, "\x89PNG"},
  };
  for (const Case& c : written) {
    const ExportRun run = Export({"--export", folder.Path(c.name), kExample});
    EXPECT_EQ(run.exitCode, kExportWritten) << c.name << ": " << run.errors;
    EXPECT_EQ(modeOf(folder.Path(c.file)), c.mode) << c.name;
    EXPECT_EQ(folder.Read(c.file).rfind(c.start, 0), 0u) << c.name;
  }
  // A rename onto the link's own name would have put a plain file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.png")));

  const Case refused[] = {
      {"protected.pdf", "файлът е защитен срещу запис", 0, nullptr},
      {"pipe.svg", "не е обикновен файл", 0, nullptr},
  };
  for (const Case& c : refused) {
    const ExportRun run = Export({"--export", folder.Path(c.name), kExample});
    EXPECT_EQ(run.exitCode, kExportCannotWrite) << c.name;
    EXPECT_NE(run.errors.find(c.file), std::string::npos) << run.errors;
  }
  EXPECT_EQ(folder.Read("protected.pdf"), "older");
  // Still being a pipe shows that no finished picture was renamed over it.
  EXPECT_TRUE(std::filesystem::is_fifo(folder.Path("pipe.svg")));
  umask(oldMask);
}

}  // namespace
}  // namespace pellan
