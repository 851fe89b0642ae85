// The translator window: 1C text on the left, what Zandor makes of it on the
// right, translated as the user types.
#pragma once

// Shows the window until it is closed, as the program's main window.
void RunTranslatorWindow();
