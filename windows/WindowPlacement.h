#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace toval {

// Where the two windows stand on the screens: plain arithmetic on rectangles of the desktop, so that
// it can be checked for any screen without one; only AvailableScreens asks the screens attached.

// Between two windows side by side.
inline constexpr int WindowGap = 8;

// The settings window as it stands: its frame with the system's border, and the parts of it that
// must stay in sight, all in desktop coordinates.
struct SettingsPlace {
    QRect frame;
    QRect titleBar;
    QRect runButton;

    // The same window moved by `offset`.
    SettingsPlace movedBy(QPoint offset) const {
        return {frame.translated(offset), titleBar.translated(offset), runButton.translated(offset)};
    }
};

// Where "Run" puts the windows when it opens the main window.
struct RunPlaces {
    QPoint settings;  // the settings window's frame, top left (moved only to make room)
    QRect main;       // the main window's frame
};

// The available areas of the screens attached now: each screen without the task bars and docks on it.
std::vector<QRect> AvailableScreens();

// A window's frame kept where it is when it lies wholly inside the available area of one of the
// screens; otherwise moved onto the screen it is nearest to (the one it covers most, else the one
// whose area is closest), made smaller only where that area is smaller than the window. Unchanged
// without screens.
QRect OntoScreen(const std::vector<QRect>& screens, const QRect& window);

// The places of the windows when "Run" opens the main window of the size `main` (its frame), beside
// the settings window as it stands on `screens` (their available areas). The main window never covers
// the settings window's title bar or its "Run" button, and lies wholly on the settings window's
// screen:
// - at its remembered frame, moved onto a screen (OntoScreen), where that leaves the two free;
// - otherwise beside the settings window, to the right, else to the left, top edges level, where the
//   screen has room for both side by side; the settings window moves sideways as little as it must
//   to make that room;
// - otherwise over the settings window as little as it can be, the title bar and "Run" left free,
//   the settings window moved to the screen's edge if that makes room;
// - only on a screen too small for that, smaller: the largest frame that leaves the two free.
// A main window larger than the screen's area is first made as small as that area.
RunPlaces PlaceAtRun(const std::vector<QRect>& screens, const SettingsPlace& settings, QSize main,
                     std::optional<QRect> remembered);

}  // namespace toval
