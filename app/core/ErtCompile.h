// The ert compile workflow: an external processing (.ert) and a directory of
// project templates become a C++ dialog project in the output directory.
#pragma once

#include <filesystem>
#include <string>

// The seven entries of the compile dialog, as typed (UTF-8).
struct SErtCompileInput {
    std::string strErt;
    std::string strResource;
    std::string strResourceH;
    std::string strModuleCpp;
    std::string strModuleH;
    std::string strOutput;
    std::string strTemplate;
    // "#line" directives in the dialog source back to the module text,
    // written beside it as .1s.
    bool bLineDirectives = false;
};

// The names of the four templates a new user starts with.
inline constexpr const char* kResourceTemplate = "Dialog.rc";
inline constexpr const char* kResourceHeaderTemplate = "Resource.h";
inline constexpr const char* kDialogSourceTemplate = "DialogDlg.cpp";
inline constexpr const char* kDialogHeaderTemplate = "DialogDlg.h";

// Runs the workflow and tells the user the outcome through Notify; true when
// "Компиляция выполнена успешно!" was told. stgpick and infrax are taken from
// the template directory, else from toolDirectory. Relative entries count
// from the current directory, which the run leaves as it is. The output
// directory (with its parents) is made and written only once the ert file,
// the templates and the translation have all succeeded.
bool CompileErt(const SErtCompileInput& input, const std::filesystem::path& toolDirectory);
