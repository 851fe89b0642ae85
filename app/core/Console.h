// The terminal side of the program: messages as lines on standard error.
#pragma once

// Makes Notify write each message, in UTF-8, as a line on standard error.
void InstallConsoleSink();
