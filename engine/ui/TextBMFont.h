/*
 * Declares a bitmap-font text widget that keeps the font name and string itself and holds a label
 * which is replaced on each font change. After init there is a label whether or not a font was
 * loaded.
 */
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Label;
}

namespace eng::ui {

// Bitmap-font text; without a usable .fnt the text is measured by the text model.
class TextBMFont : public Widget {
public:
    TextBMFont();
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    bool init(const std::string& text, const std::string& fntFile);

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    // Tells a real bitmap font from the system-font fallback; both show the text through
    // getRenderer.
    bool hasFont() const { return m_fontLoaded; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    std::size_t getStringLength() const;

    Label* getRenderer() const { return m_renderer; }
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "TextBMFont"; }

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void rebuildRenderer();

    // Do not store this pointer elsewhere across setFntFile, which removes the old label.
    Label* m_renderer = nullptr;
    std::string m_fntFile;
    std::string m_text;
    bool m_fontLoaded = false;
};

} // namespace eng::ui
