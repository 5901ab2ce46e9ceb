#include "continuous/DistNewton.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/thermo/Thermo.h"

namespace {

// Largest change per correction: 20 K of a stage temperature, a fall of a
// mole fraction by a factor e^3 and a rise by e^4.5, half of a flow. Far from
// the solution the linearisation is poor; these keep a step inside the region
// where the line search can judge it. A pseudo-time step holds each stage on
// its own (the others go on), to 40 K.
// (Measured on random columns, 2500 cases from six estimates each: against
// 10 K and 20 K, about one run in 150 more converges at the default limits, in
// fewer iterations, as many at ten times them; a front standing between
// two stages moves past them in fewer steps. A rise is bounded by the
// fraction's own limit of 1 as well: a component arriving at a stage where it
// stood at 1e-9 gets there in five corrections instead of seven. On 3,838
// random columns from six estimates each, against e^3: 0.2 % more runs
// converge at the default limits and at ten times them; e^6 gained no more,
// and with e^9 a column with hot and cold feeds wandered through its heat pass.)
constexpr double kMaxStepT = 20.0;
constexpr double kMaxStageStepT = 40.0;
constexpr double kMaxStepLnX = 3.0;
constexpr double kMaxRiseLnX = 4.5;
constexpr double kMaxFall = 27.6;  // ln 1e12: the largest fall of a mole fraction in one step
constexpr double kMaxFlowCut = 0.5;
// A flow rises by at most this many times its own size or the column's whole
// feed, whichever is larger, per step: a flow near zero can reach any size the
// column holds in one step, a large one can double. Without the bound the
// pseudo-time steps of a heat pass whose liquid is a hundredth of its vapour
// (reflux 0.07) carried the flows to 1e120 kmol/h. (Random columns, 30,763
// cases from six estimates each: 85 more runs converge at the default limits
// and 51 more at ten times them; a few runs change the other way.)
constexpr double kMaxFlowRise = 1.0;
// A step carries no stage temperature out of the range of its components'
// boiling points at the column's pressures, widened by this margin (and a
// pseudo-time step takes one already outside it no further out). An ideal
// liquid boils within that range, and an azeotrope of the activity models lies
// at most some tens of kelvin outside it; a pseudo-time step far from the
// solution carried a stage up by 20 K per step to 3,000 C. (Random columns,
// 30,763 cases from six estimates each: at ten times the limits 64 runs more
// converge and 37 fewer, among them 8 whose reference solution has a stage
// 108 K and 180 K above the range; at the default limits as many as before.)
constexpr double kBoilingMargin = 100.0;
// The hold-up of a stage's enthalpy balance in pseudo-time, in multiples of its
// own entry (the heat its outflows take up per kelvin). At one, as the
// component balances have it, the balance damps the stage temperature by a
// heat capacity some hundred times smaller than the latent heat that moves its
// flows: in a heat pass whose enthalpy balances carry the internal reflux far
// from the constant molal one (methylal and 1-hexanol on 9 stages at a reflux
// of 0.075), the pseudo-time steps moved stage temperatures by 20 K each and
// no estimate converged even at ten times the limits. (Random columns, 61,511
// cases from six estimates each: at ten times the limits 141 more runs
// converge, the ideal columns with the heat balance failing in 118 runs
// instead of 267 and the NRTL ones in 376 instead of 359; within the default
// limits 30 more, in as many iterations. 30 and 300 gained as much at ten
// times the limits, and 1000 lost 132 runs within the default ones.)
constexpr double kEnergyHoldup = 100.0;
// Without the heat balance nothing held a stage's temperature in pseudo-time:
// its bubble-point condition set it at once from the compositions, however
// far a step moved them. There the condition holds the stage temperature
// with its own temperature entry, as each component balance holds its
// component. (Random columns, 92,278 cases from six estimates each: 252 more
// runs converge at the default limits and 211 fewer, 90 more and 57 fewer at
// ten times them, in as many iterations; chosen on 15,396 of them, the rest
// gained at both limits as well. A hundred times that entry, as the enthalpy
// balance has it, gained 71 runs at ten times the limits, but the corrections
// of methanol / water on 60 stages without the heat balance then stood just
// above the floor of their residuals until the iteration limit.)
constexpr double kBubbleHoldup = 1.0;
// A component balance is measured against the component's own flow, but never
// against less than this share of the feed (below it the flow is lost in rounding).
constexpr double kFlowFloor = 1e-280;
// A pseudo-time step follows the column's own approach to its steady state.
// Where a stage's liquid is unstable (a single liquid that would split), that
// approach runs away: there a change of the stage's composition can lower the
// activities of what it adds (in a binary, more of a component lowers its
// activity), so the stage's vapour carries less of it away and more of it
// collects, and a short theta drives the composition from the steady state
// instead of to it. There the activity coefficients' composition derivatives
// enter the pseudo-time step at the largest share (to 1 / 2^kStableHalvings)
// under which the liquid would be stable: its Gibbs energy's Hessian,
// scaled, positive definite with every pivot above kStablePivot. Newton steps
// keep the exact Jacobian, and the residuals, hence the solution and the
// verdict, are the model's own. (Random columns, 61,511 cases from six
// estimates each: 241 more runs converge at ten times the limits, the NRTL
// ones failing in 459 runs instead of 700, and 255 more at the default limits,
// in as many iterations. A stability margin, pivots above 0.01 to 0.1 instead,
// gained as much; half the share gained less, and none on such a stage lost
// runs against the exact Jacobian.)
constexpr double kStablePivot = 1e-6;
constexpr int kStableHalvings = 8;
// A row or a column of the linear system whose every entry lies below
// kTinyRow is scaled to unit size before the factorisation (the direction is
// the same). A component at 1e-300 of a stage has its balance's entries
// there, and the column of its ln x; the factorisation's pivot test (above
// 1e-300) read the block as singular: the
// heat pass of an NRTL column with aniline at 1e-300 on its top stage found no
// Newton step, and pseudo-time steps only at theta 65 and below, and crept at
// theta 1 to the limit, 2e-4 K off its solution. 1e-150 is the square root of
// that test's floor: a product of two entries below it underflows. Larger
// rows keep their rounding: scaling every row changed the directions of
// nearly singular systems, and on random columns (7,689 cases from six
// estimates each) 160 runs fewer converged at the default limits. (Only these
// rows and columns, on 153,857 such cases: 63 more runs converge at the
// default limits and 6 fewer, 90 more and 10 fewer at ten times them. The
// columns took an NRTL column of eight components on 55 stages, whose heat
// pass found a block singular at every try, aniline at 1e-303 on one stage,
// to convergence in 7 iterations.)
constexpr double kTinyRow = 1e-150;

// Whether I + s N is positive definite (Cholesky, every pivot above
// kStablePivot); N is symmetric, n x n row-major.
bool PositiveDefinite(int n, const double* nm, double s) {
  double l[kMaxComp * kMaxComp];
  for (int k = 0; k < n; ++k) {
    double d = 1 + s * nm[k * n + k];
    for (int m = 0; m < k; ++m) d -= l[k * n + m] * l[k * n + m];
    if (!(d > kStablePivot)) return false;
    d = std::sqrt(d);
    l[k * n + k] = d;
    for (int i = k + 1; i < n; ++i) {
      double v = s * nm[i * n + k];
      for (int m = 0; m < k; ++m) v -= l[i * n + m] * l[k * n + m];
      l[i * n + k] = v / d;
    }
  }
  return true;
}


// The block kernels take the block size N as a template argument for every
// column (1 to 20 components: blocks of 4 to 23), whose loops the compiler
// then lays out for that size; N = 0 reads the size from `nRun`.
template <int N>
constexpr int Size(int nRun) {
  return N > 0 ? N : nRun;
}

// Dense LU with partial pivoting of an n x n row-major matrix, in place; the
// diagonal ends holding the reciprocals of the pivots.
template <int N>
bool LuFactor(double* a, int* piv, int nRun) {
  const int n = Size<N>(nRun);
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int r = k + 1; r < n; ++r)
      if (std::fabs(a[r * n + k]) > std::fabs(a[p * n + k])) p = r;
    if (!(std::fabs(a[p * n + k]) > 1e-300)) return false;
    piv[k] = p;
    if (p != k)
#pragma GCC unroll 16
      for (int c = 0; c < n; ++c) std::swap(a[k * n + c], a[p * n + c]);
    const double inv = 1.0 / a[k * n + k];
    for (int r = k + 1; r < n; ++r) {
      double& m = a[r * n + k];
      m *= inv;
#pragma GCC unroll 16
      for (int c = k + 1; c < n; ++c) a[r * n + c] -= m * a[k * n + c];
    }
    // The solves only ever divide by the pivot: keep its reciprocal in its place.
    a[k * n + k] = inv;
  }
  return true;
}

// Solves LU x = b for `cols` right-hand sides stored as the columns of b (n x cols, row-major).
template <int N, int Cols>
void LuSolve(const double* a, const int* piv, int nRun, double* b, int colsRun) {
  const int n = Size<N>(nRun), cols = Size<Cols>(colsRun);
  // Factor swapped whole rows, multipliers included: all swaps come first.
  for (int k = 0; k < n; ++k)
    if (piv[k] != k)
#pragma GCC unroll 16
      for (int c = 0; c < cols; ++c) std::swap(b[k * cols + c], b[piv[k] * cols + c]);
  for (int k = 0; k < n; ++k) {
    const double* bk = b + k * cols;
    for (int r = k + 1; r < n; ++r) {
      const double m = a[r * n + k];
      double* br = b + r * cols;
#pragma GCC unroll 16
      for (int c = 0; c < cols; ++c) br[c] -= m * bk[c];
    }
  }
  // Row by row, so that the inner loops run along the right-hand sides.
  for (int k = n - 1; k >= 0; --k) {
    double* bk = b + k * cols;
    for (int r = k + 1; r < n; ++r) {
      const double m = a[k * n + r];
      const double* br = b + r * cols;
#pragma GCC unroll 16
      for (int c = 0; c < cols; ++c) bk[c] -= m * br[c];
    }
    const double inv = a[k * n + k];  // the pivot's reciprocal (LuFactor)
#pragma GCC unroll 16
    for (int c = 0; c < cols; ++c) bk[c] *= inv;
  }
}

// M -= A G of two n x n blocks; A is sparse (most of its entries are zero).
template <int N>
void SubtractProduct(double* m, const double* a, const double* g, int n) {
  for (int r = 0; r < n; ++r)
    for (int k = 0; k < n; ++k) {
      const double ark = a[r * n + k];
      if (ark == 0) continue;
#pragma GCC unroll 16
      for (int c = 0; c < n; ++c) m[r * n + c] -= ark * g[k * n + c];
    }
}

// Block Thomas factorisation over stages 1..nt (blocks n x n at index j):
// diag ends as the LU of M_j = B_j - A_j G_(j-1), upper as G_j = M_j^-1 C_j;
// lower stays A_j. A block size known at compile time works on copies in
// local arrays, whose loops the compiler lays out in full.
template <int N>
bool BlockFactor(int nRun, int nt, const double* lower, double* diag, double* upper, int* piv) {
  const int n = Size<N>(nRun), nn = n * n;
  if constexpr (N > 0) {
    double m[N * N], g[N * N], gPrev[N * N];
    for (int j = 1; j <= nt; ++j) {
      std::copy_n(diag + j * nn, N * N, m);
      if (j > 1) SubtractProduct<N>(m, lower + j * nn, gPrev, N);
      if (!LuFactor<N>(m, piv + j * N, N)) return false;
      std::copy_n(m, N * N, diag + j * nn);
      if (j < nt) {
        std::copy_n(upper + j * nn, N * N, g);
        LuSolve<N, N>(m, piv + j * N, N, g, N);
        std::copy_n(g, N * N, upper + j * nn);
        std::copy_n(g, N * N, gPrev);
      }
    }
    return true;
  }
  for (int j = 1; j <= nt; ++j) {
    double* m = diag + j * nn;
    if (j > 1) SubtractProduct<N>(m, lower + j * nn, upper + (j - 1) * nn, n);
    if (!LuFactor<N>(m, piv + j * n, n)) return false;
    if (j < nt) LuSolve<N, N>(m, piv + j * n, n, upper + j * nn, n);
  }
  return true;
}

// dz = -J^-1 rhs with the factorisation of BlockFactor; g holds the
// right-hand sides on their way (indexed like rhs, from stage 1), dz from stage 0.
template <int N>
void BlockSolve(int nRun, int nt, const double* lower, const double* diag, const double* upper, const int* piv,
                const double* rhs, double* g, double* dz) {
  const int n = Size<N>(nRun), nn = n * n;
  for (int j = 1; j <= nt; ++j) {
    double* gj = g + j * n;
    for (int r = 0; r < n; ++r) gj[r] = -rhs[j * n + r];
    if (j > 1) {
      const double* a = lower + j * nn;
      const double* gPrev = g + (j - 1) * n;
      for (int r = 0; r < n; ++r) {
        double s = 0;
        for (int k = 0; k < n; ++k) s += a[r * n + k] * gPrev[k];
        gj[r] -= s;
      }
    }
    LuSolve<N, 1>(diag + j * nn, piv + j * n, n, gj, 1);
  }
  for (int j = nt; j >= 1; --j) {
    double* d = dz + (j - 1) * n;
    const double* gj = g + j * n;
    if (j == nt) {
      for (int r = 0; r < n; ++r) d[r] = gj[r];
      continue;
    }
    const double* u = upper + j * nn;
    const double* next = dz + j * n;
    for (int r = 0; r < n; ++r) {
      double s = gj[r];
      for (int c = 0; c < n; ++c) s -= u[r * n + c] * next[c];
      d[r] = s;
    }
  }
}

}  // namespace

// The Hessian of the Gibbs energy in mole numbers is d ln(x(i) Gamma(i)) /
// dn(k) = delta(i, k) / x(k) - 1 + N'(i, k), N'(i, k) = g(i, k) - sum_m g(i, m)
// x(m); scaled by sqrt(x(i) x(k)) and lifted by one along its null vector
// sqrt(x) it is I + N, N(i, k) = sqrt(x(i) x(k)) N'(i, k). Where that is not
// positive definite, the largest s (to 1 / 2^kStableHalvings) with I + s N so.
double Dist_Stable_Share(int nc, const double xn[], const double g[]) {
  double nm[kMaxComp * kMaxComp];
  for (int i = 1; i <= nc; ++i) {
    double mean = 0;
    for (int m = 1; m <= nc; ++m) mean += g[(i - 1) * nc + m - 1] * xn[m];
    for (int k = 1; k <= nc; ++k) nm[(i - 1) * nc + k - 1] = std::sqrt(xn[i] * xn[k]) * (g[(i - 1) * nc + k - 1] - mean);
  }
  // Symmetric for a model that obeys Gibbs-Duhem; taken so against rounding.
  for (int i = 0; i < nc; ++i)
    for (int k = 0; k < i; ++k) nm[i * nc + k] = nm[k * nc + i] = 0.5 * (nm[i * nc + k] + nm[k * nc + i]);
  if (PositiveDefinite(nc, nm, 1)) return 1;
  double lo = 0, hi = 1;
  for (int h = 0; h < kStableHalvings; ++h) {
    const double mid = 0.5 * (lo + hi);
    (PositiveDefinite(nc, nm, mid) ? lo : hi) = mid;
  }
  return lo;
}

void Dist_Lay_Stage_Inputs(DistStageInputs& in) {
  const CaseData& c = Case;
  for (int f = 1; f <= c.N_Feed; ++f) {
    const int j = c.Feed_Stage[f];
    in.feed[j] += c.Feed_Flow[f];
    in.feedHeat[j] += c.Feed_H[f] * c.Feed_Flow[f];
    for (int i = 1; i <= c.NC; ++i) in.zF[i][j] += c.Feed_Z[i][f] * c.Feed_Flow[f];
  }
  for (int k = 1; k <= c.N_LiqSC; ++k) in.sideLiq[c.LiqSC_Stage[k]] += c.LiqSC_Flow[k];
  for (int k = 1; k <= c.N_VapSC; ++k) in.sideVap[c.VapSC_Stage[k]] += c.VapSC_Flow[k];
  for (int j = 1; j <= c.NT; ++j) in.laidV[j] = c.Tray_V[j], in.laidL[j] = c.Tray_L[j];
}

bool DistStageNewton::Available() { return Case.K_Method != 4 && Case.K_Method != 5; }

DistStageNewton::DistStageNewton(const DistStageInputs& inputs, bool heat)
    : in_(inputs), heat_(heat), nc_(Case.NC), nt_(Case.NT) {
  const int n = Block();
  const std::size_t stages = static_cast<std::size_t>(nt_);
  z_.assign(stages * n, 0);
  zBase_ = dz_ = z_;
  x_.assign(stages * nc_, 0);
  y_ = weight_ = dydT_ = dhvdz_ = dhldz_ = x_;
  dydz_.assign(stages * nc_ * nc_, 0);
  hv_.assign(nt_ + 1, 0);
  hl_ = dhvdT_ = dhldT_ = hv_;
  const std::size_t blocks = static_cast<std::size_t>(nt_ + 1) * n * n;
  lower_.assign(blocks, 0);
  diag_ = upper_ = lower_;
  rhs_.assign(static_cast<std::size_t>(nt_ + 1) * n, 0);
  piv_.assign(static_cast<std::size_t>(nt_ + 1) * n, 0);
  fed_.assign(nc_ + 1, 0.0);
  for (int i = 1; i <= nc_; ++i)
    for (int j = 1; j <= nt_; ++j) fed_[i] += in_.zF[i][j];
  LayTemperatureRange();
}

// The column's boiling range, widened by kBoilingMargin: from the lowest of
// its components' boiling points (log10 P = A - B / (t + C)) at the lowest
// stage pressure to the highest at the highest. Every stage's own range lies
// within it. A component that boils at no temperature (its vapour pressure
// stays below the pressure) leaves the range open above; one with a constant
// vapour pressure above it, open below.
void DistStageNewton::LayTemperatureRange() {
  const CaseData& c = Case;
  tLow_ = -HUGE_VAL;
  tHigh_ = HUGE_VAL;
  if (nt_ < 1) return;
  double pLow = c.Tray_P[1], pHigh = c.Tray_P[1];
  for (int j = 2; j <= nt_; ++j) pLow = std::min(pLow, c.Tray_P[j]), pHigh = std::max(pHigh, c.Tray_P[j]);
  // The boiling point of component i at log10 of the pressure in mmHg.
  auto boiling = [&c](int i, double lp) {
    const double a = c.Antoine_A[i], b = c.Antoine_B[i];
    return !(a > lp) ? HUGE_VAL : b == 0 ? -HUGE_VAL : b / (a - lp) - c.Antoine_C[i];
  };
  const double lpLow = std::log10(pLow * kMmHgPerMPa), lpHigh = std::log10(pHigh * kMmHgPerMPa);
  if (!std::isfinite(lpLow) || !std::isfinite(lpHigh)) return;
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (int i = 1; i <= nc_; ++i) {
    lo = std::min(lo, boiling(i, lpLow));
    hi = std::max(hi, boiling(i, lpHigh));
  }
  if (std::isfinite(lo)) tLow_ = lo - kBoilingMargin;
  if (std::isfinite(hi)) tHigh_ = hi + kBoilingMargin;
}

void DistStageNewton::Load() {
  const CaseData& c = Case;
  const int n = Block();
  for (int j = 1; j <= nt_; ++j) {
    double* zj = &z_[(j - 1) * n];
    zj[0] = c.Tray_T[j];
    for (int i = 1; i <= nc_; ++i) zj[i] = std::log(std::max(c.Tray_X[i][j], 1e-300));
    zj[nc_ + 1] = c.Tray_V[j];
    zj[nc_ + 2] = c.Tray_L[j];
  }
  if (!heat_ || hScaleSet_) return;
  // The enthalpy balances are scaled by a heat of vaporisation of the column,
  // once: the norms a correction compares must be measured alike.
  hScaleSet_ = true;
  double sum = 0;
  for (int j = 1; j <= nt_; ++j) {
    double x[kMaxComp + 1];  // 1..NC, all that the enthalpies read
    for (int i = 1; i <= nc_; ++i) x[i] = c.Tray_X[i][j];
    sum += std::fabs(Enthalpy_Vap(c.Tray_T[j], c.Tray_P[j], x) - Enthalpy_Liq(c.Tray_T[j], c.Tray_P[j], x));
  }
  hScale_ = std::max(sum / nt_, 1.0);
}

// x = exp(ln x), y = Gamma(x / sum x) Psat(T) / P x and the enthalpies of stage
// j; with `derivatives` also their derivatives along T and every ln x(k)
// (those of Gamma at their stable share where stabilise_: Dist_Stable_Share).
void DistStageNewton::Properties(int j, bool derivatives) {
  CaseData& c = Case;
  const double* zj = &z_[(j - 1) * Block()];
  // Components 1..NC only, all that the thermodynamic routines read (clearing
  // the whole arrays cost a third of this routine).
  double x[kMaxComp + 1], xn[kMaxComp + 1], y[kMaxComp + 1];
  double g[kMaxComp * kMaxComp];
  double s = 0;
  for (int i = 1; i <= nc_; ++i) s += x[i] = std::exp(zj[i]);
  for (int i = 1; i <= nc_; ++i) xn[i] = x[i] / s;
  const bool gammaVaries = derivatives && ActivityCoeff_LnGamma_Jacobian(xn, g);
  if (!derivatives) ActivityCoeff_Select(xn);
  const double share = gammaVaries && stabilise_ ? Dist_Stable_Share(nc_, xn, g) : 1.0;
  const double t = zj[0];
  const double pmm = c.Tray_P[j] * kMmHgPerMPa;
  const std::size_t base = static_cast<std::size_t>(j - 1) * nc_;
  double* xs = &x_[base];
  double* ys = &y_[base];
  for (int i = 1; i <= nc_; ++i) {
    // Below the pole of an Antoine equation there is no vapour pressure.
    const double psat = t + c.Antoine_C[i] > 0 || c.Antoine_B[i] == 0 ? Antoine_Psat(i, t) : NAN;
    y[i] = c.Gamma[i] * psat / pmm * x[i];
    xs[i - 1] = x[i];
    ys[i - 1] = y[i];
  }
  if (derivatives) {
    double* dT = &dydT_[base];
    double* dz = &dydz_[base * nc_];
    for (int i = 1; i <= nc_; ++i) {
      dT[i - 1] = y[i] * Antoine_dLnPsat_dT(i, t);
      // d ln y(i) / d ln x(k) = delta(i, k) + xn(k) (G(i, k) - sum_m G(i, m) xn(m)),
      // G = d ln Gamma / d x taken through the normalisation xn = x / sum x.
      double* row = dz + (i - 1) * nc_;
      double mean = 0;
      if (gammaVaries)
        for (int m = 1; m <= nc_; ++m) mean += g[(i - 1) * nc_ + m - 1] * xn[m];
      for (int k = 1; k <= nc_; ++k) {
        const double d = gammaVaries ? share * xn[k] * (g[(i - 1) * nc_ + k - 1] - mean) : 0.0;
        row[k - 1] = y[i] * ((i == k ? 1.0 : 0.0) + d);
      }
    }
  }
  if (!heat_) return;
  if (!derivatives) {
    hv_[j] = Enthalpy_Vap(t, c.Tray_P[j], y);
    hl_[j] = Enthalpy_Liq(t, c.Tray_P[j], x);
    return;
  }
  double dHdy[kMaxComp + 1], dHdx[kMaxComp + 1], hvT, hlT;
  hv_[j] = Enthalpy_Vap_Deriv(t, y, hvT, dHdy);
  hl_[j] = Enthalpy_Liq_Deriv(t, x, hlT, dHdx);
  const double* dT = &dydT_[base];
  const double* dz = &dydz_[base * nc_];
  for (int m = 1; m <= nc_; ++m) hvT += dHdy[m] * dT[m - 1];
  dhvdT_[j] = hvT;
  dhldT_[j] = hlT;
  for (int k = 1; k <= nc_; ++k) {
    double v = 0;
    for (int m = 1; m <= nc_; ++m) v += dHdy[m] * dz[(m - 1) * nc_ + k - 1];
    dhvdz_[base + k - 1] = v;
    dhldz_[base + k - 1] = dHdx[k] * x[k];
  }
}

// Each component balance is divided by the component's own flow out of its
// stage: a trace at 1e-12 is then held as tightly as a key component. Far from
// the solution, though, a trace's relative error says little and would rule
// the line search, so no flow is taken as smaller than the present largest
// balance error per unit feed: the weights become relative as the column
// converges. A component that no feed carries has no flow of its own; it is
// measured per unit of total feed.
//
// That floor, in kmol/h: the largest component residual of rhs_, as Evaluate
// has just laid it, times the feed.
double DistStageNewton::WeightFloor() const {
  const int n = Block();
  double error = 0;
  for (int j = 1; j <= nt_; ++j)
    for (int i = 0; i < nc_; ++i) error = std::max(error, std::fabs(rhs_[j * n + i]));
  return std::clamp(std::isfinite(error) ? error : 1.0, kFlowFloor, 1.0) * Case.Feed_Sum;
}

// The flow of component i (1..NC) through stage j at the state evaluated,
// taken no smaller than `floor`: what its balance is weighed by.
double DistStageNewton::OwnFlow(int j, int i, double floor) const {
  const CaseData& c = Case;
  const double* zj = &z_[(j - 1) * Block()];
  const double sl = in_.sideLiq[j] + (j == 1 ? c.Top_Liq_Prod : 0), sv = in_.sideVap[j];
  const std::size_t k = static_cast<std::size_t>(j - 1) * nc_ + i - 1;
  return std::max((zj[nc_ + 2] + sl) * x_[k] + (zj[nc_ + 1] + sv) * y_[k], floor);
}

// The weight of the balance of component i on stage j: the feed per its own
// flow (OwnFlow); a component the column is not fed weighs 1.
double DistStageNewton::OwnWeight(int j, int i, double floor) const {
  if (!(fed_[i] > 0)) return 1.0;
  const double scale = OwnFlow(j, i, floor);
  return std::isfinite(scale) && scale > 0 ? Case.Feed_Sum / scale : 1.0;
}

void DistStageNewton::SetWeights() {
  const double floor = WeightFloor();
  for (int j = 1; j <= nt_; ++j)
    for (int i = 1; i <= nc_; ++i) weight_[static_cast<std::size_t>(j - 1) * nc_ + i - 1] = OwnWeight(j, i, floor);
}

// MaxResidual with the weights of the state evaluated, whatever weights the
// linearisation holds: those can be an earlier state's, laid where a trace
// had a larger flow, and show its balance closer than it is. A balance whose
// weighed size plainly stays below the largest so far is not divided out.
double DistStageNewton::OwnScaleResidual() const {
  const CaseData& c = Case;
  const int n = Block();
  const double fs = c.Feed_Sum, floor = WeightFloor();
  constexpr double kBelow = 1 - 1e-9;
  double m = 0;
  for (int j = 1; j <= nt_; ++j) {
    const double* r = &rhs_[j * n];
    for (int k = nc_; k < n; ++k) m = std::max(m, std::fabs(r[k]));
    // The own flows as OwnFlow takes them.
    const double* zj = &z_[(j - 1) * n];
    const double sl = in_.sideLiq[j] + (j == 1 ? c.Top_Liq_Prod : 0), sv = in_.sideVap[j];
    const double lo = zj[nc_ + 2] + sl, vo = zj[nc_ + 1] + sv;
    const double* xj = &x_[static_cast<std::size_t>(j - 1) * nc_];
    const double* yj = &y_[static_cast<std::size_t>(j - 1) * nc_];
    for (int i = 0; i < nc_; ++i) {
      const double a = std::fabs(r[i]);
      if (!(fed_[i + 1] > 0)) {
        m = std::max(m, a);
        continue;
      }
      const double own = std::max(lo * xj[i] + vo * yj[i], floor);
      const bool usable = std::isfinite(own) && own > 0;
      if (usable && a * fs < kBelow * m * own) continue;
      m = std::max(m, a * (usable ? fs / own : 1.0));
    }
  }
  return std::isfinite(m) ? m : HUGE_VAL;
}

void DistStageNewton::StageResidual(int j, double* r) const {
  const CaseData& c = Case;
  const int n = Block();
  auto V = [&](int s) { return z_[(s - 1) * n + nc_ + 1]; };
  auto L = [&](int s) { return z_[(s - 1) * n + nc_ + 2]; };
  auto X = [&](int s, int i) { return x_[(s - 1) * nc_ + i - 1]; };
  auto Y = [&](int s, int i) { return y_[(s - 1) * nc_ + i - 1]; };
  const double fs = c.Feed_Sum;
  const double sl = in_.sideLiq[j] + (j == 1 ? c.Top_Liq_Prod : 0), sv = in_.sideVap[j];
  const double lAbove = j > 1 ? L(j - 1) : 0, vBelow = j < nt_ ? V(j + 1) : 0;
  double sum = 0;
  for (int i = 1; i <= nc_; ++i) {
    const double in = in_.zF[i][j] + (j > 1 ? lAbove * X(j - 1, i) : 0) + (j < nt_ ? vBelow * Y(j + 1, i) : 0);
    r[i - 1] = (in - (L(j) + sl) * X(j, i) - (V(j) + sv) * Y(j, i)) / fs;
    sum += DewTop(j) ? X(j, i) : Y(j, i);
  }
  r[nc_] = sum - 1;
  const double fixV = (V(j) - in_.laidV[j]) / fs, fixL = (L(j) - in_.laidL[j]) / fs;
  if (!heat_) {
    r[nc_ + 1] = fixV;
    r[nc_ + 2] = fixL;
    return;
  }
  const double total = (in_.feed[j] + lAbove + vBelow - L(j) - V(j) - sl - sv) / fs;
  const double energy = (in_.feedHeat[j] + (j > 1 ? lAbove * hl_[j - 1] : 0) + (j < nt_ ? vBelow * hv_[j + 1] : 0) -
                         (L(j) + sl) * hl_[j] - (V(j) + sv) * hv_[j]) /
                        (fs * hScale_);
  // The top stage keeps its vapour flow (and with a condenser its reflux), the
  // bottom stage its bottoms; the duties go where those balances are left out.
  // The total balance of stage 1 follows from the others and the overall balance.
  if (j == 1) {
    r[nc_ + 1] = fixV;
    r[nc_ + 2] = Case.Reflux_Ratio > 0 ? fixL : energy;
  } else if (j < nt_) {
    r[nc_ + 1] = total;
    r[nc_ + 2] = energy;
  } else {
    r[nc_ + 1] = total;
    r[nc_ + 2] = fixL;
  }
}

// Properties and residuals of every stage into rhs_ (component balances per
// unit feed: the linear systems are solved in that scale, whose rows are of
// like size); the squared norm of the scaled residuals.
double DistStageNewton::Evaluate(bool derivatives) {
  const int n = Block();
  for (int j = 1; j <= nt_; ++j) Properties(j, derivatives);
  for (int j = 1; j <= nt_; ++j) StageResidual(j, &rhs_[j * n]);
  if (derivatives && !weightsFrozen_) SetWeights();
  double s = 0;
  for (int j = 1; j <= nt_; ++j)
    for (int k = 0; k < n; ++k) {
      const double v = Scaled(j, k);
      s += v * v;
    }
  stored_ = false;
  return lastNorm_ = std::isfinite(s) ? s : HUGE_VAL;
}

double DistStageNewton::MaxResidual() const {
  const int n = Block();
  double m = 0;
  for (int j = 1; j <= nt_; ++j)
    for (int k = 0; k < n; ++k) m = std::max(m, std::fabs(Scaled(j, k)));
  return std::isfinite(m) ? m : HUGE_VAL;
}

// The exact Jacobian, block rows stage by stage: the equations of stage j hold
// the variables of stages j - 1 (lower_), j (diag_) and j + 1 (upper_).
// Expects Evaluate(true) at the current point.
void DistStageNewton::Jacobian() {
  const CaseData& c = Case;
  const int n = Block(), nn = n * n, nc = nc_;
  const int cT = 0, cV = nc + 1, cL = nc + 2;
  const double fs = c.Feed_Sum;
  const double q = 1.0 / (fs * hScale_);
  // Factor leaves lower_ as it is, and every Jacobian writes the same entries
  // of it. Of the blocks Factor overwrote, only the entries below are not
  // written again: the closing row and the two flow rows, and the reflux
  // column of the component rows above the diagonal (clearing whole blocks
  // cost a small column more than the entries themselves).
  for (int j = 1; j <= nt_; ++j) {
    double* B = &diag_[j * nn];
    double* C = &upper_[j * nn];
    std::fill(B + nc * n, B + nn, 0.0);
    std::fill(C + nc * n, C + nn, 0.0);
    for (int i = 0; i < nc; ++i) C[i * n + cL] = 0;
  }
  auto zV = [&](int s) { return z_[(s - 1) * n + cV]; };
  auto zL = [&](int s) { return z_[(s - 1) * n + cL]; };
  for (int j = 1; j <= nt_; ++j) {
    double* A = &lower_[j * nn];
    double* B = &diag_[j * nn];
    double* C = &upper_[j * nn];
    const std::size_t own = static_cast<std::size_t>(j - 1) * nc;
    const double sl = in_.sideLiq[j] + (j == 1 ? c.Top_Liq_Prod : 0), sv = in_.sideVap[j];
    const double Lo = zL(j) + sl, Vo = zV(j) + sv;
    const double w = 1.0 / fs;  // the component rows per unit feed
    for (int i = 0; i < nc; ++i) {
      double* rowB = B + i * n;
      rowB[cT] = -w * Vo * dydT_[own + i];
      for (int k = 0; k < nc; ++k) rowB[1 + k] = -w * Vo * dydz_[(own + i) * nc + k];
      rowB[1 + i] -= w * Lo * x_[own + i];
      rowB[cV] = -w * y_[own + i];
      rowB[cL] = -w * x_[own + i];
      if (j > 1) {
        const std::size_t up = own - nc;
        A[i * n + 1 + i] = w * zL(j - 1) * x_[up + i];
        A[i * n + cL] = w * x_[up + i];
      }
      if (j < nt_) {
        const std::size_t dn = own + nc;
        double* rowC = C + i * n;
        const double vb = zV(j + 1);
        rowC[cT] = w * vb * dydT_[dn + i];
        for (int k = 0; k < nc; ++k) rowC[1 + k] = w * vb * dydz_[(dn + i) * nc + k];
        rowC[cV] = w * y_[dn + i];
      }
    }
    // sum y - 1, or sum x - 1 on a dew-point top stage
    double* rowS = B + nc * n;
    for (int i = 0; i < nc; ++i) {
      if (DewTop(j)) {
        rowS[1 + i] = x_[own + i];
        continue;
      }
      rowS[cT] += dydT_[own + i];
      for (int k = 0; k < nc; ++k) rowS[1 + k] += dydz_[(own + i) * nc + k];
    }
    auto fix = [&](int row, int col) { B[row * n + col] = 1.0 / fs; };
    auto total = [&](int row) {
      B[row * n + cV] = B[row * n + cL] = -1.0 / fs;
      if (j > 1) A[row * n + cL] = 1.0 / fs;
      if (j < nt_) C[row * n + cV] = 1.0 / fs;
    };
    auto energy = [&](int row) {
      double* rb = B + row * n;
      rb[cT] = -q * (Lo * dhldT_[j] + Vo * dhvdT_[j]);
      for (int k = 0; k < nc; ++k) rb[1 + k] = -q * (Lo * dhldz_[own + k] + Vo * dhvdz_[own + k]);
      rb[cV] = -q * hv_[j];
      rb[cL] = -q * hl_[j];
      if (j > 1) {
        double* ra = A + row * n;
        const double la = zL(j - 1);
        ra[cT] = q * la * dhldT_[j - 1];
        for (int k = 0; k < nc; ++k) ra[1 + k] = q * la * dhldz_[own - nc + k];
        ra[cL] = q * hl_[j - 1];
      }
      if (j < nt_) {
        double* rc = C + row * n;
        const double vb = zV(j + 1);
        rc[cT] = q * vb * dhvdT_[j + 1];
        for (int k = 0; k < nc; ++k) rc[1 + k] = q * vb * dhvdz_[own + nc + k];
        rc[cV] = q * hv_[j + 1];
      }
    };
    if (!heat_) {
      fix(nc + 1, cV);
      fix(nc + 2, cL);
    } else if (j == 1) {
      fix(nc + 1, cV);
      if (c.Reflux_Ratio > 0) fix(nc + 2, cL); else energy(nc + 2);
    } else if (j < nt_) {
      total(nc + 1);
      energy(nc + 2);
    } else {
      total(nc + 1);
      fix(nc + 2, cL);
    }
  }
}

bool DistStageNewton::Factor() {
  const int n = Block();
  double *lo = lower_.data(), *di = diag_.data(), *up = upper_.data();
  int* pv = piv_.data();
  switch (n) {
    case 4: return BlockFactor<4>(n, nt_, lo, di, up, pv);
    case 5: return BlockFactor<5>(n, nt_, lo, di, up, pv);
    case 6: return BlockFactor<6>(n, nt_, lo, di, up, pv);
    case 7: return BlockFactor<7>(n, nt_, lo, di, up, pv);
    case 8: return BlockFactor<8>(n, nt_, lo, di, up, pv);
    case 9: return BlockFactor<9>(n, nt_, lo, di, up, pv);
    case 10: return BlockFactor<10>(n, nt_, lo, di, up, pv);
    case 11: return BlockFactor<11>(n, nt_, lo, di, up, pv);
    case 12: return BlockFactor<12>(n, nt_, lo, di, up, pv);
    case 13: return BlockFactor<13>(n, nt_, lo, di, up, pv);
    case 14: return BlockFactor<14>(n, nt_, lo, di, up, pv);
    case 15: return BlockFactor<15>(n, nt_, lo, di, up, pv);
    case 16: return BlockFactor<16>(n, nt_, lo, di, up, pv);
    case 17: return BlockFactor<17>(n, nt_, lo, di, up, pv);
    case 18: return BlockFactor<18>(n, nt_, lo, di, up, pv);
    case 19: return BlockFactor<19>(n, nt_, lo, di, up, pv);
    case 20: return BlockFactor<20>(n, nt_, lo, di, up, pv);
    case 21: return BlockFactor<21>(n, nt_, lo, di, up, pv);
    case 22: return BlockFactor<22>(n, nt_, lo, di, up, pv);
    case 23: return BlockFactor<23>(n, nt_, lo, di, up, pv);
    default: return BlockFactor<0>(n, nt_, lo, di, up, pv);
  }
}

void DistStageNewton::ScaleTinyLines() {
  const int n = Block(), nn = n * n, nc = nc_;
  // Each row of a block is paired with the column of the unknown it mostly
  // sets: a component balance with the component's ln x (its own flow through
  // the stage), the closing row with T, the two flow rows with V and L. A line
  // whose every entry is tiny has a tiny paired entry, so only such a line is
  // read whole, and where no paired entry is tiny (nearly every system)
  // nothing is scaled. Reading every line cost a small column some 3 % of its
  // run; testing the block's own diagonal instead still read most lines whole,
  // for in a component row of ideal K-values that entry is zero by structure.
  auto paired = [nc](int r) { return r < nc ? r + 1 : (r == nc ? 0 : r); };
  rowsScaled_ = colsScaled_ = false;
  bool anyTiny = false;
  // The paired entries of each stage, written out as `paired` gives them: the
  // test runs before every factorisation.
  for (int j = 1; j <= nt_; ++j) {
    const double* B = &diag_[static_cast<std::size_t>(j) * nn];
    for (int i = 0; i < nc; ++i) anyTiny |= std::fabs(B[i * n + i + 1]) < kTinyRow;
    anyTiny |= std::fabs(B[nc * n]) < kTinyRow;
    anyTiny |= std::fabs(B[(nc + 1) * n + nc + 1]) < kTinyRow;
    anyTiny |= std::fabs(B[(nc + 2) * n + nc + 2]) < kTinyRow;
  }
  if (!anyTiny) return;
  // Every scale is written below; a column that never gets here never lays them.
  rowScale_.resize(rhs_.size(), 1.0);
  colScale_.resize(dz_.size(), 1.0);
  for (int j = 1; j <= nt_; ++j)
    for (int r = 0; r < n; ++r) {
      const std::size_t row = static_cast<std::size_t>(j) * nn + r * n;
      double s = 1;
      if (std::fabs(diag_[row + paired(r)]) < kTinyRow) {
        double m = 0;
        for (int c = 0; c < n; ++c) m = std::max(m, std::fabs(diag_[row + c]));
        for (int c = 0; c < n; ++c) {
          if (j > 1) m = std::max(m, std::fabs(lower_[row + c]));
          if (j < nt_) m = std::max(m, std::fabs(upper_[row + c]));
        }
        if (m > 0 && m < kTinyRow) {
          // A row whose largest entry is subnormal is raised as far as a
          // finite scale goes.
          s = 1 / std::max(m, DBL_MIN);
          for (int c = 0; c < n; ++c) {
            diag_[row + c] *= s;
            lower_[row + c] *= s;
            upper_[row + c] *= s;
          }
          rowsScaled_ = true;
        }
      }
      rowScale_[static_cast<std::size_t>(j) * n + r] = s;
    }
  // The column of an unknown of stage j: its entries in stage j's block, in
  // the block above of stage j - 1 and in the block below of stage j + 1.
  for (int j = 1; j <= nt_; ++j)
    for (int r0 = 0; r0 < n; ++r0) {
      const int c = paired(r0);
      double m = 0;
      if (std::fabs(diag_[j * nn + r0 * n + c]) < kTinyRow)
        for (int r = 0; r < n; ++r) {
          m = std::max(m, std::fabs(diag_[j * nn + r * n + c]));
          if (j > 1) m = std::max(m, std::fabs(upper_[(j - 1) * nn + r * n + c]));
          if (j < nt_) m = std::max(m, std::fabs(lower_[(j + 1) * nn + r * n + c]));
        }
      double s = 1;
      if (m > 0 && m < kTinyRow) {
        s = 1 / std::max(m, DBL_MIN);
        for (int r = 0; r < n; ++r) {
          diag_[j * nn + r * n + c] *= s;
          if (j > 1) upper_[(j - 1) * nn + r * n + c] *= s;
          if (j < nt_) lower_[(j + 1) * nn + r * n + c] *= s;
        }
        colsScaled_ = true;
      }
      colScale_[static_cast<std::size_t>(j - 1) * n + c] = s;
    }
}

// dz_ = -J^-1 rhs_ with the factorisation held.
void DistStageNewton::SolveFactored() {
  const double* r = rhs_.data();
  if (rowsScaled_) {
    scaledRhs_.resize(rhs_.size());
    for (std::size_t q = 0; q < rhs_.size(); ++q) scaledRhs_[q] = rhs_[q] * rowScale_[q];
    r = scaledRhs_.data();
  }
  SolveBlocks(r);
  // A scaled column's unknown was solved for in units of its scale.
  if (colsScaled_)
    for (std::size_t q = 0; q < dz_.size(); ++q) dz_[q] *= colScale_[q];
}

void DistStageNewton::SolveBlocks(const double* r) {
  const int n = Block();
  solveWork_.resize(rhs_.size());
  const double *lo = lower_.data(), *di = diag_.data(), *up = upper_.data();
  const int* pv = piv_.data();
  double *g = solveWork_.data(), *d = dz_.data();
  switch (n) {
    case 4: return BlockSolve<4>(n, nt_, lo, di, up, pv, r, g, d);
    case 5: return BlockSolve<5>(n, nt_, lo, di, up, pv, r, g, d);
    case 6: return BlockSolve<6>(n, nt_, lo, di, up, pv, r, g, d);
    case 7: return BlockSolve<7>(n, nt_, lo, di, up, pv, r, g, d);
    case 8: return BlockSolve<8>(n, nt_, lo, di, up, pv, r, g, d);
    case 9: return BlockSolve<9>(n, nt_, lo, di, up, pv, r, g, d);
    case 10: return BlockSolve<10>(n, nt_, lo, di, up, pv, r, g, d);
    case 11: return BlockSolve<11>(n, nt_, lo, di, up, pv, r, g, d);
    case 12: return BlockSolve<12>(n, nt_, lo, di, up, pv, r, g, d);
    case 13: return BlockSolve<13>(n, nt_, lo, di, up, pv, r, g, d);
    case 14: return BlockSolve<14>(n, nt_, lo, di, up, pv, r, g, d);
    case 15: return BlockSolve<15>(n, nt_, lo, di, up, pv, r, g, d);
    case 16: return BlockSolve<16>(n, nt_, lo, di, up, pv, r, g, d);
    case 17: return BlockSolve<17>(n, nt_, lo, di, up, pv, r, g, d);
    case 18: return BlockSolve<18>(n, nt_, lo, di, up, pv, r, g, d);
    case 19: return BlockSolve<19>(n, nt_, lo, di, up, pv, r, g, d);
    case 20: return BlockSolve<20>(n, nt_, lo, di, up, pv, r, g, d);
    case 21: return BlockSolve<21>(n, nt_, lo, di, up, pv, r, g, d);
    case 22: return BlockSolve<22>(n, nt_, lo, di, up, pv, r, g, d);
    case 23: return BlockSolve<23>(n, nt_, lo, di, up, pv, r, g, d);
    default: return BlockSolve<0>(n, nt_, lo, di, up, pv, r, g, d);
  }
}

// The largest rise of a flow now at `flow` in one step (kMaxFlowRise).
double DistStageNewton::MaxFlowRise(double flow) const { return kMaxFlowRise * std::max(flow, Case.Feed_Sum); }

// The share of dz_ that keeps every temperature change within kMaxStepT and
// the column's boiling range, every flow above half its value and every flow's
// rise within MaxFlowRise.
double DistStageNewton::LimitStep() const {
  const int n = Block();
  double alpha = 1;
  for (int j = 1; j <= nt_; ++j) {
    const double* d = &dz_[(j - 1) * n];
    const double* zj = &z_[(j - 1) * n];
    if (std::fabs(d[0]) > kMaxStepT) alpha = std::min(alpha, kMaxStepT / std::fabs(d[0]));
    const double t = zj[0];
    if (t + d[0] > tHigh_ && tHigh_ > t) alpha = std::min(alpha, (tHigh_ - t) / d[0]);
    if (t + d[0] < tLow_ && tLow_ < t) alpha = std::min(alpha, (tLow_ - t) / d[0]);
    for (int k = nc_ + 1; k <= nc_ + 2; ++k) {
      if (d[k] < 0 && zj[k] > 0) alpha = std::min(alpha, kMaxFlowCut * zj[k] / -d[k]);
      const double rise = MaxFlowRise(zj[k]);
      if (d[k] > rise) alpha = std::min(alpha, rise / d[k]);
    }
  }
  return alpha;
}

void DistStageNewton::Store() {
  CaseData& c = Case;
  const int n = Block();
  stored_ = true;
  storedNorm_ = lastNorm_;
  for (int j = 1; j <= nt_; ++j) {
    const double* zj = &z_[(j - 1) * n];
    c.Tray_T[j] = zj[0];
    for (int i = 1; i <= nc_; ++i) {
      c.Tray_X[i][j] = x_[(j - 1) * nc_ + i - 1];
      c.Tray_Y[i][j] = y_[(j - 1) * nc_ + i - 1];
    }
    c.Tray_V[j] = zj[nc_ + 1];
    c.Tray_L[j] = zj[nc_ + 2];
    if (heat_) {
      c.Dist_Tray_HV[j] = hv_[j];
      c.Dist_Tray_HL[j] = hl_[j];
    }
  }
}

bool DistStageNewton::StoredStateStands() const {
  if (!stored_) return false;
  const CaseData& c = Case;
  const int n = Block();
  for (int j = 1; j <= nt_; ++j) {
    const double* zj = &z_[(j - 1) * n];
    if (c.Tray_T[j] != zj[0] || c.Tray_V[j] != zj[nc_ + 1] || c.Tray_L[j] != zj[nc_ + 2]) return false;
    for (int i = 1; i <= nc_; ++i) {
      const std::size_t k = static_cast<std::size_t>(j - 1) * nc_ + i - 1;
      if (c.Tray_X[i][j] != x_[k] || c.Tray_Y[i][j] != y_[k]) return false;
    }
    if (heat_ && (c.Dist_Tray_HV[j] != hv_[j] || c.Dist_Tray_HL[j] != hl_[j])) return false;
  }
  return true;
}

double DistStageNewton::BaseOwnScaleResidual() {
  z_ = zBase_;
  return std::isfinite(Evaluate(false)) ? OwnScaleResidual() : HUGE_VAL;
}

double DistStageNewton::NewtonStepT() {
  DistNewtonStep step;
  if (!Linearise(true, false, step) || !Direction(HUGE_VAL)) return HUGE_VAL;
  const double t = MaxDeltaT(1);
  return std::isfinite(t) ? t : HUGE_VAL;
}

double DistStageNewton::Residual() {
  Load();
  Evaluate(true);
  return MaxResidual();
}

// The linearisation of one correction at the stage arrays: residuals, exact
// Jacobian and each component balance's hold-up, its own diagonal entry (that
// component's own flow through the stage). A direction then solves
// (J + D / theta) dz = -r: a short theta moves every stage's compositions by
// a small share of their own size whatever the other stages ask, while each
// stage stays at its bubble point and its flows and enthalpies balance as in
// a real column on its way to steady state; an infinite one is the Newton
// step. The residual weights stay those of the last linearisation that laid
// them (`reweigh`): they follow the errors otherwise, and the steps could
// cycle between two weighings. Which theta, and whether to re-weigh, is the
// caller's.
bool DistStageNewton::Linearise(bool reweigh, bool pseudoTime, DistNewtonStep& step) {
  step = DistNewtonStep{};
  if (!StoredStateStands()) Load();
  zBase_ = z_;
  pseudoTries_ = 0;
  weightsFrozen_ = !reweigh;
  baseNorm_ = EvaluateDerivatives(pseudoTime);
  weightsFrozen_ = false;
  step.before = step.after = MaxResidual();
  if (!std::isfinite(baseNorm_)) return false;
  Jacobian();
  LayHoldups();
  return true;
}

// Evaluate with derivatives, those for a pseudo-time step (`pseudoTime`) or
// the exact ones, and remember which the linearisation holds.
double DistStageNewton::EvaluateDerivatives(bool pseudoTime) {
  stabilise_ = pseudoTime;
  const double norm = Evaluate(true);
  stabilise_ = false;
  stabilised_ = pseudoTime;
  return norm;
}

// The hold-ups from the Jacobian just laid (Linearise): a stage whose liquid
// is unstable holds its components by the entries of the pseudo-time
// Jacobian, whose own entries keep the sign of an outflow.
void DistStageNewton::LayHoldups() {
  const int n = Block(), nn = n * n;
  holdup_.resize(static_cast<std::size_t>(nt_) * (nc_ + 1));
  for (int j = 1; j <= nt_; ++j) {
    double* h = &holdup_[static_cast<std::size_t>(j - 1) * (nc_ + 1)];
    for (int i = 0; i < nc_; ++i) h[i] = diag_[j * nn + i * n + 1 + i];
    // The stage temperature's: on the enthalpy balance's entry for it in the
    // heat pass (zero on a row that fixes a flow), on the bubble-point
    // condition's without the heat balance (zero at a dew-point top).
    h[nc_] = (heat_ ? kEnergyHoldup : kBubbleHoldup) * diag_[j * nn + TemperatureHoldRow() * n];
  }
}

bool DistStageNewton::Direction(double theta) {
  const int n = Block(), nn = n * n;
  z_ = zBase_;
  const bool newton = std::isinf(theta);
  if (pseudoTries_++ > 0 || stabilised_ == newton) {
    // Another try from the same linearisation: the first factored the blocks
    // in place and its trials left their own residuals. Both are laid again at
    // the same state with the same weights, the same numbers: rarer and
    // cheaper than keeping a copy of every linearisation (a column of 200
    // stages and 20 components holds 1.7 MB of blocks). So is a
    // linearisation laid for the other kind of step.
    weightsFrozen_ = true;
    EvaluateDerivatives(!newton);
    weightsFrozen_ = false;
    Jacobian();
    LayHoldups();
  }
  if (!newton)
    for (int j = 1; j <= nt_; ++j) {
      const double* h = &holdup_[static_cast<std::size_t>(j - 1) * (nc_ + 1)];
      for (int i = 0; i < nc_; ++i) diag_[j * nn + i * n + 1 + i] += h[i] / theta;
      diag_[j * nn + TemperatureHoldRow() * n] += h[nc_] / theta;
    }
  newtonFactor_ = false;
  ScaleTinyLines();
  if (!Factor()) return false;
  newtonFactor_ = newton;
  SolveFactored();
  // A pseudo-time step holds each stage to the step limits on its own; a
  // Newton step keeps its direction, shortened as a whole.
  if (!newton) ClampEachStage();
  return true;
}

bool DistStageNewton::ChordDirection(DistNewtonStep& step) {
  step = DistNewtonStep{};
  if (!newtonFactor_ || !StoredStateStands()) return false;
  // From the state the last step stored, with its evaluation in rhs_.
  step.before = step.after = MaxResidual();
  zBase_ = z_;
  baseNorm_ = storedNorm_;
  SolveFactored();
  // A trace far off in ln x is held to its limits without holding back the others.
  const int n = Block();
  for (int j = 1; j <= nt_; ++j)
    for (int i = 1; i <= nc_; ++i) {
      double& d = dz_[(j - 1) * n + i];
      d = std::clamp(d, -kMaxStepLnX, kMaxRiseLnX);
    }
  return true;
}

void DistStageNewton::ClampEachStage() {
  const int n = Block();
  for (int j = 1; j <= nt_; ++j) {
    double* d = &dz_[(j - 1) * n];
    const double* zj = &zBase_[(j - 1) * n];
    for (int i = 1; i <= nc_; ++i) d[i] = std::clamp(d[i], -kMaxStepLnX, kMaxRiseLnX);
    d[0] = std::clamp(d[0], -kMaxStageStepT, kMaxStageStepT);
    const double t = zj[0], hi = std::max(tHigh_, t), lo = std::min(tLow_, t);
    if (t + d[0] > hi) d[0] = hi - t;
    if (t + d[0] < lo) d[0] = lo - t;
    // A flow on its way toward zero falls by at most kMaxFlowCut of itself
    // per step; shortening the whole step for it instead stopped every other
    // stage too, the step halving with that flow for ever.
    for (int k = nc_ + 1; k <= nc_ + 2; ++k) {
      if (zj[k] > 0) d[k] = std::max(d[k], -kMaxFlowCut * zj[k]);
      d[k] = std::min(d[k], MaxFlowRise(zj[k]));
    }
  }
}

bool DistStageNewton::Search(const DistSearchRule& rule, DistNewtonStep& step) {
  const double n0 = baseNorm_;
  const int n = Block();
  // The largest ln x change, a rise counted in the units of a fall's limit.
  double big = 0;
  for (int j = 1; j <= nt_; ++j)
    for (int i = 1; i <= nc_; ++i) {
      const double d = dz_[(j - 1) * n + i];
      big = std::max(big, d < 0 ? -d : d * (kMaxStepLnX / kMaxRiseLnX));
    }
  for (int path = 0; path < 2; ++path) {
    const bool linear = path == 0 ? rule.linearFirst : false;
    if (path == 1 && !(rule.linearFirst && rule.lnXAfter)) break;
    double alpha = LimitStep();
    if (!linear) {
      // Along ln x the whole step is held to the largest ln x change (a
      // step already within it takes the same path as the linear one).
      if (path == 1 && !(big > kMaxStepLnX)) break;
      if (big > kMaxStepLnX) alpha = std::min(alpha, kMaxStepLnX / big);
    }
    for (int h = 0; h <= rule.halvings; ++h, alpha *= 0.5) {
      Advance(alpha, linear);
      const double n1 = Evaluate(false);
      if (std::isfinite(n1) && (rule.anyFinite || n1 < n0 * (1 - rule.decrease * alpha))) {
        trialNorm_ = n1;
        Store();
        step.taken = true;
        step.after = MaxResidual();
        step.fraction = alpha;
        step.maxDeltaT = MaxDeltaT(alpha);
        step.directionDeltaT = MaxDeltaT(1);
        return true;
      }
      trialNorm_ = n1;
    }
  }
  z_ = zBase_;
  return false;
}

// z_ = zBase_ + alpha dz_. `linear`: the mole fractions move along the
// straight line x (1 + alpha d ln x), as in a Newton method in x itself. The
// balances are linear in x, so a trace whose fraction must fall by orders of
// magnitude gets there in one step (along ln x it would fall by a factor e per
// step), and one far too small is raised in proportion, not exponentially. A
// fall through zero is taken as a fall by kMaxFall. Otherwise along ln x.
// No mole fraction rises beyond 1 (ln x beyond 0): the stage equations do not
// hold sum x = 1 on the way, and a step that made a fraction 3 left a stage
// whose bubble point lay far below any temperature of the column, the next
// directions then as far off (one rescaled by its share crept; one cut stage
// by stage wandered).
void DistStageNewton::Advance(double alpha, bool linear) {
  const int n = Block();
  for (int j = 1; j <= nt_; ++j)
    for (int k = 0; k < n; ++k) {
      const std::size_t q = static_cast<std::size_t>(j - 1) * n + k;
      const double d = alpha * dz_[q];
      const bool lnx = k >= 1 && k <= nc_;
      z_[q] = zBase_[q] + (!lnx || !linear ? d : std::max(std::log1p(std::max(d, -1 + 1e-300)), -kMaxFall));
      if (lnx && z_[q] > 0) z_[q] = std::min(z_[q], std::max(zBase_[q], 0.0));
    }
}

double DistStageNewton::MaxDeltaT(double alpha) const {
  double m = 0;
  for (int j = 1; j <= nt_; ++j) m = std::max(m, std::fabs(alpha * dz_[(j - 1) * Block()]));
  return m;
}

void DistStageNewton::ExactJacobian(std::vector<double>& r, std::vector<double>& jac) {
  Load();
  Evaluate(true);
  Jacobian();
  const int n = Block(), nn = n * n, size = nt_ * n;
  r.assign(rhs_.begin() + n, rhs_.begin() + (nt_ + 1) * n);
  jac.assign(static_cast<std::size_t>(size) * size, 0.0);
  for (int j = 1; j <= nt_; ++j)
    for (int row = 0; row < n; ++row)
      for (int col = 0; col < n; ++col) {
        const std::size_t R = static_cast<std::size_t>((j - 1) * n + row) * size;
        jac[R + (j - 1) * n + col] = diag_[j * nn + row * n + col];
        if (j > 1) jac[R + (j - 2) * n + col] = lower_[j * nn + row * n + col];
        if (j < nt_) jac[R + j * n + col] = upper_[j * nn + row * n + col];
      }
}

void DistStageNewton::ResidualsAt(const std::vector<double>& u, std::vector<double>& r) {
  const int n = Block();
  z_ = u;
  Evaluate(false);
  r.assign(rhs_.begin() + n, rhs_.begin() + (nt_ + 1) * n);
}
