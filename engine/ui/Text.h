#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label: its text, size in layout units, alignment in its rectangle, and colour.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    // Copies into the label's own text, which keeps its storage across writes.
    void SetText(std::string_view value) {
        text_.assign(value);
        if (onTextChanged) onTextChanged(text_);
    }

    // Called by SetText with the new text; lets tests see every change, also several within
    // one frame. Not an editor field.
    std::function<void(const std::string&)> onTextChanged;

    float fontSize = 24.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;

private:
    std::string text_;
};

}  // namespace engine
