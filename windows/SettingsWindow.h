#pragma once

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QPointer>
#include <array>

#include "GrowingLayout.h"
#include "RoomFile.h"
#include "Session.h"
#include "StageEditing.h"
#include "Surface.h"
#include "WindowPlacement.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace toval {

class FrameBox;
class GridBox;
class QtHost;
class RoomDocument;
class SettingsHistory;

// frmSettings, the window the program starts with: the room as three grid texts, the wallpaper
// colour, an account name, the choice of floor tile and the "Run" button that loads the room and
// shows it in the main window. Closing it ends the program.
//
// Above that client area, a menu bar keeps the room as a document: the Room menu opens and saves room
// files, the caption names the file and marks unsaved changes, and closing with changes asks first.
// The grid boxes mark the rows that do not fit as they are typed, by the rules of "Run".
class SettingsWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 440;
    static constexpr int ClientHeight = 387;
    // The window of `session`, whose host `host` ends the program when the window closes.
    SettingsWindow(Session& session, QtHost& host);
    ~SettingsWindow() override;

    // The room as a document: its file, its unsaved changes, the Room menu.
    RoomDocument& document() { return *document_; }
    // The room's undo history and the Edit menu.
    SettingsHistory& history() { return *history_; }
    // Editing on the stage of the main window, while there is one.
    StageEditing* stageEditing() const { return editing_; }
    // The room the window shows: the texts "Run" would read and the tile option selected.
    RoomSettings shownRoom() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildLayout(QWidget& client);
    void buildTiles(QWidget& Frame1);
    void buildGrids(QWidget& Frame1);
    void buildRightColumn(QWidget& Frame1);
    void Form_Load();
    void optTile_Click(int Index);
    void Command1_Click();
    void showRoom(const RoomSettings& room);
    void roomChanged();
    void markMisfits();
    void buildShortcuts();
    // Where the window stands, with its title bar and "Run", for placing the main window beside it.
    SettingsPlace settingsPlace() const;
    // Makes the window as small as the free area of its screen where that is smaller than the window,
    // and moves it wholly onto the screen: its title bar and "Run" stay in reach.
    void fitOnScreen();
    // The frame `frame` moved onto one of `screens` and made smaller where it must be, one scroll
    // bar wider where it scrolls the other way.
    QRect scrollingFit(const QRect& frame, const std::vector<QRect>& screens) const;

    Session& session_;
    QtHost& host_;
    Surface characterPicture_;
    QWidget* client_ = nullptr;
    // Until when a move of the window may be the window manager framing it.
    QDeadlineTimer fitWhileShowing_{0};

    std::array<QToolButton*, TileOptionCount> optTile{};
    FrameBox* Frame3 = nullptr;
    GridBox* MapRTF = nullptr;
    GridBox* CharRTF = nullptr;
    GridBox* FurniRTF = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* txtAccount = nullptr;
    QPushButton* Command1 = nullptr;
    RoomDocument* document_ = nullptr;
    SettingsHistory* history_ = nullptr;
    QPointer<StageEditing> editing_;
    // The controls' places as the window grows beyond its first size.
    GrowingLayout layout_{QSize(ClientWidth, ClientHeight)};
};

}  // namespace toval
