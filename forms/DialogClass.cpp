// The pieces of the dialog class CDialogDlg: members, handlers, data
// exchange, message map and set-up of each control, from one per-kind table.
#include <algorithm>

#include "Records.h"
#include "Cp1251.h"

namespace {

constexpr std::string_view kPlain = "()";
constexpr std::string_view kNotify = "(NMHDR* pNMHDR, LRESULT* pResult)";

// Kind as recorded -> what the class holds for such a control. mapEntry is
// the message-map text before the identifier; params is the handler's
// parameter list, empty for a control without a handler.
struct SKindRow {
    std::string_view kind;
    std::string_view controlClass;
    std::string_view valueClass;
    std::string_view mapEntry;
    std::string_view params;
    std::string_view createdObject;
};

constexpr SKindRow kKinds[] = {
    {"BUTTON", "CButton", "", "ON_BN_CLICKED(IDC_", kPlain, ""},
    {"1CGROUPBOX", "CButton", "", "ON_BN_CLICKED(IDC_", kPlain, ""},
    {CFormConverter::kStaticKind, "COXStaticText", "CValueControl", "", "", ""},
    {"CHECKBOX", "CButton", "CValueInt", "ON_BN_CLICKED(IDC_", kPlain, ""},
    {"RADIO", "C1CRadio", "CValueInt", "ON_BN_CLICKED(IDC_", kPlain, ""},
    {"1CEDIT", "CEdit", "CValueControl", "ON_EN_CHANGE(IDC_", kPlain, ""},
    {"BMASKED", "CEdit", "CValueControl", "ON_EN_CHANGE(IDC_", kPlain, ""},
    {"1CEDIT_N", "CEdit", "CValueInt", "ON_EN_CHANGE(IDC_", kPlain, ""},
    {"SysDateTimePick32", "CDateTimeCtrl", "CValueDate", "ON_NOTIFY(DTN_DATETIMECHANGE, IDC_", kNotify, ""},
    {"LISTBOX", "CListBox", "CValue", "ON_LBN_DBLCLK(IDC_", kPlain, "CValueListBox"},
    {"COMBOBOX", "CComboBox", "CValue", "ON_CBN_EDITCHANGE(IDC_", kPlain, "CValueComboBox"},
    {"PICTURE", "CStatic", "", "ON_BN_CLICKED(IDC_", kPlain, ""},
    {"SysTreeView32", "CTreeCtrl", "CValue", "ON_NOTIFY(NM_CLICK, IDC_", kNotify, "CValueTree"},
};

const SKindRow* FindKind(const std::string& kind)
{
    for (const SKindRow& row : kKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

bool HasHandler(const SKindRow& row)
{
    return !row.params.empty();
}

std::string Cat(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (std::string_view piece : pieces)
        text += piece;
    return text;
}

std::string Reserved()
{
    std::string text;
    text.reserve(100000);
    return text;
}

// A kind missing from the table would give C++ that does not compile; it
// is named in a comment where its member would stand, and nothing else.
std::string UnsupportedLine(const std::string& id, std::string kind)
{
    for (char& c : kind)
        if (c == '\n' || c == '\r')
            c = ' ';
    return Cat({"\t// ", id, ": kind \"", kind, "\" is not supported\n"});
}

std::string MemberLine(const SKindRow& row, const std::string& id)
{
    return Cat({"\t", row.controlClass, "\t\tm_", id, ";\n"});
}

std::string ValueLine(const SKindRow& row, const std::string& id)
{
    return row.valueClass.empty() ? "" : Cat({"\t", row.valueClass, "\t", id, ";\n"});
}

std::string HandlerDeclaration(const SKindRow& row, const std::string& id)
{
    return Cat({"\tafx_msg  void OnChange", id, row.params, ";\n"});
}

std::string DataExchangeLine(const std::string& id)
{
    return Cat({"\tDDX_Control(pDX, IDC_", id, ", m_", id, ");\n"});
}

std::string MapEntry(const SKindRow& row, const std::string& id)
{
    return Cat({"\t", row.mapEntry, id, ", OnChange", id, ")\n"});
}

std::string SetupLines(const SKindRow& row, const std::string& id)
{
    std::string lines;
    if (!row.createdObject.empty())
        lines += Cat({"\t", id, "=::CreateObject(\"", row.createdObject, "\");\n"});
    if (!row.valueClass.empty())
        lines += Cat({"\t", id, ".Attach(&m_", id, ");\n"});
    return lines;
}

// The hint as a C++ literal: real hints hold line breaks and backslashes,
// which would break the literal or change the text.
std::string TooltipLine(const std::string& id, const std::string& hint)
{
    if (hint.empty())
        return "";
    return Cat({"\tm_tooltip.AddTool(GetDlgItem(IDC_", id, "),\"", QuotedContent(hint, "\\\""), "\");\n"});
}

std::string RedrawLine(const std::string& id, std::string_view flag)
{
    return Cat({"\tm_", id, ".SetRedraw(", flag, ");\n"});
}

} // namespace

// A formula that calls a procedure of the module has no value to show: it is
// a call statement.
bool CFormConverter::IsProcedureCall(const std::string& formula)
{
    LoadFragment(formula, 0);
    if (!IsNameStart())
        return false;
    const std::string name = GetName();
    return m_routineTree.Find(name) && m_routineTree.GetValue() == 0 && IsChar('(');
}

std::string CFormConverter::FillDialogHeader(const std::string& strTemplate)
{
    std::string members, values, handlers;
    if (!m_controlIds.empty()) {
        members = Reserved();
        values = Reserved();
        handlers = Reserved();
    }
    for (std::size_t i = 0; i < m_controlIds.size(); ++i) {
        const std::string& id = m_controlIds[i];
        const SKindRow* row = FindKind(m_controlKinds[i]);
        if (!row) {
            members += UnsupportedLine(id, m_controlKinds[i]);
            continue;
        }
        members += MemberLine(*row, id);
        values += ValueLine(*row, id);
        if (HasHandler(*row))
            handlers += HandlerDeclaration(*row, id);
    }
    return FillTemplate("заголовка класса диалога"_w, strTemplate,
                        {members, values + MemberDeclarations(), handlers});
}

std::string CFormConverter::FillDialogSource(const std::string& strTemplate)
{
    std::string exchange, map, setup, tooltips, redrawOff, updates, bodies;
    if (!m_controlIds.empty()) {
        for (std::string* piece : {&exchange, &map, &setup, &tooltips, &redrawOff, &updates, &bodies})
            *piece = Reserved();
    }
    for (std::size_t i = 0; i < m_controlIds.size(); ++i) {
        const std::string& id = m_controlIds[i];
        const SKindRow* row = FindKind(m_controlKinds[i]);
        if (!row)
            continue;
        exchange += DataExchangeLine(id);
        if (HasHandler(*row)) {
            map += MapEntry(*row, id);
            bodies += Cat({"void CDialogDlg::OnChange", id, row->params, "\n{\n\tBeforDoForm();\n\tTRY_BEGIN\n",
                           TranslateStatements(m_controlFormulas[i]), "\n\tTRY_END\n\tUpdateForm();\n}\n"});
        }
        if (m_controlKinds[i] == kStaticKind && !m_controlFormulas[i].empty()) {
            const bool bValue = !IsProcedureCall(m_controlFormulas[i]);
            updates += Cat({"\t", bValue ? id + "=" : "", TranslateExprText(m_controlFormulas[i]), ";\n"});
        }
        setup += SetupLines(*row, id);
        tooltips += TooltipLine(id, m_controlHints[i]);
        if (HasHandler(*row)) {
            redrawOff += RedrawLine(id, "FALSE");
            updates += RedrawLine(id, "TRUE");
        }
    }
    std::string staticParams;
    for (const std::string& call : m_staticParamCalls)
        staticParams += Cat({"\t", call, "\n"});
    const std::size_t codeAt = bodies.size();
    bodies += m_strClassCode;
    std::vector<std::size_t> starts;
    const std::string text = FillTemplate("реализации класса диалога"_w, strTemplate,
                                          {"", exchange, map, setup + tooltips + staticParams, redrawOff, updates, bodies},
                                          &starts);
    return m_strLineFile.empty() ? text : WithModuleLines(text, starts.back() + codeAt);
}

void CFormConverter::SetLineDirectives(std::string moduleFile, std::string ownFile)
{
    m_bMarkLines = true;
    m_strLineFile = std::move(moduleFile);
    m_strLineOwnFile = std::move(ownFile);
}

// The filled dialog source with directives around the module's code, which
// starts at codeAt: its lines go by the module's, the others by their own.
std::string CFormConverter::WithModuleLines(const std::string& text, std::size_t codeAt) const
{
    std::vector<int> lineOf(std::size_t(std::count(text.begin(), text.end(), '\n')) + 1, 0);
    const std::size_t first = std::size_t(std::count(text.begin(), text.begin() + long(codeAt), '\n'));
    for (std::size_t i = 0; i < m_lineMap.lines.size() && first + i < lineOf.size(); ++i)
        lineOf[first + i] = m_lineMap.lines[i];
    return WithLineDirectives(text, lineOf, m_strLineFile, m_strLineOwnFile);
}

namespace {

// A formula "#Записать?Закрыть" (or "#Записать Закрыть") is no code: it
// names actions of the form, called as methods of the module's context.
constexpr char kActionsMark = '#';

constexpr std::string_view kActionBreaks = " \t\r\n?";

bool IsActions(std::string_view formula)
{
    const size_t at = formula.find_first_not_of(kActionBreaks);
    return at != std::string_view::npos && formula[at] == kActionsMark;
}

std::string ActionCalls(std::string_view formula)
{
    std::string calls;
    size_t at = formula.find_first_not_of(kActionBreaks, formula.find(kActionsMark) + 1);
    while (at != std::string_view::npos) {
        const size_t end = std::min(formula.find_first_of(kActionBreaks, at), formula.size());
        calls += Cat({"\tMethod(\"", QuotedContent(std::string(formula.substr(at, end - at)), "\\\""), "\");\n"});
        at = formula.find_first_not_of(kActionBreaks, end);
    }
    return calls;
}

} // namespace

// Per control with a change handler and a formula, "void OnChange<id>()"
// running the formula; the formulas of static texts, which show a value, in
// "void UpdateForm()". There is no window to call them: they keep the code.
std::string CFormConverter::ControlMembers(std::string_view strClassPrefix, std::string& declarations)
{
    std::string definitions, updates;
    for (std::size_t i = 0; i < m_controlIds.size(); ++i) {
        const SKindRow* row = FindKind(m_controlKinds[i]);
        const std::string& formula = m_controlFormulas[i];
        if (!row || formula.empty())
            continue;
        const std::string& id = m_controlIds[i];
        if (HasHandler(*row)) {
            declarations += Cat({"\tvoid OnChange", id, "();\n"});
            const std::string body = IsActions(formula) ? ActionCalls(formula) : TranslateStatements(formula);
            definitions += Cat({"void ", strClassPrefix, "OnChange", id, "()\n{\n", body, "}\n"});
        } else if (m_controlKinds[i] == kStaticKind) {
            const bool bValue = !IsProcedureCall(formula);
            updates += Cat({"\t", bValue ? id + "=" : "", TranslateExprText(formula), ";\n"});
        }
    }
    if (!updates.empty()) {
        declarations += "\tvoid UpdateForm();\n";
        definitions += Cat({"void ", strClassPrefix, "UpdateForm()\n{\n", updates, "}\n"});
    }
    return definitions;
}
