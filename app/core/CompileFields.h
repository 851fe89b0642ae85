// The seven entry fields of the compile dialog, each once: what loading,
// saving, browsing and compiling need to know of it, whatever window shows
// it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "ErtCompile.h"

struct SCompileField {
    int nEdit;                   // the control id of the field
    int nBrowse;                 // and of its "..." button
    std::string_view key;        // in the settings section
    std::string_view defaultText; // before anything is stored
    bool bFolder;                // browsing picks a folder, else an existing file
    std::string_view browseText; // Windows-1251: the file filter ("description|pattern||"), or the folder dialog's title
    bool bFullPath;              // a chosen file is entered with its path, else by name alone
    std::string SErtCompileInput::*input;
};

// In the order the dialog restores and stores them.
extern const SCompileField kCompileFields[7];

// The settings section of the fields, and how much of a field is stored.
inline constexpr std::string_view kSettingsSection = "Data";
inline constexpr std::size_t kMaxFieldText = 2047;

// The text without the double quotes at both of its ends.
std::string StripQuotes(std::string text);

// The fields' texts (UTF-8, in the order of kCompileFields) as the inputs
// of a compile.
SErtCompileInput CompileInputOf(const std::string (&texts)[7]);

// The directory a compile of input writes into, absolute against the
// current directory.
std::filesystem::path CompileOutputDirectory(const SErtCompileInput& input);
