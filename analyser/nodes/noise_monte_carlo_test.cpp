// The output noise korvel predicts, held against the quantised structure itself: the example
// run with its products (or its sums) rounded, beside the same run unrounded. (The model takes
// the sources for independent; in the synthesised lattice two of them round the same product
// one sample apart, and its measured noise is some 8 % above the model's: no fixture here.)
#include <gtest/gtest.h>

#include <random>

#include "analyser/nodes/node_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;

constexpr int kMonteCarloSamples = 1'000'000;
constexpr double kStep = 1.0 / (1 << 20);  // q

TEST(NoiseMonteCarlo, OutputNoisePowerIsTheRoundedRunsErrorPower) {
  const struct {
    const char* file;
    NoiseAt at;
  } cases[] = {
      {"DF2.PSC", NoiseAt::kProducts},
      {"synthesised/CASCADE.PSC", NoiseAt::kProducts},
      {"synthesised/DF1.PSC", NoiseAt::kSums},
  };
  const std::vector<Example> examples = Examples();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto example = std::find_if(examples.begin(), examples.end(),
                                      [&](const Example& e) { return e.file == c.file; });
    ASSERT_NE(example, examples.end());
    const std::vector<std::string> lines = FileLines(ExamplePath(example->file));
    const NodeReport report = Report(lines, example->values, c.at);
    ASSERT_TRUE(report.noisePower);

    // A busy input of many steps, itself on the grid of q so that it adds no noise.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> uniform(-0.25, 0.25);
    std::vector<double> x(kMonteCarloSamples);
    for (double& sample : x) sample = std::round(uniform(random) / kStep) * kStep;
    NetlistRun run(lines, example->values);
    const std::vector<double> exact = run.Output(x, NetlistRun::Rounding::kNone, 0.0);
    const std::vector<double> rounded = run.Output(
        x, c.at == NoiseAt::kSums ? NetlistRun::Rounding::kSums : NetlistRun::Rounding::kProducts,
        kStep);
    double power = 0.0;
    for (int n = 0; n < kMonteCarloSamples; ++n) power += (rounded[n] - exact[n]) * (rounded[n] - exact[n]);
    const double measured = power / kMonteCarloSamples / (kStep * kStep / 12.0);
    EXPECT_NEAR(measured, *report.noisePower, 0.05 * *report.noisePower);
  }
}

}  // namespace
}  // namespace korvel
