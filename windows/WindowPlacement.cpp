#include "WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include <QGuiApplication>
#include <QScreen>

namespace toval {

namespace {

long long areaOf(const QRect& r) {
    return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

// How far apart two rectangles lie, squared; 0 where they meet.
long long distanceBetween(const QRect& a, const QRect& b) {
    const long long dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const long long dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return dx * dx + dy * dy;
}

// The screen a window belongs to: the one it covers most, else the one it lies nearest to.
const QRect& screenOf(const std::vector<QRect>& screens, const QRect& window) {
    const auto rank = [&](const QRect& screen) {
        return std::pair(-areaOf(screen & window), distanceBetween(screen, window));
    };
    return *std::min_element(screens.begin(), screens.end(),
                             [&](const QRect& a, const QRect& b) { return rank(a) < rank(b); });
}

// `window` moved into `area`, made as small as the area where it is larger.
QRect inside(const QRect& area, const QRect& window) {
    const QSize size = window.size().boundedTo(area.size());
    const int x = std::clamp(window.left(), area.left(), area.right() + 1 - size.width());
    const int y = std::clamp(window.top(), area.top(), area.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}

// The largest rectangles of `area` that meet none of the obstacles: each one as wide and as tall as
// it can be.
std::vector<QRect> freeRectangles(const QRect& area, const std::vector<QRect>& obstacles) {
    std::vector<QRect> free{area};
    for (const QRect& obstacle : obstacles) {
        std::vector<QRect> cut;
        for (const QRect& f : free) {
            if (!f.intersects(obstacle)) {
                cut.push_back(f);
                continue;
            }
            // What is left of f on each side of the obstacle, each as large as f allows.
            const QRect o = f & obstacle;
            if (o.left() > f.left()) {
                cut.emplace_back(f.left(), f.top(), o.left() - f.left(), f.height());
            }
            if (o.right() < f.right()) {
                cut.emplace_back(o.right() + 1, f.top(), f.right() - o.right(), f.height());
            }
            if (o.top() > f.top()) {
                cut.emplace_back(f.left(), f.top(), f.width(), o.top() - f.top());
            }
            if (o.bottom() < f.bottom()) {
                cut.emplace_back(f.left(), o.bottom() + 1, f.width(), f.bottom() - o.bottom());
            }
        }
        // Keep only the largest: none that lies inside another (of two equal ones, the first).
        free.clear();
        for (std::size_t k = 0; k < cut.size(); ++k) {
            bool within = false;
            for (std::size_t j = 0; j < cut.size() && !within; ++j) {
                within = j != k && cut[j].contains(cut[k]) && (cut[j] != cut[k] || j < k);
            }
            if (!within) {
                free.push_back(cut[k]);
            }
        }
    }
    return free;
}

bool leavesInSight(const QRect& main, const SettingsPlace& settings) {
    return !main.intersects(settings.titleBar) && !main.intersects(settings.runButton);
}

}  // namespace

std::vector<QRect> AvailableScreens() {
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(screen->availableGeometry());
    }
    return areas;
}

QRect OntoScreen(const std::vector<QRect>& screens, const QRect& window) {
    if (screens.empty() ||
        std::any_of(screens.begin(), screens.end(), [&](const QRect& s) { return s.contains(window); })) {
        return window;
    }
    return inside(screenOf(screens, window), window);
}

RunPlaces PlaceAtRun(const std::vector<QRect>& screens, const SettingsPlace& settings, QSize main,
                     std::optional<QRect> remembered) {
    const QRect& frame = settings.frame;
    if (screens.empty()) {
        return {frame.topLeft(), QRect(QPoint(frame.right() + 1 + WindowGap, frame.top()), main)};
    }
    if (remembered) {
        const QRect place = OntoScreen(screens, *remembered);
        if (leavesInSight(place, settings)) {
            return {frame.topLeft(), place};
        }
    }

    const QRect& area = screenOf(screens, frame);
    const QSize full = main.boundedTo(area.size());
    // The settings window stays, or moves: sideways just far enough for the main window to stand
    // beside it on the right or on the left where the screen has room for both, to either side of the
    // screen, and up to its top where it lies lower.
    std::vector<int> across{0, area.left() - frame.left(), area.right() + 1 - frame.width() - frame.left()};
    if (full.width() + WindowGap + frame.width() <= area.width()) {
        across.push_back(
            std::min(0, area.right() + 1 - full.width() - WindowGap - frame.width() - frame.left()));
        across.push_back(std::max(0, area.left() + full.width() + WindowGap - frame.left()));
    }
    std::vector<QPoint> shifts;
    for (const int down : {0, std::min(0, area.top() - frame.top())}) {
        for (const int x : across) {
            shifts.emplace_back(x, down);
        }
    }

    // Of every place found, the largest main window; then the one that covers the least of the
    // settings window; then the one that moves it least; then the one nearest to standing beside it,
    // top edges level, on the right before the left.
    RunPlaces best{frame.topLeft(), QRect()};
    std::tuple<long long, long long, int, int, int> bestRank{};
    bool found = false;
    for (const QPoint shift : shifts) {
        const SettingsPlace moved = settings.movedBy(shift);
        const QRect& s = moved.frame;
        for (const QRect& room : freeRectangles(area, {moved.titleBar, moved.runButton})) {
            const QSize size = full.boundedTo(room.size());
            const QPoint right(s.right() + 1 + WindowGap, s.top());
            const QPoint left(s.left() - WindowGap - size.width(), s.top());
            for (const int x : {right.x(), left.x(), room.left(), room.right() + 1 - size.width()}) {
                for (const int y : {s.top(), room.top(), room.bottom() + 1 - size.height()}) {
                    const QRect place = inside(room, QRect(QPoint(x, y), size));
                    const int toRight = (place.topLeft() - right).manhattanLength();
                    const int toLeft = (place.topLeft() - left).manhattanLength();
                    const std::tuple rank{-areaOf(place), areaOf(place & s), shift.manhattanLength(),
                                          std::min(toRight, toLeft), toRight};
                    if (!found || rank < bestRank) {
                        found = true;
                        bestRank = rank;
                        best = {s.topLeft(), place};
                    }
                }
            }
        }
    }
    if (!found) {
        // The title bar and "Run" cover the whole screen: beside on the right, as far as the screen lets.
        best = {frame.topLeft(),
                inside(area, QRect(QPoint(frame.right() + 1 + WindowGap, frame.top()), full))};
    }
    return best;
}

}  // namespace toval
