// CFormConverter: turns the dialog description of an external processing,
// with its module, into the resource script, the resource header and the
// pieces of the dialog class. Texts in, texts out; errors are CTranslateError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ModuleTranslator.h"

class CFormConverter : public CModuleTranslator {
public:
    CFormConverter();
    ~CFormConverter() override;

    // Reading the description
    std::string GetStringValue();
    void ConvertControl(std::string& lines);

    // Resource script and header
    void WriteResourceScript();
    void ConvertFrame();
    void ConvertControls();
    void WriteResourceHeader();

    // Entries
    // The module becomes the code of the class strClassPrefix names.
    static constexpr std::string_view kDialogClassPrefix = "CDialogDlg::";
    void ConvertProject(std::string strDialog, std::string strModule,
                        std::string_view strClassPrefix = kDialogClassPrefix);
    std::string ConvertDialog(std::string strDialog);
    std::string FillResourceScript(const std::string& strTemplate);
    std::string FillResourceHeader(const std::string& strTemplate);
    std::string FillDialogHeader(const std::string& strTemplate);
    std::string FillDialogSource(const std::string& strTemplate);
    // Has the module's code in the dialog source say where in moduleFile it
    // came from, and the rest of that source be lines of ownFile: "#line"
    // directives. Set before ConvertProject.
    void SetLineDirectives(std::string moduleFile, std::string ownFile);
    // text with those directives, the module's code starting at codeAt.
    std::string WithModuleLines(const std::string& text, std::size_t codeAt) const;
    // The controls' code as members of the class strClassPrefix names, for
    // a form of a configuration: the definitions; their declarations are
    // appended to declarations.
    std::string ControlMembers(std::string_view strClassPrefix, std::string& declarations);
    static constexpr std::string_view kStaticKind = "STATIC";

    int m_nDialogCount = 0;
    int m_nUnnamedCount = 0;
    std::vector<std::string> m_controlIds;
    std::vector<std::string> m_controlNames; // the name field, as written; empty for none
    std::vector<std::string> m_controlKinds;
    std::vector<std::string> m_controlFormulas;
    std::vector<std::string> m_controlHints;
    std::vector<std::string> m_staticParamCalls;
    std::string m_strClassCode;
    std::string m_strResourceScript;
    std::string m_strResourceHeader;
    std::string m_strLineFile;    // named by the directives of the module's code; "" for none
    std::string m_strLineOwnFile; // the dialog source's own name in them

    struct SControlRecord; // one control record as read (Records.h)

private:
    std::string MakeControlId(const std::string& field);
    bool IsProcedureCall(const std::string& formula);
    void WriteControlStatement(const SControlRecord& record, std::string& lines);
    std::string FillTemplate(std::string_view name, const std::string& strTemplate,
                             const std::vector<std::string>& values, std::vector<std::size_t>* starts = nullptr);
};
