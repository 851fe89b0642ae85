// The modules of a whole configuration (an .MD file): the global module and
// the module of every object, form, report and processing, each with a name
// made from the object's kind and identifier.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "MetadataNames.h"

// The name of the global module among the modules' names.
inline constexpr std::string_view kGlobalModuleName = "ГлобальныйМодуль"_w;

struct CConfigModule {
    // Where the module lies in the container: "Document/Document_Number27"
    // (the storage holding its "MD Programm text").
    std::string strStorage;
    // "ГлобальныйМодуль", "Документ.Накладная.Форма",
    // "Справочник.Товары.ФормаСписка", or, when the metadata does not name
    // the storage, the storage path with dots: "Document.Document_Number27"
    // (Windows-1251).
    std::string strName;
    // The module text (Windows-1251), or, when it could not be read, why
    // (strError not empty).
    std::string strText;
    std::string strError;
    // Read for a project only: the number of the object the module belongs
    // to in the metadata (0 for none, as for the global module), and when
    // the module is a form's, the form's dialog description (Windows-1251,
    // without its length prefix).
    uint32_t nObject = 0;
    std::string strDialog;
};

// A configuration read for a project: its modules, with their objects and
// dialogs, and its objects by number.
struct CConfiguration {
    std::vector<CConfigModule> modules;
    std::map<uint32_t, SMetaObject> objects;
};

// Every module of the configuration at path in name order; false, with why
// (Windows-1251), when path is no readable compound file.
bool ReadConfiguration(const std::string& path, std::vector<CConfigModule>& modules, std::string& why);
// The same, with what a project needs besides.
bool ReadConfiguration(const std::string& path, CConfiguration& config, std::string& why);

// The module at the root of an external processing (.ert); false with why
// (Windows-1251) when it cannot be read. A processing without a module
// gives the empty text.
bool ReadProcessingModule(const std::string& path, std::string& text, std::string& why);

// name as a file name (without extension) that every file system takes:
// letters, digits, '_', '-' and inner dots kept, everything else '_', at
// most 100 characters.
std::string SafeFileName(const std::string& name);
