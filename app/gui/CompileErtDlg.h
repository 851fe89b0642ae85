// The compile dialog: the .ert file, the templates and the output directory
// of an ert compile, remembered between runs.
#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>

#include "Paths.h"

class QLineEdit;

namespace Ui {
class CCompileErtDlg;
}

class CCompileErtDlg : public QDialog {
    Q_OBJECT

public:
    // programDir is where the tools and the installed templates are looked for.
    explicit CCompileErtDlg(QWidget* parent = nullptr, std::filesystem::path programDir = ProgramDirectory());
    ~CCompileErtDlg() override;

    // Stores the fields however the dialog ends.
    void done(int result) override;

    void BrowseIntoField(QLineEdit* field, bool bFolder, const QString& text, bool bFullPath);

public slots:
    void OnCompile();

private:
    // The template field as the compile will use it (TemplateFolder).
    void ResolveTemplateField();

    std::unique_ptr<Ui::CCompileErtDlg> m_ui;
    std::filesystem::path m_programDir;
};
