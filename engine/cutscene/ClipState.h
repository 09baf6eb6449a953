#pragma once

namespace engine {

// Where the cutscene's time stands against one clip: before it (never entered, or rewound past
// its start), inside it (entered), or past its end (exited).
enum class ClipState {
    Before,
    Inside,
    After,
};

}  // namespace engine
