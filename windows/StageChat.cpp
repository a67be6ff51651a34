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
    const Chat& chat = session_.chat();
    const std::optional<QPoint> head = HeadInView(session_, stage_);
    const QRect view = stage_.bubbleView();
    const qreal ratio = stage_.ratio();
    const bool same =
        placed_ && chat.linesSaid() == shownSaid_ && now >= shownAt_ && (!shownUntil_ || now < *shownUntil_);
    if (same && head == head_ && view == view_ && ratio == ratio_) {
        return {};  // a frame of a walk that did not move the head: the bubbles stay where they are
    }
    if (!same) {
        shown_ = chat.BubblesAt(now);
        shownSaid_ = chat.linesSaid();
        shownAt_ = now;
        shownUntil_ = chat.NextChange(now);
        schedule(now);
    }
    placed_ = true;
    head_ = head;
    view_ = view;
    ratio_ = ratio;
    return stage_.PlaceBubbles(overlay_.Place(shown_, head, view, ratio));
}

void StageChat::Refresh() {
    // The timer, a line said or a view that changed: the bubbles are taken from the chat again, so a
    // timer that wakes a little early still finds the fade that woke it.
    placed_ = false;
    stage_.update(Follow());
}

void StageChat::schedule(ChatClock now) {
    if (!shownUntil_) {
        timer_.stop();
        wakeAt_.reset();
        return;
    }
    const ChatClock wake = std::max<ChatClock>(*shownUntil_, now + FadeFrameMs);
    if (timer_.isActive() && wakeAt_ == wake) {
        return;
    }
    wakeAt_ = wake;
    timer_.start(static_cast<int>(std::min<ChatClock>(wake - now, 24 * 3600 * 1000)));
}

}  // namespace toval
