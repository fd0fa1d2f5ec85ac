#pragma once
// ObjectExtensionMethods: copy and set the data members of records by member name. Only the
// members a record lists in its member table (static const engine::MemberTable<R>& Members())
// can be reached. Properties are written only when they have a setter; fields are written unless
// they are constants of the type, so read-only fields are copied and set like any other. Names
// match ignoring case, the first listed member wins; copies need the exact same name and type. A
// value of the wrong type for a member raises std::invalid_argument. CheckingAnimationState ties
// a control's legacy animation player to whether the control is interactable. Main thread only.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Members.h"

namespace engine {
class Selectable;
}

namespace Services::SharedUtils {

struct ObjectExtensionMethods {
    template <class R> static const engine::MemberInfo* GetPropertyByName(const R&, std::string_view name) {
        return FindByName(R::Members(), engine::MemberKind::Property, name);
    }
    template <class R> static const engine::MemberInfo* GetFieldByName(const R&, std::string_view name) {
        return FindByName(R::Members(), engine::MemberKind::Field, name);
    }
    template <class R>
    static bool UpdateProperty(R& target, std::string_view name, const engine::Boxed& value) {
        return Write(target, GetPropertyByName(target, name), value);
    }
    template <class R> static bool UpdateField(R& target, std::string_view name, const engine::Boxed& value) {
        return Write(target, GetFieldByName(target, name), value);
    }
    template <class R, class S> static void CopyPropertiesFrom(R& target, const S& parent) {
        CopyMembers(target, parent, engine::MemberKind::Property);
    }
    template <class R, class S> static void CopyFieldsFrom(R& target, const S& parent) {
        CopyMembers(target, parent, engine::MemberKind::Field);
    }
    // Enables the animation player on the control's object while the control is interactable and
    // disables it otherwise; nothing when the object has none.
    static void CheckingAnimationState(engine::Selectable& selectable);

private:
    template <class Table>
    static const engine::MemberInfo* FindByName(const Table& table, engine::MemberKind kind,
                                                std::string_view name) {
        for (const auto& member : table.Members())
            if (member.kind == kind && Writable(member) &&
                engine::TextUtils::EqualsIgnoreCase(member.name, name))
                return &member;
        return nullptr;
    }
    // What a by-name write may reach: a property with a setter, or any field but a constant.
    static bool Writable(const engine::MemberInfo& member) {
        return member.kind == engine::MemberKind::Property ? member.writable : !member.constant;
    }
    template <class R>
    static bool Write(R& target, const engine::MemberInfo* member, const engine::Boxed& value) {
        if (!member)
            return false;
        if (!member->set(&target, value))
            throw std::invalid_argument("The value does not fit the member " + member->name);
        return true;
    }
    template <class R, class S> static void CopyMembers(R& target, const S& parent, engine::MemberKind kind) {
        for (const auto& from : S::Members().Members()) {
            if (from.kind != kind)
                continue;
            for (const auto& to : R::Members().Members())
                // Fields pass over constants; a property is the first of that name and type, and
                // one without a setter is left as it is.
                if (to.kind == kind && to.name == from.name && to.type == from.type &&
                    (kind == engine::MemberKind::Property || !to.constant)) {
                    if (Writable(to))
                        Write(target, &to, from.get(&parent));
                    break;
                }
        }
    }
};

} // namespace Services::SharedUtils
