/*
 * Works out each place from the control's first rectangle, not its present one, so repeated
 * resizing adds up no error.
 */
#include "GrowingLayout.h"

namespace toval {

QRect GrowingLayout::placeAt(const QRect& first, int follow, QSize size) const {
    const int wider = size.width() - first_.width();
    const int taller = size.height() - first_.height();
    QRect place = first;
    place.translate((follow & MovesRight) ? wider : 0, (follow & MovesDown) ? taller : 0);
    // setWidth keeps the left side: a control 100 wide becomes 150 wide when the window gains 50.
    if (follow & GrowsWide) {
        place.setWidth(first.width() + wider);
    }
    if (follow & GrowsTall) {
        place.setHeight(first.height() + taller);
    }
    return place;
}

void GrowingLayout::apply(QSize size) const {
    for (const Control& control : controls_) {
        if (control.widget) {
            control.widget->setGeometry(placeAt(control.first, control.follow, size));
        }
    }
}

}  // namespace toval
