// The column solver over a set of varied columns: a run reported converged
// satisfies its equations, a feasible column converges, and a specification
// whose laid flows run below zero is refused with a message; one the column
// cannot meet is never reported converged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "ColumnCaseSet.h"
#include "ColumnFixture.h"
#include "continuous/DistCaseFile.h"
#include "continuous/DistColumnCheck.h"
#include "continuous/DistDefaults.h"
#include "continuous/DistInitialProfile.h"
#include "continuous/DistSolver.h"
#include "core/thermo/Thermo.h"
#include "platform/text/NumberText.h"
#include "platform/text/SeqFile.h"

namespace {

// With COLUMN_DUMP_DIR set, each feasible or converged case is written out as its run left
// it, for the independent checks tools/column/mesh_check.py, column_newton.py and
// column_exact.py.
void Dump(const std::string& name, const DistRunOutcome& run) {
  const char* dir = std::getenv("COLUMN_DUMP_DIR");
  if (!dir) return;
  const CaseData& c = Case;
  std::ofstream(std::string(dir) + "/iterations.log", std::ios::app)
      << name << ' ' << run.passes[1].iterations << ' ' << run.passes[2].iterations << ' ' << run.newtonIterations
      << '\n';
  std::ofstream o(std::string(dir) + "/" + name + ".txt");
  o.precision(17);
  o << c.NC << ' ' << c.NT << ' ' << c.K_Method << ' ' << c.H_Method << ' ' << (c.Reflux_Ratio > 0) << '\n';
  for (int i = 1; i <= c.NC; ++i) {
    o << c.Mol_Wt[i] << ' ' << c.Antoine_A[i] << ' ' << c.Antoine_B[i] << ' ' << c.Antoine_C[i] << ' ' << c.HV_A[i]
      << ' ' << c.HV_B[i] << ' ' << c.HV_C[i] << ' ' << c.HL_A[i] << ' ' << c.HL_B[i] << ' ' << c.HL_C[i];
    for (int k = 1; k <= c.NC; ++k) o << ' ' << c.Wilson_Lambda[i][k];
    o << '\n';
  }
  if (c.K_Method == 3) {  // NRTL: alpha, then tau(i, k) row by row
    o << c.NRTL_Alpha << '\n';
    for (int i = 1; i <= c.NC; ++i) {
      for (int k = 1; k <= c.NC; ++k) o << ' ' << c.NRTL_Tau[i][k];
      o << '\n';
    }
  }
  o << c.N_Feed << ' ' << c.Top_Liq_Prod << '\n';
  for (int f = 1; f <= c.N_Feed; ++f) {
    o << c.Feed_Stage[f] << ' ' << c.Feed_Flow[f] << ' ' << c.Feed_T[f] << ' ' << c.Feed_VF[f];
    for (int i = 1; i <= c.NC; ++i) o << ' ' << c.Feed_Z[i][f];
    o << '\n';
  }
  o << c.N_LiqSC << ' ' << c.N_VapSC << '\n';
  for (int k = 1; k <= c.N_LiqSC; ++k) o << c.LiqSC_Stage[k] << ' ' << c.LiqSC_Flow[k] << '\n';
  for (int k = 1; k <= c.N_VapSC; ++k) o << c.VapSC_Stage[k] << ' ' << c.VapSC_Flow[k] << '\n';
  for (int j = 1; j <= c.NT; ++j) {
    o << c.Tray_T[j] << ' ' << c.Tray_P[j] << ' ' << c.Tray_L[j] << ' ' << c.Tray_V[j];
    for (int i = 1; i <= c.NC; ++i) o << ' ' << c.Tray_X[i][j] << ' ' << c.Tray_Y[i][j];
    o << '\n';
  }
}

class DistColumnSet : public ColumnFixture {
 protected:
  void Fresh() {
    Reset_Case_Data();
    Case.Max_Comp = kMaxComp;
    Case.Max_Tray = kMaxTray;
    Case.Data_Dir = dir_.string();
    std::filesystem::remove(PathOf("Result.dat"));
  }
};

TEST_F(DistColumnSet, ConvergedMeansBalancedAndInfeasibleIsNeverConverged) {
  const auto cases = Column_Case_Set();
  ASSERT_GE(cases.size(), 30u);
  const char* only = std::getenv("COLUMN_CASE");  // one case alone, for a closer look
  for (const ColumnSetCase& k : cases) {
    if (only && k.name != only) continue;
    SCOPED_TRACE(k.name);
    Fresh();
    k.setUp();
    const std::size_t before = Messages().size();
    DistSolver s;
    s.Run();
    const DistRunOutcome& o = s.Outcome();
    if (k.feasible || o.status == DistRunStatus::Converged) Dump(k.name, o);
    if (k.feasible) {
      // Honest convergence: every residual within its criterion, no flow below zero.
      EXPECT_EQ(o.status, DistRunStatus::Converged) << Dist_Outcome_Text(o);
      const DistResidualReport r = Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], Case.H_Method == 1);
      EXPECT_TRUE(r.balanced) << Dist_Residual_Text(r.worst);
      DistNegativeFlow n;
      EXPECT_FALSE(Dist_Find_Negative_Flow(n)) << Dist_Negative_Flow_Text(n);
      EXPECT_EQ(Dist_Result_Note(), "");
      // Every pass, the first of two as well, ends on its own criterion, not
      // by running out its iterations (the corrections must not creep there).
      for (int p = 1; p <= o.passCount; ++p) EXPECT_TRUE(o.passes[p].converged) << "pass " << p;
      continue;
    }
    // Refused before the first iteration, with a message naming the stage and
    // the remedy and no result stored; or, where only the heat balances ask for
    // a negative flow (the corrections keep every flow positive), not
    // converged, saying how far off.
    EXPECT_TRUE(o.status == DistRunStatus::Refused || o.status == DistRunStatus::IterationLimit)
        << static_cast<int>(o.status);
    if (o.status == DistRunStatus::IterationLimit) {
      EXPECT_GT(o.worst.value, o.worst.limit);
      EXPECT_NE(Dist_Result_Note(), "");
      continue;
    }
    ASSERT_GT(Messages().size(), before);
    EXPECT_NE(Messages().back().find("還流比を上げるか、留出量を下げてください"), std::string::npos) << Messages().back();
    EXPECT_EQ(Case.Result_Flag, 0);
    EXPECT_FALSE(seqfile::FileExists(PathOf("Result.dat")));
  }
}

TEST_F(DistColumnSet, NegativeFlowMessageNamesStageAndRemedyInBothLanguages) {
  Fresh();
  for (const ColumnSetCase& k : Column_Case_Set())
    if (k.name == "Example1Reflux1") k.setUp();
  Case.Language = 1;
  DistSolver s;
  s.Run();
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(),
            "The vapour flow of stage 6 turned negative (-24.00): the column cannot meet this specification. "
            "Raise the reflux ratio or lower the distillate.");
}

TEST_F(DistColumnSet, StalledRunSaysNotConvergedWithItsWorstResidual) {
  // A criterion that the change test meets long before the column balances.
  Fresh();
  for (const ColumnSetCase& k : Column_Case_Set())
    if (k.name == "Example1MaterialOnly") k.setUp();
  Case.Conv_Crit[1] = 1e-9;
  Case.Max_Iter[1] = 1;
  Case.Language = 1;
  DistSolver s;
  s.Run();
  const DistRunOutcome& o = s.Outcome();
  EXPECT_EQ(o.status, DistRunStatus::IterationLimit);
  // Why it stopped, then the residual beyond the allowance that was applied.
  const std::string text = Dist_Outcome_Text(o);
  EXPECT_EQ(text.rfind("Not converged (pass, iterations, error = 1, 2, " + txt::Format(o.lastError, "0.000E+00") + "): ", 0),
            0u)
      << "the change between passes in four significant digits: " << text;
  EXPECT_NE(text.find("): the iteration limit was reached; largest residual "), std::string::npos) << text;
  EXPECT_GT(o.worst.value, o.worst.limit);
  EXPECT_NE(text.find(", allowed " + txt::Format(o.worst.limit, "0.00E+00") + ")"), std::string::npos) << text;
  Case.Language = 0;
  const std::string ja = Dist_Outcome_Text(o);
  EXPECT_EQ(ja.rfind("収束しませんでした。（パス, 繰返し回数, 誤差 = 1, 2, ", 0), 0u) << ja;
  EXPECT_NE(ja.find("）繰返し回数の上限に達しました。最大残差 "), std::string::npos) << ja;
  EXPECT_NE(ja.find("許容値 " + txt::Format(o.worst.limit, "0.00E+00") + "）"), std::string::npos) << ja;
  Case.Language = 1;
  // The results are kept, and say what they are.
  EXPECT_EQ(Case.Result_Flag, 1);
  EXPECT_EQ(Dist_Result_Note(), text);
}

TEST_F(DistColumnSet, PressuresWithoutABoilingPointAreRefused) {
  struct Bad {
    const char* name;
    void (*spoil)();
    const char* says;
  } bad[] = {
      // Outside the suite's range the range check, the run check's first, names the box.
      {"top at zero", [] { Case.P_Top = 0; }, "Top Press: enter a pressure above 0 and at most 1000 MPa."},
      {"negative middle", [] { Case.Tray_Press[7] = -5; },
       "Pressure of stage 7: enter a pressure above 0 and at most 1000 MPa."},
      {"beyond the range", [] { Case.P_Bottom = 7.6e7; }, "Bottom Press: enter a pressure above 0 and at most 1000 MPa."},
      {"top 1e308", [] { Case.P_Top = 1e308; }, "Top Press: enter a pressure above 0 and at most 1000 MPa."},
      // An Antoine equation with A = 5 has its pole at 10^5 mmHg, inside the range.
      {"at the pole", [] { Case.Antoine_A[1] = 5; Case.P_Bottom = 2e5; },
       "At the pressure of stage 15 the Antoine equation of Methanol has no boiling point (10^A or above): lower "
       "the pressure."},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    Fresh();
    Dist_Example1_set();
    Case.Language = 1;
    b.spoil();
    EXPECT_FALSE(Dist_Run_Check());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), b.says);
  }
  // Stage pressures laid wrongly (a profile from before the change) stop the run at its start.
  Fresh();
  for (const ColumnSetCase& k : Column_Case_Set())
    if (k.name == "Example1") k.setUp();
  Case.Tray_P[4] = 0;
  DistSolver s;
  EXPECT_FALSE(s.Start());
  EXPECT_EQ(s.Outcome().status, DistRunStatus::Refused);
}

void SetUpCase(const std::string& name) {
  for (const ColumnSetCase& k : Column_Case_Set())
    if (k.name == name) return k.setUp();
  FAIL() << "no case " << name;
}

TEST_F(DistColumnSet, NonIdealColumnsReachTheIndependentSolution) {
  // Top and bottom temperatures, degC, and the bottom vapour flow of
  // tools/column/column_newton.py (every stage equation solved at once).
  const struct {
    const char* name;
    int iterationLimit;  // of the last pass
    double top, bottom, vBottom;
  } cases[] = {
      {"Alcohols5", 2000, 67.57295, 89.39773, 211.1088},  // crept to a false "converged" before
      {"Alcohols4", 300, 61.54747, 89.40119, 166.5590},   // cycled without end before
      {"Alcohols4Reflux3258", 300, 61.54906, 90.88422, 265.3195},
      {"Alcohols4Reflux4887", 300, 61.54938, 91.25767, 364.4136},
      {"Alcohols5Heat", 300, 67.57196, 89.39439, 194.5014},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh();
    SetUpCase(k.name);
    Case.Max_Iter[Case.H_Method == 1 ? 2 : 1] = k.iterationLimit;
    DistSolver s;
    s.Run();
    ASSERT_EQ(s.Outcome().status, DistRunStatus::Converged) << Dist_Outcome_Text(s.Outcome());
    const int nt = Case.NT;
    EXPECT_NEAR(Case.Tray_T[1], k.top, 1e-4);
    EXPECT_NEAR(Case.Tray_T[nt], k.bottom, 1e-4);
    EXPECT_NEAR(Case.Tray_V[nt], k.vBottom, 1e-3);
    // The stored vapour is in equilibrium with the stored liquid at the stored temperature.
    for (int j = 1; j <= nt; ++j) {
      double x[kMaxComp + 1]{}, xn[kMaxComp + 1]{}, sum = 0;
      for (int i = 1; i <= Case.NC; ++i) sum += x[i] = Case.Tray_X[i][j];
      EXPECT_NEAR(sum, 1.0, 1e-8) << "stage " << j;
      for (int i = 1; i <= Case.NC; ++i) xn[i] = x[i] / sum;
      ActivityCoeff_Select(xn);
      for (int i = 1; i <= Case.NC; ++i) {
        const double kValue = Case.Gamma[i] * Antoine_Psat(i, Case.Tray_T[j]) / (Case.Tray_P[j] * kMmHgPerMPa);
        EXPECT_NEAR(Case.Tray_Y[i][j], kValue * x[i], 1e-9) << "stage " << j << " component " << i;
      }
    }
  }
}

TEST_F(DistColumnSet, EquilibriumCheckCatchesAVapourOffKTimesX) {
  Fresh();
  SetUpCase("Alcohols5");
  DistSolver s;
  s.Run();
  ASSERT_EQ(s.Outcome().status, DistRunStatus::Converged);
  ASSERT_TRUE(Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], false).balanced);
  // A vapour that is the damped K times x, off by 2.7e-3 as the creeping run
  // left it, while the sum of K x still holds: not a solution. (The top vapour
  // of a total condenser enters no balance, so only its equilibrium tells.)
  Case.Tray_Y[2][1] += 2.7e-3;
  Case.Tray_Y[5][1] -= 2.7e-3;
  const DistResidualReport r = Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], false);
  EXPECT_FALSE(r.balanced);
  EXPECT_EQ(r.worst.kind, DistResidualKind::Equilibrium);
  EXPECT_EQ(r.worst.stage, 1);
  EXPECT_NEAR(r.worst.value, 2.7e-3, 1e-6);
}

TEST_F(DistColumnSet, BalanceOffByAFewTimesTheCriterionIsNotASolution) {
  Fresh();
  SetUpCase("Alcohols5");
  DistSolver s;
  s.Run();
  ASSERT_EQ(s.Outcome().status, DistRunStatus::Converged);
  // A key component's liquid on a middle stage off by three times the
  // criterion of its own flow: a profile like that ended runs as converged a
  // hundredth of a kelvin off the solution while ten times the criterion was
  // allowed.
  const int j = Case.NT / 2;
  int key = 1;
  for (int i = 2; i <= Case.NC; ++i)
    if (Case.Tray_X[i][j] > Case.Tray_X[key][j]) key = i;
  const double off = 3 * Case.Conv_Crit[1];
  Case.Tray_X[key][j] *= 1 + off;
  Case.Tray_Y[key][j] *= 1 + off;
  const DistResidualReport r = Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], false);
  EXPECT_FALSE(r.balanced);
  EXPECT_EQ(r.worst.kind, DistResidualKind::Component);
  EXPECT_GT(r.worst.value, Case.Conv_Crit[1]);
}

TEST_F(DistColumnSet, RunStoppedAtItsLimitStoresTheVapourInEquilibrium) {
  Fresh();
  SetUpCase("Alcohols4");
  Case.Max_Iter[2] = 0;
  Case.Language = 1;
  DistSolver s;
  s.Run();
  const DistRunOutcome& o = s.Outcome();
  ASSERT_EQ(o.status, DistRunStatus::IterationLimit);
  EXPECT_NE(Dist_Outcome_Text(o).find("; largest residual "), std::string::npos) << Dist_Outcome_Text(o);
  EXPECT_GT(o.worst.value, o.worst.limit);
  // Each stage at the bubble point of its liquid, its vapour K times that liquid.
  for (int j = 1; j <= Case.NT; ++j) {
    double x[kMaxComp + 1]{}, sum = 0;
    for (int i = 1; i <= Case.NC; ++i) x[i] = Case.Tray_X[i][j];
    EXPECT_NEAR(T_Bubble_Mix(Case.Tray_T[j], Case.Tray_P[j], x), Case.Tray_T[j], 1e-4) << j;
    for (int i = 1; i <= Case.NC; ++i) {
      EXPECT_NEAR(Case.Tray_Y[i][j], Case.K_Value[i] * x[i], 1e-9) << j;
      sum += Case.Tray_Y[i][j];
    }
    EXPECT_NEAR(sum, 1.0, 1e-5) << j;
  }
}
}  // namespace

namespace {

TEST_F(DistColumnSet, TraceOffItsOwnBalanceIsNotConverged) {
  // Toluene at 1e-14 in the top stages of a sharp split: half again of it is
  // nothing beside the feed, but it is half its own balance.
  Fresh();
  SetUpCase("BenzeneToluene80");
  DistSolver s;
  s.Run();
  ASSERT_EQ(s.Outcome().status, DistRunStatus::Converged) << Dist_Outcome_Text(s.Outcome());
  ASSERT_LT(Case.Tray_X[2][1], 1e-12);
  ASSERT_TRUE(Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], false).balanced);
  for (int j = 1; j <= 3; ++j) {
    Case.Tray_X[2][j] *= 1.5;
    Case.Tray_Y[2][j] *= 1.5;
  }
  const DistResidualReport r = Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], false);
  EXPECT_FALSE(r.balanced);
  EXPECT_EQ(r.worst.kind, DistResidualKind::Component);
  EXPECT_EQ(r.worst.component, 2);
  EXPECT_LE(r.worst.stage, 4);
  EXPECT_GT(r.worst.value, 0.1);
  Case.Language = 1;
  EXPECT_NE(Dist_Residual_Text(r.worst).find("balance of Toluene on stage " + std::to_string(r.worst.stage) +
                                             " per unit of its own flow"),
            std::string::npos)
      << Dist_Residual_Text(r.worst);
}

// A run that ends on a correction is judged from the correction's own
// evaluation of the state it stored (its K-values and enthalpies): that must
// say what evaluating the stored arrays afresh says, and still see a vapour
// moved off its equilibrium.
TEST_F(DistColumnSet, CheckFromTheCorrectionsEvaluationMatchesAFreshOne) {
  int compared = 0;
  for (const ColumnSetCase& k : Column_Case_Set()) {
    if (!k.feasible) continue;
    SCOPED_TRACE(k.name);
    Fresh();
    k.setUp();
    DistSolver s;
    s.Run();
    if (s.Outcome().status != DistRunStatus::Converged || s.Outcome().newtonIterations == 0 || Case.K_Method >= 4)
      continue;
    ++compared;
    const bool heat = Case.H_Method == 1;
    const DistResidualReport fresh = Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], heat, false);
    const DistResidualReport shared = Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], heat, true);
    EXPECT_TRUE(fresh.balanced);
    EXPECT_TRUE(shared.balanced);
    // Both evaluate a state whose residuals are some millionths of their
    // allowance, where the two routes round apart by as much again.
    EXPECT_NEAR(shared.worst.value / shared.worst.limit, fresh.worst.value / fresh.worst.limit, 1e-5);
    const int j = Case.NT / 2;
    Case.Tray_Y[1][j] *= 1.01;
    EXPECT_FALSE(Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], heat, true).balanced);
  }
  EXPECT_GE(compared, 40);
}

TEST_F(DistColumnSet, AtTheDefaultLimitsASharpSplitIsSolvedOrSaysHowFarOff) {
  for (const char* name : {"HeptaneOctane80", "BenzeneToluene80Heat", "Eight", "EthanolWaterNrtl60"}) {
    SCOPED_TRACE(name);
    Fresh();
    SetUpCase(name);
    Case.Max_Iter[1] = 20;
    Case.Max_Iter[2] = 30;
    DistSolver s;
    s.Run();
    const DistRunOutcome& o = s.Outcome();
    if (o.status == DistRunStatus::Converged) {
      EXPECT_TRUE(Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], Case.H_Method == 1).balanced);
      continue;
    }
    ASSERT_EQ(o.status, DistRunStatus::IterationLimit);
    // How far off: the worst residual, named in the text. It may lie within
    // the check's allowance: the corrections call a run converged only at
    // the floor rounding leaves, and a front in a pinched section can stand
    // kelvins off while every balance is within the allowance.
    const std::string residual = Dist_Residual_Text(o.worst, false);
    EXPECT_FALSE(residual.empty());
    EXPECT_NE(Dist_Outcome_Text(o).find(residual), std::string::npos) << Dist_Outcome_Text(o);
    EXPECT_GT(o.worst.value, 0.0);
  }
}

TEST_F(DistColumnSet, SharpSplitsAndEightComponentsReachTheIndependentSolution) {
  // Stage temperatures, degC, of tools/column/column_newton.py (all stage
  // equations at once, each component balance to 1e-12 of its own flow) and,
  // for the middle stages, of column_exact.py (the same equations in 45-digit
  // arithmetic). In the first two the distillate is exactly the light feed:
  // the key leaks (about 1e-12 kmol/h) are then below the rounding of the key
  // balances, and the front between the pinched sections may stand anywhere
  // between the profiles of a distillate 1e-9 kmol/h lower and higher (83.1
  // and 108.7 C at stage 39 of the first) with every balance solved to
  // rounding, so only their ends are compared (stage 0). A distillate off the
  // light feed has one profile, and its steepest stage is compared.
  const struct {
    const char* name;
    int stage;
    double top, middle, bottom, tolerance;
  } cases[] = {
      {"BenzeneToluene80", 0, 80.14970, 0, 113.81007, 1e-4},
      {"HeptaneOctane80", 0, 98.49318, 0, 129.18250, 1e-4},
      {"BenzeneToluene80Distillate45", 78, 80.149698, 101.348690, 109.834912, 1e-5},
      {"HeptaneOctane40Reflux13Heat", 39, 100.235826, 123.786367, 125.828019, 1e-5},
      {"Eight", 17, 58.64248, 65.01564, 90.42921, 1e-5},  // never converged before
      {"EightMaterialOnly", 17, 58.64252, 65.09531, 90.42928, 1e-5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh();
    SetUpCase(k.name);
    DistSolver s;
    s.Run();
    ASSERT_EQ(s.Outcome().status, DistRunStatus::Converged) << Dist_Outcome_Text(s.Outcome());
    EXPECT_NEAR(Case.Tray_T[1], k.top, k.tolerance);
    if (k.stage > 0) {
      EXPECT_NEAR(Case.Tray_T[k.stage], k.middle, k.tolerance);
    }
    EXPECT_NEAR(Case.Tray_T[Case.NT], k.bottom, k.tolerance);
  }
}

// Two feeds, the lower one 78 % vapour, R 1.35 x minimum: a heat-pass sweep
// from the material pass's profile sends the vapour flow of stage 28 below
// zero, although the column has a solution with every flow positive (top
// 22.2200 C, bottom 104.9713 C by an independent steady-state solve). Such a
// sweep is not taken: the corrections go on from the state before it, every
// iterate keeps its flows positive, and the run reaches that solution.
TEST_F(DistColumnSet, ASweepThatTurnsAFlowNegativeIsNotTakenAndTheRunGoesOn) {
  Fresh();
  Dist_Initial_set();
  Case.Data_File = VZ_SOURCE_DIR "/tests/continuous/data/six-hydrocarbons-two-feeds.dat";
  ASSERT_TRUE(Read_Dist_Data());
  Case.Data_Dir = dir_.string();
  Case.Max_Iter[1] *= 10;
  Case.Max_Iter[2] *= 10;
  Initial_Composition_set();
  Initial_Profile_set();
  DistSolver s(false);
  int negative = 0;
  s.Run([&](const DistIterationReport&) {
    DistNegativeFlow n;
    negative += Dist_Find_Negative_Flow(n);
  });
  EXPECT_EQ(negative, 0);
  ASSERT_EQ(s.Outcome().status, DistRunStatus::Converged) << Dist_Outcome_Text(s.Outcome());
  EXPECT_NEAR(Case.Tray_T[1], 22.2200, 0.01);
  EXPECT_NEAR(Case.Tray_T[Case.NT], 104.9713, 0.01);
  EXPECT_TRUE(Dist_Column_Residuals(Case.Conv_Crit[1], Case.Conv_Crit[2], true).balanced);
}

// Case files users sent because their typed estimates (the pure boiling
// points of the lightest and heaviest component) did not solve them: each
// must converge at the limits saved in it on the solution an independent
// steady-state solve gives (top and bottom temperatures).
TEST_F(DistColumnSet, CaseFilesConvergeFromTheirSavedEstimatesAtTheirOwnLimits) {
  struct File {
    const char* name;
    double top, bottom;
  };
  const File files[] = {
      {"six-hydrocarbons-two-feeds.dat", 22.2200, 104.9713},
      {"seven-hydrocarbons-hot-and-cold-feeds.dat", -8.3973, 138.5947},
      {"light-and-heavy-ends-ideal.dat", 65.0779, 225.2219},
      {"alcohols-water-wilson-74-stages.dat", 56.2923, 70.0951},
      {"acetone-water-nrtl.dat", 56.2764, 92.9536},
  };
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    Fresh();
    Dist_Initial_set();
    Case.Data_File = std::string(VZ_SOURCE_DIR "/tests/continuous/data/") + f.name;
    ASSERT_TRUE(Read_Dist_Data());
    Case.Data_Dir = dir_.string();
    Dist_Material_Balance();
    Initial_Composition_set();
    Initial_Profile_set();
    DistSolver s(false);
    s.Run();
    ASSERT_EQ(s.Outcome().status, DistRunStatus::Converged) << Dist_Outcome_Text(s.Outcome());
    EXPECT_NEAR(Case.Tray_T[1], f.top, 1e-4);
    EXPECT_NEAR(Case.Tray_T[Case.NT], f.bottom, 1e-4);
  }
}

}  // namespace
