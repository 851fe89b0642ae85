// The compile dialog: the .ert file, the templates and the output directory
// of an ert compile, remembered between runs in the registry.
#pragma once

// Shows the dialog modally; true when it was left with "Вручную...", which
// leads on to the translator window.
bool RunCompileDialog();
