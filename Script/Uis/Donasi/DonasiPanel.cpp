/*
 * Loads the supporters over HTTP in a routine and turns the answer into row objects. OnEnable and
 * the refresh button both lead to SafeStartLoad, which starts LoadDonasi; that ends either with
 * rows or with ShowNoInternet. Each exit of the routine calls Done, which makes the refresh button
 * usable again. The rows built are remembered in _spawned so that ClearList can destroy them.
 */
#include "Script/Uis/Donasi/DonasiPanel.h"

#include "Script/Uis/Donasi/DonasiResponse.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/NetworkState.h"

namespace Script::Uis::Donasi {

void DonasiPanel::Awake() {
    // The listener holds a Ref and tests it, so a click after the panel is gone does nothing.
    if (_refresh) _refresh->onClick().AddListener([self = engine::Ref<DonasiPanel>(this)] {
        if (self) self->OnRefreshClicked();
    });
}

void DonasiPanel::OnEnable() { SafeStartLoad(); }

void DonasiPanel::SafeStartLoad() {
    if (!_loading && _refresh) _refresh->SetInteractable(false);
    StartRoutine(LoadDonasi());
}

void DonasiPanel::OnRefreshClicked() {
    if (_loading) return;
    // Set before the load starts, so a further click returns at the test above until Done clears
    // it.
    _loading = true;
    if (_refresh) _refresh->SetInteractable(false);
    SafeStartLoad();
}

engine::Routine DonasiPanel::LoadDonasi() {
    // Checked first, so that being offline shows its panel at once instead of after a request that
    // has to fail or time out.
    if (world().Get<engine::NetworkState>().Reachability() == engine::NetworkReachability::NotReachable) {
        ShowNoInternet();
        Done();
        co_return;
    }
    // The request lives in this routine's frame: it is disposed on every path, also when the
    // routine ends with the panel's object.
    engine::HttpRequest request(engine::HttpMethod::Get, apiUrl);
    request.SetTimeout(requestTimeoutSec);
    request.SetReceiveText(true);
    // The limit has to be set before Send, like the timeout, to apply to this request.
    request.SetMaxBodyBytes(kMaxAnswerBytes);
    request.Send(world().Get<engine::HttpClient>());
    co_await engine::Until(request);

    if (request.result() != engine::HttpResult::Success) {
        engine::Log::Warning("[DonasiPanel] Fetch failed: " + request.error(), this);
        ShowNoInternet();
        Done();
        co_return;
    }
    std::optional<DonasiResponse> response = DonasiResponse::FromJson(request.text());
    // An empty `items` array passes this test and shows an empty list; only a missing or mistyped
    // one counts as unusable.
    if (!response || !response->items) {
        engine::Log::Warning("[DonasiPanel] Invalid JSON / no items", this);
        ShowNoInternet();
        Done();
        co_return;
    }
    SetShown(_noInternetPanel, false);
    SetShown(_listPanel, true);
    // The rows of the previous load go first, otherwise a refresh would add the same supporters a
    // second time.
    ClearList();
    for (const DonasiItem& item : *response->items) {
        if (!_donasiListitemPrefab) break;  // the row template must be set for a list to show
        engine::GameObject* row = engine::GameObject::Instantiate(_donasiListitemPrefab->gameObject(), _contentParent.get());
        if (!row) continue;
        if (auto* listItem = row->GetComponent<DonasiListItem>())
            listItem->SetList(item.name, item.amount, item.message.empty() ? "-" : item.message);
        // Each row made is recorded, also one without a DonasiListItem, so that ClearList destroys
        // it too.
        _spawned.emplace_back(row);
    }
    Done();
}

void DonasiPanel::ShowNoInternet() {
    SetShown(_listPanel, false);
    SetShown(_noInternetPanel, true);
    ClearList();
}

void DonasiPanel::Done() {
    _loading = false;
    if (_refresh) _refresh->SetInteractable(true);
}

void DonasiPanel::ClearList() {
    // A row may already have been destroyed elsewhere; its Ref then tests false and is skipped.
    for (auto& row : _spawned)
        if (row) engine::Object::Destroy(row.get());
    _spawned.clear();
}

// Hides both panels and drops the rows, so the next OnEnable starts from an empty panel with a
// usable button.
void DonasiPanel::OnDisable() {
    ClearList();
    SetShown(_listPanel, false);
    SetShown(_noInternetPanel, false);
    Done();
}

void DonasiPanel::SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

namespace {
const engine::TypeRegistration<DonasiPanel> kDonasiPanel("DonasiPanel", [](auto& t) {
    t.Field("_donasiListitemPrefab", &DonasiPanel::_donasiListitemPrefab).Header("UI Refs");
    t.Field("_contentParent", &DonasiPanel::_contentParent);
    t.Field("_refresh", &DonasiPanel::_refresh);
    t.Field("_listPanel", &DonasiPanel::_listPanel);
    t.Field("_noInternetPanel", &DonasiPanel::_noInternetPanel);
    t.Field("apiUrl", &DonasiPanel::apiUrl).Header("API");
    t.Field("requestTimeoutSec", &DonasiPanel::requestTimeoutSec);
    // The setters ignore the value and return false: both properties can be read through
    // reflection but not changed.
    t.Property("_loading", &DonasiPanel::loading, [](DonasiPanel&, bool) { return false; });
    t.Property("_spawned", &DonasiPanel::spawnedCount, [](DonasiPanel&, int) { return false; });
});
}  // namespace

}  // namespace Script::Uis::Donasi
