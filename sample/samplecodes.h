// The code table of the sample data folder: the JV-Data codes the sample
// week uses, written as JRACODE/CodeTable.csv in the 8-column form.
#pragma once

#include <filesystem>

namespace m8 {

bool WriteSampleCodeTable(const std::filesystem::path& dataFolder);

}  // namespace m8
