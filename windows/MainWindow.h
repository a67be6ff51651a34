#pragma once

#include <QPoint>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "EventPump.h"
#include "GrowingLayout.h"
#include "Host.h"
#include "Session.h"
#include "Surface.h"
#include "WindowDrag.h"
#include "WindowResize.h"

class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;

namespace toval {

class ChatLogWindow;
class FrameBox;
class Label;
class StageChat;
class StageView;
class SurfaceView;

// frmMain, the window the room is played in. It has no border of the system: it draws its own title
// bar (the title text, a minimise and a close button that light up under the pointer), a menu bar
// with an "Options" label, the stage Picture1 with the room, and a chat line whose lines the
// character says in bubbles. It is loaded by the
// first "Run" after it was closed; its stage keys and its close go to the session.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 720;
    static constexpr int ClientHeight = 658;

    // The window of the session's room; `pump` lets window events run during an action.
    MainWindow(Session& session, EventPump& pump);

    // The stage's bitmap and the hidden room snapshot PicRealBck; both live as long as the window.
    Surface& stage() { return stage_; }
    Surface& snapshot() { return snapshot_; }
    // The stage Picture1 on screen.
    StageView& stageView() { return *Picture1; }
    // The Options menu, opened from the "Options" label: the view's zoom steps, the whole room, the
    // follow, and whatever else buildOptionsMenu() adds.
    QMenu& optionsMenu() { return *optionsMenu_; }

    // The keys that went down on the stage since the last key came up.
    const std::string& keyBuffer() const { return session_.keyBuffer(); }

    // Writes the title text; during play it shows the character's cell.
    void SetCaption(const QString& text);
    // Moves the Options frame (pixels of the window).
    void MoveOptionsFrame(int left, int top);

    // Puts out the lit buttons and closes the Options menu: the pointer has left them.
    void UnhoverGraphics();

    // The chat line and the bubbles over the character.
    StageChat& chat() { return *chat_; }
    // The speech bubbles follow the character: answers the region of the stage to paint for them.
    QRegion FollowSpeaker();
    // Options -> Chat log: opens the chat log window, or brings it to the front.
    void ShowChatLog();
    // The chat log window, once opened.
    ChatLogWindow* chatLog() const { return chatLog_; }

    // Puts the window's frame at `frame`, smaller than the window's first size only where a small
    // screen asks for it, and lets it stay that small.
    void PlaceFrame(const QRect& frame);

signals:
    // A room file was dropped on the window.
    void RoomFileDropped(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitleBar();
    void buildContent();
    void connectEvents();
    // A key came up on the stage. The action it starts lets window events run, so the window may be
    // closed before it returns.
    void Picture1KeyUp();
    // A left click on the stage: the walk by mouse to the tile there starts with its first move; a
    // timer plays the others at a pace a person can follow.
    void Picture1Click(QPoint at);
    // Plays the next move of the walk by mouse, or waits for the next tick while an action is under
    // way. Like a key's action, it lets window events run, so the window may be closed before it returns.
    void playPlannedMove();
    // Outlines the floor tile under the pointer, or none.
    void updateTileOutline();
    // Tells the session the size of the stage's drawing area, which the view shows, after the window
    // changed size.
    void tellViewSize();
    // Brings the screen up to the view: what the stage drew since it was last shown, or all of it
    // where the view moved; the whole room's picture while it is shown; the Options menu's marks; and
    // the outline under the pointer.
    void showView();
    // Builds the Options menu with its actions (their keys work while the window is active).
    void buildOptionsMenu();
    // Opens the Options menu under its label.
    void openOptionsMenu();
    // The view's zoom: one of the steps the user picks (StageZoomSteps), about a point of the view.
    void setZoomStep(Zoom step, QPoint at);
    // Zoom steps in (positive) or out about a point of the view; out of the whole room, the step it had.
    void stepZoom(int steps, QPoint at);
    // The user's zoom step the view shows now, at the stage's display scale.
    Zoom zoomStep() const;
    // A drag, the wheel or a scroll bar moves the view by screen pixels.
    void panBy(QPoint by);
    // The whole room at once, or back to the zoom it had.
    void showWholeRoom(bool on);
    // The whole room's picture, drawn anew, when the view shows it.
    void drawOverview();
    // Once no handler of the stage is running, a window that was closed goes.
    void leaveStageHandler();
    Label* image(const QRect& geometry, const QString& picture, const char* name);

    Session& session_;
    EventPump& pump_;
    Surface stage_{StageAreaWidth, StageAreaHeight};
    Surface snapshot_;
    WindowDrag drag_;
    WindowResize resize_;
    // The controls as placed for the first size, and how they follow a larger window.
    GrowingLayout layout_{QSize(ClientWidth, ClientHeight)};
    int stageHandlers_ = 0;          // key-up and walk-by-mouse handlers of the stage under way
    std::optional<QPoint> pointer_;  // where the pointer is over the stage's drawing area
    QTimer mouseWalkTimer_;
    bool unloaded_ = false;
    QPoint panRest_;      // a pan's part of a room pixel, kept for the next move
    double ratio_ = 1.0;  // the display scale the view's zoom counts its screen pixels at
    QMenu* optionsMenu_ = nullptr;
    QActionGroup* zoomActions_ = nullptr;
    QAction* wholeRoomAction_ = nullptr;
    QAction* followAction_ = nullptr;

    Label* formcaption = nullptr;
    Label* Label2 = nullptr;
    Label* imgMinBtn = nullptr;
    Label* imgCloseBtn = nullptr;
    Label* imgCloseBtnHover = nullptr;
    Label* imgMinBtnHover = nullptr;
    Label* MenuBar = nullptr;
    Label* mnuOptions = nullptr;
    Label* Image1 = nullptr;
    QLineEdit* txtMessage = nullptr;
    SurfaceView* PicRealBck = nullptr;
    StageView* Picture1 = nullptr;
    FrameBox* frmOptions = nullptr;
    QLabel* lblChatCut = nullptr;
    StageChat* chat_ = nullptr;
    ChatLogWindow* chatLog_ = nullptr;
};

}  // namespace toval
