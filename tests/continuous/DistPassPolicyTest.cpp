// The column solver's strategy on scripted facts: each transition of what a
// pass does next, with no column behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "continuous/DistPassPolicy.h"

namespace {

using SweepEnd = DistPassPolicy::SweepEnd;
using Try = DistPassPolicy::Try;

DistCorrectionFacts Facts(double before, double after, double fraction = 1) {
  DistCorrectionFacts f;
  f.taken = true;
  f.before = before;
  f.after = f.ownAfter = after;
  f.fraction = fraction;
  return f;
}

// A policy whose pass has just been handed to the corrections.
DistPassPolicy Correcting() {
  DistPassPolicy p;
  p.BeginPass(false);
  p.SweepNotTaken();
  EXPECT_TRUE(p.Correcting());
  return p;
}

TEST(DistPassPolicySweeps, HandOverAfterTheStartSweepsOrOnTheChangeTest) {
  const int start = DistPassLimits{}.startSweeps;
  DistPassPolicy p;
  p.BeginPass(false);
  for (int k = 1; k < start; ++k) {
    EXPECT_EQ(p.AfterSweep(1, false, true, true, true), SweepEnd::GoOn);
    EXPECT_FALSE(p.Correcting()) << k;
  }
  EXPECT_EQ(p.AfterSweep(1, false, true, true, true), SweepEnd::GoOn);
  EXPECT_TRUE(p.Correcting());
  // The last pass: a vanishing change is not a solution; the corrections decide.
  DistPassPolicy q;
  q.BeginPass(false);
  EXPECT_EQ(q.AfterSweep(1, true, true, true, true), SweepEnd::GoOn);
  EXPECT_TRUE(q.Correcting());
  // A first of two passes ends on its change test where its sweeps balance;
  // where they stand still off the balances the corrections take it on.
  DistPassPolicy first;
  first.BeginPass(false);
  EXPECT_EQ(first.AfterSweep(1, true, true, false, true), SweepEnd::PassConverged);
  EXPECT_FALSE(first.Correcting());
  DistPassPolicy stalled;
  stalled.BeginPass(false);
  EXPECT_EQ(stalled.AfterSweep(1, true, false, false, true), SweepEnd::GoOn);
  EXPECT_TRUE(stalled.Correcting());
  DistPassPolicy stalledAlone;
  stalledAlone.BeginPass(false);
  EXPECT_EQ(stalledAlone.AfterSweep(1, true, false, false, false), SweepEnd::PassConverged);
  // Without the corrections the sweeps go on alone, however many, and the
  // last pass's change test asks the column check.
  DistPassPolicy alone;
  alone.BeginPass(false);
  for (int k = 0; k < 3 * start; ++k) EXPECT_EQ(alone.AfterSweep(1, false, true, true, false), SweepEnd::GoOn);
  EXPECT_FALSE(alone.Correcting());
  EXPECT_EQ(alone.AfterSweep(1, true, true, true, false), SweepEnd::CheckAlone);
  // Sweeps that diverge hand over once their error is twice the smallest of
  // the pass, however it went before; without the corrections they go on.
  const double twice = DistPassLimits{}.sweepDivergence;
  DistPassPolicy diverging;
  diverging.BeginPass(false);
  EXPECT_EQ(diverging.AfterSweep(1e-3, false, true, true, true), SweepEnd::GoOn);
  EXPECT_EQ(diverging.AfterSweep(1e-4, false, true, true, true), SweepEnd::GoOn);
  // (The solver asks before it takes a heat-pass sweep.)
  EXPECT_FALSE(diverging.SweepIsBest(1e-4));  // the best so far is kept only where it is lower
  EXPECT_TRUE(diverging.SweepIsBest(0.5e-4));
  EXPECT_FALSE(diverging.SweepDiverges(0.9 * twice * 1e-4));
  EXPECT_EQ(diverging.AfterSweep(0.9 * twice * 1e-4, false, true, true, true), SweepEnd::GoOn);
  EXPECT_FALSE(diverging.Correcting());
  EXPECT_TRUE(diverging.SweepDiverges(1.1 * twice * 1e-4));
  EXPECT_EQ(diverging.AfterSweep(1.1 * twice * 1e-4, false, true, true, true), SweepEnd::GoOn);
  EXPECT_TRUE(diverging.Correcting());
  diverging.BeginPass(false);  // a new pass measures its own sweeps
  EXPECT_FALSE(diverging.SweepDiverges(1));
  EXPECT_EQ(diverging.AfterSweep(1, false, true, true, true), SweepEnd::GoOn);
  EXPECT_FALSE(diverging.Correcting());
  DistPassPolicy divergingAlone;
  divergingAlone.BeginPass(false);
  for (double e = 1e-6; e < 1; e *= 10) divergingAlone.AfterSweep(e, false, true, true, false);
  EXPECT_FALSE(divergingAlone.Correcting());
  // A sweep that would drive a flow below zero hands over at once.
  DistPassPolicy negative;
  negative.BeginPass(false);
  negative.SweepNotTaken();
  EXPECT_TRUE(negative.Correcting());
}

TEST(DistPassPolicyCorrections, NewtonStepsUntilOneFindsNoLowerResiduals) {
  const DistPassLimits lim;
  DistPassPolicy p = Correcting();
  EXPECT_TRUE(std::isinf(p.Theta()));
  const DistSearchRule newton = p.Rule();
  EXPECT_TRUE(newton.linearFirst);
  EXPECT_EQ(newton.halvings, lim.halvings);
  EXPECT_FALSE(newton.anyFinite);
  EXPECT_EQ(p.AfterTry(true, Facts(1e-2, 1e-4), 1e-4, 1e-8), Try::Taken);
  EXPECT_TRUE(std::isinf(p.Theta()));
  // A Newton step with no lower residuals: a pseudo-time step from the same
  // linearisation, every finite one taken.
  DistCorrectionFacts none;
  none.before = none.after = 1e-2;
  EXPECT_EQ(p.AfterTry(false, none, 1e-4, 2e-4), Try::Again);
  EXPECT_EQ(p.Theta(), lim.pseudoTheta);
  const DistSearchRule pseudo = p.Rule();
  EXPECT_TRUE(pseudo.anyFinite);
  EXPECT_EQ(pseudo.halvings, 0);
}

TEST(DistPassPolicyCorrections, AFullNewtonStepLetsItsFactorisationServeAChordStep) {
  const DistPassLimits lim;
  DistPassPolicy p = Correcting();
  EXPECT_FALSE(p.ChordNext());
  p.AfterTry(true, Facts(1e-2, 1e-3, 0.5), 1e-4, 1e-6);  // a short step: no chord
  EXPECT_FALSE(p.ChordNext());
  p.AfterTry(true, Facts(1e-2, 1e-3), 1e-4, 1e-6);  // a full one that cut the norm too little
  EXPECT_FALSE(p.ChordNext());
  // A cut a chord step would be taken for, but not deep enough to try one.
  p.AfterTry(true, Facts(1e-2, 1e-4), 1e-4, 10 * lim.chordAfter * 1e-4);
  EXPECT_FALSE(p.ChordNext());
  p.AfterTry(true, Facts(1e-3, 1e-5), 1e-6, 1e-12);  // a full one, quadratic
  EXPECT_TRUE(p.ChordNext());
  const DistSearchRule chord = p.ChordRule();
  EXPECT_EQ(chord.halvings, 0);
  EXPECT_DOUBLE_EQ(1 - chord.decrease, lim.reuseGain);
  p.AfterChord(true);
  EXPECT_TRUE(p.ChordNext());
  p.AfterChord(false);  // a fresh linearisation follows
  EXPECT_FALSE(p.ChordNext());
  // Pseudo-time steps and a new pass have no factorisation to reuse.
  p.AfterTry(true, Facts(1e-3, 1e-5), 1e-6, 1e-12);
  DistCorrectionFacts none;
  p.AfterTry(false, none, 1, 1);
  EXPECT_FALSE(p.ChordNext());
  p.AfterTry(true, Facts(1, 0.9), 1, 0.81);
  EXPECT_FALSE(p.ChordNext());
  DistPassPolicy q = Correcting();
  q.AfterTry(true, Facts(1e-3, 1e-5), 1e-6, 1e-12);
  q.BeginPass(true);
  EXPECT_FALSE(q.ChordNext());
}

TEST(DistPassPolicyCorrections, AChordStepThatRaisesTheResidualsOnTheirOwnScaleGivesWay) {
  DistPassPolicy p = Correcting();
  DistCorrectionFacts newton = Facts(1e-3, 1e-5);
  newton.ownAfter = 1e-5;
  p.AfterTry(true, newton, 1e-6, 1e-12);
  p.Corrected(newton);
  ASSERT_TRUE(p.ChordNext());
  // Chord steps on the kept weights, the residuals falling on both scales.
  DistCorrectionFacts chord = Facts(1e-5, 1e-7);
  chord.chord = true;
  chord.ownAfter = 1e-7;
  p.AfterChord(true);
  p.Corrected(chord);
  EXPECT_TRUE(p.ChordNext());
  // Falling on the kept weights, rising on the own scale: a trace is moving
  // off its own balance under the kept factorisation.
  chord.after = 1e-9;
  chord.ownAfter = 1e-6;
  p.AfterChord(true);
  p.Corrected(chord);
  EXPECT_FALSE(p.ChordNext());
  // Where the own scale is not read (a first of two passes), chord steps go on.
  DistPassPolicy q = Correcting();
  q.AfterTry(true, Facts(1e-3, 1e-5), 1e-6, 1e-12);
  q.Corrected(Facts(1e-3, 1e-5));
  DistCorrectionFacts unread = Facts(1e-5, 1e-7);
  unread.chord = true;
  unread.ownAfter = HUGE_VAL;
  for (int k = 0; k < 3; ++k) {
    q.AfterChord(true);
    q.Corrected(unread);
    EXPECT_TRUE(q.ChordNext()) << k;
  }
}

TEST(DistPassPolicyCorrections, ACreepingNewtonStepTurnsToPseudoTime) {
  const DistPassLimits lim;
  DistPassPolicy p = Correcting();
  // A sliver of the step that leaves almost all of the residual.
  EXPECT_EQ(p.AfterTry(true, Facts(1e-2, 0.95e-2, lim.creepFraction / 2), 1e-4, 0.9e-4), Try::Taken);
  EXPECT_EQ(p.Theta(), lim.pseudoTheta);
  // A short step that halves the residual is progress: Newton goes on.
  DistPassPolicy q = Correcting();
  EXPECT_EQ(q.AfterTry(true, Facts(1e-2, 0.5e-2, lim.creepFraction / 2), 1e-4, 0.25e-4), Try::Taken);
  EXPECT_TRUE(std::isinf(q.Theta()));
}

TEST(DistPassPolicyCorrections, ANewtonStepItsLinearisationDoesNotHoldOverTurnsToPseudoTime) {
  const DistPassLimits lim;
  // Half the step, whose linearisation predicts the squared norm at a quarter
  // of itself: it fell by a tenth of that fall, though the largest residual
  // fell by a fifth.
  DistPassPolicy p = Correcting();
  EXPECT_EQ(p.AfterTry(true, Facts(1e-2, 0.8e-2, 0.5), 1e-4, 0.925e-4), Try::Taken);
  EXPECT_EQ(p.Theta(), lim.pseudoTheta);
  // The same share with half the predicted fall: Newton goes on.
  DistPassPolicy q = Correcting();
  EXPECT_EQ(q.AfterTry(true, Facts(1e-2, 0.8e-2, 0.5), 1e-4, 0.625e-4), Try::Taken);
  EXPECT_TRUE(std::isinf(q.Theta()));
  // A full step is the linearisation's own: whatever it left, Newton goes on
  // (a chord step may follow it where it cut the norm far enough).
  DistPassPolicy r = Correcting();
  EXPECT_EQ(r.AfterTry(true, Facts(1e-2, 0.9e-2, 1), 1e-4, 0.95e-4), Try::Taken);
  EXPECT_TRUE(std::isinf(r.Theta()));
}

TEST(DistPassPolicyCorrections, ThetaFollowsTheResidualsBackToNewton) {
  // Pseudo-time well short of Newton's, to watch theta on its way there.
  DistPassLimits lim;
  lim.pseudoTheta = 1;
  lim.newtonTheta = 1e6;
  DistPassPolicy p(lim);
  p.BeginPass(false);
  p.SweepNotTaken();
  DistCorrectionFacts none;
  p.AfterTry(false, none, 1, 1);
  ASSERT_EQ(p.Theta(), lim.pseudoTheta);
  // Switched evolution relaxation: the step grows by the fall of the norm,
  // within the growth limits; a rise shortens it.
  EXPECT_EQ(p.AfterTry(true, Facts(1, 0.5), 4, 1), Try::Taken);  // norm halved
  EXPECT_DOUBLE_EQ(p.Theta(), 2 * lim.pseudoTheta);
  p.AfterTry(true, Facts(1, 2), 1, 4);  // norm doubled
  EXPECT_DOUBLE_EQ(p.Theta(), lim.pseudoTheta);
  p.AfterTry(true, Facts(1, 100), 1, 1e8);  // a leap: at most minGrowth
  EXPECT_DOUBLE_EQ(p.Theta(), lim.minGrowth * lim.pseudoTheta);
  p.AfterTry(true, Facts(1, 1e-6), 1e8, 1);  // a fall: at most maxGrowth
  EXPECT_DOUBLE_EQ(p.Theta(), lim.maxGrowth * lim.minGrowth * lim.pseudoTheta);
  // Beyond newtonTheta the steps are Newton's again.
  while (p.Theta() <= lim.newtonTheta) {
    EXPECT_EQ(p.AfterTry(true, Facts(1, 1e-3), 1e6, 1), Try::Taken);
  }
  EXPECT_TRUE(std::isinf(p.Theta()));
}

// A long column's sweeps hand over sooner: its pseudo-time, not the sweeps, moves a front across it.
TEST(DistPassPolicySweeps, ALongColumnHandsOverAfterFewerSweeps) {
  const DistPassLimits lim;
  ASSERT_LT(lim.longStartSweeps, lim.startSweeps);
  for (const int stages : {10, 100}) {
    SCOPED_TRACE(stages);
    DistPassPolicy p(lim);
    p.BeginPass(false, stages);
    const int start = stages == 100 ? lim.longStartSweeps : lim.startSweeps;
    int sweeps = 0;
    while (!p.Correcting() && sweeps < 20) {
      // A falling balance error whose change test is not met: only the count hands over.
      p.AfterSweep(1.0 / (sweeps + 1), false, false, true, true);
      ++sweeps;
    }
    EXPECT_EQ(sweeps, start);
  }
}

// The sweeps of a liquid with activity coefficients chase its K-values: in
// the last pass, which the corrections finish, they hand over sooner; a first
// of two passes and an ideal liquid's last keep their start sweeps.
TEST(DistPassPolicySweeps, TheLastPassOfAnActivityLiquidHandsOverAfterFewerSweeps) {
  const DistPassLimits lim;
  ASSERT_LT(lim.activityStartSweeps, lim.longStartSweeps);
  struct Pass {
    bool activity, lastPass;
    int stages, start;
  };
  for (const Pass& c : {Pass{true, true, 10, lim.activityStartSweeps}, Pass{true, true, 100, lim.activityStartSweeps},
                        Pass{true, false, 10, lim.startSweeps}, Pass{false, true, 10, lim.startSweeps},
                        Pass{false, true, 100, lim.longStartSweeps}}) {
    SCOPED_TRACE(testing::Message() << c.activity << c.lastPass << c.stages);
    DistPassPolicy p(lim);
    p.BeginPass(false, c.stages, c.activity);
    int sweeps = 0;
    while (!p.Correcting() && sweeps < 20) {
      p.AfterSweep(1.0 / (sweeps + 1), false, false, c.lastPass, true);
      ++sweeps;
    }
    EXPECT_EQ(sweeps, c.start);
  }
}

// A composition front crosses a long column in some N^2 stage residences: its
// pseudo-time starts there and turns to Newton past it; a short column's at pseudoTheta.
TEST(DistPassPolicyCorrections, ALongColumnsPseudoTimeScalesWithTheSquareOfItsStages) {
  const DistPassLimits lim;
  DistCorrectionFacts none;
  for (const int stages : {10, 100}) {
    SCOPED_TRACE(stages);
    DistPassPolicy p(lim);
    p.BeginPass(false, stages);
    p.SweepNotTaken();
    p.AfterTry(false, none, 1, 1);  // Newton found no lower residuals
    const double first = std::max(lim.pseudoTheta, lim.frontTheta * stages * stages);
    EXPECT_DOUBLE_EQ(p.Theta(), first);
    EXPECT_DOUBLE_EQ(p.PseudoTheta(), first);
    EXPECT_DOUBLE_EQ(p.NewtonTheta(), std::max(lim.newtonTheta, lim.frontTheta * stages * stages));
    // A step that cut the norm a hundredfold multiplies theta by maxGrowth: past the Newton theta.
    p.AfterTry(true, Facts(1, 1e-2), 1, 1e-4);
    EXPECT_TRUE(std::isinf(p.Theta()));
  }
  EXPECT_GT(lim.frontTheta * 100 * 100, 10 * lim.pseudoTheta);  // the long column's is far longer
}

TEST(DistPassPolicyCorrections, AnUnusablePseudoTimeStepIsTriedShorterAFewTimes) {
  const DistPassLimits lim;
  DistPassPolicy p = Correcting();
  DistCorrectionFacts none;
  p.Linearised(true, 1);
  EXPECT_EQ(p.AfterTry(false, none, 1, 1), Try::Again);  // Newton: no lower residuals
  double theta = p.Theta();
  int again = 0;
  Try t = Try::Again;
  for (int k = 0; k < 10 && t == Try::Again; ++k) {
    t = p.AfterTry(false, none, 1, HUGE_VAL);  // blocks that do not factor, residuals not finite
    EXPECT_DOUBLE_EQ(p.Theta(), theta * lim.retreat);
    theta = p.Theta();
    again += t == Try::Again;
  }
  EXPECT_EQ(t, Try::GiveUp);
  EXPECT_EQ(again, lim.tries - 1);
  // The next correction starts over with its own tries.
  p.Linearised(false, 1);
  EXPECT_EQ(p.AfterTry(false, none, 1, HUGE_VAL), Try::Again);
}

TEST(DistPassPolicyCorrections, ANewPassStartsWithNewtonAHandedOneKeepsItsTheta) {
  DistPassPolicy p = Correcting();
  DistCorrectionFacts none;
  p.AfterTry(false, none, 1, 1);
  const double theta = p.Theta();
  ASSERT_FALSE(std::isinf(theta));
  p.BeginPass(true);
  EXPECT_TRUE(p.Correcting());
  EXPECT_EQ(p.Theta(), theta);
  p.BeginPass(false);
  EXPECT_FALSE(p.Correcting());
  EXPECT_TRUE(std::isinf(p.Theta()));
}

TEST(DistPassPolicyCorrections, TheWeightsStayUntilTheNormHasFallenOrRisenFarEnough) {
  const DistPassLimits lim;
  DistPassPolicy p = Correcting();
  EXPECT_TRUE(p.Reweigh());
  p.Linearised(true, 1.0);
  EXPECT_FALSE(p.Reweigh());
  p.AfterTry(true, Facts(1, 0.1), 1.0, 2 * lim.reweighFall);
  EXPECT_FALSE(p.Reweigh());
  p.Linearised(false, 2 * lim.reweighFall);
  p.AfterTry(true, Facts(1, 0.1), 2 * lim.reweighFall, 0.5 * lim.reweighFall);
  EXPECT_TRUE(p.Reweigh());
  // Weights laid for a state the steps have left far behind: the norm has risen by reweighRise.
  p.Linearised(true, 1.0);
  p.AfterTry(true, Facts(1, 10), 1.0, 0.5 * lim.reweighRise);
  EXPECT_FALSE(p.Reweigh());
  p.Linearised(false, 0.5 * lim.reweighRise);
  p.AfterTry(true, Facts(10, 100), 0.5 * lim.reweighRise, 2 * lim.reweighRise);
  EXPECT_TRUE(p.Reweigh());
}

TEST(DistPassPolicyVerdict, TheCheckIsDueAtTheFloorOfTheResiduals) {
  const DistPassLimits lim;
  DistPassPolicy p;
  p.BeginPass(false, 0, false, true);  // a heat pass
  // Below the floor; near it with a correction that no longer halves it.
  EXPECT_TRUE(p.CheckDue(Facts(1e-8, 0.5 * lim.floor), true, 0));
  EXPECT_TRUE(p.CheckDue(Facts(0.1 * lim.nearFloor, 0.08 * lim.nearFloor), true, 0));
  EXPECT_FALSE(p.CheckDue(Facts(lim.nearFloor, 0.3 * lim.nearFloor), true, 0));
  EXPECT_FALSE(p.CheckDue(Facts(1, 2 * lim.nearFloor), true, 0));
  // Near the floor, a correction that still moves a stage creeps toward the
  // solution: it is not stuck at rounding.
  DistCorrectionFacts creeping = Facts(0.1 * lim.nearFloor, 0.08 * lim.nearFloor);
  creeping.maxDeltaT = 10 * lim.floorStepT;
  EXPECT_FALSE(p.CheckDue(creeping, true, 0));
  EXPECT_FALSE(p.AtFloor(creeping));
  creeping.maxDeltaT = 0.1 * lim.floorStepT;
  EXPECT_TRUE(p.AtFloor(creeping));
  // A Newton step its line search cut to a few thousandths of its direction
  // moved the stages little, the residual standing, while the direction (the
  // distance to the solution) spanned a hundredth of a kelvin: not the floor.
  DistCorrectionFacts cut = Facts(0.93 * lim.nearFloor, 0.92 * lim.nearFloor, 0.0044);
  cut.maxDeltaT = 0.58 * lim.floorStepT;
  cut.directionDeltaT = cut.maxDeltaT / cut.fraction;
  EXPECT_FALSE(p.AtFloor(cut));
  cut.directionDeltaT = 0.9 * lim.floorStepT;
  EXPECT_TRUE(p.AtFloor(cut));
  // A full step near the floor that cut the residual by floorFall converges
  // fast; one shortened by the search, or cutting it less, has not shown that.
  DistCorrectionFacts fast = Facts(lim.nearFloor, 0.5 * lim.nearFloor / lim.floorFall);
  fast.maxDeltaT = 0.1 * lim.floorStepT;
  EXPECT_TRUE(p.AtFloor(fast));
  fast.fraction = 0.5;
  EXPECT_FALSE(p.AtFloor(fast));
  fast.fraction = 1;
  fast.after = 2 * fast.before / lim.floorFall;
  EXPECT_FALSE(p.AtFloor(fast));
  // What a fast step leaves is its size times rho / (1 - rho), rho the fall of
  // the residual: a step of twice floorStepT that cut it twentyfold leaves a
  // tenth of floorStepT; one of forty times floorStepT, twice floorStepT.
  fast.after = 0.5 * lim.nearFloor / lim.floorFall;
  fast.maxDeltaT = 2 * lim.floorStepT;
  EXPECT_TRUE(p.AtFloor(fast));
  fast.maxDeltaT = 40 * lim.floorStepT;
  EXPECT_FALSE(p.AtFloor(fast));
  fast.maxDeltaT = 0.1 * lim.floorStepT;
  fast.directionDeltaT = 40 * lim.floorStepT;
  EXPECT_FALSE(p.AtFloor(fast));
  fast.directionDeltaT = 0;
  // The estimate holds only below fastFloor; above it the step itself must
  // be within floorStepT.
  fast.maxDeltaT = 2 * lim.floorStepT;
  fast.ownAfter = 2 * lim.fastFloor;
  EXPECT_FALSE(p.AtFloor(fast));
  fast.maxDeltaT = 0.9 * lim.floorStepT;
  EXPECT_TRUE(p.AtFloor(fast));
  // A Wilson binary on 97 stages: the last Newton step moved the stages by
  // 3.6e-4 K and cut the residual from 8.4e-5 to 5.6e-9; the profile stood
  // 8.5e-8 K off its solution. It took one more correction, past the default
  // limit, where this one ends the run.
  DistCorrectionFacts wilson = Facts(8.393e-5, 5.625e-9);
  wilson.maxDeltaT = wilson.directionDeltaT = 3.558e-4;
  EXPECT_TRUE(p.AtFloor(wilson));
  // A pseudo-time step's fall says nothing of how far the solution is: on a
  // Wilson column of 81 stages one cut the residual from 2.1e-7 to 7.1e-9,
  // moving the stages by 1.4e-3 K, and left them 0.03 K off.
  DistCorrectionFacts pseudo = Facts(2.146e-7, 7.115e-9);
  pseudo.maxDeltaT = pseudo.directionDeltaT = 1.387e-3;
  pseudo.pseudoTime = true;
  EXPECT_FALSE(p.AtFloor(pseudo));
  pseudo.pseudoTime = false;
  EXPECT_TRUE(p.AtFloor(pseudo));
  // The linearisation's weights, laid where a trace stood higher, show its
  // balance at the floor; on its own flow it is not there yet.
  DistCorrectionFacts trace = Facts(1e-6, 0.7 * lim.nearFloor);
  trace.maxDeltaT = 0.1 * lim.floorStepT;
  ASSERT_TRUE(p.AtFloor(trace));
  trace.ownAfter = 200 * lim.nearFloor;
  EXPECT_FALSE(p.AtFloor(trace));
  EXPECT_FALSE(p.CheckDue(trace, true, 0));
  trace.after = 0.5 * lim.floor;
  EXPECT_FALSE(p.AtFloor(trace));
  // A correction that took no step near the floor moved nothing: that is no
  // sign of rounding (only the floor itself is).
  DistCorrectionFacts none = Facts(0.66 * lim.nearFloor, 0.66 * lim.nearFloor);
  none.taken = false;
  EXPECT_FALSE(p.AtFloor(none));
  none.after = none.ownAfter = 0.5 * lim.floor;
  EXPECT_TRUE(p.AtFloor(none));
  // Nor is a pseudo-time step standing near the floor: its theta, not the
  // distance to the solution, kept it short.
  DistCorrectionFacts standing = Facts(0.66 * lim.nearFloor, 0.6 * lim.nearFloor);
  standing.maxDeltaT = standing.directionDeltaT = 0.05 * lim.floorStepT;
  ASSERT_TRUE(p.AtFloor(standing));
  standing.pseudoTime = true;
  EXPECT_FALSE(p.AtFloor(standing));
  // Unknown is not small.
  DistCorrectionFacts unknown;
  unknown.after = unknown.before = 0;
  EXPECT_FALSE(p.AtFloor(unknown));
  // The first of two passes, once below its own limit.
  EXPECT_TRUE(p.CheckDue(Facts(1, 1e-4), false, 2e-4));
  EXPECT_FALSE(p.CheckDue(Facts(1, 1e-3), false, 2e-4));
}

TEST(DistPassPolicyVerdict, WithoutTheEnthalpyBalancesAFastStepsEstimateHoldsFurtherUp) {
  const DistPassLimits lim;
  DistPassPolicy material, heat;
  material.BeginPass(false, 40, true, false);
  heat.BeginPass(false, 40, true, true);
  // A fast Newton step of 2e-3 K that cut the residual from 1e-4 to 5e-7
  // leaves the stages some 1e-5 K off: within floorStepT.
  DistCorrectionFacts fast = Facts(1e-4, 0.5 * lim.materialFastFloor);
  fast.maxDeltaT = fast.directionDeltaT = 20 * lim.floorStepT;
  EXPECT_TRUE(material.AtFloor(fast));
  EXPECT_TRUE(material.CheckDue(fast, true, 0));
  EXPECT_FALSE(heat.AtFloor(fast));
  // Above materialFastFloor, or a step whose estimate is beyond floorStepT,
  // or a pseudo-time step: not yet.
  fast.after = fast.ownAfter = 2 * lim.materialFastFloor;
  EXPECT_FALSE(material.AtFloor(fast));
  fast.after = fast.ownAfter = 0.5 * lim.materialFastFloor;
  fast.maxDeltaT = fast.directionDeltaT = 400 * lim.floorStepT;
  EXPECT_FALSE(material.AtFloor(fast));
  fast.maxDeltaT = fast.directionDeltaT = 20 * lim.floorStepT;
  fast.pseudoTime = true;
  EXPECT_FALSE(material.AtFloor(fast));
  fast.pseudoTime = false;
  // The other rules keep their own limit: a step within floorStepT that no
  // longer halves the residual stands at rounding only below nearFloor.
  DistCorrectionFacts standing = Facts(0.8 * lim.materialFastFloor, 0.5 * lim.materialFastFloor);
  standing.maxDeltaT = 0.1 * lim.floorStepT;
  EXPECT_FALSE(material.AtFloor(standing));
  standing.before = 0.8 * lim.nearFloor, standing.after = standing.ownAfter = 0.5 * lim.nearFloor;
  EXPECT_TRUE(material.AtFloor(standing));
  // A new pass says which it is.
  material.BeginPass(true, 40, true, true);
  EXPECT_FALSE(material.AtFloor(fast));
}

}  // namespace
