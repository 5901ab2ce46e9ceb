// The exact derivatives behind the column's Newton corrections: activity
// coefficients, vapour pressures and mixture enthalpies against central
// differences of the library's own value routines, and the whole stage
// Jacobian against differences of the stage residuals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ColumnFixture.h"
#include "continuous/DistDefaults.h"
#include "continuous/DistInitialProfile.h"
#include "continuous/DistNewton.h"
#include "continuous/DistSolver.h"
#include "core/thermo/Thermo.h"

namespace {

class DistDerivatives : public ColumnFixture {
 protected:
  // Four components with unlike interactions (Example-1's set).
  void FourComponents(int kMethod) {
    Dist_Example1_set();
    Case.K_Method = kMethod;
    Case.NRTL_Alpha = 0.3;
    const double tau[4][4] = {{0, 0.4, 1.9, -0.3}, {-0.2, 0, 1.2, 0.1}, {0.6, 0.9, 0, 2.4}, {0.2, -0.1, 0.8, 0}};
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) Case.NRTL_Tau[i][j] = tau[i - 1][j - 1];
  }
  // The four components by Wilson, solved with the heat balances: a column at
  // its solution for the corrections to start from.
  void SolvedWilsonColumn() { SolvedColumn(2); }
  void SolvedColumn(int kMethod) {
    FourComponents(kMethod);
    Dist_Material_Balance();
    Initial_Composition_set();
    Initial_Profile_set();
    DistSolver s(false);
    ASSERT_EQ(s.Run().status, DistRunStatus::Converged);
  }
};

// ln Gamma from the library at x.
std::vector<double> LnGamma(const double x[]) {
  ActivityCoeff_Select(x);
  std::vector<double> g(Case.NC);
  for (int i = 1; i <= Case.NC; ++i) g[i - 1] = std::log(Case.Gamma[i]);
  return g;
}

TEST_F(DistDerivatives, ActivityCoefficientsMatchDifferences) {
  for (int kMethod : {2, 3}) {
    SCOPED_TRACE(kMethod == 2 ? "Wilson" : "NRTL");
    FourComponents(kMethod);
    const int nc = Case.NC;
    // An unnormalised composition: the derivative takes every x(m) as independent.
    double x[kMaxComp + 1] = {0, 0.31, 0.07, 0.52, 0.13};
    double d[kMaxComp * kMaxComp];
    ASSERT_TRUE(ActivityCoeff_LnGamma_Jacobian(x, d));
    const std::vector<double> at = LnGamma(x);
    for (int i = 1; i <= nc; ++i) EXPECT_NEAR(std::log(Case.Gamma[i]), at[i - 1], 1e-15);
    for (int m = 1; m <= nc; ++m) {
      const double h = 1e-6;
      double xp[kMaxComp + 1], xm[kMaxComp + 1];
      std::copy(x, x + kMaxComp + 1, xp);
      std::copy(x, x + kMaxComp + 1, xm);
      xp[m] += h;
      xm[m] -= h;
      const std::vector<double> gp = LnGamma(xp), gm = LnGamma(xm);
      for (int i = 1; i <= nc; ++i)
        EXPECT_NEAR(d[(i - 1) * nc + m - 1], (gp[i - 1] - gm[i - 1]) / (2 * h), 1e-7) << i << ", " << m;
    }
  }
  // An ideal liquid has no composition derivative.
  FourComponents(1);
  double x[kMaxComp + 1] = {0, 0.25, 0.25, 0.25, 0.25}, d[kMaxComp * kMaxComp];
  EXPECT_FALSE(ActivityCoeff_LnGamma_Jacobian(x, d));
  for (int k = 0; k < 16; ++k) EXPECT_EQ(d[k], 0.0);
}

// The liquid stability test that steers the corrections' pseudo-time steps
// agrees with the curvature of the Gibbs energy of mixing, g / RT = sum x ln(x
// Gamma), taken by differences along the fractions with the largest one
// dependent, on liquids across the composition space: NRTL liquids that would
// split and ones that would not; a Wilson liquid never splits.
TEST_F(DistDerivatives, LiquidStabilityFollowsTheGibbsEnergysCurvature) {
  auto gibbs = [](const std::vector<double>& x) {
    double xn[kMaxComp + 1] = {};
    std::copy(x.begin(), x.end(), xn + 1);
    const std::vector<double> lng = LnGamma(xn);
    double g = 0;
    for (std::size_t i = 0; i < x.size(); ++i) g += x[i] * (std::log(x[i]) + lng[i]);
    return g;
  };
  // Positive definite Hessian in the independent fractions, or not; `margin`:
  // the smallest pivot relative to the largest diagonal entry.
  auto curved = [&](const std::vector<double>& x, double& margin) {
    const int n = static_cast<int>(x.size());
    const int dep = static_cast<int>(std::max_element(x.begin(), x.end()) - x.begin());
    std::vector<int> idx;
    for (int i = 0; i < n; ++i)
      if (i != dep) idx.push_back(i);
    const int m = static_cast<int>(idx.size());
    std::vector<double> h(m * m);
    double scale = 0;
    for (int a = 0; a < m; ++a)
      for (int b = 0; b < m; ++b) {
        const double step = 1e-4 * std::min({x[idx[a]], x[idx[b]], x[dep]});
        auto at = [&](double da, double db) {
          std::vector<double> y = x;
          y[idx[a]] += da, y[dep] -= da, y[idx[b]] += db, y[dep] -= db;
          return gibbs(y);
        };
        h[a * m + b] = (at(step, step) - at(step, -step) - at(-step, step) + at(-step, -step)) / (4 * step * step);
        if (a == b) scale = std::max(scale, h[a * m + b]);
      }
    margin = HUGE_VAL;
    for (int k = 0; k < m; ++k) {
      double d = h[k * m + k];
      for (int q = 0; q < k; ++q) d -= h[k * m + q] * h[k * m + q];
      margin = std::min(margin, d / scale);
      if (!(d > 0)) return false;
      d = std::sqrt(d);
      h[k * m + k] = d;
      for (int i = k + 1; i < m; ++i) {
        double v = h[i * m + k];
        for (int q = 0; q < k; ++q) v -= h[i * m + q] * h[k * m + q];
        h[i * m + k] = v / d;
      }
    }
    return true;
  };
  unsigned seed = 2024;
  auto uniform = [&] {
    seed = seed * 1103515245u + 12345u;
    return ((seed >> 8) & 0xffffff) / 16777216.0 + 1e-7;
  };
  for (int kMethod : {3, 2}) {
    SCOPED_TRACE(kMethod == 2 ? "Wilson" : "NRTL");
    FourComponents(kMethod);
    const int nc = Case.NC;
    int unstable = 0, judged = 0;
    for (int trial = 0; trial < 1000; ++trial) {
      std::vector<double> x(nc);
      double sum = 0;
      for (double& v : x) sum += v = -std::log(uniform());
      for (double& v : x) v /= sum;
      double xn[kMaxComp + 1] = {}, g[kMaxComp * kMaxComp];
      std::copy(x.begin(), x.end(), xn + 1);
      ASSERT_TRUE(ActivityCoeff_LnGamma_Jacobian(xn, g));
      const double share = Dist_Stable_Share(nc, xn, g);
      double margin = 0;
      const bool stable = curved(x, margin);
      if (std::fabs(margin) < 1e-3) continue;  // on the spinodal itself, within the differences' error
      ++judged;
      unstable += !stable;
      EXPECT_EQ(share == 1, stable) << trial << ": x " << x[0] << " " << x[1] << " " << x[2] << " " << x[3];
      EXPECT_GE(share, 0);
      EXPECT_LE(share, 1);
    }
    EXPECT_GT(judged, 950);
    if (kMethod == 3) {
      EXPECT_GT(unstable, 20);  // both kinds of liquid are met
    } else {
      EXPECT_EQ(unstable, 0);
    }
  }
}

TEST_F(DistDerivatives, VapourPressureAndEnthalpiesMatchDifferences) {
  FourComponents(2);
  const double t = 83.7, h = 1e-5;
  for (int i = 1; i <= Case.NC; ++i)
    EXPECT_NEAR(Antoine_dLnPsat_dT(i, t),
                (std::log(Antoine_Psat(i, t + h)) - std::log(Antoine_Psat(i, t - h))) / (2 * h), 1e-8);
  // Heats in kcal: the derivatives carry the unit factor as the values do.
  double y[kMaxComp + 1] = {0, 0.4, 0.1, 0.3, 0.35};  // sums to 1.15: not normalised
  for (bool vapour : {true, false}) {
    SCOPED_TRACE(vapour ? "vapour" : "liquid");
    auto value = [&](double tt, const double* c) { return vapour ? Enthalpy_Vap(tt, 0.1, c) : Enthalpy_Liq(tt, 0.1, c); };
    double dT = 0, dc[kMaxComp + 1];
    const double v = vapour ? Enthalpy_Vap_Deriv(t, y, dT, dc) : Enthalpy_Liq_Deriv(t, y, dT, dc);
    EXPECT_DOUBLE_EQ(v, value(t, y));
    EXPECT_NEAR(dT, (value(t + h, y) - value(t - h, y)) / (2 * h), 1e-6 * std::fabs(dT));
    for (int m = 1; m <= Case.NC; ++m) {
      double p[kMaxComp + 1], q[kMaxComp + 1];
      std::copy(y, y + kMaxComp + 1, p);
      std::copy(y, y + kMaxComp + 1, q);
      p[m] += 1e-6;
      q[m] -= 1e-6;
      EXPECT_NEAR(dc[m], (value(t, p) - value(t, q)) / 2e-6, 1e-6 * std::fabs(v)) << m;
    }
  }
  // Without the polynomial model there are no enthalpies and no derivatives.
  Case.H_Method = 0;
  double dT = 1, dc[kMaxComp + 1];
  EXPECT_EQ(Enthalpy_Vap_Deriv(t, y, dT, dc), 0.0);
  EXPECT_EQ(dT, 0.0);
}

// The stage Jacobian of a column part-way to its solution against central
// differences of the residuals, every entry of the three block diagonals.
void ExpectJacobianMatchesDifferences(bool heat) {
  DistStageInputs in;
  Dist_Lay_Stage_Inputs(in);
  const CaseData& c = Case;
  DistStageNewton newton(in, heat);
  std::vector<double> r0, jac;
  newton.ExactJacobian(r0, jac);
  const int n = c.NC + 3, size = c.NT * n;
  std::vector<double> u(size);
  for (int j = 1; j <= c.NT; ++j) {
    u[(j - 1) * n] = c.Tray_T[j];
    for (int i = 1; i <= c.NC; ++i) u[(j - 1) * n + i] = std::log(c.Tray_X[i][j]);
    u[(j - 1) * n + c.NC + 1] = c.Tray_V[j];
    u[(j - 1) * n + c.NC + 2] = c.Tray_L[j];
  }
  std::vector<double> rp, rm;
  int checked = 0;
  for (int col = 0; col < size; ++col) {
    const double h = 1e-6 * std::max(1.0, std::fabs(u[col]));
    std::vector<double> up(u), um(u);
    up[col] += h;
    um[col] -= h;
    newton.ResidualsAt(up, rp);
    newton.ResidualsAt(um, rm);
    for (int row = 0; row < size; ++row) {
      const double fd = (rp[row] - rm[row]) / (2 * h);
      const double exact = jac[static_cast<std::size_t>(row) * size + col];
      ASSERT_NEAR(exact, fd, 1e-6 * std::max(1.0, std::fabs(fd))) << "row " << row << " column " << col;
      checked += exact != 0;
    }
  }
  EXPECT_GT(checked, size * 3);
}

TEST_F(DistDerivatives, StageJacobianMatchesDifferences) {
  struct Kind {
    const char* name;
    int kMethod;
    bool heat;
    bool condenser;
  } kinds[] = {{"Wilson with heat balance", 2, true, true},
               {"NRTL material balance", 3, false, true},
               {"ideal, no condenser, heat balance", 1, true, false}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    FourComponents(k.kMethod);
    Case.NT = 6;
    Case.Feed_Stage[1] = 3;
    Case.Tray_Press[6] = Case.P_Bottom;
    if (!k.condenser) {
      Case.Reflux_Ratio = Case.Top_Liq_Prod = 0;
      Case.Top_Vap_Prod = 83;
      Case.Feed_VF[1] = 0;
    }
    Dist_Material_Balance();
    Initial_Composition_set();
    Initial_Profile_set();
    Case.Max_Iter[1] = 2;  // a few sweeps: a profile off its solution
    Case.Max_Iter[2] = 1;
    Case.Conv_Crit[1] = Case.Conv_Crit[2] = 1e-15;
    DistSolver s(false);
    ASSERT_TRUE(s.Start());
    for (int n = 0; n < 3; ++n) s.Step();
    Feed_Enthalpy_set();
    // Unlike compositions on each stage, so no derivative vanishes by symmetry.
    for (int j = 1; j <= Case.NT; ++j)
      for (int i = 1; i <= Case.NC; ++i) Case.Tray_X[i][j] *= 1 + 0.05 * ((i + j) % 3);
    ExpectJacobianMatchesDifferences(k.heat);
  }
}

// A correction goes on from the state the correction before it stored (its
// own ln x, not the logarithm of the stored fractions) only while the stage
// arrays still hold that state: arrays changed in between are taken as they stand.
TEST_F(DistDerivatives, CorrectionStartsFromTheStageArraysAsTheyStand) {
  ASSERT_NO_FATAL_FAILURE(SolvedWilsonColumn());
  // Near the solution, where a full Newton step is taken.
  for (int j = 1; j <= Case.NT; ++j) Case.Tray_T[j] += 0.02 * (j % 3);
  DistStageInputs in;
  Dist_Lay_Stage_Inputs(in);
  const auto start = std::make_unique<CaseData>(Case);
  // The same two corrections, once straight on and once with stage 3 moved by
  // half a kelvin between them.
  DistNewtonStep straight[2], moved[2];
  for (int run = 0; run < 2; ++run) {
    Case = *start;
    DistStageNewton newton(in, true);
    DistNewtonStep* steps = run == 0 ? straight : moved;
    const DistSearchRule rule;  // a Newton step with its line search
    // The second correction keeps the weights the first laid.
    auto correct = [&](DistNewtonStep& step, bool reweigh) {
      ASSERT_TRUE(newton.Linearise(reweigh, false, step));
      ASSERT_TRUE(newton.Direction(HUGE_VAL));
      ASSERT_TRUE(newton.Search(rule, step));
    };
    correct(steps[0], true);
    ASSERT_EQ(steps[0].fraction, 1.0);
    if (run == 1) Case.Tray_T[3] += 0.5;
    correct(steps[1], false);
  }
  EXPECT_EQ(straight[0].after, moved[0].after);
  EXPECT_EQ(straight[1].before, straight[0].after);  // the stored state and its evaluation
  EXPECT_GT(moved[1].before, 10 * straight[1].before);  // the moved stage, not the stored state
}

// The Newton step from a profile near its solution measures how far it
// stands off, and asking it moves nothing.
TEST_F(DistDerivatives, TheNewtonStepSaysHowFarTheStagesStandFromTheSolution) {
  ASSERT_NO_FATAL_FAILURE(SolvedWilsonColumn());
  DistStageInputs in;
  Dist_Lay_Stage_Inputs(in);
  const auto solved = std::make_unique<CaseData>(Case);
  DistStageNewton newton(in, true);
  EXPECT_LT(newton.NewtonStepT(), 1e-6);
  for (double off : {1e-3, 0.1}) {
    SCOPED_TRACE(off);
    Case = *solved;
    for (int j = 1; j <= Case.NT; ++j) Case.Tray_T[j] += off * (j % 2 ? 1 : -1);
    const auto moved = std::make_unique<CaseData>(Case);
    const double t = newton.NewtonStepT();
    EXPECT_GT(t, 0.5 * off);
    EXPECT_LT(t, 2 * off);
    for (int j = 1; j <= Case.NT; ++j) {
      EXPECT_EQ(Case.Tray_T[j], moved->Tray_T[j]);
      EXPECT_EQ(Case.Tray_V[j], moved->Tray_V[j]);
      EXPECT_EQ(Case.Tray_X[1][j], moved->Tray_X[1][j]);
    }
  }
}

// A component falling to 1e-300 at the top of a column leaves its balances'
// rows of the top stages' blocks near 1e-300, and one at 1e-300 on a single
// stage the column of its ln x there: the factorisation must not read either
// as singular. With ideal K-values too, where a component row's diagonal
// entry is zero by structure and only the component's own ln x tells whether
// its line is tiny.
TEST_F(DistDerivatives, AComponentAtTheEdgeOfTheDoublesLeavesTheBlocksRegular) {
  for (int kMethod : {2, 1}) {
    SCOPED_TRACE(kMethod == 2 ? "Wilson" : "ideal");
    ASSERT_NO_FATAL_FAILURE(SolvedColumn(kMethod));
    DistStageInputs in;
    Dist_Lay_Stage_Inputs(in);
    const auto solved = std::make_unique<CaseData>(Case);
    for (int i : {4, 3}) {
      SCOPED_TRACE(i);
      Case = *solved;
      for (int j = 1; j <= 4; ++j) Case.Tray_X[i][j] = std::pow(10.0, -300 + 20 * (j - 1));
      DistStageNewton falling(in, true);
      DistNewtonStep step;
      ASSERT_TRUE(falling.Linearise(true, false, step));
      EXPECT_TRUE(falling.Direction(HUGE_VAL));
      EXPECT_TRUE(std::isfinite(falling.NewtonStepT()));
      Case = *solved;
      Case.Tray_X[i][1] = 1e-300;
      DistStageNewton alone(in, true);
      ASSERT_TRUE(alone.Linearise(true, false, step));
      EXPECT_TRUE(alone.Direction(HUGE_VAL));
      EXPECT_TRUE(std::isfinite(alone.NewtonStepT()));
    }
  }
}

// A correction keeps the weights of the linearisation that laid them; the
// residual on each balance's own scale is the one a fresh weighing of the
// state shows, whatever weights the correction holds.
TEST_F(DistDerivatives, TheOwnScaleResidualIsThatOfAFreshWeighing) {
  ASSERT_NO_FATAL_FAILURE(SolvedWilsonColumn());
  DistStageInputs in;
  Dist_Lay_Stage_Inputs(in);
  DistStageNewton kept(in, true);
  DistNewtonStep laid, step, fresh;
  ASSERT_TRUE(kept.Linearise(true, false, laid));
  EXPECT_EQ(kept.BaseOwnScaleResidual(), laid.after);
  // The scarcest fraction of the column rises thirtyfold: its balance now
  // stands at about its own flow, thirty times the flow its kept weight was
  // laid with.
  int ti = 1, tj = 1;
  for (int i = 1; i <= Case.NC; ++i)
    for (int j = 1; j <= Case.NT; ++j)
      if (Case.Tray_X[i][j] < Case.Tray_X[ti][tj]) ti = i, tj = j;
  ASSERT_LT(Case.Tray_X[ti][tj], 1e-2);
  Case.Tray_X[ti][tj] *= 30, Case.Tray_Y[ti][tj] *= 30;
  ASSERT_TRUE(kept.Linearise(false, false, step));
  DistStageNewton other(in, true);
  ASSERT_TRUE(other.Linearise(true, false, fresh));
  const double own = kept.BaseOwnScaleResidual();
  EXPECT_EQ(own, fresh.after);
  EXPECT_LT(10 * own, step.after);
  // A step taken reports it of the state it stored.
  ASSERT_TRUE(kept.Direction(HUGE_VAL));
  ASSERT_TRUE(kept.Search(DistSearchRule{}, step));
  DistStageNewton stored(in, true);
  ASSERT_TRUE(stored.Linearise(true, false, fresh));
  EXPECT_EQ(kept.OwnScaleResidual(), fresh.after);
}

// The flows a column fixes are those the run was laid with, not those of the
// state a correction starts from: a state whose bottoms flow had been moved is
// led back to the column as set, not solved as another column with that much
// more drawn off.
TEST_F(DistDerivatives, CorrectionsHoldTheFixedFlowsTheRunWasLaidWith) {
  ASSERT_NO_FATAL_FAILURE(SolvedWilsonColumn());
  ASSERT_EQ(Case.Tray_V[1], 0.0);
  DistStageInputs in;
  Dist_Lay_Stage_Inputs(in);
  const double bottoms = Case.Tray_L[Case.NT];
  DistStageNewton newton(in, true);
  DistNewtonStep step;
  ASSERT_TRUE(newton.Linearise(true, false, step));
  Case.Tray_L[Case.NT] = bottoms + 0.5;  // moved by something outside the corrections
  for (int k = 0; k < 8 && step.after > 1e-12; ++k) {
    ASSERT_TRUE(newton.Linearise(true, false, step));
    ASSERT_TRUE(newton.Direction(HUGE_VAL));
    ASSERT_TRUE(newton.Search(DistSearchRule{}, step));
  }
  EXPECT_LT(step.after, 1e-10);
  EXPECT_NEAR(Case.Tray_V[1], 0.0, 1e-9);
  EXPECT_NEAR(Case.Tray_L[Case.NT], bottoms, 1e-9);
}

// A correction raises no flow by more than its own size or the column's whole
// feed, whichever is larger: a liquid flow cut to a thousandth of itself on
// its way back is held to one feed per step, by the share a Newton step takes
// and by each stage's own limit in a pseudo-time step.
TEST_F(DistDerivatives, NoStepRaisesAFlowByMoreThanItsOwnSizeOrTheFeed) {
  FourComponents(2);
  Case.Reflux_Ratio = 10;  // liquid flows of several feeds
  Dist_Material_Balance();
  Initial_Composition_set();
  Initial_Profile_set();
  ASSERT_EQ(DistSolver(false).Run().status, DistRunStatus::Converged);
  DistStageInputs in;
  Dist_Lay_Stage_Inputs(in);
  const double feed = Case.Feed_Sum;
  ASSERT_GT(Case.Tray_L[3], 1.1 * feed);  // restoring it takes more than one feed
  Case.Tray_L[3] *= 1e-3;
  const auto start = std::make_unique<CaseData>(Case);
  DistSearchRule pseudoTime;
  pseudoTime.linearFirst = pseudoTime.lnXAfter = false;
  pseudoTime.halvings = 0;
  pseudoTime.anyFinite = true;
  for (const bool newtonStep : {true, false}) {
    SCOPED_TRACE(newtonStep ? "Newton step" : "pseudo-time step");
    Case = *start;
    DistStageNewton newton(in, true);
    DistNewtonStep step;
    ASSERT_TRUE(newton.Linearise(true, !newtonStep, step));
    ASSERT_TRUE(newton.Direction(newtonStep ? HUGE_VAL : 1e4));
    ASSERT_TRUE(newton.Search(newtonStep ? DistSearchRule{} : pseudoTime, step));
    double largest = 0;  // the largest rise of a flow, in units of its bound
    for (int j = 1; j <= Case.NT; ++j)
      for (const auto flows : {&CaseData::Tray_L, &CaseData::Tray_V}) {
        const double before = ((*start).*flows)[j], after = (Case.*flows)[j];
        largest = std::max(largest, (after - before) / std::max(before, feed));
      }
    EXPECT_LE(largest, 1 + 1e-12);
    EXPECT_GT(largest, 0.5);  // the flow cut did rise, as far as the bound lets it
  }
}

}  // namespace
