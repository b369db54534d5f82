#pragma once
// How an expansion of one polynomial ended.
namespace korvel {

enum class ExpansionStatus {
  kDone,
  kTooManyTerms,  // the term limit was reached
  kBeyondReach,   // the work would exceed what memory allows
  kStopped,       // the user asked to stop
  kOverBudget,    // the walk took more steps than it was given
};

}  // namespace korvel
