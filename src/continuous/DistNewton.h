// Simultaneous correction of all stage equations of a column (the Newton
// method of Naphtali and Sandholm, 1971), which the column solver hands a
// pass to after its first bubble-point sweeps and which finishes every run: per
// stage the temperature, the logarithms of the liquid mole fractions and the
// vapour and liquid flows are corrected together from the component balances,
// the bubble-point condition sum K x = 1 (sum x = 1 at a dew-point top), and, in the heat pass, the stage
// enthalpy and total balances. The solution is that of the bubble-point
// method's own equations; only the way to it differs. Works on the stage
// arrays of Case in place. Only for the K-value models with K at a given
// temperature (ideal, Wilson, NRTL).
//
// The Jacobian is exact (analytic derivatives of K and of the enthalpies),
// but for pseudo-time steps at a stage whose liquid is unstable (Linearise).
// The kernel here evaluates, linearises, factors, solves and takes steps; which
// step and whether to take it is DistPassPolicy's. Each component balance is measured against
// the component's own flow through its stage, so a trace is held to the same
// relative accuracy as a key component.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "continuous/DistPassPolicy.h"
#include "core/model/CaseData.h"

// Feeds and draws of every stage, as the balances take them, and the flows
// the column fixes.
struct DistStageInputs {
  DistStageInputs() : feed{}, feedHeat{}, sideLiq{}, sideVap{}, laidV{}, laidL{}, zF{} {}
  // Only the stages 0..nt of the components 0..nc, all that a column of that
  // size reads, start at zero: clearing the full arrays costs a small column
  // more than a correction's residuals.
  DistStageInputs(int nc, int nt) {
    const int n = std::clamp(nt, 0, kMaxTray) + 1;
    std::fill_n(feed, n, 0.0);
    std::fill_n(feedHeat, n, 0.0);
    std::fill_n(sideLiq, n, 0.0);
    std::fill_n(sideVap, n, 0.0);
    std::fill_n(laidV, n, 0.0);
    std::fill_n(laidL, n, 0.0);
    for (int i = 0; i <= std::clamp(nc, 0, kMaxComp); ++i) std::fill_n(zF[i], n, 0.0);
  }
  double feed[kMaxTray + 1];      // total feed flow on the stage, kmol/h
  double feedHeat[kMaxTray + 1];  // sum of Feed_H x flow of the stage's feeds, J/h
  double sideLiq[kMaxTray + 1];   // liquid side cuts on the stage, kmol/h
  double sideVap[kMaxTray + 1];   // vapour side cuts on the stage, kmol/h
  // The stage flows the run was laid with, kmol/h: what the column holds them
  // to where it fixes them (every flow without the enthalpy balances; with them
  // the top vapour, the reflux under a condenser and the bottoms). Taken from
  // the run, not from a state on the way, which could otherwise redefine the column.
  double laidV[kMaxTray + 1];
  double laidL[kMaxTray + 1];
  double zF[kMaxComp + 1][kMaxTray + 1];  // component feed flow (component, stage), kmol/h
};

// The inputs of the column in Case, into `in` as constructed (zero): its feeds
// and side cuts added stage by stage, and its stage flows as they are laid now.
void Dist_Lay_Stage_Inputs(DistStageInputs& in);

// The share of a liquid's activity coefficients' composition derivatives
// (g(i, k) = d ln Gamma(i) / d x(k), row-major from 0, at the mole fractions
// xn(1..nc), as ActivityCoeff_LnGamma_Jacobian gives them) under which the
// liquid is stable: 1 where it is, less where it would split (DistNewton.cpp).
double Dist_Stable_Share(int nc, const double xn[], const double g[]);

// What one correction did.
struct DistNewtonStep {
  bool taken = false;       // a step lowered the residuals and was stored
  double before = 0;        // largest scaled residual before the step
  double after = 0;         // largest scaled residual after it (before it when none was taken)
  double maxDeltaT = 0;     // largest stage temperature change of the step taken, K
  double directionDeltaT = 0;  // ... of the whole direction it was a share of, K
  double fraction = 0;      // share of the direction taken
};

class DistStageNewton {
 public:
  // True for the K-value models it can serve.
  static bool Available();
  // `heat`: the enthalpy balances set the flows (Tray_V(1), Tray_L(NT) and, with
  // a condenser, the reflux Tray_L(1) stay as they are); otherwise every flow stays.
  DistStageNewton(const DistStageInputs& inputs, bool heat);

  // One correction from the stage arrays as they stand (see DistNewton.cpp):
  // the linearisation (re-weighing the residuals when `reweigh`), false when
  // its residuals are not finite; `step` gets the residual there.
  // `pseudoTime`: it serves a pseudo-time step, whose Jacobian takes the
  // activity coefficients' composition derivatives of a stage whose liquid is
  // unstable at the share under which it would be stable; otherwise the exact one.
  bool Linearise(bool reweigh, bool pseudoTime, DistNewtonStep& step);
  // The squared scaled norm at that linearisation (or at the start of a chord step).
  double LinearisedNorm() const { return baseNorm_; }
  // The step of pseudo-time theta (in units of each stage's own residence;
  // infinite: Newton's) from the linearisation; false when the blocks do not factor.
  bool Direction(double theta);
  // The chord step: the Newton factorisation of the last direction, from the
  // state the last step stored; false when there is none or the stage arrays
  // moved since. `step` gets the residual there.
  bool ChordDirection(DistNewtonStep& step);
  // Takes a share of the direction by `rule` (DistPassPolicy.h): true when one
  // was taken and stored (Tray_T, Tray_X, Tray_Y =
  // K x, Tray_V, Tray_L) into the stage arrays and `step`; otherwise the state
  // is the one the direction started from.
  bool Search(const DistSearchRule& rule, DistNewtonStep& step);
  // The squared norm at the last share tried.
  double TrialNorm() const { return trialNorm_; }
  // The largest scaled residual with each component balance weighed by its
  // own flow at the state last evaluated (right after a step taken, the state
  // it stored), not by the weights of the linearisation, which can be an
  // earlier state's.
  double OwnScaleResidual() const;
  // The same of the state the last linearisation started from: what a
  // correction that took no step leaves.
  double BaseOwnScaleResidual();

  // The largest stage temperature change of the Newton step from the stage
  // arrays as they stand, K: to first order how far they lie from a solution.
  // Infinite where the residuals there are not finite or the blocks do not
  // factor. Lays the residual weights afresh; the stage arrays stay as they are.
  double NewtonStepT();

  // The largest scaled residual of the stage arrays as they stand (component
  // balances per unit of the component's own flow through the stage).
  double Residual();

  // For tests: the residuals r (component balances per unit feed) and the
  // exact Jacobian dr/du at the stage arrays, u being per stage (T, ln x(1..NC),
  // V, L); row-major, n = NT (NC + 3).
  void ExactJacobian(std::vector<double>& r, std::vector<double>& jac);
  // The residuals at u, as ExactJacobian gives them.
  void ResidualsAt(const std::vector<double>& u, std::vector<double>& r);

 private:
  int Block() const { return nc_ + 3; }
  // The row of a stage's block whose hold-up holds its temperature in
  // pseudo-time: the enthalpy balance in the heat pass, else the bubble-point condition.
  int TemperatureHoldRow() const { return heat_ ? nc_ + 2 : nc_; }
  // The top stage without a condenser is at the dew point of its vapour: there
  // sum x = 1 closes the stage (its liquid enters no other balance).
  bool DewTop(int j) const { return j == 1 && !(Case.Reflux_Ratio > 0); }
  void Load();
  void Store();
  // True when the stage arrays hold just what the last Store wrote: the
  // correction's own state (T, ln x, V, L) and its evaluation still stand.
  bool StoredStateStands() const;
  void Properties(int j, bool derivatives);
  double WeightFloor() const;
  double OwnFlow(int j, int i, double floor) const;
  double OwnWeight(int j, int i, double floor) const;
  void SetWeights();
  void StageResidual(int j, double* r) const;
  double Evaluate(bool derivatives);
  double EvaluateDerivatives(bool pseudoTime);
  double MaxResidual() const;
  // Row k of stage j's residuals as the line search and the convergence test
  // weigh it: a component balance per unit of the component's own flow.
  double Scaled(int j, int k) const {
    const double v = rhs_[j * Block() + k];
    return k < nc_ ? v * weight_[static_cast<std::size_t>(j - 1) * nc_ + k] : v;
  }
  void Jacobian();
  void LayHoldups();
  // Scales each row and then each column of the system whose every entry
  // lies below kTinyRow to unit size (DistNewton.cpp), recording the scales
  // in rowScale_ and colScale_.
  void ScaleTinyLines();
  bool Factor();
  void SolveFactored();
  // dz_ from the factorisation held and the right-hand sides r, as scaled.
  void SolveBlocks(const double* r);
  void LayTemperatureRange();
  double LimitStep() const;
  double MaxFlowRise(double flow) const;
  // The step dz_ from the factorisation held and rhs_, held to the step
  // limits and taken from zBase_; the squared norm there.
  // Each stage's temperature change held to kMaxStageStepT, each ln x change to
  // its limits and each flow's fall to kMaxFlowCut of itself on its own, so
  // that one stage far off does not shorten the step of all the others (a
  // pseudo-time step); each flow's rise to MaxFlowRise and each temperature
  // to the column's boiling range.
  void ClampEachStage();
  void Advance(double alpha, bool linear);
  double MaxDeltaT(double alpha) const;

  const DistStageInputs& in_;
  bool heat_;
  int nc_, nt_;
  double hScale_ = 1;
  bool hScaleSet_ = false;
  bool newtonFactor_ = false;  // the blocks hold the factorisation of J itself (no hold-up)
  bool stabilise_ = false;     // Evaluate lays the pseudo-time derivatives (stable share of Gamma's)
  bool stabilised_ = false;    // the linearisation held was laid so
  bool weightsFrozen_ = false;  // Evaluate keeps the weights it has
  double baseNorm_ = 0;         // squared scaled norm at the pseudo-time linearisation
  int pseudoTries_ = 0;         // trials from that linearisation
  double trialNorm_ = 0;        // squared norm at the last share tried
  // Each component balance's own diagonal entry at the linearisation, then the
  // stage temperature's hold-up (kEnergyHoldup times its entry in the enthalpy
  // balance, or kBubbleHoldup times its entry in the bubble-point condition
  // without the heat balance), stage by stage.
  std::vector<double> holdup_;
  // The last Store wrote the state z_ and its evaluation (rhs_, x_, y_, hv_,
  // hl_) whose squared scaled norm is storedNorm_.
  bool stored_ = false;
  double lastNorm_ = 0, storedNorm_ = 0;
  // Stage state: T, ln x (C), V, L per stage, and what it gives.
  std::vector<double> z_, zBase_, dz_;
  std::vector<double> x_, y_, hv_, hl_;  // per stage
  std::vector<double> fed_;  // feed of each component (1..NC), kmol/h
  std::vector<double> weight_;           // feed / own flow of each component balance (stage, component)
  double tLow_ = -HUGE_VAL, tHigh_ = HUGE_VAL;  // the column's widened boiling range, degC (LayTemperatureRange)
  std::vector<double> dydT_, dydz_;      // dy/dT (stage, component), dy(i)/d ln x(k) (stage, i, k)
  std::vector<double> dhvdT_, dhldT_, dhvdz_, dhldz_;  // enthalpy derivatives, total along T and ln x
  std::vector<double> lower_, diag_, upper_, rhs_;  // block rows of the Jacobian, stage by stage
  std::vector<int> piv_;                            // pivots of the factored diagonal blocks
  // Each row's scale in the factorisation held (ScaleTinyLines), like rhs_;
  // laid by the first system that has a tiny line, read only while rowsScaled_.
  std::vector<double> rowScale_;
  bool rowsScaled_ = false;       // some row was scaled: the right-hand sides are too
  std::vector<double> scaledRhs_;  // rhs_ times rowScale_, as the solve takes it
  std::vector<double> colScale_;  // each unknown's scale in the factorisation held, like dz_ (read while colsScaled_)
  bool colsScaled_ = false;       // some column was scaled: the solution is too
  std::vector<double> solveWork_;                   // right-hand sides on their way through the blocks
};
