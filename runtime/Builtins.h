// The built-in functions the runtime implements, one per English name of
// zandor_runtime.h; Builtins.cpp holds the table that binds them to names.
#pragma once

#include "Value.h"

#include <algorithm>
#include <vector>

namespace rt {

using Function = CValue (*)(Args args);

// Strings
CValue StrLen(Args), Left(Args), Right(Args), Mid(Args), TrimL(Args), TrimR(Args), TrimAll(Args), Find(Args),
    StrReplace(Args), Upper(Args), Lower(Args), StrCountOccur(Args), StrLineCount(Args), StrGetLine(Args),
    Chr(Args), Asc(Args), IsBlankString(Args);

// Numbers
CValue Round(Args), Int(Args), Min(Args), Max(Args), ToNumberOf(Args), ToStringOf(Args), Format(Args);

// Dates
CValue CurDate(Args), CurrentTime(Args), AddMonth(Args), BegOfMonth(Args), EndOfMonth(Args), BegOfQuart(Args),
    EndOfQuart(Args), BegOfYear(Args), EndOfYear(Args), BegOfWeek(Args), EndOfWeek(Args), GetYear(Args),
    GetMonth(Args), GetDay(Args), GetDayOfWeek(Args), GetDayOfYear(Args), MakeDateOf(Args);

} // namespace rt
