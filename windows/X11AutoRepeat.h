#pragma once

#include <QtGlobal>
#include <functional>

class QObject;

namespace toval {

// Held keys on an X server. X repeats a held key as a release and a press at the same X time, again
// and again until the key comes up; the stage must see every press but only the last release, so
// that a held arrow walks once. Qt flags such a release as a repeat only when the press has already
// reached the program, which on a busy machine it often has not.

// Asks the X server to send a held key's repeats as presses alone (the keyboard extension's
// "detectable auto-repeat") on the program's own connection, or, with `on` false, as pairs again.
// While it sends pairs, the stage has every release judged by AutoRepeatJudge. Returns whether the
// server now sends presses alone; off X11 there are no pairs, nothing is asked and it returns true.
bool SetDetectableAutoRepeat(bool on);

// Tells the releases of an X repeat from real ones, where the X server sends pairs: a release is a
// repeat when the next key event the server sent is a press of the same key at the same X time.
// Qt hands events on only in order, so the judge watches them as they come from the server and
// answers once the event after a release has been seen.
class AutoRepeatJudge {
public:
    // The judge while the X server sends repeats as pairs; nullptr where every release is real.
    static AutoRepeatJudge* Active();

    // Whether the release of X key `keycode` at X time `time` (a key event's nativeScanCode() and
    // timestamp()) is half of a repeat. Known once the server's next key event, or a marker sent
    // after the release (below), has come; false until then, and for a release the judge never saw.
    virtual bool IsRepeat(quint32 keycode, quint64 time) const = 0;

    // Runs `then` in `context`'s event loop once every event the server had sent before this call has
    // come, so that every release before it is judged; not at all if `context` is gone by then.
    virtual void AfterPendingEvents(QObject* context, std::function<void()> then) = 0;

protected:
    ~AutoRepeatJudge() = default;
};

}  // namespace toval
