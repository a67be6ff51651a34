/*
 * Each resize of the client places every added control afresh from its recorded base geometry, not
 * from its last one, so rounding does not build up.
 */
#include "SettingsLayout.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

namespace toval {

SettingsLayout::SettingsLayout(QWidget& client, QSize base) : QObject(&client), base_(base) {
    client.installEventFilter(this);
}

void SettingsLayout::add(QWidget* control, Follow follow) {
    parts_.push_back({control, control->geometry(), follow});
}

bool SettingsLayout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        arrange(static_cast<QResizeEvent*>(event)->size());
    }
    return QObject::eventFilter(watched, event);
}

void SettingsLayout::arrange(QSize size) {
    // Below the base size the growth counts as zero, so the controls keep their base places.
    const int dx = std::max(0, size.width() - base_.width());
    const int dy = std::max(0, size.height() - base_.height());
    // The extra height in thirds: the last third takes what the division leaves.
    const auto thirds = [dy](int n) { return n >= 3 ? dy : n * (dy / 3); };
    for (const Part& part : parts_) {
        const Follow& f = part.follow;
        // With dy = 100 the thirds end at 33, 66 and 100; a height grows by the difference of two
        // such ends, so stacked controls still meet.
        part.control->setGeometry(part.base.x() + f.moveX * dx, part.base.y() + thirds(f.moveY),
                                  part.base.width() + f.growX * dx,
                                  part.base.height() + thirds(f.moveY + f.growY) - thirds(f.moveY));
    }
}

}  // namespace toval
