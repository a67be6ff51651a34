#include "ScreenlessHost.h"

#include <utility>

namespace toval {

ScreenlessHost::ScreenlessHost(SpriteSet sprites, std::vector<Surface> tiles)
    : sprites_(std::move(sprites)), tiles_(std::move(tiles)) {}

Surface* ScreenlessHost::Stage() {
    return main_ ? &main_->stage : nullptr;
}
Surface* ScreenlessHost::Snapshot() {
    return main_ ? &main_->snapshot : nullptr;
}

void ScreenlessHost::loadMainWindow() {
    if (!main_) {
        // A new main window: a black stage, the title text, and its load shows it.
        main_.emplace();
        main_->visible = true;
        caption_ = MainTitle;
    }
}

// No Options frame to move here, but the touch loads the main window all the same.
void ScreenlessHost::MoveOptionsFrame(int, int) {
    loadMainWindow();
}

void ScreenlessHost::HideMainWindow() {
    loadMainWindow();
    main_->visible = false;
}

void ScreenlessHost::ShowMainWindow() {
    loadMainWindow();
    main_->visible = true;
}

void ScreenlessHost::RefreshStage() {
    if (main_) {
        ++refreshes_;
    }
}

void ScreenlessHost::ShowMessage(const std::string& text, MessageIcon icon) {
    messages_.push_back(text);
    icons_.push_back(icon);
}

bool ScreenlessHost::Yield() {
    ++yields_;
    if (!onYield) {
        return false;
    }
    onYield();
    return true;
}

void ScreenlessHost::UnloadMainWindow() {
    main_.reset();
}

void ScreenlessHost::SetFloorTile(int option) {
    if (option >= 0 && static_cast<std::size_t>(option) < tiles_.size()) {
        sprites_.picTile1 = tiles_[static_cast<std::size_t>(option)];
    }
}

}  // namespace toval
