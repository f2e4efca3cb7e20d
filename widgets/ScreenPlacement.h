#pragma once

class QWidget;

// Windows open centred on the screen the first time; after that they stay
// where the user put them.
namespace ScreenPlacement {
void centreOnScreen(QWidget *window);
} // namespace ScreenPlacement
