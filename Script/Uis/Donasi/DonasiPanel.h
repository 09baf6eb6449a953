#pragma once

#include <string>
#include <vector>

#include "Script/Uis/Donasi/DonasiListItem.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/core/time/Routine.h"
#include "engine/ui/Button.h"

namespace Script::Uis::Donasi {

// The supporters panel: each time it is shown, and on its refresh button, it fetches the list
// from the endpoint and builds one row per supporter; offline, on a failed request or an
// unusable answer it shows the no-internet panel instead.
class DonasiPanel : public engine::Component {
public:
    static constexpr const char* kDefaultApiUrl = "https://donasi.example.com/api_supporters.php";
    // The longest answer read; a longer one fails like a broken request. Enough for far more
    // rows than are shown (DonasiResponse::kMaxItems), and parsed well within a frame.
    static constexpr std::size_t kMaxAnswerBytes = 256 * 1024;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // UI Refs
    engine::Ref<DonasiListItem> _donasiListitemPrefab;
    engine::Ref<engine::Transform> _contentParent;
    engine::Ref<engine::Button> _refresh;
    engine::Ref<engine::GameObject> _listPanel;
    engine::Ref<engine::GameObject> _noInternetPanel;
    // API
    std::string apiUrl = kDefaultApiUrl;
    int requestTimeoutSec = 8;

    bool loading() const { return _loading; }
    int spawnedCount() const { return static_cast<int>(_spawned.size()); }

private:
    void SafeStartLoad();
    void OnRefreshClicked();
    engine::Routine LoadDonasi();
    void ShowNoInternet();
    void Done();
    void ClearList();
    void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown);

    std::vector<engine::Ref<engine::GameObject>> _spawned;
    bool _loading = false;
};

}  // namespace Script::Uis::Donasi
