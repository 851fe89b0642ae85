// The modules of a whole configuration (an .MD file): the global module and
// the module of every object, form, report and processing, each with a name
// made from the object's kind and identifier.
#pragma once

#include <string>
#include <vector>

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
};

// Every module of the configuration at path in name order; false, with why
// (Windows-1251), when path is no readable compound file.
bool ReadConfiguration(const std::string& path, std::vector<CConfigModule>& modules, std::string& why);

// The module at the root of an external processing (.ert); false with why
// (Windows-1251) when it cannot be read. A processing without a module
// gives the empty text.
bool ReadProcessingModule(const std::string& path, std::string& text, std::string& why);

// name as a file name (without extension) that every file system takes:
// letters, digits, '_', '-' and inner dots kept, everything else '_', at
// most 100 characters.
std::string SafeFileName(const std::string& name);
