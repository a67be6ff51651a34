#include "GrowingLayout.h"

namespace toval {

QRect GrowingLayout::placeAt(const QRect& first, int follow, QSize size) const {
    return placeAt(first, follow & (MovesRight | GrowsWide), thirdsOf(follow), size);
}

QRect GrowingLayout::placeAt(const QRect& first, int follow, Thirds down, QSize size) const {
    const int wider = size.width() - first_.width();
    const int taller = size.height() - first_.height();
    const auto thirds = [taller](int n) { return n >= 3 ? taller : n * (taller / 3); };
    QRect place = first;
    place.translate((follow & MovesRight) ? wider : 0, thirds(down.above));
    if (follow & GrowsWide) {
        place.setWidth(first.width() + wider);
    }
    place.setHeight(first.height() + thirds(down.above + down.own) - thirds(down.above));
    return place;
}

void GrowingLayout::apply(QSize size) const {
    for (const Control& control : controls_) {
        if (control.widget) {
            control.widget->setGeometry(placeAt(control.first, control.follow, control.down, size));
        }
    }
}

}  // namespace toval
