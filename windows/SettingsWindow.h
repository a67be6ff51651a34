#pragma once

#include <QWidget>
#include <array>

#include "Session.h"
#include "Surface.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace toval {

class QtHost;

// frmSettings, the window the program starts with: the room as three grid texts, the wallpaper
// colour, an account name, the choice of floor tile and the "Run" button that loads the room and
// shows it in the main window. Closing it ends the program.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 440;
    static constexpr int ClientHeight = 387;
    // The window of `session`, whose host `host` ends the program when the window closes.
    SettingsWindow(Session& session, QtHost& host);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTiles(QWidget& Frame1);
    void buildGrids(QWidget& Frame1);
    void buildRightColumn(QWidget& Frame1);
    void Form_Load();
    void optTile_Click(int Index);
    void Command1_Click();

    Session& session_;
    QtHost& host_;
    Surface characterPicture_;

    std::array<QToolButton*, TileOptionCount> optTile{};
    QPlainTextEdit* MapRTF = nullptr;
    QPlainTextEdit* CharRTF = nullptr;
    QPlainTextEdit* FurniRTF = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* txtAccount = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace toval
