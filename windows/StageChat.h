#pragma once

#include <QObject>
#include <QRegion>
#include <QTimer>

#include "Bubbles.h"
#include "Session.h"

class QLabel;
class QLineEdit;

namespace toval {

class StageView;

// The main window's chat line and the speech bubbles over the character. Enter in the line says its
// text and empties it; Escape hands the keyboard back to the stage; no key typed in the line reaches
// the stage. While the text is longer than a line can say, a note at the line's right end says it
// will be cut. The bubbles follow the character's head, and a timer wakes only when one begins or ends
// its fade, and for the frames of a fade.
class StageChat : public QObject {
    Q_OBJECT
public:
    StageChat(Session& session, QLineEdit& line, QLabel& note, StageView& stage);

    // Says the line's text now, as Enter does.
    void SayLine();
    // Places the bubbles over the character's head as they are now, and answers the region of the stage
    // to paint again for them; the caller paints it (with the stage's own changes, during a walk). While
    // no line is said and no bubble begins, fades or ends, only a head or a view that moved places them
    // again.
    QRegion Follow();
    // Places the bubbles again and has the stage paint what changed, in its own time.
    void Refresh();

signals:
    // A line was said: the chat log has grown.
    void Said();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The line's text changed: shows or hides the note about cutting.
    void lineEdited();
    // Wakes the timer at the next change of the bubbles by themselves, after `now`.
    void schedule(ChatClock now);

    Session& session_;
    QLineEdit& line_;
    QLabel& note_;
    StageView& stage_;
    BubbleOverlay overlay_;
    QTimer timer_;
    std::optional<ChatClock> wakeAt_;  // when the timer wakes, while it runs

    // The bubbles as they were last placed: the lines shown, until when they stay as they are, and
    // where they were placed.
    bool placed_ = false;
    std::vector<ShownBubble> shown_;
    std::uint64_t shownSaid_ = 0;  // lines said when they were taken
    ChatClock shownAt_ = 0;
    std::optional<ChatClock> shownUntil_;
    std::optional<QPoint> head_;
    QRect view_;
    qreal ratio_ = 1.0;
};

// The character's head as a point of the view the bubbles lie in (the stage's bubbleView()), where the
// stage shows it, or nothing without a character.
std::optional<QPoint> HeadInView(const Session& session, const StageView& stage);

}  // namespace toval
