// The thirty factor classifiers: each turns one run of a horse into the
// category text (FactorLabel) of its factor in the speed model.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "extended/stats.h"

namespace m8::ex {

// The statistics tables the classifiers read (non-owning; a null table reads
// as empty, so every lookup in it finds nothing).
struct FactorStats {
  const StatsTable* hansyoku = nullptr;  // STALLION.dat, by the sire's breeding number (13, 16, 20, 23)
  const StatsTable* kyosoba = nullptr;   // KYOSOBATHISWEEK.dat, by KettoNum (8, 30)
  const StatsTable* jinbutsu = nullptr;  // KISHUSEISEI.dat, by KisyuCode (7)
  const StatsTable* mare = nullptr;      // MARE.dat, by the dam's breeding number (17)
  const StatsTable* chokyosi = nullptr;  // CHOKYOSEISEI.dat, by ChokyosiCode (19)
};

// FactorLabel of factor n (1..30) for record k (1-based) of a horse's
// extended records (records[0] is record 1, oldest first; records 1..k-1 are
// the earlier runs). The label is not padded; the caller pads or cuts it to
// the factor's field width. Never throws and never reads past a record.
// An empty label comes back for n outside 1..30, k outside the records, and
// for factors 12 and 14 when a date they need is not a valid calendar date
// (such a label matches no category of the model).
std::string ClassifyFactor(int n, const std::vector<std::string>& records, std::size_t k,
                           const FactorStats& stats);

// The label as it stands in the factor's field of the extended record:
// padded with blanks or cut to the field width, the text the model's
// category strings are compared with.
std::string FactorLabelField(int n, const std::vector<std::string>& records, std::size_t k,
                             const FactorStats& stats);

// The classifiers one by one (the same as ClassifyFactor(n, ...)).
std::string factor1(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor2(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor3(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor4(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor5(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor6(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor7(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor8(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor9(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor10(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor11(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor12(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor13(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor14(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor15(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor16(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor17(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor18(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor19(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor20(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor21(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor22(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor23(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor24(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor25(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor26(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor27(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor28(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor29(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);
std::string factor30(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats);

}  // namespace m8::ex
