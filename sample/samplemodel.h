// The installed data of a sample data folder: the factor-weight model for
// turf, dirt and hurdle races and the statistics tables, dam-to-foal links
// and jockey base file under OPTION1N, made for the horses, jockeys,
// trainers, sires and dams of the sample week's JV-Data (the files under
// JVDATA/TOKURACETCVNRCVN that the stand-in of JV-Link serves).
//
// Everything is synthetic but deterministic: the same JV-Data gives the same
// files. Category strings carry the exact label widths, and the weights
// differ from category to category so that runners get different estimated
// speeds.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "extended/model.h"

namespace m8::ex {

// What the sample model is made for.
struct SampleWeek {
  std::set<std::string> horses;    // KettoNum of every runner and every UM record
  std::set<std::string> jockeys;   // KisyuCode of the runners
  std::set<std::string> trainers;  // ChokyosiCode of the runners
  std::set<std::string> sires;     // breeding numbers of the sires
  std::map<std::string, std::set<std::string>> damFoals;  // dam -> this week's foals
  std::vector<std::string> ksRecords;  // KS records in stored form, file order
};

// Reads the JV-Data under <dataFolder>/JVDATA/TOKURACETCVNRCVN (missing:
// an empty week).
SampleWeek CollectSampleWeek(const std::filesystem::path& dataFolder);

// The category strings a sample model holds for a factor of a surface, each
// padded with blanks to the factor's label width.
std::vector<std::string> SampleCategories(Surface s, int factor);

// Writes the model and the tables into <dataFolder>/OPTION1N. False when a
// file cannot be written.
bool WriteSampleModelFiles(const std::filesystem::path& dataFolder, const SampleWeek& week);

// CollectSampleWeek then WriteSampleModelFiles; KYOSOBA.dat gets the
// current date.
bool WriteSampleModel(const std::filesystem::path& dataFolder);

}  // namespace m8::ex
