/*
 * Fills one supporter row's two text widgets, skipping a widget that is not assigned.
 */
#include "Script/Uis/Donasi/DonasiListItem.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Uis::Donasi {

void DonasiListItem::SetList(std::string name, std::string price, std::string description) {
    // The name "Ani" with the price "5000" gives the title "Ani : 5000".
    if (_name) _name->SetText(name + " : " + price);
    if (_description) _description->SetText(description);
}

namespace {
const engine::TypeRegistration<DonasiListItem> kDonasiListItem("DonasiListItem", [](auto& t) {
    t.Field("_name", &DonasiListItem::_name);
    t.Field("_description", &DonasiListItem::_description);
});
}  // namespace

}  // namespace Script::Uis::Donasi
