// Placeholder filling for format texts that may come from the user: only
// "%s" (the next value) and "%%" (a percent sign) are known.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What is wrong with a format for the given number of values; empty when it fits.
std::string CheckPlaceholders(std::string_view format, std::size_t nValues);

// The format with each "%s" replaced by the next value and "%%" by "%".
// The format must have passed CheckPlaceholders. With starts, says where
// each value begins in the result.
std::string FillPlaceholders(std::string_view format, const std::vector<std::string>& values,
                             std::vector<std::size_t>* starts = nullptr);
