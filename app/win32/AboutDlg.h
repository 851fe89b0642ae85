// The About box: the icon, the name and version, and the web address.
#pragma once

#include <windows.h>

void ShowAboutBox(HWND owner);
