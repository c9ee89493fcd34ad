#pragma once

#include <string>

namespace eng {
class Node;
}

namespace eng::ui {

class RichElement;

// Node that shows one laid-out run of a rich-text element (a label or a picture); null when none.
Node* createRichTextRenderer(RichElement* element, const std::string& text);

} // namespace eng::ui
