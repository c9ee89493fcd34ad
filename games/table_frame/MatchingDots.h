#pragma once

namespace eng {
class Node;
} // namespace eng

namespace tableui {

// One step of the three dots after a matching screen's title: the first dot stays, the second
// and the third run one, two, three, one, ... Nothing without both nodes.
void StepMatchingDots(eng::Node* second, eng::Node* third);

} // namespace tableui
