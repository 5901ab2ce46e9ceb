// Random feasible columns (tools/column): the generator, its independent
// reference, and the engine judged on a small fixed sample of them from the
// estimates a user might type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ColumnGenerator.h"
#include "ColumnJudge.h"
#include "ColumnReference.h"
#include "continuous/DistDefaults.h"
#include "continuous/DistInitialProfile.h"
#include "continuous/DistSolver.h"
#include "core/model/CalcMessages.h"
#include "core/model/CaseData.h"
#include "core/thermo/Thermo.h"

namespace {

constexpr uint64_t kSeed = 7;

class GeneratedColumns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tables_ = std::make_unique<ComponentTables>(VZ_DATA_DIR); }
  static void TearDownTestSuite() { tables_.reset(); }
  void SetUp() override { previous_ = Set_Calc_Message_Handler([](const std::string&) {}); }
  void TearDown() override { Set_Calc_Message_Handler(previous_); }

  static const ComponentTables& Tables() { return *tables_; }

  // `col` run from the first `estimates` of the six estimate pairs at
  // `factor` times the default limits, each run judged by `check`.
  template <class Check>
  static void RunEstimates(const GenColumn& col, int factor, int estimates, Check check) {
    Lay_Column(col, 50, 100);
    const RefProfile ref = Reference_Solve(col);
    ASSERT_TRUE(Reference_Feasible(ref)) << ref.why;
    for (int e = 0; e < estimates; ++e) {
      double t1, t2;
      Estimate_Pair(e, col, ref, t1, t2);
      SCOPED_TRACE(Estimate_Name(e));
      check(Run_Engine(col, ref, t1, t2, factor));
    }
  }

  // Every run must converge on the reference.
  static void ExpectOnTheReference(const GenColumn& col, int factor, int estimates = kEstimateCount) {
    RunEstimates(col, factor, estimates, [](const EngineRun& r) {
      EXPECT_EQ(r.verdict, Verdict::Ok) << r.status << " after " << r.iterations;
    });
  }

  // The first `count` feasible cases from `first` on with at most `size`
  // stages times components (a fixed rule, not a chosen list).
  static std::vector<std::pair<GenColumn, RefProfile>> Sample(int first, int count, int size) {
    std::vector<std::pair<GenColumn, RefProfile>> out;
    for (int i = first; static_cast<int>(out.size()) < count && i < first + 400; ++i) {
      GenColumn col = Generate_Column(Tables(), kSeed, i);
      if (col.nt * static_cast<int>(col.comps.size()) > size) continue;
      Lay_Column(col, 50, 100);
      RefProfile ref = Reference_Solve(col);
      if (Reference_Feasible(ref)) out.emplace_back(std::move(col), std::move(ref));
    }
    return out;
  }

 private:
  static std::unique_ptr<ComponentTables> tables_;
  CalcMessageHandler previous_;
};

std::unique_ptr<ComponentTables> GeneratedColumns::tables_;

TEST_F(GeneratedColumns, AreReproducibleAndIndependentOfOneAnother) {
  std::set<uint64_t> hashes;
  std::set<int> stageCounts;
  int sameAsNext = 0;
  GenColumn previous;
  for (int i = 0; i < 40; ++i) {
    const GenColumn a = Generate_Column(Tables(), kSeed, i);
    const GenColumn again = Generate_Column(Tables(), kSeed, i);
    EXPECT_EQ(a.Hash(), again.Hash()) << a.Describe();
    EXPECT_EQ(a.Describe(), again.Describe());
    hashes.insert(a.Hash());
    stageCounts.insert(a.nt);
    // Neighbouring cases are no shifted copies of one random sequence.
    if (i > 0 && a.nt == previous.nt && a.distillate == previous.distillate) ++sameAsNext;
    previous = a;
  }
  EXPECT_EQ(hashes.size(), 40u);
  EXPECT_GE(stageCounts.size(), 20u);
  EXPECT_EQ(sameAsNext, 0);
  EXPECT_NE(Generate_Column(Tables(), kSeed, 3).Hash(), Generate_Column(Tables(), kSeed + 1, 3).Hash());
}

TEST_F(GeneratedColumns, CoverTheFamiliesUsersReach) {
  std::set<int> models, heat, states;
  int binaries = 0, many = 0, short_ = 0, tall = 0, twoFeeds = 0, traces = 0, sharp = 0, loose = 0, drop = 0;
  std::set<std::string> feedStates;
  for (int i = 0; i < 120; ++i) {
    const GenColumn c = Generate_Column(Tables(), kSeed, i);
    const int nc = static_cast<int>(c.comps.size());
    ASSERT_GE(nc, 2) << c.Describe();
    ASSERT_LE(nc, 8);
    ASSERT_GE(c.nt, 8);
    ASSERT_LE(c.nt, 120);
    ASSERT_GT(c.reflux, c.refluxMin) << c.Describe();
    ASSERT_LE(c.reflux, 10.01 * c.refluxMin) << c.Describe();
    ASSERT_GT(c.distillate, 0);
    for (int k = 1; k < nc; ++k) ASSERT_LE(c.comps[k - 1].tb, c.comps[k].tb) << "lightest first";
    for (const GenFeed& f : c.feeds) {
      ASSERT_GE(f.stage, 2);
      ASSERT_LE(f.stage, c.nt - 1);
      double s = 0;
      for (double z : f.z) s += z;
      ASSERT_NEAR(s, 1, 1e-12);
      feedStates.insert(f.state);
    }
    models.insert(c.kMethod);
    heat.insert(c.hMethod);
    binaries += nc == 2;
    many += nc >= 6;
    short_ += c.nt <= 15;
    tall += c.nt >= 80;
    twoFeeds += c.feeds.size() == 2;
    traces += c.trace >= 0;
    sharp += c.sharp;
    loose += !c.sharp;
    drop += c.pBottom > c.pTop;
  }
  EXPECT_EQ(models, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(heat, (std::set<int>{0, 1}));
  EXPECT_EQ(feedStates, (std::set<std::string>{"subcooled", "liquid", "part", "vapour", "superheated"}));
  for (int n : {binaries, many, short_, tall, twoFeeds, traces, sharp, loose, drop}) EXPECT_GE(n, 5);
}

// The reference solves its cases to its tolerance with the flows the engine
// lays for the same specification (constant molal overflow), and its residual
// tells a solution from a profile half a tenth of a kelvin off it.
TEST_F(GeneratedColumns, ReferenceSolvesTheSpecificationTheEngineLays) {
  const auto sample = Sample(0, 8, 200);
  ASSERT_EQ(sample.size(), 8u);
  int overflow = 0;
  for (const auto& [col, ref] : sample) {
    SCOPED_TRACE(col.Describe());
    EXPECT_LT(ref.residual, kReferenceTolerance);
    EXPECT_LT(Reference_Residual(col, ref), kReferenceTolerance);
    Lay_Column(col, 50, 100);
    if (col.hMethod == 0) {
      ++overflow;
      for (int j = 1; j <= col.nt; ++j) {
        EXPECT_NEAR(ref.L[j - 1], Case.Tray_L[j], 1e-9 * (1 + ref.L[j - 1])) << "stage " << j;
        if (j > 1) {
          EXPECT_NEAR(ref.V[j - 1], Case.Tray_V[j], 1e-9 * (1 + ref.V[j - 1])) << "stage " << j;
        }
      }
    }
    // Each component's feed leaves in the products.
    for (size_t i = 0; i < col.comps.size(); ++i) {
      double fed = 0;
      for (const GenFeed& f : col.feeds) fed += f.flow * f.z[i];
      const double out = col.distillate * ref.x.front()[i] + ref.L.back() * ref.x.back()[i];
      EXPECT_NEAR(out, fed, 1e-8 * std::max(fed, 1e-3)) << col.comps[i].name;
    }
    RefProfile off = ref;
    off.T[col.nt / 2] += 0.05;
    EXPECT_GT(Reference_Residual(col, off), kOtherSolution);
  }
  EXPECT_GT(overflow, 0);
}

// The project's own Example-1 (Wilson, heat balance) read back as a column:
// the reference and the engine agree on every stage, and the first estimate
// pair is each end component's own boiling point at its end's pressure.
TEST_F(GeneratedColumns, ReferenceAndEngineAgreeOnExample1) {
  Dist_Example1_set();
  GenColumn col;
  std::string why;
  ASSERT_TRUE(Column_From_Case(col, why)) << why;
  const RefProfile ref = Reference_Solve(col);
  ASSERT_TRUE(Reference_Feasible(ref)) << ref.why;
  Dist_Example1_set();
  Initial_Composition_set();
  Initial_Profile_set();
  DistSolver solver(false);
  ASSERT_EQ(solver.Run().status, DistRunStatus::Converged);
  for (int j = 1; j <= col.nt; ++j) {
    EXPECT_NEAR(Case.Tray_T[j], ref.T[j - 1], 1e-4) << "stage " << j;
    if (j > 1 && j < col.nt) {
      EXPECT_NEAR(Case.Tray_L[j], ref.L[j - 1], 1e-4 * ref.L[j - 1]) << "stage " << j;
    }
  }
  double t1, t2;
  Estimate_Pair(0, col, ref, t1, t2);
  Lay_Components(col);
  // Methanol boils first at the top, water last at the bottom (typed to 0.01 K).
  EXPECT_NEAR(Antoine_Psat(1, t1), col.pTop, 5e-4 * col.pTop);
  EXPECT_NEAR(Antoine_Psat(3, t2), col.pBottom, 5e-4 * col.pBottom);
  EXPECT_GT(t2, t1 + 30);

  // What the reference does not model is refused, not solved as something else.
  Dist_Example1_set();
  Case.N_LiqSC = 1;
  Case.LiqSC_Stage[1] = 3;
  Case.LiqSC_Flow[1] = 10;
  EXPECT_FALSE(Column_From_Case(col, why));
  Dist_Example1_set();
  Case.Tray_Press[7] = 770;
  EXPECT_FALSE(Column_From_Case(col, why));
}

// What users must be able to trust on columns nobody tuned to: no run ends
// "Converged" off the solution and no feasible case ends "Infeasible", from
// each of the six estimate pairs, at the default limits and (where those end
// short) at ten times them.
TEST_F(GeneratedColumns, EngineNeverConvergesOffTheSolutionNorCallsAFeasibleCaseInfeasible) {
  const auto sample = Sample(100, 14, 300);
  ASSERT_EQ(sample.size(), 14u);
  int converged = 0, runs = 0;
  for (const auto& [col, ref] : sample) {
    for (int e = 0; e < kEstimateCount; ++e) {
      double t1, t2;
      Estimate_Pair(e, col, ref, t1, t2);
      for (int factor : {1, 10}) {
        const EngineRun r = Run_Engine(col, ref, t1, t2, factor);
        ++runs;
        SCOPED_TRACE(col.Describe() + " from " + Estimate_Name(e) + " x" + std::to_string(factor) + ": " + r.status);
        EXPECT_NE(r.verdict, Verdict::False) << "max deviation " << r.deviation << " K, residual " << r.residual;
        EXPECT_NE(r.verdict, Verdict::Infeasible);
        converged += r.verdict == Verdict::Ok;
        if (r.status == "Converged") break;  // ten times the limits run the same iterations
      }
    }
  }
  EXPECT_GT(converged, 0) << runs << " runs";
}

// A column whose sweeps reach a false pinch: every stage above the feed holds
// the light component alone (the next one at 1e-35), so the balances' product
// rates ask for a split correction theta near 1e-35, far beyond e^-60. The
// correction must find it wherever it lies: without it the sweeps stand still
// and the corrections creep, at the default limits from every estimate.
TEST_F(GeneratedColumns, ASplitCorrectionFarBeyondItsUsualRangeIsFound) {
  const GenColumn col = Generate_Column(Tables(), 1, 60);
  ASSERT_EQ(col.kMethod, 1);
  ASSERT_EQ(col.hMethod, 0);
  ExpectOnTheReference(col, 1);
}

// A heat-balance column whose first-pass sweeps stood still off the balances
// before the step limits acted on the composition of a stage where they cut
// every fraction alike: every stage above the bottom kept the feed's
// composition, and the change test was met with a balance error of 6 (a pass
// that is no start for the heat pass: the corrections take such a one on).
// Its sweeps now reach the solution's neighbourhood in seven.
TEST_F(GeneratedColumns, AFirstPassWhoseSweepsStandStillOffTheBalancesIsNotCalledDone) {
  const GenColumn col = Generate_Column(Tables(), 1, 225);
  ASSERT_EQ(col.hMethod, 1);
  ExpectOnTheReference(col, 1);
}

// The heaviest of seven components (1,4-butanediol) is fed low in a tall
// column: at its top its fraction is 5e-311, and some stages below that it
// falls under the smallest double. The corrections' residuals reach rounding
// while its own balances at the top are still wholly off (1e-96 where the
// balances give 5e-311); solving them directly must accept the fractions that
// underflow to 0 on the way.
TEST_F(GeneratedColumns, ATraceThatUnderflowsOnTheWayIsStillSolvedOnItsOwnBalance) {
  const GenColumn col = Generate_Column(Tables(), 2, 42);
  ASSERT_EQ(col.comps.size(), 7u);
  ExpectOnTheReference(col, 10, 1);
}

// A binary at nine times its minimum reflux (acrylonitrile / ethylbenzene by
// Wilson, 24 stages, the feed a superheated vapour), started from uniform
// compositions: the balances' values on a stage summed to 1e-7 while K-values
// and profile disagreed, the step limits cut every fraction by the same 80 %
// and the normalisation undid it, so 18 of 24 stages kept the feed's
// composition through every sweep and the corrections needed 25 iterations
// from there. On such a stage the limits act on its composition.
TEST_F(GeneratedColumns, SweepStepLimitsActOnTheCompositionsNotOnTheBalancesScale) {
  const GenColumn col = Generate_Column(Tables(), 5, 254);
  ASSERT_EQ(col.kMethod, 2);
  ASSERT_EQ(col.nt, 24);
  ExpectOnTheReference(col, 1);
}

// An ideal column at constant molal overflow (isoprene, n-nonane and a trace
// of isobutylbenzene on 19 stages, the feed a saturated vapour on stage 4),
// started from the feed's composition: the product-split correction scaled
// the balances' values to a stage sum of 0.11, the step limit cut isoprene's
// fall to 80 %, and the normalisation scaled it back to within 5 % of where it
// was, n-nonane's value lying just inside its own limit. The stripping section
// kept the feed's composition, its front leaving the bottom one stage per
// sweep: 35 iterations from every estimate. Where the normalisation would
// undo a limited step, the limits act on the stage's composition.
TEST_F(GeneratedColumns, ANormalisationThatWouldUndoOneLimitedStepLetsTheLimitsActOnTheComposition) {
  const GenColumn col = Generate_Column(Tables(), 130, 186);
  ASSERT_EQ(col.kMethod, 1);
  ASSERT_EQ(col.hMethod, 0);
  ASSERT_EQ(col.nt, 19);
  ExpectOnTheReference(col, 1);
}

// An ideal binary with the heat balance at a reflux of 0.075 (methylal and
// 1-hexanol on 9 stages): the enthalpy balances carry the internal reflux far
// from the constant molal one, and the pseudo-time steps of the heat pass moved
// stage temperatures by 20 K each, the iteration limit reached from every
// estimate even at ten times the limits. The enthalpy balances hold the stage
// temperatures in pseudo-time as well.
TEST_F(GeneratedColumns, AHeatPassFarFromConstantMolalOverflowIsHeldByTheEnthalpyBalances) {
  const GenColumn col = Generate_Column(Tables(), 39, 129);
  ASSERT_EQ(col.kMethod, 1);
  ASSERT_EQ(col.hMethod, 1);
  ASSERT_EQ(col.nt, 9);
  ExpectOnTheReference(col, 1);
}

// Diisopropyl ether and water on 22 stages (NRTL, constant molal overflow):
// on their way the corrections meet stage liquids that would split, where a
// single liquid is unstable and a short pseudo-time step drives the stage's
// composition away from the steady state instead of toward it. Three of six
// estimates reached the limit even at ten times the limits. Pseudo-time steps
// take such a liquid's activity derivatives only as far as it would be stable.
TEST_F(GeneratedColumns, PseudoTimeCrossesStageLiquidsThatWouldSplit) {
  const GenColumn col = Generate_Column(Tables(), 6, 6);
  ASSERT_EQ(col.kMethod, 3);
  ASSERT_EQ(col.hMethod, 0);
  ASSERT_EQ(col.nt, 22);
  ExpectOnTheReference(col, 10);
}

// Seven components (Wilson, constant molal overflow, 25 stages) with a second
// steady state about 20 K below the reference's, where the runs end. With the
// weights the corrections laid where a trace stood higher, that trace's
// balance showed at rounding while on its own flow it stood at 2e-5: the run
// ended there, off the stage equations by the reference's measure. The floor
// of the residuals is judged with each balance on its own scale.
TEST_F(GeneratedColumns, TheFloorOfTheResidualsHoldsEveryTraceOnItsOwnFlow) {
  const GenColumn col = Generate_Column(Tables(), 79, 223);
  ASSERT_EQ(col.kMethod, 2);
  ASSERT_EQ(col.hMethod, 0);
  ASSERT_EQ(col.nt, 25);
  RunEstimates(col, 1, kEstimateCount, [](const EngineRun& r) {
    ASSERT_EQ(r.status, "Converged");
    EXPECT_NE(r.verdict, Verdict::False) << "residual " << r.residual;
  });
}

// A five-component Wilson column at constant molal overflow on 66 stages:
// chord steps, judged on the kept residual weights, carried a trace from 1e-5
// to 0.38 of its own flow off its balance while those weights showed the
// residuals falling to 3e-11, and every estimate reached the iteration limit.
// A chord step that raises the residuals on their own scale gives way to a
// fresh linearisation.
TEST_F(GeneratedColumns, AChordStepThatLeavesATraceOffItsOwnBalanceGivesWay) {
  const GenColumn col = Generate_Column(Tables(), 3, 407);
  ASSERT_EQ(col.kMethod, 2);
  ASSERT_EQ(col.hMethod, 0);
  ASSERT_EQ(col.nt, 66);
  ExpectOnTheReference(col, 1);
}

// An ideal binary on ten stages at a reflux a quarter above its minimum: its
// second heat sweep raised the balance error and its third drove a flow below
// zero. From the state before that third sweep the corrections dried up a
// stage's liquid and stood there, even at ten times the limits; from the best
// sweep of the pass they converge.
TEST_F(GeneratedColumns, ASweepThatDrivesAFlowNegativeHandsOverTheBestSweepsProfile) {
  const GenColumn col = Generate_Column(Tables(), 28, 33);
  ASSERT_EQ(col.kMethod, 1);
  ASSERT_EQ(col.hMethod, 1);
  ASSERT_EQ(col.nt, 10);
  ExpectOnTheReference(col, 1);
}

// A Wilson binary on 12 stages without the enthalpy balances: the last
// correction within the default limits, a chord step of 1.3e-4 K, cut the
// residual from 5.7e-6 to 1.8e-8 and left the stages 3.7e-7 K off the
// reference, yet every estimate ended "not converged": the residual stood
// above the limit to which a fast step's estimate of what it leaves is trusted.
TEST_F(GeneratedColumns, AFastStepsEstimateEndsAMaterialPassAboveTheRoundingFloor) {
  const GenColumn col = Generate_Column(Tables(), 103, 34);
  ASSERT_EQ(col.kMethod, 2);
  ASSERT_EQ(col.hMethod, 0);
  ASSERT_EQ(col.nt, 12);
  ExpectOnTheReference(col, 1);
}

// A Wilson column of five components on 53 stages without the enthalpy
// balances: every estimate used up the default limits one chord step short of
// the floor, its stages 3e-7 K off the reference and methanol at the bottom
// 1.1e-4 of its own flow off its balance. Solved there on its own balance,
// the check accepts the profile and the Newton step from it moves no stage by
// more than 3e-7 K.
TEST_F(GeneratedColumns, ARunOutOfIterationsOnItsSolutionIsConverged) {
  const GenColumn col = Generate_Column(Tables(), 33, 217);
  ASSERT_EQ(col.kMethod, 2);
  ASSERT_EQ(col.hMethod, 0);
  ASSERT_EQ(col.nt, 53);
  ExpectOnTheReference(col, 1);
}

// An NRTL column of six components on 29 stages with the heat balance, a
// trace of aniline falling to 1e-300 at the top: its heat pass found no
// Newton step (the top stage's block read as singular), took pseudo-time steps
// only at theta 65 and below, and crept at theta 1 to the limit from four
// estimates, 2e-4 K off the reference. At ten times the limits the longer
// first pass leaves rows whose largest entry is below the smallest normal
// double: their scale must stay finite.
TEST_F(GeneratedColumns, ATraceAtTheEdgeOfTheDoublesLeavesTheHeatPassItsNewtonSteps) {
  const GenColumn col = Generate_Column(Tables(), 46, 198);
  ASSERT_EQ(col.kMethod, 3);
  ASSERT_EQ(col.hMethod, 1);
  ASSERT_EQ(col.nt, 29);
  ExpectOnTheReference(col, 1);
  ExpectOnTheReference(col, 10);
}

// An NRTL column of eight components with water and aniline on 55 stages
// with the heat balance: its heat pass found a block singular at every try,
// Newton's and pseudo-time's, to the limit from every estimate, at any limit.
// Aniline at 1e-303 on stage 20 (1e-88 on the stage below) leaves the column
// of its ln x there near 1e-300, while its balance's row is held up by the
// stage below.
TEST_F(GeneratedColumns, AComponentAtTheEdgeOfTheDoublesOnOneStageLeavesItsBlockRegular) {
  const GenColumn col = Generate_Column(Tables(), 6, 96);
  ASSERT_EQ(col.kMethod, 3);
  ASSERT_EQ(col.hMethod, 1);
  ASSERT_EQ(col.nt, 55);
  ExpectOnTheReference(col, 1);
}

// A heat column whose last pass stood at rounding with a trace off its own
// balance by 1.4e-4 of its flow at the bottom stage: above the check's
// criterion, below ten times it, from which such a component was solved
// directly, and out of the corrections' sight. Five estimates took 7 to 14
// corrections there (21 to 28 iterations); solved directly, every one ends
// after 4.
TEST_F(GeneratedColumns, TheLastPassSolvesEveryTraceTheCheckRejects) {
  const GenColumn col = Generate_Column(Tables(), 43, 5);
  ASSERT_EQ(col.hMethod, 1);
  RunEstimates(col, 1, kEstimateCount, [](const EngineRun& r) {
    EXPECT_EQ(r.verdict, Verdict::Ok) << r.status << " after " << r.iterations;
    EXPECT_LE(r.iterations, 16);
  });
}

// An NRTL column of 2-methyl-2-propanol, water and aniline on 56 stages with
// the heat balance: aniline stands at 1e-301 or less on the top stage, its
// vapour below the smallest double. Read as y / x its K was 0 there, the direct solve of
// its balances refused it, and every estimate stood at rounding, aniline off
// its own balance, to the limit. With the model's K it converges at once.
TEST_F(GeneratedColumns, ATraceWhoseVapourUnderflowsIsSolvedWithTheModelsK) {
  const GenColumn col = Generate_Column(Tables(), 53, 32);
  ASSERT_EQ(col.kMethod, 3);
  ASSERT_EQ(col.hMethod, 1);
  ASSERT_EQ(col.nt, 56);
  ExpectOnTheReference(col, 1);
}

// A Wilson binary on 112 stages at nearly total reflux: its heat sweeps raised
// the balance error from 6.3 to 8.0 and 16, and from the third the corrections
// wandered in pseudo-time at any limit. A sweep that diverges is not taken:
// from the best sweep the corrections converge within the default limits.
TEST_F(GeneratedColumns, ADivergingHeatSweepHandsOverTheBestSweepsProfile) {
  const GenColumn col = Generate_Column(Tables(), 9, 81);
  ASSERT_EQ(col.kMethod, 2);
  ASSERT_EQ(col.hMethod, 1);
  ASSERT_EQ(col.nt, 112);
  ExpectOnTheReference(col, 1);
}

// An NRTL column of five components with heat balances on 69 stages whose
// material pass runs out in pseudo-time: with nothing holding the stage
// temperatures there, it handed the heat pass a profile from which no
// estimate converged within the default limits. With each temperature held
// by its bubble-point condition, the heat pass converges from every estimate.
TEST_F(GeneratedColumns, ThePseudoTimeOfAMaterialPassHoldsTheStageTemperatures) {
  const GenColumn col = Generate_Column(Tables(), 69, 116);
  ASSERT_EQ(col.kMethod, 3);
  ASSERT_EQ(col.hMethod, 1);
  ASSERT_EQ(col.nt, 69);
  ExpectOnTheReference(col, 1);
}

// An ideal six-component column at constant molal overflow whose corrections
// start 50 K off on some stages: steps that raised a light component's
// fraction to 3 on a stage put its bubble point far below the column, and the
// iteration limit was reached from every estimate (27 iterations were needed).
// No mole fraction steps beyond 1.
TEST_F(GeneratedColumns, NoMoleFractionIsSteppedBeyondOne) {
  const GenColumn col = Generate_Column(Tables(), 3, 441);
  ASSERT_EQ(col.kMethod, 1);
  ASSERT_EQ(col.hMethod, 0);
  ExpectOnTheReference(col, 1);
}

// A heat-balance column whose solution has a vapour flow of 0.19 kmol/h on
// one stage: the pseudo-time steps head that flow toward zero, and cutting the
// whole step to half of it stopped every other stage with it (the iteration
// limit even at ten times the limits). Each flow is held on its own.
TEST_F(GeneratedColumns, AFlowOnItsWayToZeroDoesNotStopTheOtherStages) {
  const GenColumn col = Generate_Column(Tables(), 3, 252);
  ASSERT_EQ(col.hMethod, 1);
  ExpectOnTheReference(col, 1);
}

// An ideal binary on 40 stages at a reflux of 0.47, fed partly vaporised and
// subcooled: in its heat pass the pseudo-time steps carried the flows to 1e20
// times the feed and stages 2,800 K off their solution, and no estimate
// converged even at ten times the limits. A step raises a flow by at most its
// own size or the feed, and keeps each stage within the column's boiling range.
TEST_F(GeneratedColumns, AHeatPassStaysWithinTheColumnsOwnScales) {
  const GenColumn col = Generate_Column(Tables(), 42, 214);
  ASSERT_EQ(col.kMethod, 1);
  ASSERT_EQ(col.hMethod, 1);
  ExpectOnTheReference(col, 10);
}

// Three components on nine stages (acetone a trace in acetonitrile and water)
// whose first sweep lands within 0.1 K of the solution: the sweeps then
// diverge (their balance error from 2e-4 to 2 in eight sweeps, 4 K off), and
// the corrections needed 14 iterations from there, one more than the default
// limits leave. Sweeps that diverge hand over at once.
TEST_F(GeneratedColumns, SweepsThatDivergeHandTheirStartToTheCorrections) {
  const GenColumn col = Generate_Column(Tables(), 1, 149);
  ASSERT_EQ(col.kMethod, 2);
  ASSERT_EQ(col.nt, 9);
  ExpectOnTheReference(col, 1);
}

// A paraffin and an aromatic on 91 stages with heat balances, the feed
// partly vapour: the heat pass's pseudo-time steps carry the heavy component
// onto stages where the weights had been laid with it at 1e-9, and held to
// those weights its balances there rose without end while theta shrank; even
// ten times the limits ran out. Weights laid for a state left far behind are
// laid again.
TEST_F(GeneratedColumns, WeightsLaidForAStateLeftFarBehindAreLaidAgain) {
  const GenColumn col = Generate_Column(Tables(), 4, 487);
  ASSERT_EQ(col.comps.size(), 2u);
  ASSERT_EQ(col.hMethod, 1);
  ExpectOnTheReference(col, 10, 1);
}

// Five aromatics and chlorinated solvents on 105 stages with heat balances,
// the feed a vapour: the first pass ends in the corrections and hands them
// its profile with constant molal flows, which the vapour feed puts far off
// the enthalpy balances. Started there, the heat pass needed 44 iterations
// (beyond the default limits); from the flows its enthalpy balances lay, 14.
TEST_F(GeneratedColumns, TheHeatPassStartsFromFlowsItsEnthalpyBalancesLay) {
  const GenColumn col = Generate_Column(Tables(), 2, 98);
  ASSERT_EQ(col.comps.size(), 5u);
  ASSERT_EQ(col.hMethod, 1);
  ExpectOnTheReference(col, 1);
}

// Ethylamine, water, 1-butanol, cyclohexanol and phenol on 48 stages with heat
// balances: near its solution the Jacobian is close to singular (water and
// butanol are near a split), the Newton steps creep and pseudo-time steps cut
// the residuals by a fifth each, below 1e-7 while the profile still stood
// 0.13 K off. A correction that still moves the stages is not at the floor of
// the residuals: the run must not be called converged there.
TEST_F(GeneratedColumns, ACreepingCorrectionIsNotTakenForTheFloorOfTheResiduals) {
  const GenColumn col = Generate_Column(Tables(), 1, 278);
  ASSERT_EQ(col.kMethod, 2);
  ASSERT_EQ(col.hMethod, 1);
  Lay_Column(col, 50, 100);
  const RefProfile ref = Reference_Solve(col);
  ASSERT_TRUE(Reference_Feasible(ref));
  double t1, t2;
  Estimate_Pair(0, col, ref, t1, t2);
  const EngineRun r = Run_Engine(col, ref, t1, t2, 10);
  SCOPED_TRACE(r.status);
  if (r.status == "Converged") {
    EXPECT_LE(r.deviation, kOffReference);
  }
}

// The comparison with a baseline counts a run as solved only on the reference
// (a false "Converged" there is no solved run to lose), compares iterations
// only over the runs both solve, and matches runs by case fingerprint, estimate
// and limit whatever their order.
TEST(JudgeSummary, CountsLostGainedAndIterationsOverRunsBothSolve) {
  const std::string mine =
      "case,0,h0,1,0,50,90,,10,10,\"ideal heat nc 2 (A,B) nt 10 sharp\"\n"
      "case,1,h1,0,0.1,nan,nan,Newton found no solution,inf,inf,\"NRTL CMO nc 3 (A,B,C) nt 20 loose\"\n"
      "dropped,1,h1,Converged,1e-09,3.5\n"
      "case,2,h2,0,0.1,nan,nan,Newton found no solution,inf,inf,\"NRTL CMO nc 3 (A,B,C) nt 20 loose\"\n"
      "dropped,2,h2,Converged,1e-09,-2\n"
      "run,0,h0,high30,1,Converged,12,0,1e-12,ok\n"
      "run,0,h0,boiling,1,Converged,10,0,1e-12,ok\n"
      "run,0,h0,rounded,1,IterationLimit,21,0,nan,limit\n"
      "run,0,h0,low30,1,Converged,41,0,1e-12,ok\n"
      "run,0,h0,boiling,10,Converged,10,3.5,0.2,FALSE\n"
      "run,0,h0,20-200,1,Converged,10,0.001,0.003,ok\n";
  const std::string base =
      "run,0,h0,boiling,1,Converged,5,0,1e-12,ok\n"
      "run,0,h0,low30,1,Converged,10,0,1e-12,ok\n"
      "run,0,h0,rounded,1,Converged,8,0,1e-12,ok\n"
      "run,0,h0,high30,1,Converged,9,40,3,FALSE\n"
      "run,0,h0,boiling,10,Converged,5,0,1e-12,ok\n"
      "run,0,hX,20-200,1,Converged,3,0,1e-12,ok\n";
  const JudgeSummary j = Summarise_Judge(mine, base);
  EXPECT_EQ(j.cases, 3);
  EXPECT_EQ(j.feasible, 1);
  EXPECT_EQ(j.missed, 1);  // the engine's solution with a negative flow is none
  const LimitSummary& x1 = j.limits[0];
  EXPECT_EQ(x1.runs, 5);
  EXPECT_EQ(x1.ok, 4);
  EXPECT_EQ(x1.matched, 4);  // 20-200 is of another case there
  EXPECT_EQ(x1.lost, 1);     // rounded
  EXPECT_EQ(x1.gained, 1);   // high30: Converged off the solution there
  EXPECT_EQ(x1.iterations, 10 + 41);
  EXPECT_EQ(x1.baselineIterations, 5 + 10);
  EXPECT_DOUBLE_EQ(x1.worstRatio, 4.1);
  EXPECT_EQ(x1.beyond, 1);  // 41 > 3 x 10 + 10
  EXPECT_EQ(x1.notOkByFamily.at("ideal heat sharp limit"), 1);
  EXPECT_EQ(x1.okLoose, 1);  // on the reference's temperatures, a balance 0.3 % off
  EXPECT_EQ(x1.worstOkRun, "0/20-200");
  const LimitSummary& x10 = j.limits[1];
  EXPECT_EQ(x10.runs, 1);
  EXPECT_EQ(x10.falseConverged, 1);
  EXPECT_EQ(x10.lost, 1);
  EXPECT_EQ(x10.iterations, 0);
  EXPECT_NE(Summary_Text(j, true).find("false Converged 1"), std::string::npos);
}

}  // namespace

namespace {

// A short binary column by heat balance whose corrections ran four stages
// dry: with no liquid flow a stage takes any liquid at all, and a profile with
// fractions summing to 2.9 there (43 K off the solution) satisfied every
// balance. It must end on the solution, or not as converged.
TEST_F(GeneratedColumns, ADryStageIsNotASolution) {
  const GenColumn col = Generate_Column(Tables(), 2, 187);
  ASSERT_EQ(col.nt, 8);
  Lay_Column(col, 50, 100);
  const RefProfile ref = Reference_Solve(col);
  ASSERT_TRUE(Reference_Feasible(ref));
  double tTop, tBottom;
  Estimate_Pair(0, col, ref, tTop, tBottom);
  Lay_Column(col, tTop, tBottom, 10);
  DistSolver solver(false);
  if (solver.Run().status != DistRunStatus::Converged) return;
  for (int j = 1; j <= col.nt; ++j) {
    double sx = 0;
    for (int i = 1; i <= Case.NC; ++i) sx += Case.Tray_X[i][j];
    EXPECT_NEAR(sx, 1.0, 1e-5) << "stage " << j;
    EXPECT_NEAR(Case.Tray_T[j], ref.T[j - 1], kOffReference) << "stage " << j;
  }
}

}  // namespace

namespace {

// A column one of whose components reaches the far end at far below the
// rounding of the other balances (its flow there is a vanishing part of the
// feed): the corrections' residuals stand at rounding while its own balance
// is off by all of itself. Solved directly for its fractions
// with the rest of the column held, it meets its own balance, and the run
// ends on the solution.
TEST_F(GeneratedColumns, ATraceFarBelowRoundingMeetsItsOwnBalance) {
  const GenColumn col = Generate_Column(Tables(), 1, 107);
  Lay_Column(col, 50, 100);
  const RefProfile ref = Reference_Solve(col);
  ASSERT_TRUE(Reference_Feasible(ref));
  const int nc = static_cast<int>(col.comps.size());
  double least = 1;
  for (int j = 0; j < col.nt; ++j)
    for (int i = 0; i < nc; ++i) least = std::min(least, ref.x[j][i]);
  ASSERT_LT(least, 1e-20);
  double tTop, tBottom;
  Estimate_Pair(0, col, ref, tTop, tBottom);
  const EngineRun run = Run_Engine(col, ref, tTop, tBottom, 1);
  EXPECT_EQ(run.status, "Converged");
  EXPECT_EQ(run.verdict, Verdict::Ok) << run.deviation;
  EXPECT_LT(run.residual, 1e-6);
}

}  // namespace
