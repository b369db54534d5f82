/*
 * Checks the parsing of input texts and the samples made from them, calling ReadInputSpec and
 * MakeInput in the order a run uses them. Generated signals are compared with values known
 * beforehand or, for noise, with properties such as range and repeatability. File inputs are
 * written as fixtures first, including a real WAV made with libsndfile, so that both readers are
 * exercised.
 */
#include "analyser/simulate/signal_input.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>

#include "analyser/output/output_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;

TEST(InputSpec, ReadsEveryKindAndNamesTheFault) {
  struct Case {
    const char* text;
    std::string fault;
    InputKind kind;
  };
  // The kind is stored before the rest of the text is read, so the refused sine and noise texts
  // still expect their own kind.
  const Case cases[] = {
      {"impulse", "", InputKind::kImpulse},
      {"step", "", InputKind::kStep},
      {"sine:0.25", "", InputKind::kSine},
      {"noise:7", "", InputKind::kNoise},
      {"samples.txt", "", InputKind::kFile},
      {"sine:", "--input sine:F needs a frequency F", InputKind::kSine},
      {"sine:fast", "--input sine:F needs a frequency F", InputKind::kSine},
      {"noise:-1", "--input noise:SEED needs a whole number SEED", InputKind::kNoise},
      {"noise:1x", "--input noise:SEED needs a whole number SEED", InputKind::kNoise},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InputSpec spec;
    EXPECT_EQ(ReadInputSpec(c.text, spec), c.fault);
    EXPECT_EQ(spec.kind, c.kind);
  }
}

TEST(MakeInput, GeneratedSignals) {
  InputSpec spec;
  ASSERT_EQ(ReadInputSpec("step", spec), "");
  EXPECT_EQ(MakeInput(spec, -1, 0.0).samples, std::vector<double>(kDefaultSamples, 1.0));
  ASSERT_EQ(ReadInputSpec("sine:2000", spec), "");
  const std::vector<double> sine = MakeInput(spec, 5, 8000.0).samples;  // a quarter cycle a sample
  const double expected[] = {0, 1, 0, -1, 0};
  // Pi is not exact in a double, so the sine at half a cycle is about 1e-16 instead of 0; hence a
  // tolerance.
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(sine[k], expected[k], 1e-15) << k;
  ASSERT_EQ(ReadInputSpec("noise:3", spec), "");
  const std::vector<double> noise = MakeInput(spec, 1000, 0.0).samples;
  EXPECT_EQ(noise, MakeInput(spec, 1000, 0.0).samples);
  // The comma operator parses the new seed into spec before MakeInput reads it, so both happen
  // within one argument.
  EXPECT_NE(noise, (ReadInputSpec("noise:4", spec), MakeInput(spec, 1000, 0.0).samples));
  double mean = 0.0;
  for (const double x : noise) {
    EXPECT_TRUE(x >= -1.0 && x < 1.0) << x;
    mean += x / 1000;
  }
  // The mean of 1000 uniform values in [-1, 1) has a standard deviation near 0.018, so 0.1 is a
  // wide bound; the fixed seed makes the outcome repeatable.
  EXPECT_LT(std::abs(mean), 0.1);
}

TEST(MakeInput, NumberFilesAndSoundFiles) {
  InputSpec spec;
  // The fixture mixes a comment, an empty line, blanks around a number and an exponent; three
  // samples must remain.
  ASSERT_EQ(ReadInputSpec(Fixture("numbers.txt", "# a comment\n0.5\n\n -0.25 \n1e-3\n"), spec), "");
  EXPECT_EQ(MakeInput(spec, -1, 0.0).samples, (std::vector<double>{0.5, -0.25, 1e-3}));
  EXPECT_EQ(MakeInput(spec, 5, 0.0).samples, (std::vector<double>{0.5, -0.25, 1e-3, 0, 0}));
  EXPECT_EQ(MakeInput(spec, 1, 0.0).samples, std::vector<double>{0.5});
  ASSERT_EQ(ReadInputSpec(Fixture("bad.txt", "0.5\n1 2\n"), spec), "");
  EXPECT_NE(MakeInput(spec, -1, 0.0).problem.find("bad.txt line 2: \"1 2\" is not one number"),
            std::string::npos);
  // No reason follows the name here, unlike for the folder and the device below, which exist.
  ASSERT_EQ(ReadInputSpec("/nonexistent/input.txt", spec), "");
  EXPECT_EQ(MakeInput(spec, -1, 0.0).problem, "cannot read the input file /nonexistent/input.txt");
  // A folder or a device is no input file, and is not read.
  for (const std::string entry : {"/tmp", "/dev/zero"}) {
    ASSERT_EQ(ReadInputSpec(entry, spec), "");
    EXPECT_EQ(MakeInput(spec, -1, 0.0).problem,
              "cannot read the input file " + entry + ": not an ordinary file");
  }

  // A stereo WAV of 16-bit samples: the left channel is the input.
  const std::string wav = Fixture("stereo.wav", "");
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* sound = sf_open(wav.c_str(), SFM_WRITE, &info);
  ASSERT_NE(sound, nullptr);
  // Pairs of left and right. libsndfile scales 16-bit words by 1/32768, so 16384 reads as 0.5 and
  // -8192 as -0.25; the small right-hand values would show up if the wrong channel were taken.
  const short frames[] = {16384, 1, -8192, 2, 0, 3};
  ASSERT_EQ(sf_writef_short(sound, frames, 3), 3);
  // Closing completes the file, so it has to come before MakeInput opens it.
  sf_close(sound);
  ASSERT_EQ(ReadInputSpec(wav, spec), "");
  const InputSignal signal = MakeInput(spec, -1, 0.0);
  EXPECT_EQ(signal.samples, (std::vector<double>{0.5, -0.25, 0}));
  EXPECT_EQ(signal.note, wav + " has 2 channels; the first is the input");
  std::filesystem::remove(wav);
}

}  // namespace
}  // namespace korvel
