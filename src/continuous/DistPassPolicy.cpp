#include "continuous/DistPassPolicy.h"

#include <algorithm>

void DistPassPolicy::BeginPass(bool correcting, int stages, bool activity, bool heat) {
  stages_ = std::max(stages, 0);
  activity_ = activity;
  heat_ = heat;
  // A pass handed the corrections' profile goes on with their theta; a fresh
  // pass's corrections start with Newton steps.
  if (!correcting) theta_ = HUGE_VAL;
  chord_ = false;
  lastOwn_ = HUGE_VAL;
  correcting_ = correcting;
  sweeps_ = 0;
  bestSweep_ = 0;
  weighedNorm_ = 0;
  tries_ = 0;
}

DistPassPolicy::SweepEnd DistPassPolicy::AfterSweep(double error, bool changeTestMet, bool balanced, bool lastPass,
                                                    bool correctionsAvailable) {
  const bool diverging = SweepDiverges(error);
  bestSweep_ = sweeps_ == 0 ? error : std::min(bestSweep_, error);
  ++sweeps_;
  if (correctionsAvailable && (lastPass || !changeTestMet || !balanced)) {
    // A vanishing change is not yet a solution: in the last pass the
    // corrections decide it too.
    const int start = lastPass && activity_ ? lim_.activityStartSweeps
                      : LongColumn()         ? lim_.longStartSweeps
                                             : lim_.startSweeps;
    if (changeTestMet || diverging || sweeps_ >= start) correcting_ = true;
    return SweepEnd::GoOn;
  }
  if (!changeTestMet) return SweepEnd::GoOn;
  return lastPass ? SweepEnd::CheckAlone : SweepEnd::PassConverged;
}

DistSearchRule DistPassPolicy::Rule() const {
  DistSearchRule r;
  if (std::isinf(theta_)) {
    r.halvings = lim_.halvings;
    r.decrease = lim_.armijo;
    return r;
  }
  r.linearFirst = false;
  r.lnXAfter = false;
  r.halvings = 0;
  r.anyFinite = true;
  return r;
}

DistSearchRule DistPassPolicy::ChordRule() const {
  DistSearchRule r;
  r.linearFirst = false;
  r.lnXAfter = false;
  r.halvings = 0;
  r.decrease = 1 - lim_.reuseGain;
  return r;
}

void DistPassPolicy::Linearised(bool reweighed, double norm) {
  if (reweighed) weighedNorm_ = norm;
  tries_ = 0;
}

DistPassPolicy::Try DistPassPolicy::AfterTry(bool taken, const DistCorrectionFacts& f, double n0, double n1) {
  const bool newton = std::isinf(theta_);
  chord_ = false;
  if (taken) {
    if (!newton) {
      // Switched evolution relaxation: theta follows the fall of the residual norm.
      theta_ *= std::clamp(std::sqrt(n0 / n1), lim_.minGrowth, lim_.maxGrowth);
      if (theta_ > NewtonTheta()) theta_ = HUGE_VAL;
    } else if (Creeps(f, n0, n1)) {
      theta_ = PseudoTheta();
    } else {
      chord_ = f.fraction == 1 && n1 < lim_.chordAfter * n0;
    }
    if (n1 < lim_.reweighFall * weighedNorm_ || n1 > lim_.reweighRise * weighedNorm_) weighedNorm_ = 0;
    return Try::Taken;
  }
  theta_ = newton ? PseudoTheta() : theta_ * lim_.retreat;
  // A Newton step that found no lower residuals is followed by a pseudo-time
  // step from the same linearisation.
  if (newton || ++tries_ < lim_.tries) return Try::Again;
  return Try::GiveUp;
}

void DistPassPolicy::Corrected(const DistCorrectionFacts& f) {
  if (f.chord && std::isfinite(f.ownAfter) && f.ownAfter >= lastOwn_) chord_ = false;
  lastOwn_ = f.ownAfter;
}

bool DistPassPolicy::Creeps(const DistCorrectionFacts& f, double n0, double n1) const {
  if (f.fraction < lim_.creepFraction && f.after > lim_.creepFall * f.before) return true;
  // The fall of the squared norm that the linearisation predicts at that
  // share: from n0 to (1 - share)^2 n0.
  const double predictedFall = n0 * f.fraction * (2 - f.fraction);
  return f.fraction < 1 && n0 - n1 < lim_.creepAgreement * predictedFall;
}

bool DistPassPolicy::AtFloor(const DistCorrectionFacts& f) const {
  // How small the residuals are, each balance on its own scale: weights laid
  // where a trace stood higher show its balance closer than it is (at 7e-8,
  // where on its own flow it stood at 2e-5, and the run ended there). How fast
  // they fall, on one scale: the linearisation's.
  if (f.ownAfter <= lim_.floor) return true;
  // A correction that took no step moved nothing, and says nothing of how far
  // the solution is: an NRTL column whose pseudo-time try failed at 6.6e-8
  // stood 0.018 K off its solution, its last Newton direction 0.02 K.
  if (!f.taken) return false;
  // The whole direction, not the share taken, says how far the solution is: a
  // Newton step whose line search took a few thousandths of it moves the
  // stages little however far off they are.
  const double fastLimit = heat_ ? lim_.fastFloor : lim_.materialFastFloor;
  if (f.ownAfter > std::max(lim_.nearFloor, fastLimit)) return false;
  const bool near = f.ownAfter <= lim_.nearFloor;
  const double moved = std::max(f.maxDeltaT, f.directionDeltaT);
  // Standing at rounding: a Newton or chord step that no longer halves the
  // residual and moves no stage by more than floorStepT. A pseudo-time step
  // moves the stages by as little as its theta lets it, however far off they
  // are: the same NRTL column then took one at theta 138 that moved them by
  // 5e-6 K, the residual standing at 6e-8.
  if (f.after > 0.5 * f.before) return near && !f.pseudoTime && moved <= lim_.floorStepT;
  const double rho = f.after / f.before;
  const bool fast = f.fraction == 1 && rho * lim_.floorFall <= 1;
  if (!fast) return false;
  // What a fast Newton or chord step leaves is its size times rho / (1 - rho).
  return (near && moved <= lim_.floorStepT) ||
         (!f.pseudoTime && f.ownAfter <= fastLimit && moved * rho / (1 - rho) <= lim_.floorStepT);
}

bool DistPassPolicy::CheckDue(const DistCorrectionFacts& f, bool lastPass, double firstPassLimit) const {
  return lastPass ? AtFloor(f) : f.after <= firstPassLimit;
}
