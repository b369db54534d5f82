/*
 * Checks the output options end to end: each test builds a command line, runs it through Korvel in
 * this process, and looks at the text, the errors, the exit code or the plot file left on disk.
 * Expected numbers come from small netlists whose transfer function can be worked out by hand.
 * Plot tests use Fixture mainly to obtain a path of their own and then remove or replace the file
 * it made. The test of failed writes changes signal handling and a resource limit of the whole
 * process, so it has to restore both before it goes on.
 */
#include "analyser/output/output_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "analyser/output/output_test_support.h"

// The font and module loaders under the plot library keep their caches until the process
// ends; in a sanitizer build their leak reports would hide ours.
extern "C" const char* __lsan_default_suppressions() {
  // The leak sanitizer calls this function by its fixed name; each line of the string is one
  // pattern, matched against the frames of a leak's stack.
  return "leak:libfontconfig.so\nleak:libltdl.so\n";
}

namespace korvel {
namespace {

using namespace korvel::testing;

const char* const kExamples[] = {"FIRST", "DF1", "DF2", "TDF2", "CASCADE", "ALLPASS",
                                 "LATTICE", "FIR4", "LOGO"};

TEST(OutputWriter, TextWithoutOptionsIsTheTextOfTheAnalysisByteForByte) {
  std::vector<std::string> files;
  for (const char* name : kExamples) files.push_back(ExamplePath(std::string(name) + ".PSC"));
  // Numeric netlists too: their numbers come only with --numeric.
  files.push_back(Fixture("numeric.net", "IN 1 0\nOUT 2 0\nM 1 2 0.5\nD 2 3\nM 3 2 0.25\n"));
  for (const std::string& file : files) {
    std::ostringstream plain;
    std::ostringstream err;
    // No writer is passed here, so this is the analysis's own text, the reference for both runs
    // below.
    RunBatch({file}, plain, err);
    EXPECT_EQ(Korvel({file}).out, plain.str()) << file;
    EXPECT_EQ(Korvel({"--format", "text", file}).out, plain.str()) << file;
  }
}

// Names match as file names do, regardless of the case of a-z; a later value wins.
TEST(OutputWriter, NamesMatchInAnyLetterCaseAndUnknownOnesAreNamed) {
  const KorvelRun upper = Korvel({"--set", "A1=0.5", "--set", "B0=1", ExamplePath("FIRST.PSC")});
  const KorvelRun lower =
      Korvel({"--set", "a1=0.25", "--set", "b0=1", "--set", "A1=0.5", ExamplePath("FIRST.PSC")});
  EXPECT_EQ(lower.exitCode, 0) << lower.err;
  // Equal output shows that the later A1=0.5 replaced a1=0.25, although the two are spelled
  // differently.
  EXPECT_EQ(lower.out, upper.out);
  EXPECT_NE(lower.out.find("Poles: 0.5"), std::string::npos) << lower.out;

  // A1 and a1 name the same symbol, so both count as used even though only the later value takes
  // effect. Q9 and q9 match nothing, and each is reported in its own spelling.
  const KorvelRun run = Korvel({"--set", "A1=0.5", "--set", "a1=1", "--set", "Q9=2", "--set",
                                "q9=3", ExamplePath("FIRST.PSC")});
  EXPECT_EQ(run.exitCode, kBatchBadOption);
  EXPECT_NE(run.err.find("no symbol Q9 in this netlist"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("no symbol q9 in this netlist"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("no symbol A1"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("no symbol a1"), std::string::npos) << run.err;

  // One value file for several netlists: a name is wrong only where none of them has it.
  const KorvelRun both = Korvel({"--values", ExamplePath("DF2.values"), "--set", "Q9=2",
                                 ExamplePath("DF2.PSC"), ExamplePath("FIRST.PSC")});
  EXPECT_EQ(both.exitCode, kBatchBadOption);
  // The whole error text is compared: the value file also serves DF2's A2, B1 and B2, which FIRST
  // does not have, and none of them may be reported.
  EXPECT_EQ(both.err, "korvel: no symbol Q9 in any of the 2 netlists\n");
  EXPECT_NE(both.out.find("Poles: 1.2944"), std::string::npos) << both.out;  // FIRST's A1
}

TEST(OutputWriter, SymbolsWithoutValueStaySymbolic) {
  const KorvelRun json = Korvel({"--format", "json", "--set", "A1=0.5", "--set", "B1=2",
                                 ExamplePath("DF2.PSC")});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  // ReadJson advances its position argument, so it needs a variable even for a single value.
  std::size_t i = 0;
  const Json parsed = ReadJson(json.out, i);
  std::vector<std::string> left;
  for (const Json& n : parsed["symbols"].Array()) left.push_back(n.String());
  // DF2 has five symbols, A1, A2, B0, B1 and B2; the two given on the command line must be gone
  // from the list.
  EXPECT_EQ(left, (std::vector<std::string>{"A2", "B0", "B2"}));
  EXPECT_EQ(json.out.find("\"b\":"), std::string::npos);  // no numbers while symbols remain
  const KorvelRun text = Korvel({"--set", "A1=0.5", ExamplePath("DF2.PSC")});
  EXPECT_NE(text.out.find("No numeric results: no value for A2 B0 B1 B2."), std::string::npos);
}

TEST(OutputWriter, NumericNetlistGetsItsNumbersWithTheNumericOption) {
  // Node 2 gets 0.5 times the input plus 0.25 times its own delayed value, so H(z) = 0.5 / (1 -
  // 0.25 z^-1). With no symbols in the netlist, the numbers need no --set.
  const std::string file = Fixture("numeric.net", "IN 1 0\nOUT 2 0\nM 1 2 0.5\nD 2 3\nM 3 2 0.25\n");
  const KorvelRun run = Korvel({"--numeric", file});
  EXPECT_NE(run.out.find("  b = [0.5]\n  a = [1, -0.25]\n"), std::string::npos) << run.out;
}

TEST(OutputWriter, TextGetsTheNumericResultsAfterTheFunction) {
  const KorvelRun run = Korvel({"--set", "A1=0.5", "--set", "B0=2", ExamplePath("FIRST.PSC")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ostringstream plain;
  std::ostringstream err;
  RunBatch({ExamplePath("FIRST.PSC")}, plain, err);
  // Has to stop the test on a mismatch: if the output were shorter than the plain text, the substr
  // below would throw.
  ASSERT_EQ(run.out.substr(0, plain.str().size()), plain.str());
  // H(z) = 2 / (1 - 0.5 z^-1). At DC z^-1 is 1, giving 2 / 0.5 = 4; at Nyquist it is -1, giving 2
  // / 1.5 = 1.333. Written as 2z / (z - 0.5), it shows the zero at 0 and the pole at 0.5.
  EXPECT_EQ(run.out.substr(plain.str().size()),
            "\nCoefficients in ascending powers of z^-1, a[0] = 1:\n"
            "  b = [2]\n  a = [1, -0.5]\nZeros: 0\nPoles: 0.5\n"
            "Stable, largest pole radius 0.5\nGain at DC: 4, at Nyquist: 1.3333333333333333\n");
}

std::string Head(const std::string& file, std::size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string head(count, '\0');
  in.read(head.data(), static_cast<std::streamsize>(count));
  // A file shorter than count gives just what it holds, and a missing one gives an empty string,
  // so callers see a failed comparison rather than padding.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

TEST(OutputWriter, PlotsArePngSvgOrPdfEvenWithoutPolesOrZeros) {
  // A constant gain has neither poles nor zeros; z^-2 has poles only.
  const std::string gain = Fixture("gain.net", "IN 1 0\nOUT 2 0\nM 1 2 2.5\n");
  const std::string delay = Fixture("delay.net", "IN 1 0\nOUT 3 0\nD 1 2\nD 2 3\n");
  const std::string df2 = ExamplePath("DF2.PSC");
  const std::vector<std::string> valued = {"--set", "A1=0.5", "--set", "A2=-0.3", "--set",
                                           "B0=1",  "--set", "B1=2",   "--set", "B2=1"};
  const struct {
    std::string netlist;
    std::string ending;
    std::string magic;
  } cases[] = {{gain, ".png", "\x89PNG"}, {delay, ".svg", "<?xml"}, {df2, ".pdf", "%PDF"},
               {df2, ".svg", "<?xml"}, {df2, ".png", "\x89PNG"}};
  for (const auto& c : cases) {
    const std::string plot = Fixture("plot" + c.ending, "");
    // Fixture has just created an empty file; with it gone, whatever is found later was written by
    // the plot.
    std::filesystem::remove(plot);
    std::vector<std::string> arguments = {"--plot", plot, "--fs", "8000"};
    // Only DF2 has these symbols. Given to the gain or delay netlist, the names would be reported
    // as unknown and the exit code would not be 0.
    if (c.netlist == df2) arguments.insert(arguments.end(), valued.begin(), valued.end());
    arguments.push_back(c.netlist);
    const KorvelRun run = Korvel(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Head(plot, c.magic.size()), c.magic) << c.netlist << c.ending;
    // The size rules out a file that holds little more than its opening bytes.
    EXPECT_GT(std::filesystem::file_size(plot), 1000U);
  }
}

// The pixels of the plot's second curve colour.
int SecondCurvePixels(const std::string& file) {
  png_image image{};
  // libpng's simplified reader refuses an image whose version is not filled in beforehand.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return -1;
  // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: here three bytes
  // a pixel, without alpha.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, which lets the loop below walk the buffer as
  // one run of triples.
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return -1;
  int count = 0;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    // Each comparison adds 0 or 1. Only the exact colour counts, so edge pixels blended with the
    // background are left out.
    count += rgb[i] == 200 && rgb[i + 1] == 30 && rgb[i + 2] == 30;
  }
  return count;
}

// Several netlists give one plot with a curve each; one without values is reported and left
// out, and the others are still plotted.
TEST(OutputWriter, SeveralNetlistsShareOnePlot) {
  const std::string plot = Fixture("compare.png", "");
  const std::string values = ExamplePath("DF2.values");
  // M has no number, so it stays a symbol, and the value file has none for it.
  const std::string symbolic = Fixture("symbolic.net", "IN 1 0\nOUT 2 0\nM 1 2\n");
  const struct {
    std::vector<std::string> netlists;
    int exitCode;
    bool secondCurve;
  } cases[] = {
      {{"DF2.PSC"}, 0, false},
      {{"DF2.PSC", "TDF2.PSC"}, 0, true},
      {{"DF2.PSC", "TDF2.PSC", "DF1.PSC"}, 0, true},
      {{"DF2.PSC", symbolic}, kBatchBadOption, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.netlists.size());
    // Otherwise the plot of the case before could pass for this one's.
    std::filesystem::remove(plot);
    std::vector<std::string> arguments = {"--plot", plot, "--fs", "48000", "--values", values};
    for (const std::string& netlist : c.netlists) {
      // A bare name is an example; the fixture is recognised by the slash in its full path.
      arguments.push_back(netlist.find('/') == std::string::npos ? ExamplePath(netlist) : netlist);
    }
    const KorvelRun run = Korvel(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    ASSERT_TRUE(std::filesystem::exists(plot)) << run.err;
    // A curve covers far more than 100 pixels, while a few stray ones do not count as a curve. In
    // the last case only DF2 gets a curve, so the second colour must be missing.
    EXPECT_EQ(SecondCurvePixels(plot) > 100, c.secondCurve) << SecondCurvePixels(plot);
    if (c.exitCode != 0) {
      EXPECT_NE(run.err.find("symbolic.net: --plot needs a value for M"), std::string::npos)
          << run.err;
    }
  }
}

// --size reaches the page: pixels in a PNG, points in an SVG.
TEST(OutputWriter, PlotSizeIsThePagesSize) {
  const std::string png = Fixture("sized.png", "");
  const std::string svg = Fixture("sized.svg", "");
  for (const std::string& plot : {png, svg}) {
    const KorvelRun run = Korvel({"--plot", plot, "--size", "640x480", "--fs", "8000",
                                  "--log-frequency", "--values", ExamplePath("DF2.values"),
                                  ExamplePath("DF2.PSC")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // This reads the header only, which is enough for the size. As the pixels are never read, the
  // image has to be freed by hand below.
  ASSERT_NE(png_image_begin_read_from_file(&image, png.c_str()), 0);
  EXPECT_EQ(image.width, 640U);
  EXPECT_EQ(image.height, 480U);
  png_image_free(&image);
  EXPECT_NE(Head(svg, 400).find("width=\"640pt\" height=\"480pt\""), std::string::npos)
      << Head(svg, 400);
}

TEST(OutputWriter, PlotProblemsAreReportedAndNothingElseIsLost) {
  // No curve is collected here, so the drawing is never reached, and the equation must still be
  // printed.
  const KorvelRun symbolic = Korvel({"--plot", Fixture("never.png", ""), ExamplePath("FIRST.PSC")});
  EXPECT_EQ(symbolic.exitCode, kBatchBadOption);
  EXPECT_NE(symbolic.err.find("--plot needs a value for A1 B0"), std::string::npos) << symbolic.err;
  EXPECT_NE(symbolic.out.find("H(z) = "), std::string::npos);
  const KorvelRun unwritable = Korvel({"--plot", "/nonexistent/folder/p.png", "--set", "A1=0.5",
                                       "--set", "B0=1", ExamplePath("FIRST.PSC")});
  EXPECT_EQ(unwritable.exitCode, kBatchBadOption);
  EXPECT_NE(unwritable.err.find("cannot write /nonexistent/folder/p.png"), std::string::npos)
      << unwritable.err;
  EXPECT_NE(unwritable.out.find("Poles: 0.5"), std::string::npos);
}

// A plot replaces only an ordinary file (or makes a new one), and only once it is whole: a
// full disk (here the file size limit) leaves an older plot as it was and no temporary file.
TEST(OutputWriter, PlotsReplaceOnlyOrdinaryFilesAndOnlyWhenWhole) {
  const auto plot = [](const std::string& file) {
    return Korvel({"--plot", file, "--set", "A1=0.5", "--set", "B0=1", ExamplePath("FIRST.PSC")});
  };
  const std::string fifo = Fixture("fifo.svg", "");
  // mkfifo, create_directory and create_symlink need the name to be unused, so the placeholder
  // goes first.
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = Fixture("folder.png", "");
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  const std::string device = Fixture("null.pdf", "");
  std::filesystem::remove(device);
  std::filesystem::create_symlink("/dev/null", device);
  // Should the open block after all, SIGALRM ends the process after a minute instead of letting
  // the test hang; alarm(0) below calls it off.
  alarm(60);  // opening the FIFO would wait for a reader for ever
  for (const std::string& file : {fifo, folder, device}) {
    const KorvelRun run = plot(file);
    EXPECT_EQ(run.exitCode, kBatchBadOption);
    EXPECT_NE(run.err.find("cannot write " + file + ": not an ordinary file"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("Poles: 0.5"), std::string::npos);
  }
  alarm(0);
  // The refusal alone is not enough: the special files must still be what they were, not replaced
  // by a plot.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  namespace fs = std::filesystem;
  // The mixed case checks that the format is recognised from the ending in any letter case.
  for (const std::string ending : {".svg", ".PDF", ".Png"}) {
    SCOPED_TRACE(ending);
    const std::string older = Fixture("older" + ending, "the older plot");
    // Mode 0640 differs from the usual 0644 and 0600, so a replacement that lost the old
    // permissions would show.
    fs::permissions(older, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string link = Fixture("link" + ending, "");
    fs::remove(link);
    // The plot is asked for by the link's name, so the tests below cover both the link and the
    // file it leads to.
    fs::create_symlink(older, link);

    // By default this signal kills a process that writes past its file size limit. Ignored, it
    // lets the write fail with EFBIG, the "File too large" expected below.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 4096 bytes. The hard limit stays, since an ordinary process
    // could not raise it again afterwards.
    const rlimit small{4096, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const KorvelRun full = plot(link);
    // Put back at once, because the limit holds for every file this process writes, including the
    // plot written next.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(full.exitCode, kBatchBadOption);
    EXPECT_NE(full.err.find("cannot write " + link + ": File too large"), std::string::npos)
        << full.err;
    EXPECT_EQ(Head(older, 100), "the older plot");

    const KorvelRun written = plot(link);
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_TRUE(fs::is_symlink(link));
    // The older text had 14 bytes, so this size shows that the new plot went to the link's target.
    EXPECT_GT(fs::file_size(older), 1000U);
    EXPECT_EQ(fs::status(older).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    for (const auto& entry : fs::directory_iterator(fs::path(older).parent_path())) {
      // rfind with position 0 matches only at the start, so this looks for names such as the
      // plot's own followed by a dot and something more.
      EXPECT_NE(entry.path().filename().string().rfind(fs::path(older).filename().string() + ".", 0),
                0U) << "left behind: " << entry.path();
    }
    fs::remove(link);
    fs::remove(older);
  }
  // Removing a symlink leaves its target alone, so only the link to /dev/null goes.
  for (const std::string& file : {fifo, folder, device}) fs::remove(file);
}

// The equation in a plain document, when pdflatex is installed.
TEST(OutputWriter, LatexCompilesWithPdflatex) {
  if (std::system("command -v pdflatex >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdflatex is not installed";
  }
  std::string document = "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n";
  for (const char* name : kExamples) {
    const KorvelRun run = Korvel({"--format", "latex", ExamplePath(std::string(name) + ".PSC")});
    document += "\\begin{equation*}\n" + run.out + "\\end{equation*}\n";
  }
  // Covers what the examples may lack: a value with an exponent, set beside symbols that stay in
  // the equation.
  const KorvelRun reciprocal = Korvel({"--format", "latex", "--set", "A=1e-7",
                                       Fixture("r.net", "IN 1 0\nOUT 3 0\n!R 1 2\nA 2 3\nB 2 3\n")});
  document += "\\begin{equation*}\n" + reciprocal.out + "\\end{equation*}\n\\end{document}\n";
  const std::string tex = Fixture("equations.tex", document);
  const std::filesystem::path folder = std::filesystem::path(tex).parent_path();
  // pdflatex writes its results to the current folder, hence the cd. The two options keep it from
  // waiting for input and make it fail at the first error.
  const std::string command = "cd " + folder.string() +
                              " && pdflatex -interaction=nonstopmode -halt-on-error " + tex +
                              " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << document;
  // The four characters cut off are ".tex"; pdflatex names the PDF after its source.
  const std::string pdf = tex.substr(0, tex.size() - 4) + ".pdf";
  EXPECT_EQ(Head(pdf, 4), "%PDF");
}

}  // namespace
}  // namespace korvel
