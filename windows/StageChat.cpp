#include "StageChat.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "ChatTime.h"
#include "StageView.h"

namespace toval {

namespace {

// The pace of a fade's frames: about sixty a second.
constexpr int FadeFrameMs = 16;

}  // namespace

std::optional<QPoint> HeadInView(const Session& session, const StageView& stage) {
    const std::optional<PicturePoint> head = session.speakerHead();
    if (!head) {
        return std::nullopt;
    }
    // Where the stage shows that point of the room picture, at its camera and zoom.
    const QPointF at = stage.PictureToWidget(QPoint(head->x, head->y));
    return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))) -
           QPoint(StageView::Border, StageView::Border);
}

StageChat::StageChat(Session& session, QLineEdit& line, QLabel& note, StageView& stage)
    : QObject(&line), session_(session), line_(line), note_(note), stage_(stage) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &StageChat::Refresh);
    connect(&line_, &QLineEdit::textChanged, this, &StageChat::lineEdited);
    line_.installEventFilter(this);
    note_.hide();
}

bool StageChat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &line_ && event->type() == QEvent::Resize) {
        // The note keeps to the right end of the line as the line grows or shrinks with the window.
        note_.move(line_.width() - note_.width(), 0);
    }
    if (watched == &line_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                SayLine();
                return true;
            case Qt::Key_Escape:
                stage_.setFocus(Qt::OtherFocusReason);
                return true;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void StageChat::SayLine() {
    const QString text = line_.text();
    line_.clear();
    if (session_.Say(text.toStdU16String(), ChatNow())) {
        emit Said();
        Refresh();
    }
}

void StageChat::lineEdited() {
    const std::size_t characters = CharacterCount(CleanChatText(line_.text().toStdU16String()));
    if (characters <= ChatTextLimit) {
        if (note_.isVisible()) {
            note_.hide();
            line_.setTextMargins(0, 0, 0, 0);
        }
        return;
    }
    note_.setText(QStringLiteral("%1 characters: cut at %2").arg(characters).arg(ChatTextLimit));
    if (!note_.isVisible()) {
        note_.show();
        line_.setTextMargins(0, 0, note_.width(), 0);
    }
}

QRegion StageChat::Follow() {
    const ChatClock now = ChatNow();
    const QRegion changed = stage_.PlaceBubbles(
        overlay_.Place(session_.chat().BubblesAt(now), HeadInView(session_, stage_), stage_.bubbleView()));
    schedule();
    return changed;
}

void StageChat::Refresh() {
    stage_.update(Follow());
}

void StageChat::schedule() {
    const ChatClock now = ChatNow();
    const std::optional<ChatClock> next = session_.chat().NextChange(now);
    if (!next) {
        timer_.stop();
        return;
    }
    timer_.start(static_cast<int>(std::clamp<ChatClock>(*next - now, FadeFrameMs, 24 * 3600 * 1000)));
}

}  // namespace toval
