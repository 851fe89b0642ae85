// The files of the translator window: a module or dialog text read in
// either of its usual encodings, or the module of a 1C container.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "MessageText.h"

// The translator window keeps its last text in the settings under this
// section and key.
inline constexpr std::string_view kTranslatorSection = "Translator";
inline constexpr std::string_view kSourceKey = "Source";

// A source file larger than this is no module anyone types in.
inline constexpr std::uintmax_t kMaxSourceFile = 64 << 20;

// The file filters of the window's open and save dialogs, each
// "description|pattern|...||" (Windows-1251), patterns separated by ";".
extern const std::string_view kSourceFilter;
extern const std::string_view kCp1251Filter;
extern const std::string_view kUtf8Filter;

// An .ert or .md file, whose module is taken out with the tools.
bool IsContainer(const std::filesystem::path& path);

struct SOpenedSource {
    bool bOk = false;
    bool bContainer = false; // the text is a container's module
    std::u16string text;     // lines ending in "\n"
    SMessageBox failure;     // why not, when not bOk
};

// The text at path (shown as the user gave it): a text file decoded, or the
// module of a container taken out with the tools in toolDirectory. The
// tools themselves may tell of their failures through Notify.
SOpenedSource ReadSourceFile(const std::filesystem::path& path, const std::filesystem::path& toolDirectory);
