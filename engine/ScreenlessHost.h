#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Host.h"

namespace toval {

// The windows without a screen: the stage and snapshot are plain surfaces, message boxes are
// recorded (and closed at once), and a yield runs a hook that tests and scripts use to deliver
// events in the middle of an action.
class ScreenlessHost : public Host {
public:
    // tiles: the pictures of the tile options, by index; without them a tile choice keeps the floor
    // tile of `sprites`.
    explicit ScreenlessHost(SpriteSet sprites, std::vector<Surface> tiles = {});

    Surface* Stage() override;
    Surface* Snapshot() override;
    const SpriteSet& Sprites() override { return sprites_; }

    void LoadSprites() override { spritesLoaded_ = true; }
    void MoveOptionsFrame(int left, int top) override;
    void HideMainWindow() override;
    void ShowMainWindow() override;
    void UnloadMainWindow() override;
    void SetFloorTile(int option) override;
    void RefreshStage() override;
    void SetCaption(const std::string& text) override { caption_ = text; }
    std::string Caption() const override { return caption_; }
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    bool Yield() override;

    bool mainWindowLoaded() const { return main_.has_value(); }
    bool mainWindowVisible() const { return main_ && main_->visible; }
    bool spritesLoaded() const { return spritesLoaded_; }
    const std::string& caption() const { return caption_; }
    const std::vector<std::string>& messages() const { return messages_; }
    std::vector<MessageIcon> messageIcons() const { return icons_; }
    long refreshCount() const { return refreshes_; }
    long yieldCount() const { return yields_; }

    // Runs at every yield, before it returns. May call back into the engine.
    std::function<void()> onYield;

private:
    struct MainWindow {
        // Written out, not defaulted: clang takes a defaulted one of a nested class with member
        // initialisers as missing until the enclosing class is complete, and std::optional asks before.
        MainWindow() {}
        Surface stage{StageAreaWidth, StageAreaHeight};
        Surface snapshot;
        bool visible = false;
    };
    void loadMainWindow();

    SpriteSet sprites_;
    std::vector<Surface> tiles_;
    bool spritesLoaded_ = false;
    std::optional<MainWindow> main_;
    std::string caption_;
    std::vector<std::string> messages_;
    std::vector<MessageIcon> icons_;
    long refreshes_ = 0;
    long yields_ = 0;
};

}  // namespace toval
