// The runtime's own view of a value: the decimal number type, the kinds, the
// object base class, and reading and writing the representation that
// zandor_runtime.h keeps opaque. Included after zandor_runtime.h only (the
// header declares a built-in named EOF, which <cstdio> makes a macro).
#pragma once

#include "zandor_runtime.h"

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// 7.7 numbers are exact decimals. Forty digits hold any amount a module
// computes; the library keeps guard digits beyond them for quotients.
using Number = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<40>,
                                             boost::multiprecision::et_off>;

enum Kind { kEmpty, kNumber, kString, kDate, kObject };

using Args = std::span<const CValue* const>;

// An aggregate object (a value list): shared by every value that refers to
// it, compared by identity.
class CObject {
public:
    virtual ~CObject() = default;
    // Its type name as ТипЗначенияСтр gives it, also its text as a string.
    virtual std::string TypeName() const = 0;
    // upperName is the member name upper-cased.
    virtual CValue Call(const std::string& upperName, const std::string& name, Args args);
    virtual CValue& Attribute(const std::string& name);
    virtual CValue& Element(int nIndex);
};

// A date is its Julian day number; 0 is the empty date.
using Day = long;

// Runtime errors: the description is kept for ОписаниеОшибки.
[[noreturn]] void Fail(const std::string& description);
const std::string& LastErrorDescription();
// Tells the error that nothing caught on standard error, after what the
// program wrote; the exit status for it.
int ReportUncaught();

} // namespace rt

class CValueAccess {
public:
    static int Kind(const CValue& v) { return v.m_pTarget->m_nKind; }
    static const rt::Number& Num(const CValue& v) { return *Data<rt::Number>(v); }
    static const std::string& Str(const CValue& v) { return *Data<std::string>(v); }
    static rt::Day Date(const CValue& v) { return *Data<rt::Day>(v); }
    static const std::shared_ptr<rt::CObject>& Obj(const CValue& v) { return *Data<std::shared_ptr<rt::CObject>>(v); }

    // Writers put a new content into the value the target names.
    static void SetEmpty(CValue& v);
    static void SetNumber(CValue& v, rt::Number n);
    static void SetString(CValue& v, std::string s);
    static void SetDate(CValue& v, rt::Day day);
    static void SetObject(CValue& v, std::shared_ptr<rt::CObject> object);

    static void Init(CValue& v) { v.m_pTarget = &v; v.m_nKind = rt::kEmpty; }
    static void Bind(CValue& v, const CValue& target) { v.m_pTarget = target.m_pTarget; v.m_nKind = rt::kEmpty; }
    static void Destroy(CValue& v);
    static void Copy(CValue& to, const CValue& from);

private:
    template <class T>
    static T* Data(const CValue& v)
    {
        return std::launder(reinterpret_cast<T*>(v.m_pTarget->m_aData));
    }
    template <class T>
    static T* OwnData(CValue& v)
    {
        return reinterpret_cast<T*>(v.m_aData);
    }
    template <class T>
    static void Put(CValue& v, int nKind, T content);
};

namespace rt {

inline int KindOf(const CValue& v) { return CValueAccess::Kind(v); }

// Values of each kind.
CValue MakeNumber(Number n);
CValue MakeString(std::string s);
CValue MakeDate(Day day);
CValue MakeObject(std::shared_ptr<CObject> object);

// Conversions as 7.7 makes them when a value of another kind is needed.
Number ToNumber(const CValue& v);
std::string ToString(const CValue& v);
Day ToDate(const CValue& v);

// Numbers: text and rounding.
std::string FormatNumber(const Number& n);
Number ParseNumber(std::string_view text);
Number RoundDigits(const Number& n, int nDigits, bool bHalfUp = true);
long long ToInteger(const Number& n);

// Dates: calendar fields and text.
Day DayFromCivil(long y, int m, int d);
void CivilFromDay(Day day, long& y, int& m, int& d);
Day ParseDate(std::string_view text);
// The day so many days after day (before, for a negative count), or the
// empty date when that falls outside the years 1 to 9999.
Day AddDays(Day day, long long days);
std::string FormatDate(Day day);

// The value of a comparison of left with right: negative, 0 or positive.
int Compare(const CValue& left, const CValue& right);

// Arguments of a built-in or a method: the value at an index, or the empty
// value when the call left it out.
const CValue& Arg(Args args, std::size_t i);
bool HasArg(Args args, std::size_t i);
// Writes to a by-reference argument (the caller's variable).
void SetArg(Args args, std::size_t i, const CValue& value);

// Writes the text in UTF-8 and a line end to standard output (Сообщить,
// Предупреждение).
void WriteLine(const std::string& text);

// A value list, made by СоздатьОбъект("СписокЗначений").
std::shared_ptr<CObject> NewValueList();

} // namespace rt
