#include "StageEditing.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

#include "Controls.h"
#include "EditGhost.h"
#include "Keys.h"
#include "MainWindow.h"
#include "SettingsCheck.h"
#include "SettingsHistory.h"
#include "StageEdit.h"
#include "StageView.h"

namespace toval {

namespace {

// The tools' captions in the strip, in the order of the keys 1 to 6.
constexpr std::array<const char*, EditToolCount> ToolCaptions = {
    "1 Floor", "2 No floor", "3 Item box", "4 Drink machine", "5 Clear", "6 Character"};

QIcon swatch(const QColor& colour) {
    QPixmap picture(10, 10);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    painter.drawRect(0, 0, 9, 9);
    return QIcon(picture);
}

}  // namespace

StageEditing::StageEditing(MainWindow& window, Session& session, SettingsHistory& history)
    : QObject(&window),
      window_(window),
      stage_(&window.stageView()),
      stageObject_(stage_.data()),
      session_(session),
      history_(history),
      historyAlive_(&history) {
    buildStrip(window);
    StageView& stage = *stage_;
    stage.installEventFilter(this);
    connect(&stage, &StageView::KeyDown, this, [this](int code) {
        if (isEditing() && code >= KeyCode::Digit1 && code < KeyCode::Digit1 + EditToolCount) {
            chooseTool(static_cast<EditTool>(code - KeyCode::Digit1));
        }
    });
    // On the key's one real release, so that a held E does not switch back and forth.
    connect(&stage, &StageView::KeyUp, this, [this](int code) {
        if (code == KeyCode::E) {
            setWanted(!wanted_);
        }
    });
    history_.setStageFollower([this](const RoomSettings& from, const RoomSettings& to) {
        pending_.push_back({EditTool::Floor, {}, false, std::pair{from.texts, to.texts}});
        playPending();
    });
    // What waits for the character plays as soon as its action ends. A main window of an earlier
    // room may still be going when this one takes the hook, so the hook checks that its editing is
    // still there.
    session_.setOnRest([self = QPointer<StageEditing>(this)] {
        if (self) {
            self->playPending();
        }
    });
    settingsChanged();
}

StageEditing::~StageEditing() {
    // The settings window, and its history, may have gone first, at the program's end.
    if (historyAlive_) {
        history_.setStageFollower(nullptr);
    }
}

void StageEditing::buildStrip(QWidget& window) {
    // In the menu bar, right of "Options".
    strip_ = new QWidget(&window);
    strip_->setObjectName("editTools");
    strip_->setGeometry(72, 25, 640, 16);
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < EditToolCount; ++i) {
        const auto tool = static_cast<EditTool>(i);
        auto* button = new QToolButton(strip_);
        button->setObjectName(QStringLiteral("editTool%1").arg(i + 1));
        button->setText(QString::fromLatin1(ToolCaptions[static_cast<std::size_t>(i)]));
        button->setIcon(swatch(ToolColor(tool)));
        button->setIconSize(QSize(10, 10));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(TahomaFont());
        button->setFixedHeight(16);
        button->setToolTip(QStringLiteral("Key %1").arg(i + 1));
        connect(button, &QToolButton::clicked, this, [this, tool] { chooseTool(tool); });
        row->addWidget(button);
        tools_[static_cast<std::size_t>(i)] = button;
    }
    tools_[0]->setChecked(true);
    reason_ = new QLabel(strip_);
    reason_->setObjectName("editOffReason");
    reason_->setFont(TahomaFont());
    QPalette palette = reason_->palette();
    palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
    reason_->setPalette(palette);
    row->addWidget(reason_, 1);
    row->addStretch();
    strip_->hide();

    // The Options menu's entry. The key E is the stage's own (it reaches the room as well), so the
    // entry names it without taking it as a shortcut.
    QMenu& options = window_.optionsMenu();
    options.addSeparator();
    entry_ = options.addAction(QStringLiteral("Edit the room\tE"));
    entry_->setObjectName("actEditRoom");
    entry_->setCheckable(true);
    connect(entry_, &QAction::toggled, this, [this](bool on) { setWanted(on); });
}

void StageEditing::setWanted(bool on) {
    if (on == wanted_) {
        return;
    }
    wanted_ = on;
    if (on) {
        // A walk by mouse under way ends after its move; the keys still walk.
        session_.StopMouseWalk();
        stage_->ShowOutline(std::nullopt);
    } else {
        release();
    }
    showState();
}

void StageEditing::chooseTool(EditTool tool) {
    tool_ = tool;
    tools_[static_cast<std::size_t>(tool)]->setChecked(true);
    showGhost();
}

void StageEditing::settingsChanged() {
    const SettingsTexts texts = history_.heldRoom().texts;
    // The grid boxes are the room's truth: an edit starts from them, typing not yet "Run" included.
    session_.texts() = texts;
    QString reason;
    for (const Misfit& misfit : CheckSettings(texts)) {
        if (misfit.refusesRun()) {
            reason = QStringLiteral("Editing is off until \"Run\" accepts the grids: %1")
                         .arg(QString::fromStdString(DescribeMisfit(misfit)));
            break;
        }
    }
    if (reason != offReason_) {
        offReason_ = reason;
        if (!offReason_.isEmpty()) {
            release();
        }
        showState();
    } else {
        showGhost();
    }
}

void StageEditing::showState() {
    entry_->blockSignals(true);
    entry_->setChecked(wanted_);
    entry_->blockSignals(false);
    strip_->setVisible(wanted_);
    strip_->raise();
    for (QToolButton* button : tools_) {
        button->setVisible(offReason_.isEmpty());
    }
    reason_->setText(offReason_);
    reason_->setToolTip(offReason_);
    reason_->setVisible(!offReason_.isEmpty());
    showGhost();
}

bool StageEditing::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address alone: the stage may be going with its window, no longer a stage.
    if (watched != stageObject_ || !isEditing()) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                return true;
            }
            stage_->setFocus(Qt::MouseFocusReason);
            press(stage_->WidgetToView(mouse->position()));
            return true;
        }
        case QEvent::MouseMove: {
            // The lit buttons and the Options menu go out as the pointer comes on to the stage.
            window_.UnhoverGraphics();
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A release the stage never saw (the window was raised under the pointer by a rebuild)
            // still ends the stroke.
            if (!(mouse->buttons() & Qt::LeftButton)) {
                release();
            }
            moveTo(stage_->WidgetToView(mouse->position()));
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                release();
            }
            return true;
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::Leave:
            pointer_.reset();
            showGhost();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void StageEditing::press(QPoint at) {
    stroking_ = true;
    strokeStarted_ = false;
    lastCell_.reset();
    pointer_ = at;
    // An edit made shows the ghost after it.
    if (!editCellAt(at)) {
        showGhost();
    }
}

void StageEditing::moveTo(QPoint at) {
    const std::optional<QPoint> from = pointer_;
    pointer_ = at;
    if (stroking_) {
        editAlong(from.value_or(at), at);
    }
    showGhost();
}

void StageEditing::release() {
    stroking_ = false;
    lastCell_.reset();
}

void StageEditing::editAlong(QPoint from, QPoint to) {
    // A pixel at a time, so that a fast move skips no cell between two pointer events.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int i = 1; i <= steps; ++i) {
        editCellAt(
            QPoint(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps));
    }
    if (steps == 0) {
        editCellAt(to);
    }
}

bool StageEditing::editCellAt(QPoint at) {
    const std::optional<GridCell> cell = session_.EditCellAt(at.x(), at.y());
    if (!cell || (lastCell_ && *lastCell_ == *cell)) {
        return false;
    }
    lastCell_ = cell;
    pending_.push_back({tool_, *cell, !strokeStarted_, std::nullopt});
    strokeStarted_ = true;
    playPending();
    return true;
}

void StageEditing::playPending() {
    // An edit played here may bring the room to rest again; the loop below plays what follows it.
    if (playing_) {
        return;
    }
    playing_ = true;
    while (!pending_.empty()) {
        const Room& room = session_.room();
        if (session_.host().Stage() == nullptr) {
            pending_.clear();
            break;
        }
        if (room.IsWalking != False || room.IsDispatching != False || session_.IsMouseWalking()) {
            // The session's hook of the rest plays them when the action ends.
            break;
        }
        const Pending next = pending_.front();
        pending_.pop_front();
        apply(next);
    }
    playing_ = false;
    showGhost();
}

void StageEditing::apply(const Pending& edit) {
    if (edit.followed) {
        FollowGridTexts(session_, edit.followed->first, edit.followed->second);
        return;
    }
    if (edit.startsStroke) {
        history_.history().startStroke();
    }
    const RoomSettings before = history_.heldRoom();
    session_.texts() = before.texts;
    const EditOutcome outcome = EditOnStage(session_, edit.tool, edit.cell);
    if (!outcome.changed()) {
        return;
    }
    RoomSettings after = before;
    after.texts = session_.texts();
    history_.writeRoom(after);
    history_.history().recordStroke(edit.tool, before, after);
}

void StageEditing::showGhost() {
    // The edits being played show it once they are done.
    if (!stage_ || playing_) {
        return;
    }
    StageView& stage = *stage_;
    std::optional<GridCell> cell;
    if (isEditing() && pointer_) {
        cell = session_.EditCellAt(pointer_->x(), pointer_->y());
    }
    if (!cell) {
        stage.ShowGhost(std::nullopt);
        stage.setToolTip(QString());
        return;
    }
    const EditOutcome outcome = CheckOnStage(session_, tool_, *cell);
    const Room& room = session_.room();
    const SpriteSet& sprites = session_.host().Sprites();
    const PicturePoint tile = CellPosition({room.TileX.at(1), room.TileY.at(1)}, CellStepOf(sprites.picTile1),
                                           cell->row, cell->column);
    // At the tile's place in the room picture; the stage draws it at the view's zoom.
    std::optional<PlacedGhost>& drawn = ghosts_[static_cast<std::size_t>(tool_)][outcome.refused() ? 1 : 0];
    if (!drawn) {
        drawn = EditGhostWithPiece(sprites, tool_, outcome.refused());
    }
    const PlacedGhost& ghost = *drawn;
    stage.ShowGhost(QPoint(tile.x, tile.y) + ghost.offset, ghost.picture);
    const QString reason = outcome.refused() ? QString::fromStdString(outcome.reason) : QString();
    if (reason != stage.toolTip()) {
        stage.setToolTip(reason);
        if (reason.isEmpty()) {
            QToolTip::hideText();
        }
    }
}

}  // namespace toval
