// A Windows-1251 literal ("…"_w) as a string, so that texts can be joined.
#pragma once

#include <string>
#include <string_view>

inline std::string S(std::string_view v)
{
    return std::string(v);
}
