#pragma once
// SpotExtensionMethods: publishes every property a record lists in its member table
// (static const engine::MemberTable<R>& Members()) as its own spot "<prefix>.<name>", in the
// table's order, with the arguments [placeInvoke, current value]. Fields are not published.
// Main thread only, like SpotService.

#include <string>
#include <string_view>

#include "data/spots/SpotService.h"
#include "engine/core/Members.h"

namespace Services::Spots {

struct SpotExtensionMethods {
    template <class R>
    static void InvokeUpdateAllProperties(const R& self, std::string_view prefix,
                                          std::string_view placeInvoke) {
        for (const engine::MemberInfo& member : R::Members().Members()) {
            if (member.kind != engine::MemberKind::Property)
                continue;
            SpotService::Invoke(std::string(prefix) + "." + member.name,
                                {engine::Boxed(std::string(placeInvoke)), member.get(&self)});
        }
    }
};

} // namespace Services::Spots
