// What a pass of the column solver does next, from the facts of its last
// iteration: the strategy, apart from the stage equations and the
// thermodynamics (nothing here reads the case or the thermo library), every
// threshold a named limit.
//
// A pass starts with damped bubble-point sweeps: they lay the start and are
// what the status line counts. After startSweeps of them (longStartSweeps on
// a long column, activityStartSweeps in the last pass of a liquid with
// activity coefficients), or once their change test is met, or at a sweep
// that would drive a flow below zero, or once the sweeps diverge (their
// balance error sweepDivergence times the smallest of the pass), the pass is
// the corrections' for good (where the K-value model has them). A heat-pass
// sweep that would drive a flow negative or that diverges is not taken: the
// corrections start from the pass's best sweep.
//
// The corrections are one method, Newton's with its step lengthened by
// pseudo-transient continuation: each solves (J + D / theta) dz = -r at the
// present profile, D the hold-up of each stage balance: for a component
// balance its own diagonal entry of J (that component's own flow through the
// stage), so theta is a step in units of each stage's own residence; for the
// stage temperature a multiple of its entry in the enthalpy balance, or
// without the heat balance in the bubble-point condition (DistNewton.cpp,
// kEnergyHoldup, kBubbleHoldup); the other rows hold nothing. (J is
// exact but where a stage's liquid would split: there a pseudo-time step takes
// its activity derivatives only as far as the liquid would be stable.) Theta infinite is the
// Newton step, taken with a line search on the scaled residuals. Where that
// finds no lower residuals, or only a sliver of the step lowers them (a
// valley along a composition front), or the residuals fall far short of what
// its linearisation predicts (Creeps), theta becomes PseudoTheta(): a finite
// theta follows the column's own approach to its steady state, every step
// taken whose residuals are finite, and theta grows by the fall of the
// residual norm (switched evolution relaxation, within minGrowth..maxGrowth
// per step; a rise shortens it) until past NewtonTheta() the steps are Newton's
// again (a Newton step taken in full that cut the squared norm below
// chordAfter lets its factorisation serve the next correction as a chord
// step, again while the residuals on their own scale do not rise). A
// pseudo-time step whose blocks do not factor, or whose residuals are not
// finite, is tried again with retreat times theta, at most `tries` times per
// iteration. The iteration limit bounds the pass; one function of
// the solver (DistSolver::Verdict) says how it stands.
#pragma once

#include <algorithm>
#include <cmath>

// How the kernel takes a share of a direction (DistStageNewton::Search): from
// the share the step limits allow, halved at most `halvings` times, along the
// straight line in x first when linearFirst (then along ln x when lnXAfter),
// taken where the squared norm falls below (1 - decrease x share) of itself;
// `anyFinite`: the first share is taken wherever its residuals are finite.
struct DistSearchRule {
  bool linearFirst = true;
  bool lnXAfter = true;
  int halvings = 12;
  double decrease = 1e-4;
  bool anyFinite = false;
};

// The limits of the strategy.
struct DistPassLimits {
  // Sweeps before the corrections take over; on a long column (one whose
  // pseudo-time starts past pseudoTheta, below) longStartSweeps. A sweep
  // moves a composition front by about a stage, the corrections' pseudo-time
  // across the column. (Random columns, 46,129 cases from six estimates each:
  // 418 more runs converge at the default limits and 4 fewer at ten times them,
  // in 5 % fewer iterations. Six sweeps on every column gained as much but took
  // Example-1 to four corrections instead of two, 25 % longer.)
  int startSweeps = 8;
  int longStartSweeps = 6;
  // A sweep holds each stage's K-values at the compositions it starts from.
  // With activity coefficients they change with the compositions the sweep
  // gives, and the sweeps chase them, where a correction moves both together.
  // In a first of two passes the sweeps only lay the heat pass's start; in
  // the last pass, which the corrections must finish, they hand over after
  // these. (Random columns, 30,763 cases from six estimates each: 97.78 % of
  // the runs converge at the default limits against 97.52 %, and 99.80 %
  // against 99.79 % at ten times them, in 4 % fewer iterations. On 7,689 of
  // them 3 gained most of 2 to 6; ideal liquids lost with it, their sweeps
  // being the faster way there.)
  int activityStartSweeps = 3;
  // Sweeps whose balance error has grown to this many times the smallest of
  // their pass diverge: each further one leads the corrections' start away
  // from the solution (a column that started within a tenth of a kelvin of
  // it was 4 K off after eight). Measured on random columns (3,838 cases from
  // six estimates each): 2 hands over where the sweeps stop helping; 1, at
  // the first rise, hands over many starts that were still converging, and
  // with 3 or 4 fewer runs converge within the default limits.
  double sweepDivergence = 2;
  // Newton: halvings of its line search and its sufficient decrease per
  // share taken. A step creeps when it takes less than creepFraction of its
  // direction and leaves more than creepFall of the largest residual, or when
  // its linearisation does not hold over the share it took: the squared norm
  // fell by less than creepAgreement of the fall the linearisation predicts
  // there (1 - (1 - share)^2 of it). A six-component NRTL column took six
  // Newton steps, shares 0.28 down to 0.04, its largest residual standing,
  // before the first rule alone handed it to pseudo-time; the first of them
  // had lowered the squared norm by an eighth of that prediction. (Random
  // columns, 138,481 cases from six estimates each: 600 more runs converge
  // at the default limits, 97.79 % against 97.72 %, and 22 fewer of 830,886
  // at ten times them, in 0.1 % fewer iterations; 0.1 gained less. On 7,689
  // of them the agreement alone lost 498 runs: a sliver of a step can agree
  // with its linearisation and still leave the residual where it was.
  // Raising creepFraction to 1/2 instead gained as many but stalled methanol
  // / water on 60 stages.)
  int halvings = 12;
  double armijo = 1e-4;
  double creepFraction = 1.0 / 16;
  double creepFall = 0.9;
  double creepAgreement = 0.25;
  // A full Newton step's factorisation serves the next correction as a chord
  // step while its full step cuts the squared norm below reuseGain of itself:
  // cheaper than a fresh Jacobian, and nearly the fall of a Newton step (a
  // weaker one would cost iterations). Only a Newton step that itself cut the
  // norm below chordAfter is followed by a chord try: after a weaker one the
  // chord nearly always failed, a solve and an evaluation spent for nothing
  // (5 % of a 200-stage column's time), or, taken, fell short of the Newton
  // step it replaced, an iteration the run could not spare. (Random columns,
  // 138,481 cases from six estimates each, chordAfter 1e-5 against 1e-3: 227
  // more runs converge at the default limits and 25 fewer, 34 more and 42
  // fewer at ten times them, in 0.7 % fewer iterations; the 200 x 20
  // benchmark 4 % faster. A chord step held to a cut of 1e-5 itself gained as
  // many runs, but that benchmark, whose corrections live on chord steps,
  // then took 16 % longer.)
  //
  // A chord step is judged on the residual weights of its linearisation;
  // where it raised the residuals on their own scale (Corrected), a trace
  // has moved off its own balance under the kept factorisation, and the next
  // correction linearises afresh. Chord steps had carried a trace of a Wilson
  // column from 1e-5 to 0.38 of its own flow off its balance while the kept
  // weights showed the residuals falling to 3e-11, until the iteration limit.
  // (Random columns, 138,481 cases from six estimates each: 230 more runs
  // converge at the default limits and 1 fewer, at ten times them the same,
  // in 0.5 % fewer iterations.)
  double reuseGain = 1e-3;
  double chordAfter = 1e-5;
  // Pseudo-time: see the header comment. A composition front crosses a column
  // of N stages in some N^2 stage residences, so on a long column both thetas
  // are at least frontTheta N^2 (from 23 stages on). (Random columns, 30,763
  // cases from six estimates each: 481 more runs converge at the default limits,
  // 97.20 % against 96.94 %, and 23 fewer at ten times them, 99.69 % against
  // 99.71 %. A frontTheta of 10 gained less. One of 30 gained more at the
  // default limits but ended six runs on another steady state that a stricter
  // measure of the enthalpy balances, per unit feed instead of per unit duty,
  // does not accept.)
  double pseudoTheta = 1e4;
  double newtonTheta = 1e4;
  double frontTheta = 20;
  double minGrowth = 0.1;
  double maxGrowth = 10;
  double retreat = 0.25;
  int tries = 4;
  // The residual weights of the corrections stay until the squared norm has
  // fallen by reweighFall (re-weighing at every step makes the steps cycle)
  // or risen by reweighRise: weights laid where a component stood at 1e-9 of
  // a stage held its balance there to 1e-9 of the feed after pseudo-time
  // steps had carried the component onto the stage at some per cent, the
  // norm ever higher and theta ever shorter (a binary on 91 stages stalled so
  // at ten times the limits). (Random columns, 3,838 cases from six estimates
  // each: 1e3 to 1e6 all end some 10 runs more within the default limits and
  // as many more at ten times them.)
  double reweighFall = 1e-6;
  double reweighRise = 1e4;
  // The largest scaled residual (each balance on its own present scale) at
  // which the last pass asks the column check: below floor, or below
  // nearFloor with a step taken whose whole direction (not only the share
  // taken) moves no stage by more than floorStepT, K, and that either, a
  // Newton or chord step, no longer halves the residual (it stands at
  // rounding; a pseudo-time step is as short as its theta) or, a full step, cut
  // it by floorFall or more (converging fast: the next correction would move
  // the stages by far less than this one). A fast Newton or chord step that
  // cut the residual by a factor rho leaves the stages some rho / (1 - rho) of
  // itself off the solution: where the residual is within fastFloor, that,
  // not the whole step, must be within floorStepT. (A Wilson binary on 97
  // stages, its last step 3.6e-4 K and rho 6.7e-5, stood 8.5e-8 K off, three
  // times the estimate, a thousandth of floorStepT; it had spent one more
  // correction, past the default limit. Random columns, 153,857 cases from
  // six estimates each: 202 more runs converge at the default limits and none
  // fewer, in 1.1 % fewer iterations. Trusted up to nearFloor, the estimate
  // gained 255 on 61,505 of them, but stopped a column on another steady
  // state with its enthalpy balances at 7e-8 of its heat of vaporisation,
  // where the next correction took them to 1e-11.) A pseudo-time step's fall
  // is no such estimate: on a Wilson column of 81 stages steps at two thetas
  // in turn cut the residual thirtyfold and raised it again, and one of them,
  // read as a fast step, left the stages 0.03 K off. A correction that still
  // moves a stage and stands is neither:
  // near a singular Jacobian (a column close to a second steady state) the
  // residuals fell by a fifth per correction below nearFloor while the profile
  // still stood 0.13 K off its solution, its steps some hundredths of a
  // kelvin; and a Newton step whose line search took 0.4 % of its direction
  // moved the stages by 6e-5 K, the residual standing, 0.013 K off the
  // solution. (Random columns, 3,838 cases from six estimates each: the fast
  // ending saves 2 % of the iterations and ends 0.2 % more runs within the
  // default limits; the largest distance from the reference among them rose
  // from 1.5e-7 to 2.2e-6 K.)
  double floor = 1e-9;
  double nearFloor = 1e-7;
  double floorStepT = 1e-4;
  double floorFall = 10;
  double fastFloor = 1e-8;
  // Without the enthalpy balances (constant molal overflow) the estimate
  // holds up to materialFastFloor, each component balance on its own flow:
  // the column check then still holds every balance to the user's criterion.
  // (Random columns, 153,857 cases from six estimates each, with the last
  // pass solving every trace the check rejects (DistSolver::Verdict): 702
  // more runs converge at the default limits, none fewer at either limit,
  // none in more iterations, 1.7 % fewer iterations in all; 99.9 % of the
  // converged runs stand within 3.6e-5 K of the reference. At 1e-5 that
  // share stood 2.7e-4 K off, beyond floorStepT. With the enthalpy balances
  // a stop at 1e-6 left three NRTL columns on another steady state whose
  // enthalpy balances, weighed by a thousandth of their heat of
  // vaporisation, read 1.2e-5 to 1.5e-5.)
  double materialFastFloor = 1e-6;
};

// The facts of one correction, as the kernel reports them.
struct DistCorrectionFacts {
  bool taken = false;   // a step was stored
  double before = 0;    // largest scaled residual before it
  double after = 0;     // after it (before, when none was taken)
  double fraction = 0;  // share of the direction taken
  double maxDeltaT = 0; // largest stage temperature change of the step taken, K (0 when none was)
  double directionDeltaT = 0;  // ... of the whole direction it was a share of, K (0 when none was taken)
  // after, each component balance weighed by its own flow at the state after
  // (before and after keep the weights of the linearisation, which can be an
  // earlier state's); unknown: not small
  double ownAfter = HUGE_VAL;
  bool chord = false;   // the step was a chord step (the kept factorisation)
  bool pseudoTime = false;  // the step was a pseudo-time step (a finite theta)
};

class DistPassPolicy {
 public:
  explicit DistPassPolicy(const DistPassLimits& limits = {}) : lim_(limits) {}
  const DistPassLimits& Limits() const { return lim_; }

  // A new pass of a column of `stages` stages; `correcting`: it starts in the
  // corrections (the first pass ended in them and hands them its profile),
  // which go on at the theta they had; `activity`: the liquid has activity
  // coefficients (its K-values change with its composition); `heat`: the
  // pass holds the enthalpy balances.
  void BeginPass(bool correcting, int stages = 0, bool activity = false, bool heat = false);
  // Whether the pass has been handed to the corrections.
  bool Correcting() const { return correcting_; }

  // --- Sweeps ---
  enum class SweepEnd {
    GoOn,           // the pass goes on
    PassConverged,  // a first of two passes met its change test on balanced sweeps (sweeps alone)
    CheckAlone,     // the sweeps alone met the change test of the last pass: the column check decides
  };
  // After a sweep with balance error `error`, whose change test was
  // `changeTestMet` and whose error was within the first pass's limit
  // (`balanced`); `correctionsAvailable`: the K-value model has the
  // corrections. Sweeps that stand still off the balances have not solved
  // even a first pass: where the corrections can, they take it on.
  SweepEnd AfterSweep(double error, bool changeTestMet, bool balanced, bool lastPass, bool correctionsAvailable);
  // Whether a sweep with balance error `error` diverges: its error is
  // sweepDivergence times the smallest of the pass's sweeps so far.
  bool SweepDiverges(double error) const { return sweeps_ > 0 && error > lim_.sweepDivergence * bestSweep_; }
  // Whether a sweep with balance error `error` is the best of the pass so far
  // (the first, or below the smallest error of the sweeps before it).
  bool SweepIsBest(double error) const { return sweeps_ == 0 || error < bestSweep_; }
  // A sweep was not taken (it would drive a flow below zero, or in a heat
  // pass it diverged): the corrections, which keep every flow positive, go
  // on from the state the solver puts back (DistSolver::Sweep).
  void SweepNotTaken() { correcting_ = true; }

  // --- Corrections ---
  // Theta of the next try; infinite: a Newton step.
  double Theta() const { return theta_; }
  // The first pseudo-time theta of the column, and the theta past which its steps are Newton's again.
  double PseudoTheta() const { return std::max(lim_.pseudoTheta, FrontTheta()); }
  double NewtonTheta() const { return std::max(lim_.newtonTheta, FrontTheta()); }
  // How a step of the present theta is taken.
  DistSearchRule Rule() const;
  // Whether the next correction first tries a chord step with the kept factorisation.
  bool ChordNext() const { return chord_; }
  // How a chord step is taken: the full step, where it cuts the squared norm below reuseGain of itself.
  DistSearchRule ChordRule() const;
  // The chord step was taken or not (then the correction linearises afresh).
  void AfterChord(bool taken) { chord_ = taken; }
  // A correction ended with facts f (ownAfter filled in, where the pass reads
  // it): a chord step whose residuals on their own scale rose gives way to a
  // fresh linearisation.
  void Corrected(const DistCorrectionFacts& f);
  // Whether the next linearisation lays the residual weights afresh.
  bool Reweigh() const { return weighedNorm_ == 0; }
  // The linearisation had squared norm `norm` (re-weighed or not).
  void Linearised(bool reweighed, double norm);
  // What a try that stored a step (facts f, squared norms n0 before and n1
  // after) or stored none leads to.
  enum class Try { Taken, Again, GiveUp };
  Try AfterTry(bool taken, const DistCorrectionFacts& f, double n0, double n1);

  // After a correction: whether its residuals say the column check is due;
  // in the first of two passes once they are below firstPassLimit.
  bool CheckDue(const DistCorrectionFacts& f, bool lastPass, double firstPassLimit) const;
  // Whether the corrections' residuals are at their floor.
  bool AtFloor(const DistCorrectionFacts& f) const;
  // Whether a profile that the column check accepts, and from which the
  // Newton step moves no stage by more than floorStepT (newtonStepT, K),
  // stands on its solution: asked where the last pass has used up its
  // iterations short of the floor. The step is what the next correction would
  // take; the check holds every balance to the user's criterion. (Random
  // columns, 153,857 cases from six estimates each: 623 more runs converge at
  // the default limits and 9 more at ten times them, none fewer.)
  bool WithinReach(double newtonStepT) const { return newtonStepT <= lim_.floorStepT; }

 private:
  double FrontTheta() const { return lim_.frontTheta * stages_ * stages_; }
  // Whether a Newton step taken (facts f, squared norms n0 before and n1 after) creeps.
  bool Creeps(const DistCorrectionFacts& f, double n0, double n1) const;
  // A column whose front takes longer to cross than pseudoTheta.
  bool LongColumn() const { return FrontTheta() > lim_.pseudoTheta; }

  DistPassLimits lim_;
  double stages_ = 0;        // stages of the column
  bool activity_ = false;    // its liquid has activity coefficients
  bool heat_ = false;        // the pass holds the enthalpy balances
  bool correcting_ = false;  // the pass is in the corrections
  int sweeps_ = 0;           // sweeps of this pass
  double bestSweep_ = 0;     // the smallest balance error of those sweeps
  double theta_ = HUGE_VAL;  // pseudo-time step of the next try (infinite: Newton)
  bool chord_ = false;       // the factorisation held may serve the next correction as a chord step
  double lastOwn_ = HUGE_VAL;  // ownAfter of the pass's last correction (unknown: not small)
  double weighedNorm_ = 0;   // squared norm when the weights were laid; 0: lay them
  int tries_ = 0;            // tries of the present correction
};
