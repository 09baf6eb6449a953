#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/Button.h"

namespace engine {

class GameObject;
class Text;

// The standard response menu: while the dialogue manager shows a response menu, one button per
// response, in the menu's order, each labelled with its response's text (the first text label
// on the button or below it). Clicking button k chooses response k, as Choose(k) does. The
// buttons are authored; a menu with more responses than buttons shows the first ones and warns
// once per menu. `panel` (optional) is shown while the menu is up and hidden otherwise.
//
// It follows the manager each frame: a menu that appears during a frame shows from the next.
class StandardResponseMenu : public Component {
public:
    Ref<GameObject> panel;
    std::vector<Ref<Button>> buttons;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool showing() const { return showing_; }
    // The button showing response `index`, or null when it is not shown.
    Button* ShownButton(std::size_t index) const;
    // The label of a button (null when it has none).
    static Text* LabelOf(const Button& button);

private:
    void Show();
    void Hide();
    void Choose(std::size_t index);

    bool showing_ = false;
    bool listening_ = false;
    std::size_t shownCount_ = 0;
    int shownFirstEntry_ = 0;
};

}  // namespace engine
