#include "MetadataNames.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Cp1251.h"

namespace {

// The metadata sections whose objects have modules, the word a module's
// name gives their kind, and the lists in an object that hold its
// attributes.
struct SKind {
    std::string_view section;
    std::string_view kind;
    std::array<std::string_view, 2> attributeLists;
};
constexpr SKind kKinds[] = {
    {"SbCnts", "Справочник"_w, {"Params"}},
    {"Documents", "Документ"_w, {"Head Fields", "Table Fields"}},
    {"Journalisters", "Журнал"_w, {"JournalFld"}},
    {"ReportList", "Отчет"_w, {}},
    {"CalcVars", "Обработка"_w, {}},
    {"CJ", "ЖурналРасчетов"_w, {}},
};
// The fields every document has besides its own, at the top of the stream.
constexpr std::string_view kDocumentKind = "Документ"_w;
constexpr std::string_view kSharedDocumentFields = "GenJrnlFldDef";
constexpr std::string_view kFormList = "Form";

// Deeper nesting than any configuration has is a damaged stream.
constexpr int kMaxDepth = 64;

// One value of the tree: a string, or a list of values.
struct CNode {
    bool bList = false;
    std::string str;
    std::vector<CNode> items;
};

class CReader {
public:
    explicit CReader(std::string_view text) : m_text(text) {}

    // The whole text as one list; what follows a damage is left out.
    CNode Read()
    {
        CNode root;
        root.bList = true;
        Skip();
        if (Peek() == '{') {
            ++m_pos;
            List(root, 0);
        }
        return root;
    }

private:
    void Skip()
    {
        while (m_pos < m_text.size() && (unsigned char)m_text[m_pos] <= ' ')
            ++m_pos;
    }
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }

    // list: '{' [value {',' value}] '}', the '{' already read; false at a damage.
    bool List(CNode& list, int nDepth)
    {
        for (;;) {
            Skip();
            if (Peek() == '}') {
                ++m_pos;
                return true;
            }
            CNode item;
            const bool bOk = Value(item, nDepth);
            list.items.push_back(std::move(item));
            if (!bOk)
                return false;
            Skip();
            if (Peek() == ',')
                ++m_pos;
            else if (Peek() != '}')
                return false;
        }
    }

    // value: list | '"' chars, with "" for a quote, '"'
    bool Value(CNode& node, int nDepth)
    {
        if (Peek() == '{') {
            if (nDepth >= kMaxDepth)
                return false;
            ++m_pos;
            node.bList = true;
            return List(node, nDepth + 1);
        }
        if (Peek() != '"')
            return false;
        for (++m_pos; m_pos < m_text.size(); ++m_pos) {
            if (m_text[m_pos] != '"') {
                node.str += m_text[m_pos];
            } else if (Peek2() == '"') {
                node.str += '"';
                ++m_pos;
            } else {
                ++m_pos;
                return true;
            }
        }
        node.str.clear(); // a name cut off is no name
        return false;
    }
    char Peek2() const { return m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : '\0'; }

    std::string_view m_text;
    size_t m_pos = 0;
};

// A number the way objects are numbered: decimal digits that fit 32 bits.
bool ReadNumber(const std::string& s, uint32_t& n)
{
    if (s.empty() || s.size() > 9)
        return false;
    n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + uint32_t(c - '0');
    }
    return true;
}

const SKind* FindKind(const std::string& section)
{
    for (const SKind& k : kKinds)
        if (k.section == section)
            return &k;
    return nullptr;
}

std::string_view KindOf(const std::string& section)
{
    const SKind* kind = FindKind(section);
    return kind ? kind->kind : std::string_view();
}

// The head of a list that names what it holds: {"Head Fields", ...}.
const std::string* Section(const CNode& item)
{
    return item.bList && !item.items.empty() && !item.items[0].bList ? &item.items[0].str : nullptr;
}

// An object's record: {"NUMBER","Identifier",...}, with an identifier.
bool IsObject(const CNode& item, uint32_t& n)
{
    return item.bList && item.items.size() > 1 && !item.items[0].bList && !item.items[1].bList &&
           !item.items[1].str.empty() && ReadNumber(item.items[0].str, n);
}

// The identifiers of the objects a list holds, in order, and their numbers.
void Members(const CNode& list, std::vector<std::string>* names, std::vector<uint32_t>* numbers)
{
    for (const CNode& item : list.items) {
        uint32_t n = 0;
        if (!IsObject(item, n))
            continue;
        if (names)
            names->push_back(item.items[1].str);
        if (numbers)
            numbers->push_back(n);
    }
}

// The objects of a section or object list, under prefix: the kind of a
// top-level section, or the name of the object the list lies in.
void Walk(const CNode& list, const std::string& prefix, std::map<uint32_t, std::string>& names)
{
    for (const CNode& item : list.items) {
        if (!item.bList || item.items.empty() || item.items[0].bList)
            continue;
        const std::string& head = item.items[0].str;
        uint32_t n = 0;
        if (!ReadNumber(head, n)) {
            // A section: a kind at the top, a part of the object below it.
            const std::string next = prefix.empty() ? std::string(KindOf(head)) : prefix;
            if (!next.empty())
                Walk(item, next, names);
        } else if (!prefix.empty() && item.items.size() > 1 && !item.items[1].bList && !item.items[1].str.empty()) {
            const std::string name = prefix + "." + item.items[1].str;
            names.emplace(n, name);
            Walk(item, name, names);
        }
    }
}

} // namespace

bool MetadataText(std::string_view stream, std::string& text)
{
    size_t nPrefix = 1;
    uint64_t nLength = stream.empty() ? 0 : (unsigned char)stream[0];
    auto little = [&](size_t at, size_t n) {
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= uint64_t((unsigned char)stream[at + i]) << (8 * i);
        return v;
    };
    if (nLength == 0xFF && stream.size() >= 3) {
        nPrefix = 3;
        nLength = little(1, 2);
        if (nLength == 0xFFFF && stream.size() >= 7) {
            nPrefix = 7;
            nLength = little(3, 4);
        }
    }
    if (stream.empty() || nLength != stream.size() - nPrefix)
        return false;
    text.assign(stream.substr(nPrefix));
    return true;
}

std::map<uint32_t, SMetaObject> MetadataObjects(std::string_view text)
{
    const CNode root = CReader(text).Read();
    std::vector<std::string> shared;
    for (const CNode& section : root.items)
        if (const std::string* head = Section(section); head && *head == kSharedDocumentFields)
            Members(section, &shared, nullptr);
    std::map<uint32_t, SMetaObject> objects;
    for (const CNode& section : root.items) {
        const std::string* head = Section(section);
        const SKind* kind = head ? FindKind(*head) : nullptr;
        if (!kind)
            continue;
        for (const CNode& item : section.items) {
            uint32_t n = 0;
            if (!IsObject(item, n))
                continue;
            SMetaObject object{std::string(kind->kind), item.items[1].str, {}, {}};
            for (const CNode& part : item.items) {
                const std::string* list = Section(part);
                if (!list)
                    continue;
                if (*list == kFormList)
                    Members(part, nullptr, &object.forms);
                else if (std::find(kind->attributeLists.begin(), kind->attributeLists.end(), *list) !=
                         kind->attributeLists.end())
                    Members(part, &object.attributes, nullptr);
            }
            if (kind->kind == kDocumentKind)
                object.attributes.insert(object.attributes.end(), shared.begin(), shared.end());
            objects.emplace(n, std::move(object));
        }
    }
    return objects;
}

std::map<uint32_t, std::string> MetadataNames(std::string_view text)
{
    std::map<uint32_t, std::string> names;
    Walk(CReader(text).Read(), "", names);
    return names;
}
