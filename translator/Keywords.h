// The statement keywords and the built-in names, Russian and English.
#pragma once

#include <string_view>

struct NamePair {
    std::string_view russian;
    std::string_view english;
};

// The rows of kKeywords, in its order: call sites name a keyword by its row,
// so a misspelt keyword does not compile.
enum EKeyword {
    kwIf,
    kwThen,
    kwElse,
    kwElseIf,
    kwEndIf,
    kwFor,
    kwTo,
    kwDo,
    kwEndDo,
    kwWhile,
    kwGoto,
    kwNot,
    kwAnd,
    kwOr,
    kwProcedure,
    kwEndProcedure,
    kwFunction,
    kwEndFunction,
    kwForward,
    kwExport,
    kwVal,
    kwReturn,
    kwTry,
    kwExcept,
    kwEndTry,
    kwContinue,
    kwBreak,
    kwRaise,
    kwVar,
    kKeywordCount
};

extern const NamePair kKeywords[kKeywordCount];
extern const NamePair kBuiltinNames[886];

// The row of kKeywords holding the upper-case word in either language, or -1.
int FindKeyword(std::string_view word);
