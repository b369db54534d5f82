#pragma once
// A transfer function taken apart for the structures: its zeros, poles and gain, its partial
// fractions, and b and a of a cascade of sections.
#include <optional>
#include <string>
#include <vector>

#include "common/second_order_sections.h"
#include "editor/synthesis/structures.h"

namespace pellan {

using common::Roots;
using common::ZerosPolesGain;

// The zeros, poles and gain of f (common::ZerosPolesGainOf). Fails, with the reason in
// `error`, when b[0] is 0 or a root cannot be found.
std::optional<ZerosPolesGain> ToZerosPolesGain(const TransferFunction& f, std::string& error);

// H(z) as the direct term (ascending powers of z^-1, empty when b is shorter than a) plus
// sections of first order for the real poles and of second order for the complex pairs,
// each b0 + b1 z^-1 over its denominator. Fails on repeated poles.
struct PartialFractions {
  std::vector<double> direct;
  std::vector<Section> sections;
};
std::optional<PartialFractions> ToPartialFractions(const TransferFunction& f, std::string& error);

// b and a of the sections' product.
TransferFunction Product(const std::vector<Section>& sections);

}  // namespace pellan
