/*
 * Uses the two nodes' visibility as the only state, so no counter is kept and each call moves one
 * step on.
 */
#include "games/table_frame/MatchingDots.h"

#include "engine/2d/Node.h"

namespace tableui {

void StepMatchingDots(eng::Node* second, eng::Node* third)
{
    if (!second || !third)
        return;
    const bool secondShown = second->isVisible();
    const bool thirdShown = third->isVisible();
    // The third shown alone matches no branch and stays.
    if (secondShown && thirdShown) {
        second->setVisible(false);
        third->setVisible(false);
    } else if (!secondShown && !thirdShown) {
        second->setVisible(true);
    } else if (secondShown) {
        third->setVisible(true);
    }
}

} // namespace tableui
