// CValue: construction, copying, binding of by-reference parameters, the
// arithmetic and comparison of 7.7, literals and run-time errors.
#include "Value.h"

#include "Cp1251.h"

#include <charconv>
#include <cstdio>
#include <new>

static_assert(sizeof(rt::Number) <= 48 && alignof(rt::Number) <= 8);
static_assert(sizeof(std::string) <= 48 && alignof(std::string) <= 8);
static_assert(sizeof(std::shared_ptr<rt::CObject>) <= 48);

// Representation

void CValueAccess::Destroy(CValue& v)
{
    switch (v.m_nKind) {
    case rt::kNumber: std::destroy_at(OwnData<rt::Number>(v)); break;
    case rt::kString: std::destroy_at(OwnData<std::string>(v)); break;
    case rt::kObject: std::destroy_at(OwnData<std::shared_ptr<rt::CObject>>(v)); break;
    default: break;
    }
    v.m_nKind = rt::kEmpty;
}

void CValueAccess::SetEmpty(CValue& v)
{
    Destroy(*v.m_pTarget);
}

// A content of the kind the value already holds is assigned over it.
template <class T>
void CValueAccess::Put(CValue& v, int nKind, T content)
{
    CValue& t = *v.m_pTarget;
    if (t.m_nKind == nKind) {
        *OwnData<T>(t) = std::move(content);
        return;
    }
    Destroy(t);
    new (t.m_aData) T(std::move(content));
    t.m_nKind = nKind;
}

void CValueAccess::SetNumber(CValue& v, rt::Number n)
{
    Put(v, rt::kNumber, std::move(n));
}

void CValueAccess::SetString(CValue& v, std::string s)
{
    Put(v, rt::kString, std::move(s));
}

void CValueAccess::SetDate(CValue& v, rt::Day day)
{
    Put(v, rt::kDate, day);
}

void CValueAccess::SetObject(CValue& v, std::shared_ptr<rt::CObject> object)
{
    Put(v, rt::kObject, std::move(object));
}

// The content of from goes into the value to names. The source may live
// inside an object that the old content of to holds, so it is read before
// that content is released.
void CValueAccess::Copy(CValue& to, const CValue& from)
{
    if (to.m_pTarget == from.m_pTarget)
        return;
    switch (Kind(from)) {
    case rt::kEmpty: SetEmpty(to); break;
    case rt::kNumber: SetNumber(to, Num(from)); break;
    case rt::kString: SetString(to, Str(from)); break;
    case rt::kDate: SetDate(to, Date(from)); break;
    case rt::kObject: SetObject(to, Obj(from)); break;
    }
}

// Construction and assignment

CValue::CValue()
{
    CValueAccess::Init(*this);
}

CValue::CValue(int nValue) : CValue(static_cast<long long>(nValue)) {}
CValue::CValue(long nValue) : CValue(static_cast<long long>(nValue)) {}

CValue::CValue(long long nValue)
{
    CValueAccess::Init(*this);
    CValueAccess::SetNumber(*this, rt::Number(nValue));
}

// A double constant of the module text is a decimal as written: its
// shortest plain text gives the digits back (12.34 and not 12.339999...).
CValue::CValue(double dValue)
{
    CValueAccess::Init(*this);
    char text[400];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, dValue, std::chars_format::fixed);
    CValueAccess::SetNumber(*this, rt::ParseNumber(std::string_view(text, ec == std::errc() ? end - text : 0)));
}

CValue::CValue(const char* szValue)
{
    CValueAccess::Init(*this);
    CValueAccess::SetString(*this, szValue ? szValue : "");
}

CValue::CValue(const CValue& value)
{
    CValueAccess::Init(*this);
    CValueAccess::Copy(*this, value);
}

CValue& CValue::operator=(const CValue& value)
{
    CValueAccess::Copy(*this, value);
    return *this;
}

CValue::~CValue()
{
    CValueAccess::Destroy(*this);
}

// A left-out argument (DEFAULT) gives the parameter an empty value of its
// own: what the procedure assigns to it must not land in the one missing
// value that every other left-out argument and result shares.
CRefValue::CRefValue(const CValue& value)
{
    if (&value == &DEFAULT)
        CValueAccess::Init(*this);
    else
        CValueAccess::Bind(*this, value);
}

CRefValue::CRefValue(const CRefValue& value) : CValue()
{
    CValueAccess::Bind(*this, value);
}

CRefValue::CRefValue(int nValue) : CValue(nValue) {}
CRefValue::CRefValue(long nValue) : CValue(nValue) {}
CRefValue::CRefValue(long long nValue) : CValue(nValue) {}
CRefValue::CRefValue(double dValue) : CValue(dValue) {}
CRefValue::CRefValue(const char* szValue) : CValue(szValue) {}

CRefValue& CRefValue::operator=(const CRefValue& value)
{
    CValueAccess::Copy(*this, value);
    return *this;
}

CRefValue& CRefValue::operator=(const CValue& value)
{
    CValueAccess::Copy(*this, value);
    return *this;
}

CRefValue& CRefValue::operator=(int nValue) { return *this = CValue(nValue); }
CRefValue& CRefValue::operator=(long nValue) { return *this = CValue(nValue); }
CRefValue& CRefValue::operator=(long long nValue) { return *this = CValue(nValue); }
CRefValue& CRefValue::operator=(double dValue) { return *this = CValue(dValue); }
CRefValue& CRefValue::operator=(const char* szValue) { return *this = CValue(szValue); }

// Literals and the missing value

CValue _S(const char* szText)
{
    return CValue(szText);
}

CValue _D(const char* szText)
{
    return rt::MakeDate(rt::ParseDate(szText ? szText : ""));
}

const CValue DEFAULT;

namespace rt {

CValue MakeNumber(Number n)
{
    CValue v;
    CValueAccess::SetNumber(v, std::move(n));
    return v;
}

CValue MakeString(std::string s)
{
    CValue v;
    CValueAccess::SetString(v, std::move(s));
    return v;
}

CValue MakeDate(Day day)
{
    CValue v;
    CValueAccess::SetDate(v, day);
    return v;
}

CValue MakeObject(std::shared_ptr<CObject> object)
{
    CValue v;
    CValueAccess::SetObject(v, std::move(object));
    return v;
}

// Conversions

Number ToNumber(const CValue& v)
{
    switch (KindOf(v)) {
    case kNumber: return CValueAccess::Num(v);
    case kString: return ParseNumber(CValueAccess::Str(v));
    case kDate: return Number(CValueAccess::Date(v));
    case kObject: Fail("Преобразование объекта в число невозможно"_w.data());
    default: return Number(0);
    }
}

std::string ToString(const CValue& v)
{
    switch (KindOf(v)) {
    case kNumber: return FormatNumber(CValueAccess::Num(v));
    case kString: return CValueAccess::Str(v);
    case kDate: return FormatDate(CValueAccess::Date(v));
    case kObject: return CValueAccess::Obj(v)->TypeName();
    default: return std::string();
    }
}

Day ToDate(const CValue& v)
{
    switch (KindOf(v)) {
    case kDate: return CValueAccess::Date(v);
    case kString: return ParseDate(CValueAccess::Str(v));
    case kNumber: return Day(ToInteger(CValueAccess::Num(v)));
    case kObject: Fail("Преобразование объекта в дату невозможно"_w.data());
    default: return 0;
    }
}

// Errors

namespace {

class CRuntimeError : public CValueError {
public:
    std::string m_strDescription;
};

// One error object, as 7.7 keeps one error description: generated code
// catches the pointer and never deletes it.
CRuntimeError& TheError()
{
    static CRuntimeError error;
    return error;
}

} // namespace

void Fail(const std::string& description)
{
    TheError().m_strDescription = description;
    throw static_cast<CValueError*>(&TheError());
}

const std::string& LastErrorDescription()
{
    return TheError().m_strDescription;
}

int ReportUncaught()
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", ToUtf8(LastErrorDescription()).c_str());
    return 1;
}

// Arithmetic and comparison. The left operand decides: the right one is
// converted to its kind ("1"+1 is "11", 1+"1" is 2); an empty left operand
// takes the kind of the right one, as if it were that kind's empty value.

namespace {

int OperandKind(const CValue& left, const CValue& right)
{
    const int kind = KindOf(left);
    return kind == kEmpty ? KindOf(right) : kind;
}

// Sums and products keep 30 significant digits, so that the guard digits of
// a quotient round away again: 1/3*3 is 1.
Number Kept(Number n)
{
    if (n.is_zero())
        return n;
    const long long order = n.backend().order();
    if (order < 30 && n.backend().isint())
        return n;
    return RoundDigits(n, int(29 - order));
}

Number Quotient(const Number& left, const Number& right)
{
    if (right.is_zero())
        Fail("Деление на 0"_w.data());
    return left / right;
}

} // namespace

int Compare(const CValue& left, const CValue& right)
{
    switch (OperandKind(left, right)) {
    case kNumber: {
        const Number a = ToNumber(left), b = ToNumber(right);
        return a < b ? -1 : b < a ? 1 : 0;
    }
    case kString: {
        // Trailing blanks do not count: "А " equals "А", as the fixed-width
        // string attributes of 7.7 compare.
        std::string a = ToString(left), b = ToString(right);
        a.erase(a.find_last_not_of(' ') + 1);
        b.erase(b.find_last_not_of(' ') + 1);
        return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
    }
    case kDate: {
        const Day a = ToDate(left), b = ToDate(right);
        return a < b ? -1 : a == b ? 0 : 1;
    }
    case kObject:
        if (KindOf(left) == kObject && KindOf(right) == kObject &&
            CValueAccess::Obj(left) == CValueAccess::Obj(right))
            return 0;
        return 1;
    default: return 0;
    }
}


CValue Add(const CValue& left, const CValue& right)
{
    switch (OperandKind(left, right)) {
    case kString: return MakeString(ToString(left) + ToString(right));
    case kDate: return MakeDate(AddDays(ToDate(left), ToInteger(ToNumber(right))));
    case kObject: Fail("Операция над объектом невозможна"_w.data());
    default: return MakeNumber(Kept(ToNumber(left) + ToNumber(right)));
    }
}

CValue Subtract(const CValue& left, const CValue& right)
{
    switch (OperandKind(left, right)) {
    case kDate:
        // date - date is a number of days, date - number an earlier date
        if (KindOf(right) == kDate)
            return MakeNumber(Number(ToDate(left) - ToDate(right)));
        return MakeDate(AddDays(ToDate(left), -ToInteger(ToNumber(right))));
    case kObject: Fail("Операция над объектом невозможна"_w.data());
    default: return MakeNumber(Kept(ToNumber(left) - ToNumber(right)));
    }
}

CValue Multiply(const CValue& left, const CValue& right)
{
    return MakeNumber(Kept(ToNumber(left) * ToNumber(right)));
}

CValue Divide(const CValue& left, const CValue& right)
{
    return MakeNumber(Quotient(ToNumber(left), ToNumber(right)));
}

// The remainder has the sign of the dividend: -7 % 3 is -1.
CValue Remainder(const CValue& left, const CValue& right)
{
    const Number a = ToNumber(left), b = ToNumber(right);
    return MakeNumber(Kept(a - b * boost::multiprecision::trunc(Quotient(a, b))));
}

CValue Negate(const CValue& value)
{
    return MakeNumber(-ToNumber(value));
}

} // namespace rt

CValue operator+(const CValue& left, const CValue& right) { return rt::Add(left, right); }
CValue operator-(const CValue& left, const CValue& right) { return rt::Subtract(left, right); }
CValue operator*(const CValue& left, const CValue& right) { return rt::Multiply(left, right); }
CValue operator/(const CValue& left, const CValue& right) { return rt::Divide(left, right); }
CValue operator%(const CValue& left, const CValue& right) { return rt::Remainder(left, right); }
CValue operator-(const CValue& value) { return rt::Negate(value); }
bool operator==(const CValue& left, const CValue& right) { return rt::Compare(left, right) == 0; }
bool operator!=(const CValue& left, const CValue& right) { return rt::Compare(left, right) != 0; }
bool operator<(const CValue& left, const CValue& right) { return rt::Compare(left, right) < 0; }
bool operator<=(const CValue& left, const CValue& right) { return rt::Compare(left, right) <= 0; }
bool operator>(const CValue& left, const CValue& right) { return rt::Compare(left, right) > 0; }
bool operator>=(const CValue& left, const CValue& right) { return rt::Compare(left, right) >= 0; }

// A condition is true for a non-zero number (a string is read as one), a
// filled date and any object.
CValue::operator bool() const
{
    switch (rt::KindOf(*this)) {
    case rt::kDate: return CValueAccess::Date(*this) != 0;
    case rt::kObject: return true;
    case rt::kEmpty: return false;
    default: return !rt::ToNumber(*this).is_zero();
    }
}

CValue::operator int() const
{
    return int(rt::ToInteger(rt::ToNumber(*this)));
}

// Members of objects

CValue& CValue::operator[](int nIndex) const
{
    if (rt::KindOf(*this) != rt::kObject)
        rt::Fail("Значение не является массивом"_w.data());
    return CValueAccess::Obj(*this)->Element(nIndex);
}

CValue& CValue::Attribute(const char* szName) const
{
    if (rt::KindOf(*this) != rt::kObject)
        rt::Fail("Поле агрегатного объекта не обнаружено ("_w.data() + std::string(szName) + ")");
    return CValueAccess::Obj(*this)->Attribute(szName);
}

CValue CValue::CallMethod(const char* szName, std::initializer_list<const CValue*> args) const
{
    if (rt::KindOf(*this) != rt::kObject)
        rt::Fail("Метод агрегатного объекта не обнаружен ("_w.data() + std::string(szName) + ")");
    // The object lives on while its method runs, even if the call replaces
    // the value that referred to it.
    const std::shared_ptr<rt::CObject> object = CValueAccess::Obj(*this);
    return object->Call(cp1251::ToUpper(szName), szName, rt::Args(args.begin(), args.size()));
}

void CValue::Attach(CWnd*)
{
    rt::Fail("Привязка к элементу диалога: в консольной программе диалогов нет"_w.data());
}

CValueError::~CValueError() = default;

namespace rt {

CValue CObject::Call(const std::string&, const std::string& name, Args)
{
    Fail("Метод агрегатного объекта не обнаружен ("_w.data() + name + ")");
}

CValue& CObject::Attribute(const std::string& name)
{
    Fail("Поле агрегатного объекта не обнаружено ("_w.data() + name + ")");
}

CValue& CObject::Element(int)
{
    Fail("Значение не является массивом"_w.data());
}

} // namespace rt
