// Which of the judged columns hold, at their reference solution, a stage liquid
// that would split into two liquid phases, and how the engine's runs on them
// fared: the activity models (Wilson, NRTL) give every liquid one bubble
// point, but where the mixing Gibbs energy is not convex a column can have
// several steady states and no stable approach to the one the reference finds.
//
//   column_split_check FILE.csv [FILE.csv ...]
//
// Reads column_judge's output files (the seed from their first line), solves
// each judged Wilson or NRTL case's reference again and counts its stages whose
// liquid is intrinsically unstable: the Hessian of g_mix / RT = sum x ln(gamma
// x) along the fractions of the components present above kPresent (each
// against the largest) is not positive definite. Prints the runs not converged
// per model, balance and limit, for the columns with such a stage and without.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ColumnGenerator.h"
#include "ColumnJudge.h"
#include "ColumnReference.h"
#include "core/model/CaseData.h"
#include "core/thermo/Thermo.h"

namespace {

constexpr double kPresent = 1e-6;  // a fraction below this takes no part in the test
constexpr double kRelStep = 1e-3;  // finite-difference step per unit of the smallest fraction involved

// g_mix / RT of the liquid x (nc fractions summing to 1), with the activity
// model laid in Case.
double MixingGibbs(const std::vector<double>& x) {
  double xn[kMaxComp + 1]{};
  for (size_t i = 0; i < x.size(); ++i) xn[i + 1] = x[i];
  ActivityCoeff_Select(xn);
  double g = 0;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i] > 0) g += x[i] * (std::log(x[i]) + std::log(Case.Gamma[i + 1]));
  return g;
}

bool LiquidStable(const std::vector<double>& x) {
  const int nc = static_cast<int>(x.size());
  int big = 0;
  for (int i = 1; i < nc; ++i)
    if (x[i] > x[big]) big = i;
  std::vector<int> present;
  for (int i = 0; i < nc; ++i)
    if (i != big && x[i] > kPresent) present.push_back(i);
  const int m = static_cast<int>(present.size());
  std::vector<double> h(static_cast<size_t>(m) * m);
  for (int a = 0; a < m; ++a)
    for (int b = 0; b < m; ++b) {
      const int ia = present[a], ib = present[b];
      const double d = kRelStep * std::min(std::min(x[ia], x[ib]), x[big]);
      auto at = [&](double da, double db) {
        std::vector<double> y = x;
        y[ia] += da, y[big] -= da;
        y[ib] += db, y[big] -= db;
        return MixingGibbs(y);
      };
      h[a * m + b] = (at(d, d) - at(d, -d) - at(-d, d) + at(-d, -d)) / (4 * d * d);
    }
  // Cholesky: positive definite or not.
  for (int j = 0; j < m; ++j) {
    double s = h[j * m + j];
    for (int k = 0; k < j; ++k) s -= h[j * m + k] * h[j * m + k];
    if (!(s > 0)) return false;
    s = std::sqrt(s);
    h[j * m + j] = s;
    for (int i = j + 1; i < m; ++i) {
      double t = h[i * m + j];
      for (int k = 0; k < j; ++k) t -= h[i * m + k] * h[j * m + k];
      h[i * m + j] = t / s;
    }
  }
  return true;
}

struct Tally {
  int cases = 0, runs[2] = {0, 0}, failed[2] = {0, 0};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: column_split_check FILE.csv [FILE.csv ...]\n");
    return 2;
  }
  const ComponentTables tables(VZ_DATA_DIR);
  std::map<std::string, Tally> tally;  // "model balance split|whole"
  for (int a = 1; a < argc; ++a) {
    std::ifstream in(argv[a]);
    std::string line;
    unsigned long long seed = 0;
    if (!std::getline(in, line) || std::sscanf(line.c_str(), "# column_judge --seed %llu", &seed) != 1) {
      std::fprintf(stderr, "%s: not a column_judge file\n", argv[a]);
      return 1;
    }
    std::map<int, std::string> key;  // case index -> tally key (judged non-ideal cases)
    while (std::getline(in, line)) {
      const std::vector<std::string> f = Csv_Fields(line);
      if (f.size() >= 10 && f[0] == "case" && f[3] == "1") {
        const int index = std::atoi(f[1].c_str());
        const GenColumn col = Generate_Column(tables, seed, index);
        if (col.kMethod == 1) continue;
        const RefProfile ref = Reference_Solve(col);
        if (!Reference_Feasible(ref)) continue;
        int unstable = 0;
        for (const auto& x : ref.x) {
          std::vector<double> xs = x;
          double sum = 0;
          for (double v : xs) sum += v;
          for (double& v : xs) v /= sum;
          unstable += !LiquidStable(xs);
        }
        const std::string k = std::string(col.kMethod == 2 ? "Wilson" : "NRTL") + (col.hMethod ? " heat" : " CMO") +
                              (unstable ? " split" : " whole");
        key[index] = k;
        ++tally[k].cases;
      } else if (f.size() >= 10 && f[0] == "run") {
        const auto it = key.find(std::atoi(f[1].c_str()));
        if (it == key.end()) continue;
        Tally& t = tally[it->second];
        const int lim = f[4] == "1" ? 0 : 1;
        ++t.runs[lim];
        t.failed[lim] += f[9] != "ok" && f[9] != "other";
      }
    }
  }
  std::printf("columns (stage liquid that would split: split) | runs | not converged at x1, at x10\n");
  for (const auto& [k, t] : tally)
    std::printf("%-20s cases %5d runs %6d | x1 %5d (%5.2f %%) | x10 %4d (%5.2f %%)\n", k.c_str(), t.cases, t.runs[0],
                t.failed[0], 100.0 * t.failed[0] / std::max(t.runs[0], 1), t.failed[1],
                100.0 * t.failed[1] / std::max(t.runs[1], 1));
  return 0;
}
