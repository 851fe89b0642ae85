// The program's message boxes: the title "Zandor", a standard icon, the
// message on top, and source lines in a monospace font below it.
#pragma once

#include <QMessageBox>
#include <QString>

#include <filesystem>
#include <string>

#include "MessageText.h"

// Shows a modal box and returns the button pressed. details follow the
// text; source lines, when given, come last, as they are laid out.
QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                        const QString& details = {}, const QString& source = {});

// A translator's error text (quoted source, "<?>", "...", the message) as a
// box with the message on top and the last lines of the quote below it;
// file, when not empty, names where the source came from.
void ShowTranslateErrorText(QWidget* parent, const QString& file, const std::string& errorText);

// A box as the core lays it out.
void ShowMessageBox(QWidget* parent, const SMessageBox& box);

// The success of an ert compile: where the project went, and a button that
// opens that directory.
void ShowCompileSuccess(QWidget* parent, const QString& text, const QString& details,
                        const std::filesystem::path& output);
