// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the high-contrast mode of the accessibility settings.
#include "colours/DesktopContrast.h"

#include <windows.h>

bool DesktopContrast::systemAsksForHighContrast()
{
    HIGHCONTRASTW settings{};
    settings.cbSize = sizeof(settings);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, settings.cbSize, &settings, 0) &&
           (settings.dwFlags & HCF_HIGHCONTRASTON);
}
