#pragma once
// H(z) as the outputs write it: both polynomials with their common factors taken out, as the
// printed text shows them, each term a number times symbols with exponents times z^-k.
#include <map>
#include <string>
#include <vector>

#include "analyser/terms/result_model.h"

namespace korvel {

struct SymbolPower {
  std::string name;  // as korvel prints it, in UTF-8; a reciprocal !R is R with exponent -1
  int exponent = 1;
};

struct Monomial {
  double factor = 1.0;
  int delays = 0;  // the power k of z^-k
  std::vector<SymbolPower> symbols;  // ascending by name, no exponent 0
};

struct TransferFunction {
  std::vector<Monomial> numerator;  // empty: the polynomial is zero
  std::vector<Monomial> denominator;
  Monomial numeratorFactor;
  Monomial denominatorFactor;
};

TransferFunction MakeTransferFunction(const ResultModel& model);

// Every symbol name that occurs, sorted.
std::vector<std::string> SymbolNames(const TransferFunction& function);

// The netlist's spelling of a given name among the sorted known ones: the same name, else the
// one that differs only in the case of letters a-z; empty when there is none.
std::string KnownName(const std::vector<std::string>& known, const std::string& name);

// Replaces the symbols that have a value by it and collects equal terms again.
void ApplyValues(TransferFunction& function, const std::map<std::string, double>& values);

// The numeric parts of the terms of power k; the polynomial without symbols is meant.
std::vector<double> Coefficients(const std::vector<Monomial>& polynomial,
                                 const Monomial& factor);

}  // namespace korvel
