// The translator window: 1C text on the left, what Zandor makes of it on the
// right, translated as the user types.
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "SourceTranslation.h"

namespace Ui {
class CZandorDlg;
}

class QAction;

class CZandorDlg : public QDialog {
    Q_OBJECT

public:
    explicit CZandorDlg(QWidget* parent = nullptr);
    ~CZandorDlg() override;

    // Reads a module or dialog text, or the module of an .ert or .md file,
    // into the source pane; false, after telling the user why, when it cannot.
    bool OpenSource(const QString& path);
    // Where stgpick and infrax are; the program's own directory unless set.
    void SetToolDirectory(const std::filesystem::path& directory);
    // Writes the result pane as Windows-1251, or UTF-8 when bUtf8.
    bool SaveResult(const QString& path, bool bUtf8);

    // How long typing waits for a pause before it translates.
    static constexpr int kTypingPauseMs = 300;

public slots:
    void OnTranslate();
    void OnAbout();
    void OnOpen();
    void OnSave();
    void GoToError();
    // Marks the lines of the other pane that correspond to the cursor's line.
    void MarkFromSource();
    void MarkFromResult();

    void done(int result) override;

signals:
    // A translation is in the panes and the status line.
    void translationShown();

private:
    ETranslateMode Mode() const;
    void StartTranslation();
    void OnTranslationDone();
    void Show(const STranslation& translation);
    void SetResult(const QString& text);

    std::unique_ptr<Ui::CZandorDlg> m_ui;
    QAction* m_saveAction = nullptr;
    QTimer m_typingTimer;
    QFutureWatcher<STranslation> m_watcher;
    int m_nEdits = 0;      // changes of the source or the mode so far
    int m_nJobEdits = 0;   // what the running translation was started on
    bool m_bRestart = false;
    QString m_strShown;    // the result pane's text
    std::vector<int> m_lineOf; // the 1C line of each of its lines, of a module
    bool m_bMarksFromResult = false; // the marks follow the result pane's cursor
    bool m_bSettingResult = false;
    std::filesystem::path m_toolDirectory;
};
