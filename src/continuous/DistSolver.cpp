#include "continuous/DistSolver.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "continuous/DistCaseFile.h"
#include "continuous/DistDefaults.h"
#include "continuous/DistInitialProfile.h"
#include "core/model/Language.h"
#include "core/model/PhysicalUnits.h"
#include "core/thermo/Thermo.h"
#include "platform/text/NumberText.h"
#include "platform/text/SeqFile.h"

namespace {

// Halvings of the share by which a heat pass's first flows go toward those of
// the enthalpy balances (1/2 to 1/64).
constexpr int kHeatFlowHalvings = 6;

// The largest step of a liquid mole fraction in one sweep, as a share of itself.
constexpr double kMaxFractionStep = 0.8;

// Whether the sweeps' step limits cut the step from x0 to xn under the damping factor f.
bool StepLimited(double x0, double xn, double f) { return std::fabs(f * (xn - x0)) > kMaxFractionStep * x0; }
// Dist_Limit_Step, and whether the step limit cut the step (`cut`).
double LimitedStep(double x0, double xn, double f, bool& cut) {
  cut = StepLimited(x0, xn, f);
  if (cut) xn = x0 + kMaxFractionStep * std::fabs(x0) * (xn > x0 ? 1.0 : -1.0);
  // A step through zero approaches it exponentially instead.
  if (xn <= 0 && x0 > 0) xn = x0 * std::exp((xn - x0) / x0);
  if (xn <= 0) xn = 1e-10;
  return xn;
}
// A limited step of which the stage's normalisation keeps less than this share
// is taken as undone by it (DistSolver::NormalisationUndoesLimits).
constexpr double kUndoneShare = 0.5;

// What the policy learns of a correction's try: the step's residuals and
// share, and how far it (and its whole direction) moved the stages when one was taken.
DistCorrectionFacts FactsOf(bool taken, const DistNewtonStep& step) {
  DistCorrectionFacts f;
  f.taken = taken;
  f.before = step.before;
  f.after = step.after;
  f.fraction = step.fraction;
  if (taken) {
    f.maxDeltaT = step.maxDeltaT;
    f.directionDeltaT = step.directionDeltaT;
  }
  return f;
}

bool Refuse(const std::string& text) {
  Calc_Message(text);
  return false;
}

}  // namespace

// Per-run work data, fixed-size and allocated once per run.
// Only the inputs of the column's own stages start zeroed: every other array is written before it is read,
// and clearing them all would cost a small column as much as an iteration.
struct DistSolver::Work {
  Work(int nc, int nt) : in(nc, nt) {}
  DistStageInputs in;                   // feeds and side cuts of every stage
  double K[kMaxComp + 1][kMaxTray + 1];  // damped K-values of this iteration
  // One tridiagonal system per component, stage by stage with the components
  // side by side: the eliminations of the components run interleaved.
  double a[kMaxTray + 1];
  double b[kMaxTray + 1][kMaxComp], c[kMaxTray + 1][kMaxComp], d[kMaxTray + 1][kMaxComp];
  double x[kMaxComp + 1], y[kMaxComp + 1];  // one stage's compositions for the thermo calls
  // Every stage's liquid for the bubble points (stage, component), a pointer to
  // each, and the K-values its bubble or dew point left.
  double xs[kMaxTray + 1][kMaxComp + 1];
  const double* xp[kMaxTray + 1];
  double k[kMaxTray + 1][kMaxComp + 1];
  double raw[kMaxComp + 1][kMaxTray + 1];   // the balances' own liquid fractions, before the limits
  double x0[kMaxComp + 1][kMaxTray + 1];    // the liquid fractions the balances stepped from
  double limSum[kMaxTray + 1];              // each stage's sum of its fractions after the limits
  bool limCut[kMaxTray + 1];                // whether a limit cut a fraction of the stage
  // The stage arrays of the heat pass's best sweep so far (the smallest
  // balance error, DistPassPolicy::SweepIsBest), or of the pass's start
  // before its first sweep.
  // (A heat pass that starts in the corrections has no sweeps: LayHeatFlows
  // keeps the first pass's flows in keptV and keptL.)
  double keptT[kMaxTray + 1], keptV[kMaxTray + 1], keptL[kMaxTray + 1];
  double keptHV[kMaxTray + 1], keptHL[kMaxTray + 1];
  double keptX[kMaxComp + 1][kMaxTray + 1], keptY[kMaxComp + 1][kMaxTray + 1];
  // The flows the enthalpy balances lay at the start of a heat pass handed a profile.
  double heatV[kMaxTray + 1], heatL[kMaxTray + 1];
};

std::string Dist_Outcome_Text(const DistRunOutcome& o) {
  switch (o.status) {
    case DistRunStatus::IterationLimit:
    case DistRunStatus::Unbalanced:
    {
      // (Put together only here: a converged run, the common one, has no text.)
      std::string figures(1, ' ');
      figures += txt::Plain(o.pass);
      figures += ", " + txt::Plain(o.iterations);
      figures += ", " + txt::Format(o.lastError, "0.000E+00");
      // Why the run stopped, then how far from a solution the stored results
      // are: the residual beyond its allowance, both as the check applied them.
      const std::string residual = Dist_Residual_Text(o.worst, false);
      return InLanguage("収束しませんでした。（パス, 繰返し回数, 誤差 =" + figures + "）繰返し回数の上限に達しました。" +
                            residual,
                        "Not converged (pass, iterations, error =" + figures + "): the iteration limit was reached" +
                            (residual.empty() ? "" : "; " + residual));
    }
    case DistRunStatus::Infeasible:
      return Dist_Negative_Flow_Text(o.negative);
    case DistRunStatus::NotFinite:
      return InLanguage("計算が発散しました。結果は保存されません。",
                        "The calculation diverged; no result was stored.");
    case DistRunStatus::Stopped:
      return InLanguage("計算中止", "End of Calc");
    default:
      return "";
  }
}

namespace {
std::string resultNote;
}  // namespace

const std::string& Dist_Result_Note() { return resultNote; }
void Dist_Clear_Result_Note() { resultNote.clear(); }

bool Dist_Run_Check() {
  if (!Dist_Range_Check()) return false;
  const CaseData& c = Case;
  if (c.Top_Liq_Prod > 0 && c.Top_Vap_Prod > 0)
    return Refuse("塔頂からの蒸気、液の同時抜き出しは未だサポートしていません。");
  if (c.Reflux_Ratio > 0 && c.Top_Vap_Prod > 0)
    return Refuse(InLanguage("還流のある塔頂からの蒸気製品（分縮器）は未だサポートしていません。",
                             "A top vapour product with reflux (a partial condenser) is not supported yet."));
  // Without a condenser the top stage only sends vapour up: a liquid drawn from it
  // has no source, and the heat pass drives its liquid flow below zero.
  if (!(c.Reflux_Ratio > 0) && c.Top_Liq_Prod > 0)
    return Refuse(InLanguage("還流比が0以下のときは塔頂から液を抜き出せません。",
                             "A top liquid product needs a reflux ratio above 0."));
  // With no top product the reflux (reflux ratio x distillate) is nothing and the
  // stages above the feeds carry no flow at all.
  if (!(c.Top_Liq_Prod + c.Top_Vap_Prod > 0))
    return Refuse(InLanguage("塔頂抜出量がありません。", "There is no top product."));
  if (c.NT < 2 || c.NT > kMaxTray)
    return Refuse(InLanguage("理論段数は2段以上、" + std::to_string(kMaxTray) + "段以下にしてください。",
                             "The column needs 2 to " + std::to_string(kMaxTray) + " stages."));
  if (c.NC < 1 || c.NC > kMaxComp)
    return Refuse(InLanguage("成分数は1から20です。", "The number of components must be 1 to 20."));
  if (const std::string eos = Eos_Constants_Problem(); !eos.empty()) return Refuse(eos);
  // Without a condenser the top stage needs a dew point, which SRK and PR lack.
  if (Eos_K_Method() && !(c.Reflux_Ratio > 0)) return Refuse(Eos_Refused_Text());
  if (c.N_Feed < 0 || c.N_Feed > kMaxFeed || c.N_LiqSC < 0 || c.N_LiqSC > kMaxFeed || c.N_VapSC < 0 ||
      c.N_VapSC > kMaxFeed)
    return Refuse(InLanguage("フィード数、サイドカット数は5以下です。",
                             "At most 5 feeds and 5 side cuts of each kind."));
  double feed = 0;
  for (int f = 1; f <= c.N_Feed; ++f) feed += c.Feed_Flow[f];
  if (c.N_Feed < 1 || !(feed > 0)) return Refuse(InLanguage("フィードがありません。", "There is no feed."));
  auto off = [&](int j) { return j < 1 || j > c.NT; };
  bool anyOff = false;
  for (int f = 1; f <= c.N_Feed; ++f) anyOff |= off(c.Feed_Stage[f]);
  for (int k = 1; k <= c.N_LiqSC; ++k) anyOff |= off(c.LiqSC_Stage[k]);
  for (int k = 1; k <= c.N_VapSC; ++k) anyOff |= off(c.VapSC_Stage[k]);
  if (anyOff)
    return Refuse(InLanguage("フィード段またはサイドカット段が塔の段の範囲外です。",
                             "A feed or side-cut stage lies outside the column."));
  // A feed that carries flow but no component would start every stage empty.
  for (int f = 1; f <= c.N_Feed; ++f) {
    double z = 0;
    for (int i = 1; i <= c.NC; ++i) z += c.Feed_Z[i][f];
    if (c.Feed_Flow[f] != 0 && !(z > 0))
      return Refuse(InLanguage("フィード" + std::to_string(f) + "の組成の合計が0です。",
                               "The mole fractions of feed " + std::to_string(f) + " sum to 0."));
  }
  // More drawn than fed: the bottom stage would have to send liquid back up, and the
  // run would end "converged" on negative flows.
  double bottoms = feed - c.Top_Liq_Prod - c.Top_Vap_Prod;
  for (int k = 1; k <= c.N_LiqSC; ++k) bottoms -= c.LiqSC_Flow[k];
  for (int k = 1; k <= c.N_VapSC; ++k) bottoms -= c.VapSC_Flow[k];
  // A bottoms flow of exactly 0 leaves the bottom stage without an equation for
  // its temperature: it is refused like a negative one.
  if (!(bottoms > 0)) return Refuse("Bottom流量[ " + txt::Signed(bottoms) + " ]が負です。");
  return Dist_Pressure_Check(false);
}

void Feed_Enthalpy_set() {
  CaseData& c = Case;
  const int nf = std::clamp(c.N_Feed, 0, kMaxFeed);
  for (int f = 1; f <= nf; ++f) {
    if (c.H_Method != 1) {
      c.Feed_H[f] = 0;
      continue;
    }
    double z[kMaxComp + 1]{};
    for (int i = 1; i <= std::clamp(c.NC, 0, kMaxComp); ++i) z[i] = c.Feed_Z[i][f];
    const double t = Unit_Temp_In(c.Feed_T[f]);
    c.Feed_H[f] = c.Feed_VF[f] * Enthalpy_Vap_Poly(t, z) + (1 - c.Feed_VF[f]) * Enthalpy_Liq_Poly(t, z);
  }
}

double Dist_Limit_Step(double x0, double xn, double f) {
  bool cut = false;
  return LimitedStep(x0, xn, f, cut);
}

bool DistDamping::Update(int n, double e, double c) {
  if (n > 0) {
    if (std::fabs(e - previousError) <= previousError * c) return true;
    if ((previousError - e) * previousError > 0) {
      f += 0.05;
      if (f > 1.0) f = 1.0;
    } else if (f > 0.5) {
      f -= 0.1;
    }
  }
  previousError = e;
  return e <= c;
}

DistSolver::DistSolver(bool writeResultFile) : writeResultFile_(writeResultFile) {}
DistSolver::~DistSolver() = default;

bool DistSolver::Start() {
  if (started_) return !finished_;
  started_ = true;
  scope_.emplace();
  if (!Dist_Run_Check()) {
    EndRun(DistRunStatus::Refused);
    return false;
  }
  CaseData& c = Case;
  const int nc = c.NC, nt = c.NT;
  resultNote.clear();
  // The start dialog laid the stage pressures and flows; a run on pressures at
  // or below zero, or on flows that already run below zero, means nothing.
  if (!Dist_Pressure_Check(true)) {
    EndRun(DistRunStatus::Refused);
    return false;
  }
  if (DistNegativeFlow n; Dist_Find_Negative_Flow(n)) {
    Calc_Message(Dist_Negative_Flow_Text(n));
    EndRun(DistRunStatus::Refused);
    return false;
  }
  c.Stop_Flag = 0;
  c.Result_Flag = 0;
  for (int i = 1; i <= nc; ++i) c.Gamma[i] = 1;
  for (int j = 1; j <= nt; ++j) c.Dist_Tray_HV[j] = c.Dist_Tray_HL[j] = 0;
  Dist_Material_Balance();

  // A stage without a usable composition (a Continue on empty or broken profiles)
  // starts from the mean feed, so that no bubble point sees an empty liquid.
  double z[kMaxComp + 1]{};
  Dist_Mean_Feed_Composition(z);
  for (int j = 1; j <= nt; ++j) {
    double sx = 0, sy = 0;
    for (int i = 1; i <= nc; ++i) {
      sx += c.Tray_X[i][j];
      sy += c.Tray_Y[i][j];
    }
    if (!(sx > 0) || !std::isfinite(sx))
      for (int i = 1; i <= nc; ++i) c.Tray_X[i][j] = z[i];
    if (!(sy > 0) || !std::isfinite(sy))
      for (int i = 1; i <= nc; ++i) c.Tray_Y[i][j] = z[i];
  }

  outcome_ = DistRunOutcome{};
  if (c.H_Method == 0) {
    outcome_.passCount = 1;
  } else {
    Feed_Enthalpy_set();
    if (c.H_Method == 1) {
      outcome_.passCount = 2;
    } else {
      // No enthalpies from this model: a heat pass would collapse the flows.
      outcome_.passCount = 1;
      outcome_.materialBalanceOnly = true;
      Calc_Message(InLanguage(
          "このエンタルピー推算法ではエンタルピーが求められないため、物質収支のみで計算します。",
          "This enthalpy model gives no enthalpies: the column is solved by material balance only."));
    }
  }
  condenser_ = c.Reflux_Ratio > 0;

  work_.reset(new Work(nc, nt));  // see Work
  // Every feed and side cut enters the balances of its stage; where the column
  // fixes a flow, it is the one laid now.
  Dist_Lay_Stage_Inputs(work_->in);

  BeginPass(1);
  return true;
}

void DistSolver::BeginPass(int p) {
  // A first pass that ended in the corrections hands them its profile: the
  // sweeps would first move the heat pass away from it again.
  const bool correcting = p > 1 && policy_.Correcting();
  pass_ = p;
  iteration_ = 0;
  damping_ = DistDamping{};
  newton_.reset();
  policy_.BeginPass(correcting, Case.NT, Activity_K_Method(), p == 2);
  outcome_.newtonIterations = 0;
  if (correcting) LayHeatFlows();
}

// The flows of the profile a first pass hands the heat pass's corrections are
// still the constant molal ones, off the enthalpy balances by as much as the
// feeds are subcooled or superheated; the first corrections then spent
// themselves on the flows (a Newton step cut to a thirtieth, pseudo-time
// steps that carried them to a hundred times their size). They are laid by
// the enthalpy balances of that profile, as a sweep of the heat pass lays
// them; where a flow would come out at or below zero (or not finite), the
// flows go that way by the largest of 1/2, 1/4, ... 1/64 that keeps every
// flow positive (both sets meet the total balances, so every blend does),
// and without one the first pass's flows stand. (Random columns, 3,838 cases
// from six estimates each: 0.2 % more runs within the default limits, 2 %
// fewer iterations.)
void DistSolver::LayHeatFlows() {
  CaseData& c = Case;
  Work& w = *work_;
  for (int j = 1; j <= c.NT; ++j) {
    w.keptV[j] = c.Tray_V[j], w.keptL[j] = c.Tray_L[j];
    StageEnthalpies(j);
  }
  for (int j = FirstHeatBalanceStage(); j <= c.NT; ++j) Heat_Balance(j, 1.0);
  // The enthalpy balances' flows, then blends toward them while any is not positive.
  double* heatV = w.heatV;
  double* heatL = w.heatL;
  for (int j = 1; j <= c.NT; ++j) heatV[j] = c.Tray_V[j], heatL[j] = c.Tray_L[j];
  auto positive = [&] {
    for (int j = 1; j <= c.NT; ++j)
      if (!(c.Tray_L[j] > 0 && std::isfinite(c.Tray_L[j]) && (j == 1 || (c.Tray_V[j] > 0 && std::isfinite(c.Tray_V[j])))))
        return false;
    return true;
  };
  bool laid = positive();
  for (int k = 1; k <= kHeatFlowHalvings && !laid; ++k) {
    const double f = std::ldexp(1.0, -k);
    for (int j = 1; j <= c.NT; ++j) {
      c.Tray_V[j] = f * heatV[j] + (1 - f) * w.keptV[j];
      c.Tray_L[j] = f * heatL[j] + (1 - f) * w.keptL[j];
    }
    laid = positive();
  }
  if (!laid)
    for (int j = 1; j <= c.NT; ++j) c.Tray_V[j] = w.keptV[j], c.Tray_L[j] = w.keptL[j];
}

// Dist_Tray_HV(j) and Dist_Tray_HL(j) from the stage's stored temperature,
// vapour and liquid.
void DistSolver::StageEnthalpies(int j) {
  CaseData& c = Case;
  Work& w = *work_;
  for (int i = 1; i <= c.NC; ++i) w.x[i] = c.Tray_X[i][j], w.y[i] = c.Tray_Y[i][j];
  c.Dist_Tray_HV[j] = Enthalpy_Vap(c.Tray_T[j], c.Tray_P[j], w.y);
  c.Dist_Tray_HL[j] = Enthalpy_Liq(c.Tray_T[j], c.Tray_P[j], w.x);
}

// The first stage whose vapour the enthalpy balance of the stage above sets:
// the top stage's vapour is fixed, and with a condenser the reflux fixes stage 2's.
int DistSolver::FirstHeatBalanceStage() const { return condenser_ ? 3 : 2; }

// Stage j after its bubble (or dew) point: Tray_T(j) holds it and k the K-values it left.
void DistSolver::StageEquilibrium(int j, const double k[]) {
  CaseData& c = Case;
  Work& w = *work_;
  const int nc = c.NC;
  if (pass_ == 2) {
    StageEnthalpies(j);
    if (j >= FirstHeatBalanceStage()) Heat_Balance(j, damping_.f);
  }
  const double f = damping_.f;
  for (int i = 1; i <= nc; ++i) {
    const double x = c.Tray_X[i][j];
    w.K[i][j] = x > 0 ? f * k[i] + (1 - f) * c.Tray_Y[i][j] / x : k[i];
  }
}

void DistSolver::Heat_Balance(int j, double f) {
  if (!work_ || j < 2 || j > Case.NT) return;  // only within a started run
  CaseData& c = Case;
  const Work& w = *work_;
  const int k = j - 1;
  const double* HV = c.Dist_Tray_HV;
  const double* HL = c.Dist_Tray_HL;
  const double F = w.in.feed[k], SV = w.in.sideVap[k], SL = w.in.sideLiq[k];
  const bool openTop = k == 1 && !condenser_;  // nothing flows into the top stage from above
  double Q = (SV + c.Tray_V[k]) * (HV[k] - HL[k]) - (w.in.feedHeat[k] - HL[k] * F);
  if (!openTop) Q += (HL[k] - HL[k - 1]) * c.Tray_L[k - 1];
  const double den = HV[j] - HL[k];
  const double vCalc = den != 0 ? Q / den : Q;
  // Blend with this stage's own previous flow: a fixed point then satisfies the balance.
  c.Tray_V[j] = f * vCalc + (1 - f) * c.Tray_V[j];
  c.Tray_L[k] = F + c.Tray_V[j] - c.Tray_V[k] - SV - SL + (openTop ? -c.Top_Liq_Prod : c.Tray_L[k - 1]);
}

// Every stage's bubble point, the top stage without a condenser at its dew
// point. None depends on another, so the bubble points are found side by side
// (T_Bubble_Mix_Each, the same answers as one call per stage in order) before
// the enthalpies, heat balances and K damping go down the column.
void DistSolver::StageTemperatures() {
  CaseData& c = Case;
  Work& w = *work_;
  const int nt = c.NT, nc = c.NC;
  int first = 1;
  if (!condenser_ && nt >= 1) {
    for (int i = 1; i <= nc; ++i) w.y[i] = c.Tray_Y[i][1];
    c.Tray_T[1] = T_Dew_Mix(c.Tray_T[1], c.Tray_P[1], w.y);
    for (int i = 1; i <= nc; ++i) w.k[1][i] = c.K_Value[i];
    first = 2;
  }
  for (int j = first; j <= nt; ++j) {
    for (int i = 1; i <= nc; ++i) w.xs[j][i] = c.Tray_X[i][j];
    w.xp[j] = w.xs[j];
  }
  if (nt >= first) T_Bubble_Mix_Each(nt - first + 1, &c.Tray_T[first], &c.Tray_P[first], &w.xp[first], &w.k[first]);
  for (int j = 1; j <= nt; ++j) StageEquilibrium(j, w.k[j]);
}

// Whether the normalisation of stage j after the step limits (Tray_X from
// w.x0, of sum w.limSum) would keep less than kUndoneShare of a limited step,
// or turn it back.
bool DistSolver::NormalisationUndoesLimits(int j) const {
  const CaseData& c = Case;
  const Work& w = *work_;
  const double sum = w.limSum[j];
  if (!(sum > 0) || !std::isfinite(sum)) return false;
  for (int i = 1; i <= c.NC; ++i) {
    const double x0 = w.x0[i][j];
    if (!StepLimited(x0, w.raw[i][j], damping_.f)) continue;
    const double step = c.Tray_X[i][j] - x0, kept = c.Tray_X[i][j] / sum - x0;
    if (!(kept * step > 0) || std::fabs(kept) < kUndoneShare * std::fabs(step)) return true;
  }
  return false;
}

void DistSolver::ComponentBalances() {
  CaseData& c = Case;
  Work& w = *work_;
  const int nt = c.NT, nc = c.NC;
  const double* L = c.Tray_L;
  const double* V = c.Tray_V;
  // Rows of every component's balance. The sub-diagonal, L(j - 1), is the same for all.
  double* a = w.a;
  a[1] = 0;
  for (int j = 2; j <= nt; ++j) a[j] = L[j - 1];
  for (int j = 1; j <= nt; ++j) {
    const double vOut = V[j] + w.in.sideVap[j], sl = w.in.sideLiq[j];
    double *b = w.b[j], *cc = w.c[j], *d = w.d[j];
    for (int i = 0; i < nc; ++i) {
      const double* K = w.K[i + 1];
      if (j == nt)
        b[i] = -(K[nt] * vOut + L[nt] + sl);
      else if (j == 1)
        b[i] = -vOut * K[1] - L[1] - c.Top_Liq_Prod - sl;
      else
        b[i] = -vOut * K[j] - L[j] - sl;
      cc[i] = j < nt ? K[j + 1] * V[j + 1] : 0;
      d[i] = -w.in.zF[i + 1][j];
    }
  }
  // Thomas algorithm, the components side by side (their chains of divisions
  // overlap); a row with a zero diagonal is passed over.
  for (int j = 1; j <= nt - 1; ++j) {
    const double aNext = a[j + 1];
    double *b = w.b[j], *cc = w.c[j], *d = w.d[j];
    double *bNext = w.b[j + 1], *dNext = w.d[j + 1];
    for (int i = 0; i < nc; ++i) {
      if (b[i] == 0) continue;
      cc[i] /= b[i];
      d[i] /= b[i];
      bNext[i] -= aNext * cc[i];
      dNext[i] -= aNext * d[i];
    }
  }
  for (int i = 0; i < nc; ++i)
    if (w.b[nt][i] != 0) w.d[nt][i] /= w.b[nt][i];
  for (int j = nt - 1; j >= 1; --j) {
    const double *cc = w.c[j], *dNext = w.d[j + 1];
    double* d = w.d[j];
    for (int i = 0; i < nc; ++i) d[i] -= cc[i] * dNext[i];
  }
  for (int i = 0; i < nc; ++i)
    for (int j = 1; j <= nt; ++j) w.raw[i + 1][j] = w.d[j][i];
  CorrectProductSplit();
  // The step limits bound how far a stage's composition moves, but the
  // normalisation that follows rescales the stage. Where the balances' values
  // sum far from 1 (K-values and profile disagree), it can undo a limited
  // step: with every fraction beyond its limit on one side all are cut or
  // raised alike and the stage does not move (a binary kept its feed's
  // composition on 18 of 24 stages through every sweep, from every start);
  // with one component cut and the others just inside their limits, the cut
  // one is scaled back up to nearly where it was (an ideal binary's stripping
  // section kept the feed's composition, its front leaving the bottom one
  // stage per sweep). On a stage where the normalisation would keep less than
  // kUndoneShare of some limited step, the limits act on the composition the
  // balances give, their values divided by their sum. (Random columns, 46,145
  // cases from six estimates each: 97.48 % of the runs converge within the
  // default limits against 97.33 % with the first case alone, every fraction
  // beyond its limit on one side, and 99.69 % against 99.70 % at ten times
  // them, in 3 % fewer iterations; the first case alone had gained 0.7 to
  // 1.1 % on 3,840 cases.) Elsewhere they act on the values themselves.
  // Where the sweeps alone solve the column (the K-values of an equation of
  // state) they act on the values on every stage: there a trace reaches its
  // own balance through such a stage's normalisation, where the limits would
  // let it fall by a fifth per sweep (Example-1 by SRK: 1-propanol at 1e-27 on
  // its stage 15). The limits run along each component's fractions first,
  // which lie side by side; only a stage where one cut a step is looked at again.
  const double f = damping_.f;
  std::fill_n(w.limSum + 1, nt, 0.0);
  std::fill_n(w.limCut + 1, nt, false);
  for (int i = 1; i <= nc; ++i)
    for (int j = 1; j <= nt; ++j) {
      bool cut;
      const double x0 = w.x0[i][j] = c.Tray_X[i][j];
      const double xn = LimitedStep(x0, w.raw[i][j], f, cut);
      c.Tray_X[i][j] = xn;
      c.Tray_Y[i][j] = w.K[i][j] * xn;
      w.limSum[j] += xn;
      w.limCut[j] = w.limCut[j] || cut;
    }
  if (!DistStageNewton::Available()) return;
  for (int j = 1; j <= nt; ++j) {
    if (!w.limCut[j] || !NormalisationUndoesLimits(j)) continue;
    double raw = 0;
    for (int i = 1; i <= nc; ++i) raw += w.raw[i][j];
    if (!(raw > 0) || !std::isfinite(raw)) continue;
    for (int i = 1; i <= nc; ++i) {
      w.raw[i][j] /= raw;
      const double xn = Dist_Limit_Step(w.x0[i][j], w.raw[i][j], f);
      c.Tray_X[i][j] = xn;
      c.Tray_Y[i][j] = w.K[i][j] * xn;
    }
  }
}

// With fixed K-values and flows the balances give each component a top and a
// bottom rate, d and b, that together need not make the specified distillate D.
// Normalising the stages then moves every component by the same share, and a
// column whose split hangs on a few components (wide boiling, nearly sharp)
// creeps towards its solution by tiny steps. The split is corrected first: one
// factor theta on every b/d ratio, chosen so that the corrected rates
// F z / (1 + theta b/d) add up to D; each component's profile is scaled by its
// corrected bottoms rate. At the solution theta is 1 and nothing changes. Only
// a column with a total condenser whose products are its distillate and bottoms
// alone is corrected.
//
// The ratios b/d of a sharp split span hundreds of orders of magnitude, and so
// may theta: the root is sought on ln theta between bounds that put every
// component wholly in one product, outside which no root can lie.
constexpr double kThetaQuiet = 1e-4;
// ln theta beyond which a component's share of a product differs from 0 or 1
// by less than exp(-kSplitSaturation).
constexpr double kSplitSaturation = 50;
// Newton steps with bisection on ln theta: bisection alone narrows the widest
// bracket (about 1500) to the resolution below in about 60 halvings.
constexpr int kSplitIterations = 100;
constexpr double kSplitResolution = 1e-12;

void DistSolver::CorrectProductSplit() {
  CaseData& c = Case;
  Work& w = *work_;
  const int nt = c.NT, nc = c.NC;
  if (c.N_LiqSC > 0 || c.N_VapSC > 0 || !condenser_ || c.Top_Vap_Prod > 0) return;
  const double top = c.Top_Liq_Prod;
  if (!(top > 0) || !(c.Tray_L[nt] > 0)) return;
  double fz[kMaxComp + 1], r[kMaxComp + 1], b[kMaxComp + 1];  // components 1..NC
  double rMin = HUGE_VAL, rMax = 0;
  for (int i = 1; i <= nc; ++i) {
    fz[i] = 0;
    for (int j = 1; j <= nt; ++j) fz[i] += w.in.zF[i][j];
    const double d = top * w.raw[i][1];
    b[i] = c.Tray_L[nt] * w.raw[i][nt];
    r[i] = b[i] / d;
    if (!(d > 0) || !(b[i] > 0) || !(fz[i] > 0) || !std::isfinite(d + b[i]) || !(r[i] > 0) || !std::isfinite(r[i]))
      return;
    rMin = std::min(rMin, r[i]);
    rMax = std::max(rMax, r[i]);
  }
  // With a = theta b/d a component's share of the distillate is 1 / (1 + a)
  // and of the bottoms 1 / (1 + 1 / a): both right where a overflows to
  // infinity or underflows to 0.
  auto bottomShare = [&](double theta, int i) { return 1 / (1 + 1 / (theta * r[i])); };
  // g(u) = sum F z / (1 + a) - D falls with u = ln theta; Newton on u, kept inside the bracket.
  auto g = [&](double u, double& slope) {
    const double theta = std::exp(u);
    double s = -top;
    slope = 0;
    for (int i = 1; i <= nc; ++i) {
      const double a = theta * r[i];
      const double q = 1 / (1 + a);
      s += fz[i] * q;
      slope -= fz[i] * q * bottomShare(theta, i);
    }
    return s;
  };
  double lo = -std::log(rMax) - kSplitSaturation, hi = -std::log(rMin) + kSplitSaturation;
  double u = std::clamp(0.0, lo, hi);
  bool found = false;
  for (int n = 0; n < kSplitIterations && !found; ++n) {
    double slope;
    const double v = g(u, slope);
    if (std::fabs(v) <= 1e-12 * top) {
      found = true;
      break;
    }
    if (v > 0) lo = u; else hi = u;
    double next = slope < 0 ? u - v / slope : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    u = next;
    found = hi - lo <= kSplitResolution * (1 + std::fabs(u));
  }
  // Close to the solution theta only carries the bubble points' own scatter.
  if (!found || std::fabs(u) < kThetaQuiet) return;
  const double theta = std::exp(u);
  for (int i = 1; i <= nc; ++i) {
    const double scale = fz[i] * bottomShare(theta, i) / b[i];
    for (int j = 1; j <= nt; ++j) w.raw[i][j] *= scale;
  }
}

void DistSolver::Normalise() {
  CaseData& c = Case;
  for (int j = 1; j <= c.NT; ++j) {
    double sx = 0, sy = 0;
    for (int i = 1; i <= c.NC; ++i) {
      sx += c.Tray_X[i][j];
      sy += c.Tray_Y[i][j];
    }
    for (int i = 1; i <= c.NC; ++i) {
      if (sx > 0) c.Tray_X[i][j] /= sx;
      if (sy > 0) c.Tray_Y[i][j] /= sy;
    }
  }
}

double DistSolver::BalanceError() const {
  const CaseData& c = Case;
  const Work& w = *work_;
  const int nt = c.NT;
  const double* L = c.Tray_L;
  const double* V = c.Tray_V;
  double sum = 0;
  for (int i = 1; i <= c.NC; ++i) {
    const double* x = c.Tray_X[i];
    const double* y = c.Tray_Y[i];
    const double* zF = w.in.zF[i];
    sum += std::fabs(y[2] * V[2] + zF[1] - (c.Top_Liq_Prod + L[1] + w.in.sideLiq[1]) * x[1] -
                     y[1] * (V[1] + w.in.sideVap[1]));
    for (int j = 2; j <= nt - 1; ++j)
      sum += std::fabs(x[j - 1] * L[j - 1] + y[j + 1] * V[j + 1] + zF[j] - (w.in.sideLiq[j] + L[j]) * x[j] -
                       (w.in.sideVap[j] + V[j]) * y[j]);
    sum += std::fabs(x[nt - 1] * L[nt - 1] + zF[nt] - x[nt] * (L[nt] + w.in.sideLiq[nt]) -
                     y[nt] * (V[nt] + w.in.sideVap[nt]));
  }
  return sum / c.Feed_Sum / nt;
}

// K of component i on stage j by the liquid's model (see DistSolver.h).
double DistSolver::ModelK(int j, int i) const {
  CaseData& c = Case;
  double xn[kMaxComp + 1], sum = 0;
  for (int m = 1; m <= c.NC; ++m) sum += xn[m] = c.Tray_X[m][j];
  if (!(sum > 0)) return NAN;
  for (int m = 1; m <= c.NC; ++m) xn[m] /= sum;
  ActivityCoeff_Select(xn);
  const double t = c.Tray_T[j];
  // Below the pole of an Antoine equation there is no vapour pressure.
  if (!(t + c.Antoine_C[i] > 0 || c.Antoine_B[i] == 0)) return NAN;
  return c.Gamma[i] * Antoine_Psat(i, t) / (c.Tray_P[j] * kMmHgPerMPa);
}

// The column check of the stage arrays (`evaluated`: as a correction stored
// them, see Dist_Column_Residuals). A component it finds off its balance by
// more than traceLimit of its own flow is first solved on its own balances
// (SolveTraceBalances), and the check asked again.
DistResidualReport DistSolver::CheckStages(bool evaluated, double traceLimit) {
  const CaseData& c = Case;
  DistResidualReport check = Dist_Column_Residuals(c.Conv_Crit[1], c.Conv_Crit[2], pass_ == 2, evaluated);
  if (!check.balanced && check.worst.kind == DistResidualKind::Component && SolveTraceBalances(traceLimit))
    check = Dist_Column_Residuals(c.Conv_Crit[1], c.Conv_Crit[2], pass_ == 2);
  return check;
}

// With every residual of the corrections at rounding, a trace far below the
// rounding of the other components' balances (1e-100 of the feed at the far
// end of a long column) can still be off its own balance: the corrections'
// measure does not see it. With the temperatures, the flows and the K-values
// (y / x) as they stand, each such component's balances are linear in its own
// liquid fractions and are solved for them directly, stage by stage down and
// back (the tridiagonal system of the sweeps); its vapour follows as K x.
// Only the components off their balance by more than `limit` are solved; the
// others, and so every bubble point, stay as they are. True when one changed.
// Where such a component's liquid or vapour fraction has fallen below the
// smallest normal double, y / x says little or nothing (aniline at 1e-301 on
// a top stage beside a vapour of 0 read as K = 0, and was never solved):
// its K is the model's at the stage's temperature and liquid, Gamma Psat / P,
// as the corrections take it.
bool DistSolver::SolveTraceBalances(double limit) {
  CaseData& c = Case;
  const Work& w = *work_;
  const int nt = c.NT, nc = c.NC;
  const double* L = c.Tray_L;
  const double* V = c.Tray_V;
  auto liqOut = [&](int j) { return L[j] + w.in.sideLiq[j] + (j == 1 ? c.Top_Liq_Prod : 0); };
  auto vapOut = [&](int j) { return V[j] + w.in.sideVap[j]; };
  bool changed = false;
  for (int i = 1; i <= nc; ++i) {
    const double* x = c.Tray_X[i];
    const double* y = c.Tray_Y[i];
    double fed = 0, off = 0;
    for (int j = 1; j <= nt; ++j) fed += w.in.zF[i][j];
    if (!(fed > 0)) continue;
    for (int j = 1; j <= nt; ++j) {
      const double in = w.in.zF[i][j] + (j > 1 ? L[j - 1] * x[j - 1] : 0) + (j < nt ? V[j + 1] * y[j + 1] : 0);
      const double out = liqOut(j) * x[j] + vapOut(j) * y[j];
      off = std::max(off, std::fabs(in - out) / std::max({in, out, 1e-280 * c.Feed_Sum}));
    }
    if (!(off > limit)) continue;
    double K[kMaxTray + 1], b[kMaxTray + 1], cc[kMaxTray + 1], d[kMaxTray + 1];
    bool usable = true;
    for (int j = 1; j <= nt; ++j) {
      K[j] = x[j] >= DBL_MIN && y[j] >= DBL_MIN ? y[j] / x[j] : ModelK(j, i);
      usable = usable && std::isfinite(K[j]) && K[j] > 0;
    }
    if (!usable) continue;
    for (int j = 1; j <= nt; ++j) {
      b[j] = -(liqOut(j) + vapOut(j) * K[j]);
      cc[j] = j < nt ? V[j + 1] * K[j + 1] : 0;
      d[j] = -w.in.zF[i][j];
    }
    for (int j = 1; j < nt; ++j) {
      cc[j] /= b[j];
      d[j] /= b[j];
      b[j + 1] -= L[j] * cc[j];
      d[j + 1] -= L[j] * d[j];
    }
    d[nt] /= b[nt];
    for (int j = nt - 1; j >= 1; --j) d[j] -= cc[j] * d[j + 1];
    // A trace far from its feed can fall below the smallest double on the
    // way (a fraction of 1e-311 at the top of a column holds 1e-330 some
    // stages below): there it is 0, which its balances take as it is.
    for (int j = 1; j <= nt; ++j) usable = usable && d[j] >= 0 && std::isfinite(d[j]);
    if (!usable) continue;
    for (int j = 1; j <= nt; ++j) {
      c.Tray_X[i][j] = d[j];
      c.Tray_Y[i][j] = K[j] * d[j];
    }
    changed = true;
  }
  return changed;
}

// Every stage at the bubble point of its liquid and its vapour in equilibrium
// with it (y = K x), the enthalpies from that state: what the stage arrays hold
// at the end of a run whose last iteration was a substitution sweep, whose own
// vapour is the damped K times the new liquid.
void DistSolver::Equilibrate() {
  CaseData& c = Case;
  Work& w = *work_;
  for (int j = 1; j <= c.NT; ++j) {
    for (int i = 1; i <= c.NC; ++i) w.x[i] = c.Tray_X[i][j];
    c.Tray_T[j] = T_Bubble_Mix(c.Tray_T[j], c.Tray_P[j], w.x);
    for (int i = 1; i <= c.NC; ++i) c.Tray_Y[i][j] = c.K_Value[i] * w.x[i];
    if (pass_ == 2) StageEnthalpies(j);
  }
}

// One damped bubble-point sweep; false when it was not taken, otherwise
// `error` gets its balance error (BalanceError). In the heat pass a sweep that
// drives a flow below zero, or that diverges (DistPassPolicy::SweepDiverges),
// is not taken: the stage arrays go back to the pass's best sweep so far (the
// smallest balance error; before the first, the pass's start) and the
// corrections, which keep every flow positive, go on from there. (Without
// them a negative flow ends the run, and diverging sweeps go on.)
//
// A sweep that has led away is a poor start for the corrections, and so can
// the one before it be. On a ten-stage binary at a reflux a quarter above its
// minimum, the second heat sweep raised the balance error by a third and the
// third drove a flow below zero; from the state after the second, the
// corrections dried up a stage's liquid and stood there at any limit, and
// from the state after the first they converged in six iterations. (Random
// columns, 92,278 cases from six estimates each: 6 more runs converge at the
// default limits and none fewer, 9 more and 3 fewer at ten times them, all
// but that column's among the columns whose corrections wander in
// pseudo-time.) On a Wilson binary of 112 stages at nearly total reflux the
// heat sweeps raised the error from 6.3 to 8.0 and 16: from the third the
// corrections wandered at any limit, from the first they converged in 22
// iterations. (Random columns, 92,278 cases from six estimates each: 18
// more runs converge at the default limits and 26 more at ten times them,
// none fewer; on 30,807 more, none either way at the default limits and 5
// fewer at ten times them, all on one column of water and butyl acetate,
// whose liquid would split. The same in a material pass lost 294 runs and
// gained 153 on 7,689 of them.) Going back to the best sweep whenever the
// sweeps hand over, also after a rise short of diverging, cost the 200 x 20
// benchmark a correction.
bool DistSolver::Sweep(double& error) {
  const bool guard = pass_ == 2 && DistStageNewton::Available();
  if (guard && iteration_ == 0) KeepStages();
  StageTemperatures();
  ComponentBalances();
  Normalise();
  if (!guard) {
    error = BalanceError();
    return true;
  }
  DistNegativeFlow n;
  if (!Dist_Find_Negative_Flow(n)) {
    error = BalanceError();
    if (!policy_.SweepDiverges(error)) {
      if (policy_.SweepIsBest(error)) KeepStages();
      return true;
    }
  }
  RestoreKeptStages();
  policy_.SweepNotTaken();
  return false;
}

// The stage arrays into the heat pass's kept state (Work::keptT ...), and
// back from it.
void DistSolver::KeepStages() { CopyKeptStages(true); }
void DistSolver::RestoreKeptStages() { CopyKeptStages(false); }

void DistSolver::CopyKeptStages(bool toKept) {
  CaseData& c = Case;
  Work& w = *work_;
  // Each array is one run of stages 1..NT (the compositions one per component).
  const std::size_t n = static_cast<std::size_t>(c.NT);
  auto move = [&](double* kept, double* stage) {
    if (toKept) std::copy_n(stage + 1, n, kept + 1);
    else std::copy_n(kept + 1, n, stage + 1);
  };
  move(w.keptT, c.Tray_T);
  move(w.keptV, c.Tray_V);
  move(w.keptL, c.Tray_L);
  move(w.keptHV, c.Dist_Tray_HV);
  move(w.keptHL, c.Dist_Tray_HL);
  for (int i = 1; i <= c.NC; ++i) {
    move(w.keptX[i], c.Tray_X[i]);
    move(w.keptY[i], c.Tray_Y[i]);
  }
}

// One correction, and what the policy makes of it: a chord step where the
// policy allows one, otherwise a fresh linearisation and tries of the
// policy's theta until one is taken or the policy gives up for this iteration.
DistCorrectionFacts DistSolver::Correct() {
  if (!newton_) newton_ = std::make_unique<DistStageNewton>(work_->in, pass_ == 2);
  DistStageNewton& k = *newton_;
  DistCorrectionFacts f = Tries(k);
  // Only the last pass's floor reads the residuals on their own scale (a
  // first pass ends on its own limit).
  if (pass_ == outcome_.passCount && std::isfinite(f.after))
    f.ownAfter = f.taken ? k.OwnScaleResidual() : k.BaseOwnScaleResidual();
  policy_.Corrected(f);
  return f;
}

DistCorrectionFacts DistSolver::Tries(DistStageNewton& k) {
  DistNewtonStep step;
  if (policy_.ChordNext()) {
    const bool taken = k.ChordDirection(step) && k.Search(policy_.ChordRule(), step);
    policy_.AfterChord(taken);
    if (taken) {
      DistCorrectionFacts f = FactsOf(true, step);
      f.chord = true;
      return f;
    }
  }
  const bool reweigh = policy_.Reweigh();
  const bool finite = k.Linearise(reweigh, std::isfinite(policy_.Theta()), step);
  DistCorrectionFacts f = FactsOf(false, step);
  if (!finite) return f;
  policy_.Linearised(reweigh, k.LinearisedNorm());
  for (DistPassPolicy::Try t = DistPassPolicy::Try::Again; t == DistPassPolicy::Try::Again;) {
    const double theta = policy_.Theta();
    const bool taken = k.Direction(theta) && k.Search(policy_.Rule(), step);
    f = FactsOf(taken, step);
    f.pseudoTime = std::isfinite(theta);
    t = policy_.AfterTry(f.taken, f, k.LinearisedNorm(), k.TrialNorm());
  }
  return f;
}

DistIterationReport DistSolver::Step() {
  DistIterationReport rep;
  if (!started_ && !Start()) finished_ = true;
  if (finished_) {
    rep.finished = true;
    return rep;
  }
  if (Case.Stop_Flag != 0) {
    EndRun(DistRunStatus::Stopped);
    rep.finished = true;
    return rep;
  }
  // The iteration: a correction once the pass is the corrections', otherwise a sweep.
  DistCorrectionFacts corr;
  const bool corrected = DistStageNewton::Available() && policy_.Correcting();
  if (corrected) corr = Correct();
  double e = 0;
  const bool swept = !corrected && Sweep(e);
  if (corrected && corr.taken) ++outcome_.newtonIterations;
  if (!swept) e = BalanceError();
  rep.pass = pass_;
  rep.iteration = iteration_;
  rep.error = e;
  rep.newton = corrected;
  const PassVerdict v = Verdict(corrected, swept, corr, e);
  if (v == PassVerdict::Converged) {
    rep.passConverged = true;
    rep.statusLine = "  Convergenced";
  } else if (statusText_) {
    rep.statusLine = txt::Plain(pass_) + " " + txt::Plain(iteration_) + " " + txt::Plain(e);
  }
  if (v == PassVerdict::Continue) {
    rep.redraw = iteration_ > 0;
    ++iteration_;
  } else if (v == PassVerdict::NotFinite) {
    outcome_.passes[pass_] = {true, false, iteration_ + 1, e};
    EndRun(DistRunStatus::NotFinite);
  } else {
    rep.redraw = v != PassVerdict::Converged && v != PassVerdict::Infeasible && iteration_ > 0;
    EndPass(v, iteration_ + 1, e);
  }
  rep.finished = finished_;
  return rep;
}

// The verdict of the pass after an iteration: whether it goes on and, if not,
// why it ends; the one place that says a pass has converged. The corrections
// go on until the largest scaled residual of the stage equations (each
// component balance per unit of its own flow) is at the floor that rounding
// leaves (DistPassLimits::floor and nearFloor).
DistSolver::PassVerdict DistSolver::Verdict(bool corrected, bool swept, const DistCorrectionFacts& corr, double e) {
  if (!std::isfinite(e)) return PassVerdict::NotFinite;
  const CaseData& c = Case;
  const bool lastPass = pass_ == outcome_.passCount;
  const bool canNewton = DistStageNewton::Available();
  // How far a first of two passes, which only lays the start of the heat
  // pass, is taken: the corrections' largest scaled residual, or the sweeps'
  // balance error where their change test is met.
  const double firstPassLimit = std::max(10 * c.Conv_Crit[1], 1e-5);
  if (corrected) {
    // A correction converges on the residuals of the stage equations
    // themselves, once they are as small as rounding lets them be; the first
    // of two passes, which only lays the start of the heat pass, sooner. The
    // column check, each balance on its own scale, has the last word.
    if (policy_.CheckDue(corr, lastPass, firstPassLimit)) {
      // A correction taken stored its own evaluation of the state it stored.
      // With the corrections' residuals at rounding, a component far below
      // that rounding can still be off its own balance: its balances are
      // linear in its own fractions and are solved for them directly. In the
      // last pass, every component the check rejects: one off by less than
      // ten times the criterion, which the corrections' weights no longer
      // see, held a run at rounding (methyl ethyl ketone 1.8e-4 of its own
      // flow off on stage 52 of an NRTL column, until the limit; on a heat
      // column, 7 to 14 corrections from five estimates). A first of two
      // passes only lays the heat pass's start and solves only those ten
      // times off: solving them all there changed that start, and a heat
      // column that converged from two estimates converged from none.
      const DistResidualReport check = CheckStages(corr.taken, (lastPass ? 1 : 10) * c.Conv_Crit[1]);
      outcome_.worst = check.worst;
      if (check.balanced) return PassVerdict::Converged;
    }
  } else if (swept) {
    // Without the corrections a heat-pass sweep that drives a flow below zero
    // ends the run: nothing else can keep the flows positive.
    if (pass_ == 2 && !canNewton && Dist_Find_Negative_Flow(outcome_.negative)) return PassVerdict::Infeasible;
    const bool changeTest = damping_.Update(iteration_, e, c.Conv_Crit[pass_]);
    switch (policy_.AfterSweep(e, changeTest, e <= firstPassLimit, lastPass, canNewton)) {
      case DistPassPolicy::SweepEnd::PassConverged:
        return PassVerdict::Converged;
      case DistPassPolicy::SweepEnd::CheckAlone: {
        // A vanishing change between iterations is not yet a solution: the
        // column must satisfy its own equations as well, with every vapour in
        // equilibrium with its liquid. Until it does the pass goes on.
        Equilibrate();
        const DistResidualReport check = Dist_Column_Residuals(c.Conv_Crit[1], c.Conv_Crit[2], pass_ == 2);
        outcome_.worst = check.worst;
        if (check.balanced) return PassVerdict::Converged;
        stalled_ = true;
        damping_.previousError = e;
        break;
      }
      case DistPassPolicy::SweepEnd::GoOn:
        break;
    }
  }
  if (iteration_ < c.Max_Iter[pass_]) return PassVerdict::Continue;
  if (!lastPass) return PassVerdict::NotConverged;
  // The corrections have used up the last pass's iterations short of their
  // floor on a state they stored. Where the check accepts it, the Newton step
  // from there says how far it stands from its solution. (A Wilson column of
  // 53 stages ended so one chord step short, its stages 3e-7 K off the
  // reference, a trace at the bottom 1.1e-4 of its own flow off its balance.)
  if (corrected && corr.taken && newton_ && !policy_.AtFloor(corr)) {
    const DistResidualReport check = CheckStages(true, c.Conv_Crit[1]);
    if (check.balanced && policy_.WithinReach(newton_->NewtonStepT())) {
      outcome_.worst = check.worst;
      return PassVerdict::Converged;
    }
  }
  // The last pass has used up its iterations. The stored vapour is the one in
  // equilibrium with the stored liquid, and the worst residual says how far
  // that state is from a solution. (A correction part of the way leaves
  // liquids that need not sum to 1 off their bubble points: every stage is put
  // at the bubble point of its normalised liquid.) A pass the sweeps alone ran
  // is a solution where every residual holds. Where the corrections ran it,
  // only their residuals at the floor say so: the check allows each residual
  // the user's criterion, within which an ill-conditioned column can still lie
  // kelvins off its solution. A flow that the sweeps would drive below zero on
  // the way says nothing of the specification: the corrections keep every
  // flow positive, and a run they do not finish is reported by its worst residual.
  if (corrected) Normalise();
  Equilibrate();
  const DistResidualReport check = Dist_Column_Residuals(c.Conv_Crit[1], c.Conv_Crit[2], pass_ == 2);
  outcome_.worst = check.worst;
  if (check.balanced && (!corrected || policy_.AtFloor(corr))) return PassVerdict::Converged;
  // A pass that stood still without balancing is reported by its worst residual.
  return stalled_ ? PassVerdict::Unbalanced : PassVerdict::NotConverged;
}

void DistSolver::EndPass(PassVerdict v, int iterations, double e) {
  outcome_.passes[pass_] = {true, v == PassVerdict::Converged, iterations, e};
  if (pass_ < outcome_.passCount) {
    BeginPass(pass_ + 1);
    return;
  }
  EndRun(v == PassVerdict::Converged    ? DistRunStatus::Converged
         : v == PassVerdict::Unbalanced ? DistRunStatus::Unbalanced
         : v == PassVerdict::Infeasible ? DistRunStatus::Infeasible
                                        : DistRunStatus::IterationLimit);
}

void DistSolver::EndRun(DistRunStatus status) {
  outcome_.status = status;
  outcome_.pass = pass_;
  if (pass_ >= 1) {
    outcome_.iterations = outcome_.passes[pass_].iterations;
    outcome_.lastError = outcome_.passes[pass_].lastError;
  }
  if (status == DistRunStatus::Converged || status == DistRunStatus::IterationLimit ||
      status == DistRunStatus::Unbalanced) {
    resultNote = Dist_Outcome_Text(outcome_);
    CaseData& c = Case;
    c.Result_Flag = 1;
    const std::string previous = c.Data_File;
    c.Data_File = seqfile::JoinPath(c.Data_Dir, "\\Result.dat");
    outcome_.resultWritten = writeResultFile_ && Save_Dist_Data();
    c.Data_File = previous;
  } else if (status == DistRunStatus::NotFinite || status == DistRunStatus::Infeasible) {
    Calc_Message(Dist_Outcome_Text(outcome_));
  }
  finished_ = true;
  scope_.reset();
}

const DistRunOutcome& DistSolver::Run(const std::function<void(const DistIterationReport&)>& onIteration) {
  const ThermoRunScope thermoRun;  // what the run's bubble points remember lives and ends with it
  if (!Start()) return outcome_;
  // Nobody reads the reports of a run without a callback: their status lines
  // are not put together (number text costs a small column several percent).
  statusText_ = static_cast<bool>(onIteration);
  while (!finished_) {
    const DistIterationReport rep = Step();
    if (rep.pass > 0 && onIteration) onIteration(rep);
  }
  return outcome_;
}
