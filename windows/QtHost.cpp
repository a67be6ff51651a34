#include "QtHost.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QScopedValueRollback>

#include "MainWindow.h"
#include "Remembered.h"
#include "Session.h"
#include "SettingsCheck.h"
#include "Sprites.h"
#include "StageChat.h"
#include "StageView.h"

namespace toval {

void ShowMessageBox(const QString& text, MessageIcon icon, const QString& reason) {
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, QString(),
                    text, QMessageBox::Ok);
    box.setInformativeText(reason);
    box.exec();
}

QtHost::~QtHost() {
    delete frmMain_;
    for (const QPointer<MainWindow>& window : unloaded_) {
        delete window.data();
    }
}

SpriteMemory& QtHost::Memory() {
    if (!memory_) {
        memory_.emplace();
    }
    return *memory_;
}

Surface* QtHost::Stage() {
    return frmMain_ ? &frmMain_->stage() : nullptr;
}
Surface* QtHost::Snapshot() {
    return frmMain_ ? &frmMain_->snapshot() : nullptr;
}

MainWindow& QtHost::loadMainWindow() {
    if (!frmMain_) {
        // A new window with a black stage; its load shows it.
        frmMain_ = new MainWindow(*session_, pump_);
        if (openMainWindow_) {
            openMainWindow_(*frmMain_);
        }
        frmMain_->show();
    }
    return *frmMain_;
}

void QtHost::UnloadMainWindow() {
    if (!frmMain_) {
        return;
    }
    // Stage() and Snapshot() answer nullptr from now on; the window deletes itself once no handler of
    // its own is running. The next one opens where the user left this one.
    RememberMainWindow(*frmMain_);
    unloaded_.emplace_back(frmMain_);
    frmMain_ = nullptr;
    std::erase_if(unloaded_, [](const QPointer<MainWindow>& window) { return window.isNull(); });
}

void QtHost::MoveOptionsFrame(int left, int top) {
    loadMainWindow().MoveOptionsFrame(left, top);
}

void QtHost::HideMainWindow() {
    MainWindow& window = loadMainWindow();
    // A room built again under an edit or an undo is shown where it stands: hidden and shown again,
    // the window would flash, lose the keyboard, and end a drag on the stage.
    if (!pressingRun_ && window.isVisible() && !window.isMinimized()) {
        return;
    }
    window.hide();
}

void QtHost::ShowMainWindow() {
    const bool inSight = frmMain_ && frmMain_->isVisible() && !frmMain_->isMinimized();
    MainWindow& window = loadMainWindow();
    // A minimised window has no place to be restored from (it is in no task bar), so a room shown
    // again brings it back.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    if (pressingRun_ || !inSight) {
        window.raise();
        window.activateWindow();
    }
}

void QtHost::PressRun(Session& session) {
    const QScopedValueRollback pressing(pressingRun_, true);
    session.PressRun();
}

void QtHost::SetFloorTile(int option) {
    Memory().SetTilePicture(LoadSpriteSurface(TileOptions[static_cast<std::size_t>(option)].picture));
}

void QtHost::RefreshStage() {
    if (!frmMain_) {
        return;
    }
    // The screen shows the stage as it was at the last refresh, or newer where the window system had
    // it painted since, so only what was drawn since then needs painting; an action changes a few
    // thousand pixels of the stage's 384,849.
    Surface& stage = frmMain_->stage();
    Area changed = stage.TakeChanged();
    if (!changed.empty()) {
        // The stage counts from its own top left; the view from the room picture's.
        changed = {changed.left + stage.originX(), changed.top + stage.originY(),
                   changed.right + stage.originX(), changed.bottom + stage.originY()};
    }
    // The bubbles follow the character: the rectangles they leave and take are painted with it.
    frmMain_->stageView().RepaintPicture(changed, frmMain_->FollowSpeaker());
}

void QtHost::SetCaption(const std::string& text) {
    caption_ = text;
    if (frmMain_) {
        frmMain_->SetCaption(QString::fromStdString(text));
    }
}

void QtHost::ShowMessage(const std::string& text, MessageIcon icon) {
    // Settings that do not fit: under the one message, the reasons the settings window's marks give.
    QStringList reasons;
    if (session_ != nullptr && text == MismatchMessage) {
        for (const std::string& reason : RefusalReasons(session_->texts())) {
            reasons << QString::fromStdString(reason);
        }
    }
    messageBox_(QString::fromStdString(text), icon, reasons.join(u'\n'));
}

void QtHost::EndProgram() {
    if (frmMain_) {
        RememberMainWindow(*frmMain_);
        frmMain_->hide();
    }
    QCoreApplication::quit();
}

}  // namespace toval
